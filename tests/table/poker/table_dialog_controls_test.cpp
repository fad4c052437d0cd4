// The poker table window's own controls and panels from the skin, on both back ends over the test
// skin: a skin lacking one control node (ignored, destroyed for good, skipped or fatal), the
// controls each kind of table gets, the rabbit-hunting caption, the routing of the own boxes,
// the panels rebuilt at a skin reload (stand-in panels behind the factories) and a grab of the
// bound controls at their skin places.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>

#include "base/xml/xml_document.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/quick_window.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/club_purchasing_service.h"
#include "services/network_client.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "tests/services/web_api_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/http_server.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_controls_test
{

namespace
{

using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

bool live(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

bool shown(Poker::scl::CControlBitmap* control)
{
    return live(control) && !ITableDialogCommon::windowOf(control)->isHidden();
}

std::string textOf(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    if (live(control))
        ITableDialogCommon::windowOf(control)->getText(text);
    return text.c_str();
}

// What the stake controls stand-in was asked, shared by every stand-in of a window.
struct StakeLog
{
    std::vector<std::int32_t> modes;
    std::int64_t restoredAmount = 0;
    std::pair<std::int32_t, std::int32_t> restoredRange{0, 0};
    bool restoredVisible = false;
    int embeddedLoads = 0;
};

// Stake controls with an amount being typed and the skin's stake node, as the test sets them.
class StakeStandIn : public pokertabletest::StakeControlsStandIn
{
public:
    StakeStandIn(std::int32_t mode, StakeLog& log, bool nodeInSkin) : m_mode(mode), m_log(log), m_node(nodeInSkin)
    {
        shown = false;
    }
    bool inPanel() const override { return m_mode == 1; }
    void stakeNode(std::int32_t, bool& hasNode, bool& hasVertical) const override
    {
        hasNode = m_node;
        hasVertical = false;
    }
    void loadStakeControls(Poker::gui::CResLoader&, const CStringUtf8&) override { ++m_log.embeddedLoads; }
    void setAmountText(std::int64_t value, std::int64_t) override { m_log.restoredAmount = value; }
    void setSliderRange(const std::pair<std::int32_t, std::int32_t>& value) override { m_log.restoredRange = value; }
    // The set-up shows the controls with the typed amount; the turn's pass that follows may hide them.
    void setControlsVisible(bool visible) override { m_log.restoredVisible = m_log.restoredVisible || visible; }

private:
    std::int32_t m_mode;
    StakeLog& m_log;
    bool m_node;
};

template <typename B>
using PanelBase = std::conditional_t<std::is_same_v<B, Poker::forms::CWidgetTableDialog>, Poker::gui::CWidgetPokerPanel,
                                     Poker::gui::CQuickPokerPanel>;

// A panel behind a factory: a node of the test skin, on the window's back end.
template <typename B>
class StandInPanel : public PanelBase<B>
{
public:
    StandInPanel(Poker::gui::CPokerDialogsHolder* holder, const char* node)
        : PanelBase<B>(nullptr, nullptr, holder, true), m_node(node)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }

private:
    CStringUtf8 m_node;
};

// The poker window with stand-ins behind its panel factories.
template <typename B>
class ControlsWindow : public B
{
public:
    using B::B;
    Poker::gui::IPokerPanel* createJackpotContainerPanel() override
    {
        ++jackpotAsked;
        return jackpotPanel ? new StandInPanel<B>(this, "/customtextmessagepanel") : nullptr;
    }
    Poker::gui::IPokerPanel* createInsuranceStatusPanel() override
    {
        ++insuranceAsked;
        return new StandInPanel<B>(this, "/customtextmessagepanel");
    }
    std::unique_ptr<Poker::forms::ITableBetPresetGroup> createBetPresetGroup() override
    {
        struct Group : Poker::forms::ITableBetPresetGroup
        {
            explicit Group(int& loads) : m_loads(loads) {}
            void loadBetPresetButtons(Poker::gui::CResLoader&, const CStringUtf8&) override { ++m_loads; }
            bool isShown() const override { return false; }
            void showForTurn() override {}
            int& m_loads;
        };
        return std::make_unique<Group>(presetLoads);
    }
    Poker::gui::IPokerPanel* createChineseCombinationsPanel() override
    {
        return combinationsPanel ? new StandInPanel<B>(this, "/customtextmessagepanel") : nullptr;
    }
    std::unique_ptr<Poker::forms::ITableStakePanel> createStakeControls(std::int32_t mode) override
    {
        stakeLog.modes.push_back(mode);
        if (!stake)
            return nullptr;
        auto made = std::make_unique<StakeStandIn>(mode, stakeLog, stakeNodeInSkin);
        lastStake = made.get();
        return made;
    }
    bool hasCardsToPlace() const override { return cardsToPlace; }
    Poker::cc::CClubPurchasingService* clubPurchasingService() const override { return service; }

    bool jackpotPanel = false;
    int jackpotAsked = 0;
    int insuranceAsked = 0;
    int presetLoads = 0;
    bool combinationsPanel = false;
    bool cardsToPlace = false;
    bool stake = false;
    bool stakeNodeInSkin = false;
    StakeLog stakeLog;
    StakeStandIn* lastStake = nullptr;
    Poker::cc::CClubPurchasingService* service = nullptr;
};

struct WidgetsEnd
{
    using Window = ControlsWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = ControlsWindow<Poker::forms::CQuickTableDialog>;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

using pokertabletest::SkinWithout;

// A skin lacking one node: the window still opens and the later controls are set up (ignored,
// destroyed, skipped), or the set-up fails and the window closes (thrown). Each row opens a window
// of its own: the table is split over two tests, which CTest's parts run apart.
enum class LackingOutcome
{
    kIgnored,
    kDestroyed,
    kSkipped,
    kThrown,
};
struct LackingRow
{
    const char* node;
    LackingOutcome outcome;
};
constexpr LackingRow kLackingRowsFirst[] = {
    {"chksitoutnextbb", LackingOutcome::kDestroyed}, {"chkante", LackingOutcome::kThrown},
    {"label-wait-bb-help", LackingOutcome::kThrown},  {"chk-bank-up", LackingOutcome::kIgnored},
    {"chk-straddle", LackingOutcome::kIgnored},       {"chkfold", LackingOutcome::kThrown},
    {"btn-return-points", LackingOutcome::kDestroyed}, {"btn-rabbit-hunting", LackingOutcome::kSkipped},
};
constexpr LackingRow kLackingRowsSecond[] = {
    {"chkcheckcall", LackingOutcome::kThrown},         {"btn_bank_up_info", LackingOutcome::kIgnored},
    {"chkbetraise", LackingOutcome::kThrown},          {"chkstandpat", LackingOutcome::kIgnored},
    {"bank_up_background", LackingOutcome::kIgnored},  {"st_bank_up_jackpot", LackingOutcome::kIgnored},
    {"lbl-draws-remained", LackingOutcome::kIgnored},  {"lbl-draw-hint", LackingOutcome::kIgnored},
};

template <typename End>
class PokerTableControlsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }

    std::unique_ptr<Window> make(const Poker::CTableInfo& info)
    {
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        return window;
    }
    // Answers the message boxes that stand, as the player does with OK, and lets them go; how many
    // there were.
    static std::size_t answerShownMessageBoxes()
    {
        std::size_t answered = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible())
                continue;
            ++answered;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return answered;
    }
    static bool openWindow(Window& window)
    {
        const bool opened = zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return opened && window.isValid();
    }
    std::unique_ptr<Window> open(const Poker::CTableInfo& info)
    {
        auto window = make(info);
        EXPECT_TRUE(openWindow(*window));
        return window;
    }
    // Opens a window over a skin without each row's node, table ids counting on from `id`.
    template <std::size_t N>
    void checkLackingRows(const LackingRow (&rows)[N], std::uint32_t id)
    {
        using Outcome = LackingOutcome;
        for (const LackingRow& row : rows)
        {
            SCOPED_TRACE(row.node);
            SkinWithout skin(row.node);
            auto window = make(tablewindowtest::tableOf(++id));
            const bool opened = openWindow(*window);
            if (row.outcome == Outcome::kThrown)
            {
                EXPECT_FALSE(opened);
                // The player is told, in one box, that the window could not be built.
                EXPECT_EQ(answerShownMessageBoxes(), 1u);
                continue;
            }
            ASSERT_TRUE(opened);
            // The last control of the set-up is there whatever was missing before it.
            EXPECT_TRUE(live(window->m_chkBetRaise.get()));
            const std::string node = std::string("/") + row.node;
            if (node != "/lbl-draw-hint")
            {
                EXPECT_EQ(textOf(window->m_lblDrawHint.get()), "Choose the cards to draw");
            }
            if (row.outcome == Outcome::kDestroyed)
            {
                Poker::scl::CControlBitmap* control = node == "/btn-return-points"
                                                          ? static_cast<Poker::scl::CControlBitmap*>(window->m_btnReturnPoints.get())
                                                          : window->m_chkSitOutNextBigBlind.get();
                EXPECT_FALSE(live(control));
            }
            if (row.outcome == Outcome::kSkipped)
            {
                EXPECT_FALSE(live(window->m_btnRabbitHunting.get()));
            }
        }
    }
    void configure(const char* properties)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(
            (std::string("<mini-config>") + properties + "<custom-options/><rate-table/></mini-config>").c_str()));
        model.miniConfig().load(document.root());
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableControlsTest, BothEnds, EndNames);

