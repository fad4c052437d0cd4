// The window set-up around the table window base's own: the application's table hot keys record
// taken over first, the game-change handler once a game is drawn, and the information area opened
// on the selected tab.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/manager/app_manager.h"
#include "app/table_hot_keys.h"
#include "protocol/gamestate/client_game_state.h"
#include "tests/table/common/table_common_window.h"

namespace commontest
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_setup_steps_test
{
namespace
{

// Records the game-change handler with the game it finds drawn, and the hot keys it is given.
template <typename End>
class SetUpWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    void onDrawingGameStateChanged(bool gameStarted) override
    {
        const Poker::CClientGameStateBase* state = this->drawnState();
        this->calls.push_back("gameChanged " + std::to_string(state != nullptr ? state->gameId : 0));
        CommonTestWindow<End>::onDrawingGameStateChanged(gameStarted);
    }
    void setTableHotKeys(const Poker::gui::CTableHotKeys& keys) override
    {
        this->calls.push_back("setTableHotKeys");
        CommonTestWindow<End>::setTableHotKeys(keys);
    }
};

template <typename End>
class SetUpStepsTest : public CommonWindowTest<End>
{
protected:
    using Window = SetUpWindow<End>;

    // The window of a table, its game data holding a state of `gameId` when not 0, then shown.
    std::unique_ptr<Window> openWith(std::uint32_t gameId, Poker::cc::CAppManager* app)
    {
        const Poker::CTableInfo info = commonTable(4101);
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder);
        if (app != nullptr)
            window->setAppManager(app);
        if (gameId != 0)
        {
            auto state = std::make_shared<Poker::CClientGameState>(10);
            state->gameId = gameId;
            state->tableId = info.m_id;
            window->gameData()->setGameState(state);
        }
        window->setAnimation(false);
        window->calls.clear();
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    static std::vector<std::string> only(const std::vector<std::string>& calls, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }
};

TYPED_TEST_SUITE(SetUpStepsTest, BothEnds, EndNames);

TYPED_TEST(SetUpStepsTest, TheApplicationsHotKeysReachTheWindowBeforeItIsBuilt)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    auto app = std::make_unique<Poker::cc::CAppManager>(nullptr, CStringUtf8(), runtime.path());
    Poker::gui::CTableHotKeys keys;
    keys.m_useHotKeys = true;
    keys.m_activateTableOnMouseMove = true;
    keys.m_fold = "Ctrl+F";
    keys.m_extraEntry = "F9";
    keys.m_insistentFrameColor = 0xff112233u;
    // The record as the application holds it once loaded (its own setter stores only when logged in).
    app->Poker::gui::CGameOptionsHolder::setTableHotKeys(keys);

    auto window = this->openWith(0, app.get());
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(window->tableHotKeys(), keys);
    // Once, through the window's own setter, before the rest of the set-up.
    const std::vector<std::string>& calls = window->calls;
    EXPECT_EQ(this->only(calls, "setTableHotKeys"), std::vector<std::string>{"setTableHotKeys"});
    const auto taken = std::find(calls.begin(), calls.end(), "setTableHotKeys");
    const auto after = std::find(calls.begin(), calls.end(), "afterInitDialog");
    ASSERT_NE(after, calls.end());
    EXPECT_LT(taken, after);
    window->destroyWindow();
    window.reset();
    app.reset();
}

TYPED_TEST(SetUpStepsTest, WithoutAnApplicationTheWindowKeepsItsOwnHotKeys)
{
    auto window = this->openWith(0, nullptr);
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(window->tableHotKeys(), Poker::gui::CTableHotKeys());
}

TYPED_TEST(SetUpStepsTest, TheGameChangeHandlerRunsAgainOnlyWhenAGameIsDrawn)
{
    // The step loop ends with the handler itself; set-up runs it once more for a drawn game.
    auto idle = this->openWith(0, nullptr);
    ASSERT_TRUE(idle->isValid());
    const std::vector<std::string> idleCalls = this->only(idle->calls, "gameChanged");

    auto playing = this->openWith(5150, nullptr);
    ASSERT_TRUE(playing->isValid());
    const std::vector<std::string> playingCalls = this->only(playing->calls, "gameChanged");
    ASSERT_FALSE(playingCalls.empty());
    EXPECT_EQ(playingCalls.back(), "gameChanged 5150");
    EXPECT_EQ(playingCalls.size(), idleCalls.size() + 1);
    for (const std::string& call : idleCalls)
        EXPECT_EQ(call, "gameChanged 0");
}

TYPED_TEST(SetUpStepsTest, TheInformationAreaOpensOnTheSelectedTabsId)
{
    const struct
    {
        const char* node;
        const char* opened;
    } cases[] = {
        {"/table_bind", "onTabButtonClicked 11648"},    // the first binding selects the chat tab
        {"/table_bind_bare", "onTabButtonClicked -1"},  // no tabs: no tab
    };
    std::uint32_t id = 4110;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.node);
        const Poker::CTableInfo info = commonTable(id++);
        this->model.tables().setTablePermanent(info.m_id, info);
        CommonWindowOptions options;
        options.commonBinding = true;
        options.skinNode = c.node;
        SetUpWindow<TypeParam> window(&this->model, info, &this->holder, options);
        window.setAnimation(false);
        zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.isValid());
        EXPECT_EQ(this->only(window.calls, "onTabButtonClicked"), std::vector<std::string>{c.opened});
        window.destroyWindow();
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_setup_steps_test
}  // namespace commontest
