// The information area and the side panels of a table window: the tabs of chat, notes,
// statistics and information with the chat buttons and unread counts, the notes' players list,
// the information, tournament, special chat, score board and wallet panels, the options, tool
// tips, the "/popup-info" notice, seat emojis, the wait-list label and sending a chat line.

#include <cstdint>
#include <functional>
#include <vector>

#include <tinyxml.h>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/button.h"
#include "scl/combo_box.h"
#include "scl/control.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Two sets of control ids share this enum. The kInfoTab values are the cases of
// onTabButtonClicked, while kLobbyChatTab and kTableChatTab are compared with the selection of the
// second tab group, m_chatTabGroup, which only matters inside the chat tab.
enum TabId : std::int32_t
{
    kInfoTabChat = 11648,
    kInfoTabStat = 11649,
    kInfoTabInfo = 11654,
    kInfoTabNotes = 11718,
    kLobbyChatTab = 11766,
    kTableChatTab = 11765,
};

// Tables whose players stay anonymous: no notes list.
constexpr std::uint32_t kAnonymousTableFlag = 0x40;
constexpr std::int32_t kSeatEmojiMs = 5000;
// The emoji elements read under "seat_emojies", at most.
constexpr int kMaxEmojiElements = 256;

void infoShow(Poker::scl::CControlBitmap* control, bool visible)
{
    ITableDialogCommon::setControlVisible(control, visible);
}

