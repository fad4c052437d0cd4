/*
 * Drives the options dialog's table settings page through its check boxes and frame colour
 * controls, and checks what reaches a recording application and the stored settings. A test logs
 * in or out, opens the page, changes controls, clears the recorded calls and applies, so that the
 * record holds only what applying did. Options with a settings key of their own are handed on only
 * when changed, while the room's options and the hot keys record go out on each successful apply.
 * The dialog is a single shared instance, so a test that opens the page more than once destroys
 * the dialog and runs its pending deletions in between.
 */
#include "options/table_settings_panel.h"

#include <QColor>

#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "options/hot_keys_dialog.h"
#include "options/options_dialog.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "tests/options/options_page_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_settings_panel_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using Poker::forms::COptionsDialog;
using Poker::forms::CTableFrameBlock;
using Poker::forms::CTableSettingsPanel;
using Frame = Poker::forms::CTableFrameBlock::Frame;

// A row of the page: its number, the setter's name, its key when stored only on a change.
struct RowCase
{
    std::int32_t row;
    // The recording logs a call as this name, "=" and the value, for example "MuckLosingHand=1".
    const char* setter;
    // Null marks a row that is handed on at each apply, changed or not.
    const char* key;
};
// Rows 14 and 16 are left out because they have no setter of their own: they end up in the hot
// keys record, which goes out as TableHotKeys.
const RowCase kRowCases[] = {
    {1, "MuckLosingHand", "MuckLosingHand"},
    {2, "AutoPostBlinds", "AutoPostBlinds"},
    {3, "AutoPostAnte", "AutoPostAnte"},
    {4, "BetOnEnterPressed", "BetOnEnterPressed"},
    {5, "AutoOpenTable", "AutoOpenTable"},
    {6, "DisplayBetAmounts", "DisplayBetAmounts"},
    {7, "Animation", "Animation"},
    {8, "Sound", "Sound"},
    {9, "DisableDealerChatMessages", "DisableDealerChatMessages"},
    {13, "DontConfirmFold", "DontConfirmFold"},
    {10, "ConvertTableFundsToBB", nullptr},
    {11, "ConvertTournamentTableFundsToBB", nullptr},
    {12, "RunItTwice", nullptr},
    {17, "AutoStraddle", nullptr},
    {18, "UseFoldAsFastFold", nullptr},
};
// The same rows that have a null key above; a row added to one list belongs in the other too.
const std::int32_t kServerRows[] = {10, 11, 12, 17, 18};

class TableSettingsPanelTest : public optionstest::OptionPageTest
{
protected:
    void SetUp() override
    {
        OptionPageTest::SetUp();
        // A fatal failure in the base's SetUp ends only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        // The configuration is shared by the process and decides whether rows 10 and 11 exist. It
        // is switched on for each test because one of them switches it off.
        Poker::common::CPokerConfiguration::instance()->setUseTableFundsToBbConversion(true);
    }
    CTableSettingsPanel* openTable() { return openPage<CTableSettingsPanel>(COptionsDialog::kTableSettingsId); }
};

TEST_F(TableSettingsPanelTest, ApplyingUntouchedWritesNoKeyAndCallsOnlyTheSettersStoredAlways)
{
    logIn(true);
    CTableSettingsPanel* page = openTable();
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_table_settings");
    for (const RowCase& row : kRowCases)
    {
        ASSERT_NE(page->checkBox(row.row), nullptr);
        EXPECT_TRUE(page->checkBox(row.row)->isValid()) << row.row;
    }
    // The boxes show the application's values.
    EXPECT_EQ(page->checkBox(4)->isChecked(), app.recording.getBetOnEnterPressed());
    EXPECT_EQ(page->checkBox(18)->isChecked(), app.recording.getUseFoldAsFastFold());
    // Cleared right before applying, so that calls made while the page was opened are not counted.
    app.recording.calls.clear();
    ASSERT_TRUE(page->applyOptions());
    for (const RowCase& row : kRowCases)
    {
        SCOPED_TRACE(row.setter);
        if (row.key != nullptr)
        {
            // An untouched keyed row must leave both the application and the settings file alone,
            // so that a default is never written as if the player had chosen it.
            EXPECT_FALSE(app.recording.called(row.setter));
            EXPECT_FALSE(storedHas(row.key));
        }
        else
        {
            EXPECT_TRUE(app.recording.called(row.setter));
        }
    }
    // The hot keys record is handed over as a whole even when nothing in it changed.
    EXPECT_TRUE(app.recording.called("TableHotKeys"));
}