TYPED_TEST(PokerTableControlsTest, ASkinLackingOneNodeFollowsThatRowsRule)
{
    this->checkLackingRows(kLackingRowsFirst, 1000);
}

TYPED_TEST(PokerTableControlsTest, ASkinLackingOneLaterNodeFollowsThatRowsRule)
{
    this->checkLackingRows(kLackingRowsSecond, 1000 + static_cast<std::uint32_t>(std::size(kLackingRowsFirst)));
}

// A button destroyed for a skin without its node stays destroyed when a skin with it comes.
TYPED_TEST(PokerTableControlsTest, ADestroyedButtonStaysDestroyedAfterASkinWithItsNode)
{
    std::unique_ptr<typename TestFixture::Window> window;
    {
        SkinWithout skin("btn-return-points");
        window = this->open(tablewindowtest::tableOf(1100));
        ASSERT_TRUE(window->isValid());
        EXPECT_FALSE(live(window->m_btnReturnPoints.get()));
    }
    window->reloadSkin(true);
    ASSERT_TRUE(window->isValid());
    EXPECT_FALSE(live(window->m_btnReturnPoints.get()));
    EXPECT_TRUE(live(window->m_chkMuck.get()));
}

// What each kind of table gets: the Chinese controls and arrangement, the boxes of ante-only,
// fixed-limit, Pineapple and insurance tables, and the draw hint's text.
TYPED_TEST(PokerTableControlsTest, EachKindOfTableGetsItsControls)
{
    SkinWithout chineseOnTheTableNode("table_chinese");
    struct Row
    {
        std::int32_t game;
        std::int32_t pot;
        std::int32_t ante;
        std::int32_t continuous;
        std::uint32_t flags;
        bool sitOutNextBigBlind;
        bool chinese;
        bool autoConfirm;
        bool betRaiseAny;
        bool autoDiscard;
        bool insurance;
        const char* drawHint;
    };
    const Row rows[] = {
        {'H', 'U', '_', '_', 0, true, false, false, false, false, false, "Choose the cards to draw"},
        {'H', 'U', 'D', '_', 0, false, false, false, false, false, false, "Choose the cards to draw"},
        {'K', 'U', '_', '_', 0, false, false, false, false, false, false, "Choose the cards to draw"},
        {'H', 'F', '_', '_', 0x4000, true, false, false, true, false, true, "Choose the cards to draw"},
        {'J', 'U', '_', '_', 0, true, false, false, false, true, false, "Choose the card to discard"},
        {'F', 'U', '_', 'D', 0, false, true, true, false, false, false, "Choose the cards to draw"},
        {'F', 'U', '_', '_', 0, false, true, false, false, false, false, "Choose the cards to draw"},
    };
    std::uint32_t id = 1200;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.game)) + " pot " + static_cast<char>(row.pot) + " ante " +
                     static_cast<char>(row.ante) + " continuous " + static_cast<char>(row.continuous));
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = row.game;
        info.m_potType = row.pot;
        info.m_gameAnteType = row.ante;
        info.m_chineseContinuousPlay = row.continuous;
        info.m_flags = row.flags;
        auto window = this->open(info);
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(live(window->m_chkSitOutNextBigBlind.get()), row.sitOutNextBigBlind);
        EXPECT_EQ(window->cardArrangementOn, row.chinese);
        EXPECT_EQ(live(window->m_chkSortCardsSuit.get()), row.chinese);
        EXPECT_EQ(live(window->m_btnClearBack.get()), row.chinese);
        EXPECT_EQ(live(window->m_chkAutoConfirm.get()), row.autoConfirm);
        EXPECT_EQ(live(window->m_chkBetRaiseAny.get()), row.betRaiseAny);
        EXPECT_EQ(live(window->m_chkAutoDiscard.get()), row.autoDiscard);
        EXPECT_EQ(live(window->m_chkInsurance.get()), row.insurance);
        EXPECT_EQ(textOf(window->m_lblDrawHint.get()), row.drawHint);
        // Set up hidden: the set-up shows none of them.
        EXPECT_FALSE(shown(window->m_chkMuck.get()));
        EXPECT_FALSE(shown(window->m_chkCheckFold.get()));
    }
}

