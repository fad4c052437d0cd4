/*
 * Builds and tears down the main lobby dialog around panels that come from the installed factory
 * set, and keeps its casino category tabs in step with the casino page. Construction asks each
 * maker for its panel, passes callbacks that lead back into the lobby, and finally gives the
 * application object the lobby's money-type filters. Destruction withdraws what the application
 * object holds before the members go. The button and label lists at the end are borrowed pointers
 * to members, valid only while the lobby lives.
 */
#include "lobby/main_lobby.h"

#include <string>
#include <utility>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/window.h"
#include "services/skinned/country_icons.h"
#include "utils/skinned/tt_filter_instances.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Appends the node as it stands and adds no separator, so it must bring its own leading slash, as
// "/casino_panel" does.
CStringUtf8 underLobby(const char* node)
{
    CStringUtf8 path(CMainLobby::kSkinNode);
    path.append(node);
    return path;
}

// A category as the casino page and the category tabs compare it: "all" is "-1".
std::string categoryValue(std::string text)
{
    // The comparison is exact and case-sensitive; every other text passes through unchanged.
    return text == "all" ? std::string("-1") : text;
}

// Null when no application services are set or when they are of another type, so each caller tests
// the answer before using it.
Poker::cc::CAppManager* lobbyAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

// The makers must be installed before the lobby is built, because the panels are requested only
// here. Each maker is tested first, since calling an empty std::function throws; a missing one
// leaves the lobby without that panel. The callbacks capture this, so they must not be called once
// the lobby is gone.
CMainLobby::CMainLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : Poker::gui::CWidgetPokerDialog(model, pump, nullptr, true),
      m_spinAndGoPanel(lobbyPanelFactories().spinAndGo
                           ? lobbyPanelFactories().spinAndGo(model, pump, [this] { requestShownList(true, false); })
                           : nullptr),
      m_promotionsPanel(lobbyPanelFactories().promotionsBanner
                            ? lobbyPanelFactories().promotionsBanner(model, pump, underLobby("/promotions_panel"))
                            : nullptr),
      m_rewardsPanel(lobbyPanelFactories().promotionsBanner
                         ? lobbyPanelFactories().promotionsBanner(model, pump, underLobby("/rewards_panel"))
                         : nullptr)
{
    // The dialog base deletes a dialog when its window closes; the lobby is the main function's
    // own object and outlives its window.
    setAutoDelete(false);

    // Makes the lobby the event receiver of the player-info labels; a label left out of
    // playerInfoStatics() is not connected here.
    for (Poker::scl::CWidgetStatic* label : playerInfoStatics())
        label->setEvents(this);

    // The set-up makes the bars themselves.
    for (const std::int32_t key : kGameTypeBarKeys)
        m_gameTypeBars.emplace(key, nullptr);

    // These makers may throw, and the destructor does not run for a half-built lobby. The filters
    // therefore go to the application object only after the last panel is made, so a failure here
    // leaves none registered.
    const CLobbyPanelFactories& factories = lobbyPanelFactories();
    if (factories.casinoGamesList)
    {
        m_casinoGamesPanel = factories.casinoGamesList(
            Poker::scl::WindowKindWidgets, model, pump,
            [this](const CStringUtf8& categories) { selectCasinoCategory(categories); }, underLobby("/casino_panel"),
            CStringUtf8("-1"));
    }
    if (factories.sportsBookBanner)
    {
        // On a phone the node becomes "/sportsbook_banner_panel_xphone"; the suffix has to be
        // added before underLobby puts the lobby's own node in front.
        CStringUtf8 node("/sportsbook_banner_panel");
        if (Poker::cc::isPhoneIdiom())
            node.append("_xphone");
        m_sportsBookPanel =
            factories.sportsBookBanner(Poker::scl::WindowKindWidgets, model, pump, underLobby(node.c_str()));
    }
    if (factories.promoBanner)
        m_promoBannerPanel =
            factories.promoBanner(Poker::scl::WindowKindWidgets, model, pump, CStringUtf8(kSkinNode), nullptr);

    // The application object repairs and selects the money types of the filters the lobby shows.
    if (Poker::cc::CAppManager* app = lobbyAppManager())
        app->setLobbyMoneyTypeFilters(Poker::utils::lobbyMoneyTypeFilters());
}