// A decimal number of 1 to 10 digits that fits 32 bits; 0 for anything else.
std::uint32_t decimalId(const CStringUtf8& text)
{
    // The length limit keeps the 64-bit sum below from overflowing: ten digits reach at most
    // 9,999,999,999. Since 0 also means failure, the text "0" can't be told apart from a bad one,
    // and callers treat both as no id.
    if (text.empty() || text.size() > 10)
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text.c_str()[i];
        if (c < '0' || c > '9')
            return 0;
        // Leading zeros are accepted, so "042" goes 0, 4, 42 and equals "42".
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Ten digits can still exceed 32 bits: "4294967295" is returned as it is, "4294967296" gives 0
    // instead of a truncated value.
    return value > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace

// Switches the information area to one tab by hiding the groups of the other tabs and then showing
// its own. It only changes visibility; the selection in m_infoTabGroup is made by the caller, as
// onTabButtonPressed does. The expand buttons and the unread labels depend on the result, so they
// are brought up to date after the switch.
template <typename B>
void CTableDialogCommonImpl<B>::onTabButtonClicked(std::int32_t id)
{
    const bool emoticons = useEmoticons();
    const auto chatTools = [&](bool visible)
    {
        // The emoticons button is left untouched in both directions when useEmoticons() is false,
        // so a tab change can't bring it up.
        if (emoticons)
            infoShow(m_btnEmoticons.get(), visible);
        infoShow(m_btnSpecialChatFeatures.get(), visible);
        infoShow(m_btnSpecialChatFeaturesSeatedOnly.get(), visible);
    };
    // Used below only to hide. The chat case shows these controls one by one, because the web view
    // and the chat window take turns there.
    const auto chatGroup = [&](bool visible)
    {
        Poker::utils::CChatWebViewProvider::setVisible(visible);
        infoShow(m_chatEdit.get(), visible);
        infoShow(m_chatWindow.get(), visible);
        infoShow(m_chkDealerChat.get(), visible);
    };
    const auto notesGroup = [&](bool visible)
    {
        infoShow(m_noteWindow.get(), visible);
        infoShow(m_cmbPlayers.get(), visible);
    };
    const auto statGroup = [&](bool visible)
    {
        infoShow(m_statWindow.get(), visible);
        infoShow(m_statListView.get(), visible);
        infoShow(m_btnResetStat.get(), visible);
    };
    switch (id)
    {
    case kInfoTabChat:
    {
        notesGroup(false);
        statGroup(false);
        // The information text shares the chat's place: it stands over the chat view unless
        // the chat tab hides it.
        infoShow(m_infoWindow.get(), false);
        // Without chat sub-tabs both the web view and the chat window are shown. With them,
        // kTableChatTab shows only the web view, kLobbyChatTab only the chat window, and another
        // selection shows neither.
        const std::int32_t chatTab = m_chatTabGroup.selectedId();
        Poker::utils::CChatWebViewProvider::setVisible(m_chatTabGroup.isEmpty() || chatTab == kTableChatTab);
        infoShow(m_chatWindow.get(), m_chatTabGroup.isEmpty() || chatTab == kLobbyChatTab);
        infoShow(m_chatEdit.get(), true);
        infoShow(m_chkDealerChat.get(), true);
        chatTools(true);
        break;
    }
    case kInfoTabNotes:
        chatGroup(false);
        chatTools(false);
        statGroup(false);
        infoShow(m_infoWindow.get(), false);
        // The players list is of use only beside the note window, so if that window isn't live
        // both stay hidden.
        if (isLive(m_noteWindow.get()))
            notesGroup(true);
        break;
    case kInfoTabStat:
        chatGroup(false);
        chatTools(false);
        notesGroup(false);
        infoShow(m_infoWindow.get(), false);
        statGroup(true);
        break;
    case kInfoTabInfo:
        chatGroup(false);
        chatTools(false);
        notesGroup(false);
        statGroup(false);
        infoShow(m_infoWindow.get(), true);
        break;
    default:
        notesGroup(false);
        statGroup(false);
        chatGroup(false);
        chatTools(false);
        break;
    }
    // The plain expand button and the one with the indicator replace each other. With the chat
    // open, a non-empty tag on the indicator button shows that one and hides the plain one; an
    // empty tag does the reverse. With the chat closed all four buttons are hidden.
    if (isLive(m_btnExpandChat.get()))
    {
        const bool indicator = isLive(m_btnExpandChatWithIndicator.get()) &&
                               !windowOf(m_btnExpandChatWithIndicator.get())->tag().empty();
        // The chat counts as open either as the tab chosen here, provided the tab group has a
        // valid button, or as a separate panel found by isChatPanelShown.
        const bool chatOpen = (id == kInfoTabChat && m_infoTabGroup.hasValidButton()) || isChatPanelShown();
        infoShow(m_btnExpandChatWithIndicator.get(), indicator && chatOpen);
        infoShow(m_btnExpandChat.get(), chatOpen && !indicator);
        infoShow(m_btnExpandLobbyChat.get(), chatOpen);
        infoShow(m_btnExpandTableChat.get(), chatOpen);
    }
    // Has to come last: a label is shown only while its expand button is visible, and that was
    // settled just above.
    updateUnreadChatLabels();
}

// Walks m_panels for a chat panel that is on screen. In selector mode only an
// ITableChatSelectorPanel counts, otherwise only an ITableChatPanel, so a panel of the other kind
// doesn't make the chat open.
template <typename B>
bool CTableDialogCommonImpl<B>::isChatPanelShown() const
{
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        // The list holds plain pointers, so isAlive must be asked before the panel is read. A
        // panel that has begun to hide already counts as closed, even if its window is still
        // visible.
        if (!Poker::gui::IPokerPanel::isAlive(panel) || panel->hiding)
            continue;
        const bool kind = m_chatSelectorMode ? dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr
                                             : dynamic_cast<ITableChatPanel*>(panel) != nullptr;
        Poker::scl::IWindow* window = panel->panelWindow();
        if (kind && window != nullptr && window->isValid() && !window->isHidden())
            return true;
    }
    return false;
}

// Pressing the tab that is already selected does nothing. Otherwise the group is changed first,
// and the id is then read back from it, so the content shown follows the group's actual selection.
template <typename B>
void CTableDialogCommonImpl<B>::onTabButtonPressed(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    if (window == nullptr || window->controlId() == m_infoTabGroup.selectedId())
        return;
    m_infoTabGroup.select(button);
    onTabButtonClicked(m_infoTabGroup.selectedId());
}

