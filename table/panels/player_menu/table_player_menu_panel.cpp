/*
 * Runs the menu that opens on one player at a poker table, with a note, colour labels, chat and
 * avatar switches, a chat report, stickers and statistics. Construction only creates the controls;
 * setupMenuControls places those the skin has a node for, and afterInitDialog then fills in stored
 * marks and requests statistics. Clicks and checks are told apart by control id and change the
 * options holder, the avatar backlight or the data model. The note differs: saveNoteOnClose stores
 * it. Answers come back later, as notifications or purchasing callbacks.
 */
#include "table/panels/player_menu/table_player_menu_panel.h"

#include <QPoint>

#include <cmath>

#include "app/core_app_manager.h"
#include "app/game_options_holder.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/avatar_backlight_colors.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Casts across from a control interface to IWindow at run time. A null control and a control that
// is no window both give null, so callers need one test for the two cases.
template <typename T>
Poker::scl::IWindow* panelWindowOf(T* control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control);
}

// A non-null pointer is not enough here: createControls makes controls for which the skin may have
// no node, so the window must also report itself valid. Code that reads or changes a control after
// setup asks this first.
template <typename T>
bool valid(const std::unique_ptr<T>& control)
{
    Poker::scl::IWindow* window = panelWindowOf(control.get());
    return window != nullptr && window->isValid();
}

// Returns -1 for a null control or one that is no window. The colour label code also uses -1 for
// "no label", so no real label id may take that value.
template <typename T>
std::int32_t idOf(T* control)
{
    Poker::scl::IWindow* window = panelWindowOf(control);
    return window != nullptr ? window->controlId() : -1;
}

CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// The six stickers every room has.
const char* const kBuiltInStickers[] = {"TomatoSticker", "CatSticker",    "FrogSticker",
                                        "JellySticker",  "PotatoSticker", "CactusSticker"};

}  // namespace

// Returns a raw pointer that the caller owns, or null for a kind other than 0 or 1. The same kind
// is later passed to the control factories, so panel and controls belong to one family. A new kind
// needs a case here and an explicit instantiation below.
ITablePlayerMenuPanel* ITablePlayerMenuPanel::createInstance(CPlayerMenuParams params)
{
    switch (params.kind)
    {
        case 0:
            return new CTablePlayerMenuPanelImpl<Poker::gui::CWidgetPokerPanel>(std::move(params));
        case 1:
            return new CTablePlayerMenuPanelImpl<Poker::gui::CQuickPokerPanel>(std::move(params));
        default:
            return nullptr;
    }
}

// Prefers the table's loader and falls back to the one of the base panel. The B:: qualification
// makes the call non-virtual, so an override of getResLoader in the panel class is not entered
// from here. The const_cast is needed because the base is called through a non-const object.
template <typename B>
Poker::gui::CResLoader* CTablePlayerMenuPanelImpl<B>::tableLoader() const
{
    Poker::gui::CResLoader* loader = menuResLoader();
    return loader != nullptr ? loader : &const_cast<CTablePlayerMenuPanelImpl*>(this)->B::getResLoader();
}

// Same rule as tableLoader: the table's strings win when there are any, otherwise the base panel's
// own are used, again by a non-virtual call.
template <typename B>
CStringBundleHolder* CTablePlayerMenuPanelImpl<B>::tableStrings() const
{
    CStringBundleHolder* strings = menuSkinStrings();
    return strings != nullptr ? strings : &B::getSkinStrings();
}

// The template's member bodies above stand in this source file, so these two lines generate them
// for the panel types that createInstance builds.
template class CTablePlayerMenuPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTablePlayerMenuPanelImpl<Poker::gui::CQuickPokerPanel>;

