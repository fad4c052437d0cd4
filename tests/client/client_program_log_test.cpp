// The client program tests of what the client's own log says of a session at the local room: a
// warning there names a fault, so a session that went well leaves none of the kinds below (the
// fixtures are in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramLogTest : public ClientProgramLoginTest
{
protected:
    QString logFile() const { return data + "/VantorPoker/Vantor Poker/logs/log.txt"; }

    // The log's records (a record's continuation lines joined to it) that hold the text.
    QStringList recordsHolding(const QString& text) const
    {
        QStringList records;
        for (const QString& line : readLines(logFile()))
        {
            const bool start = line.startsWith('-') && line.size() > 6 && line.at(6) == ':';
            if (start || records.isEmpty())
                records << line;
            else
                records.last() += "\n" + line;
        }
        QStringList holding;
        for (const QString& record : records)
            if (record.contains(text))
                holding << record;
        return holding;
    }
};

// The local room's client configuration holds every value the client reads from it: a login and
// a table window opened leave no warning of a key missing from it in the client's log.
TEST_F(ClientProgramLogTest, TheLocalRoomsConfigurationLacksNoKeyTheClientReads)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(riversideTable() + QStringList{"sleep 1000"});
    expectEnd(report);
    ASSERT_FALSE(recordsHolding("ConfigureClient").isEmpty()) << "the log shows no configuration received";
    const QStringList missing = recordsHolding("not found in /mini-config");
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " records:\n" << missing.join('\n').toStdString();
}

// Logging out is answered by the lobby as logged out: the answer to the player's own request is
// no server error, so the log keeps no error record of it (it had "Server: " with nothing after).
// The player logs in again afterwards: the lobby answers in order, so the logout's answer has
// come and been taken by the time the second login is.
TEST_F(ClientProgramLogTest, LoggingOutLogsNoServerError)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    stepLimitMs = "20000";
    const QStringList report =
        drive(typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "sleep 1000", "click 40111",
                                         "wait 40101"} +
              typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"});
    expectEnd(report);
    ASSERT_FALSE(recordsHolding("MESSAGE Logout[").isEmpty()) << "the log shows no logout sent";
    const QStringList errors = recordsHolding("[CC.NotificationSinkBase] Server:");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The client tells every page it shows of the player logging in and out ("pokerWidgets.send"
// with the player's id): the local room's support chat and the pages beside its cashier (the
// deposit and withdrawal windows) take that news as its other pages do, so the web views log no
// script error of them ("js: Uncaught ReferenceError: pokerWidgets is not defined").
TEST_F(ClientProgramLogTest, TheSupportChatAndTheCashiersWindowsTakeThePlayersNews)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The support chat (its Close is 100001) shown while logged out, the player logging in under
    // it; then the cashier's deposit window (its Deposit page's button) shown beside the chat
    // while the player logs out.
    const QStringList report = drive(QStringList{"wait 40101", "click 12872", "loaded 100001", "sleep 500"} +
                                     typedLogin() +
                                     QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "sleep 1500",
                                                 "command 40111 40105", "loaded 10445",
                                                 "click 10445 window at 123 55", "sleep 500",
                                                 "click 10445 window at 140 209", "loaded 7 in 13501",
                                                 "sleep 500", "click 40111", "wait 40101", "sleep 1500"});
    expectEnd(report);
    ASSERT_FALSE(recordsHolding("MESSAGE Logout[").isEmpty()) << "the log shows no logout sent";
    const QStringList errors = recordsHolding("js: ");
    EXPECT_TRUE(errors.isEmpty()) << errors.size() << " records:\n" << errors.join('\n').toStdString();
}

}  // namespace
}  // namespace zad::test
