// The player search on the client test skin over a data model without a connection: the
// replies are stored in the model and announced as the reply handler announces them.
#include "lobby/dialogs/player_search_dialog.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "protocol/records/table_info.h"
#include "scl/grid.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/scl/grid_shown_text.h"
#include "utils/skinned/player_search_nick.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_search_dialog_test
{

namespace
{

using dialogstest::str;
using Poker::forms::CPlayerSearchDialog;
using zad::base::CStringUtf8;

// Takes the place of the invite dialog: a call opens no window and is only noted. Both vectors
// grow by one per call, so the same index in owners and invited belongs to the same call.
class RecordingInvite : public Poker::forms::IInvitePlayerDialogFactory
{
public:
    void runInvitePlayerDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*,
                               std::uint32_t playerId, const CStringUtf8& nick) override
    {
        owners.push_back(owner);
        invited.emplace_back(playerId, str(nick));
    }
    std::vector<Poker::scl::IForm*> owners;
    std::vector<std::pair<std::uint32_t, std::string>> invited;
};

// Base of the tests below. A test shows a dialog, starts a search and then plays the lobby's part
// itself through answer(), because the model has no connection that could bring a reply.
class PlayerSearchDialogTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The remembered nick outlives a dialog and is shared by the whole process. Without this
        // reset a nick searched in one test would still be there in the next.
        Poker::utils::playerSearchNick() = CStringUtf8();
        Poker::forms::setInvitePlayerDialogFactory(&invite);
    }
    void TearDown() override
    {
        // The factory pointer refers to a member of this fixture, so it is taken back before the
        // fixture goes away.
        Poker::forms::setInvitePlayerDialogFactory(nullptr);
        // A test may have made no dialog, or its window may be closed already, as after Escape.
        // Both are checked before the window is destroyed, and the dialog object goes before the
        // base class tears down.
        if (dialog && dialog->isValid())
            dialog->destroyWindow();
        dialog.reset();
        DialogsTest::TearDown();
    }

    // An empty nick opens the dialog idle. A nick that isn't empty also starts a search once the
    // dialog is shown.
    void show(const char* nick = "")
    {
        dialog = std::make_unique<CPlayerSearchDialog>(&model, nullptr, CStringUtf8(nick));
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        ASSERT_TRUE(dialog->isValid());
    }
    // Puts a table in the cache, so that a reply naming its id can be shown with a name. A
    // tournament of 0 makes a table that can be opened from the search; with another value, such
    // as 900 further down, the button stays disabled.
    void cacheTable(std::uint32_t id, const char* name, std::uint32_t tournament = 0)
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_name = CStringUtf8(name);
        table.m_tour = tournament;
        table.m_moneyType = 'R';
        model.tables().applyTableInfo(table);
    }
    // The lobby's answer to the request: the player and the (table, entry) pairs.
    void answer(std::uint32_t requestId, std::uint32_t playerId,
                const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tables)
    {
        // The notification carries just its type and the request id, so the result has to be in
        // the model before the dialog is told to look.
        model.playerTables().setResult(requestId, playerId, tables);
        dialog->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerTables, requestId));
    }
    // Asks the dialog for the text it supplies to the grid, so no painting is needed. The row has
    // to exist, which is why the tests check the row count first.
    std::string cell(std::int32_t row, const char* column)
    {
        return str(dialog->getCellText(*dialog->grid(), row, column));
    }

    // Declared before the dialog, which holds a pointer to it: members are destroyed in reverse
    // order, so the model outlives the dialog.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    RecordingInvite invite;
    std::unique_ptr<CPlayerSearchDialog> dialog;
};

TEST_F(PlayerSearchDialogTest, AnEmptyNickWarnsAndSendsNothing)
{
    show();
    std::string warning;
    // The warning is modal and canClose() doesn't return while it is open. The timer fires inside
    // the warning's own event loop, reads the box and closes it.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            warning = box->text().toStdString() + "|" + box->windowTitle().toStdString();
            box->done(QMessageBox::Ok);
        }
    });
    // False keeps the dialog open, and the request id still at 0 shows that no search was sent.
    // Closing by the close button needs no nick.
    EXPECT_FALSE(dialog->canClose(CPlayerSearchDialog::kFindId));
    EXPECT_EQ(warning, "Type a nick first.|Error");
    EXPECT_EQ(dialog->requestId(), 0u);
    EXPECT_TRUE(dialog->isValid());
    EXPECT_TRUE(dialog->canClose(CPlayerSearchDialog::kCloseId));
}

