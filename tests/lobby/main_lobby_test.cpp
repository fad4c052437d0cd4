#include "lobby/main_lobby.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump.h"
#include "app/single_instance_guard.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby_run.h"
#include "scl/message_box.h"
#include "scl/screen_size.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

// Copies by pointer and size rather than up to the first null character, so the whole length of
// the text takes part in a comparison.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A side panel that some later part of the client would build; it counts its deletions.
class StandInPanel : public Poker::gui::CWidgetPokerPanel
{
public:
    // The counter is held by reference and must outlive the panel. The tests ensure that by
    // declaring the record before the lobby, since locals are destroyed in reverse order.
    StandInPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, std::string node, int& deleted)
        : CWidgetPokerPanel(model, pump, nullptr, true), m_node(std::move(node)), m_deleted(deleted)
    {
    }
    ~StandInPanel() override { ++m_deleted; }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8(m_node.c_str()); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

private:
    // An owned copy, because the node name handed to a maker may be a temporary.
    std::string m_node;
    int& m_deleted;
};

// What the makers were asked.
struct FactoryCalls
{
    // One entry per maker call, written as the maker's label, a space and the skin node, for
    // example "promotions /mainlobby/rewards_panel".
    std::vector<std::string> calls;
    // Shared by the panels made from this record, so it gives the total number destroyed, whether
    // by the lobby's destructor or by unwinding.
    int deleted = 0;
    // Kept so that a test can play the casino panel's part and call back into the lobby.
    CLobbyPanelFactories::CategoriesCallback casinoCallback;
    std::function<void()> spinCallback;
    // Compared with the label only, without the node: "casino0 -1" matches, "casino0 -1
    // /mainlobby/casino_panel" does not. Left empty it matches no maker, since each label has
    // text.
    std::string throwAt;  // the maker that throws instead of answering
};

// The makers capture the record by reference, so an installed set may only be called while its
// record lives. TearDown puts an empty set in its place once the test body has ended.
CLobbyPanelFactories standIns(FactoryCalls& record)
{
    CLobbyPanelFactories f;
    // Common end of the five makers: log the call, throw if this label was chosen, otherwise build
    // a panel. It is copied into each maker, but the copies still refer to the same record.
    auto make = [&record](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          const std::string& what, const std::string& node) -> CLobbyPanelFactories::Panel {
        // Logged before the throw, so a maker that fails still shows up in the list.
        record.calls.push_back(what + " " + node);
        if (record.throwAt == what)
            throw std::runtime_error("the " + what + " panel could not be made");
        return std::make_unique<StandInPanel>(model, pump, node, record.deleted);
    };
    // The label joins window kind and categories: kind 0 with categories "-1" gives "casino0 -1".
    // The callback is stored before make runs, so it is there even if make throws.
    f.casinoGamesList = [&record, make](Poker::scl::WindowKind kind, auto model, auto pump, auto callback,
                                        const CStringUtf8& node, const CStringUtf8& categories) {
        record.casinoCallback = callback;
        return make(model, pump, "casino" + std::to_string(kind) + " " + str(categories), str(node));
    };
    f.sportsBookBanner = [make](Poker::scl::WindowKind kind, auto model, auto pump, const CStringUtf8& node) {
        return make(model, pump, "sportsbook" + std::to_string(kind), str(node));
    };
    // The opaque pointer is reduced to " none" or " some", because an address could not be
    // compared with a fixed expected string.
    f.promoBanner = [make](Poker::scl::WindowKind kind, auto model, auto pump, const CStringUtf8& node, void* opaque) {
        return make(model, pump, "promo" + std::to_string(kind) + (opaque == nullptr ? " none" : " some"), str(node));
    };
    f.promotionsBanner = [make](auto model, auto pump, const CStringUtf8& node) {
        return make(model, pump, "promotions", str(node));
    };
    // This maker receives no skin node, so "-" fills that place and the logged call reads "spin
    // -".
    f.spinAndGo = [&record, make](auto model, auto pump, std::function<void()> onRegistered) {
        record.spinCallback = onRegistered;
        return make(model, pump, "spin", "-");
    };
    return f;
}