// The order of the body matters. The backlight needs an options holder, so that is settled first;
// the name and the Chinese layout test read the game data members set in the initializer list; the
// avatar and sticker list settings need the controls that createControls makes.
ITablePlayerMenuPanel::ITablePlayerMenuPanel(CPlayerMenuParams params)
    : m_tableResLoader(params.tableResLoader),
      m_tableSkinStrings(params.tableSkinStrings),
      m_gameDataHelper(params.gameDataHelper),
      m_dataModel(params.dataModel),
      m_playerId(params.playerId),
      m_reportCallback(std::move(params.reportCallback)),
      m_reportAllowed(params.reportAllowed),
      m_layoutOrientation(params.layoutOrientation),
      m_kind(params.kind)
{
    // The application manager is itself an options holder, so settings normally go straight to the
    // application. Without it the panel makes a holder of its own, which lives no longer than the
    // panel, and options() later returns that same one.
    Poker::gui::CGameOptionsHolder* holder =
        dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (holder == nullptr)
    {
        m_ownOptions = std::make_unique<Poker::gui::CGameOptionsHolder>();
        holder = m_ownOptions.get();
    }
    if (m_tableResLoader != nullptr)
        m_backlight = std::make_unique<Poker::utils::CAvatarBacklightColors>(m_playerId, *m_tableResLoader,
                                                                             params.tableNodeName, *holder);
    else
    {
        Poker::gui::CResLoader none(nullptr, nullptr);
        m_backlight =
            std::make_unique<Poker::utils::CAvatarBacklightColors>(m_playerId, none, CStringUtf8(), *holder);
    }
    // The name is copied once, while the player is seated. It stays available to saveNoteOnClose
    // if the player leaves the table with the menu open; if no seat was found here, it stays empty
    // and no note is stored.
    if (const Poker::CClientSeat* seat = playerSeat())
        m_playerName = Poker::utils::displayedPlayerName(seat->nk, seat->dn);
    // A Chinese game alone does not switch the layout: the skin must also have the matching node.
    // On a phone layout that is the "_chinese_xphone" node, and having just "_chinese" is not
    // enough. skinNode relies on this flag.
    if (m_gameDataHelper != nullptr && m_tableResLoader != nullptr &&
        Poker::gui::CGameDataHelper::isChineseGameType(m_gameDataHelper->tableInfo().m_gameType))
    {
        m_chineseNode = m_gameDataHelper->isPhoneLayout()
                            ? m_tableResLoader->hasNode("/tableplayermenupanel_chinese_xphone")
                            : m_tableResLoader->hasNode("/tableplayermenupanel_chinese");
    }
    createControls(params.kind);
    if (m_controls.avatar)
        m_controls.avatar->setKeepAspectFit(true);
    if (auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices()))
        if (Poker::cc::CClubPurchasingService* service = app->getClubPurchasingService())
            service->addListener(this);
    if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(m_controls.stickerList.get()))
        widgets->setQuickListMode(true);
}

// The constructor registered this object with the purchasing service by raw pointer, so it has to
// be taken off the list before it goes away, or a later callback would reach a destroyed panel.
ITablePlayerMenuPanel::~ITablePlayerMenuPanel()
{
    if (auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices()))
        if (Poker::cc::CClubPurchasingService* service = app->getClubPurchasingService())
            service->removeListener(this);
    m_colorLabelBoxes.clear();
}

// Creates the fixed controls whether or not the skin uses them, so setupMenuControls can
// dereference the pointers without a test. Buttons, boxes, the note editor and the list get this
// panel as their handler. The colour label boxes are missing here because their number depends on
// the skin.
void ITablePlayerMenuPanel::createControls(std::int32_t kind)
{
    auto label = [kind](std::unique_ptr<Poker::scl::IStatic>& out)
    { out.reset(Poker::scl::IStatic::createInstance(kind, nullptr)); };
    auto button = [kind, this](std::unique_ptr<Poker::scl::IButton>& out)
    { out.reset(Poker::scl::IButton::createInstance(kind, this, false, false)); };
    auto box = [kind, this](std::unique_ptr<Poker::scl::ICheckBox>& out)
    { out.reset(Poker::scl::ICheckBox::createInstance(kind, this)); };
    Controls& c = m_controls;
    label(c.textBg);
    label(c.avatar);
    label(c.infoImage);
    label(c.nick);
    label(c.flag);
    label(c.stack);
    label(c.ratingLabel);
    label(c.ratingText);
    label(c.ratingImage);
    label(c.levelLabel);
    label(c.levelText);
    label(c.levelImage);
    label(c.noteCaption);
    c.note.reset(Poker::scl::IRichEdit::createInstance(kind, this));
    label(c.labelsCaption);
    button(c.clearColor);
    label(c.bounty);
    box(c.hideAvatar);
    box(c.blockChat);
    box(c.blockPopup);
    button(c.blockToggle);
    button(c.report);
    button(c.close);
    for (auto& made : c.statLabels) label(made);
    for (auto& made : c.statValues) label(made);
    label(c.vipMessage);
    label(c.vipImage);
    label(c.lockImage);
    c.stickerList.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    button(c.sendSticker);
    button(c.sendStickerAll);
    // Names a player chooses are drawn as they stand.
    c.nick->setPlainTextOnly(true);
}

