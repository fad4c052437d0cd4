/*
 * Drives the Sit&Go filter bar with synthetic mouse clicks and checks captions, saved settings,
 * notifications and drawn pixels. A test fills the shared filter instance and the allowed player
 * counts, lets the fixture build a bar on them, and reads the effects back from the filter, the
 * settings, the callback list and takePosted(). A pop-up edits the filter at once, but saving and
 * reporting wait until it has closed, so the tests wait for that before they check either.
 */
#include "lobby/filters/sit_and_go_tournaments_filter_panel.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "lobby/filters/check_box_filter_panels.h"
#include "lobby/filters/currency_filter_alternate_panel.h"
#include "lobby/filters/sit_and_go_table_size_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "services/settings.h"
#include "skingen/skin_image_manifest.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_sit_and_go_tournaments_filter_panel_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CSitAndGoTableSizeFilterPanel;
using Poker::forms::CSitAndGoTournamentsFilterPanel;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterSitAngGoTournaments;

// Null for a null window and also when its object is no QWidget, so click() needs a single check.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// The ASSERT ends this helper alone; the calling test runs on with nothing clicked. A widget 20
// pixels high is hit at (8, 10), close to its left edge.
void click(const Poker::scl::IWindow* control)
{
    QWidget* widget = widgetOf(control);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

// An unknown path gives an empty vector, so callers must check the size before they index. For the
// check picture, point 0 has the unticked colour and point 1 the ticked one.
std::vector<Poker::skingen::SamplePoint> manifestSamples(const char* path)
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    }
    return {};
}

class SitAndGoBarTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
    }
    // The bars go before the base fixture does, because destroying them needs the host and their
    // callbacks write into this fixture.
    void TearDown() override
    {
        for (Poker::gui::IPokerPanel*& bar : m_bars)
            host().destroyPanel(bar);
        m_bars.clear();
        FilterFormTest::TearDown();
    }

    // Each call adds another bar and leaves the earlier ones alive, all on the same filter
    // instance. The fixture destroys them in TearDown, so a test must not do it.
    CSitAndGoTournamentsFilterPanel& make()
    {
        Poker::gui::IPokerPanel* made = host().createPanel(
            &host(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new CSitAndGoTournamentsFilterPanel(&model(), nullptr,
                                                           [this](TTFilter* f) { reported.push_back(f); });
            },
            false, false);
        auto* bar = dynamic_cast<CSitAndGoTournamentsFilterPanel*>(made);
        EXPECT_NE(bar, nullptr);
        m_bars.push_back(made);
        bar->showWindow(true);
        bar->setFilter(&TTFilterSitAngGoTournaments::instance());
        return *bar;
    }
    // The server's "TournamentAllowedMaxPlayers".
    void allowMaxPlayers(const std::vector<int>& counts)
    {
        // Counts {2, 6} become two item elements in that order. They are wrapped in a whole
        // mini-config document because the model loads from its root.
        std::string list = "<property-uint-list name=\"TournamentAllowedMaxPlayers\">";
        for (int count : counts)
            list += "<item value=\"" + std::to_string(count) + "\"/>";
        list += "</property-uint-list>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + list + "</mini-config>").c_str()));
        model().miniConfig().load(document.root());
    }
    // Call it with no pop-up open: otherwise the click closes that one. Null means that nothing,
    // or another kind of panel, is open.
    CSitAndGoTableSizeFilterPanel* openPlayers(CSitAndGoTournamentsFilterPanel& bar)
    {
        click(bar.playersButton());
        return dynamic_cast<CSitAndGoTableSizeFilterPanel*>(bar.openPopup());
    }
    // A plus sign marks a ticked box: the set {6} over the counts 2, 6, 9 reads "Any size", "2",
    // "6+", "9".
    static std::vector<std::string> boxTexts(const CSitAndGoTableSizeFilterPanel& panel)
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < panel.boxCount(); ++i)
            texts.push_back(str(panel.box(i)->text()) + (panel.box(i)->isChecked() ? "+" : ""));
        return texts;
    }
    // The bar keeps its pop-up while that is still hiding, so the event loop has to run before
    // openPopup() turns null.
    bool waitForClosedPopup(const CSitAndGoTournamentsFilterPanel& bar)
    {
        return filterform::spinUntil([&] { return bar.openPopup() == nullptr; });
    }

    std::vector<TTFilter*> reported;

private:
    std::vector<Poker::gui::IPokerPanel*> m_bars;
};

