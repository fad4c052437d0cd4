/*
 * Checks the cash table filter bar in its desktop and phone versions: captions, tick boxes,
 * pop-ups, the currency choice, closing on window activation, and drawn pixels. The bars of a test
 * share one filter instance, so a change made through one reaches the others when they are
 * refreshed or handle a notification. Boxes on the bar save, report and post at once, whereas a
 * pop-up edits the filter in place and the bar saves and reports after it has closed. Tests
 * therefore drain takePosted() first and wait for the close before they count reports.
 */
#include "lobby/filters/tables_filter_panel.h"

#include <QColor>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "lobby/filters/check_box_filter_panels.h"
#include "lobby/filters/currency_filter_alternate_panel.h"
#include "lobby/filters/currency_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "services/settings.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tables_filter_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::CCurrencyInfo;
using Poker::forms::CTablesFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTables;

QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// A control without a widget fails the ASSERT, which leaves this helper but not the test that
// called it.
void click(const Poker::scl::IWindow* control)
{
    QWidget* widget = widgetOf(control);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

class TablesBarTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
    }
    void TearDown() override
    {
        // The reader is static and outlives a test, while the lambdas set below refer to local
        // variables of their test. It is cleared first, so destroying the bars cannot call into
        // variables that are gone.
        CTablesFilterPanel::setActiveWindowsReader(nullptr);
        for (Poker::gui::IPokerPanel*& bar : m_bars)
            host().destroyPanel(bar);
        m_bars.clear();
        FilterFormTest::TearDown();
    }

    // Bars add up: each call leaves the earlier ones alive, which lets a test compare two bars on
    // the same filter. The fixture keeps the pointers and destroys the panels in TearDown.
    CTablesFilterPanel& make()
    {
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new CTablesFilterPanel(&model(), nullptr, [this](TTFilter* f) { reported.push_back(f); });
            },
            false, false);
        auto* bar = dynamic_cast<CTablesFilterPanel*>(made);
        EXPECT_NE(bar, nullptr);
        m_bars.push_back(made);
        bar->showWindow(true);
        bar->setFilter(&TTFilterTables::instance());
        return *bar;
    }
    // The order is blinds, buy-in, players, currency; the expected lists below rely on it.
    static std::vector<std::string> captions(const CTablesFilterPanel& bar)
    {
        return {str(bar.blindsButtonCaption()), str(bar.buyInButtonCaption()), str(bar.playersButtonCaption()),
                str(bar.currencyButtonCaption())};
    }
    // A pop-up that has begun to hide is still returned by openPopup() for a while, so the event
    // loop is run until the bar lets go of it.
    bool waitForClosedPopup(const CTablesFilterPanel& bar)
    {
        return filterform::spinUntil([&] { return bar.openPopup() == nullptr; });
    }

    // One entry for each call of a bar's callback, whichever bar made it, so the size counts the
    // reports of all bars in the test.
    std::vector<TTFilter*> reported;

private:
    std::vector<Poker::gui::IPokerPanel*> m_bars;
};

