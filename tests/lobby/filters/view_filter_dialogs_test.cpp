// The view-filter dialogs of the lobby's lists, run modally on the test skin: what they show for
// a filter, what OK writes and posts, and that Cancel and Escape change nothing.
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/notification_types.h"
#include "lobby/filters/sit_and_go_view_filter_panel.h"
#include "lobby/filters/sit_and_go_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_filter_panel.h"
#include "lobby/filters/tables_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_pot_filter_panel.h"
#include "lobby/filters/tournaments_view_filter_panel.h"
#include "lobby/filters/tournaments_view_filter_skinnable_dialog.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "services/settings.h"
#include "tests/lobby/filters/filter_test_support.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_view_filter_dialogs_test
{

namespace
{

using filterform::CStringUtf8;
using filterform::str;
using Poker::forms::CSitAndGoViewFilterPanel;
using Poker::forms::CSitAndGoViewFilterSkinnableDialog;
using Poker::forms::CTablesViewFilterPanel;
using Poker::forms::CTablesViewFilterSkinnableDialog;
using Poker::forms::CTablesViewPotFilterPanel;
using Poker::forms::CTournamentsViewFilterPanel;
using Poker::forms::CTournamentsViewFilterSkinnableDialog;
using Poker::forms::CViewFilterSkinnableDialogBase;
using Poker::utils::TTFilter;
using Poker::utils::TTFilterTables;
using Poker::utils::TTFilterTournaments;

// Reaches through the skin wrapper to the Qt combo, whose count, item data and index the tests
// need. The result is null for an invalid wrapper and also for an object that is no QComboBox, so
// a caller must check it or have checked the combo before.
QComboBox* qtCombo(const Poker::scl::CWidgetComboBox& combo)
{
    return combo.isValid() ? qobject_cast<QComboBox*>(combo.object()) : nullptr;
}

// The combo's current item: its text and value.
std::string current(const Poker::scl::CWidgetComboBox& combo)
{
    const QComboBox* qt = qtCombo(combo);
    // A missing combo gives a text that matches no expected entry, so the test fails with a
    // readable message instead of a crash.
    if (qt == nullptr)
        return "<none>";
    // The value goes through 64 bits so that the largest unsigned entry prints as 4294967295 and
    // not as -1.
    return qt->currentText().toStdString() + "=" + std::to_string(qt->currentData().toLongLong());
}

void choose(const Poker::scl::CWidgetComboBox& combo, int index)
{
    QComboBox* qt = qtCombo(combo);
    // The assertion leaves only this helper. The calling test goes on with the combo unchanged and
    // then fails in its own checks as well.
    ASSERT_NE(qt, nullptr);
    qt->setCurrentIndex(index);
}

// The validity check comes first, so a wrapper with no window behind it counts as not shown and is
// not asked for its state.
bool shown(const Poker::scl::IWindow& control)
{
    return control.isValid() && !control.isHidden();
}

// The way run() closes the dialog. The tests expect a modal result of 1 after Ok and 0 after
// Cancel or Escape.
enum class End
{
    Ok,
    Cancel,
    Escape,
};

// Swaps the process-wide string bundle for the test skin's texts around each test and supplies
// run(), through which the tests drive a modal dialog from inside its own event loop.
class ViewFilterDialogsTest : public filterform::FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        useClientSkin();
        // Drops what is already recorded, because the tests compare the posted notifications with
        // exact lists and would otherwise count those of the setup.
        takePosted();
        // The not-set entries and the speeds are global texts.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // Held to the end of SetUp, so the copy and the load happen under one lock.
        zad::base::CCriticalSectionLock lock(global.lock);
        // The copy must come before the load below, which puts the test texts into the same
        // bundle.
        m_savedStrings = global.bundle;
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        {
            // The inner block ends the lock before the base TearDown is called, so the base does
            // not run while this thread holds it.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle = m_savedStrings;
        }
        FilterFormTest::TearDown();
    }

    // The server's lists of unsigned numbers.
    void configure(const std::vector<std::pair<std::string, std::vector<unsigned>>>& lists)
    {
        // For {"TableAllowedSeats", {2, 6, 9}} the result is one property-uint-list element of
        // that name with three item elements. Names are inserted without escaping, so they must
        // hold no XML special characters.
        std::string xml = "<mini-config><custom-options/><rate-table/>";
        for (const auto& [name, values] : lists)
        {
            // Written for an empty vector too: the list is then present in the configuration but
            // has no items, which is a different case from a list that is absent.
            xml += "<property-uint-list name=\"" + name + "\">";
            for (unsigned value : values)
                xml += "<item value=\"" + std::to_string(value) + "\"/>";
            xml += "</property-uint-list>";
        }
        xml += "</mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(xml.c_str()));
        model().miniConfig().load(document.root());
    }

    // Runs the dialog; `look` sees it set up, then it ends as asked.
    std::int32_t run(CViewFilterSkinnableDialogBase& dialog, const std::function<void()>& look, End end)
    {
        bool looked = false;
        // The timer is queued before runModal() blocks and fires from the dialog's own event loop,
        // when the controls are set up. Capturing by reference works because this function stays
        // in runModal() while the callback runs.
        QTimer::singleShot(0, [&] {
            looked = true;
            // A failed ASSERT inside `look` returns from `look` only. The switch below still
            // closes the dialog, so the test cannot hang in the modal loop.
            if (look)
                look();
            switch (end)
            {
            case End::Ok:
                dialog.okButton().click();
                break;
            case End::Cancel:
                dialog.cancelButton().click();
                break;
            case End::Escape:
                // The key goes to the dialog's own widget, so the result does not depend on which
                // window of the desktop has the focus.
                QTest::keyClick(qobject_cast<QWidget*>(dialog.object()), Qt::Key_Escape);
                break;
            }
        });
        const std::int32_t result = dialog.runModal(&host(), true);
        // Catches a dialog that returns before the timer fires. The expectations inside `look`
        // would then be skipped without a failure.
        EXPECT_TRUE(looked);
        return result;
    }

private:
    // The global bundle as it was before the test, kept from SetUp to TearDown so that the test
    // texts do not reach other tests in the same process.
    CStringBundle m_savedStrings;
};

