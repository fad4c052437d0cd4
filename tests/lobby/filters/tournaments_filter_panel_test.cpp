/*
 * Clicks and types into the tournaments filter bar as a user would and checks what follows:
 * captions, pop-ups, saved settings, posted notifications, reports to the callback and painted
 * pixels. The bars work on one shared filter. A pop-up changes that filter in place, and the bar
 * saves, reports and renews its captions once the pop-up has closed, so tests wait in the event
 * loop for that. The play money box acts at once, while the search field only reports. Posted
 * notifications go nowhere by themselves: tests collect them with takePosted() and call the bar's
 * handler directly.
 */
#include "lobby/filters/tournaments_filter_panel.h"

#include <QColor>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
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
#include "lobby/filters/tables_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "services/settings.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournaments_filter_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CTournamentsFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTournaments;

// Null in, null out; a window whose object is no QWidget gives null as well, and click() stops on
// that before sending anything.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// The point is 8 pixels from the left at half height, which falls on the box of a check box as
// well as on a button. The ASSERT leaves this helper only; the calling test runs on with a
// recorded failure.
void click(const Poker::scl::IWindow* control)
{
    QWidget* widget = widgetOf(control);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

std::vector<Poker::skingen::SamplePoint> manifestSamples(const char* path)
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    }
    return {};
}

class TournamentsBarTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
    }
    void TearDown() override
    {
        // The reader is static, and the one a test installs refers to that test's local widget,
        // already gone at this point. It is therefore taken out first, before closing the bars can
        // ask it.
        Poker::forms::CTablesFilterPanel::setActiveWindowsReader(nullptr);
        for (Poker::gui::IPokerPanel*& bar : m_bars)
            host().destroyPanel(bar);
        m_bars.clear();
        FilterFormTest::TearDown();
    }

    // A test may have several bars open, and each is kept until TearDown. They all start with the
    // same filter instance; a test that needs a bar without one takes it away afterwards.
    CTournamentsFilterPanel& make()
    {
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new CTournamentsFilterPanel(&model(), nullptr,
                                                   [this](TTFilter* f) { reported.push_back(f); });
            },
            false, false);
        auto* bar = dynamic_cast<CTournamentsFilterPanel*>(made);
        EXPECT_NE(bar, nullptr);
        m_bars.push_back(made);
        bar->showWindow(true);
        bar->setFilter(&TTFilterTournaments::instance());
        return *bar;
    }
    // Worked out from the filter at the moment of the call, whereas buttonTexts() reads what the
    // buttons were last given. The difference between the two shows whether the bar has refreshed.
    static std::vector<std::string> captions(const CTournamentsFilterPanel& bar)
    {
        return {str(bar.stateButtonCaption()),     str(bar.buyInButtonCaption()),
                str(bar.buyInTypeButtonCaption()), str(bar.satelliteButtonCaption()),
                str(bar.gameTypeButtonText()),     str(bar.currencyButtonCaption())};
    }
    static std::vector<std::string> buttonTexts(const CTournamentsFilterPanel& bar)
    {
        return {str(bar.stateButton()->text()),     str(bar.buyInButton()->text()),
                str(bar.buyInTypeButton()->text()), str(bar.satelliteButton()->text()),
                str(bar.gameTypeButton()->text())};
    }
    // A closing pop-up is first marked as hiding and goes away later in the event loop, so tests
    // wait here before they open the next one.
    bool waitForClosedPopup(const CTournamentsFilterPanel& bar)
    {
        return filterform::spinUntil([&] { return bar.openPopup() == nullptr; });
    }

    std::vector<TTFilter*> reported;

private:
    std::vector<Poker::gui::IPokerPanel*> m_bars;
};

