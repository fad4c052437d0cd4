#include "config/poker_configuration.h"

#include <cstdlib>
#include <mutex>

#include "base/exception.h"

namespace Poker::common
{

namespace
{
CPokerConfiguration* g_instance = nullptr;
}  // namespace

CPokerConfiguration* CPokerConfiguration::instance()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_instance = new CPokerConfiguration();
        std::atexit([] {
            delete g_instance;
            g_instance = nullptr;
        });
    });
    return g_instance;
}

// Every number 0, every switch off, every text empty, apart from the values below. The server
// is verified against the pinned authorities unless a test switches the check off.
CPokerConfiguration::CPokerConfiguration()
    : m_checkServerCertificate(true),
      m_clubGameAllowedPlayTimeSeconds{3600, 7200, 10800, 14400, 18000, 21600, 28800, 43200, 86400, 172800, 259200},
      m_clubTableAllowedBuyInsInBb{50, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800},
      m_clubTournamentAllowedBuyIns{10, 20, 50, 100, 200, 500, 750, 1000, 2000, 5000, 10000},
      m_clubTournamentAllowedChips{50, 100, 150, 200, 300, 500, 750, 1000, 2000, 5000},
      m_clubTournamentAllowedLevelTimeSeconds{180, 300, 480, 600},
      m_clubTournamentAllowedLevelsBeforeBreak{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      m_clubTournamentAllowedMaxPlayers{2, 5, 10, 15, 20, 25, 50, 75, 100, 150, 200, 500},
      m_lobbyWsURI(QStringLiteral("/")),
      m_requireMobileInitialLogin(true),
      m_tournamentAllowedMaxPlayers{2, 4, 6, 9, 12, 18, 27, 45, 90}
{
}

CPokerConfiguration::~CPokerConfiguration() = default;

void CPokerConfiguration::validate()
{
    if (m_useGeoLocationCheckForLogin && (m_useGeoLocationStartAtLogin || m_useGeoLocationStartAtTableOpen))
    {
        throw zad::base::ELogicError(
            "Poker Configuration error: useGeoLocationStartAtLogin and useGeoLocationStartAtTableOpen must be "
            "disabled while useGeoLocationCheckForLogin enabled!");
    }
    if (m_clientSkinKey.isEmpty())
        m_clientSkinKey = m_webApiClientId;
}

}  // namespace Poker::common
