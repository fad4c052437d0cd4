/*
 * Shared helpers for information panels: they fill cell texts, pick the table's skin manager and
 * the panel's skin node, and run the background, list and close button that such panels have in
 * common. A panel first creates the controls for its back end, then sets them up from the node
 * that was picked; the list and hit-test queries check for a missing control or window, so they
 * also answer before that.
 */
#include "table/panels/info/info_rows.h"

#include <QPoint>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/info/info_panel_owner.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// The interface's only virtual that is not pure; every implementing class's destructor calls it,
// so it needs this one definition.
IInfoPanelOwner::~IInfoPanelOwner() = default;

void setCellText(Poker::scl::CTouchedListViewCellData& data, const char* item, const CStringUtf8& text)
{
    if (Poker::scl::CTouchedListViewCellItem* found = data.item(CStringUtf8(item)))
        found->text = text;
}

// Works in one pass, so a "%2" inside the inserted first text stays as it is. "%1 of %2" with "3"
// and "9" gives "3 of 9", "100%%" gives "100%", and "%12" gives the first text followed by "2".
// Going byte by byte is sound in UTF-8, where no multi-byte character contains the '%' byte.
CStringUtf8 fillTemplate(const CStringUtf8& pattern, const CStringUtf8& first, const CStringUtf8& second)
{
    const std::string text(pattern.c_str(), pattern.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        const char next = text[++i];
        if (next == '1')
            out.append(first.c_str(), first.size());
        else if (next == '2')
            out.append(second.c_str(), second.size());
        else
            out += next;
    }
    return CStringUtf8(out.c_str());
}

Poker::gui::CTableSkinsManager* tableSkinsOf(const Poker::gui::CGameDataHelperBase* helper)
{
    std::uint32_t tableId = 0;
    bool chinese = false;
    // Without a helper the lookup goes to the ordinary registry with id 0. The Chinese one is used
    // only if that game is enabled and the table's type belongs to it.
    if (helper != nullptr)
    {
        tableId = helper->tableInfo().m_id;
        chinese = Poker::cc::CAppManager::chinesePokerEnabled() &&
                  Poker::gui::CGameDataHelper::isChineseGameType(helper->tableInfo().m_gameType);
    }
    Poker::gui::CClientTableSkinsManager& registry =
        chinese ? Poker::gui::CClientTableSkinsManager::chineseInstance()
                : Poker::gui::CClientTableSkinsManager::instance();
    // The registry is keyed by pointer, so the table id is widened to pointer size and passed as
    // one; it is a key here, not the address of an object.
    return registry.find(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId)));
}

CStringUtf8 infoPanelNode(Poker::gui::CResLoader& loader, const CStringUtf8& base, std::int32_t orientation)
{
    const CStringUtf8 suffix = Poker::cc::isPhoneIdiom() ? CStringUtf8("_xphone") : CStringUtf8();
    // Only the full name is tested: on a phone in portrait, base "/info" tries
    // "/info_vertical_xphone" and then falls back to "/info_xphone", never to "/info_vertical".
    // The fallback is returned without checking that the skin has it.
    if (orientation == 1 && loader.hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

void CInfoPanelControls::create(std::int32_t kind, Poker::scl::ITouchedListViewEvents* listEvents,
                                Poker::scl::IButtonEvents* buttonEvents)
{
    textBg.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    list.reset(Poker::scl::ITouchedListView::createInstance(kind, listEvents, false));
    closeButton.reset(Poker::scl::IButton::createInstance(kind, buttonEvents, false, false));
    // Both back ends show the same QML list.
    if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(list.get()))
        widgets->setQuickListMode(true);
}

void CInfoPanelControls::setup(Poker::gui::IPokerDialog& dialog, const CStringUtf8& node, bool optionalClose,
                               Poker::scl::IStatic* caption)
{
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    if (textBg && loader.hasNode(node + "/st_text_bg"))
    {
        loader.applyStaticProperties(form, -1, node + "/st_text_bg", 0, CStringUtf8(), *textBg);
        Poker::scl::IWindow* captionWindow = caption != nullptr ? caption->staticWindow() : nullptr;
        // Stacking needs both windows, so a missing or invalid caption leaves the background where
        // the skin put it.
        if (captionWindow != nullptr && captionWindow->isValid() && textBg->staticWindow() != nullptr)
            textBg->staticWindow()->stackUnder(captionWindow);
    }
    if (list && loader.hasNode(node + "/list"))
        loader.applyTouchedListViewProperties(form, -1, node + "/list", 0, *list);
    if (!closeButton)
        return;
    // The optional case asks the dialog about the button's own window with a relative name; the
    // full node path is still tested afterwards, so a skin without the node leaves the button
    // unstyled in either case.
    if (optionalClose && !dialog.controlHasSkinNode("/btn_close", closeButton->buttonWindow()))
        return;
    if (loader.hasNode(node + "/btn_close"))
        loader.applyButtonProperties(form, -1, node + "/btn_close", 11,
                                     dialog.getString("common-string.button.close"), *closeButton,
                                     CStringUtf8(), true);
}

bool CInfoPanelControls::insideTextBackground(const Poker::scl::CPoint& point) const
{
    Poker::scl::IWindow* window = textBg ? textBg->staticWindow() : nullptr;
    // Also false when there is no valid background, so a caller cannot tell that from a press
    // outside it.
    return window != nullptr && window->isValid() && window->windowRect().contains(QPoint(point.x, point.y));
}

bool CInfoPanelControls::listValid() const
{
    Poker::scl::IWindow* window = list ? list->listWindow() : nullptr;
    return window != nullptr && window->isValid();
}

void CInfoPanelControls::refreshList()
{
    // Rows may change before the list has a window or after it has lost it; the call then does
    // nothing.
    if (listValid())
        list->refresh();
}

CStringUtf8 CInfoPanelControls::layoutFor(const CStringUtf8& key)
{
    if (!list)
        return CStringUtf8();
    // A row key without its own template is normal: such rows share the template found under the
    // empty name. Without a list the name is empty.
    if (list->hasCellLayout(key))
        return key;
    return list->cellLayout(CStringUtf8()).name;
}

}  // namespace Poker::forms
