#include "app/manager/app_manager.h"
#include "config/client_utils.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "scl/web_navigation.h"
#include "scl/window.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// More parents than any form nests.
constexpr int kMaxParentSteps = 64;

// Whether the banner stands behind the login dialog: in the main window (the lobby), or in no
// window yet. A banner in a window of its own (the registration that the dialog's sign-up link
// opens over it) is the page on screen.
bool standsBehindLogin(const Poker::scl::IBanner& banner, const Poker::gui::IPokerDialog* mainDialog)
{
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(&banner);
    if (window == nullptr || !window->isValid() || mainDialog == nullptr)
        return true;
    const auto* lobby = dynamic_cast<const Poker::scl::IWindow*>(mainDialog);
    const Poker::scl::IWindow* at = window;
    for (int step = 0; at != nullptr && step < kMaxParentSteps; ++step)
    {
        if (at == lobby)
            return true;
        at = at->parentWindow(false);
    }
    return false;
}

}  // namespace

void CAppManager::prepareBanner(Poker::scl::IBanner* banner)
{
    if (banner == nullptr)
        return;
    // Made again once the login dialog has closed, from the configuration as it is then.
    if (standsBehindLogin(*banner, mainDialog()) && deferUntilLoginShown([this, banner, serial = banner->serial()] {
            if (Poker::scl::IBanner::isAlive(banner, serial))
                prepareBanner(banner);
        }))
        return;
    CStringUtf8 address;
    if (!urlScheme(banner->configuredAddress).empty())
        address = banner->configuredAddress;
    else if (banner->optionPath.empty() && (!banner->configuredAddress.empty() || !banner->endpointName.empty()))
    {
        const CStringUtf8 name = banner->endpointName.empty() ? CStringUtf8("BannerPlaceURL") : banner->endpointName;
        if (dataModel() != nullptr)
            address = dataModel()->miniConfig().httpEndpointUrl(name);
    }
    else if (!banner->optionPath.empty())
        address = CMiniConfig::expandEndpointUrl(banner->configuredAddress, banner->optionPath);

    if (!address.empty())
    {
        WebUrlPairs parameters = banner->parameters;
        const QString bonusCode = Poker::common::CPokerConfiguration::instance()->bonusCode();
        if (!bonusCode.isEmpty())
            parameters.emplace_back("bonusCode", Poker::common::fromQString(bonusCode));
        address = buildWebUrl(address, parameters);
    }
    if (urlScheme(address).empty())
    {
        if (!banner->showingDefaultPage())
            banner->showDefaultPage();
        return;
    }
    // The banner keeps its address with the web-view mark: the same page is not loaded again.
    if (Poker::scl::webViewAddress(address) == banner->url)
        return;
    banner->url = address;
    banner->loadUrl();
}

}  // namespace Poker::cc
