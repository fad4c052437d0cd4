#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/http_server.h"

namespace zad::localroom
{

// The room's social sign-in with a stand-in provider ("local"), as the client's social sign-in
// and registration dialogs use it. On the web API's server: the sign-in page of
// "auth/oauth2/login" (an account name, then a redirect to the client's loopback receiver with
// the sign-in's state and a new access token), "v2/login" (the room's token of a registered
// account, else "User is not registered") and "auth/oauth2/logout" (a sign-out page). On the
// pages' server: "/account/register-social", the account creation for social accounts that the
// client's sign-up opens (an account name, then a redirect to the receiver with a new access token
// and no state, as the client listens for a sign-in its page starts), and
// "/account/social-register", where the registration page makes a room account of the access
// token's. Tokens are never logged. Answers run on the servers' threads; the store
// has its own lock.
class CSocialSignIn
{
public:
    // `signedOutPage`: the https address of the page shown after a sign-out.
    explicit CSocialSignIn(std::string signedOutPage);

    // Routes of the web API under "/api/" and the registration's route on the pages' server.
    void install(zad::test::HttpServer& api, zad::test::HttpServer& pages);

    zad::test::HttpAnswer signInPage(const zad::test::HttpRequest& request) const;
    zad::test::HttpAnswer authorize(const zad::test::HttpRequest& request);
    zad::test::HttpAnswer accountCreationPage(const zad::test::HttpRequest& request) const;
    zad::test::HttpAnswer authorizeNewAccount(const zad::test::HttpRequest& request);
    zad::test::HttpAnswer webLogin(const zad::test::HttpRequest& request);
    zad::test::HttpAnswer logout(const zad::test::HttpRequest& request);
    zad::test::HttpAnswer registerAccount(const zad::test::HttpRequest& request);

    // The nick a room token of "v2/login" logs in as; empty for any other text. A token serves
    // one login.
    std::string takeRoomToken(const std::string& token);

private:
    // A new access token of the provider's account, "" when none could be made.
    std::string issueToken(const std::string& account);

    std::string m_signedOutPage;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_accountOfToken;  // access token -> provider's account
    std::map<std::string, std::string> m_nickOfAccount;   // provider's account -> room nick
    std::map<std::string, std::string> m_nickOfRoomToken;
};

}  // namespace zad::localroom
