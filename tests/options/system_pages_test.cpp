// The system, special capabilities and tournaments pages on the test skin, over a recording
// application: what each page shows, offers and stores on OK.
#include <string>

#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "options/options_dialog.h"
#include "options/special_capabilities_panel.h"
#include "options/system_settings_panel.h"
#include "options/table_settings_panel.h"
#include "options/tournaments_settings_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "tests/options/options_page_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_system_pages_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::str;
using Poker::forms::COptionsDialog;
using Poker::forms::CSpecialCapabilitiesPanel;
using Poker::forms::CSystemSettingsPanel;
using Poker::forms::CTableSettingsPanel;
using Poker::forms::CTournamentsSettingsPanel;
using Frame = Poker::forms::CTableFrameBlock::Frame;

class SystemPagesTest : public optionstest::OptionPageTest
{
protected:
    void pressOk()
    {
        COptionsDialog* dialog = COptionsDialog::instance();
        ASSERT_NE(dialog, nullptr);
        dialog->onClick(dialog->button(COptionsDialog::kOkId));
        // The close runs from the event loop: wait for it rather than for a fixed time.
        ASSERT_TRUE(optionstest::spinUntil([] {
            COptionsDialog* open = COptionsDialog::instance();
            return open == nullptr || !open->isValid();
        }));
    }
    // What the page under test handed on: the calls after the table settings page's, which the
    // dialog made first and applies first (its last call is its hot-key record).
    std::vector<std::string> pageCalls() const
    {
        const std::vector<std::string>& calls = app.recording.calls;
        for (std::size_t i = 0; i < calls.size(); ++i)
        {
            if (calls[i] == "TableHotKeys")
                return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(i) + 1, calls.end());
        }
        return calls;
    }
    void setAccount(const char* language, bool system, bool info)
    {
        Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
        account.notificationLang = CStringUtf8(language);
        account.sendSystemNotifications = system;
        account.sendInfoNotifications = info;
        model->playerState().setAccountInfo(account);
    }
};

TEST_F(SystemPagesTest, SystemPageShowsTheAccountsSwitchesAndStoresAnimationAndSoundOnlyWhenChanged)
{
    setAccount("de", false, true);
    CSystemSettingsPanel* page = openPage<CSystemSettingsPanel>(COptionsDialog::kSystemSettingsId);
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_system_settings");
    EXPECT_EQ(str(page->getCaptionText()), "System settings");
    for (int box = 0; box < CSystemSettingsPanel::kBoxCount; ++box)
        ASSERT_TRUE(page->checkBox(static_cast<CSystemSettingsPanel::Box>(box)).isValid()) << box;
    EXPECT_EQ(page->checkBox(CSystemSettingsPanel::kAnimation).isChecked(), app.recording.getAnimation());
    EXPECT_EQ(page->checkBox(CSystemSettingsPanel::kSound).isChecked(), app.recording.getSound());
    EXPECT_FALSE(page->checkBox(CSystemSettingsPanel::kSystemNotifications).isChecked());
    EXPECT_TRUE(page->checkBox(CSystemSettingsPanel::kInfoNotifications).isChecked());
    // The room's switches wait for a login; the local ones do not.
    EXPECT_FALSE(page->checkBox(CSystemSettingsPanel::kSystemNotifications).isEnabled());
    EXPECT_FALSE(page->checkBox(CSystemSettingsPanel::kInfoNotifications).isEnabled());
    EXPECT_TRUE(page->checkBox(CSystemSettingsPanel::kAnimation).isEnabled());

    // Untouched: neither key written nor setter called.
    app.recording.calls.clear();
    pressOk();
    EXPECT_TRUE(pageCalls().empty());
    EXPECT_FALSE(storedHas("Animation"));
    EXPECT_FALSE(storedHas("Sound"));

    // Changed: the key first, then the setter.
    logIn(true);
    page = openPage<CSystemSettingsPanel>(COptionsDialog::kSystemSettingsId);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->checkBox(CSystemSettingsPanel::kSystemNotifications).isEnabled());
    const bool animation = app.recording.getAnimation();
    page->checkBox(CSystemSettingsPanel::kAnimation).setChecked(!animation, true);
    app.recording.calls.clear();
    pressOk();
    EXPECT_EQ(pageCalls(), std::vector<std::string>{std::string("Animation=") + (animation ? "0" : "1")});
    EXPECT_EQ(storedBool("Animation", animation), !animation);
    EXPECT_FALSE(storedHas("Sound"));
}

