// The offer cards board on the table test skin's "/insurance_full_panel", in a panel of either
// back end: check boxes by the outs node's rows, the cells painted from the card matrix at their
// places, and the offer's hostile seat indexes and card codes.

#include "table/panels/insurance/offer_board.h"

#include <cmath>

#include "protocol/records/offer_seat.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/window.h"
#include "tests/table/panels/insurance/insurance_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_offer_board_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::COfferBoard;

// A panel that shows nothing but the board.
template <typename B>
class BoardPanel : public B, public Poker::scl::ICheckBoxEvents
{
public:
    BoardPanel(SkinAccess skin, std::int32_t maxChecks, bool tenColumns)
        : B(nullptr, nullptr, nullptr, false), m_skin(skin), m_maxChecks(maxChecks), m_tenColumns(tenColumns)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/insurance_full_panel"; }
    CStringUtf8 getDialogId() const override { return "insurance board"; }
    void setupControls() override
    {
        B::setupControls();
        board.setup(*this, this, m_maxChecks, m_tenColumns, getSkinNodeName());
    }
    void onCheck(Poker::scl::ICheckBox*) override { ++checks; }

    COfferBoard board{1100, "desk-cards", "outs", "player"};
    int checks = 0;

private:
    SkinAccess m_skin;
    std::int32_t m_maxChecks;
    bool m_tenColumns;
};

class OfferBoardTest : public InsuranceFixture
{
public:
    template <typename HostBase, typename PanelBase>
    struct Scene
    {
        std::unique_ptr<HostDialog<HostBase>> host;
        BoardPanel<PanelBase>* panel = nullptr;
    };

    template <typename HostBase, typename PanelBase>
    Scene<HostBase, PanelBase> open(std::int32_t maxChecks, bool tenColumns)
    {
        Scene<HostBase, PanelBase> scene;
        scene.host = std::make_unique<HostDialog<HostBase>>(skin());
        scene.host->createTopLevel(nullptr);
        scene.host->showWindow(true);
        Poker::gui::IPokerPanel* made = scene.host->createPanel(
            scene.host.get(),
            [&]() -> Poker::gui::IPokerPanel* { return new BoardPanel<PanelBase>(skin(), maxChecks, tenColumns); },
            false, false);
        scene.host->keepPanel(made);
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        scene.panel = dynamic_cast<BoardPanel<PanelBase>*>(made);
        return scene;
    }
};

std::vector<Poker::scl::CPoint> checkPlaces(const COfferBoard& board)
{
    std::vector<Poker::scl::CPoint> out;
    for (const auto& box : board.outs().checks())
    {
        const Poker::scl::CPosition rect = dynamic_cast<Poker::scl::IWindow*>(box.get())->windowRect();
        out.emplace_back(rect.left(), rect.top());
    }
    return out;
}

TEST_F(OfferBoardTest, CheckBoxesByTheOutsRows)
{
    struct Case
    {
        std::int32_t outs;
        bool tenColumns;
        std::size_t boxes;
    } cases[] = {{8, false, 8}, {25, false, 20}, {0, false, 0}, {-4, false, 0}, {12, true, 12}};
    for (const Case& c : cases)
    {
        auto scene = open<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(c.outs, c.tenColumns);
        ASSERT_NE(scene.panel, nullptr);
        const COfferBoard& board = scene.panel->board;
        EXPECT_EQ(board.outs().checks().size(), c.boxes) << c.outs;
        EXPECT_EQ(board.outs().rows(), 2);
        EXPECT_EQ(board.outs().cols(), 10);
        EXPECT_EQ(board.rows().size(), 2u) << "player1 and player2";
        EXPECT_EQ(board.desk().cols(), 5);
        EXPECT_EQ(board.desk().cardSize().width, 20);
        EXPECT_EQ(board.desk().cardSize().height, 30);
    }
    // The outs strip at (10, 50), 290 x 60; cards 20 wide, 10 columns: a step of 30 across and
    // of 30 down; the check node's own (4, 16) added.
    auto scene = open<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(12, false);
    ASSERT_NE(scene.panel, nullptr);
    const std::vector<Poker::scl::CPoint> places = checkPlaces(scene.panel->board);
    ASSERT_EQ(places.size(), 12u);
    EXPECT_EQ(places[0].x, 10 + 4);
    EXPECT_EQ(places[0].y, 50 + 16);
    EXPECT_EQ(places[3].x, 10 + 90 + 4);
    EXPECT_EQ(places[10].x, 10 + 4);
    EXPECT_EQ(places[10].y, 50 + 30 + 16);
    EXPECT_EQ(places[11].x, 10 + 30 + 4);
}

TEST_F(OfferBoardTest, CellGeometry)
{
    Poker::forms::CCardStrip strip;
    // Without a background every step is 0 but rows divide nothing either.
    EXPECT_EQ(strip.cellPosition(3).x, 0);
    auto scene = open<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(4, false);
    ASSERT_NE(scene.panel, nullptr);
    const Poker::forms::CCardStrip& second = scene.panel->board.rows()[1]->cards;
    // cols 1: every card at x 0.
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(second.cellPosition(i).x, 0) << i;
    const Poker::forms::CCardStrip& desk = scene.panel->board.desk();
    EXPECT_EQ(desk.cellPosition(4).x, 120);
    EXPECT_EQ(desk.cellPosition(4).y, 0);
}

