/*
 * Shows the current player in the lobby: avatar, name, level, rating, VIP progress, balances per
 * currency, and the cashier and refresh buttons. createControls must run first, because
 * setupPanelControls binds those controls to skin nodes, builds the money rows and does the first
 * refresh. From then on handlePanelNotification turns model events into updatePlayerInfo or
 * updateAvatar, and updatePlayerInfo falls back to showLoggedOut when no player is logged in.
 * Controls for optional skin nodes may stay unbound, so most updates go through small helpers that
 * skip a control without a valid window.
 */
#include "lobby/shell/user_info_panel.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/avatars.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "lobby/shell/connection_state_indicator.h"
#include "lobby/shell/shell_services.h"
#include "lobby/shell/vip_progress.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/progress_bar.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// These match Qt::Key_Escape and Qt::Key_Back, so handlePanelKey can compare them with plain Qt
// key codes.
constexpr std::int32_t kKeyEscape = 0x01000000;
constexpr std::int32_t kKeyBack = 0x01000061;
// Shift, Control, Alt and Meta; the keypad modifier does not count.
constexpr std::int32_t kHeldModifiers = 0x1E000000;
// Bit 9 of a currency's flags. Only addMoneyRow tests it, to decide whether a currency may take
// the real-money row of the fixed layout.
constexpr std::uint32_t kRealMoneyFlag = 1u << 9;
// updateMoneyRows compares the player's preferred type with this and falls back to the 'R' row on
// a match. Since '_' is neither letter nor digit, isRowLetter refuses it and no row can carry it.
constexpr std::int32_t kUnknownMoneyType = '_';
constexpr std::int32_t kLobbyServer = 1;
// The VIP points are read as the player's balance in this money type, the same letter that fills
// the first custom money row of the fixed layout.
constexpr std::int32_t kVipMoneyType = 'A';
// Marks a caption that the skin itself hides. addMoneyRow sets the tag and updateMoneyRows reads
// it, because the hidden state alone is lost once the rows are switched on and off.
constexpr const char* kHiddenCaptionTag = "H";

// Casts from the control's own interface to its window interface. An empty pointer gives null, as
// does a control that is not a window.
template <typename T>
Poker::scl::IWindow* userInfoPanelWindowOf(const std::unique_ptr<T>& control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control.get());
}

// True only when the control exists, is a window and that window is valid. The helpers below rely
// on it, so callers can pass controls that the skin never bound.
template <typename T>
bool userInfoPanelIsValid(const std::unique_ptr<T>& control)
{
    Poker::scl::IWindow* window = userInfoPanelWindowOf(control);
    return window != nullptr && window->isValid();
}

template <typename T>
void show(const std::unique_ptr<T>& control, bool shown)
{
    if (userInfoPanelIsValid(control))
        userInfoPanelWindowOf(control)->showWindow(shown);
}

void userInfoPanelSetText(const std::unique_ptr<Poker::scl::IStatic>& label, const CStringUtf8& text)
{
    if (userInfoPanelIsValid(label))
        userInfoPanelWindowOf(label)->setText(text);
}

// A missing or invalid control counts as hidden, so a caller that gets false may use the window
// without another test.
template <typename T>
bool isHidden(const std::unique_ptr<T>& control)
{
    return !userInfoPanelIsValid(control) || userInfoPanelWindowOf(control)->isHidden();
}

void pointingHand(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    if (userInfoPanelIsValid(label))
        userInfoPanelWindowOf(label)->setCursor(QCursor(Qt::PointingHandCursor));
}

// Money texts of the panel: the currency's pattern, a zero integer part, no decimals on whole
// amounts.
CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Money-type letters come from the server and are spliced into skin paths and keys: only an
// ASCII letter or digit names a row.
bool isRowLetter(std::int32_t letter)
{
    // The full 32-bit value is tested before addMoneyRow narrows it to char. A value of 0x141
    // would narrow to 'A', but here it lies above 'z' and is refused.
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9');
}

bool intersect(const Poker::scl::CPosition& a, const Poker::scl::CPosition& b)
{
    return a.toRect().intersects(b.toRect());
}

}  // namespace

CMoneyRow::CMoneyRow(std::int32_t type, std::int32_t kind)
    : moneyType(type),
      caption(Poker::scl::IStatic::createInstance(kind, nullptr)),
      value(Poker::scl::IStatic::createInstance(kind, nullptr))
{
}

// Releases the value label before the caption explicitly, so the order does not depend on how the
// members are declared.
CMoneyRow::~CMoneyRow()
{
    value.reset();
    caption.reset();
}

// The kind selects the base class the panel is built on. The result comes from a plain new, so the
// caller has to take ownership, and it is null for a kind other than 0 or 1.
IUserInfoPanel* IUserInfoPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump, bool flag, const CStringUtf8& node)
{
    switch (kind)
    {
    case 0:
        return new CUserInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, flag, node);
    case 1:
        return new CUserInfoPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, flag, node);
    default:
        return nullptr;
    }
}

