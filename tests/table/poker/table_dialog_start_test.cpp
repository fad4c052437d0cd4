// The poker table window's skin node, start state and refresh, on both back ends over the test
// skin: the node chosen on a desktop and a phone for a Hold'em and a Chinese-poker table; the wait
// box and the blinds option with its help text after the window is built; the refresh held to
// one in 500 ms on the manual clock, and at once after the refresh clock is expired.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>

#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_start_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::ITableDialogCommon;

// The window with its options store of the application open to the test.
template <typename B>
class StartWindow : public B
{
public:
    using B::B;
    Poker::gui::CGameOptionsHolder& masterOptionsForTest() { return this->masterOptions(); }
};

struct WidgetsEnd
{
    using Window = StartWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = StartWindow<Poker::forms::CQuickTableDialog>;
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

// The idiom of the process while a test runs.
class IdiomScope
{
public:
    explicit IdiomScope(int idiom) : m_before(Poker::cc::getUiIdiom()) { Poker::cc::setUiIdiom(idiom); }
    ~IdiomScope() { Poker::cc::setUiIdiom(m_before); }
    IdiomScope(const IdiomScope&) = delete;
    IdiomScope& operator=(const IdiomScope&) = delete;

private:
    int m_before;
};

template <typename End>
class PokerTableStartTest : public testing::Test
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
        return window;
    }
    std::unique_ptr<Window> open(const Poker::CTableInfo& info)
    {
        auto window = make(info);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        return window;
    }
    void configure(const char* properties)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8((std::string("<mini-config>") + properties +
                                    "<custom-options/><rate-table/></mini-config>")
                                       .c_str()));
        model.miniConfig().load(document.root());
    }
    static CStringUtf8 textOf(Poker::scl::IStatic* label)
    {
        CStringUtf8 text;
        if (ITableDialogCommon::isLive(label))
            ITableDialogCommon::windowOf(label)->getText(text);
        return text;
    }

    zad::test::ManualClock clock;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableStartTest, BothEnds, EndNames);

TYPED_TEST(PokerTableStartTest, TheSkinNodeFollowsTheGameAndTheIdiom)
{
    // The test skin has "/table_xphone" (with its window picture) and "/table_chinese" but no
    // "/table_chinese_xphone": a Chinese-poker table on a phone takes the Chinese node with the
    // phone suffix the base chose.
    struct Row
    {
        std::int32_t game;
        int idiom;
        const char* node;
    };
    const Row rows[] = {
        {'H', Poker::cc::kIdiomDesktop, "/table"},
        {'H', Poker::cc::kIdiomPhone, "/table_xphone"},
        {'F', Poker::cc::kIdiomDesktop, "/table_chinese"},
        {'F', Poker::cc::kIdiomPhone, "/table_chinese_xphone"},
    };
    std::uint32_t id = 600;
    for (const Row& row : rows)
    {
        IdiomScope idiom(row.idiom);
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = row.game;
        auto window = this->make(info);
        EXPECT_EQ(std::string(window->getSkinNodeName().c_str()), row.node)
            << static_cast<char>(row.game) << " idiom " << row.idiom;
    }
}

TYPED_TEST(PokerTableStartTest, TheWaitBoxAndTheBlindsOptionTakeTheirStartState)
{
    struct Row
    {
        const char* properties;
        bool appAutoPost;
        std::uint32_t tableFlags;
        bool waitTicked;
        bool autoPost;
        const char* help;
    };
    const Row rows[] = {
        {"", false, 0, true, false, "You wait for the big blind"},
        {"<property-bool name=\"WaitBBCheckedByDefault\" value=\"false\"/>", false, 0, false, false,
         "You wait for the big blind"},
        {"<property-bool name=\"WaitBBActionEnabled\" value=\"false\"/>", true, 0, false, true,
         "Blinds are posted for you"},
        {"", false, 0x400, true, true, "Blinds are posted for you"},
    };
    std::uint32_t id = 700;
    for (const Row& row : rows)
    {
        this->configure(row.properties);
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_flags = row.tableFlags;
        auto window = this->make(info);
        window->masterOptionsForTest().setAutoPostBlinds(row.appAutoPost);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        ASSERT_TRUE(window->isValid()) << id;
        EXPECT_EQ(window->m_chkWaitBigBlind->isChecked(), row.waitTicked) << id;
        EXPECT_EQ(window->getAutoPostBlinds(), row.autoPost) << id;
        EXPECT_EQ(std::string(this->textOf(window->m_lblWaitBigBlindHelp.get()).c_str()), row.help) << id;
        window->masterOptionsForTest().setAutoPostBlinds(false);
    }
}

