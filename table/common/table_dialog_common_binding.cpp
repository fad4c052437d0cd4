// The skin binding of the table window's common controls and the skin reload after it.

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/str_format.h"
#include "config/core/value_text_converter.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_info_text_builder.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "utils/skinned/lobby_chat_view.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using Poker::scl::IWindow;
using zad::base::CStringUtf8;

namespace
{

// Creation flags of the control library: 0x40 creates the control hidden.
constexpr std::uint32_t kHidden = 0x40;
// Bit 21 of the table information's m_flags (1 << 21). Two steps test it: the club auto-resume
// title accepts it in place of m_isClubTable, and the score board button requires it.
constexpr std::uint32_t kTournamentFlagBit21 = 0x200000;
// Bit 16 of the same m_flags word. On a club union table a set bit takes the right to authorise
// buy-ins away from the table creator, see mayAuthorise in bindClubAndExtras.
constexpr std::uint32_t kClubUnionConfirmBit16 = 0x10000;
// Tested against a seat's flags, not the table's, to give the share-prize check box its state when
// it is bound.
constexpr std::uint32_t kSharePrizeSeatFlag = 0x08000000;
// The connection state label needs an image matrix of exactly this many rows; bindHeaderButtons
// throws on any other count.
constexpr std::int32_t kConnectionStateRows = 5;
// The control id that bindTabButtons gives the chat tab. setupControls selects by it when no
// earlier selection can be restored, so the two numbers must stay equal.
constexpr std::int32_t kChatTabId = 11648;

// Removes the window of a control that the present skin or table has no use for. A control that
// never got a window, or has already lost it, passes through unchanged, so callers need not know
// what an earlier binding did. The control object itself stays with its owner and can be bound
// again later.
void destroyIfLive(Poker::scl::CControlBitmap* control)
{
    IWindow* window = ITableDialogCommon::windowOf(control);
    if (window != nullptr && window->isValid())
        window->destroyWindow();
}

// A button is made even when the skin has no node for it: at no place, in the default font.
void setUpButton(Poker::gui::CResLoader& loader, IWindow* form, std::int32_t id, const CStringUtf8& path,
                 std::uint32_t flags, const CStringUtf8& text, Poker::scl::IButton* button,
                 const CStringUtf8& useText)
{
    if (loader.hasNode(path))
    {
        loader.setupButton(form, id, path, flags, text, button, useText, 1);
        return;
    }
    // The fallback keeps the id, flags and text but drops useText. Since a window exists after
    // either branch, callers can set a caption or a tool tip straight afterwards without asking
    // whether the skin had the node.
    button->create(form, Poker::scl::CPosition(), text, Poker::scl::CFontDescription(), flags, id, nullptr,
                   nullptr);
}

// The table chat panel, or the chat selector panel in selector mode, known by its skin node.
bool isChatPanel(Poker::gui::IPokerPanel* panel, bool selector)
{
    // A null panel and a panel without a dialog both end as "no match", so callers can pass
    // entries of the panel list unchecked.
    Poker::gui::IPokerDialog* dialog = panel != nullptr ? panel->panelDialog() : nullptr;
    if (dialog == nullptr)
        return false;
    const std::string node = dialog->getSkinNodeName().c_str();
    const std::string prefix = selector ? "/tablechatselectorpanel" : "/tablechatpanel";
    // A matching start is not enough, so the character after the prefix is checked too. With the
    // 15-character "/tablechatpanel", "/tablechatpanel_vertical" passes because character 15 is
    // '_', while "/tablechatpanel2" fails. "/tablechatselectorpanel" already differs at the letter
    // after "/tablechat", so the two modes never match each other's panel.
    if (node.compare(0, prefix.size(), prefix) != 0)
        return false;
    // "/tablechatpanel" and its "_vertical" and "_xphone" forms.
    return node.size() == prefix.size() || node[prefix.size()] == '_';
}

// A countdown's text used as its title: the place of the time ("%1") left out, with the spaces
// around it.
CStringUtf8 titleWithoutTime(const CStringUtf8& text)
{
    std::string title(text.c_str(), text.size());
    const std::size_t at = title.find("%1");
    if (at == std::string::npos)
        return text;
    // Just the first "%1" goes, and then the spaces left at the end of the text: "Break ends in
    // %1" becomes "Break ends in". A text without the mark was returned unchanged above, trailing
    // spaces included.
    title.erase(at, 2);
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return CStringUtf8(title.c_str());
}

}  // namespace

// Translates the action names that the skin gave a button into action values and adds them one by
// one. A bad key stops the loop with an exception, so actions added before it remain on the
// button; createActionButtons lets that exception pass, and the half-filled button is released
// with its unique_ptr.
void ITableDialogCommon::addActionsFromKeys(Poker::gui::IActionButton& button)
{
    const CValueTextConverter& converter = ::PlayerAction;
    // The converter's default item has a key of its own. A skin that spells out that key would be
    // found by the lookup, so it has to be refused by name.
    const CStringUtf8 unknownKey = converter.defaultItem().key;
    for (const CStringUtf8& key : button.actionTypes())
    {
        const CValueTextConverterItem item = converter.itemByKey(key);
        // The second test catches a key that the converter does not know: the item that comes back
        // then carries a different key from the one asked for. Without it a misspelt name in the
        // skin would silently become some other action.
        if (key == unknownKey || item.key != key)
            throw zad::base::EInvalidArgument(zad::base::strFormat(
                "An invalid player action key: %1. Please check action button nodes in the resource file!",
                key));
        button.addAction(item.value);
    }
}

