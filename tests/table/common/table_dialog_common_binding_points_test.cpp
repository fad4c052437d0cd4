// Further points of the common controls' skin binding: the emoticons button follows the player's
// chat setting, the share-prize box the client seat's flag, the mini-games buttons come as a pair,
// the random seat button needs a Chinese cash table with the client's chair. The club buy-in
// authorisation is for the table's creator or the managers of its union, the score board for
// time-based tables, and a re-binding closes the open panels the window does not keep.

#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "datamodel/login_state.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/club_info.h"
#include "protocol/records/club_union_info.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "services/settings.h"
#include "tests/table/common/table_common_window.h"

namespace commontest
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_binding_points_test
{
namespace
{

// Builds window options with the common binding switched on and the skin node the binding reads.
// The tests vary the node and the table, so a difference in the controls comes from one of these
// two or from the model.
CommonWindowOptions boundTo(const char* node)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = node;
    return options;
}

// Tells whether the binding left a live window behind a control. The tests take false to mean that
// the control was not bound, and check true with an ASSERT wherever the next lines go through the
// pointer.
bool hasWindow(Poker::scl::CControlBitmap* control)
{
    return Poker::forms::ITableDialogCommon::isLive(control);
}

// Keeps the window's picture under `name` when pictures are asked for.
template <typename Window>
void keepGrab(Window& window, const std::string& name)
{
    // A null picture is the sign that none was asked for, so nothing is written and the test goes
    // on. That makes this call harmless in an ordinary run.
    const QImage picture = grabWindowPicture(window);
    if (!picture.isNull())
        tablewindowtest::keepPicture(picture, name);
}

// Puts the emoticons setting back as it was.
class EmoticonsSetting
{
public:
    // Reads the player's value before a test changes it, with true standing in when the key has no
    // value. The destructor writes that value back, and it also runs when an ASSERT leaves the
    // test early, so the change cannot leak into later tests. After a run that began without the
    // key, the key holds true.
    EmoticonsSetting() : m_was(Poker::cc::CSettings().getBool(kKey, true)) {}
    ~EmoticonsSetting() { Poker::cc::CSettings().setBool(kKey, m_was); }
    // Writes through a temporary CSettings, as the other two accesses do. A binding sees the new
    // value because the setting is looked up again, not because this object tells the window
    // anything.
    void set(bool on) { Poker::cc::CSettings().setBool(kKey, on); }

private:
    static constexpr const char* kKey = "Settings/Chat/UseEmoticons";
    bool m_was;
};

// Its layout draws the client's chair at `clientSeat` (-1: none).
template <typename End>
class ChairWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    // Copied into the drawing data when those data are loaded, so it has to be set after
    // construction and before the window is opened. A later change waits for the next load.
    std::int32_t clientSeat = -1;

protected:
    void loadTableGraphicsData(Poker::gui::CTableGraphicsDataBase& data, const CStringUtf8& node,
                               Poker::scl::CResizePolicy& policy) override
    {
        // The base fills the data first and the seat is put in afterwards. The other way round,
        // the base's load could overwrite the seat the test asked for.
        CommonTestWindow<End>::loadTableGraphicsData(data, node, policy);
        data.clientSeatId = clientSeat;
    }
};

// A panel of the custom text message panel's node, on the window's back end.
template <typename End>
using PanelBaseOf =
    std::conditional_t<End::kKind == 0, Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;

// The base class follows End::kKind, 0 for the widget panel and anything else for the Quick one,
// so that the same test body opens panels that fit the window's back end.
template <typename End>
class NotePanel : public PanelBaseOf<End>
{
public:
    explicit NotePanel(Poker::gui::CPokerDialogsHolder* holder)
        : PanelBaseOf<End>(nullptr, nullptr, holder, true)
    {
    }
    // Skin node and dialog id are the same text for each note panel. Several of them open at once
    // therefore share an id, and the test has to tell them apart by pointer.
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8("/customtextmessagepanel"); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
};

// Opens panels of its own and lists them as open.
template <typename End>
class PanelsWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    // Makes one panel through the window's createPanel and adds it to m_panels, the list a
    // re-binding goes through. The factory lambda passes the window itself as the panel's holder.
    // When no panel is made, the list stays as it was and the caller gets null, so callers check
    // the result before using it.
    Poker::gui::IPokerPanel* openPanel()
    {
        Poker::gui::IPokerPanel* made = this->createPanel(
            static_cast<Poker::scl::IWindow*>(this), [this] { return new NotePanel<End>(this); }, false,
            false);
        if (made != nullptr)
            this->m_panels.push_back(made);
        return made;
    }
};