// The lobby with its members in view.
class ProbeLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_casinoCategoryTabs;
    using CMainLobby::m_casinoGamesPanel;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeBars;
    using CMainLobby::m_gameTypeItems;
    using CMainLobby::m_promoBannerPanel;
    using CMainLobby::m_promotionsPanel;
    using CMainLobby::m_rewardsPanel;
    using CMainLobby::m_spinAndGoPanel;
    using CMainLobby::m_sportsBookPanel;

    // Replaces the lobby's own handling with a two-digit entry: tables true and details false is
    // logged as "10".
    void requestShownList(bool tables, bool details) override
    {
        requests.push_back(std::to_string(tables) + std::to_string(details));
    }
    // The base version is not called, so a notification that gets here is only noted by its type
    // and has no further effect on the lobby.
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        received.push_back(notification.type());
    }

    // Every initial value the construction fixes, as "name=value" lines.
    std::vector<std::string> initialValues() const
    {
        // Related members are folded into one line each to keep the expected list short. A
        // mismatch therefore names a group, and the member at fault has to be looked up in the
        // expression that built the line.
        std::vector<std::string> v;
        auto add = [&v](const std::string& name, long long value) { v.push_back(name + "=" + std::to_string(value)); };
        // Two timer ids packed into one number: 2000 * 1000000 + 2001 gives 2000002001. The next
        // line does the same with 2002 and 2003.
        add("timers", m_timerSelectionRefresh * 1000000LL + m_timerListRefresh);
        add("timers2", m_timerClock * 1000000LL + m_timerLobbyStats);
        add("tablesListPeriod", m_tablesListPeriod);
        add("tournamentsListPeriod", m_tournamentsListPeriod);
        add("lobbyStatsPeriod", m_lobbyStatsPeriod);
        add("currentView", m_currentView);
        add("selectedTournamentId", m_selectedTournamentId);
        add("ticketRequest", m_ticketRequestTournamentId + m_ticketRequestContext);
        add("playMoneyHighlight", m_playMoneyHighlight);
        // Seven members added together and expected to give 0. A different sum tells how far off
        // the group is, not which member changed.
        add("flags", m_listRefreshArmed + m_serverStateReady + m_cashierOnlyForAuthorized +
                         m_showMoneyControlsUnauthorized + m_hasTakeSeatButton + m_playMoneyTextColor +
                         m_shownLobbyAmount);
        add("tableLabelColor", m_tableLabelStyle.baseColor);
        add("tournamentLabelColor", m_tournamentLabelStyle.baseColor);
        // Becomes 1 only if both label styles start without an image.
        add("labelImages", m_tableLabelStyle.image.isNull() && m_tournamentLabelStyle.image.isNull());
        const std::int32_t idx[] = {m_idxAll,       m_idxOmahaFamily, m_idxOmahaMenu,    m_idxStudFamily,  m_idxStudMenu,
                                    m_idxChineseFamily, m_idxDrawFamily, m_idxLowballMenu, m_idxCashGamesMenu,
                                    m_idxExtra50,   m_idxExtra40,     m_idxRapid,        m_idxPromo,       m_idxRewards,
                                    m_idxMixed,     m_idxExtra53,     m_idxExtra53Menu,  m_idxExtra54,     m_idxExtra55,
                                    m_idxSpins};
        // Counts the indexes that equal -1 instead of adding them up, so values cannot cancel out.
        // The array holds 20 entries and the test expects 20; an index added here needs that
        // number raised too.
        int minusOnes = 0;
        for (std::int32_t i : idx)
            minusOnes += i == -1 ? 1 : 0;
        add("idxMinusOne", minusOnes);
        const std::int32_t groups[] = {m_grpPotTypeTabs,   m_grpScheduledTypeTabs, m_grpSngTypeTabs,
                                       m_grpSpecialTournTypeTabs, m_grpStakesTabs, m_grpGroupActivityTabs,
                                       m_grpFilterRow,     m_grpGameTablesList,    m_grpChineseTablesList,
                                       m_grpOpenFaceTablesList, m_grpAllTablesList, m_grpMixedTablesList,
                                       m_grpRummyTablesList, m_grpTournamentsList, m_grpSitAndGoList,
                                       m_grpSpinAndGoList, m_grpMyTournamentsList, m_grpSpinAndGoPanel,
                                       m_grpTopTabRow,     m_grpCashTabRow,        m_grpPromoBanner};
        // Despite its name this is a count of the non-zero groups, so 0 means that none of the
        // listed layout groups has been assigned yet.
        long long groupSum = 0;
        for (std::int32_t g : groups)
            groupSum += g == 0 ? 0 : 1;
        add("layoutGroups", groupSum);
        // Joined with a bitwise or, which gives 0 only when each colour is 0. One set bit in one
        // of them is enough to change the line.
        add("colours", m_clrActivatedItem | m_clrActivatedItemBg | m_clrHighStakesItem | m_clrHighStakesItemBg |
                           m_clrUserTournamentItem | m_clrUserTournamentItemBg | m_clrStartDateShortPeriod |
                           m_clrStartDateLateReg | m_clrStartDateNoLateReg);
        // Sizes cannot be negative, so a sum of 0 proves that each of these containers is empty.
        add("lists", m_tableList.records().size() + m_tournamentList.records().size() + m_tournamentDetails.size() +
                         m_playerRows.size() + m_ratingColors.size() + m_prizeDistribution.size() +
                         m_layoutGroupIds.size() + m_gameTypeItems.size() + m_webButtons.size() +
                         m_moneyControls.size() + m_casinoCategoryButtons.size() + m_tabCounts.size() +
                         m_tableRowPanels.size() + m_tournamentRowPanels.size() + m_takeSeatButtons.size() +
                         m_tableLabelImageCache.size() + m_tournamentLabelImageCache.size());
        add("countryIcons", m_countryIcons != nullptr);
        // Counts non-null pointers over two loops, first the filter panels and then the single
        // panel members. The test expects 0, so construction alone must leave them unset.
        int framework = 0;
        for (Poker::gui::IPokerPanel* p : m_filterPanels)
            framework += p != nullptr;
        for (Poker::gui::IPokerPanel* p :
             {m_cashierPanel, m_languageButtonPanel, m_infoButtonPanel, m_customTextMessagePanel, m_gameTypeBannerPanel,
              m_selectedTournamentInfoPanel, m_walletPanel, m_moreMenuPanel, m_lobbyTypePanel, m_jackpotContainerPanel,
              m_tablePreviewContainer, m_tablesListBuiltInPanel, m_tournamentsListBuiltInPanel})
            framework += p != nullptr;
        add("frameworkPanels", framework);
        // Scaled by ten to keep one decimal in an integer: a load factor of 1.0 is reported as 10.
        add("takeSeatLoadFactor", static_cast<long long>(m_takeSeatButtons.max_load_factor() * 10));
        // Only a lower bound is checked, since a hash container may round a requested bucket count
        // up to a size of its own choosing.
        add("takeSeatBuckets", m_takeSeatButtons.bucket_count() >= 8);
        add("tabCountsBuckets", m_tabCounts.bucket_count() >= 8);
        return v;
    }

    // Filled by the two overrides above, in order of arrival.
    std::vector<std::string> requests;
    std::vector<std::int32_t> received;
};

