/*
 * Answers shellAppServices() from one of two sources: a services object set by
 * setShellAppServices, or an adapter built on demand over the dialogs' application object. The
 * adapter forwards its calls to that object. Beside this, three function-local slots hold the
 * makers of windows, each written by a setter and read by reference.
 */
#include "lobby/shell/shell_services.h"

#include "app/manager/app_manager.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "scl/image.h"
#include "services/skinned/country_icons.h"

namespace Poker::forms
{

namespace
{

// The services over the program's application object.
class CAppManagerShellServices final : public IShellAppServices
{
public:
    explicit CAppManagerShellServices(Poker::cc::CAppManager& app) : m_app(app) {}
    bool playerDetailsSeen() const override { return m_app.playerDetailsSeen(); }
    bool displayFlagOnAvatar() const override { return m_app.getDisplayFlagOnAvatar(); }
    // Null also when the application has no icon set yet, so callers handle one empty result for
    // both cases.
    std::shared_ptr<Poker::scl::CImage> countryFlag(const zad::base::CStringUtf8& code) override
    {
        Poker::cc::CCountryIcons* icons = m_app.getCountryIcons();
        return icons != nullptr ? icons->getIcon(code) : nullptr;
    }

    void prepareBanner(Poker::scl::IBanner* banner) override { m_app.prepareBanner(banner); }
    std::uint32_t countTableDialogs() const override { return m_app.countTableDialogs(false); }

    Poker::cc::CAppManager& app() const noexcept { return m_app; }

private:
    Poker::cc::CAppManager& m_app;
};

IShellAppServices* g_installed = nullptr;
std::unique_ptr<CAppManagerShellServices> g_overApp;

// The slot is built on first use, so a setter may run during static initialisation. Until one
// does, the function is empty, and calling it would throw std::bad_function_call; test it first.
InfoPanelFactory& infoPanelFactorySlot()
{
    static InfoPanelFactory factory;
    return factory;
}

CashierOpener& cashierOpenerSlot()
{
    static CashierOpener opener;
    return opener;
}

AvatarManagerFactory& avatarManagerFactorySlot()
{
    static AvatarManagerFactory factory;
    return factory;
}

}  // namespace

// An installed object wins over the application. Ask again for each use instead of keeping the
// pointer: a later call may replace or drop the adapter.
IShellAppServices* shellAppServices()
{
    if (g_installed != nullptr)
        return g_installed;
    auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (app == nullptr)
    {
        // The adapter holds a reference to the application object, so it is dropped once that
        // object is no longer the dialogs' services.
        g_overApp.reset();
        return nullptr;
    }
    // The program has one application object; another one (a test's) gets a fresh adapter.
    if (g_overApp == nullptr || &g_overApp->app() != app)
        g_overApp = std::make_unique<CAppManagerShellServices>(*app);
    return g_overApp.get();
}

// Null brings back the adapter over the application object.
void setShellAppServices(IShellAppServices* services) noexcept
{
    g_installed = services;
}

void setInfoPanelFactory(InfoPanelFactory factory)
{
    infoPanelFactorySlot() = std::move(factory);
}

const InfoPanelFactory& infoPanelFactory()
{
    return infoPanelFactorySlot();
}

void setCashierOpener(CashierOpener opener)
{
    cashierOpenerSlot() = std::move(opener);
}

const CashierOpener& cashierOpener()
{
    return cashierOpenerSlot();
}

void setAvatarManagerFactory(AvatarManagerFactory factory)
{
    avatarManagerFactorySlot() = std::move(factory);
}

const AvatarManagerFactory& avatarManagerFactory()
{
    return avatarManagerFactorySlot();
}

}  // namespace Poker::forms
