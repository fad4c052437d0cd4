// The local room's social sign-in: the stand-in provider's page and its redirect to the client's
// receiver, the web login before and after the registration page made a room account of the
// provider's, the room token that logs in once, the sign-out and the inputs it refuses.
#include <gtest/gtest.h>

#include <string>

#include "devtools/local_room/cashier_pages.h"
#include "devtools/local_room/social_sign_in.h"
#include "tests/support/http_server.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_social_sign_in_test
{
namespace
{

using zad::test::HttpAnswer;
using zad::test::HttpRequest;

HttpRequest get(const std::string& target)
{
    HttpRequest request;
    request.method = "GET";
    request.target = target;
    return request;
}

HttpRequest post(const std::string& target, const std::string& token)
{
    HttpRequest request;
    request.method = "POST";
    request.target = target;
    request.headers = {{"Content-Type", "multipart/form-data; boundary=b0undary"}};
    request.body = "--b0undary\r\nContent-Disposition: form-data; name=\"accessToken\"\r\n\r\n" + token +
                   "\r\n--b0undary--\r\n";
    return request;
}

std::string header(const HttpAnswer& answer, const std::string& name)
{
    for (const auto& [key, value] : answer.headers)
        if (key == name)
            return value;
    return std::string();
}

class SocialSignInTest : public testing::Test
{
protected:
    CSocialSignIn social{"https://127.0.0.1:9/social/signed-out"};

    // Signs the account in at the stand-in provider: the access token of the redirect.
    std::string signIn(const std::string& account)
    {
        const HttpAnswer answer = social.authorize(get("/api/auth/oauth2/authorize?account=" + account +
                                                       "&state=0a1b&identityProvider=local"));
        EXPECT_EQ(answer.status, 302) << answer.body;
        const std::string location = header(answer, "Location");
        EXPECT_EQ(location.rfind("http://127.0.0.1:1337/?access_token=", 0), 0u) << location;
        EXPECT_EQ(queryValue(location, "state"), "0a1b");
        return queryValue(location, "access_token");
    }
};

TEST_F(SocialSignInTest, TheProvidersPageCarriesTheStateOnAndRefusesASignInWithoutOne)
{
    const HttpAnswer page = social.signInPage(get("/api/auth/oauth2/login?identityProvider=local&state=a%26b%22c"));
    EXPECT_EQ(page.status, 200);
    // Encoded, the state cannot leave its attribute.
    EXPECT_NE(page.body.find("name=\"state\" value=\"a%26b%22c\""), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("poker://on-close"), std::string::npos);
    EXPECT_EQ(social.signInPage(get("/api/auth/oauth2/login?identityProvider=local")).status, 400);
}

TEST_F(SocialSignInTest, AnAccountLogsInOnceTheRegistrationGaveItANick)
{
    const std::string token = signIn("ann@local");
    ASSERT_EQ(token.size(), 32u);
    EXPECT_NE(social.webLogin(post("/api/v2/login?identityProvider=local", token)).body.find("User is not registered"),
              std::string::npos);

    const HttpAnswer registered =
        social.registerAccount(get("/account/social-register?token=" + token + "&provider=local&nick=ann"));
    EXPECT_EQ(registered.status, 200);
    EXPECT_NE(registered.body.find("poker://on-register?identityProvider=local&login=ann"), std::string::npos)
        << registered.body;

    const HttpAnswer login = social.webLogin(post("/api/v2/login?identityProvider=local", token));
    EXPECT_EQ(login.status, 200);
    const std::string prefix = R"({"data": [{"type": "users", "attributes": {"auth": ")";
    ASSERT_EQ(login.body.rfind(prefix, 0), 0u) << login.body;
    const std::string roomToken = login.body.substr(prefix.size(), 32);
    EXPECT_EQ(social.takeRoomToken(roomToken), "ann");
    EXPECT_EQ(social.takeRoomToken(roomToken), "");
    EXPECT_EQ(social.takeRoomToken(""), "");

    // A second sign-in of the same account is known at once; the nick stays the account's.
    const std::string again = signIn("ann@local");
    EXPECT_NE(again, token);
    EXPECT_EQ(social.webLogin(post("/api/v2/login?identityProvider=local", again)).status, 200);
    const std::string other = signIn("bob@local");
    EXPECT_EQ(social.registerAccount(get("/account/social-register?token=" + other + "&provider=local&nick=ann")).status,
              409);
}

// The account creation that the client's sign-up opens: its page asks for the Local ID account
// and carries nothing of the player's; its answer hands the receiver a new token without a state
// (the client listens for a sign-in its page starts), which is not registered until the
// registration page gives it a nick. Odd account names are refused.
TEST_F(SocialSignInTest, TheAccountCreationPageSignsUpWithoutAStateAndItsTokenRegisters)
{
    const HttpAnswer page = social.accountCreationPage(get("/account/register-social?lang=en"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("action=\"register-social/authorize\""), std::string::npos) << page.body;
    EXPECT_EQ(social.accountCreationPage(get("/account/register-social?nick=ann")).body, page.body);

    const HttpAnswer answer = social.authorizeNewAccount(get("/account/register-social/authorize?account=cy@local"));
    ASSERT_EQ(answer.status, 302) << answer.body;
    const std::string location = header(answer, "Location");
    EXPECT_EQ(location.rfind("http://127.0.0.1:1337/?access_token=", 0), 0u) << location;
    EXPECT_EQ(location.find("state="), std::string::npos) << location;
    const std::string token = queryValue(location, "access_token");
    ASSERT_EQ(token.size(), 32u);
    EXPECT_NE(social.webLogin(post("/api/v2/login?identityProvider=local", token)).body.find("User is not registered"),
              std::string::npos);
    EXPECT_EQ(social.registerAccount(get("/account/social-register?token=" + token + "&provider=local&nick=cy")).status,
              200);
    EXPECT_EQ(social.webLogin(post("/api/v2/login?identityProvider=local", token)).status, 200);

    for (const char* account : {"", "a%3Cscript%3E", "x%20y", "forty-one-letters-are-one-too-many-for-it"})
        EXPECT_EQ(social.authorizeNewAccount(get(std::string("/account/register-social/authorize?account=") + account))
                      .status,
                  400)
            << account;
}

TEST_F(SocialSignInTest, UnknownTokensAndOddNamesAreRefused)
{
    EXPECT_EQ(social.webLogin(post("/api/v2/login?identityProvider=local", "nope")).status, 401);
    EXPECT_EQ(social.webLogin(post("/api/v2/login?identityProvider=local", "")).status, 401);
    const std::string token = signIn("ann");
    for (const char* nick : {"", "a%3Cb", "a%27b", "seventeen-letters", "a%26login%3Dx"})
        EXPECT_EQ(social.registerAccount(get("/account/social-register?token=" + token + "&provider=local&nick=" + nick))
                      .status,
                  400)
            << nick;
    EXPECT_EQ(social.registerAccount(get("/account/social-register?token=other&provider=local&nick=ann")).status, 400);
    for (const char* account : {"", "a%3Cscript%3E", "x%20y"})
        EXPECT_EQ(social.authorize(get(std::string("/api/auth/oauth2/authorize?state=1&account=") + account)).status, 400)
            << account;
    EXPECT_EQ(social.authorize(get("/api/auth/oauth2/authorize?account=ann")).status, 400);
}

TEST_F(SocialSignInTest, TheSignOutForgetsTheTokenAndLeadsToTheSignedOutPage)
{
    const std::string token = signIn("ann");
    const HttpAnswer out = social.logout(post("/api/auth/oauth2/logout?identityProvider=local", token));
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, R"({"data": {"location": "https://127.0.0.1:9/social/signed-out"}})");
    EXPECT_EQ(social.webLogin(post("/api/v2/login?identityProvider=local", token)).status, 401);
}

}  // namespace
}  // namespace zad_social_sign_in_test

}  // namespace zad::localroom