// Binds the whole window to the current skin, and may run again on a window that is already bound.
// The order matters: the selected tab is read before anything is touched, the tab group is filled
// in step 11 before a tab is selected in step 14, and the panels are handled last, when the
// controls and the chat selector mode are settled.
template <typename B>
void CTableDialogCommonImpl<B>::setupControls()
{
    // 1: the selected tab survives the binding.
    const std::int32_t selectedTab = m_infoTabGroup.hasValidButton() ? m_infoTabGroup.selectedIndex() : -1;
    // 2, 3: a new chat processor, then the table window base's own controls.
    Poker::utils::CChatWebViewProvider::createProcessor();
    // The base class binds its controls first, so the steps below work on a window whose base part
    // is already set up.
    B::setupControls();
    // 4: the context menu, emptied and built again.
    buildPlayerContextMenu();
    // 5: the bank-up amounts' picture font is optional, so it is asked for without counting as a
    // gap of the skin.
    try
    {
        // Emptied before the node is looked for, so that a skin without these pictures leaves the
        // map empty instead of keeping those of the previous skin.
        m_bankUpCharacters.clear();
        const CStringUtf8 characters = this->getSkinNodeName() + "/bank_up_characters";
        if (this->getResLoader().hasNode(characters))
            this->getResLoader().loadCharacterImages(characters, m_bankUpCharacters);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    // Exceptions from the steps below are not caught here. A missing action button or a wrong
    // connection state picture therefore ends the binding at that point, and the later steps do
    // not run.
    bindHeaderButtons();       // 6
    bindChatAndInformation();  // 7
    createActionButtons();     // 8
    bindGameControls();        // 9
    bindTablesLayoutButtons();  // 10
    bindTabButtons();           // 11
    readWindowOptions();        // 12
    bindClubAutoResumeTitle();  // 13
    // 14
    if (selectedTab >= 0)
        m_infoTabGroup.selectAt(selectedTab);
    else
        m_infoTabGroup.selectById(kChatTabId);
    // These two come after the tab selection. bindClubAndExtras may return early when there is no
    // game data, but closeBinding still runs, so panels are reattached or destroyed in either
    // case.
    bindClubAndExtras();  // 15
    closeBinding();       // 16
}

// Binds the buttons around the table. Which ones are made depends on three things: whether the
// table belongs to a tournament, whether the game is a Chinese poker type, and which nodes the
// skin has. Without game data the table counts as a non-tournament, non-Chinese one.
template <typename B>
void CTableDialogCommonImpl<B>::bindHeaderButtons()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const bool tournament = helper != nullptr && helper->tableInfo().m_tour != 0;
    const bool chinese = helper != nullptr && isChineseGameType(helper->gameParameters().gameType());
    const CStringUtf8 none;

    // The button objects already exist in their members; binding gives them a window and
    // properties. The reference to the unique_ptr is used for reading the pointer and never
    // changes ownership.
    auto button = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const char* relative,
                      std::uint32_t flags, const CStringUtf8& text, const CStringUtf8& useText)
    { setUpButton(loader, form, id, node + relative, flags, text, control.get(), useText); };
    // The tip's string key is the button's key with a suffix: "dlg.table.btn-menu" looks for
    // "dlg.table.btn-menu.info-tip". If the language file has no such string, the tool tip is left
    // untouched.
    auto infoTip = [&](Poker::scl::IButton* control, const char* key)
    {
        const CStringUtf8 tipKey = CStringUtf8(key) + ".info-tip";
        if (this->hasString(tipKey))
            control->buttonControl()->setToolTip(this->getString(tipKey));
    };
    auto exists = [&](const char* relative) { return loader.hasNode(node + relative); };
    auto required = [&](const char* relative, Poker::scl::CControlBitmap* control)
    { return this->controlHasSkinNode(relative, windowOf(control)); };

    // No node test here: setUpButton creates this button even for a skin that lacks it. The
    // buttons guarded by a node test below are optional, and code that uses them must be ready for
    // one without a window.
    button(m_btnGoto, 11612, "/btngoto", 0, this->getString("dlg.table.btn-view-lobby"), none);
    if (tournament && exists("/btnhome"))
        button(m_btnHome, 11614, "/btnhome", 0, this->getString("dlg.table.btn-home"), none);
    if (exists("/btnmenu"))
    {
        button(m_btnMenu, 11707, "/btnmenu", 0, none, this->getString("dlg.table.btn-menu"));
        infoTip(m_btnMenu.get(), "dlg.table.btn-menu");
    }
    if (exists("/btnsettings"))
    {
        button(m_btnSettings, 11783, "/btnsettings", 0, none, this->getString("dlg.table.btn-settings"));
        infoTip(m_btnSettings.get(), "dlg.table.btn-settings");
    }
    if (exists("/btnaccount"))
        button(m_btnAccount, 11754, "/btnaccount", 0, none, none);
    // The wallet button reads its caption only where its skin asks for text.
    if (exists("/btnwallet"))
        button(m_btnWallet, 11755, "/btnwallet", 0, none,
               this->hasString("dlg.table.btn-wallet") ? this->getString("dlg.table.btn-wallet") : none);
    // Starts hidden and is bound at non-tournament tables alone. Its caption string is optional,
    // so it is looked up first and replaced by an empty text when missing.
    if (!tournament && required("/btn-add-money", m_btnAddMoney.get()))
        button(
            m_btnAddMoney, 41673, "/btn-add-money", kHidden, none,
            this->hasString("dlg.table.btn-add-money") ? this->getString("dlg.table.btn-add-money") : none);
    // The tournament information button and the table information button below exclude each other
    // through the tournament flag, so a window binds at most one of them in a pass.
    if (tournament && exists("/btn-tournament-info"))
        button(m_btnTournamentInfo, 11757, "/btn-tournament-info", 0, none,
               this->getString("dlg.table.btn-tournament-info"));
    if (!tournament && required("/btn-table-info", m_btnTableInfo.get()))
        button(m_btnTableInfo, 11774, "/btn-table-info", 0, none,
               this->getString("dlg.table.btn-table-info"));
    if (required("/btn-casino", m_btnCasino.get()))
        button(m_btnCasino, 11779, "/btn-casino", 0, none, this->getString("dlg.table.btn-casino"));

    if (exists("/st_connection_state"))
    {
        Poker::scl::IStatic* label = m_lblConnectionState.get();
        loader.setupStatic(form, -1, node + "/st_connection_state", 0,
                           this->hasString("dlg.mainlobby.lblconnection")
                               ? this->getString("dlg.mainlobby.lblconnection")
                               : none,
                           label);
        // The check follows the set-up because the rows are known once the picture is loaded. A
        // skin with a 4-row matrix stops the binding here with the node named in the message,
        // instead of leaving a connection state without a picture.
        if (label->images().rows() != kConnectionStateRows)
            throw zad::base::xml::EXmlException("Node " + node +
                                                "/st_connection_state must contain 5-rows Image Matrix!");
    }

    // Bound without a text, since the caption depends on the game and is set right after. That
    // call can rely on a window being there because setUpButton makes one even without a skin
    // node.
    button(m_btnReplay, 11652, "/btnreplay", 0, none, none);
    windowOf(m_btnReplay.get())
        ->setText(chinese && this->hasString("dlg.table.btn-replay-chinese")
                      ? this->getString("dlg.table.btn-replay-chinese")
                      : this->getString("dlg.table.btn-replay"));
    infoTip(m_btnReplay.get(), "dlg.table.btn-replay");

    button(m_btnBack, 11613, "/btnback", kHidden, this->getString("dlg.table.btnback"), none);
    if (exists("/btnbackanywhere"))
    {
        button(m_btnBackAnywhere, 11724, "/btnbackanywhere", kHidden,
               this->getString("dlg.table.btnback-anywhere"), none);
        m_btnBackAnywhere->buttonControl()->setToolTip(this->getString("dlg.table.btnback-anywhere-tip"));
    }
    // Chinese poker keeps the plain stand-up caption even when the ".common" string exists. Other
    // games take the ".common" caption if the language file has it and fall back to the plain one
    // if not, so the lookup never asks for a string known to be missing.
    const bool plainStandUp = chinese || !this->hasString("dlg.table.btn-stand-up.common");
    button(m_btnStandUp, 11680, "/btn-standup", kHidden, none,
           this->getString(plainStandUp ? "dlg.table.btn-stand-up" : "dlg.table.btn-stand-up.common"));
    button(m_btnConfirmPlaying, 11705, "/btn-confirm-playing", kHidden,
           this->getString("dlg.table.btn-confirm-playing"), none);

    // The random seat button needs all of these at once: a Chinese game, drawing data with a
    // client seat id of 0 or more, a non-tournament table and a skin node. If one fails, a button
    // left from an earlier binding is destroyed, so a re-binding can also take it away.
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (chinese && drawing != nullptr && drawing->clientSeatId >= 0 && !tournament &&
        exists("/btn-take-random-seat"))
    {
        button(m_btnTakeRandomSeat, 11729, "/btn-take-random-seat", kHidden,
               this->getString("dlg.table.btn-take-random-seat"), none);
    }
    else
    {
        destroyIfLive(m_btnTakeRandomSeat.get());
    }

    button(m_btnSitOut, 11706, "/btn-sit-out", kHidden, this->getString("dlg.table.btn-sit-out"), none);
    Poker::utils::CChatWebViewProvider::loadPage(windowOf(m_btnSitOut.get()));
}