template <typename End>
class BindingPointsTest : public CommonWindowTest<End>
{
protected:
    // Gives the client an identity and marks it as logged in. It has to run before a window opens,
    // because the binding compares the table's creator with this player id.
    void logInAs(std::uint32_t playerId)
    {
        this->model.playerState().setPlayerId(playerId);
        this->model.loginState().setLoggedIn(true);
    }
    // A club, in a union when `unionId` is not 0; the union's owner club gives the client `ownerRole`.
    void addClub(std::uint32_t clubId, std::uint32_t unionId, std::uint8_t ownerRole,
                 std::uint8_t schema = 'U', std::uint8_t memberRole = Poker::CClubUnionInfo::kNone)
    {
        Poker::CClubInfo club;
        club.m_id = clubId;
        club.m_unionId = unionId;
        this->model.clubs().updateClub(club);
        // Without a union the role and schema arguments are not used. The case "another creator,
        // no union" relies on it: it passes 'O' as the owner role and still expects no button.
        if (unionId == 0)
            return;
        Poker::CClubInfo owner;
        owner.m_id = clubId + 1000;
        // The client's role is put on the owner club, not on the table's own club, so a bound
        // button in the manager cases can be traced to the union's owner.
        owner.m_playerRole = ownerRole;
        this->model.clubs().updateClub(owner);
        Poker::CClubUnionInfo alliance;
        alliance.m_id = unionId;
        alliance.m_unionOwnerClubId = owner.m_id;
        alliance.m_gamePermissionSchema = schema;
        alliance.m_maxRoleForUnionMembers = memberRole;
        this->model.clubs().updateUnion(alliance);
    }
};

TYPED_TEST_SUITE(BindingPointsTest, BothEnds, EndNames);

TYPED_TEST(BindingPointsTest, TheEmoticonsButtonIsHiddenWhileThePlayerTurnedEmoticonsOff)
{
    // Declared before the window, so it is destroyed after it. The player's setting comes back
    // when the window is already gone.
    EmoticonsSetting setting;
    setting.set(false);
    auto window = this->open(commonTable(371), boundTo("/table_bind"));
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(hasWindow(window->m_btnEmoticons.get()));
    // Turning emoticons off hides the button but does not leave it unbound: the control has its
    // window and its id, and a later binding can show it again.
    EXPECT_TRUE(window->m_btnEmoticons->buttonWindow()->isHidden());
    EXPECT_EQ(window->m_btnEmoticons->buttonWindow()->controlId(), 11719);

    // Turned on again, the next binding leaves the button shown.
    setting.set(true);
    // Binding again on the same window is what picks up the new setting. Writing the setting alone
    // is not expected to change a button that is already bound.
    window->setupControls();
    ASSERT_TRUE(hasWindow(window->m_btnEmoticons.get()));
    EXPECT_FALSE(window->m_btnEmoticons->buttonWindow()->isHidden());
}

TYPED_TEST(BindingPointsTest, TheMiniGamesButtonsComeAsAPair)
{
    auto window = this->open(commonTable(372), boundTo("/table_bind"));
    ASSERT_TRUE(window->isValid());
    // Both members are checked before either is used, since the id checks below go through their
    // button windows.
    ASSERT_TRUE(hasWindow(window->m_btnShowMiniGames.get()));
    ASSERT_TRUE(hasWindow(window->m_btnHideMiniGames.get()));
    EXPECT_EQ(window->m_btnShowMiniGames->buttonWindow()->controlId(), 11771);
    EXPECT_EQ(window->m_btnHideMiniGames->buttonWindow()->controlId(), 11772);
}

TYPED_TEST(BindingPointsTest, TheRandomSeatButtonIsForAChineseCashTableWithAClientSeat)
{
    struct Case
    {
        std::int32_t gameType;
        std::uint32_t tournament;
        std::int32_t clientSeat;
        bool bound;
    };
    // The last three cases break one condition at a time: no client chair, a game that is not
    // Chinese, a tournament. The second case pins down that seat 0 is a real chair, so a check for
    // a seat must compare with -1 and not test for zero.
    const Case cases[] = {
        {'N', 0, 2, true}, {'F', 0, 0, true}, {'N', 0, -1, false}, {'H', 0, 2, false}, {'N', 77, 2, false},
    };
    std::uint32_t id = 380;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.gameType)) + " " + std::to_string(c.tournament) +
                     " " + std::to_string(c.clientSeat));
        Poker::CTableInfo table = commonTable(id++, c.tournament);
        table.m_gameType = c.gameType;
        // The model has to hold the table with its changed game type before the window is made, so
        // that the window and the model agree about the game.
        this->model.tables().setTablePermanent(table.m_id, table);
        // The window is built here and not by the fixture's open, because clientSeat must be set
        // between construction and opening. The steps that follow do the opening by hand:
        // animation off, host opened, pending events handled.
        ChairWindow<TypeParam> window(&this->model, table, &this->holder, boundTo("/table_bind"));
        window.clientSeat = c.clientSeat;
        window.setAnimation(false);
        zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.isValid());
        EXPECT_EQ(hasWindow(window.m_btnTakeRandomSeat.get()), c.bound);
        if (c.bound)
        {
            EXPECT_EQ(window.m_btnTakeRandomSeat->buttonWindow()->controlId(), 11729);
            // Bound hidden; the refresh then offers it to a player without a seat at a table
            // with free seats.
            EXPECT_FALSE(window.m_btnTakeRandomSeat->buttonWindow()->isHidden());
        }
        // The window is a local of the loop body, so it is taken down explicitly before the next
        // case opens one on the same model and holder.
        window.destroyWindow();
    }
}

