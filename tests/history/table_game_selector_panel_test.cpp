// The played-games selector panel inside a table window, on the table test skin: its rows, the
// node it picks for portrait, Chinese-poker and phone tables, how it closes, and its picture on
// both back ends.

#include <QColor>
#include <QImage>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

#include "datamodel/games_cache.h"
#include "history/table_game_selector_panel.h"
#include "protocol/records/hand_history_rec.h"
#include "scl/form.h"
#include "scl/position.h"
#include "scl/window.h"
#include "tests/table/panels/combinations/panel_host_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_game_selector_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::ITableGameSelectorPanel;

// A table window on the table test skin with the fixture's data model, which the panel reads.
template <typename Base>
class ModelHost : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    ModelHost(Poker::cdm::CClientDataModel* model, SkinAccess skin) : Base(model, nullptr, nullptr, false), m_skin(skin)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/insurance_host"; }
    CStringUtf8 getDialogId() const override { return "selector host"; }

    QImage grabbed()
    {
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            spinUntil([window] { return window->isExposed(); });
            return Poker::scl::grabQuickWindow(*window);
        }
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        return QImage();
    }

private:
    SkinAccess m_skin;
};

class SelectorPanelTest : public InsuranceFixture
{
public:
    void SetUp() override
    {
        InsuranceFixture::SetUp();
        // The card texts the program's shared strings give.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        for (const auto& [key, text] : {std::pair<const char*, const char*>{"card.value.7", "7"},
                                        {"card.value.A", "A"},
                                        {"card.suit.clubs", "\u2663"},
                                        {"card.suit.diamonds", "\u2666"}})
            global.bundle.addEntry(key, text);
    }
    void TearDown() override
    {
        m_other.reset();
        InsuranceFixture::TearDown();
    }
    // A finished hand of the table as the hand history reports it.
    void played(std::uint32_t gameId, const char* begin, const char* end, std::vector<std::int32_t> cards,
                bool replayReady = true, std::uint32_t table = kTable)
    {
        Poker::CHandHistoryRec rec;
        rec.m_gameId = gameId;
        rec.m_tableId = table;
        rec.m_gameStart = begin;
        rec.m_gameEnd = end;
        rec.m_replayReady = replayReady;
        rec.m_handCards = Poker::CCardsSet(cards);
        m_model->games().applyHandHistory(rec);
        Poker::CTableInfo info = tableInfo();
        info.m_id = table;
        m_model->tables().addHistoryGame(gameId, info);
    }
    void playedThree()
    {
        played(501, "2026-03-01 10:00:00", "2026-03-01 10:02:00", {48, 49});
        played(503, "2026-03-01 10:05:00", "2026-03-01 10:07:30", {});
        played(502, "2026-03-01 10:03:00", "2026-03-01 10:04:00", {20, 21});
        // Not listed: no end stamp, an end not after the begin, no replay mark.
        played(504, "2026-03-01 10:08:00", "0000-00-00 00:00:00", {1, 2});
        played(505, "2026-03-01 10:09:00", "2026-03-01 10:09:00", {1, 2});
        played(506, "2026-03-01 10:10:00", "2026-03-01 10:11:00", {1, 2}, false);
    }
    const Poker::gui::CGameDataHelper* helperOf(std::int32_t gameType, bool phone)
    {
        Poker::CTableInfo info = tableInfo();
        info.m_gameType = gameType;
        m_model->tables().setTablePermanent(kTable, info);
        m_other = std::make_unique<Poker::gui::CGameDataHelper>(info, 0, m_model.get(), false, false);
        m_other->setPhoneLayout(phone);
        return m_other.get();
    }
    template <typename HostBase>
    std::unique_ptr<ModelHost<HostBase>> host()
    {
        auto made = std::make_unique<ModelHost<HostBase>>(m_model.get(), skin());
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return made;
    }
    template <typename HostBase>
    ITableGameSelectorPanel* open(ModelHost<HostBase>& owner, const Poker::gui::CGameDataHelperBase* helper)
    {
        return paneltest::placedPanel<ITableGameSelectorPanel>(owner, [&] {
            return ITableGameSelectorPanel::createInstance(static_cast<std::int32_t>(owner.kind()), owner, nullptr, 2,
                                                           helper);
        });
    }

    std::unique_ptr<Poker::gui::CGameDataHelper> m_other;
};