IUserInfoPanel::IUserInfoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool flag,
                               const CStringUtf8& node)
    : m_model(model), m_pump(pump), m_flag(flag), m_node(node)
{
}

// Destroys the row labels first, while the other members of the panel still exist.
IUserInfoPanel::~IUserInfoPanel()
{
    m_moneyRows.clear();
}

CStringUtf8 IUserInfoPanel::skinNode() const
{
    // A node passed to the constructor wins over the phone or desktop default, which lets the same
    // panel be placed under another skin path.
    if (!m_node.empty())
        return m_node;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/user-info-panel_xphone") : CStringUtf8("/user-info-panel");
}

// The cast is to a reference, so a dialog that is not a window raises std::bad_cast here instead
// of giving callers a null to check.
Poker::scl::IWindow& IUserInfoPanel::form()
{
    return dynamic_cast<Poker::scl::IWindow&>(dialog());
}

// Creates the controls without a parent; they get one when setupPanelControls applies the skin.
// The unique_ptr members own them, and calling this again replaces the earlier controls.
void IUserInfoPanel::createControls(std::int32_t kind)
{
    avatar.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    avatarOverlay.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    ratingText.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    ratingPicture.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    name.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    playerId.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    levelText.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    ratingCaption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    levelCaption.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    chestKey.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    vipBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    vipProgress.reset(Poker::scl::IProgressBar::createInstance(kind, 1));
    vipProgressText.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    cashier.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    refresh.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    levelPicture.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    connectionState.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // These labels report clicks and tool tips to this panel. The avatar is not among them: clicks
    // on the picture are taken through avatarOverlay, which onClick treats like the name.
    for (Poker::scl::IStatic* label : {avatarOverlay.get(), name.get(), levelText.get(), levelCaption.get(),
                                       ratingText.get(), ratingPicture.get(), ratingCaption.get(), chestKey.get()})
        label->setEvents(this);
    avatar->setKeepAspectFit(true);
}

