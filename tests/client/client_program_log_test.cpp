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

}  // namespace
}  // namespace zad::test
