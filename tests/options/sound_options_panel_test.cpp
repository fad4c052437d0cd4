// The sound page and its per-sound panels on the test skin, over a recording application: the
// switch and master volume act at once and come back unless OK, OK stores the records, the
// volume and "Sound", a test play hands the unsaved record to the player, the reset removes
// the stored settings.
#include <QFile>

#include <fstream>
#include <tuple>
#include <string>
#include <vector>

#include "datamodel/notification.h"
#include "options/custom_sound_options_panel.h"
#include "options/sound_options_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"
#include "tests/options/options_page_test_support.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_sound_options_panel_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::str;
using Poker::forms::COptionsDialog;
using Poker::forms::CCustomSoundOptionsPanel;
using Poker::forms::CSoundOptionsPanel;

// The mute flag and master volume checked here live in Poker::cc, outside the dialog, so they
// outlast a page. The fixture sets them back on both sides of each test; the checks for a starting
// volume of 100 and an enabled switch rest on that.
class SoundOptionsPanelTest : public optionstest::OptionPageTest
{
protected:
    void SetUp() override
    {
        OptionPageTest::SetUp();
        Poker::cc::resetSoundSettings();
    }
    void TearDown() override
    {
        // Runs before the base is torn down, the reverse of SetUp, so both resets happen while the
        // base fixture still stands.
        Poker::cc::resetSoundSettings();
        OptionPageTest::TearDown();
    }
    CSoundOptionsPanel* openSound() { return openPage<CSoundOptionsPanel>(COptionsDialog::kSoundSettingsId); }
    void press(std::int32_t id)
    {
        // The click goes straight to the dialog's handler, and the short spin lets queued work
        // run. A failed ASSERT leaves only this helper; the calling test carries on, so tests that
        // need the dialog gone check that themselves.
        COptionsDialog* dialog = COptionsDialog::instance();
        ASSERT_NE(dialog, nullptr);
        dialog->onClick(dialog->button(id));
        spinFor(30);
    }
    // Looks a panel up by the kind in its record, not by position, so tests do not depend on the
    // display order. Gives null when no panel has that kind.
    static CCustomSoundOptionsPanel* panelOf(CSoundOptionsPanel& page, std::int32_t kind)
    {
        for (CCustomSoundOptionsPanel* panel : page.soundPanels())
        {
            if (panel->record().kind == kind)
                return panel;
        }
        return nullptr;
    }
    // Notifications of a type waiting in the data model's queue, taken out.
    int takeNotifications(std::int32_t type)
    {
        // Empties the whole queue: notifications of other types are taken and dropped as well, and
        // only the matching ones are counted. Calling it before an action therefore makes the next
        // count cover that action alone.
        int count = 0;
        while (std::unique_ptr<Poker::cdm::CNotification> next = model->notifications().take())
        {
            if (next->type() == type)
                ++count;
        }
        return count;
    }
};

TEST_F(SoundOptionsPanelTest, EverySoundButTheErrorGetsAPanelInTheProvidersOrder)
{
    CSoundOptionsPanel* page = openSound();
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_sound");
    std::vector<std::int32_t> kinds;
    for (CCustomSoundOptionsPanel* panel : page->soundPanels())
        kinds.push_back(panel->record().kind);
    // The 25 kinds in display order, which is not numeric order. The comparison is exact, so a
    // sound added, dropped or moved in the provider's list has to be changed here too.
    const std::vector<std::int32_t> expected = {19, 20, 27, 14, 15, 16, 21, 22, 23, 24, 29, 17, 18,
                                                30, 42, 8,  2,  3,  4,  5,  6,  7,  9,  10, 11};
    EXPECT_EQ(kinds, expected);
    // Panels wider than tall stack in one column.
    const Poker::scl::CPosition first = page->soundPanels()[0]->windowRect();
    const Poker::scl::CPosition fifth = page->soundPanels()[4]->windowRect();
    EXPECT_EQ(fifth.x, first.x);
    // The fifth panel sits exactly four panel heights below the first, so a gap between panels or
    // a second column would fail.
    EXPECT_EQ(fifth.y, first.y + 4 * first.height);

    CCustomSoundOptionsPanel* fold = panelOf(*page, 14);
    ASSERT_NE(fold, nullptr);
    // The line break is part of the label's text.
    EXPECT_EQ(str(fold->nameLabel().text()), "Fold\n");
    EXPECT_EQ(str(fold->enabledBox().text()), "") << "the name label names the sound";
    EXPECT_EQ(str(fold->playButton().text()), "Play");
    // The test skin has no volume format: the page's own gives the digits and one "%".
    fold->volumeSlider().setValue(80);
    // The handler is called by hand with the slider's new value, so the text and record checks do
    // not rest on setValue reporting the change itself.
    fold->onValueChanged(&fold->volumeSlider(), 80);
    EXPECT_EQ(str(fold->volumeText().text()), "80%");
    EXPECT_EQ(fold->record().volume, 80);
}