TEST_F(TournamentsBarTest, CaptionsFillTheirTemplatesInCodeOrder)
{
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    // The expected game names are taken from the text converter, so the test does not depend on
    // their wording; the check below keeps an empty text from making the comparison worthless.
    const std::string holdem = str(Poker::forms::joinConverterTexts({72}, ::GameType, ""));
    const std::string omaha = str(Poker::forms::joinConverterTexts({79}, ::GameType, ""));
    ASSERT_FALSE(holdem.empty());
    // Pieces follow the numeric order of the codes, not the order written here: {'l', 'R'} gives
    // Running first, because 'R' is 82 and 'l' is 108, and {5, 1} gives the text of 1, Ultra
    // buy-in, before that of 5. For the money type, '_' is any currency and 0 is play money.
    const struct
    {
        TTFilter::IntSet states;
        TTFilter::IntSet buyIns;
        TTFilter::IntSet kinds;
        std::int32_t satellite;
        TTFilter::IntSet games;
        std::int32_t moneyType;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {}, {}, 0, {}, '_',
         {"State: All states", "Entry: Any entry", "Kind: Any kind", "Satellites: Include", "Any game",
          "Any currency"}},
        {{'l', 'R'}, {5, 1}, {3, 1}, 2, {79, 72}, 0,
         {"State: Running, Late entry", "Entry: Ultra buy-in, Freeroll", "Kind: Freeze-out, Add-on",
          "Satellites: Only", holdem + ", " + omaha, "Play money"}},
        {{'l', 'h', 'd', 'R', 'D', 'N'}, {2, 3, 4}, {2}, 1, {72}, 'R',
         {"State: Completed, Sit&Go, Running, Within a day, Within an hour, Late entry",
          "Entry: High buy-in, Medium buy-in, Low buy-in", "Kind: Rebuy", "Satellites: Exclude", holdem, "Money 1"}},
        // Codes without a text give empty pieces.
        {{'x', 'R'}, {9}, {4, 2}, 7, {}, '_',
         {"State: Running, ", "Entry: ", "Kind: Rebuy, ", "Satellites: ", "Any game", "Any currency"}},
    };
    CTournamentsFilterPanel& bar = make();
    for (const auto& c : cases)
    {
        filter.m_tournamentStates = c.states;
        filter.m_stakeTypes = c.buyIns;
        filter.m_buyInTypes = c.kinds;
        filter.m_satelliteType = c.satellite;
        filter.m_gameTypes = c.games;
        filter.m_moneyType = c.moneyType;
        EXPECT_EQ(captions(bar), c.expected);
    }
    // The buttons show them once the bar refreshes; the state button has no label of its own.
    filter.m_tournamentStates = {'D'};
    // Entry, kind and satellites still carry the codes of the last case, hence the empty pieces.
    bar.updateFromFilter();
    EXPECT_EQ(buttonTexts(bar), (std::vector<std::string>{"State: Completed", "Entry: ", "Kind: Rebuy, ",
                                                          "Satellites: ", "Any game"}));

    // No filter: empty pieces, no game type text, and clicks do nothing.
    CTournamentsFilterPanel& early = make();
    early.setFilter(nullptr);
    EXPECT_EQ(captions(early),
              (std::vector<std::string>{"State: ", "Entry: ", "Kind: ", "Satellites: ", "", ""}));
    click(early.stateButton());
    click(early.hidePlayMoneyBox());
    EXPECT_EQ(early.openPopup(), nullptr);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(takePosted().empty());
}

TEST_F(TournamentsBarTest, TheControlsPresentAnswerTheLobbysQuestions)
{
    CTournamentsFilterPanel& desktop = make();
    EXPECT_EQ(str(desktop.getSkinNodeName()), "/tournaments_filter_panel");
    EXPECT_TRUE(desktop.hasStakesSelector());
    EXPECT_TRUE(desktop.hasSearchField());
    EXPECT_TRUE(desktop.hasCurrencySelector());
    EXPECT_FALSE(desktop.hasScheduledTypeSelector());
    ASSERT_NE(desktop.currencyPanel(), nullptr);
    // Either way to choose a currency counts as a selector: the desktop bar embeds the panel and
    // has no button, the phone bar has the button and no panel.
    EXPECT_FALSE(desktop.currencyButton()->isValid());
    EXPECT_TRUE(desktop.satelliteButton()->isValid());
    EXPECT_EQ(desktop.searchField()->controlId(), CTournamentsFilterPanel::kSearchFieldId);
    EXPECT_EQ(desktop.searchField()->maxLength(), 64);
    EXPECT_EQ(str(desktop.searchField()->placeholderText()), "Find a tournament");
    EXPECT_EQ(str(desktop.hidePlayMoneyBox()->text()), "Hide play money");

    // The phone skin has no buy-in, satellite or search controls and the currency button.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    TTFilterTournaments::instance().m_moneyType = 0;
    CTournamentsFilterPanel& phone = make();
    EXPECT_EQ(str(phone.getSkinNodeName()), "/tournaments_filter_panel_xphone");
    EXPECT_FALSE(phone.hasStakesSelector());
    EXPECT_FALSE(phone.hasSearchField());
    EXPECT_TRUE(phone.hasCurrencySelector());
    EXPECT_EQ(phone.currencyPanel(), nullptr);
    EXPECT_FALSE(phone.satelliteButton()->isValid());
    EXPECT_TRUE(phone.stateButton()->isValid());
    EXPECT_EQ(str(phone.currencyButton()->text()), "Play money");

    // The currency button opens the list of the tournaments' currencies.
    addTournament(1, 'R');
    click(phone.currencyButton());
    auto* list = dynamic_cast<Poker::forms::CCurrencyFilterAlternatePanel*>(phone.openPopup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listKind(), 2);
    EXPECT_EQ(str(list->closeButton()->text()), "Play money");
}

