// Reset to defaults of the options dialog: every option the pages edit goes back to its default
// at once, without waiting for OK. Most options are not written at their defaults: their settings
// keys are removed, so that the next start reads the room's defaults again.
#include <cstddef>
#include <memory>
#include <string>

#include "app/game_options_holder.h"
#include "app/persistent_game_options.h"
#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/skins_manager.h"
#include "options/options_application.h"
#include "options/options_dialog.h"
#include "options/options_dialog_page.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The chat's looks, which the chat page stores the moment the player picks them.
const char* const kChatKeys[] = {
    "Settings/Chat/Player/TextWeight", "Settings/Chat/Dealer/TextWeight", "Settings/Chat/Admin/TextWeight",
    "Settings/Chat/Action/TextWeight", "Settings/Chat/Author/TextWeight", "Settings/Chat/Player/TextSize",
    "Settings/Chat/Dealer/TextSize",   "Settings/Chat/Admin/TextSize",    "Settings/Chat/Action/TextSize",
    "Settings/Chat/Author/TextSize",   "Settings/Chat/PlayerColor",       "Settings/Chat/DealerColor",
    "Settings/Chat/ActionColor",       "Settings/Chat/AuthorColor",       "Settings/Chat/AdminColor",
    "Settings/Chat/ShowChatTime",      "Settings/Chat/UseEmoticons",      "Settings/Chat/HidePlayersMessage",
};
const char* const kSkinKeys[] = {"SelectedChineseTableSkin", "SelectedTableSkin", "SelectedTableBackgroundSkin",
                                 "SelectedFeltSkin",         "SelectedCardsSkin", "SelectedCardBackSkin"};
// The switches that go back to the room's value and lose their key: setter, room value, key.
struct CSwitchDefault
{
    void (Poker::gui::CGameOptionsHolder::*setter)(bool);
    // Pointers to members let one row serve whichever options object and room values the reset
    // passes in; nothing is read until resetSwitches runs.
    bool CMiniConfigValues::*roomValue;
    const char* key;
};
using Holder = Poker::gui::CGameOptionsHolder;
// Traced for the first row: if the room's AutoMuckCards is true, the reset calls
// setMuckLosingHand(true) and then removes the key "MuckLosingHand".
const CSwitchDefault kTableSwitches[] = {
    {&Holder::setMuckLosingHand, &CMiniConfigValues::AutoMuckCards, "MuckLosingHand"},
    {&Holder::setAutoPostBlinds, &CMiniConfigValues::AutoPostBlinds, "AutoPostBlinds"},
    {&Holder::setAutoPostAnte, &CMiniConfigValues::AutoPostAnte, "AutoPostAnte"},
    {&Holder::setBetOnEnterPressed, &CMiniConfigValues::BetRaiseUsingEnterKey, "BetOnEnterPressed"},
    {&Holder::setAutoOpenTable, &CMiniConfigValues::ShowTableOnYourTurn, "AutoOpenTable"},
    {&Holder::setDisplayBetAmounts, &CMiniConfigValues::DisplayBetAmounts, "DisplayBetAmounts"},
};
const CSwitchDefault kChatAndEffectSwitches[] = {
    {&Holder::setDisablePopUpChatMessages, &CMiniConfigValues::DisablePopUpChatMessages, "DisablePopUpChatMessages"},
    {&Holder::setDisableDealerChatMessages, &CMiniConfigValues::DisableDealerChatMessages,
     "DisableDealerChatMessages"},
    {&Holder::setAnimation, &CMiniConfigValues::Animation, "Animation"},
    {&Holder::setSound, &CMiniConfigValues::Sounds, "Sound"},
};