// Sets the process-wide state a lobby depends on and puts idiom, screen size and makers back
// afterwards, so that the tests do not depend on their order.
class MainLobbyTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for as long as it exists, which is
        // longer than one SetUp call. Static storage keeps both valid.
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process. The first test to get here creates it,
        // later ones reuse it, and no test deletes it.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        // Has to be read before the next line overwrites it, because TearDown restores this value.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The global string bundle is shared, so its lock is held during the load and released
        // when SetUp returns.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        // Comes first because the installed makers still refer to a record that was local to the
        // finished test body.
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        // Objects passed to deleteLater are destroyed here, while the screen size and idiom of the
        // test are still in force.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

    // Runs pending events and then the deferred deletions. The second call is needed because
    // processEvents, called outside a running event loop, does not carry out deleteLater requests.
    static void onePass()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    int m_idiom = 0;
};

TEST_F(MainLobbyTest, AConstructedLobbyHasItsInitialValuesAndNoWindowTimerOrSinkOnEitherIdiom)
{
    // In the same order as the add calls in initialValues, since the two vectors are compared
    // element by element. Both idioms must give this same list. The colour 4278190335 is
    // 0xFF0000FF.
    const std::vector<std::string> expected = {
        "timers=2000002001", "timers2=2002002003", "tablesListPeriod=30000", "tournamentsListPeriod=600000",
        "lobbyStatsPeriod=30000", "currentView=-1", "selectedTournamentId=0", "ticketRequest=0",
        "playMoneyHighlight=1", "flags=0", "tableLabelColor=4278190335", "tournamentLabelColor=4278190335",
        "labelImages=1", "idxMinusOne=20", "layoutGroups=0", "colours=0", "lists=0", "countryIcons=0",
        "frameworkPanels=0", "takeSeatLoadFactor=10", "takeSeatBuckets=1", "tabCountsBuckets=1"};
    struct Case
    {
        int idiom;
        const char* sportsBook;
    };
    // The idiom changes one thing in the expected calls: on the phone the sports book banner's
    // node name ends in "_xphone".
    const Case cases[] = {{Poker::cc::kIdiomDesktop, "sportsbook0 /mainlobby/sportsbook_banner_panel"},
                          {Poker::cc::kIdiomPhone, "sportsbook0 /mainlobby/sportsbook_banner_panel_xphone"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.idiom);
        Poker::cc::setUiIdiom(c.idiom);
        FactoryCalls record;
        Poker::forms::setLobbyPanelFactories(standIns(record));
        Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
        Poker::cc::CNotificationPump pump(&model, false);
        {
            // The inner block ends the lobby's life before the record's, so the deletions can be
            // read after it.
            ProbeLobby lobby(&model, &pump);
            EXPECT_EQ(lobby.initialValues(), expected);
            EXPECT_FALSE(lobby.isValid());
            EXPECT_FALSE(lobby.autoDelete());
            EXPECT_EQ(str(lobby.getDialogId()), "/mainlobby");
            EXPECT_EQ(str(lobby.getSkinNodeName()), "/mainlobby");
            // The ids are the four packed into the "timers" and "timers2" lines. The ids are fixed
            // at construction, but no timer exists under them yet.
            for (int id = 2000; id <= 2003; ++id)
                EXPECT_EQ(lobby.timer(id), nullptr) << id;
            EXPECT_FALSE(lobby.sink().isAttached());
            EXPECT_TRUE(lobby.registeredDialogs().empty());
            EXPECT_EQ(lobby.holder(), nullptr);
            EXPECT_TRUE(Poker::gui::IPokerDialog::isAlive(&lobby));

            // The bars' keys are present from the start, each with a null bar. Code that looks up
            // one of these five keys therefore finds an entry, but must still check the bar
            // itself.
            std::vector<std::int32_t> keys;
            for (const auto& [key, bar] : lobby.m_gameTypeBars)
            {
                keys.push_back(key);
                EXPECT_EQ(bar, nullptr);
            }
            EXPECT_EQ(keys, (std::vector<std::int32_t>{-1, 1, 4, 12, 23}));

            // The makers in construction order, with the lobby's arguments (window kind 0).
            const std::vector<std::string> calls = {"spin -",
                                                    "promotions /mainlobby/promotions_panel",
                                                    "promotions /mainlobby/rewards_panel",
                                                    "casino0 -1 /mainlobby/casino_panel",
                                                    c.sportsBook,
                                                    "promo0 none /mainlobby"};
            EXPECT_EQ(record.calls, calls);
            EXPECT_NE(lobby.m_casinoGamesPanel, nullptr);
            EXPECT_NE(lobby.m_sportsBookPanel, nullptr);
            EXPECT_NE(lobby.m_promoBannerPanel, nullptr);
            // The Spin&Go panel's request is the lobby's list request.
            ASSERT_TRUE(record.spinCallback);
            // Plays the panel reporting a registration. The lobby must answer with tables true and
            // details false, logged as "10", and must not delete a panel in doing so.
            record.spinCallback();
            EXPECT_EQ(lobby.requests, std::vector<std::string>{"10"});
            EXPECT_EQ(record.deleted, 0);
        }
        // Destroyed without a window: exactly the six panels it owns.
        EXPECT_EQ(record.deleted, 6);
    }
}