// Binds the chat, the notes, the statistics and the information text. Several controls depend on
// another one: the emoticon button on the chat input, the player list on the note window, the
// indicator button on the expand button. When the leading control is missing, the dependent one is
// destroyed so that it does not stay behind alone.
template <typename B>
void CTableDialogCommonImpl<B>::bindChatAndInformation()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    const CStringUtf8 none;
    auto required = [&](const char* relative, Poker::scl::CControlBitmap* control)
    { return this->controlHasSkinNode(relative, windowOf(control)); };
    auto button = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const char* relative,
                      std::uint32_t flags, const CStringUtf8& useText)
    { setUpButton(loader, form, id, node + relative, flags, none, control.get(), useText); };

    if (required("/lobbychatwindow", m_chatWindow.get()))
    {
        static const char* const kChatItems[] = {"player", "admin", "system", nullptr};
        // Assigned before the loader call, so the name is already in place while the control is
        // being set up. The chat input below keeps the same order.
        m_chatWindow->iconSetName = "emoticons";
        loader.setupRichEditPtr(form, 11769, node + "/lobbychatwindow", kHidden, m_chatWindow.get(),
                                kChatItems);
        m_chatWindow->setReadOnly(true);
        m_chatWindow->showVerticalScrollBar(true);
        m_chatWindow->setDocumentMargin(0);
        // A skin without the columns node keeps the columns the chat has.
        if (m_chatHistory != nullptr && loader.hasNode(node + "/lobbychatwindow/columns"))
            m_chatHistory->loadColumnsLayout(loader, node + "/lobbychatwindow/columns");
    }
    if (required("/chatedit", m_chatEdit.get()))
    {
        // The special chat panel's own emoticons win when the skin has them; otherwise the input
        // uses the same set as the chat view.
        m_chatEdit->iconSetName = loader.hasNode(node + "/special-chat-features-panel/emoticons")
                                      ? "special-chat-features-panel/emoticons"
                                      : "emoticons";
        loader.setupRichEditPtr(form, 11604, node + "/chatedit", 0, m_chatEdit.get(), nullptr);
        // The Widgets rich edit starts read-only, as the views want it: the input takes typing.
        m_chatEdit->setReadOnly(false);
        // The limit starts at 127 and stays there without a data model. With one, 127 is handed
        // over as the second argument of the option lookup, and the result replaces it.
        std::uint32_t limit = 127;
        if (Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel())
            limit = model->miniConfig().customOptionUInt("MaxChatStringLength", limit);
        // The option is unsigned while maxLength is signed, so the value is capped before the
        // cast. An option of 3000000000 gives 2147483647; a bare cast would have turned it into a
        // negative length.
        m_chatEdit->maxLength = static_cast<std::int32_t>(std::min<std::uint32_t>(limit, INT32_MAX));
    }
    if (required("/chkdealerchat", m_chkDealerChat.get()))
    {
        Poker::scl::ICheckBox* box = m_chkDealerChat.get();
        loader.setupCheckBox(form, 11631, node + "/chkdealerchat", 0,
                             this->getString("dlg.table.chkdealerchat"), box);
    }
    // The emoticon button makes sense only beside a live input. With the input present, the user's
    // setting merely hides the button, so its window exists and can be shown later without a new
    // binding.
    if (isLive(m_chatEdit.get()))
    {
        button(m_btnEmoticons, 11719, "/btn_emoticons", 0, none);
        if (!Poker::cc::CSettings().getBool("Settings/Chat/UseEmoticons", true))
            windowOf(m_btnEmoticons.get())->setVisible(false);
    }
    else
    {
        destroyIfLive(m_btnEmoticons.get());
    }
    if (required("/btn-special-chat-features", m_btnSpecialChatFeatures.get()))
        button(m_btnSpecialChatFeatures, 11720, "/btn-special-chat-features", 0, none);
    // Both special chat buttons use id 11720, so they must not live side by side. A skin with the
    // seated-only node loses the ordinary button here, even if the lines above have just made it,
    // before the other one takes the id.
    if (loader.hasNode(node + "/btn-special-chat-features-seated-only"))
        destroyIfLive(m_btnSpecialChatFeatures.get());
    if (required("/btn-special-chat-features-seated-only", m_btnSpecialChatFeaturesSeatedOnly.get()))
        button(m_btnSpecialChatFeaturesSeatedOnly, 11720, "/btn-special-chat-features-seated-only", 0, none);

    if (required("/note_window", m_noteWindow.get()))
    {
        static const char* const kNoteItems[] = {"text", nullptr};
        loader.setupRichEditPtr(form, 11759, node + "/note_window", 0, m_noteWindow.get(), kNoteItems);
        m_noteWindow->selectTextColor(0);
        m_noteWindow->showVerticalScrollBar(true);
        Poker::scl::IComboBox* players = m_cmbPlayers.get();
        loader.setupComboBox(form, 11758, node + "/cmb_players", 0, players);
        // Setting up the combo box is followed by a direct call of the selection handler with the
        // current index, so the handler runs once at binding without waiting for the user to pick
        // a player.
        onSelChange(players, players->currentIndex());
    }
    else
    {
        destroyIfLive(m_cmbPlayers.get());
    }

    // Kept apart because it depends on the statistics processor as well as on the skin.
    bindStatistics();

    if (required("/infowindow", m_infoWindow.get()))
    {
        loader.setupRichEditPtr(form, 11655, node + "/infowindow", 0, m_infoWindow.get(), nullptr);
        m_infoWindow->setReadOnly(true);
        m_infoWindow->showVerticalScrollBar(true);
    }
    const CStringUtf8 expandText = this->getString("dlg.table.btn-expand-chat");
    if (required("/btnexpandchat", m_btnExpandChat.get()))
    {
        button(m_btnExpandChat, 11710, "/btnexpandchat", 0, expandText);
        // The second expand button shares id 11710 with the first and starts hidden, so a click on
        // either carries the same id. It is looked for only when the skin has the plain button;
        // otherwise it is destroyed below.
        if (required("/btnexpandchat-with-indicator", m_btnExpandChatWithIndicator.get()))
            button(m_btnExpandChatWithIndicator, 11710, "/btnexpandchat-with-indicator", kHidden, expandText);
    }
    else
    {
        destroyIfLive(m_btnExpandChatWithIndicator.get());
    }
    // Refilled at every binding, so the group holds just the buttons that this skin provides. A
    // skin with the table chat button alone gives a group of one.
    m_chatTabGroup.clear();
    if (required("/btnexpandlobbychat", m_btnExpandLobbyChat.get()))
    {
        button(m_btnExpandLobbyChat, 11766, "/btnexpandlobbychat", 0,
               this->getString("dlg.table.btn-expand-lobby-chat"));
        m_chatTabGroup.addButtons({m_btnExpandLobbyChat.get()});
    }
    if (required("/btnexpandtablechat", m_btnExpandTableChat.get()))
    {
        button(m_btnExpandTableChat, 11765, "/btnexpandtablechat", 0,
               this->getString("dlg.table.btn-expand-table-chat"));
        m_chatTabGroup.addButtons({m_btnExpandTableChat.get()});
    }
    // The loop walks the addresses of the two members, and the address tells which skin node
    // belongs to the entry. Both labels start hidden and empty.
    for (auto* entry : {&m_lblLobbyChatUnread, &m_lblTableChatUnread})
    {
        const char* relative =
            entry == &m_lblLobbyChatUnread ? "/lbl-lobbychat-unread" : "/lbl-tablechat-unread";
        if (required(relative, entry->get()))
        {
            Poker::scl::IStatic* label = entry->get();
            loader.setupStatic(form, -1, node + relative, kHidden, none, label);
        }
    }
}

