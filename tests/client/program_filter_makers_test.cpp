// The program's makers of the filter bars and view-filter dialogs, seen from the main lobby on
// the test skin: each table list's bar, and the filter button running each dialog.
#include "client/program_filter_makers.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/skins_manager.h"
#include "lobby/filters/chinese_tables_filter_panel.h"
#include "lobby/filters/rapid_table_filter_panel.h"
#include "lobby/filters/sit_and_go_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_pot_filter_panel.h"
#include "lobby/filters/tournaments_view_filter_skinnable_dialog.h"
#include "lobby/lobby_modes.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::forms::CViewFilterSkinnableDialogBase;
using Poker::utils::TTFilterTables;
using zad::base::CStringUtf8;
namespace LobbyMode = Poker::forms::LobbyMode;

// Using declarations turn the lobby's protected members public here, so the tests can press its
// buttons and read its panels without going through real mouse input.
class ProbeLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    // Does nothing, so the lobby's own start-up work stays out of these tests; the fixture calls
    // setupControls itself.
    void initDialog() override {}
    void refreshList() override
    {
        // Counts first and then runs the real refresh, so the tests measure the lobby's behaviour
        // and do not replace it.
        ++refreshes;
        CMainLobby::refreshList();
    }
    int refreshes = 0;

    using CMainLobby::applyModeFilterPanel;
    using CMainLobby::m_btnFilter;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_chkUseFilter;
    using CMainLobby::m_filterPanels;
    using CMainLobby::showFilterPanelForMode;
};

// Most of what SetUp changes is shared by the whole process: the idiom, the screen size, the
// makers, the string bundle and the filter instances. TearDown puts these back or clears them, so
// a new global setting made here needs its counterpart there.
class ProgramFilterMakersTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, which outlasts this
        // call, so they are static. An application that already exists is reused.
        static int argc = 1;
        static char name[] = "program_filter_makers_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        // The filters are shared instances. They are reset before and after each test, or a
        // hide-full tick left by one test would show up in the next.
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // The makers are registered before the lobby is built, so that the bars it sets up come
        // from the program's own makers.
        CLobbyPanelFactories makers;
        Poker::main::addFilterMakers(makers);
        Poker::forms::setLobbyPanelFactories(makers);
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        // The copy is taken before load changes the bundle, because TearDown restores the earlier
        // texts from it.
        m_savedStrings = global.bundle;
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        lobby = std::make_unique<ProbeLobby>(&model, &pump);
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
    }
    void TearDown() override
    {
        lobby->close(-1);
        lobby.reset();
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        // Runs the pending deleteLater deletions now, while the test's strings, idiom and filters
        // are still in place; no event loop runs here that would do it before they are put back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            // The inner block releases the lock as soon as the bundle is restored, before the
            // remaining resets.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle = m_savedStrings;
        }
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    // Presses the filter button; once the dialog runs, `act` gets it and ends it.
    std::string runFilterDialog(const std::function<void(CViewFilterSkinnableDialogBase&)>& act)
    {
        // Stays "none" when no filter dialog comes up, so the caller's comparison with a node name
        // fails with a readable value.
        std::string kind = "none";
        // Queued before the click, because onClick does not return until the modal dialog has
        // ended. The zero timer fires inside the dialog's own event loop, where the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(modal);
            auto* dialog = dynamic_cast<CViewFilterSkinnableDialogBase*>(window);
            if (dialog == nullptr)
            {
                // An unexpected modal window is closed here; left open, it would keep onClick from
                // returning and the test would hang.
                if (modal != nullptr)
                    modal->close();
                return;
            }
            // The name is read before act runs, since act ends the dialog.
            kind = std::string(dialog->getSkinNodeName().c_str());
            act(*dialog);
        });
        lobby->onClick(&lobby->m_btnFilter);
        return kind;
    }
    std::vector<std::int32_t> takePosted()
    {
        // Empties the queue in the order take hands the notifications out, so a second call sees
        // only what was posted in between.
        std::vector<std::int32_t> types;
        while (std::unique_ptr<Poker::cdm::CNotification> n = model.notifications().take())
            types.push_back(n->type());
        return types;
    }

    // Declared ahead of the pump and the lobby, which both hold its address; members are destroyed
    // in reverse order, so the model goes after them.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<ProbeLobby> lobby;

private:
    CStringBundle m_savedStrings;
    int m_idiom = 0;
};

