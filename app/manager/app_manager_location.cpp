#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "services/geo_location_processor.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"

// The application object's answers to the location checks: a refused or failed check for the
// login logs the player out and tells why on the lobby.
namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kLocationCaption = "Vantor Poker";
constexpr const char* kSettingsButtonKey = "common-string.button.settings";

}  // namespace

void CAppManager::openLocationSettings()
{
    openLocationPrivacySettings();
}

void CAppManager::onRegionChecked(CGeoLocationProcessor* processor, double latitude, double longitude,
                                  bool validRegion, const CStringUtf8& region)
{
    CCoreAppManager::onRegionChecked(processor, latitude, longitude, validRegion, region);
    if (!Poker::common::CPokerConfiguration::instance()->useGeoLocationCheckForLogin() || validRegion)
        return;
    if (!logout(mainDialog(), false))
        return;
    Poker::gui::IPokerDialog* lobby = mainDialog();
    if (lobby == nullptr)
        return;
    const CStringUtf8 text = CStringBundle::getGlobalTextWithArgs(
        CStringUtf8("error-message.incorrect-location-for-login"), CStringBundle::getGlobalText(region));
    lobby->postDeferredCall([this, text] { showWarningMessage(text, CStringUtf8(kLocationCaption), true); }, false);
}

void CAppManager::onGeoLocationError(CGeoLocationProcessor* processor, const CStringUtf8& reason, bool accessDenied)
{
    CCoreAppManager::onGeoLocationError(processor, reason, accessDenied);
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (!config->useGeoLocationCheckForLogin() && !config->useGeoLocationStartAtLogin())
        return;
    // Once the processor has a position (or skipped looking for one) a late error says nothing
    // about the player's place.
    if (processor != nullptr && processor->isPositionReceived())
        return;
    Poker::gui::IPokerDialog* lobby = mainDialog();
    if (lobby == nullptr)
        return;
    lobby->postDeferredCall(
        [this, reason, accessDenied] {
            if (!logout(mainDialog(), false))
                return;
            const CStringUtf8 text = CStringBundle::getGlobalTextWithArgs(
                CStringUtf8("error-message.error-checking-location-for-login"), CStringBundle::getGlobalText(reason));
            // A refused access can be granted in the system's settings: the box offers the way.
            if (accessDenied && hasString(CStringUtf8(kSettingsButtonKey)))
                showErrorMessageWithButton(text, CStringUtf8(kLocationCaption),
                                           CStringBundle::getGlobalText(CStringUtf8(kSettingsButtonKey)),
                                           [this] { openLocationSettings(); }, true);
            else
                showErrorMessage(text, CStringUtf8(kLocationCaption), true);
        },
        false);
}

}  // namespace Poker::cc