// With an empty set of makers the constructor has to leave the six panel pointers null instead of
// calling an empty std::function, which would throw. The model and the pump are null too, so
// neither is needed to construct a lobby.
TEST_F(MainLobbyTest, MakersNotInstalledLeaveTheirPanelsOut)
{
    Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
    ProbeLobby lobby(nullptr, nullptr);
    EXPECT_EQ(lobby.m_casinoGamesPanel, nullptr);
    EXPECT_EQ(lobby.m_sportsBookPanel, nullptr);
    EXPECT_EQ(lobby.m_promoBannerPanel, nullptr);
    EXPECT_EQ(lobby.m_spinAndGoPanel, nullptr);
    EXPECT_EQ(lobby.m_promotionsPanel, nullptr);
    EXPECT_EQ(lobby.m_rewardsPanel, nullptr);
    EXPECT_EQ(lobby.m_gameTypeBars.size(), 5u);
}

// When a constructor throws, the object's destructor does not run; only finished members and bases
// are destroyed. The count of deleted panels shows that each panel made so far already had an
// owner.
TEST_F(MainLobbyTest, AThrowingMakerUnwindsThePanelsAlreadyMade)
{
    struct Case
    {
        const char* throwAt;
        int madeBefore;
    };
    // madeBefore is the maker's position in the construction order. "promotions" fails on the
    // first of its two calls, so just the spin panel exists; "casino0 -1" comes after spin and
    // both promotions calls, which makes 3.
    const Case cases[] = {{"spin", 0}, {"promotions", 1}, {"casino0 -1", 3}, {"sportsbook0", 4}, {"promo0 none", 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.throwAt);
        FactoryCalls record;
        record.throwAt = c.throwAt;
        Poker::forms::setLobbyPanelFactories(standIns(record));
        EXPECT_THROW(ProbeLobby(nullptr, nullptr), std::runtime_error);
        EXPECT_EQ(record.deleted, c.madeBefore);
    }
}

// The callback is given a category value, and the lobby selects the first tab whose tag has that
// value before the "|". If none matches, index 0 is selected.
TEST_F(MainLobbyTest, TheCasinoPageSelectsTheFirstCategoryTabWithItsValue)
{
    FactoryCalls record;
    Poker::forms::setLobbyPanelFactories(standIns(record));
    ProbeLobby lobby(nullptr, nullptr);
    // Category buttons come with the handlers; here three made by hand, tagged as the skin tags them.
    Poker::scl::CWidgetButton all(nullptr, true, false);
    Poker::scl::CWidgetButton slotGames(nullptr, true, false);
    Poker::scl::CWidgetButton moreSlots(nullptr, true, false);
    Poker::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    struct Tagged
    {
        Poker::scl::CWidgetButton* button;
        const char* tag;
    };
    // Two buttons share the value 12 on purpose, so the test can tell the first match at index 1
    // from the last at index 2.
    const Tagged tagged[] = {{&all, "all|All games"}, {&slotGames, "12|Slots"}, {&moreSlots, "12|More slots"}};
    for (const Tagged& t : tagged)
    {
        t.button->create(&form, Poker::scl::CPosition(0, 0, 10, 10), CStringUtf8(), Poker::scl::CFontDescription(), 0,
                         -1, nullptr, nullptr);
        t.button->setTag(CStringUtf8(t.tag));
    }
    lobby.m_casinoCategoryTabs.addButtons({&all, &slotGames, &moreSlots});
    // Fatal on failure, because calling an empty std::function in the loop below would throw.
    ASSERT_TRUE(record.casinoCallback);
    struct Case
    {
        const char* categories;
        std::int32_t selected;
    };
    // "12" comes twice so that "-1" and "all" each start from index 1 and have to move the
    // selection back to 0. "12|Slots" is a complete tag and not a value, so it gives 0 and not 1.
    const Case cases[] = {{"12", 1}, {"-1", 0}, {"12", 1}, {"all", 0}, {"99", 0}, {"12|Slots", 0}};
    for (const Case& c : cases)
    {
        record.casinoCallback(CStringUtf8(c.categories));
        EXPECT_EQ(lobby.m_casinoCategoryTabs.selectedIndex(), c.selected) << c.categories;
    }
    // The buttons are locals declared after the lobby and are destroyed before it. Clearing takes
    // them out of the tab group while they still exist.
    lobby.m_casinoCategoryTabs.clear();
}