TEST_F(ViewFilterDialogsTest, TheTournamentsDialogShowsTheFilterAndOkWritesItBackAndPosts65)
{
    // Each row pairs the saved timeouts with the entry the combo must show as "text=value". A
    // saved 400 lands on the entry valued 480 and 1000 on the last one, 4294967295; of the pair
    // 180 and 900 the smaller decides; an empty set shows the not-set entry.
    const struct
    {
        TTFilter::UIntSet timeouts;
        std::string speed;
    } speeds[] = {
        {{400}, "Fast=480"},
        {{1000}, "Deep stack=4294967295"},
        {{180, 900}, "Hyper turbo=180"},
        {{}, "Any=0"},
    };
    for (const auto& c : speeds)
    {
        SCOPED_TRACE(c.speed);
        // The filter is one shared object and OK changes it, so each round assigns again every
        // field it checks. Without that, m_hidePlayMoney would still be true from the round before
        // and the click would clear it.
        TTFilterTournaments& filter = TTFilterTournaments::instance();
        filter.m_baseTimeouts = c.timeouts;
        filter.m_gameTypes = {'O'};
        filter.m_potTypes = {'O'};  // no pot type of a tournament
        filter.m_showReg = true;
        filter.m_hidePlayMoney = false;
        CTournamentsViewFilterSkinnableDialog dialog(&model(), nullptr, &filter);
        EXPECT_EQ(str(dialog.getSkinNodeName()), "/tournaments_view_filters");
        CTournamentsViewFilterPanel* panel = dialog.filtersPanel();
        ASSERT_NE(panel, nullptr);
        // Filled inside the callback, while the controls exist, and compared after the run. The
        // panel object lives as long as the dialog, but by then it answers from the filter.
        std::string title;
        std::string speed;
        std::string gameType;
        std::vector<bool> pots;
        bool hidePlayMoneyShown = false;
        EXPECT_EQ(run(dialog,
                      [&] {
                          title = str(dialog.text());
                          speed = current(panel->speedCombo());
                          gameType = current(panel->gameTypeCombo());
                          for (std::size_t i = 0; i < 4; ++i)
                              pots.push_back(panel->potRadio(i).isChecked());
                          hidePlayMoneyShown = shown(panel->hidePlayMoneyBox());
                          EXPECT_TRUE(panel->showRegisteringBox().isChecked());
                          filterform::clickControl(panel->hidePlayMoneyBox());
                      },
                      End::Ok),
                  1);
        EXPECT_EQ(title, "Tournament filter");
        EXPECT_EQ(speed, c.speed);
        // 79 is the character code of 'O': the combo's item data holds the game-type letter as a
        // number.
        EXPECT_EQ(gameType, "Omaha=79");
        // The saved 'O' matches no radio of a tournament, so the first one, "any", is checked, and
        // OK then empties the set.
        EXPECT_EQ(pots, (std::vector<bool>{true, false, false, false}));
        EXPECT_TRUE(hidePlayMoneyShown);
        // OK wrote every control back: the not-set speed and the "any" radio empty their sets.
        EXPECT_EQ(filter.m_baseTimeouts, c.timeouts.empty() ? TTFilter::UIntSet{}
                                                              : TTFilter::UIntSet{static_cast<std::uint32_t>(std::stoul(c.speed.substr(c.speed.find('=') + 1)))});
        EXPECT_EQ(filter.m_gameTypes, (TTFilter::IntSet{'O'}));
        EXPECT_TRUE(filter.m_potTypes.empty());
        EXPECT_TRUE(filter.m_hidePlayMoney);
        EXPECT_TRUE(panel->isHidePlayMoneyChecked()) << "read from the filter once the dialog is gone";
        EXPECT_TRUE(panel->isShowRegisteringChecked());
        // The exact list fails on a second notification as well as on a missing one. Taking it
        // also empties the record for the next round.
        EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{Poker::cdm::NTTournamentsFilterChanged}));
    }
}