TYPED_TEST(BindingPointsTest, TheSharePrizeBoxIsTickedFromTheClientSeatsFlag)
{
    struct Case
    {
        std::uint32_t flags;
        bool ticked;
    };
    // The box follows the single bit 0x08000000. The second case adds an unrelated bit and stays
    // ticked, while the third sets the bits on either side, 0x04000000 and 0x10000000, and must
    // not tick it. A mask that is off by one place fails here.
    const Case cases[] = {
        {0x08000000, true}, {0x08000000 | 0x1, true}, {0x04000000 | 0x10000000, false}, {0, false}};
    std::uint32_t id = 390;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flags));
        const Poker::CTableInfo table = commonTable(id++);
        this->model.tables().setTablePermanent(table.m_id, table);
        // A six-seat state with the client in seat 3 carries the flag. It goes into the model
        // before the window opens, so that the first binding already finds it; table 390, for
        // instance, gets game 7390.
        Poker::CClientGameState state(6);
        state.gameId = 7000 + table.m_id;
        state.tableId = table.m_id;
        state.clientIdx = 3;
        state.seat(3).flags = c.flags;
        this->model.processGameState(state, {});
        auto window = this->open(table, boundTo("/table_bind"));
        ASSERT_TRUE(window->isValid());
        ASSERT_TRUE(hasWindow(window->m_chkSharePrize.get()));
        EXPECT_EQ(window->m_chkSharePrize->isChecked(), c.ticked);
    }
}

TYPED_TEST(BindingPointsTest, TheBuyInAuthorisationIsForTheCreatorOrTheUnionsManagers)
{
    constexpr std::uint32_t kMe = 500;
    struct Case
    {
        const char* name;
        bool confirm;
        std::uint32_t unionId;
        std::uint32_t flags;
        std::uint32_t creator;
        std::uint8_t ownerRole;
        std::uint8_t schema;
        std::uint8_t memberRole;
        bool bound;
    };
    // The confirmation must be asked for in the first place. Then the creator qualifies, unless
    // the table has a union and bit 0x10000 is set. Owner club role 'O' or 'M' qualifies whoever
    // created the table, even with that bit set. Member role 'M' counts when the union's schema is
    // 'M' too: with 'U' the otherwise equal case stays unbound.
    const Case cases[] = {
        {"creator, no union", true, 0, 0, kMe, 'P', 'U', 'X', true},
        {"another creator, no union", true, 0, 0, kMe + 1, 'O', 'U', 'X', false},
        {"creator, no confirmation asked", false, 0, 0, kMe, 'P', 'U', 'X', false},
        {"creator, union, bit 16 clear", true, 31, 0, kMe, 'P', 'U', 'X', true},
        {"creator, union, bit 16 set", true, 32, 0x10000, kMe, 'P', 'U', 'X', false},
        {"owner club's owner", true, 33, 0x10000, kMe + 1, 'O', 'U', 'X', true},
        {"owner club's manager", true, 34, 0, kMe + 1, 'M', 'U', 'X', true},
        {"union members' manager, members' schema", true, 35, 0, kMe + 1, 'P', 'U', 'M', false},
        {"union members' manager, managers' schema", true, 36, 0, kMe + 1, 'P', 'M', 'M', true},
    };
    this->logInAs(kMe);
    std::uint32_t id = 700;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken before id is raised below, so table 700 belongs to club 800, table 701 to club 801
        // and so on. The union ids differ as well, which keeps the records of one case from
        // answering for another.
        const std::uint32_t clubId = id + 100;
        this->addClub(clubId, c.unionId, c.ownerRole, c.schema, c.memberRole);
        Poker::CTableInfo table = commonTable(id++);
        table.m_club = clubId;
        table.m_isClubTable = true;
        table.m_needClubOwnerConfirm = c.confirm;
        table.m_flags = c.flags;
        table.m_creatorId = c.creator;
        auto window = this->open(table, boundTo("/table_bind_chat"));
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(hasWindow(window->m_btnAuthorizedToBuyIn.get()), c.bound);
        EXPECT_EQ(hasWindow(window->m_lblAuthorizedToBuyInNotice.get()), c.bound);
        if (c.bound)
        {
            EXPECT_EQ(window->m_btnAuthorizedToBuyIn->buttonWindow()->controlId(), 11767);
            // The notice is bound together with the button but starts hidden; having a window and
            // being visible are separate checks.
            EXPECT_TRUE(window->m_lblAuthorizedToBuyInNotice->staticWindow()->isHidden());
            // id was raised when the table was made, so 701 means the first case, table 700. One
            // picture per back end is enough.
            if (id == 701)
                keepGrab(*window, std::string("table_dialog_common_buyin_") + TypeParam::kName);
        }
        // The club's other buttons come whoever the client is.
        EXPECT_TRUE(hasWindow(window->m_btnResumeClub.get()));
        EXPECT_TRUE(hasWindow(window->m_btnGameResults.get()));
    }
}