// Builds the path in a fixed order: base, optional "_vertical", then "_myself", "_chinese",
// "_xphone". For the client's own menu on a phone layout with orientation 1 this tries
// "/tableplayermenupanel_vertical_myself_xphone" and, if the skin lacks it, returns
// "/tableplayermenupanel_myself_xphone". Skin node names must follow the same order.
CStringUtf8 ITablePlayerMenuPanel::skinNode()
{
    const CStringUtf8 base("/tableplayermenupanel");
    CStringUtf8 suffix;
    // Player id 0 means no player, so it must not count as a match with a client id that is also
    // 0.
    if (m_gameDataHelper != nullptr && m_playerId != 0 && m_playerId == m_gameDataHelper->clientPlayerId())
        suffix += "_myself";
    if (m_chineseNode)
        suffix += "_chinese";
    if (m_gameDataHelper != nullptr && m_gameDataHelper->isPhoneLayout())
        suffix += "_xphone";
    if (m_layoutOrientation == 1 && m_tableResLoader != nullptr &&
        m_tableResLoader->hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

// Looks the seat up anew on each call, since players come and go while the menu is open. The
// result is null without game state, without a player or when the player has no seat. It points
// into the game state, so use it at once and do not store it.
const Poker::CClientSeat* ITablePlayerMenuPanel::playerSeat() const
{
    if (m_gameDataHelper == nullptr || !m_gameDataHelper->gameState() || m_playerId == 0)
        return nullptr;
    const Poker::CClientGameStateBase& state = *m_gameDataHelper->gameState();
    const std::uint32_t index = state.seatIndexOfPlayer(m_playerId);
    if (index == kNoSeat || index >= state.seats.size())
        return nullptr;
    const Poker::CClientSeat& seat = state.seat(index);
    // The id is compared once more, so that a seat found by index is handed out only if it really
    // holds this player.
    return seat.id == m_playerId ? &seat : nullptr;
}

// Gives the index alone, with kNoSeat also standing for missing game state, so callers have a
// single value to test.
std::uint32_t ITablePlayerMenuPanel::playerSeatIndex() const
{
    if (m_gameDataHelper == nullptr || !m_gameDataHelper->gameState())
        return kNoSeat;
    return m_gameDataHelper->gameState()->seatIndexOfPlayer(m_playerId);
}

std::uint32_t ITablePlayerMenuPanel::tableId() const
{
    return m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0;
}

// Returns the application's holder if there is one, else the panel's own, made on first need.
// Handlers fetch it anew rather than keeping a reference, so reads and writes meet in the same
// place.
Poker::gui::CGameOptionsHolder& ITablePlayerMenuPanel::options()
{
    if (auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices()))
        return *app;
    if (!m_ownOptions)
        m_ownOptions = std::make_unique<Poker::gui::CGameOptionsHolder>();
    return *m_ownOptions;
}

bool ITablePlayerMenuPanel::loggedIn() const
{
    return m_dataModel != nullptr && m_dataModel->loginState().isLoggedIn();
}

CStringUtf8 ITablePlayerMenuPanel::text(const char* key)
{
    return dialog().getString(CStringUtf8(key));
}

CStringUtf8 ITablePlayerMenuPanel::textWithArg(const char* key, const CStringUtf8& arg)
{
    return dialog().getStringWithArg(CStringUtf8(key), arg);
}

// Applies the skin to the controls. Each control is optional: without its node under skinNode() it
// is not placed, and later code finds that out through valid(). The method may run more than once,
// so the parts that build lists empty them first.
void ITablePlayerMenuPanel::setupMenuControls()
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    const CStringUtf8 node = skinNode();
    Controls& c = m_controls;
    auto has = [&](const char* name) { return loader.hasNode(node + name); };
    auto staticAt =
        [&](const char* name, std::int32_t id, const CStringUtf8& caption, Poker::scl::IStatic& label)
    { loader.applyStaticProperties(window, id, node + name, 0, caption, label); };
    auto buttonAt = [&](const char* name, std::int32_t id, const char* key, Poker::scl::IButton& button)
    { loader.applyButtonProperties(window, id, node + name, 0, text(key), button, CStringUtf8(), true); };
    auto boxAt =
        [&](const char* name, std::int32_t id, const CStringUtf8& caption, Poker::scl::ICheckBox& box)
    { loader.applyCheckBoxProperties(window, id, node + name, 0, caption, box); };

    if (has("/st_text_bg"))
    {
        // The background is put below the dialog's caption in the stacking order, since it would
        // otherwise be able to cover it. Both windows must exist for that.
        staticAt("/st_text_bg", -1, CStringUtf8(), *c.textBg);
        Poker::scl::IWindow* caption = captionStatic() != nullptr ? captionStatic()->staticWindow() : nullptr;
        if (caption != nullptr && caption->isValid() && c.textBg->staticWindow() != nullptr)
            c.textBg->staticWindow()->stackUnder(caption);
    }
    if (has("/user-info-panel"))
        setupCard(node);
    if (has("/note_window"))
    {
        if (has("/note-caption"))
            staticAt("/note-caption", -1, text("dlg.table.context-menu.player-note"), *c.noteCaption);
        loader.applyRichEditProperties(window, kNoteId, node + "/note_window", 0, *c.note, {});
        c.note->selectTextColor(0);
    }
    if (has("/color-labels-caption"))
        staticAt("/color-labels-caption", -1, text("dlg.table.context-menu.backlight-avatar"),
                 *c.labelsCaption);
    if (has("/btn-clear-color-label"))
        buttonAt("/btn-clear-color-label", kClearColorId, "dlg.table.context-menu.backlight-avatar.disable",
                 *c.clearColor);
    // Without this, applying the skin a second time would add a second set of boxes with the same
    // ids.
    m_colorLabelBoxes.clear();
    // Labels are numbered from 1 and the loop stops at the first gap: a skin with nodes 1, 2 and 4
    // gets two boxes, and node 4 is not looked at.
    for (std::int32_t n = 1; n <= kLabelCount; ++n)
    {
        const CStringUtf8 name = CStringUtf8("/chk-color-label-") + decimal(n);
        if (!loader.hasNode(node + name))
            break;
        const CStringUtf8 caption =
            dialog().getString(CStringUtf8("dlg.table.context-menu.backlight-avatar.color-") + decimal(n));
        std::unique_ptr<Poker::scl::ICheckBox> box(Poker::scl::ICheckBox::createInstance(m_kind, this));
        // The id is kFirstLabelId + n - 1, so label 1 gets kFirstLabelId and label 3 gets
        // kFirstLabelId + 2. The same number serves as the backlight command, so changing this
        // formula would break readMarks, onCheck and onColorLabel together.
        loader.applyCheckBoxProperties(window, kFirstLabelId + n - 1, node + name, 0, caption, *box);
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(box.get()))
            control->setToolTip(caption);
        m_colorLabelBoxes.push_back(std::move(box));
    }
    if (has("/bounty-label") && m_gameDataHelper != nullptr)
    {
        const CStringUtf8 bounty = m_gameDataHelper->bountyText(m_playerId);
        if (!bounty.empty())
            staticAt("/bounty-label", -1, bounty + "\n", *c.bounty);
    }
    if (has("/chk-hide-avatar"))
        boxAt("/chk-hide-avatar", kHideAvatarId, text("dlg.table.context-menu.hide-avatar"), *c.hideAvatar);
    if (has("/chk-block-messages"))
        boxAt("/chk-block-messages", kBlockChatId, text("dlg.table.context-menu.block-player-chat-messages"),
              *c.blockChat);
    if (has("/chk-block-popup-messages"))
        boxAt("/chk-block-popup-messages", kBlockPopupId,
              text("dlg.table.context-menu.block-player-popup-chat-messages"), *c.blockPopup);
    if (has("/btn-block-messages"))
    {
        buttonAt("/btn-block-messages", kBlockToggleId, "dlg.table.context-menu.block-player-chat-messages",
                 *c.blockToggle);
        // buttonAt has just set the "block" caption. If the player is already blocked, it has to
        // be replaced by the "unblock" one.
        updateBlockButton();
    }
    if (has("/btn-report-messages"))
        buttonAt("/btn-report-messages", kReportId, "dlg.table.context-menu.report-player-chat-messages",
                 *c.report);
    if (has("/btn-close"))
        buttonAt("/btn-close", kCloseId, "common-string.button.close", *c.close);
    if (has("/label-hands"))
        setupStatistics(node);
    if (has("/default-sticker"))
        loader.loadImage(node + "/default-sticker", m_defaultStickerImage);
    if (has("/stickerslist"))
        loader.applyTouchedListViewProperties(window, -1, node + "/stickerslist", 0, *c.stickerList);
    if (has("/btn-send-sticker"))
        buttonAt("/btn-send-sticker", kSendStickerId, "dlg.table.context-menu.send-sticker", *c.sendSticker);
    if (has("/btn-send-sticker-all"))
        buttonAt("/btn-send-sticker-all", kSendStickerAllId, "dlg.table.context-menu.send-sticker-all",
                 *c.sendStickerAll);
    appendBuiltInStickers();
}