TEST_F(PlayerSearchDialogTest, ReturnInTheNickSearchesAndKeepsTheDialogEscapeClosesIt)
{
    dialog = std::make_unique<CPlayerSearchDialog>(&model, nullptr, CStringUtf8());
    std::uint32_t requestAfterReturn = 0;
    bool openAfterReturn = false;
    // runModal() below blocks until the dialog closes, so the key presses come from a timer that
    // fires within its event loop.
    QTimer::singleShot(100, [&] {
        auto* line = qobject_cast<QLineEdit*>(dialog->nickEdit()->object());
        if (line == nullptr)
            return;
        QTest::keyClicks(line, "bob");
        QTest::keyClick(line, Qt::Key_Return);
        // Gives the search started by Return time to run before its effects are read.
        dialogstest::spinFor(50);
        // Both values are taken while the dialog is still open; the Escape that follows ends
        // runModal(), and afterwards they could no longer tell what Return alone had done.
        requestAfterReturn = dialog->requestId();
        openAfterReturn = dialog->isValid() && dialog->formWindow()->isVisible();
        QTest::keyClick(line, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->runModal(nullptr, false), 0) << "Escape closes with 0";
    EXPECT_NE(requestAfterReturn, 0u) << "Return presses find";
    EXPECT_TRUE(openAfterReturn) << "find keeps the dialog open";
    EXPECT_EQ(str(Poker::utils::playerSearchNick()), "bob");
}

TEST_F(PlayerSearchDialogTest, ANickGivenAtConstructionIsSearchedOnceShown)
{
    dialog = std::make_unique<CPlayerSearchDialog>(&model, nullptr, CStringUtf8("carol"));
    // The constructor only takes the nick. The search may start from the event loop after
    // showWindow(), so the test waits for a request id other than 0.
    EXPECT_EQ(dialog->requestId(), 0u) << "nothing before the dialog shows";
    dialog->createTopLevel(nullptr);
    dialog->showWindow(true);
    ASSERT_TRUE(dialogstest::spinUntil([&] { return dialog->requestId() != 0; }));
    EXPECT_EQ(str(Poker::utils::playerSearchNick()), "carol");
    EXPECT_EQ(str(dialog->nickEdit()->text()), "carol");
}

TEST_F(PlayerSearchDialogTest, TheNickEditHoldsAtMost128CharactersAGivenNickIncluded)
{
    std::string nick;
    // The limit counts characters, not bytes: 140 characters are 280 bytes here, and the edit
    // keeps 128 of them, which nick() returns as 128 * 2 = 256 bytes.
    for (int i = 0; i < 140; ++i)
        nick += "\xC3\xA9";  // é: two bytes, one character
    show(nick.c_str());
    const QString shown = qobject_cast<QLineEdit*>(dialog->nickEdit()->object())->text();
    EXPECT_EQ(shown.size(), 128);
    EXPECT_EQ(dialog->nickEdit()->maxLength(), 128);
    EXPECT_EQ(dialog->nick().size(), 256u);
}

TEST_F(PlayerSearchDialogTest, OnlyTheReplyToTheLastSearchFillsTheGrid)
{
    cacheTable(31, "Alpha");
    cacheTable(32, "Beta");
    show();
    dialog->search("first");
    const std::uint32_t first = dialog->requestId();
    dialog->search("second");
    const std::uint32_t second = dialog->requestId();
    ASSERT_NE(first, second);
    // The reply to the first search arrives after the second was sent. Its id no longer matches
    // requestId(), so neither the rows nor the found player may change.
    answer(first, 77, {{31, 0}});
    EXPECT_TRUE(dialog->rows().view().empty()) << "a stale reply";
    EXPECT_EQ(dialog->foundPlayerId(), 0u);
    answer(second, 78, {{32, 0}});
    ASSERT_EQ(dialog->rows().view().size(), 1u);
    EXPECT_EQ(dialog->foundPlayerId(), 78u);
    EXPECT_EQ(cell(0, "name"), "Beta");
    // The reply holds ids and no nick, so the column shows the nick that was searched for.
    EXPECT_EQ(cell(0, "nick"), "second");
}

TEST_F(PlayerSearchDialogTest, RowsFollowTheReply)
{
    cacheTable(31, "Alpha");
    cacheTable(32, "Beta");
    // One reply and what the dialog must show for it. The names are listed in sorted order,
    // nickCell is the text of row 0, and invite is the expected state of both the invite and the
    // profile button.
    struct Case
    {
        const char* name;
        std::uint32_t playerId;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> tables;
        std::vector<std::string> names;
        std::string nickCell;
        bool invite;
    };
    // A row stands for a table, not for an entry: {31, 0} and {31, 1} give the single row "Alpha".
    // With no tables one row "none" remains. Player id 0 means not found, which changes the nick
    // cell and disables the buttons, while id 5 without tables is still a player who can be
    // invited.
    const Case cases[] = {
        {"two tables", 5, {{31, 0}, {32, 0}}, {"Alpha", "Beta"}, "dave", true},
        {"a table listed twice", 5, {{31, 0}, {31, 1}}, {"Alpha"}, "dave", true},
        {"sits nowhere", 5, {}, {"none"}, "dave", true},
        {"not found", 0, {}, {"none"}, "Player not found", false},
    };
    show();
    for (const Case& c : cases)
    {
        // The same dialog serves all cases, so a reply also has to replace the rows of the case
        // before it.
        dialog->search("dave");
        answer(dialog->requestId(), c.playerId, c.tables);
        ASSERT_EQ(dialog->rows().view().size(), c.names.size()) << c.name;
        std::vector<std::string> names;
        for (std::int32_t row = 0; row < static_cast<std::int32_t>(c.names.size()); ++row)
            names.push_back(cell(row, "name"));
        // The order of the rows is not part of this test, so the names are sorted before the
        // comparison.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.name;
        EXPECT_EQ(cell(0, "nick"), c.nickCell) << c.name;
        EXPECT_EQ(dialog->inviteButton()->isEnabled(), c.invite) << c.name;
        EXPECT_EQ(dialog->profileButton()->isEnabled(), c.invite) << c.name;
    }
    // Holds because the last case is the one that finds nobody: the remembered nick is then the
    // not-found constant and no longer "dave". A case added after it would change this.
    EXPECT_EQ(str(Poker::utils::playerSearchNick()), Poker::utils::kPlayerSearchNickNotFound);
    EXPECT_FALSE(dialog->openTableButton()->isEnabled());
    // Nobody found: invite and profile do nothing.
    dialog->invitePlayer();
    dialog->openProfilePage();
    EXPECT_TRUE(invite.invited.empty());
}

// A table name the room sent with markup is shown as the text it is: no bold, no picture.
TEST_F(PlayerSearchDialogTest, AMarkedUpTableNameIsShownAsItsText)
{
    cacheTable(31, gridtest::kMarkedUpName);
    show();
    dialog->search("dave");
    answer(dialog->requestId(), 5, {{31, 0}});
    ASSERT_EQ(dialog->rows().view().size(), 1u);
    EXPECT_TRUE(gridtest::shownLiterally(*dialog->grid(), 0, "name", gridtest::kMarkedUpName));
}

TEST_F(PlayerSearchDialogTest, OpenTableFollowsTheSelectedRowsTable)
{
    cacheTable(31, "Cash");
    cacheTable(40, "Tourney", 900);
    show();
    dialog->search("erin");
    // Table 50 is not in the cache: it reads as id 0 and is never opened.
    answer(dialog->requestId(), 9, {{31, 0}, {40, 0}, {50, 0}});
    ASSERT_EQ(dialog->rows().view().size(), 3u);
    // Table 50 reads as a default record of id 0.
    const std::map<std::uint32_t, bool> openable = {{31, true}, {40, false}, {0, false}};
    for (std::int32_t row = 0; row < 3; ++row)
    {
        dialog->grid()->selectRow(row);
        // The handler is called directly, so the button's state doesn't depend on whether
        // selectRow() reports a change made by code.
        dialog->onSelChange(*dialog->grid(), row, -1);
        // The expectation is looked up by table id, since the order of the rows isn't assumed. The
        // count check comes first because at() throws on an unknown id.
        const std::uint32_t id = dialog->rows().at(static_cast<std::size_t>(row)).m_id;
        ASSERT_EQ(openable.count(id), 1u) << id;
        EXPECT_EQ(dialog->openTableButton()->isEnabled(), openable.at(id)) << id;
        if (!openable.at(id))
        {
            // A double click must respect the same rule as the button: on a row that can't be
            // opened it does nothing.
            dialog->onCellDoubleClick(*dialog->grid(), row, 0);
            EXPECT_FALSE(dialog->holdsServer()) << id << ": nothing opened";
        }
    }
}

TEST_F(PlayerSearchDialogTest, InviteGivesTheSeamTheFoundPlayerAndTheSearchedNick)
{
    cacheTable(31, "Cash");
    show();
    dialog->search("frank");
    answer(dialog->requestId(), 12, {{31, 0}});
    dialog->inviteButton()->click();
    ASSERT_EQ(invite.invited.size(), 1u);
    EXPECT_EQ(invite.invited[0].first, 12u);
    EXPECT_EQ(invite.invited[0].second, "frank");
    // The cast gives the IForm part of the dialog, the same pointer type that the factory
    // received.
    EXPECT_EQ(invite.owners[0], static_cast<Poker::scl::IForm*>(dialog.get()));
}

TEST_F(PlayerSearchDialogTest, TheNotFoundRowIsDrawnInTheGrid)
{
    show();
    dialog->search("ghost");
    answer(dialog->requestId(), 0, {});
    dialogstest::spinFor(100);
    auto* widget = qobject_cast<QWidget*>(dialog->object());
    const QImage image = widget->grab().toImage();
    // The picture is written only when the variable names a folder; the checks don't depend on it.
    if (const char* dir = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromUtf8(dir) + "/player_search_not_found.png");
    EXPECT_EQ(image.width(), 440);
    EXPECT_EQ(image.height(), 320);
    EXPECT_EQ(cell(0, "nick"), "Player not found");
    // The first row's "nick" cell carries text: pixels far from the cell's background.
    // The first row's band under the header, across the "nick" column.
    Poker::scl::CPosition rect;
    rect.x = 0;
    rect.y = dialog->grid()->actualHeaderHeight() + 2;
    rect.width = dialog->grid()->sectionSize(0);
    rect.height = 14;
    auto* gridWidget = qobject_cast<QWidget*>(dialog->grid()->object());
    ASSERT_NE(gridWidget, nullptr);
    const QImage gridImage = gridWidget->grab().toImage();
    ASSERT_GT(rect.width, 0);
    // A pixel just inside the band's corner gives the background. A pixel counts as text when its
    // grey value differs by more than 80: against 240, a 100 counts and a 200 does not. The loops
    // also stop at the image's edge, because the column may be wider than the picture.
    const int background = qGray(gridImage.pixel(rect.x + 1, rect.y + 1));
    int dark = 0;
    for (int y = rect.y; y < rect.y + rect.height && y < gridImage.height(); ++y)
        for (int x = rect.x; x < rect.x + rect.width && x < gridImage.width(); ++x)
            dark += std::abs(qGray(gridImage.pixel(x, y)) - background) > 80 ? 1 : 0;
    // The cell text checked above comes from the dialog's data; this shows that the grid really
    // paints it. More than 20 pixels are asked for, so a few stray ones are not enough.
    EXPECT_GT(dark, 20) << "the not-found text is drawn";
}

}  // namespace

}  // namespace zad_player_search_dialog_test