// The test skin's chat selector has a system tab, which takes the dealer's lines: the players'
// chat goes without them from the window's start, before the player first expands the chat.
// Expanded, the selector opens on its table tab, its players' chat with the dealer's box clear
// (the selector made with the window ticked the box and then turned the dealer's lines off).
TYPED_TEST(PokerTableStartTest, TheChatSelectorsSystemTabTakesTheDealersLinesFromTheStart)
{
    using Poker::forms::ITableChatSelectorPanel;
    auto window = this->open(tablewindowtest::tableOf(750));
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(window->m_chatSelectorMode);
    ASSERT_TRUE(ITableDialogCommon::isLive(window->m_btnExpandChat.get()));
    EXPECT_TRUE(window->getDisableDealerChatMessages());

    window->m_btnExpandChat->click();
    QCoreApplication::processEvents();
    ITableChatSelectorPanel* selector = nullptr;
    for (Poker::gui::IPokerPanel* panel : window->m_panels)
        if (Poker::gui::IPokerPanel::isAlive(panel))
            if (auto* found = dynamic_cast<ITableChatSelectorPanel*>(panel))
                selector = found;
    ASSERT_NE(selector, nullptr) << "the expand button opens no chat selector";
    Poker::scl::IWindow* shown = selector->selectorPanel().panelWindow();
    ASSERT_TRUE(shown != nullptr && shown->isValid());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(selector->tabs().isSelectedById(ITableChatSelectorPanel::kTableTabId));
    EXPECT_NE(selector->systemChat(), nullptr);
    ASSERT_NE(selector->playerChat(), nullptr);
    Poker::scl::ICheckBox* dealer = selector->playerChat()->dealerChatBox();
    if (dealer != nullptr && dynamic_cast<Poker::scl::IWindow*>(dealer)->isValid())
    {
        EXPECT_FALSE(dealer->isChecked());
    }
    EXPECT_TRUE(window->getDisableDealerChatMessages());
    // As the player sees it: the selector over the table, once it has slid in.
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
    {
        QElapsedTimer slide;
        slide.start();
        while (slide.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pokertabletest::grabTableWindow(*window).save(QString::fromUtf8(keep) + "/poker_table_chat_selector_" +
                                                      TypeParam::kName + ".png");
    }
}

TYPED_TEST(PokerTableStartTest, TheRefreshRunsOnceIn500MillisecondsAndAtOnceWhenExpired)
{
    auto window = this->open(tablewindowtest::tableOf(800));
    ASSERT_TRUE(window->isValid());
    Poker::scl::ICheckBox* straddle = window->m_chkStraddle.get();
    ASSERT_TRUE(ITableDialogCommon::isLive(straddle));
    window->setAutoStraddle(false);
    // The refresh puts the straddle box back to the window's option; a refused one leaves it.
    this->clock.advance(600);
    straddle->setChecked(true, false);
    window->updateCaption();
    EXPECT_FALSE(straddle->isChecked());
    straddle->setChecked(true, false);
    this->clock.advance(100);
    window->updateCaption();
    EXPECT_TRUE(straddle->isChecked());
    this->clock.advance(399);
    window->updateCaption();
    EXPECT_TRUE(straddle->isChecked());
    window->expireRefreshClock();
    EXPECT_FALSE(straddle->isChecked());
}

// The poker window's refresh is the common one with the poker controls after it: the common
// controls are refreshed in the same pass (a seated-only button hides for a player not seated).
TYPED_TEST(PokerTableStartTest, TheCommonControlsAreRefreshedInThePokerWindowsPass)
{
    auto window = this->open(tablewindowtest::tableOf(850));
    ASSERT_TRUE(window->isValid());
    Poker::scl::IButton* seatedOnly = window->m_btnSpecialChatFeaturesSeatedOnly.get();
    ASSERT_TRUE(ITableDialogCommon::isLive(seatedOnly));
    Poker::scl::ICheckBox* straddle = window->m_chkStraddle.get();
    window->setAutoStraddle(false);
    this->clock.advance(600);
    seatedOnly->buttonWindow()->showWindow(true);
    straddle->setChecked(true, false);
    window->updateCaption();
    EXPECT_TRUE(seatedOnly->buttonWindow()->isHidden());
    EXPECT_FALSE(straddle->isChecked());
}

// Showing the bank-up display starts timer 1080 (2000 ms); its tick hides the display and
// stops the timer.
TYPED_TEST(PokerTableStartTest, TheBankUpDisplayEndsWithTimer1080)
{
    auto window = this->open(tablewindowtest::tableOf(900));
    ASSERT_TRUE(window->isValid());
    using Dialog = Poker::forms::ITableDialog;
    window->showBankUpDisplay();
    Poker::scl::CTimer* timer = window->timer(Dialog::kBankUpDisplayTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isRunning());
    window->onTimer(timer);
    EXPECT_EQ(window->timer(Dialog::kBankUpDisplayTimer), nullptr);
}

}  // namespace

}  // namespace zad_table_dialog_start_test
