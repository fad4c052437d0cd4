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

    // The steps run in the lobby logged in at a local room of its own; the pictures the steps
    // grabbed are kept; the script runs to its end.
    void playInLobby(const QStringList& steps, const QStringList& shots)
    {
        const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom(zad::localroom::LocalRoomOptions());
        ASSERT_NE(local, nullptr);
        const QStringList report = drive(loggedIn() + steps);
        keepShots(shots);
        expectEnd(report);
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
// column (its word at 526), as the Hold'em list has; a click on them opens the table.
TEST_F(ClientProgramLobbyTextsTest, TheMixedListOffersItsTableToPlayInItsPlayColumn)
{
    playInLobby({
        "click " + QString::number(kMixedTab),
        "cell " + QString::number(kMixedList) + " window at 80 210 HORSE Parlour",
        "sleep 500",
        "grab 40111 " + shot("mixed"),
        "click 40111 window at 526 210",
        "wait 11612",
    }, {"mixed"});
}

// The fast-fold list is filtered by its own bar whatever the box says; leaving it, the box of the
// other cash tabs still reads as the player left it (never ticked here), whichever tab comes next.
TEST_F(ClientProgramLobbyTextsTest, TheUseFilterBoxStaysUntickedOnTabsVisitedAfterTheFastFoldList)
{
    const QString box = QString::number(kUseFilter);
    QStringList steps{"checked " + box + " no"};
    for (const int tab : {kTritonTab, kRummyTab, kLowballTab, kHoldemTab})
        steps += QStringList{"click " + QString::number(kRapidTab), "sleep 800", "click " + QString::number(tab),
                             "sleep 800", "checked " + box + " no"};
    steps += QStringList{"grab 40111 " + shot("after-rapid")};
    playInLobby(steps, {"after-rapid"});
}

// Logged in, the cashier corner opens with the real-money balance on its strip under the cashier
// button, named as what it is.
TEST_F(ClientProgramLobbyTextsTest, TheCashierCornerNamesTheBalanceItShows)
{
    playInLobby({"shows 40111 Cash $2500", "grab 40111 " + shot("cashier")}, {"cashier"});
}

}  // namespace
}  // namespace zad::test
