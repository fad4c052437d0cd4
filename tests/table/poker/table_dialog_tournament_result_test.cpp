// The tournament result the application hands to a poker table window, on both back ends: the
// box without a prize to share shows at once, the prize-sharing one waits for the end of the
// bank-up display (timer 1080).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/timer.h"
#include "table/common/table_forms.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_tournament_result_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::CTableMessageBox;
using Poker::forms::ITableForms;

// Puts the texts of both kinds of box into one list, in the order shown, so the test need not know
// which call the window uses. Nothing opens and nothing blocks.
class RecordingForms : public ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const CTableMessageBox& box) override
    {
        texts.push_back(box.text.c_str());
        return true;
    }
    // The completion callback is dropped, so whatever the window would do after an asynchronous
    // box does not happen here.
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const CTableMessageBox& box, BoxDone) override
    {
        texts.push_back(box.text.c_str());
    }
    std::vector<std::string> texts;
};

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialog;
    static constexpr const char* kName = "quick";
};
// gtest calls GetName for each type of the suite, so a failure names its back end instead of an
// index.
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// The window class comes from End, so the same test body runs on both back ends.
template <typename End>
class PokerTournamentResultTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void SetUp() override { ITableForms::install(&forms); }
    // The installed pointer refers to a member of this fixture and must be cleared before the
    // fixture is destroyed.
    void TearDown() override { ITableForms::install(nullptr); }

    // Constructs the window class directly, without the factory, so createGameData() has to be
    // called here. The info is taken by value because the tournament number is changed before the
    // model gets it.
    std::unique_ptr<Window> open(Poker::CTableInfo info)
    {
        info.m_tour = 9001;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        // The unique_ptr owns the window; deleting itself as well would destroy it twice.
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        // ASSERT cannot be used in a function that returns a value, so the test checks isValid()
        // afterwards.
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        return window;
    }

    zad::test::ManualClock clock;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    RecordingForms forms;
};
using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTournamentResultTest, BothEnds, EndNames);

TYPED_TEST(PokerTournamentResultTest, ThePrizeBoxWaitsForTheBankUpDisplay)
{
    auto window = this->open(tablewindowtest::tableOf(900));
    ASSERT_TRUE(window->isValid());
    using Dialog = Poker::forms::ITableDialog;

    // Starts the display; the timer fetched next is what holds the prize box back.
    window->showBankUpDisplay();
    Poker::scl::CTimer* timer = window->timer(Dialog::kBankUpDisplayTimer);
    ASSERT_NE(timer, nullptr);
    // Without a prize to share: at once.
    window->showTournamentResult(CStringUtf8("You finished 9th"), false);
    EXPECT_EQ(this->forms.texts, (std::vector<std::string>{"You finished 9th"}));
    // With one: held until the display ends.
    window->showTournamentResult(CStringUtf8("Share the prize?"), true);
    EXPECT_EQ(this->forms.texts.size(), 1u);
    // Ends the display by handing the window its timer directly, without waiting for time to pass.
    window->onTimer(timer);
    EXPECT_EQ(this->forms.texts, (std::vector<std::string>{"You finished 9th", "Share the prize?"}));
    // No display running: at once.
    window->showTournamentResult(CStringUtf8("Share again?"), true);
    // The display ended with the timer, so this prize box is not held and becomes the third text.
    EXPECT_EQ(this->forms.texts.size(), 3u);
}

}  // namespace

}  // namespace zad_table_dialog_tournament_result_test
