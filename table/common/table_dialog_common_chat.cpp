/*
 * Builds the chat panel for a table window and supplies what that panel needs from its host, then
 * handles dealer-chat muting and the hiding of chat pop-ups. The host is reached through
 * cross-casts from the common interface, so each lookup has a fallback for a window that lacks the
 * wanted base. One flag, m_chatSelectorMode, decides both which panel type is created and which
 * type is later searched for when the mute setting changes. The pop-up methods stop their timer
 * first and then clear what is drawn.
 */
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

namespace
{

// The position a chat pop-up timer names when it belongs to no drawn seat.
constexpr std::int32_t kNoPosition = 255;

// The window's own skin; a window that is no dialog (never built so) reads the default table skin.
Poker::gui::CTableSkinsManager& defaultTableSkins()
{
    return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
}

}  // namespace

// Returns null unless this object is both a dialog, which supplies the data model and feed, and a
// window, which supplies the kind. Callers must handle that null.
Poker::gui::IPokerPanel* ITableDialogCommon::createChatPanel()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(this);
    if (dialog == nullptr || window == nullptr)
        return nullptr;
    Poker::cdm::CClientDataModel* model = dialog->sink().dataModel();
    Poker::cc::INotificationFeed* pump = dialog->sink().pump();
    // The panel receives this object twice, as a pointer and as a reference, so it depends on the
    // window while it uses either.
    if (m_chatSelectorMode)
        return dynamic_cast<Poker::gui::IPokerPanel*>(
            ITableChatSelectorPanel::createInstance(window->kind(), model, pump, this, *this));
    return dynamic_cast<Poker::gui::IPokerPanel*>(ITableChatPanel::createInstance(
        window->kind(), model, pump, this, *this, zad::base::CStringUtf8(), nullptr, ITableChatPanel::kPlayerChat));
}

// Both arguments are ignored, so every call asks for a new panel of the type the current mode
// selects.
Poker::gui::IPokerPanel* ITableDialogCommon::chatPanelFactory(bool first, std::int32_t second)
{
    (void)first;
    (void)second;
    return createChatPanel();
}

Poker::gui::CResLoader& ITableDialogCommon::chatResLoader()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    return dialog != nullptr ? dialog->getResLoader() : defaultTableSkins().getResLoader();
}

CStringBundleHolder& ITableDialogCommon::chatSkinStrings()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    return dialog != nullptr ? dialog->getSkinStrings() : defaultTableSkins().getSkinStrings();
}

// A window that is not a form reports orientation 0.
std::int32_t ITableDialogCommon::chatLayoutOrientation() const
{
    const auto* form = dynamic_cast<const Poker::scl::IForm*>(this);
    return form != nullptr ? form->orientation() : 0;
}

Poker::gui::CGameDataHelperBase* ITableDialogCommon::chatGameData()
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    return base != nullptr ? base->gameData() : nullptr;
}

// The cast finds the table base, which then converts implicitly to the options holder; a failed
// cast stays null.
Poker::gui::CGameOptionsHolder* ITableDialogCommon::chatGameOptions()
{
    return dynamic_cast<Poker::gui::ITableDialogBase*>(this);
}

Poker::utils::ChatHistory* ITableDialogCommon::chatHistory()
{
    return historyStore();
}

// Hands out the address of the window's own member, so the pointer is valid only while the window
// lives.
zad::base::CStringUtf8* ITableDialogCommon::unsentChatText()
{
    return &m_unsentChatText;
}

template <typename B>
void CTableDialogCommonImpl<B>::setDisableDealerChatMessages(bool value)
{
    // Compare before calling the base setter, since afterwards the getter may already report the
    // new value. With false stored and true passed, changed is true and the chat view is rebuilt.
    const bool changed = this->getDisableDealerChatMessages() != value;
    B::setDisableDealerChatMessages(value);
    // The box is ticked while the dealer's lines show; the chat view shows or drops them now.
    if (isLive(m_chkDealerChat.get()))
        m_chkDealerChat->setChecked(!value, false);
    if (changed)
        Poker::utils::CChatWebViewProvider::rebuild();
    // The chat the window looks for is the one its layout makes.
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        // A null panel gives a null dialog, and dynamic_cast on null yields null, so empty entries
        // are skipped.
        Poker::gui::IPokerDialog* dialog = panel != nullptr ? panel->panelDialog() : nullptr;
        if (m_chatSelectorMode)
        {
            if (auto* selector = dynamic_cast<ITableChatSelectorPanel*>(dialog))
            {
                selector->setDealerChatDisabled(value);
                // Only the first matching panel is told, even when the value did not change.
                return;
            }
        }
        else if (auto* chat = dynamic_cast<ITableChatPanel*>(dialog))
        {
            chat->setDealerChatDisabled(value);
            return;
        }
    }
}

// The timer is stopped in every case; position 255 means there is no seat pop-up to hide.
template <typename B>
void CTableDialogCommonImpl<B>::hideChatBubble(std::int32_t timerId, std::int32_t position)
{
    this->stopTableTimer(timerId);
    if (position != kNoPosition)
        hideSeatChatPopup(position);
}

template <typename B>
void CTableDialogCommonImpl<B>::hideDealerBubble()
{
    this->stopTableTimer(kDealerChatPopupTimer);
    // The text is emptied before the scene redraws, so the redraw sees no old line. Data and scene
    // are checked separately because either may be absent.
    if (Poker::gui::CTableGraphicsDataBase* data = this->graphicsData())
        data->setDealerPopupText(zad::base::CStringUtf8());
    if (Poker::gui::CTableQuickSceneBase* scene = this->scene())
        scene->drawDealerChatPopup();
}

// The template bodies live in this source file, so they are instantiated here for both dialog
// bases. Another base would need its own line to link.
#define ZAD_TABLE_COMMON_CHAT(B)                                                        \
    template void CTableDialogCommonImpl<B>::setDisableDealerChatMessages(bool);         \
    template void CTableDialogCommonImpl<B>::hideChatBubble(std::int32_t, std::int32_t); \
    template void CTableDialogCommonImpl<B>::hideDealerBubble();
ZAD_TABLE_COMMON_CHAT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_CHAT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_CHAT

}  // namespace Poker::forms
