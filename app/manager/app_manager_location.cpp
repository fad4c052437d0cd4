#include "app/manager/app_manager.h"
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

}  // namespace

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
    Poker::gui::IPokerDialog* lobby = mainDialog();
    if (lobby == nullptr)
        return;
    lobby->postDeferredCall(
        [this, reason] {
            if (!logout(mainDialog(), false))
                return;
            showErrorMessage(CStringBundle::getGlobalTextWithArgs(
                                 CStringUtf8("error-message.error-checking-location-for-login"),
                                 CStringBundle::getGlobalText(reason)),
                             CStringUtf8(kLocationCaption), true);
        },
        false);
}

}  // namespace Poker::cc