// Order matters here: pictures, names, colours and money rows must be loaded before the closing
// updatePlayerInfo reads them. Tables and rows are reset before loading, so a repeated call does
// not mix entries of two skins.
void IUserInfoPanel::setupPanelControls()
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::scl::IWindow* parent = &form();
    const CStringUtf8 node = skinNode();
    const CStringUtf8 none;
    const auto setup = [&](std::int32_t id, const char* child, const CStringUtf8& text,
                           const std::unique_ptr<Poker::scl::IStatic>& label) {
        loader.applyStaticProperties(parent, id, node + child, 0, text, *label);
    };

    setup(kAvatarId, "/player-avatar", none, avatar);
    setup(-1, "/st-player-info-image", none, avatarOverlay);
    // Keeps the overlay as the skin supplies it. applyCountryFlag draws flags on a copy of this
    // picture and puts the plain one back when flags are off, so flags do not pile up over
    // repeated updates.
    m_overlayPicture = avatarOverlay->images().source();
    pointingHand(avatarOverlay);
    // Cleared before the optional load, so a skin without a mask node does not go on using the
    // mask of an earlier setup.
    m_avatarMask.clear();
    if (loader.hasNode(node + "/st-avatar-mask"))
        loader.loadImage(node + "/st-avatar-mask", m_avatarMask, "img");
    setup(kNameId, "/player-nick", none, name);
    if (loader.hasNode(node + "/player-id"))
    {
        // Without a model the id text is built with 0.
        const std::uint32_t id = m_model != nullptr ? m_model->currentPlayerId() : 0;
        setup(kNameId, "/player-id", owner.getStringWithArg("dlg.mainlobby.player-id", id), playerId);
    }
    pointingHand(name);
    setup(kRatingPictureId, "/player-rating-img-label", none, ratingPicture);
    pointingHand(ratingPicture);
    setup(kRatingCaptionId, "/player-rating-label", owner.getString("dlg.mainlobby.player-rating-label"), ratingCaption);
    pointingHand(ratingCaption);
    setup(kRatingTextId, "/player-rating-txt", none, ratingText);
    pointingHand(ratingText);
    m_ratingPictures = Poker::gui::CRatingImages();
    m_ratingPictures.loadImages(loader, node + "/player-rating-img");
    m_ratingPictures.loadNames(owner);
    setup(kLevelCaptionId, "/player-level-label", owner.getString("dlg.mainlobby.player-level-label"), levelCaption);
    pointingHand(levelCaption);
    setup(kLevelTextId, "/player-level-txt", none, levelText);
    pointingHand(levelText);
    // Starts from an empty map, and updatePlayerInfo takes an empty map to mean that this skin has
    // no level icons.
    m_levelIcons = Poker::utils::CCodeIconsMap();
    if (loader.hasNode(node + "/level-image"))
    {
        setup(-1, "/level-image", none, levelPicture);
        if (loader.hasNode(node + "/level-image/levels"))
            m_levelIcons.load(loader, node + "/level-image/levels");
    }
    // Only this label tolerates an XML exception. The same call for the other labels stands
    // outside a try block, so an exception there leaves the whole method.
    try
    {
        setup(-1, "/chest-of-money-key-img-label", none, chestKey);
        chestKey->setToolTipToggle(true);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // The key is optional in older skins.
    }

    m_moneyRows.clear();
    // A skin with this node names its money labels one by one; other skins have a node per money
    // letter. The flag must be set before the loop below, because addMoneyRow chooses node names
    // by it.
    m_fixedLayout = loader.hasNode(node + "/player-custom-money1-label");
    if (m_model != nullptr)
    {
        const std::int32_t kind = form().kind();
        m_model->currencies().forEachCurrency([&](const Poker::CCurrencyInfo& currency) {
            addMoneyRow(kind, currency.mt(), currency.flags(), currency.name());
        });
    }

    if (owner.controlHasSkinNode("/btn_cashier", userInfoPanelWindowOf(cashier)))
        loader.applyButtonProperties(parent, kCashierId, node + "/btn_cashier", 3,
                                     owner.getString("dlg.mainlobby.btn-cashier"), *cashier, none, true);
    if (owner.controlHasSkinNode("/btn-refresh-external-balance", userInfoPanelWindowOf(refresh)))
        loader.applyButtonProperties(parent, kRefreshId, node + "/btn-refresh-external-balance", 67, none, *refresh,
                                     owner.getString("dlg.mainlobby.btn-refresh-external-balance"), true);
    if (owner.controlHasSkinNode("/st_progress_bar_vip_status_bg", userInfoPanelWindowOf(vipBackground)))
        setup(-1, "/st_progress_bar_vip_status_bg", none, vipBackground);
    if (owner.controlHasSkinNode("/pb_vip_status", userInfoPanelWindowOf(vipProgress)))
        loader.applyProgressBarProperties(parent, -1, node + "/pb_vip_status", 0, *vipProgress);
    if (owner.controlHasSkinNode("/st_vip_status_progress", userInfoPanelWindowOf(vipProgressText)))
        setup(-1, "/st_vip_status_progress", none, vipProgressText);

    // Drops an info panel that is still open from before, so it does not outlive the setup it was
    // opened under.
    closeKeyInfoPanel();
    setupConnectionStateIndicator(owner, node, *connectionState);
    // The colours must be in place before updatePlayerInfo, which reaches updateRating and looks
    // them up by rating.
    loadRatingColors();
    updatePlayerInfo();
}

// Creates the caption and value labels for one currency, or returns without a change when the skin
// has no place for it. The rows keep the order in which the model lists its currencies.
void IUserInfoPanel::addMoneyRow(std::int32_t kind, std::int32_t moneyType, std::uint32_t flags,
                                 const CStringUtf8& currencyName)
{
    const CStringUtf8 node = skinNode();
    CStringUtf8 captionNode;
    CStringUtf8 valueNode;
    CStringUtf8 captionKey;
    if (m_fixedLayout)
    {
        // The fixed layout has a single real-money row. A currency flagged as real money gets it
        // only with letter 'R'; others with the flag are dropped even if their letter is 'P', 'A'
        // or 'B'.
        if ((flags & kRealMoneyFlag) != 0)
        {
            if (moneyType != 'R')
                return;
            captionNode = node + "/player-real-money-label";
            valueNode = node + "/player-real-money";
        }
        else if (moneyType == 'P')
        {
            captionNode = node + "/player-play-money-label";
            valueNode = node + "/player-play-money";
        }
        else if (moneyType == 'A')
        {
            captionNode = node + "/player-custom-money1-label";
            valueNode = node + "/player-custom-money1";
        }
        else if (moneyType == 'B')
        {
            captionNode = node + "/player-custom-money2-label";
            valueNode = node + "/player-custom-money2";
        }
        else
        {
            return;
        }
    }
    else
    {
        // The letter is checked before it becomes part of a skin path. For 'P' the row node ends
        // in "/money[type=P]" and the caption key becomes "dlg.mainlobby.player-money-P-label".
        if (!isRowLetter(moneyType))
            return;
        const CStringUtf8 letter(std::string(1, static_cast<char>(moneyType)).c_str());
        const CStringUtf8 rowNode = node + zad::base::formatArg1("/money[type=%1]", letter);
        if (!dialog().getResLoader().hasNode(rowNode))
            return;
        captionNode = rowNode + "/caption";
        valueNode = rowNode + "/value";
        captionKey = zad::base::formatArg1("dlg.mainlobby.player-money-%1-label", letter);
    }
    // In the fixed layout captionKey is still empty, so the caption is the currency name with a
    // colon, such as "Chips:" for "Chips". The letter layout does the same when no translated
    // string exists for its key.
    const CStringUtf8 captionText = !captionKey.empty() && dialog().hasString(captionKey)
                                        ? dialog().getString(captionKey)
                                        : zad::base::formatArg1("%1:", currencyName);

    auto row = std::make_unique<CMoneyRow>(moneyType, kind);
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    loader.applyStaticProperties(&form(), -1, captionNode, 0, captionText, *row->caption);
    // Right after the skin is applied, the hidden state is still the skin's own choice. It has to
    // be recorded now, before the first update shows or hides the row.
    if (userInfoPanelIsValid(row->caption) && userInfoPanelWindowOf(row->caption)->isHidden())
        userInfoPanelWindowOf(row->caption)->setTag(kHiddenCaptionTag);
    loader.applyStaticProperties(&form(), -1, valueNode, 0, CStringUtf8(), *row->value);
    // The row joins the list only after both labels are set up, so an exception above destroys it
    // instead of leaving half a row behind.
    m_moneyRows.push_back(std::move(row));
}