// The rabbit-hunting caption: plain without the table's flag, with the table's price without
// fast purchasing, none without a price.
TYPED_TEST(PokerTableControlsTest, TheRabbitHuntingCaptionFollowsTheFlagAndThePrice)
{
    struct Row
    {
        std::uint32_t flags;
        std::int64_t tablePrice;
        const char* caption;
    };
    const Row rows[] = {
        {0, 250, "Rabbit hunt"},
        {0x20000, 0, "Rabbit hunt"},
    };
    std::uint32_t id = 1300;
    for (const Row& row : rows)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = row.flags;
        info.m_rabbitHuntingPrice = row.tablePrice;
        auto window = this->open(info);
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(textOf(window->m_btnRabbitHunting.get()), row.caption) << id;
    }
    Poker::CTableInfo info = tablewindowtest::tableOf(++id);
    info.m_flags = 0x20000;
    info.m_rabbitHuntingPrice = 250;
    auto window = this->open(info);
    ASSERT_TRUE(window->isValid());
    const std::string caption = textOf(window->m_btnRabbitHunting.get());
    EXPECT_EQ(caption.rfind("Rabbit hunt ", 0), 0u) << caption;
    EXPECT_NE(caption.find("2"), std::string::npos) << caption;
}

// The own boxes: straddle sets the option, bank-up flips "BankUp" once, the sort boxes set the
// order.
TYPED_TEST(PokerTableControlsTest, TheOwnBoxesReachTheirTargets)
{
    SkinWithout chineseOnTheTableNode("table_chinese");
    Poker::CTableInfo info = tablewindowtest::tableOf(1400);
    info.m_gameType = 'F';
    auto window = this->open(info);
    ASSERT_TRUE(window->isValid());
    window->setAutoStraddle(false);
    ASSERT_TRUE(live(window->m_chkStraddle.get()));
    window->m_chkStraddle->setChecked(true, false);
    window->onCheck(window->m_chkStraddle.get());
    EXPECT_TRUE(window->getAutoStraddle());
    window->m_chkStraddle->setChecked(false, false);
    window->onCheck(window->m_chkStraddle.get());
    EXPECT_FALSE(window->getAutoStraddle());

    ASSERT_TRUE(live(window->m_chkBankUp.get()));
    const bool bankUp = window->getBankUp();
    window->onCheck(window->m_chkBankUp.get());
    EXPECT_EQ(window->getBankUp(), !bankUp);

    ASSERT_TRUE(live(window->m_chkSortCardsValue.get()));
    window->onCheck(window->m_chkSortCardsValue.get());
    EXPECT_EQ(window->chinesePocketCardsSortOrder(), 2);
    window->onCheck(window->m_chkSortCardsNone.get());
    EXPECT_EQ(window->chinesePocketCardsSortOrder(), 0);
}