// Shows the statistics in one of two controls, a list view or a rich edit text, with the list
// preferred when the skin has both nodes. The reset button lives only as long as one of them does.
template <typename B>
void CTableDialogCommonImpl<B>::bindStatistics()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    // Without a processor, or with one that does not support statistics here, all three controls
    // go. This covers a re-binding after which statistics are no longer available.
    if (m_statProcessor == nullptr || !m_statProcessor->isStatisticsSupported())
    {
        destroyIfLive(m_statWindow.get());
        destroyIfLive(m_statListView.get());
        destroyIfLive(m_btnResetStat.get());
        return;
    }
    if (this->controlHasSkinNode("/statlistview", windowOf(m_statListView.get())))
    {
        // An earlier skin may have used the text form, so its window is removed before the list
        // takes over; two statistics views would otherwise share the table window.
        destroyIfLive(m_statWindow.get());
        Poker::scl::ITouchedListView* list = m_statListView.get();
        loader.setupTouchedListView(form, 11776, node + "/statlistview", 0, list);
        // The processor reads its colours from the list's own node, so they change together with
        // the skin.
        m_statProcessor->loadColorSet(loader, node + "/statlistview");
    }
    else if (this->controlHasSkinNode("/statwindow", windowOf(m_statWindow.get())))
    {
        static const char* const kStatItems[] = {"caption", "flop", "pot", nullptr};
        loader.setupRichEditPtr(form, 11650, node + "/statwindow", 0, m_statWindow.get(), kStatItems);
        m_statWindow->setReadOnly(true);
        m_statWindow->showVerticalScrollBar(true);
    }
    if (isLive(m_statWindow.get()) || isLive(m_statListView.get()))
    {
        setUpButton(loader, form, 11651, node + "/btnresetstat", 0, this->getString("dlg.table.btn-reset"),
                    m_btnResetStat.get(), CStringUtf8());
    }
    else
    {
        destroyIfLive(m_btnResetStat.get());
    }
}

// Makes the action buttons anew from the numbered skin nodes. At least "/btnaction1" must exist
// and yield a button, otherwise the binding fails with an exception.
template <typename B>
void CTableDialogCommonImpl<B>::createActionButtons()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    // The vector owns the buttons, so clearing it releases the old ones before new ones with the
    // same ids are created. Pointers to action buttons kept from before a binding are invalid from
    // here on.
    m_actionButtons.clear();
    // Numbering starts at 1 and ends at the first gap: with nodes 1, 2 and 4 two buttons are made
    // and node 4 is never looked at. The control id is kFirstActionButtonId + n, so the first
    // button has the base id plus 1, not the base id itself.
    for (std::int32_t n = 1; n <= kMaxActionButtons; ++n)
    {
        const CStringUtf8 path = node + zad::base::strFormat("/btnaction%1", n);
        if (!loader.hasNode(path))
            break;
        std::unique_ptr<Poker::gui::IActionButton> button(Poker::gui::IActionButton::createInstance(
            B::kind(), static_cast<Poker::gui::ITableDialogBase*>(this)));
        if (button == nullptr)
            break;
        loader.applyActionButtonProperties(form, kFirstActionButtonId + n, path, kHidden, *button);
        // Done before the button joins the vector, so a button with an invalid action key never
        // gets into m_actionButtons.
        addActionsFromKeys(*button);
        m_actionButtons.push_back(std::move(button));
    }
    if (m_actionButtons.empty())
        throw zad::base::ELogicError("Table: action buttons not configured!");
}

