/*
 * Fills the one shared program configuration with fixed brand values through its setters.
 * initBrandConfiguration sets most of them itself and passes the same object to three helpers,
 * each of which sets a single value on whatever configuration it is given.
 */
#include "config/brand_configuration.h"

#include "config/poker_configuration.h"

void initBrandConfiguration()
{
    auto* config = Poker::common::CPokerConfiguration::instance();
    config->setClientSkinKey(QStringLiteral("vantorpoker"));
    initBrandWebApiClient(*config);
    config->setTournamentAllowedMaxPlayers({2, 4, 6, 9, 12, 18, 27, 45, 90});
    // Server connections verify the server against the pinned authorities.
    config->setCheckServerCertificate(true);
    config->setEnableRemotePushNotificationsForAllUsers(true);
    config->setGaUseNickname(true);
    initBrandChangeCashButtons(*config);
    config->setUseContextBanners(true);
    config->setUseGeoLocationStartAtTableOpen(true);
    config->setUseGeoLocationReporting(true);
    config->setUseGoogleAnalytics(true);
    config->setUseParallelAnimations(true);
    config->setUseParallelAnimationsCardToPlayer(true);
    config->setUseParallelAnimationsCardToWidow(true);
    config->setUseRemotePushNotifications(true);
    initBrandResponsibleGaming(*config);
    config->setUseServersPing(true);
    config->setUseTableFundsToBbConversion(true);
}

void initBrandResponsibleGaming(Poker::common::CPokerConfiguration& config)
{
    config.setUseResponsibleGaming(true);
}

void initBrandWebApiClient(Poker::common::CPokerConfiguration& config)
{
    // The same text as the skin key, but a literal of its own: changing one leaves the other as it
    // is.
    config.setWebApiClientId(QStringLiteral("vantorpoker"));
}

void initBrandChangeCashButtons(Poker::common::CPokerConfiguration& config)
{
    config.setUseChangeCashButtons(true);
}