CMainLobby::~CMainLobby()
{
    // Whatever runs after the lobby must not reach it as the main dialog, however the event loop
    // ended (closing the lobby clears it too, quitting from a banner does not).
    if (Poker::cc::CAppManager* app = lobbyAppManager())
    {
        // Clears the main dialog only if it is still this lobby, so another dialog set in the
        // meantime stays. The filters are replaced by an empty set in either case.
        if (app->mainDialog() == this)
            app->setMainDialog(nullptr);
        app->setLobbyMoneyTypeFilters(Poker::cc::LobbyMoneyTypeFilters{});
    }
    // The tab items refer to the lobby's buttons, which go after them.
    m_gameTypeItems.clear();
}

// Selects the first tab whose category equals the one the casino page reports. When no tab
// matches, the current selection stays as it is.
void CMainLobby::selectCasinoCategory(const CStringUtf8& categories)
{
    const std::string wanted = categoryValue(std::string(categories.c_str(), categories.size()));
    for (std::int32_t i = 0; i < m_casinoCategoryTabs.count(); ++i)
    {
        // The tag is read through the button's IWindow side; a null button or one without that
        // side gives null and is skipped.
        Poker::scl::IButton* button = m_casinoCategoryTabs.buttonAt(i);
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button);
        if (window == nullptr)
            continue;
        const CStringUtf8 tag = window->tag();
        std::string value(tag.c_str(), tag.size());
        // Only the text before the first '|' is the category, and a tag without '|' is taken
        // whole. The cut must come before categoryValue: a tag "all|x" becomes "all" and then
        // "-1", which matches a page that reports "-1", while the uncut tag would match nothing.
        value = categoryValue(value.substr(0, value.find('|')));
        if (value == wanted)
        {
            m_casinoCategoryTabs.select(button);
            return;
        }
    }
}

void CMainLobby::requestShownList(bool tables, bool details)
{
    // Nothing is shown before the game-type tabs choose a view; each view asks for its own list.
    static_cast<void>(tables);
    static_cast<void>(details);
}

// Gives non-const pointers because the constructor sets the event receiver through them. The
// vector is built anew on each call, but the labels stay members of the lobby, so a caller must
// not delete them.
std::vector<Poker::scl::CWidgetStatic*> CMainLobby::playerInfoStatics()
{
    return {&m_stPlayerAvatar,  &m_stPlayerInfoImage, &m_lblRating,       &m_stRatingImage,
            &m_lblPlayerNick,   &m_lblLevel,          &m_lblPlayMoney,    &m_lblRealMoney,
            &m_lblCapRating,    &m_lblCapLevel,       &m_lblCapPlayMoney, &m_lblCapRealMoney,
            &m_lblCapFilteredMoney, &m_lblFilteredMoney};
}