TYPED_TEST(BindingPointsTest, TheScoreBoardIsForTimeBasedTablesWithTheWinnersSchema)
{
    struct Case
    {
        std::uint32_t flags;
        std::int32_t schema;
        bool bound;
    };
    // Two conditions have to meet: flag 0x200000 and schema 'W'. An extra low bit does no harm,
    // another schema or a missing flag leaves the button out, and the neighbouring bit 0x100000
    // does not count as the flag.
    const Case cases[] = {
        {0x200000, 'W', true}, {0x200000 | 0x1, 'W', true}, {0x200000, 'C', false},
        {0, 'W', false},       {0x100000, 'W', false},
    };
    std::uint32_t id = 720;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flags) + " " + std::string(1, static_cast<char>(c.schema)));
        Poker::CTableInfo table = commonTable(id++);
        table.m_flags = c.flags;
        table.m_tbtRakeSchema = c.schema;
        auto window = this->open(table, boundTo("/table_bind_chat"));
        ASSERT_TRUE(window->isValid());
        ASSERT_EQ(hasWindow(window->m_btnScoreBoard.get()), c.bound);
        if (c.bound)
        {
            EXPECT_EQ(window->m_btnScoreBoard->buttonWindow()->controlId(), 11775);
            EXPECT_FALSE(window->m_btnScoreBoard->buttonWindow()->isHidden());
            // The id has already moved on, so 721 stands for table 720, the first case.
            if (id == 721)
                keepGrab(*window, std::string("table_dialog_common_score_board_") + TypeParam::kName);
        }
    }
}

TYPED_TEST(BindingPointsTest, ARebindingClosesTheOpenPanelsTheWindowDoesNotKeep)
{
    const Poker::CTableInfo table = commonTable(730);
    this->model.tables().setTablePermanent(table.m_id, table);
    PanelsWindow<TypeParam> window(&this->model, table, &this->holder, boundTo("/table_bind"));
    window.setAnimation(false);
    zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isValid());
    Poker::gui::IPokerPanel* first = window.openPanel();
    Poker::gui::IPokerPanel* second = window.openPanel();
    Poker::gui::IPokerPanel* third = window.openPanel();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // Tells the window which panels to keep when the binding asks about them. The one in the
    // middle is left out, so the test also sees that removing an entry does not skip or drop its
    // neighbour.
    window.keptPanels = {first, third};
    // Opening the window may have logged calls of its own. Starting from an empty log makes the
    // count below belong to this one re-binding.
    window.calls.clear();
    // The window's own chat panel, made hidden when the window was set up, is asked too.
    const auto openBefore = static_cast<std::ptrdiff_t>(window.panels().size());
    ASSERT_GE(openBefore, 3);

    window.setupControls();

    // The number of questions must equal the number of panels open beforehand, so closing a panel
    // during the walk may not make another go unasked.
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "reattachPanel"), openBefore);
    // The kept panels stay in the order they were opened. The second panel and the window's own
    // chat panel are both gone from the list.
    EXPECT_EQ(window.panels(), (std::vector<Poker::gui::IPokerPanel*>{first, third}));
    // The pointer may no longer be followed at this point, so the test just asks isAlive about it.
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(second));
    for (Poker::gui::IPokerPanel* kept : {first, third})
    {
        ASSERT_TRUE(Poker::gui::IPokerPanel::isAlive(kept));
        // Being kept in the list is not enough: the panel must still have a valid window after the
        // controls around it were bound anew.
        EXPECT_TRUE(kept->panelWindow() != nullptr && kept->panelWindow()->isValid());
    }

    // Nothing kept: every panel goes.
    window.keptPanels.clear();
    window.setupControls();
    EXPECT_TRUE(window.panels().empty());
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(first));
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(third));
    window.destroyWindow();
}

}  // namespace

}  // namespace zad_table_dialog_common_binding_points_test
}  // namespace commontest