TEST_F(TablesBarTest, CaptionsJoinTheChosenValuesInCodeOrder)
{
    TTFilterTables& filter = TTFilterTables::instance();
    // Values are given out of order on purpose of the check: stakes {4, 1} must read "Ultra, Low",
    // because code 1 is Ultra and 4 is Low, and buy-ins {4, 3} read "Mid, Small". Money type '_'
    // means any currency and 0 play money; 5 matches nothing and gives an empty caption.
    const struct
    {
        TTFilter::IntSet stakes;
        TTFilter::IntSet buyIns;
        TTFilter::UIntSet sizes;
        std::int32_t moneyType;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {}, {}, '_', {"Blinds: All stakes", "Buy-in: Any buy-in", "Players: Any size", "Any currency"}},
        {{4, 1}, {2}, {9, 6}, 0, {"Blinds: Ultra, Low", "Buy-in: Big", "Players: 6, 9", "Play money"}},
        {{1, 2, 3, 4}, {4, 3}, {2}, 'R',
         {"Blinds: Ultra, High, Medium, Low", "Buy-in: Mid, Small", "Players: 2", "Money 1"}},
        // A saved code without a text gives an empty piece.
        {{7}, {}, {}, 'f', {"Blinds: ", "Buy-in: Any buy-in", "Players: Any size", "Money 2"}},
        {{}, {}, {}, 5, {"Blinds: All stakes", "Buy-in: Any buy-in", "Players: Any size", ""}},
    };
    CTablesFilterPanel& bar = make();
    for (const auto& c : cases)
    {
        filter.m_stakeTypes = c.stakes;
        filter.m_minBuyInTypes = c.buyIns;
        filter.m_maxPlayers = c.sizes;
        filter.m_moneyType = c.moneyType;
        // The caption methods read the filter at each call, so the cases need no refresh between
        // them.
        EXPECT_EQ(captions(bar), c.expected);
    }
    // The buttons show the captions once the bar refreshes.
    filter.m_stakeTypes = {3};
    // The button keeps its old text when the filter is changed directly; this call brings it up to
    // date.
    bar.updateFromFilter();
    EXPECT_EQ(str(bar.blindsButton()->text()), "Blinds: Medium");

    // Before a filter is given the joined part is empty and clicks open nothing.
    CTablesFilterPanel& early = make();
    early.setFilter(nullptr);
    // Without a filter even the currency caption is empty, while an empty set in a present filter
    // gives the "All" or "Any" texts.
    EXPECT_EQ(captions(early), (std::vector<std::string>{"Blinds: ", "Buy-in: ", "Players: ", ""}));
    click(early.blindsButton());
    click(early.hideEmptyBox());
    EXPECT_EQ(early.openPopup(), nullptr);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TablesBarTest, TheDesktopBarEmbedsTheCurrencyButtonsAndThePhoneBarHasTheList)
{
    addCurrency(1, 'R', "Dollar", CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney);
    addCurrency(2, 'f', "Euro", CCurrencyInfo::kActive);
    TTFilterTables& filter = TTFilterTables::instance();
    filter.m_moneyType = 'f';
    CTablesFilterPanel& desktop = make();
    EXPECT_EQ(str(desktop.getSkinNodeName()), "/tables_filter_panel");
    ASSERT_NE(desktop.currencyPanel(), nullptr);
    EXPECT_TRUE(desktop.hasCurrencySelector());
    // The desktop skin offers the currencies in an embedded panel, so the button that opens a list
    // has no window there.
    EXPECT_FALSE(desktop.currencyButton()->isValid());
    EXPECT_EQ(desktop.currencyPanel()->buttonCount(), 2U);
    // Index 1 is Euro, the second button, which matches the 'f' set in the filter before the bar
    // was made.
    EXPECT_EQ(desktop.currencyPanel()->group().selectedIndex(), 1) << "the bar gave it the filter";
    EXPECT_EQ(str(desktop.hideEmptyBox()->text()), "Hide empty");
    EXPECT_EQ(str(desktop.hidePlayMoneyBox()->text()), "Hide play money");
    // The embedded panel follows the bar's visibility.
    desktop.showWindow(false);
    // Showing or hiding the bar is followed by updateCaption(), and the embedded panel's own
    // hidden state is checked after that call.
    desktop.updateCaption();
    EXPECT_TRUE(desktop.currencyPanel()->isHidden());
    desktop.showWindow(true);
    desktop.updateCaption();
    EXPECT_FALSE(desktop.currencyPanel()->isHidden());

    // Affects bars made from here on; the phone bar gets another skin node and no embedded panel.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CTablesFilterPanel& phone = make();
    EXPECT_EQ(str(phone.getSkinNodeName()), "/tables_filter_panel_xphone");
    EXPECT_EQ(phone.currencyPanel(), nullptr);
    EXPECT_TRUE(phone.hasCurrencySelector());
    EXPECT_EQ(str(phone.currencyButton()->text()), "Money 2");
    EXPECT_FALSE(phone.hideFullBox()->isValid());
}