void ITablePlayerMenuPanel::appendBuiltInStickers()
{
    // The skin may be applied again; the list holds the built-in stickers once.
    m_stickers.clear();
    for (std::size_t i = 0; i < std::size(kBuiltInStickers); ++i)
    {
        auto sticker = std::make_shared<Poker::cc::CClubPurchasingProduct>();
        // The id is the position in kBuiltInStickers, from 0 for TomatoSticker to 5 for
        // CactusSticker, and sendSticker puts it in the request. Reordering the array therefore
        // changes which id goes out for a name.
        sticker->id = static_cast<std::uint32_t>(i);
        sticker->name = kBuiltInStickers[i];
        m_stickers.push_back(std::move(sticker));
    }
}

// Expects the controls to be placed already. Statistics are requested only if the skin shows them;
// the answer arrives later through handleMenuNotification.
void ITablePlayerMenuPanel::afterInitDialog()
{
    // The stored note has to be loaded before the placeholder test below, which fills the editor
    // only when it is still empty. In the other order the test would not see the note.
    readMarks();
    if (valid(m_controls.statLabels[0]) && m_dataModel != nullptr)
        m_dataModel->requestPlayerStatistic(m_playerId, tableId(), &dialog());
    if (valid(m_controls.note))
    {
        CStringUtf8 plain;
        m_controls.note->plainText(plain);
        if (plain.empty() && dialog().hasString(kPlaceholderKey))
            panelWindowOf(m_controls.note.get())->setText(text(kPlaceholderKey));
    }
    if (valid(m_controls.stickerList))
        m_controls.stickerList->refresh();
}