// Sets the text and visibility of both unread labels. The lobby count comes from the data model
// and is 0 without one; the table count is this dialog's own m_unreadTableChatCount.
void ITableDialogCommon::updateUnreadChatLabels()
{
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    // A label is visible only with a non-zero count and a visible expand button. With textAlways a
    // zero count also clears the text; without it the old digits stay in the hidden label. For
    // example, a count of 3 beside a visible button shows "3", and beside a hidden button the text
    // is set but not seen.
    const auto label = [](Poker::scl::CControlBitmap* control, Poker::scl::CControlBitmap* button,
                          std::uint32_t count, bool textAlways)
    {
        if (!isLive(control))
            return;
        Poker::scl::IWindow* window = windowOf(control);
        if (count != 0 || textAlways)
            window->setText(count != 0 ? CStringUtf8::fromUInt32(count, 10) : CStringUtf8());
        window->setVisible(isVisibleControl(button) && count != 0);
    };
    const std::uint32_t lobby = model != nullptr ? model->chatFloodControl().getCount() : 0;
    label(m_lblLobbyChatUnread.get(), m_btnExpandLobbyChat.get(), lobby, true);
    // The table count is signed, so it is clamped before the cast: -1 would otherwise become
    // 4294967295 and show the label.
    label(m_lblTableChatUnread.get(), m_btnExpandTableChat.get(),
          m_unreadTableChatCount > 0 ? static_cast<std::uint32_t>(m_unreadTableChatCount) : 0, false);
}

// Rebuilds the notes' players list from the seats of the current game state and tries to keep the
// chosen player. It does nothing on anonymous tables or when the note window or the list isn't
// live.
template <typename B>
void CTableDialogCommonImpl<B>::fillPlayersComboBox()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || (helper->tableInfo().m_flags & kAnonymousTableFlag) != 0 || !isLive(m_noteWindow.get()) ||
        !isLive(m_cmbPlayers.get()))
        return;
    Poker::scl::IComboBox* players = m_cmbPlayers.get();
    const std::int32_t selected = players->currentIndex();
    // Saved before clear(), and as a name instead of an index, because players joining or leaving
    // shift the sorted positions.
    const CStringUtf8 remembered = selected >= 0 ? players->itemText(selected) : CStringUtf8();
    players->clear();
    std::vector<PlayerEntry> entries;
    if (const auto drawn = helper->gameState())
        for (std::uint32_t seat = 0; seat < drawn->seats.size(); ++seat)
        {
            const Poker::CClientSeat& row = drawn->seats[seat];
            // The client's own seat and empty seats are left out. The name stored is the displayed
            // one, which is also what the remembered text is compared with.
            if (seat != drawn->clientIdx && row.hasPlayer())
                entries.emplace_back(Poker::utils::displayedPlayerName(row.nk, row.dn), row.id);
        }
    sortPlayerEntries(entries);
    std::int32_t again = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        players->addItem(entries[i].first, entries[i].second);
        // The first match wins. If "Bob" was chosen and now sorts third, again becomes 2; it stays
        // -1 if Bob has left or nothing was chosen.
        if (again < 0 && !remembered.empty() && entries[i].first == remembered)
            again = static_cast<std::int32_t>(i);
    }
    // When the same player is chosen again, the method returns without calling onSelChange, since
    // the selection hasn't changed in substance.
    if (again >= 0)
    {
        players->setCurrentIndex(again);
        return;
    }
    // The former choice is gone or there was none, so the first player is taken and onSelChange is
    // called to make the rest follow. An empty table leaves the list empty with no call.
    if (!entries.empty())
    {
        players->setCurrentIndex(0);
        onSelChange(players, 0);
    }
}