TEST_F(ViewFilterDialogsTest, ChosenValuesAreWrittenOnOkOnlyAndCancelAndEscapeChangeNothing)
{
    // The same edits are made in all three rounds, so the way of closing is the only difference
    // between them.
    for (End end : {End::Cancel, End::Escape, End::Ok})
    {
        TTFilterTournaments& filter = TTFilterTournaments::instance();
        filter.m_gameTypes.clear();
        filter.m_baseTimeouts.clear();
        filter.m_potTypes = {'U'};
        filter.m_showReg = false;
        CTournamentsViewFilterSkinnableDialog dialog(&model(), nullptr, &filter);
        CTournamentsViewFilterPanel& panel = *dialog.filtersPanel();
        const std::int32_t result = run(dialog,
                                        [&] {
                                            // Radio 2 stands for the saved 'U'. The click on radio
                                            // 3 below must turn it into 'P', but only on OK.
                                            EXPECT_TRUE(panel.potRadio(2).isChecked());
                                            choose(panel.gameTypeCombo(), 1);
                                            // Entry 0 is the not-set one, so index 2 is the second
                                            // real speed, whose value 300 is expected in the
                                            // filter after OK.
                                            choose(panel.speedCombo(), 2);
                                            filterform::clickControl(panel.potRadio(3));
                                            filterform::clickControl(panel.showRegisteringBox());
                                            // Nothing is written while the dialog runs.
                                            EXPECT_TRUE(filter.m_gameTypes.empty());
                                        },
                                        end);
        // The trace shows the enumerator's number: 0 for Ok, 1 for Cancel, 2 for Escape.
        SCOPED_TRACE(static_cast<int>(end));
        if (end != End::Ok)
        {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(filter.m_gameTypes.empty());
            EXPECT_EQ(filter.m_potTypes, (TTFilter::IntSet{'U'}));
            EXPECT_FALSE(filter.m_showReg);
            EXPECT_TRUE(takePosted().empty());
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(filter.m_gameTypes.size(), 1U);
        EXPECT_EQ(filter.m_baseTimeouts, (TTFilter::UIntSet{300}));
        EXPECT_EQ(filter.m_potTypes, (TTFilter::IntSet{'P'}));
        EXPECT_TRUE(filter.m_showReg);
        // OK changes the filter object in memory only. Code that relies on the choice being in the
        // settings has to save it in a step of its own.
        EXPECT_FALSE(Poker::cc::CSettings().contains("Filters/Tournaments/ShowReg")) << "the dialog saves nothing";
    }
}

TEST_F(ViewFilterDialogsTest, AMoneyTypeListHidesTheHidePlayMoneyBoxAndOkWritesFalse)
{
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    // This flag is what hides the box. m_hidePlayMoney starts as true so that the false written by
    // OK is a visible change and not just the old value.
    filter.m_useMoneyType = true;
    filter.m_hidePlayMoney = true;
    CTournamentsViewFilterSkinnableDialog tournaments(&model(), nullptr, &filter);
    // Starts with the opposite of the expected value, so a callback that never assigns it fails
    // the check below.
    bool visible = true;
    EXPECT_EQ(run(tournaments, [&] { visible = shown(tournaments.filtersPanel()->hidePlayMoneyBox()); }, End::Ok), 1);
    EXPECT_FALSE(visible);
    EXPECT_FALSE(filter.m_hidePlayMoney);

    // The tables filter has a dialog and a panel class of its own, so the same rule is checked
    // there separately.
    TTFilterTables& tables = TTFilterTables::instance();
    tables.m_useMoneyType = true;
    tables.m_hidePlayMoney = true;
    CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &tables, 'H');
    auto* panel = dynamic_cast<CTablesViewFilterPanel*>(dialog.embeddedPanel());
    ASSERT_NE(panel, nullptr);
    visible = true;
    EXPECT_EQ(run(dialog, [&] { visible = shown(panel->hidePlayMoneyBox()); }, End::Ok), 1);
    EXPECT_FALSE(visible);
    EXPECT_FALSE(tables.m_hidePlayMoney);
}