TEST_F(TableSettingsPanelTest, EachChangedRowGoesToItsSetterAndItsKey)
{
    logIn(true);
    for (const RowCase& row : kRowCases)
    {
        SCOPED_TRACE(row.setter);
        CTableSettingsPanel* page = openTable();
        ASSERT_NE(page, nullptr);
        Poker::scl::CWidgetCheckBox* box = page->checkBox(row.row);
        // Taking the opposite of the current state makes every row a real change, whatever its
        // default is.
        const bool wanted = !box->isChecked();
        // The false keeps the box from reporting the change; applyOptions reads the state of the
        // box itself, so the row is still found changed.
        box->setChecked(wanted, false);
        app.recording.calls.clear();
        ASSERT_TRUE(page->applyOptions());
        const std::string call = std::string(row.setter) + "=" + (wanted ? "1" : "0");
        EXPECT_TRUE(app.recording.called(call));
        if (row.key != nullptr)
        {
            EXPECT_TRUE(storedHas(row.key));
            // The fallback is the opposite of the wanted value, so a missing key cannot pass for a
            // stored one.
            EXPECT_EQ(storedBool(row.key, !wanted), wanted);
        }
        // No other option stored on a change moved.
        for (const RowCase& other : kRowCases)
        {
            // Rows without a key are skipped here, because their setters are called at every
            // apply.
            if (other.key != nullptr && other.row != row.row)
            {
                EXPECT_FALSE(app.recording.called(other.setter)) << other.setter;
            }
        }
        // The next round needs a page built anew from the values just applied.
        Poker::forms::destroyOptionsDialog();
        // Runs the deletions the dialog left to the event loop now, before another dialog is
        // opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The order the room's options and the fold confirmation go in.
    CTableSettingsPanel* page = openTable();
    ASSERT_NE(page, nullptr);
    // One keyed row is changed so that its place among the calls can be seen; the others stay
    // silent.
    page->checkBox(13)->setChecked(!page->checkBox(13)->isChecked(), false);
    app.recording.calls.clear();
    ASSERT_TRUE(page->applyOptions());
    std::vector<std::string> order;
    // Cuts "DontConfirmFold=1" to "DontConfirmFold". An entry without "=" is kept whole, because
    // find then gives npos.
    for (const std::string& call : app.recording.calls)
        order.push_back(call.substr(0, call.find('=')));
    EXPECT_EQ(order, (std::vector<std::string>{"ConvertTableFundsToBB", "ConvertTournamentTableFundsToBB", "RunItTwice",
                                               "AutoStraddle", "UseFoldAsFastFold", "DontConfirmFold", "TableHotKeys"}));
}

TEST_F(TableSettingsPanelTest, AFailureWhileStoringShowsTheLocalisedErrorAndKeepsTheDialogOpen)
{
    logIn(true);
    CTableSettingsPanel* page = openTable();
    ASSERT_NE(page, nullptr);
    app.recording.failingSetter = "AutoPostBlinds";
    // Given as a localisation key; the message box must show its translation, "Table settings".
    app.recording.failure = "dlg.options.table-settings.caption";
    // Three neighbouring rows are changed: one stored before the failure, the failing one itself,
    // and one that must no longer be reached.
    page->checkBox(1)->setChecked(!page->checkBox(1)->isChecked(), false);
    page->checkBox(2)->setChecked(!page->checkBox(2)->isChecked(), false);
    page->checkBox(3)->setChecked(!page->checkBox(3)->isChecked(), false);
    app.recording.calls.clear();
    COptionsDialog* dialog = COptionsDialog::instance();
    // The OK button is used instead of applyOptions because the message and the decision to stay
    // open are part of the dialog's handling. The message box is answered with Ok while the click
    // is still running.
    const optionstest::BoxLog log =
        answeringBoxes([dialog] { dialog->onClick(dialog->button(COptionsDialog::kOkId)); }, QMessageBox::Ok);
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].first, "Vantor Poker");
    EXPECT_EQ(log.boxes[0].second, "Table settings");
    EXPECT_NE(COptionsDialog::instance(), nullptr);
    // What was stored before the failure stays stored.
    EXPECT_TRUE(storedHas("MuckLosingHand"));
    EXPECT_TRUE(app.recording.called("MuckLosingHand="));
    // Nothing after the failing option was handed on.
    EXPECT_FALSE(app.recording.called("AutoPostAnte"));
    EXPECT_FALSE(app.recording.called("TableHotKeys"));
}