// Opens or closes the one panel of the given kind. Each kind has its own slot in m_infoAreaPanels:
// if the slot holds no open panel a new one is made and stored, otherwise the existing one is
// hidden.
template <typename B>
void CTableDialogCommonImpl<B>::toggleInfoAreaPanel(InfoAreaPanel kind)
{
    // A reference to the slot, so that assigning the new panel below updates the array itself.
    Poker::gui::IPokerPanel*& open = m_infoAreaPanels[static_cast<std::size_t>(kind)];
    if (isOpenPanel(open))
    {
        Poker::scl::IWindow* window = open->panelWindow();
        // A missing or invalid window counts as hidden too, as does a panel that is on its way
        // out.
        const bool hidden = open->hiding || window == nullptr || !window->isValid() || window->isHidden();
        // A hidden score board comes back instead.
        if (kind == InfoAreaPanel::ScoreBoard && hidden)
        {
            open->showPanel();
            return;
        }
        open->hidePanel(0);
        return;
    }
    Poker::gui::IPokerPanel* made = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this), [this, kind] { return createInfoAreaPanel(kind); }, true, true);
    // No panel was made, for instance because no forms are installed. The slot and m_panels stay
    // unchanged, so a later call can try again.
    if (made == nullptr)
        return;
    open = made;
    m_panels.push_back(made);
    made->showPanel();
}

// The kind crosses to the installed forms as a plain number, so the values of InfoAreaPanel must
// agree with what makeInfoAreaPanel expects as well as with the slots of m_infoAreaPanels.
template <typename B>
Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createInfoAreaPanel(InfoAreaPanel kind)
{
    ITableForms* forms = ITableForms::installed();
    return forms != nullptr ? forms->makeInfoAreaPanel(*this, static_cast<std::int32_t>(kind)) : nullptr;
}

template <typename B>
void CTableDialogCommonImpl<B>::showTableInfoPanel()
{
    toggleInfoAreaPanel(InfoAreaPanel::TableInfo);
}

template <typename B>
void CTableDialogCommonImpl<B>::showTournamentInfoPanel()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // Only tables with a non-zero m_tour have this panel; elsewhere the call is ignored.
    if (helper != nullptr && helper->tableInfo().m_tour != 0)
        toggleInfoAreaPanel(InfoAreaPanel::TournamentInfo);
}

template <typename B>
void CTableDialogCommonImpl<B>::showSpecialChatFeaturesPanel()
{
    toggleInfoAreaPanel(InfoAreaPanel::SpecialChatFeatures);
}

template <typename B>
void CTableDialogCommonImpl<B>::toggleScoreBoardPanel()
{
    toggleInfoAreaPanel(InfoAreaPanel::ScoreBoard);
}

// Guards an action that needs a login. True means the caller may go on. False means it must return
// at once: if requestLogin() succeeded, the method given as again is kept as the pending action
// and is to run from its start.
template <typename B>
bool CTableDialogCommonImpl<B>::loggedInOrAfterLogin(const char* what, void (CTableDialogCommonImpl::*again)())
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (model == nullptr)
        return false;
    if (model->loginState().isLoggedIn())
        return true;
    // The action keeps what as a bare pointer, so the text must outlive the wait for the login; a
    // string literal, as showWalletPanel passes, meets this. It also keeps this, without owning
    // it.
    if (requestLogin())
        this->setPendingAction([this, what, again]
                               { zad::base::callGuarded(commonLogger(), what, [this, again] { (this->*again)(); }); });
    return false;
}

// Toggles the wallet panel for a logged-in player. When it runs again as the pending action, it
// starts from the top, passes the login check and then opens or hides the panel as usual.
template <typename B>
void CTableDialogCommonImpl<B>::showWalletPanel()
{
    if (!loggedInOrAfterLogin("CTableDialogCommonImpl::showWalletPanel", &CTableDialogCommonImpl::showWalletPanel))
        return;
    if (isOpenPanel(m_walletPanel))
    {
        m_walletPanel->hidePanel(0);
        return;
    }
    ITableForms* forms = ITableForms::installed();
    if (forms == nullptr)
        return;
    // Only the skin node differs between phones and other devices; the creation path is the same.
    const CStringUtf8 node = Poker::cc::isPhoneIdiom() ? "/wallet_table_panel_xphone" : "/wallet_table_panel";
    // The lambda refers to the local forms and node, so it may only be called before
    // createMainDialogPanel returns.
    Poker::gui::IPokerPanel* made = createMainDialogPanel(
        [&](Poker::gui::IPokerDialog& owner) { return forms->makeWalletPanel(*this, owner, node); });
    if (made == nullptr)
        return;
    m_walletPanel = made;
    m_panels.push_back(made);
    // The click is reported only after a new panel is shown; hiding the panel or failing to make
    // one returns earlier.
    made->showPanel();
    if (Poker::cc::CAppManager* app = appObject())
        app->reportCashierClick();
}