// Reads the rating colours in skin order; the first one belongs to rating 1. A skin without the
// node leaves the list empty, and updateRating then keeps the font as it is.
void IUserInfoPanel::loadRatingColors()
{
    m_ratingColors.clear();
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const CStringUtf8 path = skinNode() + "/rating_colors";
    if (!loader.hasNode(path))
        return;
    std::vector<zad::base::xml::CXmlElem> children;
    loader.findNode(path).children("rating_color", children);
    for (const zad::base::xml::CXmlElem& child : children)
    {
        // An element without a color attribute takes no place in the list. With three elements of
        // which the second has no colour, rating 2 gets the colour of the third.
        if (child.hasAttribute("color"))
            m_ratingColors.push_back(Poker::gui::parseSkinColor(child.attribute("color").value()));
    }
}

// A missing model counts as logged out. Callers that get true may therefore use m_model without a
// null check of their own.
bool IUserInfoPanel::isLoggedIn() const
{
    return m_model != nullptr && m_model->loginState().isLoggedIn();
}

void IUserInfoPanel::updatePanelCaption()
{
    const bool loggedIn = isLoggedIn();
    if (userInfoPanelIsValid(cashier))
        userInfoPanelWindowOf(cashier)->setEnabled(loggedIn);
    // The button stays disabled while a balance refresh is still pending, which stops a second
    // request from being started. Since loggedIn comes first, m_model is not touched when it is
    // null.
    if (userInfoPanelIsValid(refresh))
        userInfoPanelWindowOf(refresh)->setEnabled(loggedIn &&
                                      !m_model->isRequestPending(kRefreshExternalPlayerBalances, kLobbyServer));
    // Without a model the indicator shows its last row, kConnectionStateRows - 1.
    if (userInfoPanelIsValid(connectionState))
        showConnectionLevel(*connectionState, m_model != nullptr ? m_model->connectionIndicator().level()
                                                                 : std::uint32_t{kConnectionStateRows - 1});
}

void IUserInfoPanel::handlePanelNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kConfigurationApplied:
    case kPlayerDetails:
    case kGameOptionChanged:
        updatePlayerInfo();
        break;
    // A player change matters here only when it leaves nobody logged in. The info panel is then
    // closed before updatePlayerInfo blanks the rest.
    case kPlayerChanged:
        if (isLoggedIn())
            break;
        if (m_keyInfoPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_keyInfoPanel))
            m_keyInfoPanel->hidePanel(0);
        updatePlayerInfo();
        break;
    // Passing false keeps updateAvatar from pushing another avatar request. Asking again on each
    // answer could make request and answer follow one another without end.
    case kAvatarLoaded:
    case kAvatarFailed:
        // The downloader keys pictures by player id.
        if (isLoggedIn() && notification.objectId() == m_model->currentPlayerId())
            updateAvatar(false);
        break;
    default:
        break;
    }
}

// Returns true only when the key closed the info panel, so in every other case the caller can
// still pass it on.
bool IUserInfoPanel::handlePanelKey(std::int32_t key, std::int32_t modifiers)
{
    if (key != kKeyEscape && key != kKeyBack)
        return false;
    if ((modifiers & kHeldModifiers) != 0)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || m_keyInfoPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(m_keyInfoPanel))
        return false;
    Poker::scl::IWindow* window = m_keyInfoPanel->panelWindow();
    auto* widget = window != nullptr && window->isValid() ? qobject_cast<QWidget*>(window->object()) : nullptr;
    // isAncestorOf is false for the widget itself, hence the separate comparison. Focus anywhere
    // else leaves the key alone, even while the info panel is open.
    if (widget == nullptr || (focus != widget && !widget->isAncestorOf(focus)))
        return false;
    m_keyInfoPanel->hidePanel(0);
    return true;
}