TEST_F(TableSettingsPanelTest, TheRoomKeptRowsAreEnabledOnlyWhileLoggedInAndStillHandedOn)
{
    // The logged-out round comes first. Each round builds the page again after logIn, since the
    // enabled state is checked on a fresh page.
    for (bool logged : {false, true})
    {
        SCOPED_TRACE(logged ? "logged in" : "logged out");
        logIn(logged);
        CTableSettingsPanel* page = openTable();
        ASSERT_NE(page, nullptr);
        for (std::int32_t row : kServerRows)
            EXPECT_EQ(page->checkBox(row)->isEnabled(), logged) << row;
        EXPECT_TRUE(page->checkBox(13)->isEnabled());
        EXPECT_TRUE(page->checkBox(1)->isEnabled());

        // Read before the change, because these getters may answer differently once the page has
        // been applied.
        const bool runItTwice = app.recording.getRunItTwice();
        const bool fastFold = app.recording.getUseFoldAsFastFold();
        // Row 12 is disabled in the logged-out round, yet setting it from code works and applying
        // still passes it on. It is the application, not the page, that then refuses the value.
        page->checkBox(12)->setChecked(!runItTwice, false);
        page->checkBox(18)->setChecked(!fastFold, false);
        app.recording.calls.clear();
        ASSERT_TRUE(page->applyOptions());
        // With a current value of true the box is cleared and the call reads "RunItTwice=0".
        EXPECT_TRUE(app.recording.called(std::string("RunItTwice=") + (runItTwice ? "0" : "1")));
        // The application keeps a room option only while logged in; fast fold in any case, and
        // the player's settings keep it for the next start.
        EXPECT_EQ(app.recording.getRunItTwice(), logged ? !runItTwice : runItTwice);
        EXPECT_EQ(app.recording.getUseFoldAsFastFold(), !fastFold);
        EXPECT_TRUE(storedHas("UseFoldAsFastFold"));
        // The fallback is the old value, so only a key really holding the new one passes.
        EXPECT_EQ(storedBool("UseFoldAsFastFold", fastFold), !fastFold);
        Poker::forms::destroyOptionsDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TableSettingsPanelTest, WithoutFundsInBigBlindsTheTwoFundsRowsAreNeitherShownNorStored)
{
    // Undoes the fixture's setting before the page is opened, as the page is built according to
    // it.
    Poker::common::CPokerConfiguration::instance()->setUseTableFundsToBbConversion(false);
    logIn(true);
    CTableSettingsPanel* page = openTable();
    ASSERT_NE(page, nullptr);
    // The page still returns an object for a row it did not create, so callers must ask isValid
    // and not just compare with null.
    EXPECT_FALSE(page->checkBox(10)->isValid());
    EXPECT_FALSE(page->checkBox(11)->isValid());
    app.recording.calls.clear();
    ASSERT_TRUE(page->applyOptions());
    // These rows are normally handed on at every apply. Without a box there is no state to read,
    // so the application's value must stay as it is.
    EXPECT_FALSE(app.recording.called("ConvertTableFundsToBB"));
    EXPECT_FALSE(app.recording.called("ConvertTournamentTableFundsToBB"));
}

TEST_F(TableSettingsPanelTest, MissingNodesHideTheirOptionsAndTheGuardedGroupEndsAtTheFirst)
{
    logIn(true);
    {
        // The stored value is true on purpose: a page that took a missing box for an unchecked one
        // would overwrite it with false. The inner scope ends the settings object before the page
        // is opened.
        Poker::cc::CSettings settings{CStringUtf8(iniPath.c_str())};
        settings.setBool("AutoPostAnte", true);
    }
    zad::test::TestSkinCopy copy;
    // The two nodes play different parts. The first costs only its own row 3, while the second is
    // row 16, the point where the guarded group stops.
    loadSkinWithout(copy, "table-settings-panel", {"chk-autoante", "chk-use-colored-frames"});
    CTableSettingsPanel* page = openTable();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isValid());
    EXPECT_FALSE(page->checkBox(3)->isValid());
    // The group keeps what came before the missing switch and lacks everything after it.
    for (std::int32_t row : {12, 13, 14, 15})
        EXPECT_TRUE(page->checkBox(row)->isValid()) << row;
    // Row 16 itself is missing, and rows 17 and 18 are lost with it although their nodes are still
    // in the skin.
    for (std::int32_t row : {16, 17, 18})
        EXPECT_FALSE(page->checkBox(row)->isValid()) << row;
    // The colour controls come after the switch in the group, so they are not created either. The
    // block still returns objects, which are just not valid.
    EXPECT_FALSE(page->frameBlock().button(Frame::Active).isValid());
    EXPECT_FALSE(page->frameBlock().label(Frame::Insistent).isValid());
    app.recording.calls.clear();
    ASSERT_TRUE(page->applyOptions());
    EXPECT_FALSE(app.recording.called("AutoPostAnte"));
    // Row 17 is normally handed on at every apply; here it has no box and is skipped.
    EXPECT_FALSE(app.recording.called("AutoStraddle"));
    // With false as the fallback, only the untouched stored value can give true.
    EXPECT_TRUE(storedBool("AutoPostAnte", false));
    // Puts the full test skin back before the reduced copy goes out of scope, so that later tests
    // do not build their pages from it.
    reloadTestSkin();
}