// Makes a panel through the main dialog, or through this dialog when there is no main one. The
// caller gets the panel, or null, and has to store and show it itself.
template <typename B>
Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createMainDialogPanel(
    const std::function<Poker::gui::IPokerPanel*(Poker::gui::IPokerDialog& owner)>& make)
{
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    // The panel is the main dialog's, placed for this window's size; the main dialog's sizes
    // come back afterwards.
    Poker::cc::CAppManager* app = appObject();
    Poker::gui::IPokerDialog* owner = app != nullptr ? app->mainDialog() : nullptr;
    if (owner == nullptr)
        owner = this;
    Poker::gui::CResLoader& loader = owner->getResLoader();
    // Both sizes are copied before updateScreenSizesWith changes the loader, which the owner goes
    // on using for its own layout. Say they were 1000x700 and become 500x350 for this window: the
    // panel is built with the smaller size, and 1000x700 is put back.
    const Poker::scl::CSize design = loader.designSize();
    const Poker::scl::CSize screen = loader.targetSize();
    this->updateScreenSizesWith(loader, window);
    Poker::gui::IPokerPanel* made = owner->createPanel(window, [&] { return make(*owner); }, true, true);
    if (design != loader.designSize() || screen != loader.targetSize())
        loader.setScreenSizes(design, screen);
    return made;
}

template <typename B>
void CTableDialogCommonImpl<B>::showOptions()
{
    if (ITableForms* forms = ITableForms::installed())
        forms->showOptionsDialog(*this);
}

// Looks up the tip under the key with ".info-tip" added, so "a.b" reads "a.b.info-tip". If that
// string doesn't exist, the button keeps the tool tip it had. A null button makes the cast give
// null and ends the same way.
template <typename B>
void CTableDialogCommonImpl<B>::setInfoTip(Poker::scl::IButton* button, const CStringUtf8& key)
{
    auto* control = dynamic_cast<Poker::scl::IControl*>(button);
    CStringUtf8 text;
    if (control != nullptr && isLive(button) && this->findString(key + ".info-tip", text))
        control->setToolTip(text);
}

// Shows the notice at once. A positive time starts kPopupInfoTimer; with 0 or less no timer is
// started here. This form leaves m_popupInfoTag as it is.
template <typename B>
void CTableDialogCommonImpl<B>::showPopupInfo(const CStringUtf8& text, std::int32_t milliseconds)
{
    if (!isLive(m_lblPopupInfo.get()))
        return;
    Poker::scl::IWindow* window = windowOf(m_lblPopupInfo.get());
    window->setText(text);
    window->setVisible(true);
    if (milliseconds > 0)
        this->startTableTimer(kPopupInfoTimer, milliseconds, true);
}

template <typename B>
void CTableDialogCommonImpl<B>::showPopupInfo(const CStringUtf8& text, std::int32_t milliseconds,
                                              const CStringUtf8& tag)
{
    // Checked here as well as in the shorter form, so that the tag doesn't change when there is no
    // label to show the notice it belongs to.
    if (!isLive(m_lblPopupInfo.get()))
        return;
    m_popupInfoTag = tag;
    showPopupInfo(text, milliseconds);
}

template <typename B>
void CTableDialogCommonImpl<B>::showSeatEmoji(const Poker::CChatMessageInfo& line)
{
    (void)placeSeatEmoji(line);
}