// The jackpot display: a container for a cash jackpot table, the two labels as its fallback only
// with bit 3, nothing at a tournament table.
TYPED_TEST(PokerTableControlsTest, TheJackpotContainerOrItsLabels)
{
    EXPECT_EQ(Poker::forms::ITableDialog::jackpotKinds(0x1808), (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(Poker::forms::ITableDialog::jackpotKinds(0x1000), (std::vector<std::int32_t>{3}));
    struct Row
    {
        std::uint32_t flags;
        std::uint32_t tour;
        bool container;
        bool madeContainer;
        bool labels;
    };
    const Row rows[] = {
        {0x8, 0, true, true, false},   {0x8, 0, false, false, true},  {0x800, 0, false, false, false},
        {0x800, 0, true, true, false}, {0x8, 77, true, false, false}, {0, 0, true, false, false},
    };
    std::uint32_t id = 1500;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(id + 1);
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = row.flags;
        info.m_tour = row.tour;
        auto window = this->make(info);
        window->jackpotPanel = row.container;
        ASSERT_TRUE(this->openWindow(*window));
        EXPECT_EQ(window->jackpotContainerPanel != nullptr, row.madeContainer);
        EXPECT_EQ(live(window->m_lblJackpot.get()), row.labels);
        EXPECT_EQ(live(window->m_lblJackpotBackground.get()), row.labels);
        EXPECT_EQ(shown(window->m_lblJackpot.get()), row.labels);
    }
}

// A skin reload keeps the combinations panel shown with the hide button showing, and the amount
// being typed with its slider range; an amount of 0 is not put back.
TYPED_TEST(PokerTableControlsTest, ASkinReloadKeepsTheCombinationsAndTheTypedAmount)
{
    SkinWithout chineseOnTheTableNode("table_chinese");
    Poker::CTableInfo info = tablewindowtest::tableOf(1600);
    // Combinations are always wanted at this game; with cards to place the panel opens at once.
    info.m_gameType = 'N';
    auto window = this->make(info);
    window->combinationsPanel = true;
    window->cardsToPlace = true;
    window->stake = true;
    window->stakeNodeInSkin = true;
    ASSERT_TRUE(this->openWindow(*window));
    ASSERT_NE(window->chineseCombinationsPanel, nullptr);
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_TRUE(shown(window->m_btnHideChineseCombinations.get()));
    // The stake node is in the skin: the Widgets window takes mode 1, the Quick one without a
    // vertical variant keeps mode 0.
    const bool widgets = std::is_same_v<TypeParam, WidgetsEnd>;
    EXPECT_EQ(window->stakeLog.modes, widgets ? (std::vector<std::int32_t>{0, 1}) : (std::vector<std::int32_t>{0}));
    EXPECT_EQ(window->stakeLog.embeddedLoads, widgets ? 0 : 1);

    window->chineseCombinationsPanel->showPanel();
    ASSERT_NE(window->lastStake, nullptr);
    window->lastStake->shown = true;
    window->lastStake->typed = 1234;
    window->lastStake->range = {10, 500};
    window->reloadSkin(true);
    ASSERT_TRUE(window->isValid());
    ASSERT_NE(window->chineseCombinationsPanel, nullptr);
    EXPECT_FALSE(window->chineseCombinationsPanel->panelWindow()->isHidden());
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_TRUE(shown(window->m_btnHideChineseCombinations.get()));
    EXPECT_EQ(window->stakeLog.restoredAmount, 1234);
    EXPECT_EQ(window->stakeLog.restoredRange, (std::pair<std::int32_t, std::int32_t>{10, 500}));
    EXPECT_TRUE(window->stakeLog.restoredVisible);

    // A hidden panel with nothing left to place stays hidden, without either button.
    window->chineseCombinationsPanel->panelWindow()->setVisible(false);
    window->cardsToPlace = false;
    window->lastStake->typed = 0;
    window->stakeLog.restoredAmount = -1;
    window->reloadSkin(true);
    EXPECT_TRUE(window->chineseCombinationsPanel->panelWindow()->isHidden());
    EXPECT_FALSE(shown(window->m_btnShowChineseCombinations.get()));
    EXPECT_FALSE(shown(window->m_btnHideChineseCombinations.get()));
    EXPECT_EQ(window->stakeLog.restoredAmount, -1);
}

// The bound controls drawn at their skin places in their pictures' colours: the poker window's
// check box picture (unchecked row) at "/chkmuck" and "/chkfold".
TYPED_TEST(PokerTableControlsTest, TheBoundControlsAreDrawnAtTheirSkinPlaces)
{
    SkinWithout chineseOnTheTableNode("table_chinese");
    Poker::CTableInfo info = tablewindowtest::tableOf(1700);
    info.m_gameType = 'F';
    auto window = this->open(info);
    ASSERT_TRUE(window->isValid());
    const std::vector<Poker::scl::CControlBitmap*> controls{window->m_chkMuck.get(), window->m_chkFold.get(),
                                                          window->m_chkSortCardsSuit.get(), window->m_btnClearFront.get(),
                                                          window->m_btnClearBack.get()};
    for (Poker::scl::CControlBitmap* control : controls)
        ITableDialogCommon::windowOf(control)->setVisible(true);
    QCoreApplication::processEvents();
    QImage picture = pokertabletest::grabTableWindow(*static_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_controls_" + TypeParam::kName + ".png");
    picture = picture.convertToFormat(QImage::Format_RGB32);
    // "/chkmuck" at (10, 64) and "/chkfold" at (322, 64): their box pictures' unchecked row at the
    // left; the felt between them.
    EXPECT_EQ(QColor(picture.pixel(10 + 4, 64 + 10)).name(), "#a03070");
    EXPECT_EQ(QColor(picture.pixel(322 + 4, 64 + 10)).name(), "#a03070");
    EXPECT_NE(QColor(picture.pixel(200, 74)).name(), "#a03070");
}

}  // namespace

namespace
{

// Joining a fast-fold cash table again: the client's first left entry (mask 0b0100 of four
// entries: entry 2) is selected while it is below the table's fast-fold entries, and the data
// model's re-entry fields are written first; nothing at a table of two entries.
TYPED_TEST(PokerTableControlsTest, JoiningAFastFoldTableReEntersTheLeftEntryBelowItsEntries)
{
    struct Row
    {
        std::uint32_t maxEntries;
        bool reentered;
    };
    const Row rows[] = {{3, true}, {2, false}};
    std::uint32_t id = 1800;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.maxEntries);
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = 0x100;
        info.m_ffMaxEntries = row.maxEntries;
        auto window = this->open(info);
        ASSERT_TRUE(window->isValid());
        this->model.playerState().setPlayerId(42);
        Poker::CTablePlayerInfo own;
        own.m_playerId = 42;
        own.m_entryCnt = 4;
        own.m_extraEntryIdx = 3;
        own.m_leavedEntriesMask = 0b0100;
        this->model.tables().setSeatedPlayers(id, {own});
        this->model.fastFoldReentryTableId = 0;
        this->model.fastFoldReentryEntry = 0;
        window->joinGame();
        EXPECT_EQ(this->model.fastFoldReentryTableId, row.reentered ? id : 0u);
        EXPECT_EQ(this->model.fastFoldReentryEntry, row.reentered ? 2u : 0u);
    }
}

}  // namespace