// A pointer to a panel that is already gone is nulled first, so destroyPanel is not handed a dead
// one. The dialog pointer is cleared before the destruction, so unregisterPokerDialog finds no
// match if it is called meanwhile.
void IUserInfoPanel::closeKeyInfoPanel()
{
    if (m_keyInfoPanel != nullptr && !Poker::gui::IPokerPanel::isAlive(m_keyInfoPanel))
        m_keyInfoPanel = nullptr;
    m_keyInfoDialog = nullptr;
    dialog().destroyPanel(m_keyInfoPanel);
}

// An earlier info panel is closed first, so togglePanel starts anew instead of acting on the old
// one.
void IUserInfoPanel::showChestKeyInfo()
{
    closeKeyInfoPanel();
    const InfoPanelFactory& factory = infoPanelFactory();
    dialog().togglePanel(true, m_keyInfoPanel, [&]() -> Poker::gui::IPokerPanel* {
        if (!factory)
            return nullptr;
        return factory(m_model, m_pump, this, "/chest_of_money_key_info_panel",
                       "dlg.chest-of-money-key-info-panel.caption", "dlg.chest-of-money-key-info-panel.info");
    });
    // Remembered so that unregisterPokerDialog can recognise this dialog when it closes by itself.
    // It is null when no panel came out, for instance because no factory is set.
    m_keyInfoDialog = m_keyInfoPanel != nullptr ? m_keyInfoPanel->panelDialog() : nullptr;
}

void IUserInfoPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* leaving, const CStringUtf8& id,
                                           std::int32_t result)
{
    // When the info dialog closes on its own, both pointers are dropped so that later calls do not
    // use it. The null test matters because m_keyInfoDialog is null too when no info panel is
    // open.
    if (leaving != nullptr && leaving == m_keyInfoDialog)
    {
        m_keyInfoPanel = nullptr;
        m_keyInfoDialog = nullptr;
    }
    Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(leaving, id, result);
    // The panel's own dialog may be on its way out as well, so it is checked before its window is
    // used. Otherwise the visible parent is repainted, as another dialog has just left.
    if (!Poker::gui::IPokerDialog::isAlive(&dialog()) || !form().isValid())
        return;
    Poker::scl::IWindow* parent = form().parentWindow(false);
    if (parent != nullptr && parent->isValid() && parent->isVisible())
        parent->invalidate();
}

void IUserInfoPanel::onClick(Poker::scl::IStatic* label)
{
    zad::base::callGuarded("IUserInfoPanel::onClick", [&] {
        if (label == chestKey.get())
        {
            showChestKeyInfo();
            return;
        }
        // Other labels with events set, such as the rating and level ones, end here without an
        // action.
        if (label != avatarOverlay.get() && label != name.get())
            return;
        const AvatarManagerFactory& factory = avatarManagerFactory();
        if (!factory)
            return;
        auto* owner = dynamic_cast<Poker::scl::IForm*>(&dialog());
        // The avatar manager is owned by this scope and destroyed once runModal returns. Its owner
        // may be null if the dialog is not a form.
        std::unique_ptr<Poker::scl::IForm> manager = factory(m_model, m_pump, nullptr);
        if (manager != nullptr)
            manager->runModal(owner, false);
    });
}

bool IUserInfoPanel::toolTip(Poker::scl::IStatic* label, const Poker::scl::CPoint& globalPos, CStringUtf8& text)
{
    // Only the chest key is special; other labels get the default tool tip. The panel is opened by
    // a deferred call, not from inside the tool tip callback, and the false result means no text
    // is offered.
    if (label != chestKey.get())
        return IStaticEvents::toolTip(label, globalPos, text);
    // Pointing at the key opens its info panel instead of a tool tip.
    dialog().postDeferredCall([this] { showChestKeyInfo(); }, true);
    return false;
}

void IUserInfoPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("IUserInfoPanel::onClick", [&] {
        if (button == cashier.get())
        {
            const CashierOpener& opener = cashierOpener();
            if (!opener)
                return;
            // The opener keeps ownership of the form: it is only raised here, and a null result is
            // ignored.
            if (Poker::scl::IForm* cashierForm = opener(0, CStringUtf8()))
                cashierForm->bringToFront(true);
        }
        else if (button == refresh.get() && m_model != nullptr)
        {
            m_model->requestRefreshExternalPlayerBalances(&dialog());
        }
    });
}