// Treats a chat line as an emoji number and shows that image at its author's seat. Every check
// comes before anything is changed, so false means that no drawing or timer was started.
template <typename B>
bool CTableDialogCommonImpl<B>::placeSeatEmoji(const Poker::CChatMessageInfo& line)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (helper == nullptr || drawing == nullptr || helper->gameState() == nullptr)
        return false;
    const std::uint32_t seat = helper->gameState()->seatIndexOfPlayer(line.m_authorId);
    // Each seat has its own timer id, kSeatEmojiTimer plus the seat, so a seat at or above
    // kSeatTimerCount would fall outside that range of ids.
    if (seat == kNoSeat || seat >= static_cast<std::uint32_t>(kSeatTimerCount))
        return false;
    // Ordinary text such as "hello" or "12a" gives 0 and ends here, so only a line made purely of
    // digits can name an emoji.
    const std::uint32_t emoji = decimalId(line.m_message);
    if (emoji == 0)
        return false;
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 path = this->getSkinNodeName() + "/seat_emojies";
    if (!loader.hasNode(path))
        return false;
    const zad::base::xml::CXmlElem list = loader.findNode(path);
    const TiXmlElement* element = list.isNull() ? nullptr : list.node()->FirstChildElement();
    Poker::scl::CImage image;
    bool loaded = false;
    // The limit counts elements read, not matches, so entries without a usable id use it up too.
    for (int read = 0; element != nullptr && read < kMaxEmojiElements; ++read, element = element->NextSiblingElement())
    {
        const char* id = element->Attribute("id");
        // Ids are compared as numbers, so an element with id "07" answers the message "7".
        if (id == nullptr || decimalId(CStringUtf8(id)) != emoji)
            continue;
        // The first matching element decides. If its image fails to load, the search still ends
        // and no later duplicate is tried.
        loaded = loader.loadImageFromNode(zad::base::xml::CXmlElem(element), image);
        break;
    }
    if (!loaded || !drawing->setSeatImage(static_cast<std::int32_t>(seat), image))
        return false;
    // The image has to be in the drawing data before the scene is asked to draw the seat. Without
    // a scene the timer is still started and the call succeeds.
    if (Poker::gui::CTableQuickSceneBase* scene = this->scene())
        scene->drawSeatEmoji(static_cast<int>(seat));
    this->startTableTimer(kSeatEmojiTimer + static_cast<std::int32_t>(seat), kSeatEmojiMs, true);
    return true;
}

// Writes the player's place on the waiting list, or the place joining would give. Nothing is
// computed while the label is hidden, so it must be called again once the label is shown.
template <typename B>
void CTableDialogCommonImpl<B>::updateWaitListLabel()
{
    if (!isVisibleControl(m_lblWaitListState.get()))
        return;
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (model == nullptr)
        return;
    const std::vector<Poker::CTablePlayerInfo> list = model->tables().getWaitList(tableKey());
    const std::uint32_t me = model->currentPlayerId();
    // Counted from 1, with 0 for not on the list. A current player id of 0 skips the search and
    // also leaves 0.
    std::size_t position = 0;
    for (std::size_t i = 0; i < list.size() && me != 0; ++i)
        if (list[i].m_playerId == me)
        {
            position = i + 1;
            break;
        }
    const auto count = static_cast<std::uint32_t>(list.size());
    CStringUtf8 text;
    CStringUtf8 joinText;
    // The buttons and the list must agree before a text is chosen. Third of four with only the
    // leave button visible gives 3 and 4; not on that list with the join button visible gives 5,
    // the place after the last. Any other mix, such as a list that hasn't caught up with the
    // buttons, clears the label.
    if (!isVisibleControl(m_btnJoinWaitList.get()) && isVisibleControl(m_btnLeaveWaitList.get()) && position != 0)
        text = this->format2("dlg.table.waitlist", static_cast<std::uint32_t>(position), count);
    else if (isVisibleControl(m_btnJoinWaitList.get()) && position == 0 &&
             this->findString("dlg.table.waitlist-join", joinText))
        text = zad::base::formatArg1(joinText, CStringUtf8::fromUInt32(count + 1, 10));
    windowOf(m_lblWaitListState.get())->setText(text);
}

