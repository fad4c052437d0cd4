/*
 * Turns a social account's access token into a game login through the web API, tracking one
 * request at a time. loginWithAccessToken() and logout() both go through send(), which notes the
 * request id; the requestor's finish event is matched against that id and handed to finishLogin()
 * or finishLogout(). A login that fails because the user is not registered goes on to the profile
 * requestor, whose callbacks then end the busy state. A later send() replaces the noted id, so the
 * answer to an earlier request is ignored.
 */
#include "services/web_api_login_helper.h"

#include <QDebug>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "services/oauth_authentication_dialog.h"
#include "services/social_info_requestor.h"

namespace Poker::qz
{

namespace
{

using Poker::cc::CWebServicesDataItem;
using zad::base::CStringUtf8;

constexpr int kLoginType = 28;
constexpr int kLogoutType = 42;

CStringUtf8 globalText(const char* key)
{
    return CStringBundle::getGlobalText(CStringUtf8(key));
}

}  // namespace

WebApiLoginHelper::WebApiLoginHelper(Poker::cc::CWebServicesRequestor* requestor, Poker::cdm::CClientDataModel* model,
                                     GameLogin gameLogin)
    : m_requestor(requestor), m_model(model), m_gameLogin(std::move(gameLogin)),
      m_profileRequestor(std::make_unique<SocialInfoRequestor>())
{
    // Busy ends before the callback runs, so a handler that asks isBusy() or starts another login
    // meets an idle helper.
    m_profileRequestor->setInfoCallback([this](const CStringUtf8& json) {
        m_busy = false;
        if (m_profileCallback)
            m_profileCallback(json);
    });
    m_profileRequestor->setErrorCallback([this](const CStringUtf8& text) {
        m_busy = false;
        if (m_profileErrorCallback)
            m_profileErrorCallback(globalText("dlg.login.oauth.error.title"), text);
    });
    if (m_requestor)
        m_requestor->addEventsSink(this);
}

WebApiLoginHelper::~WebApiLoginHelper()
{
    if (m_requestor)
        m_requestor->removeEventsSink(this);
}

void WebApiLoginHelper::send(int type, const CStringUtf8& identityProvider, const CStringUtf8& accessToken)
{
    if (!m_requestor)
        return;
    // The requestor's transport rule for the type decides whether a value goes into the address or
    // the form, so these child names must match the ones sendRequest() looks up.
    CWebServicesDataItem parameters;
    parameters.children["accessToken"].value = accessToken;
    parameters.children["identityProvider"].value = identityProvider;
    const auto sent = m_requestor->sendRequest(type, parameters, 0, 0);
    // Id 0 means the requestor refused the request and no finish event will follow; becoming busy
    // here would leave nothing to end it.
    if (sent.first == 0)
        return;
    m_pendingRequestId = sent.first;
    m_busy = true;
}

void WebApiLoginHelper::loginWithAccessToken(const CStringUtf8& identityProvider, const CStringUtf8& accessToken)
{
    if (identityProvider.empty() || accessToken.empty())
        return;
    // Kept because the answer carries neither value, yet finishLogin() needs both for the profile
    // request and for the model.
    m_accessToken = accessToken;
    m_identityProvider = identityProvider;
    send(kLoginType, identityProvider, accessToken);
}

void WebApiLoginHelper::logout(const CStringUtf8& identityProvider, const CStringUtf8& accessToken)
{
    if (identityProvider.empty() || accessToken.empty())
        return;
    send(kLogoutType, identityProvider, accessToken);
}

void WebApiLoginHelper::reportError(const CStringUtf8& title, const CStringUtf8& text)
{
    if (m_errorCallback)
        m_errorCallback(title, text);
}

void WebApiLoginHelper::webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor*, int type, int requestId, bool ok,
                                                   const CWebServicesDataItem& result)
{
    // The requestor tells its listeners about everybody's requests, so the id picks out our own.
    // It arrives as a signed int; the cast restores large ids, e.g. -1294967296 becomes 3000000000
    // again.
    if (m_pendingRequestId == 0 || static_cast<std::uint32_t>(requestId) != m_pendingRequestId)
        return;
    if (type != kLoginType && type != kLogoutType)
        return;
    // Cleared before the outcome is handled, so that a request started from one of the callbacks
    // keeps its own new id.
    m_pendingRequestId = 0;
    if (type == kLoginType)
        finishLogin(ok, result);
    else
        finishLogout(ok, result);
}

void WebApiLoginHelper::finishLogin(bool ok, const CWebServicesDataItem& result)
{
    static const CWebServicesDataItem kNothing;
    const CWebServicesDataItem* found = result.find("data");
    const CWebServicesDataItem& data = found ? *found : kNothing;
    if (!ok)
    {
        // A failure without an answer object has its text under "data"; a reply with a non-zero
        // "code" has it only at the top level.
        CStringUtf8 error = data.getString("error");
        if (error.empty())
            error = result.getString("error");
        // The helper stays busy on this path: the two profile callbacks set in the constructor end
        // it.
        if (error.find(CStringUtf8("User is not registered")) != error.end())
        {
            // The social account has no room account yet: the registration page wants the profile.
            m_profileRequestor->requestInfo(m_identityProvider, m_accessToken);
            return;
        }
        m_busy = false;
        if (error.empty())
            error = globalText("dlg.login.oauth.error.text");
        reportError(globalText("dlg.login.oauth.error.title"), error);
        return;
    }
    // The room's token sits at data / data / 0 / attributes / auth, "0" being the first element of
    // a converted array. A gap at any step leaves the token empty, which counts as a failed login.
    const CWebServicesDataItem* account = data.find("data");
    const CWebServicesDataItem* first = account ? account->find("0") : nullptr;
    const CWebServicesDataItem* attributes = first ? first->find("attributes") : nullptr;
    const CStringUtf8 roomToken = attributes ? attributes->getString("auth") : CStringUtf8();
    if (roomToken.empty())
    {
        m_busy = false;
        reportError(globalText("dlg.login.oauth.error.title"), globalText("dlg.login.oauth.error.text"));
        return;
    }
    if (m_model)
        m_model->playerState().setSocialSignIn(m_identityProvider, m_accessToken);
    // The room's token takes the password's place; the login name and the old authorisation stay
    // empty.
    if (m_gameLogin)
        m_gameLogin(CStringUtf8(), roomToken, CStringUtf8(), kSocialLoginKind);
    if (m_loggedInCallback)
        m_loggedInCallback(m_accessToken);
    m_busy = false;
}

void WebApiLoginHelper::finishLogout(bool ok, const CWebServicesDataItem& result)
{
    static const CWebServicesDataItem kNothing;
    const CWebServicesDataItem* found = result.find("data");
    const CWebServicesDataItem& data = found ? *found : kNothing;
    m_busy = false;
    if (ok)
    {
        const CStringUtf8 location = data.getString("location");
        if (Poker::forms::IOAuthAuthenticationDialog* dialog = Poker::forms::IOAuthAuthenticationDialog::openInstance())
        {
            dialog->setPageUrl(location);
            dialog->showDialog();
        }
        return;
    }
    CStringUtf8 error = data.getString("error");
    if (error.empty())
        error = globalText("dlg.logout.oauth.unknown-error");
    reportError(globalText("dlg.logout.oauth.error.title"), error);
}

}  // namespace Poker::qz