// Takes the table by reference to an array, which keeps its length N; as a plain pointer it could
// not be walked by the range loop, and a row added to a table needs no count elsewhere.
template <std::size_t N>
void resetSwitches(const CSwitchDefault (&switches)[N], Poker::cc::CPersistentGameOptions& options,
                   const CMiniConfigValues& room, Poker::cc::CSettings& settings)
{
    for (const CSwitchDefault& entry : switches)
    {
        // Through the holder's virtual setter, so that the application stores and passes it on.
        (options.*entry.setter)(room.*entry.roomValue);
        // The removal has to follow the setter: the application may store the value under this key
        // while handling the setter, and the opposite order would leave the key behind.
        settings.remove(entry.key);
    }
}

// Notification 5 with parameter 2: the table skins changed.
constexpr std::int32_t kScreenChangedNotification = 5;
constexpr std::int32_t kTableSkinsChanged = 2;

// Hands the new notification over to the model's queue. Without a model nothing is posted, so
// callers need not check. The flag withParam tells a parameter of 0 from no parameter at all:
// resetSounds passes 0 and false, and setIntParam is then not called.
void postNotification(Poker::cdm::CClientDataModel* model, std::int32_t type, std::int32_t intParam, bool withParam)
{
    if (model == nullptr)
        return;
    auto notification = std::make_unique<Poker::cdm::CNotification>(type, 0u);
    if (withParam)
        notification->setIntParam(intParam);
    model->notifications().push(std::move(notification));
}

}  // namespace

