/*
 * Keeps the one pointer through which the options windows reach the application, and forwards
 * calls on the adapter class to the application manager it refers to. Callers fetch the pointer
 * and must check it for null. The adapter holds no state besides that reference, so every answer
 * is the manager's current one.
 */
#include "options/options_application.h"

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "services/settings.h"

namespace Poker::forms
{

namespace
{
IOptionsApplication* g_application = nullptr;
}  // namespace

void setOptionsApplication(IOptionsApplication* application) noexcept
{
    // The former object is neither deleted nor returned, so its installer still owns it and must
    // replace it here before destroying it.
    g_application = application;
}

IOptionsApplication* optionsApplication() noexcept
{
    return g_application;
}

Poker::cc::CPersistentGameOptions& CAppManagerOptionsApplication::gameOptions()
{
    return m_app;
}

std::unique_ptr<Poker::cc::CSettings> CAppManagerOptionsApplication::openSettings()
{
    // The program keeps its options in the per-user store (it gives the manager no other file).
    return std::make_unique<Poker::cc::CSettings>();
}

Poker::cdm::CClientDataModel* CAppManagerOptionsApplication::dataModel()
{
    return m_app.dataModel();
}

Poker::cc::INotificationFeed* CAppManagerOptionsApplication::notificationPump()
{
    return m_app.notificationPump();
}

void CAppManagerOptionsApplication::loadDefaultTableSkins()
{
    m_app.loadSkins();
}

void CAppManagerOptionsApplication::setStringsSuffix(const zad::base::CStringUtf8& code)
{
    m_app.setStringsSuffix(code);
}

Poker::cc::CCountryIcons* CAppManagerOptionsApplication::countryIcons()
{
    return m_app.getCountryIcons();
}

zad::base::CStringUtf8 CAppManagerOptionsApplication::contentPath()
{
    return m_app.contentPath();
}

Poker::gui::CPokerDialogsHolder* CAppManagerOptionsApplication::dialogsHolder()
{
    // The manager is itself the dialogs holder.
    return &m_app;
}

Poker::gui::IPokerDialog* CAppManagerOptionsApplication::mainDialog()
{
    return m_app.mainDialog();
}

}  // namespace Poker::forms
