// The reset of the player's part of the session when the player is logged out or the lobby
// connection is lost; both run on the worker thread inside the lobby's handlers.

#include <memory>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

void CClientDataModel::resetOnDisconnect()
{
    resetPlayer();
    m_loginState.reset();
    // Seats, wait lists and live state go with the connection (one 20 when any table is cached).
    m_tables.resetOnDisconnect(m_notifications);
    m_tournamentsCache.resetOnDisconnect();
}

void CClientDataModel::holdLoginDetails(std::int32_t first)
{
    m_heldLoginDetails = first;
}

void CClientDataModel::postHeldLoginDetails()
{
    if (m_heldLoginDetails < 0)
        return;
    auto note = std::make_unique<CNotification>(NTPlayerDetails);
    note->setIntParam(m_heldLoginDetails);
    m_heldLoginDetails = -1;
    m_notifications.push(std::move(note));
}

void CClientDataModel::resetPlayer()
{
    if (m_heldLoginDetails >= 0 && !m_loginState.isLoggedIn())
    {
        // The details of a login that did not come through are nobody's: the next login starts
        // without them.
        m_heldLoginDetails = -1;
        m_playerState.resetOnLogout();
    }
    if (m_lobbyServer.isLoginPending())
    {
        // The dropped requests leave the dispatcher too (ending their windows' busy state):
        // left pending they would time out later and have the lobby reconnected for nothing.
        m_lobbyDispatcher->removeRequests(m_lobbyServer.dropPending());
        m_lobbyServer.setLoginPending(false);
        m_lobbyServer.setLoggedIn(false);
    }
    if (m_loginState.isLoggedIn())
    {
        setLastSessionToken(m_miniConfig.previousAuthentication());
        const CStringUtf8 provider = m_playerState.getIdentityProvider();
        const CStringUtf8 token = m_playerState.getAccessToken();
        m_loginState.setLoggedIn(false);
        m_playerState.resetOnLogout();
        auto changed = std::make_unique<CNotification>(NTPlayerChanged);
        // The sign-in window needs both to sign the player out of the social account too.
        if (!provider.empty() && !token.empty())
        {
            changed->setParam("oauth_access_token", token);
            changed->setParam("oauth_identity_provider", provider);
        }
        m_notifications.push(std::move(changed));
    }
    // The player's clubs go with the player (the cache posts its own notifications).
    m_clubs.clear();
}

}  // namespace Poker::cdm