// The list is kept by hand: a new tab button has to be added here to be seen by whoever walks it.
// The pointers are const, so callers can inspect the buttons but not change them through this
// list.
std::vector<const Poker::scl::CWidgetButton*> CMainLobby::tabButtons() const
{
    return {
        &m_btnLobbyTypePoker, &m_btnLobbyType2, &m_btnLobbyType3, &m_btnLobbyType4, &m_btnLobbyType5,
        &m_btnLobbyTypePromo, &m_btnPrivateTypeAll, &m_btnPrivateTypePrivate, &m_btnPrivateTypeFree,
        &m_btnGtAll, &m_btnGtMixed, &m_btnGtHoldem, &m_btnGtOmahaFamily, &m_btnGtOmaha, &m_btnGtOmahaHl,
        &m_btnGtOmaha5, &m_btnGtOmaha5Hl, &m_btnGtOmaha6, &m_btnGtOmaha6Hl, &m_btnGtCourchevel,
        &m_btnGtStudFamily, &m_btnGtStud7, &m_btnGtStud7Hl, &m_btnGtRazz, &m_btnGtDrawFamily, &m_btnGt27td,
        &m_btnGtBadugi, &m_btnGtBadeucy, &m_btnGtBadacey, &m_btnGt7ADraw, &m_btnGtChinese, &m_btnGtChineseF,
        &m_btnGtChineseU, &m_btnGtChineseI, &m_btnGtChineseL, &m_btnGtChineseM, &m_btnGtPineapple,
        &m_btnGtSixPlus, &m_btnGtShortDeck, &m_btnGtTurkish, &m_btnGtExtra40, &m_btnGtRapid, &m_btnGtSitNGo,
        &m_btnGtSpins, &m_btnGtTourn, &m_btnGtLuckyHand, &m_btnGtExtra54, &m_btnGtMyTourns, &m_btnGtPromo,
        &m_btnGtRewards, &m_btnGtRummyPoints, &m_btnGtRummyDeals, &m_btnGtRummyPool, &m_btnOmahaMenu,
        &m_btnGtExtra55, &m_btnGtTelesina, &m_btnGtTelesinaVela, &m_btnGt7ATelesina, &m_btnGt7ATelesinaVela,
        &m_btnCashGamesMenu, &m_btnGtExtra50, &m_btnStudMenu, &m_btnGtChineseFamily, &m_btnLowballMenu,
        &m_btnGtExtra53, &m_btnMoneyTypePlay, &m_btnMoneyTypeReal, &m_btnMoneyTypeJqx, &m_btnMoneyTypeAll,
        &m_btnPotTypeFixed, &m_btnPotTypePotLimit, &m_btnPotTypeUnlimited, &m_btnPotTypeAll,
        &m_btnScheduledTypeAll, &m_btnScheduledTypeRegular, &m_btnScheduledTypeFreeroll,
        &m_btnScheduledTypeSatellite, &m_btnScheduledTypeSpecial, &m_btnScheduledTypeSng,
        &m_btnScheduledTypeMultiFlightQualifying, &m_btnScheduledTypePrivate, &m_btnScheduledCompleted,
        &m_btnScheduledRunning, &m_btnScheduledInADay, &m_btnScheduledInAHour, &m_btnScheduledLateReg,
        &m_btnSngTypeAll, &m_btnSngTypeSingleTable, &m_btnSngTypeMultipleTables, &m_btnSngTypeHeadsUp,
        &m_btnSngTypeSatellite, &m_btnSngTypeSpecial, &m_btnSpecialTournTypeAll, &m_btnSpecialTournTypeProDuel,
        &m_btnSpecialTournTypeZorvic, &m_btnStakesAll, &m_btnStakesHigh, &m_btnStakesMedium, &m_btnStakesLow,
        &m_btnStakesMicro, &m_btnGroupActivityAll, &m_btnGroupActivity1, &m_btnGroupActivity2,
        &m_btnGroupActivity3, &m_btnGroupActivity4};
}

// Holds buttons that tabButtons() does not list; the two lists share no entry, so walking both
// visits no button twice.
std::vector<const Poker::scl::CWidgetButton*> CMainLobby::plainButtons() const
{
    return {&m_btnFilter, &m_btnPlayMoney, &m_btnCustMoney1, &m_btnCreateTable, &m_btnMyTournaments,
            &m_btnSupport, &m_btnGoto, &m_btnGotoTournamentLobby, &m_btnWaitList, &m_btnRegisterForTournament,
            &m_btnUnregisterFromTournament, &m_btnReentryForTournament, &m_btnMySpinTournament,
            &m_btnSpinAndGoRules, &m_btnCashier, &m_btnLogin, &m_btnOAuthLogin, &m_btnLogout, &m_btnSignUpOAuth,
            &m_btnAfterLogin, &m_btnSupportChat, &m_btnChat, &m_btnRefreshExternalBalance, &m_btnBonusInfo,
            &m_btnWebPromotions, &m_btnOffers, &m_btnWallet, &m_btnSettings, &m_btnNotifications, &m_btnMore};
}

}  // namespace Poker::forms
