#pragma once

namespace Poker::cc
{
class CPersistentGameOptions;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

// What the register for tournament dialog asks of the application object: the player's
// fast-registration option and the cashier. The program installs one at start-up; without one
// the option reads false, is not stored, and the cashier link opens nothing. GUI thread.
class IRegistrationApp
{
public:
    virtual ~IRegistrationApp();

    virtual bool fastRegistration() const = 0;
    // Stores "FastTournamentRegistration" for the logged-in player at once.
    virtual void setFastRegistration(bool on) = 0;
    // Opens the cashier on its default page over `parent` and brings it to the front; false when
    // no cashier can be shown.
    virtual bool openCashier(Poker::gui::IPokerDialog* parent) = 0;
};

// The one the dialog uses; not owned. Null by default.
void setRegistrationApp(IRegistrationApp* app) noexcept;
IRegistrationApp* registrationApp() noexcept;

// The player options as the dialog sees them. The cashier's web dialog is not part of this
// program yet: the link logs that and opens nothing.
class CGameOptionsRegistrationApp final : public IRegistrationApp
{
public:
    explicit CGameOptionsRegistrationApp(Poker::cc::CPersistentGameOptions& options) : m_options(options) {}

    bool fastRegistration() const override;
    void setFastRegistration(bool on) override;
    bool openCashier(Poker::gui::IPokerDialog* parent) override;

private:
    Poker::cc::CPersistentGameOptions& m_options;
};

}  // namespace Poker::forms