TEST_F(SoundOptionsPanelTest, VolumeTextsFollowTheFormat)
{
    // "%1" becomes the number and "%%" one percent sign, so "%1%%" with 80 gives "80%". A percent
    // sign that starts neither is dropped while the text around it stays: "%1 %" gives "5 " with
    // its space, and "%a%1%" gives "a100". Negative numbers pass through unclamped, and an empty
    // format gives an empty text.
    const std::vector<std::tuple<const char*, std::int32_t, const char*>> cases = {
        {"%1%%", 80, "80%"}, {"%1 %", 5, "5 "}, {"Vol %1", -3, "Vol -3"}, {"%a%1%", 100, "a100"}, {"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(CCustomSoundOptionsPanel::volumeText(CStringUtf8(std::get<0>(c)), std::get<1>(c))),
                  std::get<2>(c))
            << std::get<0>(c);
}

TEST_F(SoundOptionsPanelTest, TheSwitchAndMasterVolumeActAtOnceAndComeBackOnCancel)
{
    CSoundOptionsPanel* page = openSound();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->enabledBox().isChecked());
    ASSERT_TRUE(page->masterSlider().isValid());
    EXPECT_EQ(page->masterSlider().value(), 100);
    // No handler call follows, unlike for the sliders: with true as second argument the box passes
    // the change on to the page.
    page->enabledBox().setChecked(false, true);
    EXPECT_TRUE(Poker::cc::soundsMuted) << "every window is silent at once";
    EXPECT_FALSE(page->masterSlider().isEnabled());
    EXPECT_FALSE(panelOf(*page, 14)->volumeSlider().isEnabled());
    page->enabledBox().setChecked(true, true);
    page->masterSlider().setValue(30);
    page->onValueChanged(&page->masterSlider(), 30);
    EXPECT_EQ(Poker::cc::soundMasterVolume, 30);
    // Leaves both settings away from their start, muted and at 30, so Cancel has two changes to
    // take back.
    page->enabledBox().setChecked(false, true);
    press(COptionsDialog::kCancelId);
    EXPECT_TRUE(optionstest::spinUntil([] { return COptionsDialog::instance() == nullptr; }));
    EXPECT_FALSE(Poker::cc::soundsMuted);
    EXPECT_EQ(Poker::cc::soundMasterVolume, 100);
    // The live value alone would not show whether the volume had been written to the settings in
    // between.
    EXPECT_FALSE(Poker::cc::CSettings().contains("Sounds/MasterVolume"));
}

TEST_F(SoundOptionsPanelTest, OkStoresTheRecordsTheVolumeAndSoundAndTellsTheWindows)
{
    CSoundOptionsPanel* page = openSound();
    ASSERT_NE(page, nullptr);
    page->masterSlider().setValue(60);
    page->onValueChanged(&page->masterSlider(), 60);
    CCustomSoundOptionsPanel* check = panelOf(*page, 15);
    ASSERT_NE(check, nullptr);
    check->enabledBox().setChecked(false, true);
    EXPECT_FALSE(check->record().enabled);
    EXPECT_FALSE(check->playButton().isEnabled());
    // Drains what opening the page and moving the slider may have queued, so the count at the end
    // belongs to OK.
    takeNotifications(CSoundOptionsPanel::kSoundSettingsChangedNotification);
    app.recording.calls.clear();
    press(COptionsDialog::kOkId);
    EXPECT_TRUE(optionstest::spinUntil([] { return COptionsDialog::instance() == nullptr; }));
    Poker::cc::CSettings stored;
    // The fallbacks here and in the next two checks are the opposite of the expected values, so a
    // key that was never written fails instead of passing by default.
    EXPECT_EQ(stored.getInt("Sounds/MasterVolume", 0), 60);
    EXPECT_FALSE(stored.getBool("Sounds/Custom/check/enabled", true));
    EXPECT_TRUE(storedBool("Sound", false));
    EXPECT_TRUE(app.recording.called("Sound=1"));
    EXPECT_EQ(Poker::cc::soundMasterVolume, 60) << "kept after OK";
    EXPECT_GE(takeNotifications(CSoundOptionsPanel::kSoundSettingsChangedNotification), 1);
}