// Replaces what the label shows. A null picture leaves it without an image, which is how
// showLoggedOut blanks the avatar.
void IUserInfoPanel::showPicture(Poker::scl::IStatic& label, const Poker::scl::CImage& picture)
{
    label.images().clear();
    if (!picture.isNull())
        label.images().load(picture, 1, 1);
    label.updateImage();
}

// Refreshes everything about the player in one pass. Past the login test m_model is known to be
// set, and updateMoneyRows, updateRating and updateVip depend on that.
void IUserInfoPanel::updatePlayerInfo()
{
    if (!isLoggedIn())
    {
        showLoggedOut();
        return;
    }
    // The overlay was hidden at logout and must be visible again before updateAvatar runs, because
    // applyCountryFlag draws on the overlay only if it is not hidden. A hidden or missing avatar
    // leaves the overlay as it is.
    if (!isHidden(avatar))
        show(avatarOverlay, true);
    updateMoneyRows();

    const Poker::cdm::CUserAccountInfo account = m_model->playerState().getAccountInfo();
    userInfoPanelSetText(name, zad::base::formatArg1(dialog().getString("dlg.mainlobby.player-nick-label"),
                                        Poker::utils::displayedPlayerName(account.nickName, account.displayName)));
    const Poker::CPlayerLevelInfo level = m_model->getPlayerLevelInfo();
    show(levelCaption, true);
    userInfoPanelSetText(levelText, level.m_name);

    const std::int32_t rating = m_model->playerState().getPlayerRate();
    updateRating(rating);
    updateVip(rating);
    show(chestKey, true);
    updateAvatar(true);

    if (!m_levelIcons.empty() && m_levelIcons.contains(level.m_name) && userInfoPanelIsValid(levelPicture))
    {
        if (std::shared_ptr<Poker::scl::CImage> icon = m_levelIcons.find(level.m_name))
        {
            showPicture(*levelPicture, *icon);
            if (userInfoPanelWindowOf(levelPicture)->isHidden())
                userInfoPanelWindowOf(levelPicture)->showWindow(true);
        }
    }
    show(refresh, true);
}

// Decides row by row what may be seen and fills in the balances. It uses m_model unchecked, so it
// may run only for a logged-in player.
void IUserInfoPanel::updateMoneyRows()
{
    // Until the services report that the player's details have arrived, every row stays hidden, so
    // no balance is shown too early.
    IShellAppServices* services = shellAppServices();
    const bool detailsSeen = services != nullptr && services->playerDetailsSeen();
    const bool nonMobile = m_model->isNonMobileAppPlayer();
    const bool preferredOnly = Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency();
    const CCurrencyCache& currencies = m_model->currencies();
    const std::int32_t preferredType = currencies.moneyTypeOfCurrency(m_model->getPlayerCurrencyId());
    for (const std::unique_ptr<CMoneyRow>& row : m_moneyRows)
    {
        const std::int32_t letter = row->moneyType;
        const bool real = currencies.isRealMoney(letter);
        bool shown = detailsSeen;
        // Real and custom money are shown only to non-mobile app players; other money types, such
        // as play money, pass this test.
        if (shown && (real || currencies.isCustomMoney(letter)) && !nonMobile)
            shown = false;
        // With the preferred-currency option on, a single real-money type remains. If the
        // preferred type is 'E', row 'E' stays and 'R' is hidden; if it is unknown, 'R' stays.
        if (shown && real && preferredOnly)
            shown = preferredType == kUnknownMoneyType ? letter == 'R' : letter == preferredType;
        // A caption the skin hides stays hidden while its value is still shown.
        const bool captionHidden = userInfoPanelIsValid(row->caption) && userInfoPanelWindowOf(row->caption)->tag() == kHiddenCaptionTag;
        show(row->caption, shown && !captionHidden);
        show(row->value, shown);
        if (!shown)
        {
            // The text is emptied as well as hidden, so an old balance does not linger in the
            // label.
            userInfoPanelSetText(row->value, CStringUtf8());
            continue;
        }
        // The fixed real-money row takes its text ready-made from the model instead of formatting
        // the balance by letter. With the preferred-currency option on, its caption becomes the
        // player's ISO code, such as "EUR:".
        if (m_fixedLayout && letter == 'R')
        {
            if (preferredOnly)
                userInfoPanelSetText(row->caption, zad::base::formatArg1("%1:", m_model->getPlayerCurrencyIsoCode()));
            userInfoPanelSetText(row->value, m_model->getBalanceText());
            continue;
        }
        userInfoPanelSetText(row->value, moneyText(m_model->playerState().getBalance(letter), letter));
    }
}