// Copies stored state into the controls: the note, the current colour label and the three
// per-player options. Reading the options here and writing them in onCheck go through the same
// holder.
void ITablePlayerMenuPanel::readMarks()
{
    if (valid(m_controls.note))
    {
        auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
        if (const Poker::cc::CPlayerNote* note = app != nullptr ? app->findPlayerNote(m_playerId) : nullptr)
            panelWindowOf(m_controls.note.get())->setText(note->note());
    }
    // currentCommand returns a label's control id, so it can be compared with the boxes directly;
    // -1 means that no label is current and none gets checked.
    const std::int32_t current = m_backlight->currentCommand();
    for (auto& box : m_colorLabelBoxes)
        if (idOf(box.get()) == current)
            box->setChecked(true, false);
    Poker::gui::CGameOptionsHolder& holder = options();
    if (valid(m_controls.hideAvatar))
        m_controls.hideAvatar->setChecked(holder.isPlayerAvatarHidden(m_playerId), false);
    if (valid(m_controls.blockChat))
        m_controls.blockChat->setChecked(holder.isPlayerChatBlocked(m_playerId), false);
    if (valid(m_controls.blockPopup))
        m_controls.blockPopup->setChecked(holder.isPlayerPopupChatHidden(m_playerId), false);
}

// Dispatches by control id, not by pointer. The caption is refreshed after each command, including
// hideSelf, so the panel must still exist when hideSelf returns.
void ITablePlayerMenuPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ITablePlayerMenuPanel::onClick",
                           [&]
                           {
                               switch (idOf(button))
                               {
                                   case kCloseId:
                                       hideSelf(1);
                                       break;
                                   case kClearColorId:
                                       clearColorLabel();
                                       break;
                                   case kBlockToggleId:
                                       toggleChatBlock();
                                       break;
                                   case kReportId:
                                       reportChat();
                                       break;
                                   case kSendStickerId:
                                       sendSticker(button, false);
                                       break;
                                   case kSendStickerAllId:
                                       sendSticker(button, true);
                                       break;
                                   default:
                                       if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
                                       {
                                           Poker::scl::IWindow* window = panelWindowOf(button);
                                           form->showError("Not implemented yet!", window != nullptr
                                                                                       ? window->text()
                                                                                       : CStringUtf8());
                                       }
                                       break;
                               }
                           });
    dialog().updateCaption();
}