TEST_F(ViewFilterDialogsTest, TheSitAndGoDialogTakesTypedPlayersWithoutAServerListElseTheList)
{
    // Without a list (the program's configuration gives one; a dialog without a data model has
    // none): the edit.
    const struct
    {
        const char* typed;
        TTFilter::UIntSet expected;
    } typedCases[] = {{"", {}}, {"6", {6}}, {"0", {}}};
    for (const auto& c : typedCases)
    {
        SCOPED_TRACE(c.typed);
        TTFilterTournaments& filter = Poker::utils::TTFilterSitAngGoTournaments::instance();
        // 9 is none of the expected results, so a write that did not happen cannot pass for a
        // correct one.
        filter.m_maxPlayers = {9};
        // The null data model is what leaves the panel without a server list and makes it show the
        // edit.
        CSitAndGoViewFilterSkinnableDialog dialog(nullptr, nullptr, false, &filter);
        auto* panel = dynamic_cast<CSitAndGoViewFilterPanel*>(dialog.filtersPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(run(dialog,
                      [&] {
                          EXPECT_TRUE(shown(panel->maxPlayersEdit()));
                          EXPECT_FALSE(shown(panel->maxPlayersCombo()));
                          // A one-element set appears in the edit as its plain number. Emptying
                          // the text or typing "0" then clears the set, since 0 stands for "no
                          // limit chosen".
                          EXPECT_EQ(str(panel->maxPlayersEdit().text()), "9");
                          panel->maxPlayersEdit().setText(c.typed);
                      },
                      End::Ok),
                  1);
        EXPECT_EQ(filter.m_maxPlayers, c.expected);
    }
    // A text that is no number gives 0, which empties the set; no overflow past 32 bits.
    const std::pair<const char*, std::uint32_t> texts[] = {
        {"", 0}, {"x", 0}, {"12", 12}, {"2147483647", 2147483647U}, {"99999999999", 0}, {"-3", 0}};
    // The function works on the text alone and needs no dialog. 2147483647, the largest signed
    // 32-bit number, passes unchanged; 99999999999 does not fit and gives 0, not a clamped or
    // cut-off number; -3 gives 0 as well.
    for (const auto& [text, value] : texts)
        EXPECT_EQ(CSitAndGoViewFilterPanel::typedPlayers(text), value) << text;

    // With the list: the combo, the not-set entry first.
    configure({{"TournamentAllowedMaxPlayers", {2, 6, 10}}});
    TTFilterTournaments& filter = Poker::utils::TTFilterSitAngGoTournaments::instance();
    filter.m_maxPlayers = {6};
    CSitAndGoViewFilterSkinnableDialog dialog(&model(), nullptr, true, &filter);
    auto* panel = dynamic_cast<CSitAndGoViewFilterPanel*>(dialog.filtersPanel());
    ASSERT_NE(panel, nullptr);
    std::string title;
    EXPECT_EQ(run(dialog,
                  [&] {
                      title = str(dialog.text());
                      EXPECT_FALSE(shown(panel->maxPlayersEdit()));
                      // An assertion and not an expectation, because the next lines use the Qt
                      // combo without a null check. It leaves the callback only, and run() still
                      // clicks OK.
                      ASSERT_TRUE(shown(panel->maxPlayersCombo()));
                      // The three numbers of the list plus the not-set entry.
                      EXPECT_EQ(qtCombo(panel->maxPlayersCombo())->count(), 4);
                      EXPECT_EQ(current(panel->maxPlayersCombo()), "6=6");
                      // With the not-set entry at 0, the indexes 1, 2 and 3 are 2, 6 and 10
                      // players, so this choice must write {10}.
                      choose(panel->maxPlayersCombo(), 3);
                  },
                  End::Ok),
              1);
    EXPECT_EQ(filter.m_maxPlayers, (TTFilter::UIntSet{10}));
    // The player's own Sit&Go: the panel's caption differs from the dialog's title.
    EXPECT_EQ(title, "Sit&Go filter");
    EXPECT_EQ(str(panel->captionKey()), "dlg.sit-and-go-view-filter.caption.my-tournaments");
    EXPECT_EQ(str(panel->getCaptionText()), "My Sit&Go filter");
    // One entry for the whole test: only the dialog with a data model posted, while the three OK
    // runs above, made with a null model, left nothing in this record.
    EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{Poker::cdm::NTTournamentsFilterChanged}));
}