TEST_F(TablesBarTest, ATickIsSavedReportedAndSeenByTheOtherBarsThrough64)
{
    TTFilterTables& filter = TTFilterTables::instance();
    CTablesFilterPanel& first = make();
    // A second bar on the same filter: its box stays unticked after the click on the first bar
    // until it handles the posted notification.
    CTablesFilterPanel& second = make();
    takePosted();
    EXPECT_FALSE(second.hideEmptyBox()->isChecked());

    click(first.hideEmptyBox());
    EXPECT_TRUE(filter.m_hideEmpty);
    EXPECT_TRUE(Poker::cc::CSettings().getBool("Filters/Tables/HideEmpty", false));
    EXPECT_EQ(filter.m_useAdvancedOptions, filter.anyCriterionSet());
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    const std::vector<std::int32_t> posted = takePosted();
    EXPECT_EQ(posted, (std::vector<std::int32_t>{Poker::cdm::NTTablesFilterChanged}));
    // Posted notifications are only collected here, so the test delivers them to both bars itself,
    // the sender included.
    for (std::int32_t type : posted)
    {
        first.handleNotification(Poker::cdm::CNotification(type));
        second.handleNotification(Poker::cdm::CNotification(type));
    }
    EXPECT_TRUE(second.hideEmptyBox()->isChecked());
    EXPECT_EQ(reported.size(), 1U) << "a refresh reports nothing";

    click(second.hidePlayMoneyBox());
    EXPECT_TRUE(filter.m_hidePlayMoney);
    EXPECT_TRUE(filter.m_useAdvancedOptions);
    // Ticking and unticking count separately: one report from the first bar, one for hide play
    // money and two for hide full make four.
    click(second.hideFullBox());
    click(second.hideFullBox());
    EXPECT_FALSE(filter.m_hideFull);
    EXPECT_EQ(reported.size(), 4U);
}

TEST_F(TablesBarTest, APopupOpensClosesOnASecondClickAndReportsOnceWhenItCloses)
{
    allowSeats({2, 6, 9});
    TTFilterTables& filter = TTFilterTables::instance();
    CTablesFilterPanel& bar = make();
    takePosted();
    Poker::cc::CSettings settings;

    click(bar.blindsButton());
    auto* blinds = dynamic_cast<Poker::forms::CTableBlindsFilterPanel*>(bar.openPopup());
    ASSERT_NE(blinds, nullptr);
    EXPECT_EQ(str(blinds->closeButton()->text()), "Blinds: All stakes");
    EXPECT_EQ(blinds->holder(), &bar);
    // The pop-up's order is not the code order: box 1, right after the any box, is Low with code
    // 4.
    click(blinds->box(1));  // low
    EXPECT_EQ(filter.m_stakeTypes, (TTFilter::IntSet{4}));
    EXPECT_TRUE(reported.empty()) << "the pop-up edits in place";

    // The buy-in button closes the open pop-up and opens nothing.
    click(bar.buyInButton());
    // The flag is set as soon as the click is handled, whereas openPopup() turns null later, so
    // blinds can still be read here.
    EXPECT_TRUE(blinds->hiding);
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_TRUE(settings.contains("Filters/Tables/StakeTypes")) << "saved";
    // The default is true, so false proves that the key was written. A chosen stake alone does not
    // switch the advanced options on; the table size further down does.
    EXPECT_FALSE(settings.getBool("Filters/Tables/UseAdvancedOptions", true)) << "stakes are no advanced criterion";
    EXPECT_EQ(str(bar.blindsButton()->text()), "Blinds: Low");
    const std::vector<std::int32_t> posted = takePosted();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), Poker::cdm::NTTablesFilterChanged), 0)
        << "a pop-up reports through the callback only";

    click(bar.playersButton());
    auto* sizes = dynamic_cast<Poker::forms::CTableSizeFilterPanel*>(bar.openPopup());
    ASSERT_NE(sizes, nullptr);
    // Box 0 is the any-size box, followed by 2, 6 and 9, so box 2 adds 6.
    click(sizes->box(2));  // 6
    click(sizes->closeButton());
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(reported.size(), 2U);
    EXPECT_TRUE(settings.getBool("Filters/Tables/UseAdvancedOptions", false)) << "a table size is one";
    EXPECT_EQ(str(bar.playersButton()->text()), "Players: 6");

    click(bar.buyInButton());
    ASSERT_NE(dynamic_cast<Poker::forms::CTableBuyInFilterPanel*>(bar.openPopup()), nullptr);
    // Closing the bar takes the pop-up with it and reports nothing.
    Poker::gui::IPokerPanel* popup = bar.openPopup();
    bar.close(0);
    // The panel may already be gone, so the old pointer is just handed to isAlive() and not
    // followed.
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(popup));
    EXPECT_EQ(reported.size(), 2U);
}

