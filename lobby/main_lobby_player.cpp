// The lobby's player area as the set-up binds it: the login buttons, the avatar with its mask and
// information picture, nick, rating and level, the money labels, one caption and amount per money
// type the skin describes, the balance lines and the comment; and the rating colours.
#include "lobby/main_lobby.h"

#include <QCursor>

#include <string>

#include "base/str_format.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "lobby/main_lobby_binding.h"
#include "lobby/main_lobby_records.h"
#include "scl/form.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// The refresh code tests only whether a label's tag is empty, never its text. Any non-empty value
// would do the same work, while an empty one would let hidden labels come back at login.
constexpr const char* kHiddenTag = "H";
constexpr const char* kNoProviderText = "Provider name for OAuth2 isn't specified. OAuth login is disabled";

// The 32 money slots in the converter's order (the unknown type and tournament chips are never
// balances).
constexpr const char kMoneySlots[] = "RfghijklmnoqsuvwPABCDExyz1234567";

void pointingHand(Poker::scl::IWindow& window)
{
    window.setCursor(QCursor(Qt::PointingHandCursor));
}

// A money label that the skin hides keeps the tag, which keeps it hidden at every refresh.
void tagWhenHidden(Poker::scl::IWindow& window)
{
    // The hidden state is read right after the control is bound, while it still reflects the skin.
    // Called after a refresh, this would also tag labels that were merely hidden for a logged-out
    // player, and they would stay hidden at the next login.
    if (window.isValid() && window.isHidden())
        window.setTag(kHiddenTag);
}

}  // namespace

// Binds the controls and writes their fixed captions. Nick, level, rating and balances come later
// from updatePlayerInfo, which relies on the label tags, m_noMoneyControls and m_moneyControls
// that are set here, so this has to run first.
void CMainLobby::setupPlayerInformation()
{
    const CLobbyBinder bind(*this);
    setupLoginButtons(bind);
    setupPlayerDetails(bind);
    setupMoneyLabels(bind);
    setupMoneyControls(bind);
    setupBalanceLines(bind);
    // Both comment statics share one id: nothing looks either up by it.
    bind.staticControl(10950, "/label-comment", kLobbyHidden, m_lblCapComment);
    m_lblCapComment.setText(bind.text("dlg.mainlobby.lblcomment"));
    bind.staticControl(10950, "/comment", kLobbyHidden, m_lblComment);
}

// A skin may leave out any of these buttons. One without a node is passed over here, which is why
// the refresh code tests isValid before it touches a button.
void CMainLobby::setupLoginButtons(const CLobbyBinder& bind)
{
    if (bind.hasControlNode("/btn_login", &m_btnLogin))
        bind.button(40101, "/btn_login", kLobbyButton, "dlg.mainlobby.btn-login", nullptr, m_btnLogin);
    if (bind.hasControlNode("/btn-oauth-login", &m_btnOAuthLogin))
    {
        // Without a provider the social sign-in stays unbound; the sign-up button still binds.
        CStringUtf8 provider;
        if (bind.loader().tryGetAttribute(bind.path("/btn-oauth-login"), "provider-name", provider))
        {
            m_oauthProviderName = provider;
            bind.button(40220, "/btn-oauth-login", kLobbyButton, "dlg.mainlobby.btn-oauth-login", nullptr,
                        m_btnOAuthLogin);
        }
        else
        {
            // The message does not end the set-up: the log-out and sign-up buttons below are still
            // bound, and m_oauthProviderName keeps the value it had.
            showError(CStringUtf8(kNoProviderText), CStringUtf8("Error"));
        }
    }
    if (bind.hasNode("/btn_logout"))
        bind.button(40111, "/btn_logout", kLobbyButton, "dlg.mainlobby.btn-logout", nullptr, m_btnLogout);
    if (bind.hasControlNode("/btn-sign-up-oauth", &m_btnSignUpOAuth))
        bind.button(40219, "/btn-sign-up-oauth", kLobbyButton, "dlg.mainlobby.btn-sign-up-oauth", nullptr,
                    m_btnSignUpOAuth);
}