TEST_F(TournamentsBarTest, APopupOpensClosesOnASecondClickAndReportsOnceWhenItCloses)
{
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    CTournamentsFilterPanel& bar = make();
    takePosted();
    Poker::cc::CSettings settings;

    click(bar.stateButton());
    auto* states = dynamic_cast<Poker::forms::CTournamentStateFilterPanel*>(bar.openPopup());
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(str(states->closeButton()->text()), "State: All states");
    EXPECT_EQ(states->holder(), &bar);
    click(states->box(4));  // running
    EXPECT_EQ(filter.m_tournamentStates, (TTFilter::IntSet{'R'}));
    EXPECT_TRUE(reported.empty()) << "the pop-up edits in place";

    // Another button only closes the open pop-up.
    click(bar.buyInButton());
    // Read before the wait, because the pop-up object may not outlive it.
    EXPECT_TRUE(states->hiding);
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_TRUE(settings.contains("Filters/Tournaments/TournamentStatesEx")) << "saved";
    EXPECT_EQ(str(bar.stateButton()->text()), "State: Running");
    const std::vector<std::int32_t> posted = takePosted();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), Poker::cdm::NTTournamentsFilterChanged), 0)
        << "a pop-up reports through the callback only";

    // Each of the other buttons opens its own pop-up with its caption; closing one untouched
    // still saves and reports once and renews every caption.
    filter.m_buyInTypes = {2};
    const struct
    {
        Poker::scl::CWidgetButton* button;
        const char* caption;
    } buttons[] = {{bar.buyInButton(), "Entry: Any entry"},
                   {bar.buyInTypeButton(), "Kind: Rebuy"},
                   {bar.satelliteButton(), "Satellites: Include"},
                   {bar.gameTypeButton(), "Any game"}};
    for (const auto& b : buttons)
    {
        // The state written below depends on the parity of this count, so it differs from the one
        // before in each round. One report has been made already: the first round has 1 and sets
        // 'h', the next has 2 and sets 'D'. The state caption must therefore change at each close.
        const std::size_t before = reported.size();
        click(b.button);
        Poker::gui::IPokerPanel* popup = bar.openPopup();
        ASSERT_NE(popup, nullptr) << b.caption;
        auto* boxes = dynamic_cast<Poker::forms::CCheckBoxFilterPanel*>(popup);
        ASSERT_NE(boxes, nullptr) << b.caption;
        EXPECT_EQ(str(boxes->caption()), b.caption);
        // Changed behind the bar: the close renews every caption.
        filter.m_tournamentStates = {before % 2 == 0 ? 'D' : 'h'};
        click(boxes->closeButton());
        ASSERT_TRUE(waitForClosedPopup(bar)) << b.caption;
        EXPECT_EQ(reported.size(), before + 1) << b.caption;
        EXPECT_EQ(str(bar.stateButton()->text()), before % 2 == 0 ? "State: Completed" : "State: Within an hour");
    }
    EXPECT_EQ(settings.getBool("Filters/Tournaments/UseAdvancedOptions", true), filter.anyCriterionSet());

    click(bar.satelliteButton());
    auto* satellites = dynamic_cast<Poker::forms::CTournamentSatelliteFilterPanel*>(bar.openPopup());
    ASSERT_NE(satellites, nullptr);
    click(satellites->radio(2));  // a choice closes the pop-up
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(filter.m_satelliteType, 2);
    EXPECT_EQ(settings.getInt("Filters/Tournaments/SatelliteType", 0), 2);
    EXPECT_EQ(str(bar.satelliteButton()->text()), "Satellites: Only");

    // Closing the bar takes the open pop-up with it and reports nothing.
    click(bar.gameTypeButton());
    Poker::gui::IPokerPanel* popup = bar.openPopup();
    ASSERT_NE(dynamic_cast<Poker::forms::CGameTypeFilterPanel*>(popup), nullptr);
    const std::size_t before = reported.size();
    // Closing works at once here, without a turn of the event loop. The pop-up's pointer may be
    // dead afterwards, so it is only handed to isAlive() and not dereferenced.
    bar.close(0);
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(popup));
    EXPECT_EQ(reported.size(), before);
}