TEST_F(ViewFilterDialogsTest, TheTablesDialogOffersTheServersSeatsAndSpeedsAndPosts64)
{
    // The lists have to be in the model before a dialog fills its combos from them.
    configure({{"TableAllowedSeats", {2, 6, 9}}, {"TableAllowedSpeeds", {1, 2}}});
    const struct
    {
        TTFilter::UIntSet seats;
        std::string shown;
        TTFilter::UIntSet written;
    } cases[] = {{{6}, "6=6", {6}}, {{7}, "Any=0", {}}};
    // The second row saves 7 seats, which the server does not offer. The combo falls back to the
    // not-set entry, and OK then replaces the 7 with an empty set although the player touched
    // nothing there.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        TTFilterTables& filter = TTFilterTables::instance();
        filter.m_maxPlayers = c.seats;
        filter.m_baseTimeouts = {2};
        filter.m_hideFull = true;
        filter.m_hideEmpty = false;
        CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &filter, 'H');
        auto* panel = dynamic_cast<CTablesViewFilterPanel*>(dialog.embeddedPanel());
        ASSERT_NE(panel, nullptr);
        // The tables panel is reached through embeddedPanel() and a cast. filtersPanel() is null
        // for this dialog, so shared code must not use its result unchecked.
        EXPECT_EQ(dialog.filtersPanel(), nullptr) << "no tournaments panel";
        std::string title;
        std::string seats;
        int seatCount = 0;
        std::string speed;
        EXPECT_EQ(run(dialog,
                      [&] {
                          title = str(dialog.text());
                          seats = current(panel->maxPlayersCombo());
                          seatCount = qtCombo(panel->maxPlayersCombo())->count();
                          speed = current(panel->speedCombo());
                          EXPECT_TRUE(panel->hideFullBox().isChecked());
                          filterform::clickControl(panel->hideEmptyBox());
                      },
                      End::Ok),
                  1);
        EXPECT_EQ(title, "Table filter");
        EXPECT_EQ(seats, c.shown);
        EXPECT_EQ(seatCount, 4);
        // Only the value after the '=' is compared, which leaves the wording of the speed entry
        // open.
        EXPECT_EQ(speed.substr(speed.find('=')), "=2");
        EXPECT_EQ(filter.m_maxPlayers, c.written);
        EXPECT_EQ(filter.m_baseTimeouts, (TTFilter::UIntSet{2}));
        EXPECT_TRUE(filter.m_hideFull);
        EXPECT_TRUE(filter.m_hideEmpty);
        EXPECT_EQ(takePosted(), (std::vector<std::int32_t>{Poker::cdm::NTTablesFilterChanged}));
    }

    // Empty server lists leave the not-set entries only, and OK empties both sets.
    configure({{"TableAllowedSeats", {}}, {"TableAllowedSpeeds", {}}});
    TTFilterTables& filter = TTFilterTables::instance();
    filter.m_maxPlayers = {6};
    filter.m_baseTimeouts = {2};
    CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &filter, 'H');
    auto* panel = dynamic_cast<CTablesViewFilterPanel*>(dialog.embeddedPanel());
    int counts = 0;
    EXPECT_EQ(run(dialog,
                  [&] {
                      // Packs both counts into one number, seats in the tens and speeds in the
                      // units, so 11 means one entry in each combo.
                      counts = qtCombo(panel->maxPlayersCombo())->count() * 10 + qtCombo(panel->speedCombo())->count();
                  },
                  End::Ok),
              1);
    EXPECT_EQ(counts, 11);
    EXPECT_TRUE(filter.m_maxPlayers.empty());
    EXPECT_TRUE(filter.m_baseTimeouts.empty());
}