TEST_F(SystemPagesTest, SpecialCapabilitiesAlwaysHandsOnRunItTwiceAndWritesTheFoldConfirmation)
{
    CSpecialCapabilitiesPanel* page = openPage<CSpecialCapabilitiesPanel>(COptionsDialog::kSpecialCapabilitiesId);
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_special_capabilities");
    ASSERT_TRUE(page->runItTwice().isValid());
    ASSERT_TRUE(page->dontConfirmFold().isValid());
    EXPECT_FALSE(page->runItTwice().isEnabled()) << "kept by the room: only while logged in";
    EXPECT_TRUE(page->dontConfirmFold().isEnabled());
    EXPECT_EQ(page->dontConfirmFold().isChecked(), app.recording.getDontConfirmFold());

    // The frame block's switch drives its colour controls at once.
    Poker::scl::CWidgetCheckBox& frames = page->frameBlock().switchBox(2);
    ASSERT_TRUE(frames.isValid());
    frames.setChecked(true, true);
    EXPECT_TRUE(page->frameBlock().button(Frame::Next).isEnabled());
    frames.setChecked(false, true);
    EXPECT_FALSE(page->frameBlock().button(Frame::Next).isEnabled());
    EXPECT_FALSE(page->frameBlock().label(Frame::Active).isEnabled());

    app.recording.calls.clear();
    pressOk();
    const std::string fold = std::string("DontConfirmFold=") + (app.recording.getDontConfirmFold() ? "1" : "0");
    EXPECT_EQ(pageCalls(),
              (std::vector<std::string>{"RunItTwice=" + std::string(app.recording.getRunItTwice() ? "1" : "0"), fold,
                                        "TableHotKeys"}));
    EXPECT_TRUE(storedHas("DontConfirmFold")) << "written although unchanged";

    logIn(true);
    page = openPage<CSpecialCapabilitiesPanel>(COptionsDialog::kSpecialCapabilitiesId);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->runItTwice().isEnabled());
}

// The table frame switches of the special capabilities page and of the table page are one
// setting: a change on either page shows on the other at once, whichever was made first, and OK
// hands the application what the player last chose.
TEST_F(SystemPagesTest, TheTableFrameSwitchesAreOneSettingOnBothPages)
{
    logIn(true);
    Poker::gui::CTableHotKeys start = app.recording.tableHotKeys();
    start.m_useColoredFrames = false;
    start.m_useMoveCursorOnActiveTable = true;
    app.recording.setTableHotKeys(start);
    CSpecialCapabilitiesPanel* special =
        openPage<CSpecialCapabilitiesPanel>(COptionsDialog::kSpecialCapabilitiesId);
    ASSERT_NE(special, nullptr);
    COptionsDialog* dialog = COptionsDialog::instance();
    auto* table = dynamic_cast<CTableSettingsPanel*>(dialog->page(COptionsDialog::kTableSettingsId));
    ASSERT_NE(table, nullptr) << "the dialog makes the table page first";

    // Rows 14 to 16 of the table page: move cursor, activate on mouse move, coloured frames.
    special->frameBlock().switchBox(2).setChecked(true, true);
    dialog->selectPage(COptionsDialog::kTableSettingsId);
    EXPECT_TRUE(table->checkBox(16)->isChecked());
    EXPECT_TRUE(table->frameBlock().button(Frame::Active).isEnabled());
    table->checkBox(14)->setChecked(false, true);
    dialog->selectPage(COptionsDialog::kSpecialCapabilitiesId);
    EXPECT_FALSE(special->frameBlock().switchBox(0).isChecked());
    EXPECT_TRUE(special->frameBlock().switchBox(2).isChecked());

    pressOk();
    EXPECT_TRUE(app.recording.tableHotKeys().m_useColoredFrames);
    EXPECT_FALSE(app.recording.tableHotKeys().m_useMoveCursorOnActiveTable);
}

TEST_F(SystemPagesTest, TournamentsPageWritesTheLobbyKeyAlwaysAndFastRegistrationOnlyForAPlayer)
{
    CTournamentsSettingsPanel* page = openPage<CTournamentsSettingsPanel>(COptionsDialog::kTournamentSettingsId);
    ASSERT_NE(page, nullptr);
    saveGrab("options_dialog_tournaments_settings");
    ASSERT_TRUE(page->dontOpenLobby().isValid());
    ASSERT_TRUE(page->fastRegistration().isValid());
    EXPECT_FALSE(page->fastRegistration().isEnabled());
    EXPECT_EQ(page->dontOpenLobby().isChecked(), app.recording.getDontOpenTournLobbyOnStart());

    // Logged out: the lobby key is written unchanged; the registration goes to the application,
    // which keeps nothing without a player.
    page->fastRegistration().setChecked(true, true);
    app.recording.calls.clear();
    pressOk();
    const std::string lobby =
        std::string("DontOpenTournLobbyOnStart=") + (app.recording.getDontOpenTournLobbyOnStart() ? "1" : "0");
    EXPECT_EQ(pageCalls(), (std::vector<std::string>{lobby, "PlayerSpecificOption=1"}));
    EXPECT_TRUE(storedHas("DontOpenTournLobbyOnStart"));
    EXPECT_FALSE(storedHas("PlayerSpecificOptions/0/FastTournamentRegistration"));
    EXPECT_FALSE(app.recording.fastTournamentRegistration());

    logIn(true);
    page = openPage<CTournamentsSettingsPanel>(COptionsDialog::kTournamentSettingsId);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->fastRegistration().isEnabled());
    EXPECT_FALSE(page->fastRegistration().isChecked());
    page->fastRegistration().setChecked(true, true);
    pressOk();
    EXPECT_TRUE(app.recording.fastTournamentRegistration());
    EXPECT_TRUE(storedBool("PlayerSpecificOptions/4242/FastTournamentRegistration", false));
}

}  // namespace

}  // namespace zad_system_pages_test