// Checks the wiring done by the constructor: which statics send their events to the lobby, and
// which buttons have earlyClick set. The tab buttons have it and the plain buttons do not;
// adjustWidth is off for both.
TEST_F(MainLobbyTest, OnlyThePlayerInformationStaticsReportClicksAndOnlyTabButtonsGetTheFirstFlag)
{
    ProbeLobby lobby(nullptr, nullptr);
    const std::vector<Poker::scl::CWidgetStatic*> statics = lobby.playerInfoStatics();
    ASSERT_EQ(statics.size(), 14u);
    for (Poker::scl::CWidgetStatic* label : statics)
        EXPECT_EQ(label->events(), static_cast<Poker::scl::IStaticEvents*>(&lobby));
    const auto tabs = lobby.tabButtons();
    // Written as one term per group of tabs, 105 in total, so a change to one group touches one
    // number.
    EXPECT_EQ(tabs.size(), 6u + 3u + 56u + 4u + 4u + 13u + 6u + 3u + 5u + 5u);
    for (const Poker::scl::CWidgetButton* button : tabs)
    {
        EXPECT_TRUE(button->earlyClick());
        EXPECT_FALSE(button->adjustWidth());
    }
    for (const Poker::scl::CWidgetButton* button : lobby.plainButtons())
    {
        EXPECT_FALSE(button->earlyClick());
        EXPECT_FALSE(button->adjustWidth());
    }
}

// A dialog the lobby opened and that is still open when the lobby goes.
class OpenedDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    // The holder is handed over at construction. The test later checks that this link is cleared
    // when the lobby goes first.
    explicit OpenedDialog(Poker::gui::CPokerDialogsHolder* holder) : CWidgetPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/about"; }
    CStringUtf8 getDialogId() const override { return "about"; }
};

// Separates the end of the window from the end of the object: close removes the window, while
// panels and tab items stay until the lobby itself is destroyed.
TEST_F(MainLobbyTest, DestructionAfterACloseDeletesTheTabItemsOnceAndLeavesOpenDialogsWithoutTheLobby)
{
    FactoryCalls record;
    Poker::forms::setLobbyPanelFactories(standIns(record));
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump(&model, false);
    auto lobby = std::make_unique<ProbeLobby>(&model, &pump);
    lobby->createTopLevel(nullptr);
    ASSERT_TRUE(lobby->isValid());
    lobby->setVisible(true);
    for (int i = 0; i < 3; ++i)
        lobby->m_gameTypeItems.push_back(std::make_unique<Poker::forms::CGameTypeTabItem>());
    // The link is a bare address between siblings, while the vector keeps ownership. Tearing down
    // the items must therefore not delete the parent through it a second time.
    lobby->m_gameTypeItems[1]->parentItem = lobby->m_gameTypeItems[0].get();

    auto dialog = std::make_unique<OpenedDialog>(lobby.get());
    lobby->registerPokerDialog(dialog.get(), CStringUtf8("about"));
    ASSERT_EQ(dialog->holder(), static_cast<Poker::gui::CPokerDialogsHolder*>(lobby.get()));

    // Closing the window leaves the lobby object alive.
    lobby->close(-1);
    // The results of closing are checked only after posted events and deferred deletions have run.
    onePass();
    EXPECT_FALSE(lobby->isValid());
    EXPECT_TRUE(Poker::gui::IPokerDialog::isAlive(lobby.get()));
    EXPECT_EQ(record.deleted, 0);

    lobby.reset();
    EXPECT_EQ(record.deleted, 6);
    // The dialog outlives the lobby here, so its holder must be null by now. Otherwise the
    // dialog's own destruction on the next line could reach a lobby that no longer exists.
    EXPECT_EQ(dialog->holder(), nullptr);
    dialog.reset();
    onePass();
}