// The pot panel for the list's game-type letter: which radios show, which is checked for the
// saved letter, and what OK writes after the player picks the last radio of the shown set.
TEST_F(ViewFilterDialogsTest, ThePotPanelShowsChecksAndWritesOneSetOfRadiosPerGame)
{
    // H, O and 0 show the pot radios, the other letters the scoring radios. By index the pot
    // radios stand for 0, 'F', 'U', 'P' and the scoring radios for 0, 'O', 'T', 'W'. A saved
    // letter that is not in the shown set checks the first radio: 'Q' under H, and also 'U' under
    // N, since 'U' belongs to the pot set.
    const struct
    {
        std::int32_t gameType;
        std::int32_t saved;
        bool scoring;
        std::size_t checked;
        std::int32_t lastWrites;
    } cases[] = {
        {'H', 'U', false, 2, 'P'}, {'H', 'Q', false, 0, 'P'}, {'O', 'F', false, 1, 'P'},
        {'N', 'T', true, 2, 'W'},  {'N', 'U', true, 0, 'W'},  {'F', 'O', true, 1, 'W'},
        {'U', 'W', true, 3, 'W'},  {'I', 'T', true, 2, 'W'},  {'L', 0, true, 0, 'W'},
        {'M', 'O', true, 1, 'W'},  {0, 'P', false, 3, 'P'},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.gameType)) + " " + std::to_string(c.saved));
        TTFilterTables& filter = TTFilterTables::chineseInstance();
        filter.m_potTypeAdvancedOption = c.saved;
        CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &filter, c.gameType);
        CTablesViewPotFilterPanel* pot = dialog.potPanel();
        ASSERT_NE(pot, nullptr);
        std::vector<bool> potShown;
        std::vector<bool> scoringShown;
        std::vector<bool> checked;
        EXPECT_EQ(run(dialog,
                      [&] {
                          // Both sets are read whatever the game is, so the test also fails when
                          // the set that should be hidden is visible.
                          for (std::size_t i = 0; i < 4; ++i)
                          {
                              potShown.push_back(shown(pot->potRadio(i)));
                              scoringShown.push_back(shown(pot->scoringRadio(i)));
                              checked.push_back((c.scoring ? pot->scoringRadio(i) : pot->potRadio(i)).isChecked());
                          }
                          // In the rows that save 'W' under U or 'P' under 0 this radio is already
                          // checked. The click must leave it checked, and OK writes the same
                          // letter again.
                          filterform::clickControl(c.scoring ? pot->scoringRadio(3) : pot->potRadio(3));
                      },
                      End::Ok),
                  1);
        EXPECT_EQ(potShown, std::vector<bool>(4, !c.scoring));
        EXPECT_EQ(scoringShown, std::vector<bool>(4, c.scoring));
        // Exactly one radio may be checked, so the whole vector is compared and not just the
        // expected index.
        std::vector<bool> expected(4, false);
        expected[c.checked] = true;
        EXPECT_EQ(checked, expected);
        EXPECT_EQ(filter.m_potTypeAdvancedOption, c.lastWrites);
    }

    // Choosing the first radio writes 0; Cancel leaves the saved letter.
    EXPECT_EQ(takePosted().size(), std::size(cases)) << "each OK posts 64 once, the pot panel nothing";
    TTFilterTables& filter = TTFilterTables::instance();
    filter.m_potTypeAdvancedOption = 'U';
    {
        // The block destroys the cancelled dialog before the next one is built on the same filter.
        CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &filter, 'H');
        EXPECT_EQ(run(dialog, [&] { filterform::clickControl(dialog.potPanel()->potRadio(0)); }, End::Cancel), 0);
        EXPECT_EQ(filter.m_potTypeAdvancedOption, 'U');
        EXPECT_TRUE(takePosted().empty());
    }
    CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &filter, 'H');
    EXPECT_EQ(run(dialog, [&] { filterform::clickControl(dialog.potPanel()->potRadio(0)); }, End::Ok), 1);
    // The first radio has no letter; 0 is how the filter stores that no pot type is chosen.
    EXPECT_EQ(filter.m_potTypeAdvancedOption, 0);
}