void IUserInfoPanel::updateRating(std::int32_t rating)
{
    // Colours start at rating 1 and names at rating 0: rating 3 uses colour index 2 but name index
    // 3. Testing rating > 0 first also keeps a negative rating from turning into a huge unsigned
    // number.
    if (rating > 0 && static_cast<std::uint32_t>(rating) <= m_ratingColors.size() && userInfoPanelIsValid(ratingText))
    {
        Poker::scl::CFontDescription font = userInfoPanelWindowOf(ratingText)->font();
        font.setColor(Poker::gui::colorOfSkinValue(m_ratingColors[static_cast<std::size_t>(rating) - 1]));
        userInfoPanelWindowOf(ratingText)->setFont(font);
    }
    const std::vector<CStringUtf8>& names = m_ratingPictures.names();
    CStringUtf8 ratingName;
    // A rating outside the list falls back to the first name, and an empty list gives an empty
    // text. Rating 0 therefore still has a name, although its caption and picture are hidden
    // below.
    if (rating >= 0 && static_cast<std::uint32_t>(rating) < names.size())
        ratingName = names[static_cast<std::size_t>(rating)];
    else if (!names.empty())
        ratingName = names.front();
    show(ratingCaption, rating > 0);
    show(ratingPicture, rating > 0);
    userInfoPanelSetText(ratingText, ratingName);
    if (rating <= 0 || !m_ratingPictures.images().isValid() || !userInfoPanelIsValid(ratingPicture))
        return;
    if (const Poker::scl::CImage* cell = m_ratingPictures.imageFor(static_cast<std::uint32_t>(rating), -1))
    {
        showPicture(*ratingPicture, *cell);
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(ratingPicture.get()))
        {
            // The position is worked out again after the new picture is in, and the tool tip names
            // the rating that the picture stands for.
            control->updatePosition();
            control->setToolTip(ratingName);
        }
    }
}

void IUserInfoPanel::updateVip(std::int32_t rating)
{
    show(vipBackground, true);
    const std::int64_t points = m_model->playerState().getBalance(kVipMoneyType);
    // One copy of the rate table serves both the bar and the text, so the two cannot disagree
    // within a single update.
    const std::vector<CRateTableItem> table = m_model->miniConfig().get(&CMiniConfigValues::rateTable);
    if (userInfoPanelIsValid(vipProgress))
    {
        show(vipProgress, true);
        const CVipBarRange range = vipProgressBar(points, table);
        // The bounds are set before the value, so the value is judged against the new range and
        // not the one of the previous update.
        vipProgress->setMinimum(range.minimum);
        vipProgress->setMaximum(range.maximum);
        vipProgress->setValue(range.value);
    }
    if (userInfoPanelIsValid(vipProgressText))
    {
        const std::int64_t next = nextVipThreshold(rating, table);
        // The next threshold is mentioned only while it is still ahead. With 800 points and a
        // threshold of 1000 both amounts appear; with 1200 points the text gives the points alone.
        if (next > points)
            userInfoPanelSetText(vipProgressText, dialog().getStringWithArgs("dlg.mainlobby.vip-status-progress-next",
                                                                moneyText(points, kVipMoneyType),
                                                                moneyText(next, kVipMoneyType)));
        else
            userInfoPanelSetText(vipProgressText, zad::base::formatArg1(dialog().getString("dlg.mainlobby.vip-status-progress"),
                                                           moneyText(points, kVipMoneyType)));
    }
}

// Undoes what updatePlayerInfo shows. Name, level text, rating text and VIP text are only emptied,
// not hidden, so the next login just has to set their text.
void IUserInfoPanel::showLoggedOut()
{
    userInfoPanelSetText(name, CStringUtf8());
    userInfoPanelSetText(levelText, CStringUtf8());
    userInfoPanelSetText(ratingText, CStringUtf8());
    show(ratingPicture, false);
    show(levelCaption, false);
    show(ratingCaption, false);
    show(avatarOverlay, false);
    for (const std::unique_ptr<CMoneyRow>& row : m_moneyRows)
    {
        show(row->caption, false);
        show(row->value, false);
        userInfoPanelSetText(row->value, CStringUtf8());
    }
    show(chestKey, false);
    // The avatar is blanked rather than hidden, because updatePlayerInfo reads a hidden avatar as
    // a reason not to show the overlay again.
    showPicture(*avatar, Poker::scl::CImage());
    show(vipBackground, false);
    show(vipProgress, false);
    userInfoPanelSetText(vipProgressText, CStringUtf8());
    show(levelPicture, false);
    show(refresh, false);
}