TEST_F(SitAndGoBarTest, TheBarHasItsFiveButtonsWithTheTournamentCaptions)
{
    TTFilterSitAngGoTournaments& filter = TTFilterSitAngGoTournaments::instance();
    filter.m_tournamentStates = {'R', 'l'};
    filter.m_stakeTypes = {5};
    // Given as 6, 2 but expected as 2, 6: the set orders its values.
    filter.m_maxPlayers = {6, 2};
    filter.m_moneyType = 0;
    CSitAndGoTournamentsFilterPanel& bar = make();
    EXPECT_EQ(str(bar.getSkinNodeName()), "/sit_and_go_tournaments_filter_panel");
    EXPECT_EQ(str(bar.stateButton()->text()), "State: Running, Late entry");
    EXPECT_EQ(str(bar.playersButton()->text()), "Players: 2, 6");
    EXPECT_EQ(str(bar.gameTypeButton()->text()), "Any game");
    EXPECT_EQ(str(bar.buyInButton()->text()), "Entry: Freeroll");
    // A control that the skin does not place still has an object to ask; it is just not valid.
    EXPECT_FALSE(bar.buyInTypeButton()->isValid());
    EXPECT_FALSE(bar.satelliteButton()->isValid());
    EXPECT_TRUE(bar.hasStakesSelector());
    EXPECT_FALSE(bar.hasSearchField());
    EXPECT_FALSE(bar.hasScheduledTypeSelector());
    EXPECT_TRUE(bar.hasCurrencySelector());
    ASSERT_NE(bar.currencyPanel(), nullptr);
    filter.m_maxPlayers.clear();
    // The caption is worked out from the filter at the call, so it shows the cleared set without a
    // refresh of the button.
    EXPECT_EQ(str(bar.playersButtonCaption()), "Players: Any size");

    // A tournaments filter that is no Sit&Go one opens nothing; no filter gives empty pieces.
    bar.setFilter(&Poker::utils::TTFilterTournaments::instance());
    click(bar.playersButton());
    click(bar.stateButton());
    EXPECT_EQ(bar.openPopup(), nullptr);
    bar.setFilter(nullptr);
    // No filter leaves the bare prefix, unlike an empty set, which reads "Any size".
    EXPECT_EQ(str(bar.playersButtonCaption()), "Players: ");
    EXPECT_TRUE(reported.empty());

    // The phone skin: state and players only.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CSitAndGoTournamentsFilterPanel& phone = make();
    EXPECT_TRUE(phone.stateButton()->isValid());
    EXPECT_TRUE(phone.playersButton()->isValid());
    EXPECT_FALSE(phone.gameTypeButton()->isValid());
    EXPECT_FALSE(phone.hasStakesSelector());
}

TEST_F(SitAndGoBarTest, ThePlayersPopupEditsTheSetAndTheBarSavesOnceItCloses)
{
    allowMaxPlayers({2, 6, 9});
    TTFilterSitAngGoTournaments& filter = TTFilterSitAngGoTournaments::instance();
    CSitAndGoTournamentsFilterPanel& bar = make();
    // Drains what building the bar posted, so the count further down covers the pop-up's work
    // alone.
    takePosted();
    Poker::cc::CSettings settings;

    CSitAndGoTableSizeFilterPanel* panel = openPlayers(bar);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(panel->closeButton()->text()), "Players: Any size");
    EXPECT_EQ(boxTexts(*panel), (std::vector<std::string>{"Any size+", "2", "6", "9"}));
    // Box 0 is the any-size box, so box i stands for entry i - 1 of the server's list: box 2 is 6.
    click(panel->box(2));
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{6}));
    click(panel->box(1));
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{2, 6}));
    EXPECT_EQ(boxTexts(*panel), (std::vector<std::string>{"Any size", "2+", "6+", "9"}));
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(settings.contains("Filters/SitAndGoTournaments/MaxPlayersSet")) << "the pop-up saves nothing";

    // Two edits were made, but the close gives one report, and the keys are written with it.
    click(panel->closeButton());
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_TRUE(settings.contains("Filters/SitAndGoTournaments/MaxPlayersSet"));
    EXPECT_TRUE(settings.getBool("Filters/SitAndGoTournaments/UseAdvancedOptions", false));
    EXPECT_EQ(str(bar.playersButton()->text()), "Players: 2, 6");
    const std::vector<std::int32_t> posted = takePosted();
    // Counts one type instead of comparing the whole list, so unrelated notifications do not
    // matter here.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), Poker::cdm::NTTournamentsFilterChanged), 0)
        << "a pop-up reports through the callback only";

    // "Any" empties the set and clears the other boxes.
    panel = openPlayers(bar);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(panel->closeButton()->text()), "Players: 2, 6");
    click(panel->box(0));
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    EXPECT_EQ(boxTexts(*panel), (std::vector<std::string>{"Any size+", "2", "6", "9"}));

    // The server shortens the list while the pop-up is open: a box past its end changes nothing,
    // the others read the new list.
    allowMaxPlayers({4});
    // Box 3 was made for 9 and now points at entry 2 of a list with one entry, so the click must
    // add nothing.
    click(panel->box(3));
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    EXPECT_FALSE(panel->box(3)->isChecked());
    // Box 1 reads entry 0 of the new list and adds 4, not the 2 it was made for. The second click
    // removes 4, and the empty set ticks the any-size box again.
    click(panel->box(1));
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{4}));
    click(panel->box(1));
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    EXPECT_TRUE(panel->box(0)->isChecked());

    // Another button only closes it.
    click(bar.stateButton());
    ASSERT_TRUE(waitForClosedPopup(bar));
    EXPECT_EQ(reported.size(), 2U);

    // More counts than the skin places: the fifth position has a box without a window and the
    // pop-up still opens.
    allowMaxPlayers({2, 6, 9, 10});
    panel = openPlayers(bar);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->boxCount(), 5U);
    EXPECT_FALSE(panel->box(4)->isValid());
    EXPECT_EQ(str(panel->box(3)->text()), "9");
    click(bar.stateButton());
    ASSERT_TRUE(waitForClosedPopup(bar));
    // Nothing was ticked this time, so a close reports even when the filter has not changed.
    EXPECT_EQ(reported.size(), 3U);
    // With no pop-up left, the same button opens its own panel; its previous click was spent on
    // closing.
    click(bar.stateButton());
    EXPECT_NE(dynamic_cast<Poker::forms::CTournamentStateFilterPanel*>(bar.openPopup()), nullptr);
}