// The sink is attached when the window is created, not when the lobby is constructed. A
// notification pumped before that is not kept and delivered later either: only 92 arrives, never
// 91.
TEST_F(MainLobbyTest, ANotificationPumpedBeforeTheWindowNeverReachesTheLobby)
{
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump(&model, false);
    // The pump must not be holding for this test, or the first notification could be missing
    // merely because it was held back.
    pump.release();
    model.setExternalWorker(nullptr);
    ProbeLobby lobby(&model, &pump);
    // Work on the pump may post events to the Qt queue, so the queue is emptied after it. Checking
    // straight after work could miss a delivery.
    auto pass = [&] {
        pump.work();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    model.notifications().push(std::make_unique<Poker::cdm::CNotification>(91, 0u));
    pass();
    EXPECT_TRUE(lobby.received.empty());

    lobby.createTopLevel(nullptr);
    ASSERT_TRUE(lobby.isValid());
    EXPECT_TRUE(lobby.sink().isAttached());
    model.notifications().push(std::make_unique<Poker::cdm::CNotification>(92, 0u));
    pass();
    EXPECT_EQ(lobby.received, std::vector<std::int32_t>{92});
}

// The client's manager started against the room's lobby, without log files and skins of its own.
class StartedManager : public Poker::cc::CAppManager
{
public:
    using CAppManager::CAppManager;
    // Left empty so that starting the manager writes no logs and does not replace the skin chosen
    // by the fixture.
    void initLogging() override {}
    void loadSkins() override {}
};

// Returns void because the fatal gtest assertion inside needs that. If the file cannot be opened,
// only this function is left: the caller goes on, with the failure recorded. The text is flushed
// and the file closed when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A lobby whose window cannot be made.
class NoWindowLobby : public ProbeLobby
{
public:
    using ProbeLobby::ProbeLobby;
    // Construction still succeeds and makes the panels; only the later step of creating the window
    // fails.
    QObject* createWindow(Poker::scl::IWindow*) override { return nullptr; }
};

// Starts a manager on temporary folders and a local server so that runMainLobby can be tested as a
// whole. Environment and configuration are changed for the process, so TearDown has to put them
// back.
class MainLobbyRunTest : public MainLobbyTest
{
protected:
    void SetUp() override
    {
        MainLobbyTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be asked for before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        m_savedData = qgetenv("XDG_DATA_HOME");
        // Set before the manager is constructed, so that lookups through the XDG data folder end
        // up in the temporary directory and not in the user's own.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        QDir(home.path()).mkpath("run");
        QDir(home.path()).mkpath("program");
        config->setEnableWebSocketFrameDistiler(false);
        manager = std::make_unique<StartedManager>(nullptr, CStringUtf8((home.path() + "/program/").toUtf8().constData()),
                                                   home.path() + "/run");
        // The content path is known before the start. The three files must be in place before
        // startApp, and Client.ini points the client at the port the test server is listening on.
        const QString content = QString::fromUtf8(manager->contentPath().c_str());
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        writeFile(content + "strings.txt", "common-string.ok:=OK\n");
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(room.port("lobby")) + "\nEnableWebSockets=false\n");
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));
        // Fatal, since the tests below use the pump and the guard of a manager that is already
        // running.
        ASSERT_TRUE(manager->startApp(false, 1));
        // The started manager's strings replace the test skin's; the lobby's skin stays.
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        // visibleBoxes searches for QMessageBox widgets, so the boxes must not be the skinned
        // kind.
        Poker::scl::setSkinnedMessageBoxes(false);
    }
    void TearDown() override
    {
        // Null when SetUp stopped before creating the manager. Otherwise the manager is stopped
        // before it is destroyed, and the configuration is restored only afterwards.
        if (manager)
        {
            manager->stopApp();
            manager.reset();
        }
        config->setEnableWebSocketFrameDistiler(m_savedWebSockets);
        qputenv("XDG_DATA_HOME", m_savedData);
        MainLobbyTest::TearDown();
    }

    // Hidden boxes are left out, because a box that was answered may remain a top-level widget
    // until its deletion has run.
    static std::vector<QMessageBox*> visibleBoxes()
    {
        std::vector<QMessageBox*> boxes;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                boxes.push_back(box);
        }
        return boxes;
    }

    // Members are initialised in the order they are declared: m_savedWebSockets reads through
    // config, so config must stay above it. The value is thus saved when the fixture is
    // constructed, before SetUp changes the setting.
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    bool m_savedWebSockets = config->enableWebSocketFrameDistiler();
    QByteArray m_savedData;
    QTemporaryDir home;
    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby", zad::test::RoomFraming::Raw, true}}};
    // Declared last and so destroyed first, ahead of the server and the temporary folder it works
    // with.
    std::unique_ptr<StartedManager> manager;
};