namespace
{

// The club purchasing service with the player products a loopback web API answers: one rabbit
// hunting product ("R") whose price text is the one given.
class ScriptedProducts
{
public:
    explicit ScriptedProducts(const std::string& price)
    {
        m_server.routePrefix("/api/", zad::test::HttpAnswer::respond(
                                          200, R"({"data": [{"id": "11", "type": "products", "attributes": )"
                                               R"({"name": "Rabbit", "type": "R", "is-fast-purchase": true, "price": ")" +
                                                   price + R"("}}]})"));
        m_requestor.configured = m_server.url("/api");
        m_requestor.reloadBaseUrl();
        m_service.requestProducts(nullptr, Poker::cc::CClubPurchasingService::kPlayerProducts, 0, 0, true, false);
        webapitest::spinUntil([&] { return !m_service.getProductsOf(CStringUtf8("R")).empty(); });
    }
    Poker::cc::CClubPurchasingService& service() { return m_service; }

private:
    zad::test::HttpServer m_server;
    Poker::cc::CNetworkClient m_client;
    webapitest::TestAddresses m_addresses;
    webapitest::Requestor m_requestor{nullptr, nullptr, &m_client, Poker::cc::CWebServicesRequestor::kWebApiKey,
                                      &m_addresses};
    Poker::cc::CClubPurchasingService m_service{nullptr, &m_requestor, &m_client};
};

