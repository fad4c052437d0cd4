/*
 * Checks how the application manager loads the game options from an ini file and passes later
 * changes on. A change made on the manager goes to the registered dialogs that also hold options,
 * and for sound and table opening to a switch outside the manager as well. Those two switches, the
 * sound mute and the foreground queue's activation, are shared by the whole process, so the
 * fixture puts them back after each test. Tests that load options write an ini file first, then
 * call loadGameOptions() and compare.
 */
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "gui/foreground_queue.h"
#include "gui/poker_dialog.h"
#include "services/skinned/sound_provider.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_options_test
{

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;
using namespace managertest;

// A window-less dialog registered with the manager; some of them show options.
class PlainDialog : public Poker::gui::IPokerDialog
{
public:
    explicit PlainDialog(Poker::gui::CPokerDialogsHolder* holder) : IPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/plain"; }
    CStringUtf8 getDialogId() const override { return "plain"; }
};

// The second base is what openOptionHolders() selects on: a registered PlainDialog without it is
// left out of the list.
class OptionsDialog : public PlainDialog, public Poker::gui::CGameOptionsHolder
{
public:
    using PlainDialog::PlainDialog;
};

class AppManagerOptionsTest : public AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function, so it has to be
        // checked here before a manager is built on a missing home.
        if (HasFatalFailure())
            return;
        manager = std::make_unique<CAppManager>(nullptr, programPath(), runPath());
        iniPath = (home.path() + "/options.ini").toStdString();
        manager->setGameOptionsSettingsPath(iniPath.c_str());
        Poker::cc::setSoundsMuted(false);
    }
    void TearDown() override
    {
        // The manager goes before the switches are restored, so nothing it does while being
        // destroyed can undo the reset.
        manager.reset();
        Poker::cc::setSoundsMuted(false);
        Poker::gui::CForegroundQueue::instance().setActivateOnFront(true);
    }

    // A file of its own each time: the settings store keeps what it read of a path.
    void writeIni(const char* text)
    {
        // Static because gtest builds a new fixture object for each test; the count runs on,
        // giving options-1.ini, options-2.ini and so forth.
        static int serial = 0;
        iniPath = (home.path() + "/options-" + QString::number(++serial) + ".ini").toStdString();
        manager->setGameOptionsSettingsPath(iniPath.c_str());
        QFile file(QString::fromStdString(iniPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text is flushed when the QFile is destroyed on return, so the file is complete
        // before the caller loads it.
        file.write(text);
    }

    std::string iniPath;
    std::unique_ptr<CAppManager> manager;
};

TEST_F(AppManagerOptionsTest, TheMenusOfferExactlyTheirCommands)
{
    struct Case
    {
        std::int32_t code;
        bool known;
    };
    // 40114 and 40215 lie between known codes, so a plain range check would fail here. The last
    // two try a known code with its sign turned and the largest 32-bit value.
    for (const Case c : {Case{40001, true}, Case{40149, true}, Case{40112, true}, Case{40222, true},
                         Case{40000, true}, Case{40215, false}, Case{40114, false}, Case{-40001, false},
                         Case{2147483647, false}})
        EXPECT_EQ(CAppManager::isKnownActionCode(c.code), c.known) << c.code;
}

TEST_F(AppManagerOptionsTest, ChangesReachTheOptionWindowsAmongTheOpenDialogsAndTheSoundSwitch)
{
    OptionsDialog first(manager.get());
    PlainDialog plain(manager.get());
    OptionsDialog second(manager.get());
    // The keys put second ahead of first, the reverse of their construction, so a list in
    // construction order would fail below.
    manager->registerPokerDialog(&second, "a-second");
    manager->registerPokerDialog(&plain, "b-plain");
    manager->registerPokerDialog(&first, "c-first");
    {
        const auto holders = manager->openOptionHolders();
        ASSERT_EQ(holders.size(), 2u);
        // In the order of the text IDs.
        EXPECT_EQ(holders[0], static_cast<Poker::gui::CGameOptionsHolder*>(&second));
        EXPECT_EQ(holders[1], static_cast<Poker::gui::CGameOptionsHolder*>(&first));
    }

    manager->setSound(false);
    EXPECT_FALSE(first.getSound());
    EXPECT_FALSE(second.getSound());
    EXPECT_TRUE(Poker::cc::soundsMuted);
    manager->setSound(true);
    EXPECT_TRUE(first.getSound());
    EXPECT_TRUE(second.getSound());
    EXPECT_FALSE(Poker::cc::soundsMuted);

    manager->setAnimation(false);
    EXPECT_FALSE(first.getAnimation());
    // A dialog that went is no longer walked.
    manager->unregisterPokerDialog(&first, "c-first", 0);
    // The dialog called first keeps the false it got while registered; only second receives this
    // true.
    manager->setAnimation(true);
    EXPECT_FALSE(first.getAnimation());
    EXPECT_TRUE(second.getAnimation());
}

TEST_F(AppManagerOptionsTest, TheStartLoadFollowsTheMenusAndSilencesTheSounds)
{
    struct Case
    {
        const char* ini;
        bool sound;
        bool displayBetAmounts;
        bool flagOnAvatar;
    };
    const Case cases[] = {
        // The menus offer DisplayBetAmounts (40112) but not DisplayFlagOnAvatar (40215).
        {"[General]\n", true, true, false},
        {"[General]\nSound=false\nDisplayBetAmounts=false\n", false, false, false},
        {"[General]\nSound=true\nDisplayFlagOnAvatar=true\n", true, true, true},
    };
    // Order matters: the second row leaves sound and bet amounts off, so the third also shows that
    // Sound=true lifts the mute and that an absent DisplayBetAmounts returns to true instead of
    // keeping the earlier false.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ini);
        writeIni(c.ini);
        manager->loadGameOptions();
        EXPECT_EQ(manager->getSound(), c.sound);
        EXPECT_EQ(Poker::cc::soundsMuted, !c.sound);
        EXPECT_EQ(manager->getDisplayBetAmounts(), c.displayBetAmounts);
        EXPECT_EQ(manager->getDisplayFlagOnAvatar(), c.flagOnAvatar);
    }
}