Poker::scl::IWindow& windowOf(ITableGameSelectorPanel* panel)
{
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

std::vector<std::uint32_t> listedIds(const ITableGameSelectorPanel& panel)
{
    std::vector<std::uint32_t> ids;
    for (const auto& game : panel.data().games()) ids.push_back(game.gameId);
    return ids;
}

// The rows newest first, each item the column's header with the value on the next line; a hand
// without cards keeps its empty line.
template <typename HostBase>
void rowsShowTheHands(SelectorPanelTest& test)
{
    test.playedThree();
    auto owner = test.template host<HostBase>();
    ITableGameSelectorPanel* panel = test.open(*owner, test.m_helper.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(listedIds(*panel), (std::vector<std::uint32_t>{503, 502, 501}));
    EXPECT_EQ(panel->getCellCount(panel->list()), 3);
    EXPECT_EQ(panel->data().seatShift(), 2);
    EXPECT_FALSE(panel->chineseLayout());
    Poker::gui::IPokerDialog& dialog = *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    const std::string times = str(dialog.formatSpecialTime("2026-03-01 10:03:00")) + " - " +
                              str(dialog.formatSpecialTime("2026-03-01 10:04:00"));
    struct Case
    {
        std::int32_t row;
        const char* item;
        std::string text;
    };
    const std::vector<Case> cases{
        {1, "leftText", "Hand\n502"},
        {1, "leftSubText", "Time\n" + times},
        {1, "rightText", "Pot\n" + str(panel->data().potText(panel->data().games()[1]))},
        {1, "rightSubText", "Your cards\n7\u26637\u2666"},
        {0, "rightSubText", "Your cards\n\n"},
        {2, "rightSubText", "Your cards\nA\u2663A\u2666"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(panel->rowItemText(static_cast<std::size_t>(c.row), c.item)), c.text) << c.row << c.item;
    Poker::scl::CTouchedListViewCellData cell;
    Poker::scl::ITouchedListView::prepareCellData(panel->list()->cellLayout(CStringUtf8()), false, cell);
    panel->fillCell(panel->list(), 2, 0, false, cell);
    ASSERT_NE(cell.item("leftText"), nullptr);
    EXPECT_EQ(str(cell.item("leftText")->text), "Hand\n501");
    spinFor(500);
    const QImage picture = owner->grabbed();
    keepPicture(picture, std::string("table_game_selector_panel_") + (owner->kind() == 0 ? "widgets" : "quick"));
    // The panel's own size and colours from its node: the frame around the list, the first row's
    // background under its texts.
    const Poker::scl::CPosition rect = windowOf(panel).windowRect();
    EXPECT_EQ(rect.width, 380);
    EXPECT_EQ(rect.height, 460);
    EXPECT_EQ(picture.pixelColor(rect.left() + 2, rect.top() + 200), QColor("#1C2C3C"));
    EXPECT_EQ(picture.pixelColor(rect.left() + 180, rect.top() + 8), QColor("#34485C"));
}

TEST_F(SelectorPanelTest, RowsShowTheTablesHandsNewestFirstWidgets)
{
    rowsShowTheHands<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(SelectorPanelTest, RowsShowTheTablesHandsNewestFirstQuick)
{
    rowsShowTheHands<Poker::gui::CQuickPokerDialog>(*this);
}

// A header that holds its own "%1" is used as it is; Chinese-poker tables show the units.
TEST_F(SelectorPanelTest, AHeaderWithItsOwnMarkAndTheUnitsOfChineseTables)
{
    played(501, "2026-03-01 10:00:00", "2026-03-01 10:02:00", {});
    // The table skin's own texts with these two headers; the others from the client skin's.
    m_strings.bundle.clear();
    m_strings.bundle.addEntry("dlg.table-game-selector.list-view.hdr.game_id", "#%1");
    m_strings.bundle.addEntry("dlg.table-game-selector.list-view.hdr.hand_cards", "Cards: %1");
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableGameSelectorPanel* panel = open(*owner, helperOf('F', false));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->data().games().size(), 1u);
    EXPECT_TRUE(panel->chineseLayout());
    EXPECT_EQ(str(panel->rowItemText(0, "leftText")), "#501");
    // Not ending in a line and its mark: no extra line for a hand without cards.
    EXPECT_EQ(str(panel->rowItemText(0, "rightSubText")), "Cards: ");
    // Not logged in: another player's result for all the panel knows.
    EXPECT_EQ(str(panel->rowItemText(0, "rightText")), "Units\nnone");
    EXPECT_EQ(str(panel->rowItemText(1, "leftText")), "");
}

// The node: "_vertical" only in portrait and where the skin has it, then "_chinese" where the skin
// has the Chinese node, then "_xphone" in the phone layout.
TEST_F(SelectorPanelTest, TheNodeFollowsOrientationChineseTablesAndThePhoneLayout)
{
    struct Case
    {
        std::int32_t gameType;
        bool phone;
        std::int32_t orientation;
        const char* node;
        std::int32_t width;
    };
    const std::vector<Case> cases{
        {'H', false, 0, "/tablegameselector", 380},
        {'H', false, 1, "/tablegameselector_vertical", 360},
        {'F', false, 0, "/tablegameselector_chinese", 380},
        // No portrait Chinese node: the landscape one.
        {'F', false, 1, "/tablegameselector_chinese", 380},
        {'H', true, 0, "/tablegameselector_xphone", 460},
        {'U', true, 0, "/tablegameselector_chinese_xphone", 460},
    };
    playedThree();
    for (const Case& c : cases)
    {
        auto owner = host<Poker::gui::CQuickPokerDialog>();
        owner->setOrientation(c.orientation);
        ITableGameSelectorPanel* panel = open(*owner, helperOf(c.gameType, c.phone));
        ASSERT_NE(panel, nullptr) << c.node;
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
        EXPECT_EQ(str(dialog->getSkinNodeName()), c.node);
        EXPECT_EQ(windowOf(panel).windowRect().width, c.width) << c.node;
        EXPECT_EQ(panel->data().games().size(), 3u) << c.node;
        spinFor(300);
        keepPicture(owner->grabbed(), std::string("table_game_selector_panel") + (c.node + 18) + "_" +
                                          std::to_string(c.orientation));
        dialog->postClose(0);
        spinFor(50);
    }
}

// The close button and a press outside the text both hide the panel.
TEST_F(SelectorPanelTest, TheCloseButtonAndAPressOutsideTheTextHideThePanel)
{
    for (bool button : {true, false})
    {
        auto owner = host<Poker::gui::CWidgetPokerDialog>();
        ITableGameSelectorPanel* panel = open(*owner, m_helper.get());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->closeButton(), nullptr);
        ASSERT_TRUE(panel->closeButton()->buttonWindow()->isValid());
        EXPECT_EQ(str(panel->closeButton()->buttonWindow()->text()), "Close");
        auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
        if (button)
            panel->onClick(panel->closeButton());
        else
            // Inside the text nothing happens; below it, beside the button, the panel goes.
            form->onMouseDown(Poker::scl::CPoint(100, 100), true, false);
        if (!button)
        {
            spinFor(300);
            EXPECT_FALSE(windowOf(panel).isHidden());
            form->onMouseDown(Poker::scl::CPoint(10, 440), true, false);
        }
        const QPointer<QObject> object(windowOf(panel).object());
        EXPECT_TRUE(spinUntil([&] { return object.isNull() || windowOf(panel).isHidden(); })) << button;
    }
}

}  // namespace

}  // namespace zad_table_game_selector_panel_test
