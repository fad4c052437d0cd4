// Further points of the common controls' skin binding: the emoticons button follows the player's
// chat setting, the share-prize box the client seat's flag, the mini-games buttons come as a pair,
// the random seat button needs a Chinese cash table with the client's chair.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "protocol/gamestate/client_game_state.h"
#include "scl/check_box.h"
#include "services/settings.h"
#include "tests/table/common/table_common_window.h"

namespace commontest
{
namespace
{

CommonWindowOptions boundTo(const char* node)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = node;
    return options;
}

bool hasWindow(Poker::scl::CControlBitmap* control)
{
    return Poker::forms::ITableDialogCommon::isLive(control);
}

// Puts the emoticons setting back as it was.
class EmoticonsSetting
{
public:
    EmoticonsSetting() : m_was(Poker::cc::CSettings().getBool(kKey, true)) {}
    ~EmoticonsSetting() { Poker::cc::CSettings().setBool(kKey, m_was); }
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
    std::int32_t clientSeat = -1;

protected:
    void loadTableGraphicsData(Poker::gui::CTableGraphicsDataBase& data, const CStringUtf8& node,
                               Poker::scl::CResizePolicy& policy) override
    {
        CommonTestWindow<End>::loadTableGraphicsData(data, node, policy);
        data.clientSeatId = clientSeat;
    }
};

template <typename End>
class BindingPointsTest : public CommonWindowTest<End>
{
};

TYPED_TEST_SUITE(BindingPointsTest, BothEnds, EndNames);

TYPED_TEST(BindingPointsTest, TheEmoticonsButtonIsHiddenWhileThePlayerTurnedEmoticonsOff)
{
    EmoticonsSetting setting;
    setting.set(false);
    auto window = this->open(commonTable(371), boundTo("/table_bind"));
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(hasWindow(window->m_btnEmoticons.get()));
    EXPECT_TRUE(window->m_btnEmoticons->buttonWindow()->isHidden());
    EXPECT_EQ(window->m_btnEmoticons->buttonWindow()->controlId(), 11719);

    // Turned on again, the next binding leaves the button shown.
    setting.set(true);
    window->setupControls();
    ASSERT_TRUE(hasWindow(window->m_btnEmoticons.get()));
    EXPECT_FALSE(window->m_btnEmoticons->buttonWindow()->isHidden());
}

TYPED_TEST(BindingPointsTest, TheMiniGamesButtonsComeAsAPair)
{
    auto window = this->open(commonTable(372), boundTo("/table_bind"));
    ASSERT_TRUE(window->isValid());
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
    const Case cases[] = {
        {'N', 0, 2, true}, {'F', 0, 0, true}, {'N', 0, -1, false}, {'H', 0, 2, false}, {'N', 77, 2, false},
    };
    std::uint32_t id = 380;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.gameType)) + " " + std::to_string(c.tournament) + " " +
                     std::to_string(c.clientSeat));
        Poker::CTableInfo table = commonTable(id++, c.tournament);
        table.m_gameType = c.gameType;
        this->model.tables().setTablePermanent(table.m_id, table);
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
    const Case cases[] = {{0x08000000, true}, {0x08000000 | 0x1, true}, {0x04000000 | 0x10000000, false}, {0, false}};
    std::uint32_t id = 390;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flags));
        const Poker::CTableInfo table = commonTable(id++);
        this->model.tables().setTablePermanent(table.m_id, table);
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

}  // namespace
}  // namespace commontest