// Builds the picture in layers: avatar, then mask, then initials, then country flag. The flag
// comes after the mask and initials so that neither cuts or covers it, and the finished picture
// goes to the label last.
void IUserInfoPanel::updateAvatar(bool download)
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const bool sized = !loader.needsScaling();
    // Runs only for a loader that needs no scaling, and is paired with the relayout near the end
    // under the same condition.
    if (sized)
        dialog().updateScreenSizes(&form());
    Poker::scl::CImage picture;
    const std::uint32_t player = m_model != nullptr ? m_model->currentPlayerId() : 0;
    const Poker::cdm::CUserAccountInfo account =
        m_model != nullptr ? m_model->playerState().getAccountInfo() : Poker::cdm::CUserAccountInfo();
    if (account.avatar != 0)
    {
        // Shows what can be loaded at once; the picture may still be null and then the avatar is
        // blank. The request below asks for the download, and kAvatarLoaded brings control back
        // here with download set to false.
        loadAvatarPicture(picture);
        if (download && m_model != nullptr)
        {
            auto request = std::make_unique<Poker::cdm::CNotification>(kAvatarRequired, player);
            request->setIntValue("intParam", 0);
            m_model->notifications().push(std::move(request));
        }
    }
    else
    {
        Poker::gui::loadDefaultAvatar(picture, loader);
        if (!picture.isNull())
        {
            if (!m_avatarMask.isNull())
            {
                Poker::scl::CImage masked;
                picture.compose(m_avatarMask, masked);
                picture = masked;
            }
            drawInitial(picture, account);
        }
    }
    applyCountryFlag(picture);
    if (sized)
        dialog().relayout(&form());
    showPicture(*avatar, picture);
}

void IUserInfoPanel::drawInitial(Poker::scl::CImage& picture, const Poker::cdm::CUserAccountInfo& account)
{
    try
    {
        Poker::gui::drawNickAbbreviation(picture,
                                         Poker::utils::displayedPlayerName(account.nickName, account.displayName),
                                         skinNode() + "/player-avatar", dialog().getResLoader());
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // A skin without an avatars node has no initials to draw.
    }
}

// Returns false and leaves the picture null when there is nothing to show. The mask is applied
// before the initials, so the letters are not cut by it.
bool IUserInfoPanel::loadAvatarPicture(Poker::scl::CImage& picture)
{
    if (m_model == nullptr)
        return false;
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const bool own = Poker::gui::loadPlayerAvatar(m_model->currentPlayerId(), picture, loader);
    if (picture.isNull())
        return false;
    if (!m_avatarMask.isNull())
    {
        Poker::scl::CImage masked;
        picture.compose(m_avatarMask, masked);
        picture = masked;
    }
    // A picture can be loaded although the result says it is not the player's own; only then are
    // the initials drawn on it.
    if (!own)
        drawInitial(picture, m_model->playerState().getAccountInfo());
    return true;
}

// Puts the flag either on the overlay label directly or into the picture, which the caller then
// shows. It must therefore run before updateAvatar hands the picture to the label.
void IUserInfoPanel::applyCountryFlag(Poker::scl::CImage& picture)
{
    IShellAppServices* services = shellAppServices();
    if (services == nullptr || !services->displayFlagOnAvatar())
    {
        // With flags off the plain overlay is put back, which also removes a flag drawn by an
        // earlier update.
        if (!m_overlayPicture.isNull() && userInfoPanelIsValid(avatarOverlay))
            showPicture(*avatarOverlay, m_overlayPicture);
        return;
    }
    if (m_model == nullptr)
        return;
    const Poker::CCountryInfo country =
        m_model->countries().getCountryInfo(m_model->playerState().getAccountInfo().countryId);
    if (country.m_id == 0)
        return;
    const std::shared_ptr<Poker::scl::CImage> flag = services->countryFlag(country.m_isoCode);
    if (flag == nullptr || flag->isNull())
        return;
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const CStringUtf8 avatarNode = skinNode() + "/player-avatar";
    if (!isHidden(avatarOverlay) && !m_overlayPicture.isNull() && userInfoPanelIsValid(avatar))
    {
        const Poker::scl::CPosition overlayRect = userInfoPanelWindowOf(avatarOverlay)->windowRect();
        const Poker::scl::CPosition avatarRect = userInfoPanelWindowOf(avatar)->windowRect();
        // An overlay at least half as wide and high as the avatar, and overlapping it, could cover
        // a flag on the avatar, so it carries the flag itself. For an 80 by 80 avatar, a 40 by 40
        // overlay qualifies and a 30 by 40 one does not.
        if (overlayRect.width >= avatarRect.width / 2 && overlayRect.height >= avatarRect.height / 2 &&
            intersect(overlayRect, avatarRect))
        {
            Poker::scl::CImage flagged = m_overlayPicture;
            Poker::gui::drawAvatarFlag(flagged, *flag, avatarNode, loader);
            showPicture(*avatarOverlay, flagged);
            return;
        }
    }
    // With a small, hidden or missing overlay the flag goes into the avatar picture, unless there
    // is no picture to draw on.
    if (!picture.isNull())
        Poker::gui::drawAvatarFlag(picture, *flag, avatarNode, loader);
}

}  // namespace Poker::forms