TEST_F(TableSettingsPanelTest, TheFrameSwitchEnablesTheColoursAtOnceAndAConfirmedColourIsOpaque)
{
    logIn(true);
    Poker::gui::CTableHotKeys start = app.recording.tableHotKeys();
    // Starting with the switch off and a known green for one frame makes both the first state and
    // the later colour certain.
    start.m_useColoredFrames = false;
    start.m_nextFrameColor = 0xFF00FF00u;
    // Done before the page is opened, as the page takes its first values from this record.
    app.recording.setTableHotKeys(start);
    CTableSettingsPanel* page = openTable();
    ASSERT_NE(page, nullptr);
    CTableFrameBlock& block = page->frameBlock();
    const auto colourControlsEnabled = [&block](bool on) {
        for (Frame frame : {Frame::Active, Frame::Next, Frame::Insistent})
        {
            EXPECT_EQ(block.label(frame).isEnabled(), on);
            EXPECT_EQ(block.swatch(frame).isEnabled(), on);
            EXPECT_EQ(block.button(frame).isEnabled(), on);
        }
    };
    colourControlsEnabled(false);
    // The player's click: the change is reported, and the block follows before any OK.
    page->checkBox(16)->setChecked(true, true);
    // The block's reaction to the report goes through the event loop.
    spinFor(10);
    colourControlsEnabled(true);
    EXPECT_EQ(optionstest::OptionPageTest::middlePixel(block.swatch(Frame::Next)), QColor(0, 255, 0));

    // A colour with some transparency is kept opaque; a cancel changes nothing.
    chooser.answers = {0x40112233u};
    page->onClick(&block.button(Frame::Active));
    // The chosen 0x40112233 keeps its colour part, while its top byte 0x40 becomes 0xFF.
    EXPECT_EQ(block.frameColor(Frame::Active), 0xFF112233u);
    // The lowest byte is red: 0xFF112233 is drawn with red 0x33, green 0x22 and blue 0x11, the
    // reverse of the order in a QRgb.
    EXPECT_EQ(optionstest::OptionPageTest::middlePixel(block.swatch(Frame::Active)), QColor(0x33, 0x22, 0x11));
    // The only prepared answer was used up by the click before, so this chooser is cancelled. It
    // also shows that the swatch opens the chooser just as the button does.
    page->onClick(&block.swatch(Frame::Next));
    EXPECT_EQ(chooser.initials.back(), 0xFF00FF00u);
    EXPECT_EQ(block.frameColor(Frame::Next), 0xFF00FF00u);
    EXPECT_EQ(optionstest::OptionPageTest::middlePixel(block.swatch(Frame::Next)), QColor(0, 255, 0));
    saveGrab("options_dialog_table_settings_frames");

    // Switching off disables the controls but must not forget the colours; the values applied
    // below are the ones chosen before.
    page->checkBox(16)->setChecked(false, true);
    spinFor(10);
    colourControlsEnabled(false);
    page->checkBox(16)->setChecked(true, true);
    ASSERT_TRUE(page->applyOptions());
    EXPECT_TRUE(app.recording.tableHotKeys().m_useColoredFrames);
    EXPECT_EQ(app.recording.tableHotKeys().m_activeFrameColor, 0xFF112233u);
    EXPECT_EQ(app.recording.tableHotKeys().m_nextFrameColor, 0xFF00FF00u);
}

