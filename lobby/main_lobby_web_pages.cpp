// The room's web pages that the lobby opens: in the system browser (offers, Spin&Go rules, web
// buttons, balance) or in a web-page dialog (bonuses, online support, web promotions).
#include "lobby/main_lobby.h"

#include <algorithm>
#include <cstdint>

#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The cast gives null when the application services are absent or are no CCoreAppManager, so the
// callers below test the result before they use it.
Poker::cc::CCoreAppManager* webAppManager()
{
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// Compares addresses. The widget is converted to its IStatic base first, because that base may sit
// at another address than the widget itself. A null label matches nothing.
bool sameWindow(const Poker::scl::IStatic* label, const Poker::scl::CWidgetStatic& control)
{
    return label != nullptr && static_cast<const Poker::scl::IStatic*>(&control) == label;
}

}  // namespace

// Without a data model the player counts as logged out, so callers need no null test of their own.
bool CMainLobby::isPlayerLoggedIn()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr && model->loginState().isLoggedIn();
}

// Gives the empty text without a data model. openDialogPage turns an empty address into a warning,
// while openOffers and openSpinAndGoRules pass it on.
CStringUtf8 CMainLobby::configuredUrl(const char* key)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr ? model->miniConfig().httpEndpointUrl(CStringUtf8(key)) : CStringUtf8();
}

void CMainLobby::openBrowserPage(const CStringUtf8& url)
{
    // The application adds the start parameters, never the login, and hands http and https
    // addresses to the system.
    if (const Poker::cc::CCoreAppManager* app = webAppManager())
        app->openWebUrl(url);
}

// The address is made in two steps, and either can come out empty: first the configured text for
// the key, then what the application builds from it. Both cases end in the same warning, which
// names the key and not the address. Without an application manager the configured address is used
// as it stands.
void CMainLobby::openDialogPage(const char* key, const char* node)
{
    const CStringUtf8 url = configuredUrl(key);
    if (url.empty())
    {
        const CStringUtf8 text =
            zad::base::formatArg1(getString(CStringUtf8("error-message.url-not-configured")), CStringUtf8(key));
        showWarning(text, CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
        return;
    }
    const Poker::cc::CCoreAppManager* app = webAppManager();
    const CStringUtf8 address = app != nullptr ? app->buildWebUrlDefault(url) : url;
    if (address.empty())
    {
        // A relative address names no page.
        const CStringUtf8 text =
            zad::base::formatArg1(getString(CStringUtf8("error-message.url-not-configured")), CStringUtf8(key));
        showWarning(text, CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
        return;
    }
    // With no factory set, nothing opens and no message appears.
    if (const auto& open = lobbyPanelFactories().webPageDialog)
        open(sink().dataModel(), this, CStringUtf8(node), address, static_cast<Poker::scl::IForm*>(this));
}

void CMainLobby::showBonusesInfo()
{
    if (isPlayerLoggedIn())
        openDialogPage("BonusesInfoURL", "/bonuses-web-info");
}

void CMainLobby::showOnlineSupport()
{
    // The skin decides which kind of support the player gets. A chat node wins over the web page
    // node, and the return keeps the page from opening as well, even when no chat factory is set.
    const Poker::gui::CResLoader& skin = Poker::gui::CClientSkinsManager::instance().getResLoader();
    if (skin.hasNode(CStringUtf8("/support-chat-dialog")))
    {
        if (const auto& open = lobbyPanelFactories().supportChat)
            open(sink().dataModel(), this);
        return;
    }
    if (skin.hasNode(CStringUtf8("/online-web-support")))
        openDialogPage(isPlayerLoggedIn() ? "SupportURL" : "SupportUnauthorizedURL", "/online-web-support");
}

void CMainLobby::showWebPromotions()
{
    openDialogPage("WebPromotionsURL", "/web-promotions");
}

void CMainLobby::openOffers()
{
    // Opened also without an address: the application decides what an empty one does.
    runLoggedIn([this] { openBrowserPage(configuredUrl("OffersURL")); });
}

void CMainLobby::openSpinAndGoRules()
{
    // This does not go through runLoggedIn as the offers do, so the login state is not asked for
    // here.
    openBrowserPage(configuredUrl("SpinAndGoRulesURL"));
}

void CMainLobby::openWebButtonPage(std::int32_t id)
{
    // The search is part of the callback, so it sees the buttons that exist when the callback
    // runs. The id is captured by value because the argument may be gone by then. An id without a
    // live button opens nothing.
    runLoggedIn([this, id] {
        const auto found = std::find_if(m_webButtons.begin(), m_webButtons.end(), [id](const CWebButtonEntry& entry) {
            const Poker::scl::IWindow* window = entry.button ? entry.button->buttonWindow() : nullptr;
            return window != nullptr && window->isValid() && window->controlId() == id;
        });
        if (found == m_webButtons.end())
            return;
        const CStringUtf8 key = found->urlKey;
        openBrowserPage(configuredUrl(key.c_str()));
    });
}

void CMainLobby::onClick(Poker::scl::IStatic* label)
{
    if (label == nullptr || !isPlayerLoggedIn())
        return;
    if (sameWindow(label, m_stPlayerAvatar) || sameWindow(label, m_stPlayerInfoImage))
    {
        // After the click has been handled: the manager runs a loop of its own.
        postDeferredCall([this] { showAvatarManager(); }, true);
        return;
    }
    for (const Poker::scl::CWidgetStatic* balance : {&m_lblCapPlayMoney, &m_lblPlayMoney, &m_lblCapRealMoney,
                                                     &m_lblRealMoney, &m_lblCapFilteredMoney, &m_lblFilteredMoney})
    {
        if (sameWindow(label, *balance))
        {
            // An empty address is dropped here, unlike in openOffers, which hands it to the
            // application.
            const CStringUtf8 url = configuredUrl("BalanceURL");
            if (!url.empty())
                openBrowserPage(url);
            return;
        }
    }
}

}  // namespace Poker::forms
