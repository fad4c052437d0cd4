// The Replay button of a hand-history list row.

#include "history/hand_history_cash_tables_list_item_built_in_panel.h"

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kCashTablesItemButtonFlags = 11;

}  // namespace

// The button gets this panel as its event receiver, so its clicks arrive in onClick; its skin
// properties and text come later, in setupControls.
CHandHistoryCashTablesListItemBuiltInPanel::CHandHistoryCashTablesListItemBuiltInPanel(
    Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
    const CStringUtf8& nodeName, std::uint32_t value, std::function<void(std::uint32_t)> onReplay)
    : CWidgetPokerPanel(model, pump, holder, false),
      m_nodeName(nodeName),
      m_value(value),
      m_onReplay(std::move(onReplay)),
      m_btnReplay(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// Defined here because the header only declares CWidgetButton, and the unique_ptr needs the full
// type to delete it.
CHandHistoryCashTablesListItemBuiltInPanel::~CHandHistoryCashTablesListItemBuiltInPanel() = default;

CStringUtf8 CHandHistoryCashTablesListItemBuiltInPanel::getSkinNodeName() const
{
    if (!m_nodeName.empty())
        return m_nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8(kPhoneNode) : CStringUtf8(kNode);
}

CStringUtf8 CHandHistoryCashTablesListItemBuiltInPanel::getDialogId() const
{
    // The value keeps the rows' ids apart: node "/row" and value 123 give "/row_123".
    CStringUtf8 id = getSkinNodeName();
    id.append("_");
    id << m_value;
    return id;
}

void CHandHistoryCashTablesListItemBuiltInPanel::initDialog()
{
    Poker::gui::CPokerDialogsHolder* owner = holder();
    // The owner's flag word is saved and put back on both ways out, with its lowest bit set
    // whatever it was before: 4 becomes 0 for the build and 5 after it.
    const std::uint32_t flags = owner != nullptr ? owner->flagWord() : 0;
    if (owner != nullptr)
        owner->setFlagWord(0);
    try
    {
        CWidgetPokerPanel::initDialog();
    }
    catch (...)
    {
        // The holder may have changed during the build; the word is written back only if the owner
        // is still this panel's holder.
        if (owner != nullptr && holder() == owner)
            owner->setFlagWord(flags | 1u);
        throw;
    }
    if (owner != nullptr && holder() == owner)
        owner->setFlagWord(flags | 1u);
}

void CHandHistoryCashTablesListItemBuiltInPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    getResLoader().applyButtonProperties(this, kReplayId, getSkinNodeName() + "/btn-replay", kCashTablesItemButtonFlags,
                                         getString("dlg.hands-history.button.replay"), *m_btnReplay, CStringUtf8(),
                                         true);
}

void CHandHistoryCashTablesListItemBuiltInPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CHandHistoryCashTablesListItemBuiltInPanel::onClick", [&] {
        if (button != m_btnReplay.get() || !m_onReplay)
            return;
        // The deferred call works on copies and not on the panel, so the callback may even destroy
        // the panel, and m_onReplay with it, while it runs.
        const std::uint32_t value = m_value;
        std::function<void(std::uint32_t)> replay = m_onReplay;
        postDeferredCall([replay, value] { replay(value); }, true);
    });
}

}  // namespace Poker::forms