// Binds the check boxes, labels and buttons that follow the course of the game. Most of them start
// hidden and with an empty or fixed text. Code that uses the tournament block must check for a
// live control, because at other tables those controls are not set up.
template <typename B>
void CTableDialogCommonImpl<B>::bindGameControls()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const bool tournament = helper != nullptr && helper->tableInfo().m_tour != 0;
    const std::int32_t gameType = helper != nullptr ? helper->gameParameters().gameType() : 0;
    const bool chinese = isChineseGameType(gameType);
    const CStringUtf8 none;
    auto button = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const char* relative,
                      std::uint32_t flags, const CStringUtf8& text)
    { setUpButton(loader, form, id, node + relative, flags, text, control.get(), none); };
    auto label = [&](std::unique_ptr<Poker::scl::IStatic>& control, std::int32_t id, const char* relative,
                     std::uint32_t flags, const CStringUtf8& text)
    {
        Poker::scl::IStatic* raw = control.get();
        loader.setupStatic(form, id, node + relative, flags, text, raw);
    };
    auto checkBox = [&](std::unique_ptr<Poker::scl::ICheckBox>& control, std::int32_t id,
                        const char* relative, std::uint32_t flags, const CStringUtf8& text)
    {
        Poker::scl::ICheckBox* raw = control.get();
        loader.setupCheckBox(form, id, node + relative, flags, text, raw);
    };
    auto required = [&](const char* relative, Poker::scl::CControlBitmap* control)
    { return this->controlHasSkinNode(relative, windowOf(control)); };

    // The rebuy and add-on slots, the share's figures, the level block and the rebuy figures
    // show at a tournament's table alone, and hold nothing but their captions: a cash table
    // makes none of them.
    if (tournament)
    {
        // The flags 0x4b include the hidden bit 0x40 (0x4b = 0x40 + 0x0b), so the three slots
        // start out of sight like the controls that are given kHidden.
        button(m_btnRebuyAddon1, 11721, "/btn_rebuy_addon_1", 0x4b, none);
        button(m_btnRebuyAddon2, 11722, "/btn_rebuy_addon_2", 0x4b, none);
        button(m_btnRebuyAddon3, 11723, "/btn_rebuy_addon_3", 0x4b, none);
    }
    checkBox(m_chkSitOut, 11602, "/chksitout", kHidden, this->getString("dlg.table.chksitout"));
    // The share-prize check box is optional: a skin error while binding it is swallowed, and the
    // remaining controls are still bound. The labels further down test whether the box is live
    // instead of assuming it.
    try
    {
        checkBox(m_chkSharePrize, 11711, "/chk-share-prize", kHidden,
                 this->getString("dlg.table.chk-share-prize"));
        std::shared_ptr<CClientGameStateBase> state;
        // The seat is read only when the state loaded, the client has a seat and the index lies
        // within the seat list. A spectator or a state not yet received leaves the box as the
        // loader made it.
        if (helper != nullptr && helper->loadGameState(state) && state != nullptr &&
            state->clientIdx != CClientGameStateBase::kNoSeat && state->clientIdx < state->seats.size())
            m_chkSharePrize->setChecked((state->seat(state->clientIdx).flags & kSharePrizeSeatFlag) != 0,
                                        false);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    // The share's figures show at a tournament's table alone, as the figures below.
    if (tournament && isLive(m_chkSharePrize.get()))
    {
        if (required("/lbl-share-prize-comment", m_lblSharePrizeComment.get()))
            label(m_lblSharePrizeComment, 11712, "/lbl-share-prize-comment", kHidden,
                  this->getString("dlg.table.stat-share-prize-comment"));
        if (required("/lbl-share-prize", m_lblSharePrize.get()))
            label(m_lblSharePrize, 11713, "/lbl-share-prize", kHidden, none);
        if (required("/lbl-ready-to-share-prize-comment", m_lblReadyToSharePrizeComment.get()))
            label(m_lblReadyToSharePrizeComment, 11714, "/lbl-ready-to-share-prize-comment", kHidden,
                  this->getString("dlg.table.stat-ready-to-share-prize-comment"));
        if (required("/lbl-ready-to-share-prize", m_lblReadyToSharePrize.get()))
            label(m_lblReadyToSharePrize, 11715, "/lbl-ready-to-share-prize", kHidden, none);
    }

    // The flags 0x0a do not contain the hidden bit 0x40, so this button is visible from the start,
    // unlike the rebuy buttons with 0x4b.
    button(m_btnTableSkins, 11716, "/btn_table_skins", 0x0a, none);
    if (chinese && this->hasString("dlg.table.btn-table-skins-chinese"))
        windowOf(m_btnTableSkins.get())->setText(this->getString("dlg.table.btn-table-skins-chinese"));
    if (this->hasString("dlg.table.btn-table-skins.info-tip"))
        m_btnTableSkins->buttonControl()->setToolTip(this->getString("dlg.table.btn-table-skins.info-tip"));

    if (!tournament)
    {
        label(m_lblHintSitDown, 11628, "/hint_sitdown", kHidden, this->getString("dlg.table.hint_sitdown"));
        if (required("/user-balance", m_lblUserBalance.get()))
        {
            label(m_lblUserBalance, -1, "/user-balance", 0, none);
            // The label was just bound with an empty text, so the balance is written at once;
            // otherwise it would stay blank until some later update.
            updateBalanceLabel();
        }
    }

    // The blinds titles: unit costs for Chinese poker, stakes for ante-only and stud-like tables.
    const std::int32_t tableGame = helper != nullptr ? helper->tableInfo().m_gameType : 0;
    const std::int32_t anteType = helper != nullptr ? helper->tableInfo().m_gameAnteType : 0;
    // One ante type or one of four game types is enough for the stakes wording. Without game data
    // both values are 0 and none of the comparisons matches.
    const bool stakes =
        anteType == 'D' || tableGame == 'S' || tableGame == 'T' || tableGame == 'R' || tableGame == 'K';
    // The Chinese test comes first and wins: a Chinese table whose ante type is 'D' still gets
    // "dlg.table.cur-unit-cost-title". A non-Chinese table with game type 'S' gets the stakes
    // title, and the rest get the blinds title. The next-level title below follows the same order,
    // so the pair always matches.
    const char* currentTitle = chinese  ? "dlg.table.cur-unit-cost-title"
                               : stakes ? "dlg.table.cur-blind-title-stakes"
                                        : "dlg.table.cur-blind-title";
    const char* nextTitle = chinese  ? "dlg.table.next-unit-cost-title"
                            : stakes ? "dlg.table.next-blind-title-stakes"
                                     : "dlg.table.next-blind-title";
    if (tournament)
    {
        label(m_lblLevelTitle, 11636, "/level_title", kHidden, this->getString("dlg.table.level-title"));
        label(m_lblLevel, 11637, "/level", kHidden, none);
        label(m_lblCurBlindTitle, 11638, "/cur_blind_title", kHidden, this->getString(currentTitle));
        label(m_lblCurBlind, 11639, "/cur_blind", kHidden, none);
        label(m_lblNextBlindTitle, 11640, "/next_blind_title", kHidden, this->getString(nextTitle));
        label(m_lblNextBlind, 11641, "/next_blind", kHidden, none);
        label(m_lblLevelTimeTitle, 11642, "/level_time_title", kHidden,
              this->getString("dlg.table.level-time-title"));
        label(m_lblLevelTime, 11643, "/level_time", kHidden, none);
        // The remaining break time has a label of its own, so the string's "%1" must not show up
        // in the title.
        label(m_lblBreakTimeTitle, 11644, "/break_time_title", kHidden,
              titleWithoutTime(this->getString("dlg.table.break-time-title")));
        label(m_lblBreakTime, 11645, "/break_time", kHidden, none);
        if (required("/play_time", m_lblPlayTime.get()))
            label(m_lblPlayTime, -1, "/play_time", kHidden, none);
        if (required("/late_registration_time", m_lblLateRegistrationTime.get()))
            label(m_lblLateRegistrationTime, -1, "/late_registration_time", kHidden, none);
        if (required("/tournament_players_num_title", m_lblTournamentPlayersNumTitle.get()))
            label(m_lblTournamentPlayersNumTitle, -1, "/tournament_players_num_title", kHidden,
                  this->getString("dlg.table.tournament-players-num-title"));
        if (required("/tournament_players_num", m_lblTournamentPlayersNum.get()))
            label(m_lblTournamentPlayersNum, -1, "/tournament_players_num", kHidden, none);
    }
    button(m_btnJoinWaitList, 11657, "/btn-join-wait-list", 0x4b,
           this->getString("dlg.table.btn-join-wait-list"));
    button(m_btnLeaveWaitList, 11658, "/btn-leave-wait-list", 0x4b,
           this->getString("dlg.table.btn-leave-wait-list"));
    label(m_lblWaitListState, 11659, "/label-wait-list-state", kHidden, none);
    try
    {
        // The pop-up information keeps its text and its visibility across a re-binding.
        CStringUtf8 text;
        // On a first binding there is no valid window yet, so the text stays empty and the label
        // is made hidden. On a later one both values are read from the old window before the label
        // is set up again, since the set-up call overwrites them.
        bool shown = false;
        if (IWindow* window = windowOf(m_lblPopupInfo.get()); window != nullptr && window->isValid())
        {
            window->getText(text);
            shown = !window->isHidden();
        }
        // The visibility goes in through the creation flags: 0 for a label that was showing,
        // kHidden otherwise. A skin error here is ignored, as the pop-up label is optional.
        label(m_lblPopupInfo, 11656, "/popup-info", shown ? 0 : kHidden, text);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    checkBox(m_chkAutoRebuy, 11660, "/chk-auto-rebuy", kHidden, this->getString("dlg.table.chk-auto-rebuy"));
    checkBox(m_chkAutoRebuy2x, 11661, "/chk-auto-rebuy2x", kHidden,
             this->getString("dlg.table.chk-auto-rebuy2x"));
    checkBox(m_chkAutoAddon, 11662, "/chk-auto-addon", kHidden, this->getString("dlg.table.chk-auto-addon"));
    if (tournament)
    {
        label(m_lblRebuyTimerTitle, 11663, "/lbl-rebuy-timer-title", kHidden,
              this->getString("dlg.table.lbl-rebuy-time-left"));
        label(m_lblRebuyTimer, 11664, "/lbl-rebuy-timer", kHidden, "Timer");
        label(m_lblRebuyNumberTitle, 11665, "/lbl-rebuy-number-title", kHidden,
              this->getString("dlg.tournament-lobby.lbl-rebuy-number"));
        label(m_lblRebuyNumber, 11666, "/lbl-rebuy-number", kHidden, none);
    }
    checkBox(m_chkSound, 11681, "/chk-sound", 0, none);
}

// Binds the four information tabs, registers them as one group and, where statistics are not
// supported, removes their tab and moves the others up. It runs before setupControls restores the
// selection, which needs the filled group.
template <typename B>
void CTableDialogCommonImpl<B>::bindTabButtons()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    // The entry points to the member's unique_ptr and takes no ownership; the table below lives
    // only for this call.
    struct Tab
    {
        std::unique_ptr<Poker::scl::IButton>* member;
        const char* relative;
        std::int32_t id;
        const char* key;
    };
    const Tab tabs[] = {
        {&m_btnTabChat, "/btntabchat", 11648, "dlg.table.btn-chat"},
        {&m_btnTabNotes, "/btntabnotes", 11718, "dlg.table.btn-notes"},
        {&m_btnTabStat, "/btntabstat", 11649, "dlg.table.btn-stat"},
        {&m_btnTabInfo, "/btntabinfo", 11654, "dlg.table.btn-info"},
    };
    for (const Tab& tab : tabs)
    {
        Poker::scl::IButton* button = tab.member->get();
        if (!this->controlHasSkinNode(tab.relative, windowOf(button)))
            continue;
        loader.setupButton(form, tab.id, node + tab.relative, 0, this->getString(tab.key), button,
                           CStringUtf8(), 1);
        const CStringUtf8 tipKey = CStringUtf8(tab.key) + ".info-tip";
        if (this->hasString(tipKey))
            button->buttonControl()->setToolTip(this->getString(tipKey));
    }
    // Filled just once. The group holds pointers to button objects that survive a re-binding, so
    // adding them again would enter each tab twice, and the index saved by setupControls would no
    // longer mean the same tab.
    if (m_infoTabGroup.isEmpty())
        m_infoTabGroup.addButtons(
            {m_btnTabChat.get(), m_btnTabNotes.get(), m_btnTabStat.get(), m_btnTabInfo.get()});

    const bool statistics = m_statProcessor != nullptr && m_statProcessor->isStatisticsSupported();
    if (statistics || !isLive(m_btnTabStat.get()))
        return;
    // The tabs after the statistics tab in its row or column close the gap.
    Poker::scl::CPosition free = m_btnTabStat->buttonControl()->currentPosition;
    // The walk follows the group's order, and each moved tab hands its old place to the next. The
    // tabs must therefore be registered in the order in which they stand on the screen; a tab
    // before the gap is not moved.
    for (std::int32_t i = 0; i < m_infoTabGroup.count(); ++i)
    {
        Poker::scl::IButton* button = m_infoTabGroup.buttonAt(i);
        if (button == nullptr || button == m_btnTabStat.get() || !isLive(button))
            continue;
        Poker::scl::IControl* control = button->buttonControl();
        // Copied before the move, because this old place becomes the free one after setPosition
        // has changed the control.
        const Poker::scl::CPosition at = control->currentPosition;
        const bool moves = at.top() == free.top() ? at.left() > free.left()
                                                  : (at.left() == free.left() && at.top() > free.top());
        if (!moves)
            continue;
        control->setPosition(free);
        free = at;
    }
    // Destroyed last, since its position was the start of the shift above. The object stays in the
    // group without a window, which is why the loop over the group tests isLive.
    windowOf(m_btnTabStat.get())->destroyWindow();
}

