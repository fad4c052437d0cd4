#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "services/web_services_requestor.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::qz
{

class SocialInfoRequestor;

// Signs in to the web API with a social account's access token (request type 28), logs the
// player in to the game server with the room's token it answers, signs out of the web API
// (type 42), and fetches the provider's profile for the registration page when the room does
// not know the account yet. The login dialog and the OAuth dialog each own one. GUI thread.
class WebApiLoginHelper : public Poker::cc::IWebServicesRequestorEvents
{
public:
    using TextCallback = std::function<void(const zad::base::CStringUtf8&)>;
    using ErrorCallback = std::function<void(const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text)>;
    // The application core's login: (login name, password, old authorisation, login kind); it
    // ignores the call while the player is logged in.
    using GameLogin = std::function<void(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&,
                                         const zad::base::CStringUtf8&, std::int32_t)>;

    static constexpr std::int32_t kSocialLoginKind = 95;

    // Registers with the requestor. None is owned; the model may be null; all outlive the helper.
    WebApiLoginHelper(Poker::cc::CWebServicesRequestor* requestor, Poker::cdm::CClientDataModel* model,
                      GameLogin gameLogin);
    ~WebApiLoginHelper();
    WebApiLoginHelper(const WebApiLoginHelper&) = delete;
    WebApiLoginHelper& operator=(const WebApiLoginHelper&) = delete;

    // Told the access token after a successful web login.
    void setLoggedInCallback(TextCallback callback) { m_loggedInCallback = std::move(callback); }
    void setErrorCallback(ErrorCallback callback) { m_errorCallback = std::move(callback); }
    // Told the profile as compact JSON.
    void setProfileCallback(TextCallback callback) { m_profileCallback = std::move(callback); }
    void setProfileErrorCallback(ErrorCallback callback) { m_profileErrorCallback = std::move(callback); }

    // Nothing when either text is empty.
    void loginWithAccessToken(const zad::base::CStringUtf8& identityProvider,
                              const zad::base::CStringUtf8& accessToken);
    void logout(const zad::base::CStringUtf8& identityProvider, const zad::base::CStringUtf8& accessToken);

    bool isBusy() const { return m_busy; }
    std::uint32_t pendingRequestId() const { return m_pendingRequestId; }
    SocialInfoRequestor& profileRequestor() { return *m_profileRequestor; }

    void webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                    const Poker::cc::CWebServicesDataItem& result) override;

private:
    void send(int type, const zad::base::CStringUtf8& identityProvider, const zad::base::CStringUtf8& accessToken);
    void finishLogin(bool ok, const Poker::cc::CWebServicesDataItem& result);
    void finishLogout(bool ok, const Poker::cc::CWebServicesDataItem& result);
    void reportError(const zad::base::CStringUtf8& title, const zad::base::CStringUtf8& text);

    Poker::cc::CWebServicesRequestor* m_requestor;
    Poker::cdm::CClientDataModel* m_model;
    GameLogin m_gameLogin;
    TextCallback m_loggedInCallback;
    ErrorCallback m_errorCallback;
    TextCallback m_profileCallback;
    ErrorCallback m_profileErrorCallback;
    zad::base::CStringUtf8 m_accessToken;
    zad::base::CStringUtf8 m_identityProvider;
    bool m_busy = false;
    std::uint32_t m_pendingRequestId = 0;
    std::unique_ptr<SocialInfoRequestor> m_profileRequestor;
};

}  // namespace Poker::qz