TEST_F(TablesBarTest, ThePhoneBarsCurrencyListWritesTheFilterAndTheBarReports)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    addCurrency(1, 'R', "Dollar", CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney);
    addCurrency(2, 'f', "Euro", CCurrencyInfo::kActive);
    addCashTable(10, 'f');
    addCashTable(11, 'R');
    TTFilterTables& filter = TTFilterTables::instance();
    filter.m_moneyType = 'R';
    CTablesFilterPanel& bar = make();
    click(bar.currencyButton());
    auto* list = dynamic_cast<Poker::forms::CCurrencyFilterAlternatePanel*>(bar.openPopup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listKind(), 0);
    EXPECT_EQ(str(list->closeButton()->text()), "Money 1");
    ASSERT_EQ(list->boxCount(), 3U);  // Euro, Dollar, any
    // One choice ends this list: the click writes the currency and closes the pop-up, with no
    // click on the close button.
    click(list->box(0));
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(filter.m_moneyType, 'f');
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_EQ(str(bar.currencyButton()->text()), "Money 2");

    // The currency list changed: the caption is made again.
    filter.m_moneyType = '_';
    // The filter was changed directly to any currency; this notification makes the bar build the
    // button's text again.
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTCurrencyList));
    EXPECT_EQ(str(bar.currencyButton()->text()), "Any currency");
}

TEST_F(TablesBarTest, OnlyActivatingAnotherWindowOfTheClientClosesThePopup)
{
    CTablesFilterPanel& bar = make();
    QWidget* own = widgetOf(&bar)->window();
    // Neither widget is ever shown. The reader hands out their addresses, which is enough to play
    // an active window or a modal dialog.
    QWidget table;
    QWidget modal;
    const struct
    {
        const char* what;
        bool active;
        QWidget* activeWindow;
        QWidget* modalWidget;
        bool closes;
    } cases[] = {
        {"another window of the client", false, &table, nullptr, true},
        {"a modal dialog of the client", false, &modal, &modal, false},
        {"another program", false, nullptr, nullptr, false},
        {"the bar's own window", false, own, nullptr, false},
        {"the bar gaining activation", true, &table, nullptr, false},
    };
    for (const auto& c : cases)
    {
        // Replaces the reader for each case, since it refers to the loop variable. The bar sees
        // the case's windows instead of the real active ones, so the result does not depend on the
        // desktop the test runs on.
        CTablesFilterPanel::setActiveWindowsReader([&] {
            return Poker::forms::CActiveWindows{c.activeWindow, c.modalWidget};
        });
        click(bar.blindsButton());
        Poker::gui::IPokerPanel* popup = bar.openPopup();
        ASSERT_NE(popup, nullptr) << c.what;
        bar.formActivated(c.active, false);
        EXPECT_EQ(popup->hiding, c.closes) << c.what;
        // Where activation leaves the pop-up open it is closed by hand; otherwise the next round's
        // click would close it instead of opening a new one.
        if (!c.closes)
            popup->hidePanel(0);
        ASSERT_TRUE(waitForClosedPopup(bar)) << c.what;
    }

    // The lobby window's deactivation reaches the bar, which is no top-level form.
    CTablesFilterPanel::setActiveWindowsReader([&] { return Poker::forms::CActiveWindows{&table, nullptr}; });
    click(bar.blindsButton());
    ASSERT_NE(bar.openPopup(), nullptr);
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent() delivers before it returns, so the hiding flag can be checked right after it.
    // The reader still names another client window, as in the first case.
    QCoreApplication::sendEvent(widgetOf(&bar), &deactivate);
    EXPECT_TRUE(bar.openPopup()->hiding);
}