TEST_F(TournamentsBarTest, ASkinReloadOrAnotherWindowOfTheClientClosesThePopup)
{
    CTournamentsFilterPanel& bar = make();
    click(bar.stateButton());
    Poker::gui::IPokerPanel* popup = bar.openPopup();
    ASSERT_NE(popup, nullptr);
    bar.setupControls();
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(popup));
    EXPECT_EQ(bar.openPopup(), nullptr);
    EXPECT_NE(bar.currencyPanel(), nullptr) << "made again";

    // Stands for another window of the client. In the reader's answer the first member is the
    // active window and the second the modal dialog; with no modal one, losing the activation
    // closes the pop-up.
    QWidget table;
    Poker::forms::CTablesFilterPanel::setActiveWindowsReader(
        [&] { return Poker::forms::CActiveWindows{&table, nullptr}; });
    click(bar.buyInButton());
    ASSERT_NE(bar.openPopup(), nullptr);
    // The lobby window's deactivation reaches the bar, which is no top-level form.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(widgetOf(&bar), &deactivate);
    EXPECT_TRUE(bar.openPopup()->hiding);
    Poker::forms::CTablesFilterPanel::setActiveWindowsReader(
        [&] { return Poker::forms::CActiveWindows{&table, &table}; });
    ASSERT_TRUE(waitForClosedPopup(bar));
    click(bar.buyInButton());
    // The same loss of activation, this time by direct call; with a modal dialog reported, the
    // pop-up must not start to close.
    bar.formActivated(false, false);
    EXPECT_FALSE(bar.openPopup()->hiding) << "a modal dialog of the client keeps it";
}

TEST_F(TournamentsBarTest, HidingPlayMoneyPosts65AndTheBarsRefreshOn64Only)
{
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    CTournamentsFilterPanel& bar = make();
    takePosted();
    Poker::cc::CSettings settings;

    // Unlike a pop-up, the box does everything within the click: filter, two settings, one report
    // and one notification, all checked without a wait.
    click(bar.hidePlayMoneyBox());
    EXPECT_TRUE(filter.m_hidePlayMoney);
    EXPECT_TRUE(settings.getBool("Filters/Tournaments/HidePlayMoney", false));
    EXPECT_TRUE(settings.getBool("Filters/Tournaments/UseAdvancedOptions", false));
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{Poker::cdm::NTTournamentsFilterChanged}));

    // The filter is changed directly, so box and caption are now out of date; that shows which
    // notification makes the bar read it again.
    filter.m_hidePlayMoney = false;
    filter.m_tournamentStates = {'h'};
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentsFilterChanged));
    EXPECT_TRUE(bar.hidePlayMoneyBox()->isChecked()) << "65 is no refresh";
    EXPECT_EQ(str(bar.stateButton()->text()), "State: All states");
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTablesFilterChanged));
    EXPECT_FALSE(bar.hidePlayMoneyBox()->isChecked());
    EXPECT_EQ(str(bar.stateButton()->text()), "State: Within an hour");
    // Unticking the box from code must not count as a user's click, otherwise a refresh would
    // save, post and report again.
    EXPECT_EQ(reported.size(), 1U) << "a refresh reports nothing";
    EXPECT_TRUE(takePosted().empty());
}

