// The client program's language switch, chosen as a player chooses it, read back in the running
// lobby and table windows (the fixtures are in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

// The lobby's application-language menu: German and then English, chosen with a table window
// open. Both windows show the chosen language's texts (the lobby's buttons and menu, the table's
// buttons), and English comes back whole.
TEST_F(ClientProgramLoginTest, TheLanguageMenuSwitchesTheLobbyAndAnOpenTableToGermanAndBack)
{
    zad::localroom::LocalRoomOptions options;
    options.stepMs = 200;
    options.handPauseMs = 500;
    options.turnTimeoutMs = 60000;
    options.seed = 7;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString shots = QString::fromUtf8(::testing::TempDir().c_str());
    stepLimitMs = "20000";
    // The lobby's log-out and settings buttons and its settings command; the table's settings and
    // table information buttons.
    const auto texts = [](const char* logout, const char* settings, const char* settingsCommand,
                          const char* tableSettings, const char* tableInfo) {
        return QStringList{QString("text 40111 ") + logout, QString("text 12866 ") + settings,
                           QString("text 40196 in 40111 ") + settingsCommand,
                           QString("text 11783 in 11612 ") + tableSettings, QString("text 11774 in 11612 ") + tableInfo};
    };
    // The application languages' commands: English first, German fifth.
    const QString english = "command 40111 41000";
    const QString german = "command 40111 41004";
    const QStringList report = drive(
        riversideTable() + QStringList{"grab 11612 " + shots + "client_program_language_table_before.png"} +
        texts("Log out", "Settings", "Settings...", "Settings", "Table info") + QStringList{german} +
        texts("Abmelden", "Optionen", "Einstellungen...", "Optionen", "Tischinfo") +
        QStringList{"grab 40111 " + shots + "client_program_language_lobby_de.png",
                    "grab 11612 " + shots + "client_program_language_table_de.png", english} +
        texts("Log out", "Settings", "Settings...", "Settings", "Table info") +
        QStringList{"grab 40111 " + shots + "client_program_language_lobby_en.png",
                    "grab 11612 " + shots + "client_program_language_table_en.png"});
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.last(), "end") << report.join('\n').toStdString();
}

}  // namespace
}  // namespace zad::test
