/*
 * Drives the bet slider, quick seating and hot keys pages inside the real options dialog. A test
 * opens a page by clicking its tab, puts values into the controls and, where the page has to
 * react, calls its onSelChange or onCheck by hand. It then runs validate, which judges the input,
 * or applyOptions, which also stores it in the test application's options. Both run inside
 * answeringBoxes where a message is expected, and the returned log holds the title and text of
 * each box. Tables of cases reuse one open page, so a case starts from what the one before it left
 * in the controls.
 */
#include "options/hot_keys_dialog.h"
#include "options/quick_seating_and_auto_rebuy_dialog.h"
#include "options/rates_slider_dialog.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "options/options_dialog.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "tests/options/options_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_options_pages_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::str;
using Poker::forms::CHotKeysDialog;
using Poker::forms::COptionsDialog;
using Poker::forms::CQuickSeatingAndAutoRebuyDialog;
using Poker::forms::CRatesSliderDialog;

class OptionsPagesTest : public optionstest::OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // A fatal assertion in the base SetUp does not stop this function, so it must not log in
        // on a fixture that failed to build.
        if (HasFatalFailure())
            return;
        logIn(true);
    }

    template <typename Page>
    Page* openPage(std::int32_t tab)
    {
        COptionsDialog* dialog = open(0);
        if (dialog == nullptr)
            return nullptr;
        dialog->onClick(dialog->button(tab));
        spinFor(20);
        // Gives null for a page of another type as well as for a missing one, which the tests
        // catch with ASSERT_NE.
        return dynamic_cast<Page*>(dialog->page(tab));
    }
    // Goes through the control's own setText. Tests that must get past a validator write to the
    // QLineEdit underneath instead.
    static void type(Poker::scl::IWindow* control, const char* text) { control->setText(CStringUtf8(text)); }
    static void save(QWidget* widget, const char* name)
    {
        const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
        if (!folder.isEmpty() && widget != nullptr)
            widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
    // Needs an open dialog, since the instance is used without a null check.
    static QWidget* dialogWidget() { return qobject_cast<QWidget*>(COptionsDialog::instance()->object()); }
    // Returns the kind numbers in row order, so a kind that is left out shows as a gap in the
    // list.
    static std::vector<std::int64_t> itemData(Poker::scl::IComboBox& combo)
    {
        std::vector<std::int64_t> data;
        for (std::int32_t i = 0; i < combo.count(); ++i)
            data.push_back(combo.itemData(i));
        return data;
    }
};