// The caption over the club's product: its price as money of the table's type with fast
// purchasing on, 0 (and the warning) for a price that is no number; the plain caption without fast purchasing
// when the table has no price of its own.
TYPED_TEST(PokerTableControlsTest, TheRabbitHuntingCaptionShowsTheClubProductsPrice)
{
    Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-1");
    struct Row
    {
        const char* price;
        const char* fastPurchasing;
        std::int64_t shown;  // -1: the plain caption
    };
    const Row rows[] = {{"250", "true", 250}, {"1.50", "true", 0}, {"abc", "true", 0}, {"250", "false", -1}};
    std::uint32_t id = 1900;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.price) + " fast " + row.fastPurchasing);
        ScriptedProducts products(row.price);
        ASSERT_FALSE(products.service().getProductsOf(CStringUtf8("R")).empty());
        this->configure((std::string(R"(<property-bool name="UseRabbitHuntingFastPurchasing" value=")") +
                         row.fastPurchasing + R"("/>)")
                            .c_str());
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = 0x20000;
        info.m_moneyType = 'R';
        auto window = this->make(info);
        window->service = &products.service();
        zad::test::CapturedLog log("warn");
        ASSERT_TRUE(this->openWindow(*window));
        const std::string logged = log.take();
        const std::string warning = "afterLoadSkin (get price of rabbit hunting) tableId=" + std::to_string(id) + ", error=";
        const bool unreadable = row.shown == 0;
        EXPECT_EQ(logged.find(warning) != std::string::npos, unreadable) << logged;
        ASSERT_NE(window->rabbitHuntingProduct, nullptr);
        EXPECT_TRUE(window->hasRabbitHuntingProduct());
        const std::string expected =
            row.shown < 0 ? std::string("Rabbit hunt")
                          : "Rabbit hunt " + std::string(Poker::utils::formatAmountInCurrentCurrency(row.shown, 'R', true,
                                                                                                    true, false)
                                                             .c_str());
        EXPECT_EQ(textOf(window->m_btnRabbitHunting.get()), expected);
        window.reset();
    }
    this->configure("");
    Poker::common::CPokerConfiguration::instance()->setWebApiClientId(QString());
}

}  // namespace