// Follows a full run. The checks are made inside the runEventLoop step, since the lobby is the
// main dialog only while that step is running; what is left afterwards is checked once
// runMainLobby has returned.
TEST_F(MainLobbyRunTest, TheLobbyRunsAsTheMainDialogWithTheGuardAndThePumpAndGoesAfterTheLoop)
{
    FactoryCalls record;
    Poker::forms::setLobbyPanelFactories(standIns(record));
    Poker::forms::MainLobbyRunSteps steps;
    ProbeLobby* made = nullptr;
    steps.makeLobby = [&made](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) {
        auto lobby = std::make_unique<ProbeLobby>(model, pump);
        // Only an address for comparison. Ownership goes to runMainLobby with the returned
        // pointer, so it must not be followed after the run.
        made = lobby.get();
        return lobby;
    };
    // The pump starts out holding back. Inside the loop it must have been released, by which time
    // the lobby's sink is attached.
    ASSERT_TRUE(manager->notificationPump()->isHolding());
    // A crash restarts the client once its lobby is shown, from before the guard publishes it.
    std::vector<std::string> restarts;
    steps.setRestartOnCrash = [&](bool on) {
        // Notes the state at the moment of the call. "on shown" means that the main dialog was
        // already set and the guard did not yet publish a window id.
        restarts.push_back(std::string(on ? "on" : "off") + (manager->mainDialog() != nullptr ? " shown" : "") +
                           (manager->instanceGuard().windowId() != 0 ? " published" : ""));
    };
    int loops = 0;
    // Stands in for the real event loop, and its result becomes that of runMainLobby. The lambda
    // returns int, so fatal gtest assertions cannot be used in it; where going on would crash, an
    // explicit check follows the expectation.
    steps.runEventLoop = [&](CMainLobby& lobby) {
        ++loops;
        EXPECT_EQ(restarts, std::vector<std::string>{"on shown"});
        EXPECT_EQ(&lobby, made);
        auto* widget = qobject_cast<QWidget*>(lobby.object());
        EXPECT_NE(widget, nullptr);
        if (widget == nullptr)
            return 0;
        EXPECT_TRUE(widget->isVisible());
        // The skin's size, the menu bar above it and the status bar below it.
        const auto* statusBar = widget->findChild<QStatusBar*>();
        const auto* menuBar = widget->findChild<QMenuBar*>();
        // The skin's 800 by 560 is the form alone. Menu bar and status bar add their actual
        // heights, and a bar that does not exist counts as 0.
        EXPECT_EQ(widget->size(), QSize(800, 560 + (statusBar != nullptr ? statusBar->height() : 0) +
                                                 (menuBar != nullptr ? menuBar->frameGeometry().height() : 0)));
        EXPECT_EQ(manager->mainDialog(), static_cast<Poker::gui::IPokerDialog*>(&lobby));
        EXPECT_EQ(manager->instanceGuard().windowId(), static_cast<std::uint32_t>(widget->winId()));
        EXPECT_FALSE(manager->notificationPump()->isHolding());
        EXPECT_TRUE(lobby.sink().isAttached());
        // The lobby's window, as a player would see it: the skin's size and background.
        const QImage picture = widget->grab().toImage();
        // Saves the picture only when the variable names a folder, as an aid for looking at the
        // result. The pixel check below does not depend on it.
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            picture.save(QString::fromUtf8(folder) + "/main_lobby.png");
        // The mask drops the alpha byte so that only red, green and blue are compared.
        EXPECT_EQ(picture.pixelColor(400, 280).rgb() & 0xFFFFFFu, 0x1E3A2Cu);

        // A box asked for on the main window lands on the lobby's form.
        bool answered = false;
        manager->showWarningMessage(CStringUtf8("Your location could not be checked."), CStringUtf8("Location"),
                                    [&answered](bool) { answered = true; }, true);
        EXPECT_TRUE(lobby.hasMessageBoxes());
        const auto boxes = visibleBoxes();
        EXPECT_EQ(boxes.size(), 1u);
        // A failed expectation does not stop the lambda, so the size is checked again before the
        // first element is used.
        if (boxes.size() == 1)
        {
            EXPECT_EQ(boxes[0]->parentWidget(), widget);
            boxes[0]->button(QMessageBox::Ok)->click();
        }
        // Lets the answered box finish and be deleted, so that it is not counted in the next
        // search.
        onePass();
        EXPECT_TRUE(answered);

        // The location check that refuses the player's region: logged out, told on the lobby.
        const bool savedCheck = config->useGeoLocationCheckForLogin();
        config->setUseGeoLocationCheckForLogin(true);
        {
            // The block releases the lock before the manager is called. The region's entry is put
            // in for %1, so the box should read "Not from Atlantis".
            auto& strings = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(strings.lock);
            strings.bundle.addEntry("error-message.incorrect-location-for-login", "Not from %1");
            strings.bundle.addEntry("geo.region.xx", "Atlantis");
        }
        manager->dataModel()->loginState().setLoggedIn(true);
        manager->onRegionChecked(nullptr, 1.0, 2.0, false, CStringUtf8("geo.region.xx"));
        config->setUseGeoLocationCheckForLogin(savedCheck);
        QElapsedTimer waited;
        waited.start();
        // The box need not be there when onRegionChecked returns. Events are run in short turns
        // until it shows, for at most about three seconds, and the size check after the loop
        // reports a timeout.
        while (visibleBoxes().empty() && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto located = visibleBoxes();
        EXPECT_EQ(located.size(), 1u);
        EXPECT_TRUE(lobby.hasMessageBoxes());
        if (located.size() == 1)
        {
            EXPECT_EQ(located[0]->parentWidget(), widget);
            EXPECT_EQ(located[0]->text(), QStringLiteral("Not from Atlantis"));
            EXPECT_EQ(located[0]->icon(), QMessageBox::Warning);
            located[0]->button(QMessageBox::Ok)->click();
        }
        onePass();

        // A second client finds this one and brings its window forward.
        widget->showMinimized();
        // Uses the same folder as the manager's guard, which is how it can find the running
        // instance and read its window id.
        Poker::cc::CSingleInstanceGuard second(home.path() + "/run");
        second.open();
        EXPECT_TRUE(second.alreadyRunning());
        EXPECT_EQ(second.windowId(), static_cast<std::uint32_t>(widget->winId()));
        EXPECT_TRUE(second.bringRunningInstanceToFront(2000));
        QElapsedTimer timer;
        timer.start();
        // The request is handled by this same thread, so events have to be run here for the window
        // to be restored.
        while ((widget->windowState() & Qt::WindowMinimized) != 0 && timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(widget->windowState() & Qt::WindowMinimized);
        // Differs from both -1, the result when no lobby is shown, and the 0 of the early return
        // above, so it proves that this value was passed through.
        return 7;
    };
    EXPECT_EQ(Poker::forms::runMainLobby(*manager, steps), 7);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(manager->mainDialog(), nullptr);
    EXPECT_EQ(record.deleted, 6);
}

// A window that cannot be created ends the run with -1 before the later stages: the pump is still
// holding, the guard has published no window and the restart setting is untouched. The six panels
// were made, so six must be deleted.
TEST_F(MainLobbyRunTest, AWindowThatCannotBeMadeSkipsTheLoopAndTheLobbyGoesCleanly)
{
    FactoryCalls record;
    Poker::forms::setLobbyPanelFactories(standIns(record));
    Poker::forms::MainLobbyRunSteps steps;
    steps.makeLobby = [](Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) {
        return std::make_unique<NoWindowLobby>(model, pump);
    };
    int loops = 0;
    // Would return 1 if it were ever called, which cannot be mistaken for the expected -1.
    steps.runEventLoop = [&loops](CMainLobby&) { return ++loops; };
    std::vector<std::string> failures;
    steps.showFailure = [&failures](const CStringUtf8& text) { failures.push_back(str(text)); };
    // A client without its lobby never restarts itself after a crash.
    int restarts = 0;
    steps.setRestartOnCrash = [&restarts](bool) { ++restarts; };
    EXPECT_EQ(Poker::forms::runMainLobby(*manager, steps), -1);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(loops, 0);
    // The failure step is not called in this case. It is for an exception during construction, as
    // the next test shows.
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(manager->mainDialog(), nullptr);
    EXPECT_EQ(record.deleted, 6);
    EXPECT_TRUE(manager->notificationPump()->isHolding());
    EXPECT_EQ(manager->instanceGuard().windowId(), 0u);
}

// No makeLobby step is given, so runMainLobby builds the lobby itself, still through the installed
// makers. The exception must not leave runMainLobby: its text goes to the failure step and the
// result is -1.
TEST_F(MainLobbyRunTest, AMakerThatThrowsIsToldInTheBoxAndNoLobbyIsShown)
{
    FactoryCalls record;
    record.throwAt = "casino0 -1";
    Poker::forms::setLobbyPanelFactories(standIns(record));
    Poker::forms::MainLobbyRunSteps steps;
    int loops = 0;
    steps.runEventLoop = [&loops](CMainLobby&) { return ++loops; };
    std::vector<std::string> failures;
    steps.showFailure = [&failures](const CStringUtf8& text) { failures.push_back(str(text)); };
    EXPECT_EQ(Poker::forms::runMainLobby(*manager, steps), -1);
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(failures, std::vector<std::string>{"the casino0 -1 panel could not be made"});
    // Spin and the two promotions panels came before the casino maker, so three panels are
    // unwound.
    EXPECT_EQ(record.deleted, 3);
    EXPECT_EQ(manager->mainDialog(), nullptr);

    // Without a step of its own the program's critical box tells it, captioned with the product.
    steps.showFailure = nullptr;
    // Queued before the run, because the box blocks inside runMainLobby until it is answered. The
    // timer fires in the box's own event loop, checks it and presses OK, which lets the call
    // return.
    QTimer::singleShot(0, [] {
        for (QMessageBox* box : visibleBoxes())
        {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantor Poker"));
            EXPECT_EQ(box->text(), QStringLiteral("the casino0 -1 panel could not be made"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->button(QMessageBox::Ok)->click();
        }
    });
    EXPECT_EQ(Poker::forms::runMainLobby(*manager, steps), -1);
}

}  // namespace

}  // namespace zad_main_lobby_test