// Hands the edit field to the chat processor, which posts what was typed. The refresh clock is
// expired only if the processor reports success, so a line that wasn't posted leaves it running.
template <typename B>
void CTableDialogCommonImpl<B>::sendChatMessage()
{
    Poker::utils::CChatWebProcessor* sender = this->processor();
    if (!isLive(m_chatEdit.get()) || sender == nullptr)
        return;
    if (sender->postTypedMessage(m_chatEdit.get(), this->webView()))
        this->expireRefreshClock();
}

// Maps the control ids of the four extra check boxes to their handlers; other ids are ignored, so
// a caller may pass any check box id.
template <typename B>
void CTableDialogCommonImpl<B>::onExtraCheckBoxClicked(std::int32_t id)
{
    switch (id)
    {
    case 11779:
        onExtraCheckBox1();
        break;
    case 11780:
        onExtraCheckBox2();
        break;
    case 11781:
        onExtraCheckBox3();
        break;
    case 11782:
        onExtraCheckBox4();
        break;
    default:
        break;
    }
}

// The template bodies are in this .cpp, so other source files can link only to what is
// instantiated here. A method added above and used elsewhere needs a line in this list, with
// exactly the same signature. updateUnreadChatLabels is missing because it belongs to the
// non-template ITableDialogCommon.
#define ZAD_TABLE_COMMON_INFO(B)                                                                          \
    template void CTableDialogCommonImpl<B>::onTabButtonClicked(std::int32_t);                            \
    template bool CTableDialogCommonImpl<B>::isChatPanelShown() const;                                    \
    template void CTableDialogCommonImpl<B>::onTabButtonPressed(Poker::scl::IButton*);                    \
    template void CTableDialogCommonImpl<B>::fillPlayersComboBox();                                       \
    template void CTableDialogCommonImpl<B>::toggleInfoAreaPanel(InfoAreaPanel);                          \
    template Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createInfoAreaPanel(InfoAreaPanel);      \
    template void CTableDialogCommonImpl<B>::showTableInfoPanel();                                        \
    template void CTableDialogCommonImpl<B>::showTournamentInfoPanel();                                   \
    template void CTableDialogCommonImpl<B>::showSpecialChatFeaturesPanel();                              \
    template void CTableDialogCommonImpl<B>::toggleScoreBoardPanel();                                     \
    template void CTableDialogCommonImpl<B>::showWalletPanel();                                           \
    template bool CTableDialogCommonImpl<B>::loggedInOrAfterLogin(const char*,                            \
                                                                  void (CTableDialogCommonImpl<B>::*)()); \
    template Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createMainDialogPanel(                   \
        const std::function<Poker::gui::IPokerPanel*(Poker::gui::IPokerDialog&)>&);                      \
    template void CTableDialogCommonImpl<B>::showOptions();                                               \
    template void CTableDialogCommonImpl<B>::setInfoTip(Poker::scl::IButton*, const CStringUtf8&);        \
    template void CTableDialogCommonImpl<B>::showPopupInfo(const CStringUtf8&, std::int32_t);             \
    template void CTableDialogCommonImpl<B>::showPopupInfo(const CStringUtf8&, std::int32_t, const CStringUtf8&); \
    template void CTableDialogCommonImpl<B>::showSeatEmoji(const Poker::CChatMessageInfo&);               \
    template bool CTableDialogCommonImpl<B>::placeSeatEmoji(const Poker::CChatMessageInfo&);              \
    template void CTableDialogCommonImpl<B>::updateWaitListLabel();                                       \
    template void CTableDialogCommonImpl<B>::sendChatMessage();                                           \
    template void CTableDialogCommonImpl<B>::onExtraCheckBoxClicked(std::int32_t);

// One line for each dialog base in use; a further base would need its own, or its methods from
// this file would be unresolved at link time.
ZAD_TABLE_COMMON_INFO(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_INFO(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_INFO

}  // namespace Poker::forms