// Label boxes are recognised by the id range starting at kFirstLabelId and kLabelCount long, the
// other boxes by their single ids. An unknown id leaves the lambda early, which skips
// updateUserInfo but not the caption refresh after it.
void ITablePlayerMenuPanel::onCheck(Poker::scl::ICheckBox* box)
{
    zad::base::callGuarded("ITablePlayerMenuPanel::onCheck",
                           [&]
                           {
                               const std::int32_t id = idOf(box);
                               Poker::gui::CGameOptionsHolder& holder = options();
                               if (id >= kFirstLabelId && id < kFirstLabelId + kLabelCount)
                                   onColorLabel(id);
                               else if (id == kHideAvatarId)
                                   holder.setPlayerAvatarHidden(m_playerId, box->isChecked());
                               else if (id == kBlockChatId)
                                   holder.setPlayerChatBlocked(m_playerId, box->isChecked());
                               else if (id == kBlockPopupId)
                                   holder.setPlayerPopupChatHidden(m_playerId, box->isChecked());
                               else
                                   return;
                               updateUserInfo();
                           });
    dialog().updateCaption();
}

// Makes the separate check boxes act as one choice that can also be empty. Checking another label
// applies its colour; clicking the current one again removes the colour and leaves no box checked.
// The comparison must come before the backlight is changed, because that changes what
// currentCommand returns.
void ITablePlayerMenuPanel::onColorLabel(std::int32_t labelId)
{
    std::int32_t chosen = labelId;
    if (labelId == m_backlight->currentCommand())
    {
        m_backlight->clearColor();
        chosen = -1;
    }
    else
        m_backlight->applyCommand(labelId);
    uncheckLabelsExcept(chosen);
}

// Does not check the box it spares, since the user's click has already done so. With -1 no box is
// spared and all are unchecked.
void ITablePlayerMenuPanel::uncheckLabelsExcept(std::int32_t labelId)
{
    for (auto& box : m_colorLabelBoxes)
        if (idOf(box.get()) != labelId)
            box->setChecked(false, false);
}

void ITablePlayerMenuPanel::clearColorLabel()
{
    m_backlight->clearColor();
    uncheckLabelsExcept(-1);
    updateUserInfo();
}

// Flips the stored setting rather than a state kept in the button, then derives the caption from
// the stored value, so the two cannot drift apart.
void ITablePlayerMenuPanel::toggleChatBlock()
{
    Poker::gui::CGameOptionsHolder& holder = options();
    holder.setPlayerChatBlocked(m_playerId, !holder.isPlayerChatBlocked(m_playerId));
    updateBlockButton();
}

void ITablePlayerMenuPanel::updateBlockButton()
{
    if (!valid(m_controls.blockToggle))
        return;
    // The caption names what the next click will do, not the present state: a blocked player gets
    // the "unblock" text.
    const bool blocked = options().isPlayerChatBlocked(m_playerId);
    panelWindowOf(m_controls.blockToggle.get())
        ->setText(text(blocked ? "dlg.table.context-menu.unblock-player-chat-messages"
                               : "dlg.table.context-menu.block-player-chat-messages"));
}

void ITablePlayerMenuPanel::reportChat()
{
    // The button stays disabled without a callback; a click that comes anyway files nothing.
    if (!m_reportAllowed || !m_reportCallback)
        return;
    // The seat is read and the permission dropped before the callback runs. If the callback leads
    // back here, the test above stops a second report, so one menu files at most one.
    const std::uint32_t seat = playerSeatIndex();
    m_reportAllowed = false;
    m_reportCallback(seat);
}

// Note and colour controls follow the login state. Reporting does not: it needs the permission, a
// callback and a player who still has a seat, so it has to be worked out again when seats change.
void ITablePlayerMenuPanel::updateMenuStates()
{
    const bool online = loggedIn();
    if (valid(m_controls.note))
    {
        panelWindowOf(m_controls.note.get())->setEnabled(online);
        if (valid(m_controls.noteCaption))
            panelWindowOf(m_controls.noteCaption.get())->setEnabled(online);
    }
    if (valid(m_controls.clearColor))
    {
        std::uint32_t color = 0;
        // Either source is enough. A stored colour for which currentCommand gives -1 has no
        // checked box, but the user must still be able to clear it.
        const bool hasColor = m_backlight->currentCommand() != -1 || m_backlight->storedColor(&color);
        panelWindowOf(m_controls.clearColor.get())->setEnabled(online && hasColor);
    }
    for (auto& box : m_colorLabelBoxes)
        if (Poker::scl::IWindow* window = panelWindowOf(box.get()))
            window->setEnabled(online);
    if (valid(m_controls.report))
        panelWindowOf(m_controls.report.get())
            ->setEnabled(m_reportAllowed && static_cast<bool>(m_reportCallback) &&
                         playerSeatIndex() != kNoSeat);
}