// Drawn offscreen on the test skin: the checked radio and box show the picture's checked row,
// the others its unchecked row, and the hidden set of radios draws nothing over the shown one.
TEST_F(ViewFilterDialogsTest, TheCheckedRadioAndBoxShowTheCheckedRowOfTheirPicture)
{
    // One sample for each row of the picture: check[0] gives the colour of the unchecked row,
    // check[1] that of the checked row.
    const std::vector<Poker::skingen::SamplePoint> check =
        filterform::manifestSamples("skins/client/base/img/readers/filter_check.png");
    ASSERT_EQ(check.size(), 2U);
    for (const std::int32_t gameType : {'H', 'N'})
    {
        SCOPED_TRACE(gameType);
        TTFilterTables& filter = TTFilterTables::instance();
        // 'U' is index 2 of the pot radios and 'T' is index 2 of the scoring radios. Both sit at
        // the same place, so one set of coordinates serves both game types.
        filter.m_potTypeAdvancedOption = gameType == 'N' ? 'T' : 'U';  // the second row's first radio
        filter.m_hideFull = true;
        filter.m_hideEmpty = false;
        CTablesViewFilterSkinnableDialog dialog(&model(), nullptr, &filter, gameType);
        QImage shot;
        EXPECT_EQ(run(dialog,
                      [&] {
                          filterform::spinFor(50);
                          // The picture is taken inside the callback, while the dialog's widget
                          // exists. grab() renders the widget with its children into a pixmap, so
                          // other windows cannot cover it.
                          shot = qobject_cast<QWidget*>(dialog.object())->grab().toImage();
                      },
                      End::Cancel),
                  0);
        ASSERT_FALSE(shot.isNull());
        // Leaves one picture for each game type in the working directory, such as
        // tables_view_filters_H.png, to look at when a colour check fails.
        shot.save(QString("tables_view_filters_%1.png").arg(QChar(gameType)));
        // The filters panel's boxes at (10, 74) and (10, 98); the pot panel at y 150 with its
        // radios at (10, 30), (180, 30), (10, 54), (180, 54).
        const auto at = [&](int x, int y) { return QColor(shot.pixel(x + check[0].x, y + 10)).rgb(); };
        // The helper adds the sample's x and 10 rows to a control's corner, so this reads the
        // pixel at (10 + check[0].x, 84). Moving a control in the skin means changing these
        // coordinates too.
        EXPECT_EQ(at(10, 74), check[1].colour) << "hide full";
        EXPECT_EQ(at(10, 98), check[0].colour) << "hide empty";
        EXPECT_EQ(at(10, 150 + 54), check[1].colour) << "the checked radio";
        // The three radios that are not chosen must all show the unchecked colour. With the pot
        // panel's offset the last one is at (180, 204).
        for (const auto& [x, y] : {std::pair{10, 30}, std::pair{180, 30}, std::pair{180, 54}})
            EXPECT_EQ(at(x, 150 + y), check[0].colour) << x << "," << y;
    }
}