TEST_F(OptionsPagesTest, TheBetSliderOffersTheKindsOfEachPlaceAndOneThirdOnlyWithItsText)
{
    CRatesSliderDialog* page = openPage<CRatesSliderDialog>(COptionsDialog::kRatesSliderId);
    ASSERT_NE(page, nullptr);
    save(dialogWidget(), "options_dialog_bet_slider");
    for (std::size_t b = 0; b < 4; ++b)
    {
        // Kind 4, the multiple of the big blind, is offered before the flop and kinds 5 to 9 after
        // it. Row and kind agree up to row 3 only in the second list, where row 4 holds kind 5, so
        // the checks go by item data and not by row.
        EXPECT_EQ(itemData(*page->preKindCombo(b)), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
        EXPECT_EQ(itemData(*page->postKindCombo(b)), (std::vector<std::int64_t>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    }
    // The defaults: min, min; bb (2.5), 1/2 pot; pot, pot; all-in, all-in.
    EXPECT_EQ(page->preKindCombo(1)->itemData(page->preKindCombo(1)->currentIndex()), 4);
    // The multiple shows just for a button of kind 4: button 1 has it with 2.5, button 0 has
    // another kind and keeps the combo hidden.
    EXPECT_TRUE(page->preValueCombo(1)->isVisible());
    EXPECT_EQ(str(page->preValueCombo(1)->text()), "2.5");
    EXPECT_FALSE(page->preValueCombo(0)->isVisible());
    EXPECT_EQ(page->postKindCombo(1)->itemData(page->postKindCombo(1)->currentIndex()), 6);
    // Button 1 is of kind 6 after the flop, and the percent edit belongs to kind 9.
    EXPECT_FALSE(page->percentEdit(1)->isVisible());

    // Without the one-third text no combo offers it, and a stored "cbt.13" reads as none.
    Poker::forms::destroyOptionsDialog();
    zad::test::TestSkinCopy copy;
    {
        // Ends the last line of the file with a line break, so the search for a whole line below
        // also works if the one-third text stands last.
        std::ofstream(copy.contentPath() + "skins/client/base/strings.txt", std::ios::app) << "\n";
    }
    Poker::gui::CBetPresets presets;
    // Stored before the page is opened again, since the page takes its starting kinds from the
    // stored presets.
    presets.m_keys[Poker::gui::CBetPresets::postFlopIndex(2)] = "cbt.13";
    application.options.setBetPresets(presets);
    const std::string strings = copy.contentPath() + "skins/client/base/strings.txt";
    {
        std::ifstream in(strings);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string line = "dlg.rates-slider.cmb-13:=1/3 pot\n";
        const auto at = all.find(line);
        ASSERT_NE(at, std::string::npos);
        all.erase(at, line.size());
        std::ofstream(strings, std::ios::trunc) << all;
    }
    // The dialog was destroyed above, so the next openPage builds its combos from the skin without
    // the text.
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    page = openPage<CRatesSliderDialog>(COptionsDialog::kRatesSliderId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(itemData(*page->postKindCombo(0)), (std::vector<std::int64_t>{0, 1, 2, 3, 6, 7, 8, 9}));
    // Kind 5 is gone from the list, so the stored key finds no row and the combo falls back to row
    // 0, the kind saved as "cbt.none".
    EXPECT_EQ(page->postKindCombo(2)->currentIndex(), 0);
    EXPECT_TRUE(page->validate(1));
    // The page's presets now carry the fallback, so pressing OK would replace the stored "cbt.13"
    // even though the player touched nothing.
    EXPECT_EQ(str(page->presets().m_keys[Poker::gui::CBetPresets::postFlopIndex(2)]), "cbt.none");
    // The skin manager is a singleton, so the shared skin is put back for whatever runs next,
    // again after the dialog built on the old one is gone.
    Poker::forms::destroyOptionsDialog();
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

// Changing the kind updates the page's presets at once; no validate call is needed before they are
// read.
TEST_F(OptionsPagesTest, ANewBigBlindKindStartsAtTwoAndAnotherKindHidesItsMultiples)
{
    CRatesSliderDialog* page = openPage<CRatesSliderDialog>(COptionsDialog::kRatesSliderId);
    ASSERT_NE(page, nullptr);
    Poker::scl::CWidgetComboBox& kind = *page->preKindCombo(0);
    // Before the flop the kinds run from 0 to 4 without a gap, so here row 4 is also kind 4.
    kind.setCurrentIndex(4);
    page->onSelChange(&kind, 4);
    EXPECT_TRUE(page->preValueCombo(0)->isVisible());
    // The item data is ten times the multiple: 20 is shown as "2" and stored as 2.0, and the list
    // climbs by half a big blind up to 60, which is 6.
    EXPECT_EQ(itemData(*page->preValueCombo(0)), (std::vector<std::int64_t>{20, 25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(str(page->preValueCombo(0)->text()), "2");
    EXPECT_EQ(page->presets().m_bigBlinds[0], 2.0);
    EXPECT_EQ(str(page->presets().m_keys[0]), "cbt.bb");
    kind.setCurrentIndex(2);
    page->onSelChange(&kind, 2);
    EXPECT_FALSE(page->preValueCombo(0)->isVisible());
    // The combo is emptied as well as hidden, so no old multiple is left for a kind that has none.
    EXPECT_EQ(page->preValueCombo(0)->count(), 0);
    EXPECT_EQ(str(page->presets().m_keys[0]), "cbt.bank");
}

TEST_F(OptionsPagesTest, BigBlindMultiplesArePositiveUpTo99Point9AndKeepOneDecimal)
{
    CRatesSliderDialog* page = openPage<CRatesSliderDialog>(COptionsDialog::kRatesSliderId);
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* typed;
        bool passes;
        double stored;
    };
    // The lower limit applies to the rounded number: 0.05 becomes 0.1 and passes, while 0.04
    // becomes 0 and is refused. At the top 99.9 is the last value accepted, and 99.95 is refused
    // and not cut down to it. In the refused rows the stored number is unused.
    const Case cases[] = {
        {"3.14", true, 3.1}, {"99.9", true, 99.9}, {"0.05", true, 0.1}, {"6", true, 6.0},
        {"99.95", false, 0},  {"100", false, 0},   {"0", false, 0},     {"0.04", false, 0},
        {"", false, 0},      {"abc", false, 0},   {"-2", false, 0},
    };
    // Button 2 is a big-blind button by default.
    Poker::scl::CWidgetComboBox& value = *page->preValueCombo(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Sets the text of the editable combo without picking a row, as typing would, so values
        // outside the list reach the page.
        value.comboBox()->setEditText(QString::fromUtf8(c.typed));
        bool passed = false;
        const optionstest::BoxLog log = answeringBoxes([&] { passed = page->validate(1); });
        EXPECT_EQ(passed, c.passes);
        if (c.passes)
        {
            EXPECT_DOUBLE_EQ(page->presets().m_bigBlinds[1], c.stored);
            EXPECT_TRUE(log.boxes.empty());
        }
        else
        {
            // Exactly one box, with the same text whether the input is empty, not a number or out
            // of range.
            ASSERT_EQ(log.boxes.size(), 1u);
            EXPECT_EQ(log.boxes[0].second, "Type a number of big blinds above 0 and at most 99.9.");
        }
    }
}

TEST_F(OptionsPagesTest, PercentagesAreWholeNumbersFromOneToTheSignedRange)
{
    CRatesSliderDialog* page = openPage<CRatesSliderDialog>(COptionsDialog::kRatesSliderId);
    ASSERT_NE(page, nullptr);
    Poker::scl::CWidgetComboBox& kind = *page->postKindCombo(0);
    // The percentage is the last row, whatever stands before it: with nine kinds it is row 8 and
    // holds kind 9. The assertion stops the test if another kind is ever put last.
    const std::int32_t percent = kind.count() - 1;
    ASSERT_EQ(kind.itemData(percent), 9);
    kind.setCurrentIndex(percent);
    page->onSelChange(&kind, percent);
    EXPECT_TRUE(page->percentEdit(0)->isVisible());
    struct Case
    {
        const char* typed;
        bool passes;
        std::uint32_t stored;
    };
    // The preset field is unsigned, but the limit is the largest signed 32-bit number: 2147483647
    // passes and one more is refused. Leading spaces are skipped, while a letter after the digits
    // refuses the whole text, so "7x" does not count as 7.
    const Case cases[] = {
        {"75", true, 75},          {"  40", true, 40}, {"2147483647", true, 2147483647u},
        {"2147483648", false, 0}, {"0", false, 0},    {"-5", false, 0},
        {"", false, 0},           {"7x", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Straight into the line: the edit's own validator would keep some of these out.
        qobject_cast<QLineEdit*>(page->percentEdit(0)->object())->setText(QString::fromUtf8(c.typed));
        bool passed = false;
        const optionstest::BoxLog log = answeringBoxes([&] { passed = page->validate(1); });
        EXPECT_EQ(passed, c.passes);
        if (c.passes)
            EXPECT_EQ(page->presets().m_percents[0], c.stored);
        else
            EXPECT_EQ(log.boxes.size(), 1u);
    }
    // An edit of a button whose kind is not a percentage is not read.
    qobject_cast<QLineEdit*>(page->percentEdit(0)->object())->setText("75");
    // Button 3 is all-in by default, so its edit is passed over. Edit 0 had to be refilled first,
    // because the last case left "7x" there and the button is still a percentage.
    qobject_cast<QLineEdit*>(page->percentEdit(3)->object())->setText("junk");
    EXPECT_TRUE(page->validate(1));
}

// The two wheel steps are check boxes, so it is the page's onCheck that clears one when the other
// is set.
TEST_F(OptionsPagesTest, TheWheelStepRadioButtonsExcludeEachOtherAndOkStoresThePage)
{
    CRatesSliderDialog* page = openPage<CRatesSliderDialog>(COptionsDialog::kRatesSliderId);
    ASSERT_NE(page, nullptr);
    Poker::scl::CWidgetCheckBox* bb = page->checkBox(CRatesSliderDialog::kWheelStepBbId);
    Poker::scl::CWidgetCheckBox* sb = page->checkBox(CRatesSliderDialog::kWheelStepSbId);
    EXPECT_TRUE(bb->isChecked());
    EXPECT_FALSE(sb->isChecked());
    // The box is changed first and then handed to onCheck, which reads the new state from it.
    sb->setChecked(true, false);
    page->onCheck(sb);
    EXPECT_FALSE(bb->isChecked());
    EXPECT_FALSE(page->wheelStepIsBigBlind());
    // Unchecking the buttons greys the rows and leaves the wheel.
    Poker::scl::CWidgetCheckBox* show = page->checkBox(CRatesSliderDialog::kShowButtonsId);
    show->setChecked(false, false);
    page->onCheck(show);
    EXPECT_FALSE(page->preKindCombo(0)->isEnabled());
    EXPECT_TRUE(page->checkBox(CRatesSliderDialog::kActivateWheelId)->isEnabled());
    page->preValueCombo(1)->comboBox()->setEditText("3.14");
    ASSERT_TRUE(page->applyOptions());
    EXPECT_FALSE(application.options.getShowRatesSliderButtons());
    EXPECT_FALSE(application.options.getRatesSliderWheelStepEqualBB());
    // No validate call came before applyOptions, so the typed 3.14 was read and rounded to 3.1 by
    // applyOptions on its own way to the options.
    EXPECT_DOUBLE_EQ(application.options.getBetPresets().m_bigBlinds[1], 3.1);
}

TEST_F(OptionsPagesTest, QuickSeatingChecksInOrderAndUncheckedAutoRebuyWritesZeros)
{
    CQuickSeatingAndAutoRebuyDialog* page = openPage<CQuickSeatingAndAutoRebuyDialog>(COptionsDialog::kSeatingAndAutoRebuyId);
    ASSERT_NE(page, nullptr);
    save(dialogWidget(), "options_dialog_quick_seating_page");
    struct Case
    {
        bool seating;
        const char* amount;
        bool rebuy;
        const char* limit;
        const char* rebuyAmount;
        const char* message;  // null: accepted
    };
    // The amount of quick seating is judged first, then the rebuy limit, then the rebuy amount,
    // and the first trouble ends the check: the second row is wrong in three places and still
    // gives one box. For a checked box 0 counts as not entered and a negative number has its own
    // message. For an unchecked box the range does not matter, so -7 and -1 pass in the last row,
    // but the text must still be a number, so an empty edit or "x" is refused.
    const Case cases[] = {
        {true, "20", true, "30", "100", nullptr},
        {true, "0", true, "0", "0", "Enter the quick seating amount."},
        {true, "-3", false, "0", "0", "The quick seating amount may not be negative."},
        {false, "-3", true, "0", "-1", "Enter the auto rebuy limit."},
        {false, "0", true, "-4", "-1", "The auto rebuy limit may not be negative."},
        {false, "0", true, "10", "0", "Enter the auto rebuy amount."},
        {false, "0", true, "10", "-2", "The auto rebuy amount may not be negative."},
        // The box says which value it means: before, both said only "The value is not right.".
        {false, "", false, "0", "0", "A value is missing here."},
        {false, "5", false, "x", "0", "The value \"x\" is not right."},
        {false, "-7", false, "-1", "-1", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.amount) + " " + c.limit + " " + c.rebuyAmount);
        page->quickSeatingCheck()->setChecked(c.seating, false);
        page->autoRebuyCheck()->setChecked(c.rebuy, false);
        type(page->edit(CQuickSeatingAndAutoRebuyDialog::kQuickSeatingAmountId), c.amount);
        type(page->edit(CQuickSeatingAndAutoRebuyDialog::kMinLimitId), c.limit);
        type(page->edit(CQuickSeatingAndAutoRebuyDialog::kAmountId), c.rebuyAmount);
        bool passed = false;
        const optionstest::BoxLog log = answeringBoxes([&] { passed = page->validate(1); });
        EXPECT_EQ(passed, c.message == nullptr);
        // An accepted row is judged by the return value alone.
        if (c.message != nullptr)
        {
            ASSERT_EQ(log.boxes.size(), 1u);
            EXPECT_EQ(log.boxes[0].second, c.message);
        }
    }
    // Quick seating on with its amount, auto-rebuy off: the room hears 0 and 0.
    application.options.setAmounts(true, 30, 100);
    // The options were just given an active auto rebuy of 30 and 100, and the edits below hold the
    // same numbers. The zeros checked further down can therefore come from nothing but the
    // unchecked box.
    page->quickSeatingCheck()->setChecked(true, false);
    page->autoRebuyCheck()->setChecked(false, false);
    type(page->edit(CQuickSeatingAndAutoRebuyDialog::kQuickSeatingAmountId), "25");
    type(page->edit(CQuickSeatingAndAutoRebuyDialog::kMinLimitId), "30");
    type(page->edit(CQuickSeatingAndAutoRebuyDialog::kAmountId), "100");
    ASSERT_TRUE(page->validate(1));
    ASSERT_TRUE(page->applyOptions());
    EXPECT_TRUE(application.options.getQuickSeatingEnabled());
    EXPECT_EQ(application.options.getQuickSeatingAmountInBb(), 25);
    EXPECT_FALSE(application.options.getAutoRebuyEnabled());
    EXPECT_EQ(application.options.getAutoRebuyMinLimitInBb(), 0);
    EXPECT_EQ(application.options.getAutoRebuyAmountInBb(), 0);
    // Quick seating off keeps the stored amount.
    page->quickSeatingCheck()->setChecked(false, false);
    type(page->edit(CQuickSeatingAndAutoRebuyDialog::kQuickSeatingAmountId), "-9");
    ASSERT_TRUE(page->applyOptions());
    EXPECT_FALSE(application.options.getQuickSeatingEnabled());
    // The -9 passed because the box is unchecked, yet it was not written: the 25 from the apply
    // before is still there, ready for when quick seating is switched on again.
    EXPECT_EQ(application.options.getQuickSeatingAmountInBb(), 25);
}

TEST_F(OptionsPagesTest, HotKeysStartAtTheirDefaultsAndRefuseADuplicateOnTheLaterEdit)
{
    CHotKeysDialog* page = openPage<CHotKeysDialog>(COptionsDialog::kHotKeysId);
    ASSERT_NE(page, nullptr);
    save(dialogWidget(), "options_dialog_hot_keys");
    // Indexed by the distance from kCheckKeyId, so the ids up to kCascadeKeyId must stay
    // consecutive and in this order: the second id expects "F". A new id in that range needs an
    // entry here, or the loop reads past the end of the table.
    const char* const defaults[] = {"C", "F", "R", "K", "A", "Up", "Down", "T", "Q"};
    for (std::int32_t id = CHotKeysDialog::kCheckKeyId; id <= CHotKeysDialog::kCascadeKeyId; ++id)
        EXPECT_EQ(str(page->keyEdit(id)->text()), defaults[id - CHotKeysDialog::kCheckKeyId]) << id;
    // This id lies outside the run above and is checked on its own; with the nine others it makes
    // up the ten edits counted below.
    EXPECT_EQ(str(page->keyEdit(CHotKeysDialog::kExtraEntryKeyId)->text()), "S");
    EXPECT_EQ(page->workingCopy().m_activeFrameColor, 0xFFD3D3D3u);
    ASSERT_EQ(page->keyEdits().size(), 10u);
    // The list is not in id order, and its order decides which of two equal keys is the later one.
    // By id the tile key comes after the decrement key, but here it comes before, which the second
    // case below relies on.
    EXPECT_EQ(page->keyEdits()[5]->controlId(), CHotKeysDialog::kTileKeyId) << "tile and cascade before the bet amount";
    // Switched off, every key and the auto-bet box grey out.
    EXPECT_FALSE(page->keyEdit(CHotKeysDialog::kFoldKeyId)->isEnabled());
    EXPECT_FALSE(page->checkBox(CHotKeysDialog::kUseAutoBetId)->isEnabled());
    page->checkBox(CHotKeysDialog::kUseHotKeysId)->setChecked(true, false);
    page->onCheck(page->checkBox(CHotKeysDialog::kUseHotKeysId));
    EXPECT_TRUE(page->keyEdit(CHotKeysDialog::kFoldKeyId)->isEnabled());

    // The fold edit takes the check key: the message, and fold goes back to its own key.
    optionstest::BoxLog log = answeringBoxes(
        [&] { qobject_cast<QLineEdit*>(page->keyEdit(CHotKeysDialog::kFoldKeyId)->object())->setText("C"); });
    ASSERT_EQ(log.boxes.size(), 1u);
    // The line edit's signals are live here, so the page noticed the duplicate during setText,
    // without OK being pressed.
    EXPECT_EQ(log.boxes[0].first, "Hot keys");
    EXPECT_EQ(str(page->keyEdit(CHotKeysDialog::kFoldKeyId)->text()), "F");

    // Two emptied edits are a duplicate: OK is refused with the later one focused.
    struct Case
    {
        std::int32_t first;
        const char* firstKey;
        std::int32_t second;
        const char* secondKey;
        std::int32_t focused;  // 0: accepted
    };
    // In the second row the decrement edit gets the focus although its id is lower than the tile
    // key's, because the order of keyEdits counts. In the third row "b" and "B" are accepted: the
    // comparison tells upper and lower case apart.
    const Case cases[] = {
        {CHotKeysDialog::kCheckKeyId, "", CHotKeysDialog::kCallKeyId, "", CHotKeysDialog::kCallKeyId},
        {CHotKeysDialog::kTileKeyId, "Z", CHotKeysDialog::kDecrementKeyId, "Z", CHotKeysDialog::kDecrementKeyId},
        {CHotKeysDialog::kBetKeyId, "b", CHotKeysDialog::kCallKeyId, "B", 0},
    };
    // The signals of both edits are blocked while the keys are set; otherwise the check made on
    // typing would put the second key back, as it did for fold, and applyOptions would never see
    // the duplicate.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.focused);
        // Straight into the lines, as the player's keys would, unchecked until OK.
        qobject_cast<QLineEdit*>(page->keyEdit(c.first)->object())->blockSignals(true);
        qobject_cast<QLineEdit*>(page->keyEdit(c.second)->object())->blockSignals(true);
        qobject_cast<QLineEdit*>(page->keyEdit(c.first)->object())->setText(c.firstKey);
        qobject_cast<QLineEdit*>(page->keyEdit(c.second)->object())->setText(c.secondKey);
        qobject_cast<QLineEdit*>(page->keyEdit(c.first)->object())->blockSignals(false);
        qobject_cast<QLineEdit*>(page->keyEdit(c.second)->object())->blockSignals(false);
        dialogWidget()->activateWindow();
        bool applied = false;
        log = answeringBoxes([&] { applied = page->applyOptions(); });
        EXPECT_EQ(applied, c.focused == 0);
        if (c.focused != 0)
        {
            EXPECT_EQ(log.boxes.size(), 1u);
            // Keyboard focus depends on the window being active, which a test platform may not
            // grant. The last alternative asks the dialog for the child that was last given the
            // focus, and that holds in an inactive window too.
            EXPECT_TRUE(page->keyEdit(c.focused)->hasFocus() ||
                        QApplication::focusWidget() == page->keyEdit(c.focused)->object() ||
                        qobject_cast<QWidget*>(page->keyEdit(c.focused)->object())->hasFocus() ||
                        qobject_cast<QWidget*>(dialogWidget())->focusWidget() == page->keyEdit(c.focused)->object());
        }
        // Back to distinct keys.
        qobject_cast<QLineEdit*>(page->keyEdit(c.first)->object())->blockSignals(true);
        qobject_cast<QLineEdit*>(page->keyEdit(c.second)->object())->blockSignals(true);
        // The keys the two edits had before go back with the signals blocked again. A leftover
        // duplicate would otherwise raise a box in the next case or take the focus away from the
        // expected edit.
        qobject_cast<QLineEdit*>(page->keyEdit(c.first)->object())->setText(c.first == CHotKeysDialog::kCheckKeyId ? "C" : c.first == CHotKeysDialog::kTileKeyId ? "T" : "R");
        qobject_cast<QLineEdit*>(page->keyEdit(c.second)->object())->setText(c.second == CHotKeysDialog::kCallKeyId ? "K" : "Down");
        qobject_cast<QLineEdit*>(page->keyEdit(c.first)->object())->blockSignals(false);
        qobject_cast<QLineEdit*>(page->keyEdit(c.second)->object())->blockSignals(false);
    }
}

// Guards the merge: the page keeps a working copy made when it opened, and storing that copy whole
// would undo what another page wrote in the meantime.
TEST_F(OptionsPagesTest, TheHotKeysPageHandsBackOnlyItsOwnFields)
{
    CHotKeysDialog* page = openPage<CHotKeysDialog>(COptionsDialog::kHotKeysId);
    ASSERT_NE(page, nullptr);
    // The special capabilities page applies its frame settings first in the same OK.
    Poker::gui::CTableHotKeys frames = application.options.tableHotKeys();
    // Changed after the page was opened, so the page's working copy still has the old frame
    // settings. The colour differs from the default 0xFFD3D3D3, so an overwrite would show.
    frames.m_useColoredFrames = true;
    frames.m_activeFrameColor = 0xFF102030u;
    application.options.setTableHotKeys(frames);
    // Hot keys are switched off by default and the edit is greyed out, yet the new key is expected
    // to be stored.
    type(page->keyEdit(CHotKeysDialog::kAllInKeyId), "Ins");
    ASSERT_TRUE(page->applyOptions());
    const Poker::gui::CTableHotKeys& stored = application.options.tableHotKeys();
    // One field of the page and two foreign ones are compared: the key must have changed, and the
    // frame settings must be those written after the page opened.
    EXPECT_EQ(str(stored.m_allIn), "Ins");
    EXPECT_TRUE(stored.m_useColoredFrames);
    EXPECT_EQ(stored.m_activeFrameColor, 0xFF102030u);
}

}  // namespace

}  // namespace zad_options_pages_test