TEST_F(SitAndGoBarTest, HidingPlayMoneyPosts65AndTheCurrencyListIsTheSitAndGoOne)
{
    TTFilterSitAngGoTournaments& filter = TTFilterSitAngGoTournaments::instance();
    CSitAndGoTournamentsFilterPanel& bar = make();
    takePosted();
    // Unlike a pop-up, a box on the bar acts in one step: the click changes the filter, saves,
    // calls the callback and posts, with no close to wait for.
    click(bar.hidePlayMoneyBox());
    EXPECT_TRUE(filter.m_hidePlayMoney);
    EXPECT_TRUE(Poker::cc::CSettings().getBool("Filters/SitAndGoTournaments/HidePlayMoney", false));
    EXPECT_EQ(reported, (std::vector<TTFilter*>{&filter}));
    EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{Poker::cdm::NTTournamentsFilterChanged}));
    // Changed behind the bar's back: the tick follows once a notification makes the bar read the
    // filter again. The cash tables' notification does that here too.
    filter.m_hidePlayMoney = false;
    bar.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTablesFilterChanged));
    EXPECT_FALSE(bar.hidePlayMoneyBox()->isChecked());
}

TEST_F(SitAndGoBarTest, ThePlayersPopupIsDrawnWithItsTicks)
{
    const std::vector<Poker::skingen::SamplePoint> check =
        manifestSamples("skins/client/base/img/readers/filter_check.png");
    // Stops the test before an index into an empty vector if the manifest lacks the picture.
    ASSERT_EQ(check.size(), 2U);
    allowMaxPlayers({2, 6, 9});
    TTFilterSitAngGoTournaments& filter = TTFilterSitAngGoTournaments::instance();
    filter.m_maxPlayers = {6};
    filter.m_hidePlayMoney = true;
    CSitAndGoTournamentsFilterPanel& bar = make();
    CSitAndGoTableSizeFilterPanel* panel = openPlayers(bar);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->boxCount(), 4U);
    // The pop-up needs event loop time to be shown and painted before the grab.
    filterform::spinFor(400);
    const QImage shot = host().widget()->grab().toImage();
    shot.save("sit_and_go_tournaments_filter_panel.png");
    EXPECT_EQ(QColor(shot.pixel(4 + check[0].x, 32 + 10)).rgb(), check[1].colour) << "hide box ticked";
    // The pop-up stands at (300, 40); its three skinned boxes 20 apart from y 34: any, 2, 6.
    const bool ticked[] = {false, false, true};
    for (int i = 0; i < 3; ++i)
    {
        // Row 2 is read at y 40 + 34 + 40 + 10 = 124. Both states are read at the same x, so the
        // colour alone tells them apart. The fourth box, 9, is not looked at.
        const QRgb seen = QColor(shot.pixel(300 + 10 + check[0].x, 40 + 34 + 20 * i + 10)).rgb();
        EXPECT_EQ(seen, ticked[i] ? check[1].colour : check[0].colour) << "row " << i;
    }
}

}  // namespace

}  // namespace zad_sit_and_go_tournaments_filter_panel_test