// The colours of a manifest picture at its sample points.
std::vector<Poker::skingen::SamplePoint> manifestSamples(const char* path)
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    }
    // No entry had this path; the callers' size checks turn that into a failure.
    return {};
}

TEST_F(TablesBarTest, TheSelectedMoneyButtonShowsItsPressedRow)
{
    const std::vector<Poker::skingen::SamplePoint> money =
        manifestSamples("skins/client/base/img/readers/money_button.png");
    const std::vector<Poker::skingen::SamplePoint> check =
        manifestSamples("skins/client/base/img/readers/filter_check.png");
    // Point 0 is the normal colour of a money button and point 1 the pressed one; the third point
    // is not used below.
    ASSERT_EQ(money.size(), 3U);
    ASSERT_EQ(check.size(), 2U);
    addCurrency(1, 'R', "Dollar", CCurrencyInfo::kActive | CCurrencyInfo::kRealMoney);
    addCurrency(2, 'f', "Euro", CCurrencyInfo::kActive);
    addCurrency(3, 'g', "", CCurrencyInfo::kActive);
    addCurrency(4, 'P', "Chips", CCurrencyInfo::kActive);
    TTFilterTables& filter = TTFilterTables::instance();
    filter.m_moneyType = 'f';
    filter.m_hideFull = true;
    filter.m_stakeTypes = {1, 4};
    // The result is not needed, as the fixture keeps the bar and the checks read pixels of the
    // host.
    make();
    filterform::spinFor(100);
    QImage shot = host().widget()->grab().toImage();
    shot.save("tables_filter_panel.png");
    // The currency panel stands at (360, 32) in the bar, its buttons 60 apart from x 0, one
    // pixel down; R, P, f, g from the left. Their captions are centred: the top rows are free.
    const struct
    {
        int x;
        bool selected;
    } buttons[] = {{0, false}, {60, false}, {120, true}, {180, false}};
    for (const auto& b : buttons)
    {
        // The selected 'f' button is read at x 360 + 120 plus the sample's offset and y 36, near
        // the top and clear of the caption.
        const QRgb seen = QColor(shot.pixel(360 + b.x + money[0].x, 32 + 1 + 3)).rgb();
        EXPECT_EQ(seen, b.selected ? money[1].colour : money[0].colour) << "button at " << b.x;
    }
    // Hide-full ticked, hide-empty not: the boxes' pictures at their left.
    EXPECT_EQ(QColor(shot.pixel(4 + check[0].x, 32 + 10)).rgb(), check[0].colour);
    // Hide empty stands at x 4 and hide full at x 120, so the unticked box is the one checked
    // first.
    EXPECT_EQ(QColor(shot.pixel(120 + check[0].x, 32 + 10)).rgb(), check[1].colour);

    // The phone bar's pop-up list over it.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    addCashTable(10, 'f');
    addCashTable(11, 'R');
    // The desktop bar is still alive below this one. The filter still holds 'f', so Euro must be
    // ticked in the list.
    CTablesFilterPanel& phone = make();
    click(phone.currencyButton());
    filterform::spinFor(400);
    shot = host().widget()->grab().toImage();
    shot.save("currency_filter_alternate_panel.png");
    // Euro (checked), Dollar, any: three rows below the list's close button.
    for (int i = 0; i < 3; ++i)
    {
        // The rows are read at y 84, 104 and 124, the layout of the other pop-ups' boxes: 40 for
        // the panel, 34 to the first row, 20 for each further one and 10 to its middle.
        const QRgb seen = QColor(shot.pixel(300 + 10 + check[0].x, 40 + 34 + 20 * i + 10)).rgb();
        EXPECT_EQ(seen, i == 0 ? check[1].colour : check[0].colour) << "row " << i;
    }
}

}  // namespace

}  // namespace zad_tables_filter_panel_test