namespace
{

// The insurance status panel: built hidden at an insurance table whose skin has its node, not
// asked for without the node or without the table's flag.
TYPED_TEST(PokerTableControlsTest, TheInsuranceStatusPanelComesWithTheFlagAndItsNode)
{
    struct Row
    {
        std::uint32_t flags;
        bool node;
        bool made;
    };
    const Row rows[] = {{0x4000, true, true}, {0x4000, false, false}, {0, true, false}};
    std::uint32_t id = 2000;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(id + 1);
        std::unique_ptr<SkinWithout> skin;
        if (!row.node)
            skin = std::make_unique<SkinWithout>("insurance_status_panel");
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = row.flags;
        auto window = this->open(info);
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(window->insuranceAsked, row.made ? 1 : 0);
        ASSERT_EQ(window->insuranceStatusPanel != nullptr, row.made);
        if (row.made)
        {
            EXPECT_TRUE(window->insuranceStatusPanel->panelWindow()->isHidden());
        }
        EXPECT_EQ(live(window->m_chkInsurance.get()), row.flags != 0);
        window.reset();
    }
}

// The bet preset buttons are loaded only while both switches of the configuration are on.
TYPED_TEST(PokerTableControlsTest, TheBetPresetsNeedBothSwitches)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    struct Row
    {
        bool buttons;
        bool onTable;
        int loads;
    };
    const Row rows[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    std::uint32_t id = 2100;
    for (const Row& row : rows)
    {
        config->setUseChangeCashButtons(row.buttons);
        config->setUseChangeCashButtonsOnTable(row.onTable);
        auto window = this->open(tablewindowtest::tableOf(++id));
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(window->presetLoads, row.loads) << id;
        EXPECT_EQ(window->betPresetButtons != nullptr, row.loads != 0) << id;
    }
    config->setUseChangeCashButtons(false);
    config->setUseChangeCashButtonsOnTable(false);
}

}  // namespace

}  // namespace zad_table_dialog_controls_test