TEST_F(AppManagerOptionsTest, AutoOpenTableDecidesWhetherTheForegroundQueueActivates)
{
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    struct Case
    {
        const char* ini;
        bool autoOpen;
    };
    const Case cases[] = {
        // Absent or not a boolean: the configuration's default (on).
        {"[General]\n", true},
        {"[General]\nAutoOpenTable=false\n", false},
        {"[General]\nAutoOpenTable=maybe\n", true},
        {"[General]\nAutoOpenTable=true\n", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ini);
        writeIni(c.ini);
        // Starts the queue at the opposite of the expected value, so only the load can make the
        // check pass: for "maybe" it is set to false and must come back true.
        queue.setActivateOnFront(!c.autoOpen);
        manager->loadGameOptions();
        EXPECT_EQ(manager->getAutoOpenTable(), c.autoOpen);
        EXPECT_EQ(queue.activateOnFront(), c.autoOpen);
    }

    // A change of the option reaches the switch and the open windows.
    OptionsDialog table(manager.get());
    manager->registerPokerDialog(&table, "table");
    // The last row left the option on, so this is a real change.
    manager->setAutoOpenTable(false);
    EXPECT_FALSE(queue.activateOnFront());
    EXPECT_FALSE(table.getAutoOpenTable());
    manager->setAutoOpenTable(true);
    EXPECT_TRUE(queue.activateOnFront());
    EXPECT_TRUE(table.getAutoOpenTable());
    // The table is destroyed at the end of this body, before TearDown() drops the manager, so it
    // is taken out of the manager first.
    manager->unregisterPokerDialog(&table, "table", 0);
}

TEST_F(AppManagerOptionsTest, TheMainDialogIsForgottenWhenItGoes)
{
    EXPECT_EQ(manager->mainDialog(), nullptr);
    auto lobby = std::make_unique<PlainDialog>(manager.get());
    manager->setMainDialog(lobby.get());
    EXPECT_EQ(manager->mainDialog(), lobby.get());
    // Nobody calls setMainDialog(nullptr): destroying the dialog alone must clear the manager's
    // pointer.
    lobby.reset();
    EXPECT_EQ(manager->mainDialog(), nullptr);
}

}  // namespace

}  // namespace zad_app_manager_options_test