template <typename HostBase, typename PanelBase>
void paintsTheCells(OfferBoardTest& test, const char* name)
{
    // Three of five desk cards dealt.
    test.receive(pausedState({0, 51, 22}));
    auto scene = test.open<HostBase, PanelBase>(4, false);
    ASSERT_NE(scene.panel, nullptr);
    COfferBoard& board = scene.panel->board;
    const std::vector<std::int32_t> outs = {44, 45, 200, -7};
    // Seat 4 first, then an index the state has no seat for, which must not be read.
    const std::vector<Poker::OfferSeat> seats = {{4, 0.25f, 7}, {40, 0.75f, 2}};
    board.update(*scene.panel, *test.m_helper, 4, outs, seats, cardMatrix());
    spinFor(50);
    QImage image = scene.host->grabbed();
    ASSERT_FALSE(image.isNull());
    keepPicture(image, std::string("offer_board_") + name);

    const std::vector<std::int32_t> desk = {0, 51, 22, -1, -1};
    for (std::size_t i = 0; i < desk.size(); ++i)
        EXPECT_EQ(QColor(image.pixel(10 + static_cast<int>(i) * 30 + 10, 10 + 15)), cardColour(desk[i]))
            << name << ": desk cell " << i;
    // Between the desk's cards the strip's own picture shows.
    EXPECT_EQ(QColor(image.pixel(10 + 25, 10 + 15)), QColor("#203040")) << name;
    // Outs 10 wide on a 290 strip: a step of 30; codes outside the deck show the back.
    for (std::size_t i = 0; i < outs.size(); ++i)
        EXPECT_EQ(QColor(image.pixel(10 + static_cast<int>(i) * 30 + 10, 50 + 4)), cardColour(outs[i]))
            << name << ": out cell " << i;
    // Row 1 shows seat 4's cards: 2 cards on a 50 strip, step 30.
    EXPECT_EQ(QColor(image.pixel(300 + 5, 125 + 15)), cardColour(20)) << name;
    EXPECT_EQ(QColor(image.pixel(300 + 30 + 5, 125 + 15)), cardColour(21)) << name;
    const auto& row = *board.rows()[0];
    EXPECT_EQ(str(row.name->staticWindow()->text()), "bob");
    EXPECT_EQ(str(row.title->staticWindow()->text()), "Favourite");
    EXPECT_EQ(str(row.outs->staticWindow()->text()), "Outs 7, wins 25%");
    EXPECT_EQ(str(row.combination->staticWindow()->text()), "Pair of sevens");
    // Row 2's seat does not exist: its texts stay empty, its strip unpainted.
    EXPECT_EQ(str(board.rows()[1]->name->staticWindow()->text()), "");
    EXPECT_EQ(QColor(image.pixel(300 + 5, 185 + 15)), QColor("#506071")) << name;
    // Every update checks every out again, without a check event.
    for (const auto& box : board.outs().checks()) box->setChecked(false, false);
    EXPECT_EQ(board.selectedOutsCount(), 0u);
    board.update(*scene.panel, *test.m_helper, 4, outs, seats, cardMatrix());
    EXPECT_EQ(board.selectedOutsCount(), 4u);
    EXPECT_EQ(board.selectedOuts(), outs);
    EXPECT_EQ(scene.panel->checks, 0);
}

TEST_F(OfferBoardTest, PaintsTheCardMatrixCellsWidgets)
{
    paintsTheCells<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(*this, "widgets");
}

TEST_F(OfferBoardTest, PaintsTheCardMatrixCellsQuick)
{
    paintsTheCells<Poker::gui::CQuickPokerDialog, Poker::gui::CQuickPokerPanel>(*this, "quick");
}

TEST_F(OfferBoardTest, ASeatIndexOf255LeavesItsRowsTexts)
{
    receive(pausedState({0, 51, 22}));
    auto scene = open<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(2, false);
    ASSERT_NE(scene.panel, nullptr);
    COfferBoard& board = scene.panel->board;
    board.update(*scene.panel, *m_helper, 1, {44, 45}, {{1, 0.6f, 0}, {4, std::nanf(""), 2}}, cardMatrix());
    EXPECT_EQ(str(board.rows()[0]->outs->staticWindow()->text()), "Outs 0, wins 60%");
    EXPECT_EQ(str(board.rows()[1]->title->staticWindow()->text()), "Underdog");
    EXPECT_EQ(str(board.rows()[1]->outs->staticWindow()->text()), "Outs 2 (0%)") << "a win that is no number";
    board.update(*scene.panel, *m_helper, 1, {44, 45}, {{255, 0.6f, 0}, {1, 0.4f, 3}}, cardMatrix());
    EXPECT_EQ(str(board.rows()[0]->name->staticWindow()->text()), "alice") << "255 leaves the row";
    EXPECT_EQ(str(board.rows()[1]->name->staticWindow()->text()), "alice");
    EXPECT_EQ(str(board.rows()[1]->outs->staticWindow()->text()), "Outs 3, wins 40%");
}

TEST_F(OfferBoardTest, NoGameStateNoUpdate)
{
    auto scene = open<Poker::gui::CWidgetPokerDialog, Poker::gui::CWidgetPokerPanel>(2, false);
    ASSERT_NE(scene.panel, nullptr);
    COfferBoard& board = scene.panel->board;
    Poker::gui::CGameDataHelper other(tableInfo(), 3, m_model.get(), false, false);
    board.update(*scene.panel, other, 1, {44, 45}, {{1, 0.6f, 0}}, cardMatrix());
    EXPECT_TRUE(board.outs().cards().empty());
}

}  // namespace

}  // namespace zad_offer_board_test