// Returns true if the press was dealt with here. A press within the background is taken and the
// menu stays open; one outside it closes the menu and is taken as well. Without a valid background
// there is no area to test against, so the result is false and nothing closes.
bool ITablePlayerMenuPanel::handlePress(const Poker::scl::CPoint& point)
{
    const QPoint at(point.x, point.y);
    Poker::scl::IWindow* background =
        panelWindowOf(m_controls.textBg ? m_controls.textBg->staticWindow() : nullptr);
    Poker::scl::IWindow* note = panelWindowOf(m_controls.note.get());
    // Pressing anywhere outside the focused note editor moves the focus to the background, so that
    // typing no longer goes into the note.
    if (note != nullptr && note->isValid() && background != nullptr && background->isValid() &&
        note->hasFocus() && !note->windowRect().contains(at))
        background->setFocus();
    if (background == nullptr || !background->isValid())
        return false;
    if (background->windowRect().contains(at))
        return true;
    hideSelf(0);
    return true;
}

// Stores the editor's text under the player id and the name taken at construction. Erasing an
// existing note does count as a change: the text is empty, but a note is found, so the empty text
// is passed on to setPlayerNote.
void ITablePlayerMenuPanel::saveNoteOnClose()
{
    if (!valid(m_controls.note) || m_playerName.empty())
        return;
    auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (app == nullptr)
        return;
    const CStringUtf8 written = panelWindowOf(m_controls.note.get())->text();
    // afterInitDialog may have put the placeholder into the editor as ordinary text. It must be
    // recognised here, or the hint itself would be stored as the player's note.
    if (written == text(kPlaceholderKey))
        return;
    // An editor that was empty and stays empty is no note: without this, every opening on a
    // seated player would store an empty note and send it to the server.
    if (written.empty() && app->findPlayerNote(m_playerId) == nullptr)
        return;
    // Others are told of the change only if setPlayerNote reports success.
    if (app->setPlayerNote(m_playerId, m_playerName, written) && m_dataModel != nullptr)
        m_dataModel->notifications().push(
            std::make_unique<Poker::cdm::CNotification>(kPlayerMarkChanged, m_playerId));
}

void ITablePlayerMenuPanel::handleMenuNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
        case 59:
        case 60:
        {
            // The seat is looked up again because the player may have left since the menu opened.
            // The avatar is redrawn only if the notification names this seat's avt value and the
            // skin has a card to show it in.
            const Poker::CClientSeat* seat = playerSeat();
            if (seat != nullptr && notification.objectId() == seat->avt &&
                dialog().getResLoader().hasNode(skinNode() + "/user-info-panel"))
                updateAvatar();
            break;
        }
        case 9:
            // Type 9 is used for more than one kind of message, so the message's own type decides
            // whether it is the statistics answer. A notification without a message is ignored.
            if (notification.message() != nullptr && notification.message()->type() == kStatisticResponse)
                onPlayerStatistic(notification);
            break;
        default:
            break;
    }
}

// ---- Stickers ----

std::int32_t ITablePlayerMenuPanel::cellsPerRow(std::int32_t listWidth, std::int32_t templateWidth)
{
    // Also keeps a missing layout, which getSubCellCount passes as width 0, from causing a
    // division by zero.
    if (templateWidth <= 0 || listWidth <= 0)
        return 1;
    // Rounds to the nearest count instead of cutting off: a list 280 wide with a template of 100
    // gives 2.8 and so 3 cells, while 240 gives 2. A width of 40 rounds to 0 and is raised to 1,
    // so the result is at least 1.
    const auto cells = static_cast<std::int32_t>(std::lround(static_cast<double>(listWidth) / templateWidth));
    return cells > 0 ? cells : 1;
}

std::int32_t ITablePlayerMenuPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list == nullptr || list != m_controls.stickerList.get())
        return 0;
    // One row a sticker; the cells past the list stay empty.
    return static_cast<std::int32_t>(m_stickers.size());
}

// Derives the column count from the list's present width, so it can change with a resize. fillCell
// uses the same method, which keeps cell positions and sticker indexes in step.
std::int32_t ITablePlayerMenuPanel::getSubCellCount(Poker::scl::ITouchedListView* list)
{
    if (list == nullptr || list != m_controls.stickerList.get() || !valid(m_controls.stickerList))
        return 1;
    const std::vector<Poker::scl::CTouchedListViewSubCell>& layouts = list->cellLayouts();
    const std::int32_t templateWidth = layouts.empty() ? 0 : layouts.front().size.width;
    return cellsPerRow(list->listWindow()->clientRect().width, templateWidth);
}

void ITablePlayerMenuPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row,
                                     std::int32_t subCell, bool, Poker::scl::CTouchedListViewCellData& data)
{
    zad::base::callGuarded(
        "ITablePlayerMenuPanel::fillCell",
        [&]
        {
            if (list == nullptr || list != m_controls.stickerList.get() || row < 0 || subCell < 0)
                return;
            // Turns row and column into a position in m_stickers. With 3 cells a row, row 1 and
            // cell 2 give 5, the last of six stickers; row 2 starts at 6, past the end, and stays
            // empty. The 64-bit type keeps the product from overflowing.
            const std::int64_t index = static_cast<std::int64_t>(row) * getSubCellCount(list) + subCell;
            if (index >= static_cast<std::int64_t>(m_stickers.size()))
                return;
            const Poker::cc::CClubPurchasingProduct& sticker = *m_stickers[static_cast<std::size_t>(index)];
            if (Poker::scl::CTouchedListViewCellItem* name = data.item("leftText"))
                name->text = sticker.name;
            Poker::scl::CTouchedListViewCellItem* picture = data.item("leftImage");
            if (picture == nullptr)
                return;
            auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
            Poker::cc::CClubPurchasingService* service =
                app != nullptr ? app->getClubPurchasingService() : nullptr;
            // The service's picture is used only if the sticker names an icon and the service has
            // it. In all other cases the skin's default picture is shown; built-in stickers are
            // given no icon, so they take that path.
            if (!sticker.icon.empty() && service != nullptr &&
                service->findImage(sticker.icon, picture->image))
                return;
            picture->image = m_defaultStickerImage;
        });
}

// Only a seated user may send. The seat tested is that of the logged-in player, not of the player
// the menu is about, and it is tested before the selection, so an unseated user sees the message
// even with nothing selected.
void ITablePlayerMenuPanel::sendSticker(Poker::scl::IButton* button, bool toAll)
{
    if (m_dataModel == nullptr)
        return;
    std::uint32_t own = 0;
    own = m_dataModel->currentPlayerId();
    const std::uint32_t ownSeat = m_gameDataHelper != nullptr && m_gameDataHelper->gameState()
                                      ? m_gameDataHelper->gameState()->seatIndexOfPlayer(own)
                                      : kNoSeat;
    if (ownSeat == kNoSeat)
    {
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
        {
            Poker::scl::IWindow* window = panelWindowOf(button);
            form->showError(CStringBundle::getGlobalText(
                                "dlg.table.context-menu.send-sticker-allow-only-for-seated-players"),
                            window != nullptr ? window->text() : CStringUtf8());
        }
        return;
    }
    if (!valid(m_controls.stickerList))
        return;
    const std::int32_t index = m_controls.stickerList->selectedIndex();
    // The list has more cells than stickers, and a selection may be absent, so the index is
    // checked at both ends before use.
    if (index < 0 || static_cast<std::size_t>(index) >= m_stickers.size())
        return;
    // A receiver id of 0 addresses the whole table; otherwise the sticker goes to the menu's
    // player.
    m_dataModel->requestSticker(tableId(), toAll ? 0 : m_playerId,
                                m_stickers[static_cast<std::size_t>(index)]->id, -1, &dialog());
}

void ITablePlayerMenuPanel::onProductsReceived(Poker::cc::CClubPurchasingService*, int, bool,
                                               const CStringUtf8&)
{
}

// A successful purchase sends the bought product at once to the menu's player, without going
// through the list selection. The product may be null even on success, and then nothing is sent.
// On failure the service's error text is shown.
void ITablePlayerMenuPanel::onProductPurchased(Poker::cc::CClubPurchasingService*, int, bool success,
                                               const CStringUtf8& errorText,
                                               const Poker::cc::CClubPurchasingProductPtr& product)
{
    zad::base::callGuarded("ITablePlayerMenuPanel::onProductPurchased",
                           [&]
                           {
                               if (success)
                               {
                                   if (product && m_dataModel != nullptr)
                                       m_dataModel->requestSticker(tableId(), m_playerId, product->id, -1,
                                                                   &dialog());
                                   return;
                               }
                               if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
                                   form->showError(errorText, "Vantor Poker");
                           });
}

}  // namespace Poker::forms