// Changes the live options object and removes the saved keys side by side, then reloads the skins,
// resets the sounds and refreshes the page. It stops before the first change when the player
// declines or there is no application object.
void COptionsDialog::resetToDefaults()
{
    std::string caption = getString("dlg.options.btn-reset-to-defaults").c_str();
    for (char& c : caption)
    {
        // The button's text may be broken over several lines, while a box caption is one line:
        // "Reset to\ndefaults" would become "Reset to defaults".
        if (c == '\n')
            c = ' ';
    }
    if (!askQuestion(getString("dlg.options.reset-to-defaults-question"), CStringUtf8(caption.c_str())))
        return;
    IOptionsApplication* application = optionsApplication();
    if (application == nullptr)
        return;
    Poker::cc::CPersistentGameOptions& options = application->gameOptions();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // A copy, so the values stay the same for the whole reset even if a setter leads to a change
    // in the model. Without a model a default-built CMiniConfigValues stands in for the room.
    const CMiniConfigValues room = model != nullptr ? model->miniConfig().values() : CMiniConfigValues();
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    // Asked once, so that every login-dependent step below goes by the same answer.
    const bool logged = loggedIn();
    // One store for every key; its changes are written when it goes, at the end.
    std::unique_ptr<Poker::cc::CSettings> settings = application->openSettings();

    resetSwitches(kTableSwitches, options, room, *settings);

    // The value alone: the application's own handling of this option stays out of the reset.
    options.Poker::gui::CGameOptionsHolder::setChineseLeavedCardsDisplayOption(1);
    settings->remove("ChineseLeavedCardsDisplayOption");

    if (config != nullptr && config->useTableFundsToBbConversion() && logged)
    {
        // A freshly built holder supplies the defaults of both conversion options, so they are not
        // repeated here and follow any change made in the holder. Without the configuration's
        // switch or a login, the two options and their keys stay as they are.
        const Poker::gui::CGameOptionsHolder fresh;
        options.setConvertTableFundsToBB(fresh.getConvertTableFundsToBB());
        settings->remove("ConvertTableFundsToBB");
        options.setConvertTournamentTableFundsToBB(fresh.getConvertTournamentTableFundsToBB());
        settings->remove("ConvertTournamentTableFundsToBB");
    }

    // Needed for notificationLang alone: the request further down passes the player's present
    // language back along with its two true flags, so the language is not reset.
    const Poker::cdm::CUserAccountInfo account =
        model != nullptr ? model->playerState().getAccountInfo() : Poker::cdm::CUserAccountInfo();

    // Only the stored keys go here; no setter of the options object is called for these looks.
    for (const char* key : kChatKeys)
        settings->remove(key);

    resetSwitches(kChatAndEffectSwitches, options, room, *settings);

    if (logged && model != nullptr)
    {
        // The casts name the way from the dialog to the sink through its IPokerDialog base, so the
        // pointer handed over is that base's sink.
        model->requestChangeNotificationDetails(
            account.notificationLang, true, true,
            static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this)));
        options.setRunItTwice(false);
    }

    options.setDontConfirmFold(false);
    settings->remove("DontConfirmFold");
    settings->remove("DontOpenTournLobbyOnStart");
    options.setDontOpenTournLobbyOnStart(room.DontOpenTournLobbyOnStart);

    if (logged)
        options.savePlayerSpecificOption(false);

    settings->remove("CardsWithoutOverlapping");
    settings->remove("HideAvatars");

    // The Chinese tables' registry keeps its managers; their saved choice goes with the others.
    Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
    Poker::gui::CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
    Poker::gui::CClientFeltSkinsManager::instance().removeOwnedManagers();
    Poker::gui::CClientCardsSkinsManager::instance().removeOwnedManagers();
    Poker::gui::CClientCardBackSkinsManager::instance().removeOwnedManagers();
    for (const char* key : kSkinKeys)
        settings->remove(key);
    // Comes after the owned managers and the saved choices are gone, so the defaults are loaded
    // with neither of them left over. The notification follows the load, so whoever handles it
    // meets the new skins.
    application->loadDefaultTableSkins();
    postNotification(model, kScreenChangedNotification, kTableSkinsChanged, true);

    // These options are touched only for a logged-in player. If useChangeCashButtons() is false,
    // the hot keys, quick seating and auto-rebuy are still reset, but the slider options and the
    // bet presets keep their values.
    if (logged)
    {
        options.setTableHotKeys(Poker::gui::CTableHotKeys());
        if (config != nullptr && config->useChangeCashButtons())
        {
            options.setShowRatesSliderButtons(true);
            options.setActivateWheelEventForRatesSlider(true);
            options.setRatesSliderWheelStepEqualBB(true);
            options.setBetPresets(Poker::gui::CBetPresets());
        }
        // The amount goes to 0 along with the switch, so that no earlier amount stays behind a
        // disabled option; auto-rebuy below is treated the same way with its limit and amount.
        options.setQuickSeatingEnabled(false);
        options.setQuickSeatingAmountInBb(0);
        // In memory only: the room keeps the player's auto-rebuy as it was.
        options.setAutoRebuyEnabled(false);
        options.setAutoRebuyMinLimitInBb(0);
        options.setAutoRebuyAmountInBb(0);
    }

    // The button decides whether sounds belong to this reset: with no sound button, or one without
    // a valid window, the sound settings are left alone.
    Poker::scl::IButton* soundButton = button(kSoundSettingsId);
    if (soundButton != nullptr && soundButton->buttonWindow()->isValid())
        resetSounds();

    // The flag is raised for this one refresh and lowered right after it. The refresh waits until
    // the options, skins and sounds have been reset, since an earlier one could put old values
    // back on the page.
    m_refresh = true;
    refreshCurrentPage();
    m_refresh = false;
    // Letting the store go writes the removals gathered above. Both early returns come before it
    // is opened, so a declined question touches no key.
    settings.reset();
}

// The sound page gets the first chance, as it may hold edited values of its own. Only when there
// is no such page, or it answers false, are the provider's settings reset here and the change
// announced.
void COptionsDialog::resetSounds()
{
    COptionsDialogPage* soundPage = page(kSoundSettingsId);
    if (soundPage != nullptr && soundPage->resetWithoutAsking())
        return;
    Poker::cc::CSoundProvider::instance().resetSettings();
    postNotification(sink().dataModel(), kSoundSettingsChangedNotification, 0, false);
}

}  // namespace Poker::forms