TEST_F(SoundOptionsPanelTest, ATestPlayHandsTheUnsavedRecordToThePlayer)
{
    CSoundOptionsPanel* page = openSound();
    ASSERT_NE(page, nullptr);
    CCustomSoundOptionsPanel* fold = panelOf(*page, 14);
    ASSERT_NE(fold, nullptr);
    const std::string mine = m_folder.path().toStdString() + "/mine.wav";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // play. Four bytes are enough, as the test looks only at the request and not at any sound.
    std::ofstream(mine) << "RIFF";
    page->masterSlider().setValue(50);
    page->onValueChanged(&page->masterSlider(), 50);
    fold->volumeSlider().setValue(40);
    fold->onValueChanged(&fold->volumeSlider(), 40);
    fold->playButton().click();
    spinFor(20);
    const Poker::cc::SoundRequest skinSound = page->provider().lastRequest();
    EXPECT_NE(str(skinSound.file).find("sounds/fold.wav"), std::string::npos) << str(skinSound.file);
    // The master volume scales the panel's own: 40 at a master of 50 gives 40 * 50 / 100 = 20.
    // Neither value has been stored yet.
    EXPECT_EQ(skinSound.volume, 20);

    // The player's own file: chosen, played, then reset to the skin's (the path stays).
    fold->record().custom = true;
    // Written straight into the panel's record in place of a file dialog; the next play reads the
    // same record, with no OK in between.
    fold->record().customPath = CStringUtf8(mine.c_str());
    fold->playButton().click();
    spinFor(20);
    EXPECT_EQ(str(page->provider().lastRequest().file), mine);
    fold->resetCustomFile();
    EXPECT_EQ(str(fold->record().customPath), mine);
    EXPECT_FALSE(fold->resetButton().isEnabled());
    fold->playButton().click();
    spinFor(20);
    EXPECT_NE(str(page->provider().lastRequest().file).find("sounds/fold.wav"), std::string::npos);

    // Nothing plays while sounds are off or the sound is disabled.
    fold->enabledBox().setChecked(false, true);
    EXPECT_FALSE(fold->playButton().isEnabled());
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses. The empty file also shows that the earlier fold.wav request does not linger as the
    // last one.
    fold->onClick(&fold->playButton());
    EXPECT_TRUE(page->provider().lastRequest().file.empty());
    // The sound's own switch goes back on first, so in the next check only the page's switch can
    // hold the play back.
    fold->enabledBox().setChecked(true, true);
    page->enabledBox().setChecked(false, true);
    fold->onClick(&fold->playButton());
    EXPECT_TRUE(page->provider().lastRequest().file.empty());
}

TEST_F(SoundOptionsPanelTest, TheResetAsksRemovesTheStoredSoundsAndShowsTheDefaults)
{
    {
        Poker::cc::CSettings settings;
        settings.setInt("Sounds/MasterVolume", 40);
        settings.setBool("Sounds/Custom/fold/enabled", false);
    }
    // SetUp left the live values at their defaults, so the keys just written must be loaded before
    // the page opens; it then starts at 40 with the fold sound off.
    Poker::cc::loadSoundSettings();
    CSoundOptionsPanel* page = openSound();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(panelOf(*page, 14)->record().enabled);
    ASSERT_EQ(page->masterSlider().value(), 40);
    // No: nothing changes.
    answeringBoxes([&] { page->resetButton().click(); }, QMessageBox::No);
    EXPECT_TRUE(Poker::cc::CSettings().contains("Sounds/MasterVolume"));
    // With no answer named, the helper's default one lets the reset go ahead.
    const auto log = answeringBoxes([&] { page->resetButton().click(); });
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].first, "Vantor Poker");
    EXPECT_FALSE(Poker::cc::CSettings().contains("Sounds/MasterVolume"));
    EXPECT_EQ(page->masterSlider().value(), 100);
    // Looked up only after the reset, so no panel pointer is held across it.
    CCustomSoundOptionsPanel* fold = panelOf(*page, 14);
    EXPECT_TRUE(fold->enabledBox().isChecked());
    EXPECT_EQ(fold->volumeSlider().value(), 100);
    EXPECT_EQ(str(fold->volumeText().text()), "100%");
    EXPECT_TRUE(fold->browseButton().isVisible());
    // Cancel keeps the reset.
    press(COptionsDialog::kCancelId);
    // The page opened at 40, so 100 here shows that Cancel does not return to the volume from
    // before the reset.
    EXPECT_EQ(Poker::cc::soundMasterVolume, 100);
}

TEST_F(SoundOptionsPanelTest, WithoutAMasterSliderTheMasterEntryComesFirst)
{
    zad::test::TestSkinCopy copy;
    // Loads the skin with the master slider taken out of the sound page's panel. The copy is
    // declared first and lives until the test ends, past the reload of the usual skin.
    loadSkinWithout(copy, "sound-settings-panel", {"slider-master-volume"});
    CSoundOptionsPanel* page = openSound();
    ASSERT_NE(page, nullptr);
    // The accessor still returns a widget when the skin has none; isValid() tells the two apart.
    EXPECT_FALSE(page->masterSlider().isValid());
    // The 25 sounds of the usual page plus the master entry in front.
    ASSERT_EQ(page->soundPanels().size(), 26u);
    CCustomSoundOptionsPanel* master = page->soundPanels().front();
    EXPECT_TRUE(master->isMaster());
    EXPECT_EQ(str(master->nameLabel().text()), "Master volume\n");
    EXPECT_FALSE(master->enabledBox().isValid());
    EXPECT_FALSE(master->playButton().isValid());
    master->volumeSlider().setValue(25);
    master->onValueChanged(&master->volumeSlider(), 25);
    // The master entry's slider sets the live master volume at once, as the page's own slider does
    // when the skin has it.
    EXPECT_EQ(Poker::cc::soundMasterVolume, 25);
    // Puts the usual test skin back while the altered copy still exists.
    reloadTestSkin();
}

}  // namespace

}  // namespace zad_sound_options_panel_test
