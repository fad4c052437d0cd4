// The client program tests of the table's hot keys and its chat line: where the keyboard goes
// once the player chatted, through the real client at the local room (the fixtures are in
// client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramHotKeysTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_hot_keys_", names); }

    // The local room keeping alice's options in a folder of the test, where they already turn
    // the table hot keys on, as a player who once ticked them in Options finds them.
    std::unique_ptr<zad::localroom::CLocalRoom> roomWithHotKeysOn()
    {
        const QString folder = home.path() + "/local-room-data";
        if (!QDir().mkpath(folder))
            return nullptr;
        QFile kept(folder + "/player-options.txt");
        if (!kept.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return nullptr;
        kept.write("option\talice\tTableHotKeys_UseHotKeys\t1\n");
        kept.close();
        zad::localroom::LocalRoomOptions options;
        options.dataFolder = folder.toStdString();
        options.stepMs = 200;
        options.handPauseMs = 500;
        options.turnTimeoutMs = 90000;
        options.seed = 7;
        return startLocalRoom(options);
    }
};

// The local room's Riverside.
constexpr std::uint32_t kRiverside = 102;

// With the hot keys on, a line typed into the table's chat line (11604) and sent with Enter is
// the room's; a click on the felt then takes the keyboard from the chat line (a Qt Quick table
// window only activated itself, and the line kept it), so that the next keys are the table's:
// "k" (Call) and Enter reach the room as no second chat line.
TEST_F(ClientProgramHotKeysTest, AClickOnTheFeltTakesTheKeyboardFromTheChatLine)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = roomWithHotKeysOn();
    ASSERT_NE(local, nullptr);
    stepLimitMs = "30000";
    const QString sent = driver.path() + "/chat-sent";
    std::size_t chatLines = 0;
    runOn = [&]
    {
        chatLines = cashTableOf(*local, kRiverside).chatLines;
        if (chatLines > 0 && !QFileInfo::exists(sent))
        {
            QFile mark(sent);
            mark.open(QIODevice::WriteOnly);
        }
        return false;
    };
    const QStringList report = drive(typedLogin() + seatedAtRiverside() + QStringList{
        // The welcome panel that sitting down shows keeps the keys from the table: its Close, at
        // the top of the window.
        "shows 11612 Close",
        "click 11612 window at 400 4",
        "sleep 1000",
        "click 11604",
        "type 11604 hello",
        "press 11604 Return",
        "file " + sent,
        // The room's answer empties the chat line and gives it the keyboard again.
        "sleep 1000",
        "grab 11612 " + shot("chat_sent"),
        // The felt left of the board, clear of every seat.
        "click 11612 window at 200 250",
        "press 11612 K",
        "press 11612 Return",
        "sleep 1500",
        "grab 11612 " + shot("after_felt_click"),
    });
    keepShots({"chat_sent", "after_felt_click"});
    expectEnd(report);
    EXPECT_EQ(cashTableOf(*local, kRiverside).chatLines, 1u)
        << "the keys typed after the click on the felt went into the chat line and were sent";
}

}  // namespace
}  // namespace zad::test