void CMainLobby::setupPlayerDetails(const CLobbyBinder& bind)
{
    // The avatar and the information picture are bound hidden. showLoggedInPlayer makes them
    // visible and showLoggedOutPlayer hides them again.
    bind.staticControl(40128, "/player-avatar", kLobbyHidden, m_stPlayerAvatar);
    pointingHand(m_stPlayerAvatar);
    // The id -1 is shared with the mask, the level picture and the money controls, so these can be
    // reached only through their members, not by id.
    bind.staticControl(-1, "/st-player-info-image", kLobbyHidden, m_stPlayerInfoImage);
    // The skin's own picture is kept now because setAvatarImage later replaces what the control
    // shows, for instance with a copy that has the flag on it. A control without pictures gives a
    // null image, and setAvatarImage then never draws the flag there.
    m_imgPlayerInfoDefault =
        m_stPlayerInfoImage.images().isEmpty() ? Poker::scl::CImage() : m_stPlayerInfoImage.images().at(0, 0);
    pointingHand(m_stPlayerInfoImage);
    bind.staticControl(-1, "/st-avatar-mask", kLobbyShown, m_stAvatarMask);
    bind.staticControl(40132, "/player-nick", kLobbyShown, m_lblPlayerNick);
    bind.staticControl(40131, "/player-rating-img-label", kLobbyShown, m_stRatingImage);
    pointingHand(m_stRatingImage);
    bind.staticControl(40129, "/player-rating-label", kLobbyShown, m_lblCapRating);
    m_lblCapRating.setText(bind.text("dlg.mainlobby.player-rating-label"));
    pointingHand(m_lblCapRating);
    bind.staticControl(40130, "/player-rating-txt", kLobbyShown, m_lblRating);
    pointingHand(m_lblRating);

    // A skin without the rating pictures has none; the texts come from the strings alone.
    m_ratingImages.loadImages(bind.loader(), bind.path("/player-rating-img"));
    m_ratingImages.loadNames(*this);

    bind.staticControl(40133, "/player-level-label", kLobbyShown, m_lblCapLevel);
    m_lblCapLevel.setText(bind.text("dlg.mainlobby.player-level-label"));
    pointingHand(m_lblCapLevel);
    bind.staticControl(40134, "/player-level-txt", kLobbyShown, m_lblLevel);
    pointingHand(m_lblLevel);
    // The level picture is optional in two steps. With the control but no levels node,
    // m_levelIcons is not loaded here, and showLoggedInPlayer changes the picture only when that
    // set has entries.
    if (bind.hasNode("/level-image"))
    {
        bind.staticControl(-1, "/level-image", kLobbyShown, m_stLevelImage);
        if (bind.hasNode("/level-image/levels"))
            m_levelIcons.load(bind.loader(), bind.path("/level-image/levels"));
    }
}

// Each tag is set after its label is bound, since the hidden state comes from the skin. The
// amounts for play, custom and filtered money get no tag because showUntagged is not used on them:
// a login changes their text and, with money controls present, hides them.
void CMainLobby::setupMoneyLabels(const CLobbyBinder& bind)
{
    bind.staticControl(40135, "/player-play-money-label", kLobbyShown, m_lblCapPlayMoney);
    m_lblCapPlayMoney.setText(bind.text("dlg.mainlobby.player-play-money-label"));
    tagWhenHidden(m_lblCapPlayMoney);
    bind.staticControl(40136, "/player-play-money", kLobbyShown, m_lblPlayMoney);
    bind.staticControl(40137, "/player-real-money-label", kLobbyShown, m_lblCapRealMoney);
    // With the preferred currency alone shown, the caption starts empty and realMoneyCaption
    // supplies it at login. An empty caption does not cause a tag, because tagWhenHidden looks at
    // visibility and not at the text.
    const bool preferredOnly = Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency();
    m_lblCapRealMoney.setText(preferredOnly ? CStringUtf8() : bind.text("dlg.mainlobby.player-real-money-label"));
    tagWhenHidden(m_lblCapRealMoney);
    bind.staticControl(40138, "/player-real-money", kLobbyShown, m_lblRealMoney);
    tagWhenHidden(m_lblRealMoney);
    bind.staticControl(40139, "/player-custom-money1-label", kLobbyShown, m_lblCapCustomMoney1);
    m_lblCapCustomMoney1.setText(bind.text("dlg.mainlobby.player-custom-money1-label"));
    tagWhenHidden(m_lblCapCustomMoney1);
    bind.staticControl(40140, "/player-custom-money1", kLobbyShown, m_lblCustomMoney1);
    bind.staticControl(40141, "/player-custom-money2-label", kLobbyShown, m_lblCapCustomMoney2);
    m_lblCapCustomMoney2.setText(bind.text("dlg.mainlobby.player-custom-money2-label"));
    tagWhenHidden(m_lblCapCustomMoney2);
    bind.staticControl(40142, "/player-custom-money2", kLobbyShown, m_lblCustomMoney2);
    // The caption's node stands for the pair. updateFilteredBalances tests the same caption before
    // it fills either label.
    if (bind.hasNode("/player-filtered-money-label"))
    {
        bind.staticControl(40200, "/player-filtered-money-label", kLobbyShown, m_lblCapFilteredMoney);
        tagWhenHidden(m_lblCapFilteredMoney);
        bind.staticControl(40201, "/player-filtered-money", kLobbyShown, m_lblFilteredMoney);
    }
}

