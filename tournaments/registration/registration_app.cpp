/*
 * Holds the single process-wide registration application pointer and implements that interface on
 * top of the player's persistent options.
 */
#include "tournaments/registration/registration_app.h"

#include "app/persistent_game_options.h"

namespace Poker::forms
{

namespace
{
IRegistrationApp* g_registrationApp = nullptr;
}

IRegistrationApp::~IRegistrationApp() = default;

void setRegistrationApp(IRegistrationApp* app) noexcept
{
    // Replaces the pointer without deleting the earlier object, so whoever installs one must keep
    // it alive while it is set.
    g_registrationApp = app;
}

IRegistrationApp* registrationApp() noexcept
{
    return g_registrationApp;
}

bool CGameOptionsRegistrationApp::fastRegistration() const
{
    return m_options.fastTournamentRegistration();
}

void CGameOptionsRegistrationApp::setFastRegistration(bool on)
{
    m_options.savePlayerSpecificOption(on);
}

bool CGameOptionsRegistrationApp::openCashier(Poker::gui::IPokerDialog* parent)
{
    static_cast<void>(parent);
    return false;
}

}  // namespace Poker::forms
