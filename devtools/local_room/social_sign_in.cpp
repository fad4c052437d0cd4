#include "devtools/local_room/social_sign_in.h"

#include <openssl/rand.h>

#include "devtools/local_room/cashier_pages.h"
#include "devtools/local_room/room_log.h"

namespace zad::localroom
{

using zad::test::HttpAnswer;
using zad::test::HttpRequest;

namespace
{

// The client's receiver of the web API's redirect (fixed by the client).
const char* const kReceiver = "http://127.0.0.1:1337/";
// Counted in bytes; the forms' maxlength repeats this number as text, so change them together.
const std::size_t kMaxName = 40;

const zad::test::HttpHeaders& htmlType()
{
    // Built once on the first call, even when several server threads arrive together, and then
    // shared by reference.
    static const zad::test::HttpHeaders headers{{"Content-Type", "text/html; charset=utf-8"}};
    return headers;
}

const zad::test::HttpHeaders& jsonType()
{
    static const zad::test::HttpHeaders headers{{"Content-Type", "application/json"}};
    return headers;
}

// Gives 16 random bytes as 32 lowercase hex digits, or an empty string when the generator fails.
// Callers must test for empty before storing or sending the result.
std::string randomToken()
{
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::string();
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (const unsigned char byte : bytes)
    {
        // High half first: the byte 0x3f becomes "3f". Two digits per byte, zeros included, keep
        // the length fixed.
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

// Letters, digits and "@._-", 1 to 40 of them: the names the stand-in provider and the room take.
bool plainName(const std::string& name)
{
    // An empty name fails here, since the loop below would accept it without looking at a
    // character.
    if (name.empty() || name.size() > kMaxName)
        return false;
    for (const char c : name)
    {
        // Plain ASCII ranges rather than the locale's letters: each byte of a multi-byte UTF-8
        // character falls outside them and refuses the name.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter && c != '@' && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

// The body goes in as markup, unescaped, so callers encode request values before they put them in
// it.
std::string page(const std::string& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
           "<body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">" +
           body + "</body></html>";
}

// The text is logged and also shown as HTML, so callers pass fixed sentences and no request
// values. registerAccount calls this with m_mutex held, so it must not take that lock.
HttpAnswer refused(int status, const std::string& what)
{
    roomLog("social sign-in: " + what);
    return HttpAnswer::respond(status, page("<h2>Sign-in</h2><p>" + what + "</p>"), htmlType());
}

}  // namespace

CSocialSignIn::CSocialSignIn(std::string signedOutPage) : m_signedOutPage(std::move(signedOutPage)) {}

// The handlers capture this object's address, so it must outlive their use by both servers. Call
// it before requests for these paths are expected.
void CSocialSignIn::install(zad::test::HttpServer& api, zad::test::HttpServer& pages)
{
    api.routeHandler("/api/auth/oauth2/login", [this](const HttpRequest& request) { return signInPage(request); });
    api.routeHandler("/api/auth/oauth2/authorize", [this](const HttpRequest& request) { return authorize(request); });
    api.routeHandler("/api/auth/oauth2/logout", [this](const HttpRequest& request) { return logout(request); });
    api.routeHandler("/api/v2/login", [this](const HttpRequest& request) { return webLogin(request); });
    pages.routeHandler("/account/register-social",
                       [this](const HttpRequest& request) { return accountCreationPage(request); });
    pages.routeHandler("/account/register-social/authorize",
                       [this](const HttpRequest& request) { return authorizeNewAccount(request); });
    pages.routeHandler("/account/social-register",
                       [this](const HttpRequest& request) { return registerAccount(request); });
}

// Reads no shared state and needs no lock. The form's relative action "authorize", seen from
// /api/auth/oauth2/login, leads to /api/auth/oauth2/authorize, so the two routes must stay side by
// side.
HttpAnswer CSocialSignIn::signInPage(const HttpRequest& request) const
{
    const std::string state = queryValue(request.target, "state");
    const std::string provider = queryValue(request.target, "identityProvider");
    if (state.empty())
        return refused(400, "The sign-in carries no state.");
    // The state goes back as it came, percent-encoded into the form's address.
    return HttpAnswer::respond(
        200,
        page("<h2>Local ID</h2><p>The local room's stand-in sign-in service. Any account name signs in; the "
             "room knows an account once it has registered.</p>"
             "<form action=\"authorize\" method=\"get\"><input type=\"hidden\" name=\"state\" value=\"" +
             percentEncoded(state) + "\"><input type=\"hidden\" name=\"identityProvider\" value=\"" + percentEncoded(provider) +
             "\"><p><input name=\"account\" placeholder=\"account name\" required maxlength=\"40\" "
             "pattern=\"[A-Za-z0-9@._\\-]+\"></p><p><button type=\"submit\">Sign in</button></p></form>"
             "<p><a href=\"poker://on-close\">Play as a guest</a></p>"),
        htmlType());
}

// Checks the name again because the form's pattern binds only a browser that uses the form.
// Whether the account is registered is not asked here; webLogin decides that from the token.
HttpAnswer CSocialSignIn::authorize(const HttpRequest& request)
{
    const std::string account = queryValue(request.target, "account");
    const std::string state = queryValue(request.target, "state");
    if (!plainName(account) || state.empty())
        return refused(400, "The account name takes letters, digits and @ . _ - (at most 40).");
    const std::string token = issueToken(account);
    if (token.empty())
        return refused(500, "No token could be made.");
    roomLog("social sign-in of account \"" + account + "\"");
    return HttpAnswer::respond(302, "",
                               {{"Location", std::string(kReceiver) + "?access_token=" + token +
                                                 "&state=" + percentEncoded(state)}});
}

// Each call adds a token and leaves the account's earlier ones valid, so one account can be signed
// in several times at once.
std::string CSocialSignIn::issueToken(const std::string& account)
{
    const std::string token = randomToken();
    // An empty token must not become a key: a later request with an empty token would then match
    // this account.
    if (token.empty())
        return token;
    // The token is made before the lock is taken, so the mutex covers just the map's change.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accountOfToken[token] = account;
    return token;
}

// The form's relative action resolves from /account/register-social to
// /account/register-social/authorize, the route install adds for authorizeNewAccount.
HttpAnswer CSocialSignIn::accountCreationPage(const HttpRequest&) const
{
    // The page is the same for every caller: it carries nothing of the player's.
    return HttpAnswer::respond(
        200,
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
        "<body style=\"font-family:sans-serif;background:#e6eefa;margin:24px\">"
        "<h2>Create an account with your Local ID</h2><p>Sign in with the local room's stand-in ID service; "
        "the room then asks for the nick of your new account.</p>"
        "<form action=\"register-social/authorize\" method=\"get\"><p><input name=\"account\" "
        "placeholder=\"Local ID account name\" required maxlength=\"40\" pattern=\"[A-Za-z0-9@._\\-]+\"></p>"
        "<p><button type=\"submit\">Create my account</button></p></form>"
        "<p><a href=\"poker://on-close\">Play as a guest</a></p></body></html>",
        htmlType());
}

// Works as authorize does, but neither expects nor returns a state. An account that already has a
// nick is not refused; its token works like any other.
HttpAnswer CSocialSignIn::authorizeNewAccount(const HttpRequest& request)
{
    const std::string account = queryValue(request.target, "account");
    if (!plainName(account))
        return refused(400, "The account name takes letters, digits and @ . _ - (at most 40).");
    const std::string token = issueToken(account);
    if (token.empty())
        return refused(500, "No token could be made.");
    roomLog("social sign-up of account \"" + account + "\"");
    return HttpAnswer::respond(302, "", {{"Location", std::string(kReceiver) + "?access_token=" + token}});
}

// Looks up token to account, then account to nick, in one locked step, so a logout or registration
// on another thread falls wholly before or after it. The access token is left in place: using it
// again gives a further room token.
HttpAnswer CSocialSignIn::webLogin(const HttpRequest& request)
{
    const std::string token = request.part("accessToken").body;
    std::string nick;
    std::string roomToken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto account = m_accountOfToken.find(token);
        if (account == m_accountOfToken.end())
        {
            roomLog("social web login refused: unknown access token");
            return HttpAnswer::respond(401, R"({"errors": [{"detail": "Invalid access token"}]})", jsonType());
        }
        // An unregistered account is answered with status 200 and an error in the body, unlike the
        // 401 for an unknown token, so the two cases stay distinct.
        const auto known = m_nickOfAccount.find(account->second);
        if (known == m_nickOfAccount.end())
        {
            roomLog("social web login of account \"" + account->second + "\": not registered");
            return HttpAnswer::respond(200, R"({"errors": [{"detail": "User is not registered"}]})", jsonType());
        }
        // Copied, because the iterator must not be used once the lock is released and the nick is
        // still needed for the log. The room token stores the nick as it is now, and a later
        // change of nick does not reach it.
        nick = known->second;
        roomToken = randomToken();
        if (!roomToken.empty())
            m_nickOfRoomToken[roomToken] = nick;
    }
    // Nothing was stored in this case, and the access token remains valid for another try.
    if (roomToken.empty())
        return HttpAnswer::respond(500, R"({"errors": [{"detail": "No token could be made"}]})", jsonType());
    roomLog("social web login of \"" + nick + "\"");
    // The room token is joined into the JSON without escaping, which works because it holds hex
    // digits only.
    return HttpAnswer::respond(200, R"({"data": [{"type": "users", "attributes": {"auth": ")" + roomToken + R"("}}]})",
                               jsonType());
}

// Ends this one access token. Other tokens of the account, its nick and room tokens already given
// out stay. An unknown token erases nothing and gets the same answer.
HttpAnswer CSocialSignIn::logout(const HttpRequest& request)
{
    const std::string token = request.part("accessToken").body;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_accountOfToken.erase(token);
    }
    roomLog("social sign-out");
    // The address goes into the JSON as it stands, so the constructor's argument must need no
    // escaping. It is not changed after construction and is read without the lock.
    return HttpAnswer::respond(200, R"({"data": {"location": ")" + m_signedOutPage + R"("}})", jsonType());
}

// Here the token comes in the address's query, while webLogin and logout read it from a part of
// the request's body.
HttpAnswer CSocialSignIn::registerAccount(const HttpRequest& request)
{
    const std::string token = queryValue(request.target, "token");
    const std::string provider = queryValue(request.target, "provider");
    const std::string nick = queryValue(request.target, "nick");
    if (!plainName(nick) || nick.size() > 16)
        return refused(400, "The nick takes letters, digits and @ . _ - (at most 16).");
    std::string account;
    {
        // The search for the nick and its storing share one lock; otherwise two accounts could
        // both find the same nick free and take it.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_accountOfToken.find(token);
        if (found == m_accountOfToken.end())
            return refused(400, "The sign-in has ended: sign in again.");
        account = found->second;
        // Compares exact bytes, so "Ann" and "ann" are different nicks. The account's own entry is
        // passed over, which lets it register its present nick again.
        for (const auto& [other, taken] : m_nickOfAccount)
            if (taken == nick && other != account)
                return refused(409, "That nick is taken.");
        // A second registration replaces the account's nick, and the old one becomes free for
        // others.
        m_nickOfAccount[account] = nick;
    }
    roomLog("account \"" + account + "\" registered as \"" + nick + "\"");
    // The registration page's report to its dialog, which signs in with the token again.
    const std::string command =
        "poker://on-register?identityProvider=" + percentEncoded(provider) + "&login=" + percentEncoded(nick);
    return HttpAnswer::respond(200,
                               page("<h2>Registered</h2><p>Signing in&hellip;</p><script>location.href = '" +
                                    command + "';</script>"),
                               htmlType());
}

// Finding and erasing happen under one lock, so of two logins with the same token just one gets
// the nick.
std::string CSocialSignIn::takeRoomToken(const std::string& token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_nickOfRoomToken.find(token);
    if (found == m_nickOfRoomToken.end())
        return std::string();
    // Copied before the erase, which destroys the stored string.
    std::string nick = found->second;
    m_nickOfRoomToken.erase(found);
    return nick;
}

}  // namespace zad::localroom
