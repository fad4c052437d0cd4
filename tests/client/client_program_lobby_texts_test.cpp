// The client program tests of what the lobby's lists and corners read at the local room: the
// mixed list's play words, the use-filter box across the cash tabs, the cashier corner's balance
// (the fixtures are in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramLobbyTextsTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_lobby_texts_", names); }

    // Logged in at the local room, the lobby shown.
    static QStringList loggedIn()
    {
        return typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111", "sleep 1000"};
    }

    // Of the default skin's cash row: the Hold'em, Lowball, Mixed and Triton tabs; the mixed
    // list; the lobby's use-filter box.
    static constexpr int kHoldemTab = 10844;
    static constexpr int kLowballTab = 10848;
    static constexpr int kMixedTab = 10849;
    static constexpr int kTritonTab = 10851;
    static constexpr int kMixedList = 10990;
    static constexpr int kUseFilter = 10948;
};

// The mixed list (HORSE Parlour, its only row at 210) has the lobby's play words in its last
// column (its word at 392), as the Hold'em list has; a click on them opens the table.
TEST_F(ClientProgramLobbyTextsTest, TheMixedListOffersItsTableToPlayInItsPlayColumn)
{
    zad::localroom::LocalRoomOptions options;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(loggedIn() + QStringList{
        "click " + QString::number(kMixedTab),
        "cell " + QString::number(kMixedList) + " window at 80 210 HORSE Parlour",
        "sleep 500",
        "grab 40111 " + shot("mixed"),
        "click 40111 window at 392 210",
        "wait 11612",
    });
    keepShots({"mixed"});
    expectEnd(report);
}

// The fast-fold list is filtered by its own bar whatever the box says; leaving it, the box of the
// other cash tabs still reads as the player left it (never ticked here), whichever tab comes next.
TEST_F(ClientProgramLobbyTextsTest, TheUseFilterBoxStaysUntickedOnTabsVisitedAfterTheFastFoldList)
{
    zad::localroom::LocalRoomOptions options;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QString box = QString::number(kUseFilter);
    QStringList steps = loggedIn() + QStringList{"checked " + box + " no"};
    for (const int tab : {kTritonTab, kRummyTab, kLowballTab, kHoldemTab})
        steps += QStringList{"click " + QString::number(kRapidTab), "sleep 800", "click " + QString::number(tab),
                             "sleep 800", "checked " + box + " no"};
    steps += QStringList{"grab 40111 " + shot("after-rapid")};
    const QStringList report = drive(steps);
    keepShots({"after-rapid"});
    expectEnd(report);
}

// Logged in, the cashier corner opens with the real-money balance on its strip under the cashier
// button, named as what it is.
TEST_F(ClientProgramLobbyTextsTest, TheCashierCornerNamesTheBalanceItShows)
{
    zad::localroom::LocalRoomOptions options;
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(options);
    ASSERT_NE(local, nullptr);
    const QStringList report = drive(loggedIn() + QStringList{
        "shows 40111 Cash $2500",
        "grab 40111 " + shot("cashier"),
    });
    keepShots({"cashier"});
    expectEnd(report);
}

}  // namespace
}  // namespace zad::test