// A dialog made and never run, and one whose node the skin lacks: both go without leaving their
// panels behind (the sanitizer's leak check sees the pot panel).
TEST_F(ViewFilterDialogsTest, TheDialogsDeleteTheirPanelsWhetherOrNotTheyRan)
{
    TTFilterTables& filter = TTFilterTables::instance();
    {
        // Built and destroyed without a run, so the destructor alone has to delete the panels that
        // the constructor made.
        CTablesViewFilterSkinnableDialog unused(&model(), nullptr, &filter, 'N');
    }
    // Set before the dialogs are built, because their node names take the "_xphone" ending from
    // the idiom.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CTablesViewFilterSkinnableDialog phone(&model(), nullptr, &filter, 'N');
    EXPECT_EQ(str(phone.getSkinNodeName()), "/tables_view_filters_xphone");
    // A panel's node path is its dialog's path plus the panel's own name, so the idiom's ending
    // carries over to the panels. The names can be read without running the dialog.
    EXPECT_EQ(str(phone.potPanel()->getSkinNodeName()), "/tables_view_filters_xphone/pot_filters_panel");
    CSitAndGoViewFilterSkinnableDialog sitAndGo(&model(), nullptr, false, &Poker::utils::TTFilterSitAngGoTournaments::instance());
    EXPECT_EQ(str(sitAndGo.filtersPanel()->getSkinNodeName()), "/sit-and-go_view_filters_xphone/filters_panel");
}

}  // namespace

}  // namespace zad_view_filter_dialogs_test