// The Chinese lists get the Chinese bar with their own filter, the rapid list the rapid bar.
TEST_F(ProgramFilterMakersTest, EachTableListShowsItsBarWithItsFilter)
{
    // Slots 2 and 5 of the panel array are expected to hold these bars. The cast gives null for a
    // bar of another class, and the assertions below then stop the test before it is used.
    auto* chinese = dynamic_cast<Poker::forms::CChineseTablesFilterPanel*>(lobby->m_filterPanels[2]);
    auto* rapid = dynamic_cast<Poker::forms::CRapidTableFilterPanel*>(lobby->m_filterPanels[5]);
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(rapid, nullptr);
    // Two bars serve four modes. The Chinese bar has to change its filter between the first and
    // second rows, while both open-face rows share one filter instance.
    const struct
    {
        std::int32_t mode;
        Poker::forms::CTablesFilterPanel* bar;
        Poker::utils::TTFilter* filter;
    } cases[] = {
        {LobbyMode::Chinese, chinese, &TTFilterTables::chineseInstance()},
        {LobbyMode::FirstOpenFace, chinese, &TTFilterTables::chineseOFInstance()},
        {LobbyMode::LastOpenFace, chinese, &TTFilterTables::chineseOFInstance()},
        {LobbyMode::FastFold, rapid, &TTFilterTables::instance()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        lobby->showFilterPanelForMode(c.mode);
        lobby->applyModeFilterPanel(c.mode);
        EXPECT_FALSE(c.bar->isHidden());
        // The cast gives both branches the common base type; the two panel classes do not convert
        // to each other.
        Poker::forms::CTablesFilterPanel* other = c.bar == chinese ? static_cast<Poker::forms::CTablesFilterPanel*>(rapid)
                                                                   : chinese;
        EXPECT_TRUE(other->isHidden());
        EXPECT_EQ(c.bar->filter(), c.filter);
    }
    // A tick on the Chinese bar filters the Chinese list at once through the lobby.
    lobby->showFilterPanelForMode(LobbyMode::Chinese);
    // The loop ended on the rapid list, so the Chinese filter is put back on its bar before the
    // tick, which would otherwise land in the open-face filter.
    lobby->applyModeFilterPanel(LobbyMode::Chinese);
    chinese->hideFullBox()->setChecked(true, true);
    EXPECT_TRUE(TTFilterTables::chineseInstance().m_hideFull);
    EXPECT_FALSE(TTFilterTables::instance().m_hideFull);
    EXPECT_TRUE(takePosted().empty());
}

// The filter button runs the dialog of the shown list; OK applies and refreshes, Cancel does not.
TEST_F(ProgramFilterMakersTest, TheFilterButtonRunsEachListsDialog)
{
    // Tournaments and sit-and-go post the same notification, so it is the node name that tells
    // their dialogs apart.
    const struct
    {
        Poker::scl::CWidgetButton* tab;
        const char* node;
        std::int32_t notification;
    } cases[] = {
        {&lobby->m_btnGtHoldem, "/tables_view_filters", Poker::cdm::NTTablesFilterChanged},
        {&lobby->m_btnGtTourn, "/tournaments_view_filters", Poker::cdm::NTTournamentsFilterChanged},
        {&lobby->m_btnGtSitNGo, "/sit-and-go_view_filters", Poker::cdm::NTTournamentsFilterChanged},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.node);
        lobby->onClick(c.tab);
        // Discards whatever the tab change itself posted, so the checks below see only the
        // dialog's notifications.
        takePosted();

        // Picking a tab may refresh the list too, so the count is taken after it and the checks
        // compare differences: none for Cancel, exactly one for OK.
        int refreshes = lobby->refreshes;
        EXPECT_EQ(runFilterDialog([](CViewFilterSkinnableDialogBase& dialog) { dialog.cancelButton().click(); }),
                  c.node);
        EXPECT_EQ(lobby->refreshes, refreshes);
        EXPECT_TRUE(takePosted().empty());

        refreshes = lobby->refreshes;
        EXPECT_EQ(runFilterDialog([](CViewFilterSkinnableDialogBase& dialog) { dialog.okButton().click(); }), c.node);
        EXPECT_EQ(lobby->refreshes, refreshes + 1);
        EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{c.notification}));
    }
    // The tables dialog got the list's letter: Hold'em shows the pot-type radios.
    lobby->onClick(&lobby->m_btnGtHoldem);
    // The panel is read inside the callback, while the dialog still exists. The flag stays false
    // if the dialog never runs, and a dialog of another class makes the reference cast throw.
    bool potShown = false;
    runFilterDialog([&](CViewFilterSkinnableDialogBase& dialog) {
        auto& tables = dynamic_cast<Poker::forms::CTablesViewFilterSkinnableDialog&>(dialog);
        potShown = tables.potPanel() != nullptr && !tables.potPanel()->potRadio(0).isHidden();
        dialog.cancelButton().click();
    });
    EXPECT_TRUE(potShown);
}

}  // namespace