void CMainLobby::setupMoneyControls(const CLobbyBinder& bind)
{
    // This decides which set of balances a login shows. The node alone counts: if it is there but
    // describes no money type, showLoggedInPlayer still hides the fixed labels.
    m_noMoneyControls = !bind.hasNode("/player-money-controls");
    if (m_noMoneyControls)
        return;
    // The list is rebuilt from nothing, so a second set-up does not leave two items for one money
    // type. Clearing it also destroys the old items with their controls.
    m_moneyControls.clear();
    const zad::base::xml::CXmlElem element = bind.loader().findNode(bind.path("/player-money-controls"));
    if (element.hasAttribute("show-for-unauthorized"))
        m_showMoneyControlsUnauthorized = element.attribute("show-for-unauthorized").asBool();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    for (const char* slot = kMoneySlots; *slot != '\0'; ++slot)
    {
        // The slot serves both as a number and as text. For 'P' the letter is 80, the path ends in
        // money[type=P] and the caption key is dlg.cashier.balance-P-label.
        const std::int32_t letter = *slot;
        const CStringUtf8 code(std::string(1, *slot).c_str());
        const CStringUtf8 path = bind.path(zad::base::formatArg1("/player-money-controls/money[type=%1]", code));
        if (!bind.loader().hasNode(path))
            continue;
        const Poker::CCurrencyInfo currency =
            model != nullptr ? model->currencies().currencyByMoneyType(letter) : Poker::CCurrencyInfo();
        const CStringUtf8 key = zad::base::formatArg1("dlg.cashier.balance-%1-label", code);
        const CStringUtf8 caption = hasString(key) ? getString(key) : currency.fullName() + ":";
        // Each item is allocated on its own, so the caption and value bound into it keep their
        // addresses when the vector grows.
        auto item = std::make_unique<CMoneyControlItem>();
        item->moneyType = letter;
        const CStringUtf8 amount = Poker::utils::formatAmountInCurrentCurrency(0, letter, true, true, false);
        // The path already includes the lobby's node, so it goes straight to the loader;
        // bind.staticControl takes paths that start below that node. The zero amount stays until
        // updateMoneyControlValues writes the balance.
        bind.loader().applyStaticProperties(bind.form(), -1, path + "/caption", kLobbyShown, caption, item->caption);
        bind.loader().applyStaticProperties(bind.form(), -1, path + "/value", kLobbyShown, amount, item->value);
        m_moneyControls.push_back(std::move(item));
    }
}

void CMainLobby::setupBalanceLines(const CLobbyBinder& bind)
{
    // The total and available lines are tested by their caption, the in-game line by its amount;
    // the in-game amount shares the total amount's id (nothing looks it up by id).
    if (bind.hasNode("/player-balance-total-label"))
    {
        bind.staticControl(40203, "/player-balance-total-label", kLobbyShown, m_lblCapBalanceTotal);
        bind.staticControl(40204, "/player-balance-total", kLobbyShown, m_lblBalanceTotal);
    }
    if (bind.hasNode("/player-balance-ingame"))
    {
        bind.staticControl(40205, "/player-balance-ingame-label", kLobbyShown, m_lblCapBalanceInGame);
        bind.staticControl(40204, "/player-balance-ingame", kLobbyShown, m_lblBalanceInGame);
    }
    if (bind.hasNode("/player-balance-available-label"))
    {
        bind.staticControl(40207, "/player-balance-available-label", kLobbyShown, m_lblCapBalanceAvailable);
        bind.staticControl(40208, "/player-balance-available", kLobbyShown, m_lblBalanceAvailable);
    }
}

void CMainLobby::loadRatingColors()
{
    // Clearing comes before the node test, so a skin without colours leaves an empty list and
    // updateRatingDisplay then keeps the label's font. The first entry belongs to rating 1, not to
    // rating 0.
    m_ratingColors.clear();
    const CLobbyBinder bind(*this);
    if (!bind.hasNode("/rating_colors"))
        return;
    std::vector<zad::base::xml::CXmlElem> children;
    bind.loader().findNode(bind.path("/rating_colors")).children("rating_color", children);
    for (const zad::base::xml::CXmlElem& child : children)
    {
        // A colour the skin leaves out moves the later ones up one rating.
        if (child.hasAttribute("color"))
            m_ratingColors.push_back(Poker::gui::parseSkinColor(child.attribute("color").value()));
    }
}

}  // namespace Poker::forms
