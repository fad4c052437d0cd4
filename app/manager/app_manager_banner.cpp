#include "app/manager/app_manager.h"
#include "config/client_utils.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "scl/web_navigation.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

void CAppManager::prepareBanner(Poker::scl::IBanner* banner)
{
    if (banner == nullptr)
        return;
    // Made again once the login dialog is up, from the configuration as it is then.
    if (deferUntilLoginShown([this, banner, serial = banner->serial()] {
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