TEST_F(TableSettingsPanelTest, TheHotKeysAppliedInTheSameOkSurviveTheFramePage)
{
    logIn(true);
    CTableSettingsPanel* table = openTable();
    ASSERT_NE(table, nullptr);
    COptionsDialog* dialog = COptionsDialog::instance();
    // Opens the second page in the same dialog, so both pages are alive and both have read the
    // record before either applies.
    dialog->onClick(dialog->button(COptionsDialog::kHotKeysId));
    spinFor(20);
    auto* hotKeys = dynamic_cast<Poker::forms::CHotKeysDialog*>(dialog->page(COptionsDialog::kHotKeysId));
    ASSERT_NE(hotKeys, nullptr);
    hotKeys->keyEdit(Poker::forms::CHotKeysDialog::kCheckKeyId)->setText("X");
    // Row 14 is stored in the hot keys record, like the frame colours.
    table->checkBox(14)->setChecked(true, true);
    chooser.answers = {0xFF0000FFu};
    table->onClick(&table->frameBlock().button(Frame::Insistent));

    // The hot keys page applies after the frame page here, then again before it.
    ASSERT_TRUE(table->applyOptions());
    ASSERT_TRUE(hotKeys->applyOptions());
    // Applying twice around the other page covers both orders. A page that wrote back the whole
    // record as it was on opening would wipe out the other page's changes.
    ASSERT_TRUE(table->applyOptions());
    const Poker::gui::CTableHotKeys& record = app.recording.tableHotKeys();
    // The key comes from the hot keys page and the two values below from this one; all three must
    // be in the same record.
    EXPECT_EQ(optionstest::str(record.m_check), "X");
    EXPECT_TRUE(record.m_useMoveCursorOnActiveTable);
    EXPECT_EQ(record.m_insistentFrameColor, 0xFF0000FFu);
}

}  // namespace

}  // namespace zad_table_settings_panel_test