TEST_F(TournamentsBarTest, TheSearchTextIsReportedButNeitherSavedNorPosted)
{
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    filter.m_tournamentStates = {'R', 'D'};
    // Two states are set while the flag is off, so a flag worked out again from the criteria
    // during typing would be seen to change.
    filter.m_useAdvancedOptions = false;
    CTournamentsFilterPanel& bar = make();
    takePosted();

    QWidget* field = widgetOf(bar.searchField());
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "Sunday");
    EXPECT_EQ(str(filter.m_searchText), "Sunday");
    EXPECT_EQ(reported.size(), 6U) << "once per change";
    EXPECT_TRUE(takePosted().empty());
    EXPECT_FALSE(Poker::cc::CSettings().contains("Filters/Tournaments/TournamentStatesEx")) << "nothing saved";
    EXPECT_FALSE(filter.m_useAdvancedOptions);

    // The field holds 64 characters at most, odd bytes included.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xD0\x96"));
    QCoreApplication::sendEvent(field, &wide);
    QTest::keyClicks(field, QString(80, QChar('x')));
    // The limit counts characters, not bytes: 6 letters, the wide one and 57 of the 80 x make 64,
    // which are 65 bytes. The other 23 x are refused.
    EXPECT_EQ(QString::fromUtf8(filter.m_searchText.c_str()), QString::fromUtf8("Sunday\xD0\x96") + QString(57, 'x'));

    // A refresh shows the filter's text.
    filter.m_searchText = "Daily";
    bar.updateFromFilter();
    EXPECT_EQ(str(bar.searchField()->text()), "Daily");

    // Saved and read back: the sets stay, the search text is gone.
    filter.save();
    // Drops the shared instances, so the next instance() has to read the settings. The reference
    // fetched at the start is not used after this line.
    Poker::utils::resetFilterInstancesForTests();
    TTFilterTournaments& again = TTFilterTournaments::instance();
    EXPECT_EQ(again.m_tournamentStates, (TTFilter::IntSet{'R', 'D'}));
    EXPECT_TRUE(again.m_searchText.empty());
    // The bar still has the pointer from before the reset; it is taken away before TearDown closes
    // the bar.
    bar.setFilter(nullptr);
}

TEST_F(TournamentsBarTest, TheBarIsDrawnWithItsCurrencyButtonsAndTheTickedBox)
{
    const std::vector<Poker::skingen::SamplePoint> check =
        manifestSamples("skins/client/base/img/readers/filter_check.png");
    const std::vector<Poker::skingen::SamplePoint> money =
        manifestSamples("skins/client/base/img/readers/money_button.png");
    // The sizes are checked first because the samples are indexed below. Index 1 of the check box
    // is the ticked picture; of the money button, 0 is the normal one and 1 the pressed one.
    ASSERT_EQ(check.size(), 2U);
    ASSERT_EQ(money.size(), 3U);
    // Currencies and filter have to be ready before make(), so that the money buttons are there
    // with the right one pressed at the first painting.
    addCurrency(1, 'R', "Dollar", Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kRealMoney);
    addCurrency(2, 'P', "Chips", Poker::CCurrencyInfo::kActive);
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    filter.m_hidePlayMoney = true;
    filter.m_moneyType = 'P';
    filter.m_tournamentStates = {'R'};
    make();
    filterform::spinFor(100);
    const QImage shot = host().widget()->grab().toImage();
    shot.save("tournaments_filter_panel.png");
    EXPECT_EQ(QColor(shot.pixel(4 + check[0].x, 32 + 10)).rgb(), check[1].colour) << "ticked";
    // The bar gave the embedded buttons its filter: the chips button (right) is pressed.
    EXPECT_EQ(QColor(shot.pixel(360 + money[0].x, 32 + 1 + 3)).rgb(), money[0].colour);
    // The buttons are 60 pixels apart: Dollar begins at x = 360 and the chips at 420, both sampled
    // at y = 32 + 1 + 3 = 36.
    EXPECT_EQ(QColor(shot.pixel(360 + 60 + money[0].x, 32 + 1 + 3)).rgb(), money[1].colour);
}

}  // namespace

}  // namespace zad_tournaments_filter_panel_test