// Reads three options from attributes of the window's skin node. Each has its own try block, so a
// failing read leaves that one member at its earlier value and the other two are still read.
template <typename B>
void CTableDialogCommonImpl<B>::readWindowOptions()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    try
    {
        // Just the exact word "true" switches the option on; "True" or "1" counts as off.
        m_hideCheckBoxesOnAction =
            loader.getAttribute(node, "hide-checkboxes-on-action") == CStringUtf8("true");
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    try
    {
        m_hideTabsOnAction = loader.getAttribute(node, "hide-tabs-on-action") == CStringUtf8("true");
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    try
    {
        const CStringUtf8 alignment = loader.getAttribute(node, "action-buttons-alignment");
        // "left" gives 0 and "right" gives 2. Another word changes nothing, so the alignment keeps
        // the value it had before this binding.
        if (alignment == CStringUtf8("left"))
            m_actionButtonAlignment = 0;
        else if (alignment == CStringUtf8("right"))
            m_actionButtonAlignment = 2;
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

// Sets the title that tells at how many players the table resumes by itself. It needs a club table
// or flag bit 21, the auto-resume option switched on and a skin node; if one is missing, the label
// is not touched.
template <typename B>
void CTableDialogCommonImpl<B>::bindClubAutoResumeTitle()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 path = this->getSkinNodeName() + "/club_auto_resume_title";
    if ((table.m_isClubTable || (table.m_flags & kTournamentFlagBit21) != 0) &&
        table.m_isAutoResumedByNumPlayers != 0 && loader.hasNode(path))
    {
        Poker::scl::IStatic* label = m_lblClubAutoResumeTitle.get();
        loader.setupStatic(static_cast<IWindow*>(this), 11668, path, 0,
                           this->getStringWithArg("dlg.table.club-auto-resume-title",
                                                  static_cast<std::int32_t>(table.m_autoResumedNumPlayers)),
                           label);
    }
}

// Binds what depends on the club, the tournament's prize and the game type, and finds out whether
// the skin uses the chat selector panel.
template <typename B>
void CTableDialogCommonImpl<B>::bindClubAndExtras()
{
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 node = this->getSkinNodeName();
    IWindow* form = static_cast<IWindow*>(this);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const CStringUtf8 none;
    auto button = [&](std::unique_ptr<Poker::scl::IButton>& control, std::int32_t id, const char* relative,
                      std::uint32_t flags, const CStringUtf8& text, const CStringUtf8& useText)
    { setUpButton(loader, form, id, node + relative, flags, text, control.get(), useText); };
    auto exists = [&](const char* relative) { return loader.hasNode(node + relative); };
    // Everything below reads the game data, so without it nothing is bound and m_chatSelectorMode
    // keeps its earlier value.
    if (helper == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();

    if (!helper->isPreview() && table.m_club != 0)
    {
        button(m_btnResumeClub, 11760, "/btn-resume-club", kHidden,
               this->getString("dlg.table.btn-resume-club"), none);
        const bool unionTable = helper->clubUnionInfo().m_id != 0;
        // On a union table the creator may authorise only while flag bit 16 is clear, and a club
        // manager may in either case. With m_flags 0x10000 a creator who is no manager gets false;
        // with the bit clear the same creator gets true. On a table without a union being the
        // creator decides alone.
        const bool mayAuthorise =
            unionTable ? (((table.m_flags & kClubUnionConfirmBit16) == 0 && helper->isTableCreator()) ||
                          helper->isClubManagerTable(true))
                       : helper->isTableCreator();
        if (table.m_needClubOwnerConfirm && mayAuthorise && exists("/btn-authorized-to-buyin"))
        {
            // The button's flags 0x01 lack the hidden bit, so it shows at once, while its notice
            // below starts hidden.
            button(m_btnAuthorizedToBuyIn, 11767, "/btn-authorized-to-buyin", 0x01, none, none);
            Poker::scl::IStatic* notice = m_lblAuthorizedToBuyInNotice.get();
            loader.setupStatic(form, -1, node + "/lbl-authorized-to-buyin-notice", kHidden, none, notice);
        }
        if (exists("/btn-game-results"))
            button(m_btnGameResults, 11768, "/btn-game-results", 0x01, none, none);
    }
    if (!helper->isPreview() && (table.m_flags & kTournamentFlagBit21) != 0 && table.m_tbtRakeSchema == 'W' &&
        exists("/btn-tbt-score-board"))
        button(m_btnScoreBoard, 11775, "/btn-tbt-score-board", 0x01, none, none);

    // The prize pool as a label, when the table-information picture does not draw it.
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (table.m_tour != 0)
    {
        const Poker::CTournamentInfoEx tournament = helper->getTournamentInfo();
        // True when the drawing data already has a table-information picture. The label is made
        // only without that picture, so that the prize pool does not appear twice.
        const bool pictureFont =
            drawing != nullptr &&
            !drawing->tableImages[Poker::gui::CTableGraphicsDataBase::kTableInfoSlot].isNull();
        if (!pictureFont && tournament.m_prizeDistribution == 'P' && exists("/lbl-prize-pool"))
        {
            CStringUtf8 amount = Poker::utils::formatAmountInCurrentCurrency(
                tournament.m_spinTotalPrizeAmount, tournament.m_moneyType, true, true, false);
            const std::string text = amount.c_str();
            // Puts a space after a leading dollar sign: "$1500" becomes "$ 1500". An amount that
            // starts with anything else, or an empty one, is left as formatted.
            if (!text.empty() && text[0] == '$')
                amount = CStringUtf8(("$ " + text.substr(1)).c_str());
            Poker::scl::IStatic* label = m_lblPrizePool.get();
            // A prize pool that is to stay hidden still gets its label and text, so showing it
            // later needs no new binding.
            loader.setupStatic(form, -1, node + "/lbl-prize-pool", helper->prizePoolHidden() ? kHidden : 0,
                               this->getStringWithArg("dlg.table.tablegraphics.prize-pool", amount), label);
        }
    }

    if (this->controlHasSkinNode("/btn-show-mini-games", windowOf(m_btnShowMiniGames.get())))
    {
        // The show and hide buttons are bound as a pair, both hidden at first because 0x49
        // contains 0x40. The skin is asked for the show node alone; without it the hide button is
        // destroyed as well.
        button(m_btnShowMiniGames, 11771, "/btn-show-mini-games", 0x49, none,
               this->getString("dlg.casino-mini-games.btn-show"));
        button(m_btnHideMiniGames, 11772, "/btn-hide-mini-games", 0x49, none,
               this->getString("dlg.casino-mini-games.btn-hide"));
    }
    else
    {
        destroyIfLive(m_btnHideMiniGames.get());
    }
    // Offered for game type '6' alone. The other branch also clears away a button from an earlier
    // binding when the game type or the skin has changed.
    if (helper->gameParameters().gameType() == '6' && exists("/btn-combinations-help"))
        button(m_btnCombinationsHelp, 11684, "/btn-combinations-help", 0x0b, none,
               this->getString("dlg.table.btn-combinations-help"));
    else
        destroyIfLive(m_btnCombinationsHelp.get());

    // The table chat selector panel's node is a top-level node of the skin.
    CStringUtf8 selector = "/tablechatselectorpanel";
    const CStringUtf8 ending = helper->isPhoneLayout() ? CStringUtf8("_xphone") : CStringUtf8();
    // The name is built from up to three parts. On a phone layout with orientation 1 the full name
    // is "/tablechatselectorpanel_vertical_xphone"; if the skin lacks that node, the name without
    // "_vertical" is tried. The phone ending itself is never dropped.
    if (B::orientation() == 1 && loader.hasNode(selector + "_vertical" + ending))
        selector = selector + "_vertical";
    // reloadSkin and isChatPanel use this mode to tell which of the two chat panels to look for,
    // so it must be settled before the chat panel is toggled.
    m_chatSelectorMode = loader.hasNode(selector + ending);

    if (table.m_tour != 0 && exists("/btn-rebuy-threashold"))
    {
        // The price is worked out once, at binding, and becomes part of the caption; the button
        // itself starts hidden.
        const CStringUtf8 price = Poker::utils::rebuyAddonFeeTipRows(helper->getTournamentInfo(), *this, 1);
        button(m_btnRebuyThreshold, 41674, "/btn-rebuy-threashold", kHidden,
               this->getStringWithArg("dlg.table.btn-rebuy", price), none);
    }
}

// Finishes a binding: brings the freshly made controls into their working state, with the action
// controls switched off, and then connects the open panels to the new skin.
template <typename B>
void CTableDialogCommonImpl<B>::closeBinding()
{
    setupTableControls();
    updateSeatCheckBoxes();
    SetActionControls(false);
    // The loop runs over a copy, because destroying a panel may change m_panels, and a changed
    // vector would invalidate the iteration.
    const std::vector<Poker::gui::IPokerPanel*> panels = m_panels;
    for (Poker::gui::IPokerPanel* panel : panels)
    {
        // A panel that cannot be reattached under the new skin is destroyed instead of being left
        // open without a place in it.
        if (reattachPanel(panel))
            continue;
        Poker::gui::IPokerPanel* dropped = panel;
        this->destroyPanel(dropped);
    }
}

// Reloads the skin through the base class and then restores what a binding alone does not: the
// game state display, the texts, the chat panel, the stacking of the panels and the selected tab.
// The state to be kept is read before the base call, the rest after it.
template <typename B>
void CTableDialogCommonImpl<B>::reloadSkin(bool relayout)
{
    // Read before the reload, because it describes the scene as it was at the start; the answer is
    // used further down.
    const bool animating = this->sceneAnimating();
    // The chat panel comes back as the player left it: hidden when it was hidden, asked to
    // hide, or not open at all.
    bool chatStaysHidden = true;
    // Looked for only when the table has a live expand button, and again after the reload under
    // the same condition. Without a matching panel the default stays true, so no chat panel is
    // opened that was not open before.
    if (isLive(m_btnExpandChat.get()))
    {
        for (Poker::gui::IPokerPanel* panel : m_panels)
        {
            if (!isChatPanel(panel, m_chatSelectorMode))
                continue;
            IWindow* window = panel->panelWindow();
            // A panel that is on its way out counts as hidden even while its window can still be
            // seen. The search ends at the first chat panel.
            chatStaysHidden = panel->hiding || window == nullptr || !window->isValid() || window->isHidden();
            break;
        }
    }
    // A failing binding is shown in a box by the table window base; the rest goes on.
    B::reloadSkin(relayout);
    // The window may no longer exist after the base call; everything below works on its controls,
    // so the function must stop here.
    if (!B::isValid())
        return;

    // Left out when an animation was running at the start, so that the full state update does not
    // break into it.
    if (!animating)
        onGameStateChanged();
    if (m_statProcessor != nullptr)
        m_statProcessor->refresh();
    if (m_infoWriter != nullptr)
        m_infoWriter->build();
    updateTableControls();
    // The expand button is tested again, because the new skin may have no such button although the
    // old one did.
    if (isLive(m_btnExpandChat.get()))
        toggleChatPanel(chatStaysHidden, false, false, -1);
    if (m_chatHistory != nullptr && isLive(m_chatWindow.get()))
        m_chatHistory->rebuild();
    // Copied for the same reason as in closeBinding. The visible panels are raised after the chat
    // panel is back, so it is included, and as they are raised in list order the last one ends on
    // top.
    const std::vector<Poker::gui::IPokerPanel*> panels = m_panels;
    for (Poker::gui::IPokerPanel* panel : panels)
    {
        IWindow* window = panel != nullptr ? panel->panelWindow() : nullptr;
        if (window != nullptr && window->isValid() && !window->isHidden())
            window->raise();
    }
    Poker::utils::CChatWebViewProvider::applySkin(false);
    // The chat view took its design place from the skin again, after the window base laid the
    // window out for its size.
    if (relayout)
        B::layOutForWindowSize();
    // Asked for after the reload instead of being kept from before it. The level and rebuy labels
    // are bound at tournament tables alone, hence the test.
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper != nullptr && helper->tableInfo().m_tour != 0)
    {
        updateLevelLabels();
        updateRebuyInfo();
    }
    // With the client to act and the skin option set, -1 stands in for a tab id. Otherwise the
    // handler gets the id of the tab that setupControls has just restored. m_hideTabsOnAction was
    // read again during the binding, so the new skin's choice applies.
    if (helper != nullptr && helper->canClientAct() && m_hideTabsOnAction)
        onTabButtonClicked(-1);
    else
        onTabButtonClicked(m_infoTabGroup.selectedId());
    // The account button was bound without a text: it reads the player's name again (it stayed
    // empty at a Spin&Go's table once the slot machine closed).
    updateAccountButton();
}

// Hands the layout menu the one fact it needs, whether the game is a Chinese type. A window
// without that menu has nothing to bind, and missing game data counts as not Chinese.
template <typename B>
void CTableDialogCommonImpl<B>::bindTablesLayoutButtons()
{
    if (!m_tableLayoutMenu)
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const bool chinese =
        helper != nullptr && Poker::gui::CGameDataHelper::isChineseGameType(helper->tableInfo().m_gameType);
    m_tableLayoutMenu->setupButtons(chinese);
}

// The member templates are defined in this source file, so other source files can link to them
// only if they are instantiated here. A new member function of the template defined here needs its
// line in the macro, or its callers elsewhere fail at link time. addActionsFromKeys is not a
// template and needs none.
#define ZAD_TABLE_COMMON_BINDING(B)                                     \
    template void CTableDialogCommonImpl<B>::bindTablesLayoutButtons(); \
    template void CTableDialogCommonImpl<B>::setupControls();           \
    template void CTableDialogCommonImpl<B>::reloadSkin(bool);          \
    template void CTableDialogCommonImpl<B>::bindHeaderButtons();       \
    template void CTableDialogCommonImpl<B>::bindChatAndInformation();  \
    template void CTableDialogCommonImpl<B>::bindStatistics();          \
    template void CTableDialogCommonImpl<B>::createActionButtons();     \
    template void CTableDialogCommonImpl<B>::bindGameControls();        \
    template void CTableDialogCommonImpl<B>::bindTabButtons();          \
    template void CTableDialogCommonImpl<B>::readWindowOptions();       \
    template void CTableDialogCommonImpl<B>::bindClubAutoResumeTitle(); \
    template void CTableDialogCommonImpl<B>::bindClubAndExtras();       \
    template void CTableDialogCommonImpl<B>::closeBinding();

// One instantiation for each base window type. A further base type would need its own line here as
// well.
ZAD_TABLE_COMMON_BINDING(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_BINDING(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_BINDING

}  // namespace Poker::forms
