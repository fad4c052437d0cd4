#include <gtest/gtest.h>

#include <string>

#include "config/url_secrets.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_url_secrets_test
{

namespace
{

using zad::base::CStringUtf8;

// Address, as logged, as handed to the browser, whether it holds a secret.
struct Case
{
    const char* url;
    const char* logged;
    const char* kept;
    bool secret;
};

const Case kCases[] = {
    {"https://a.test/x", "https://a.test/x", "https://a.test/x", false},
    {"https://a.test/x?clientId=7", "https://a.test/x?clientId=7", "https://a.test/x?clientId=7", false},
    {"https://a.test/x?auth=room-auth-0001&channel=clients", "https://a.test/x?auth=***&channel=clients",
     "https://a.test/x?channel=clients", true},
    {"https://a.test/x?a=1&access_token=T&AUTH=S#frag", "https://a.test/x?a=1&access_token=***&AUTH=***#frag",
     "https://a.test/x?a=1#frag", true},
    {"https://a.test/x?%61uth=S", "https://a.test/x?%61uth=***", "https://a.test/x", true},
    {"https://a.test/x?auth", "https://a.test/x?auth", "https://a.test/x", true},
    {"https://a.test/reset?user=p&Password=hunter2&code=4711", "https://a.test/reset?user=p&Password=***&code=***",
     "https://a.test/reset?user=p", true},
    {"https://a.test/x?client_secret=s&promocode=SPRING", "https://a.test/x?client_secret=***&promocode=SPRING",
     "https://a.test/x?promocode=SPRING", true},
    // A sign-in answer in the fragment, and a page's own anchor that is no list of items.
    {"https://a.test/cb#access_token=T&state=9", "https://a.test/cb#access_token=***&state=9",
     "https://a.test/cb#state=9", true},
    {"https://a.test/x?a=1#top", "https://a.test/x?a=1#top", "https://a.test/x?a=1#top", false},
    {"https://a.test/x#id_token=T", "https://a.test/x#id_token=***", "https://a.test/x", true},
    {"", "", "", false},
};

TEST(UrlSecrets, SecretItemsAreRedactedForLogsAndLeftOutForTheBrowser)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(std::string(Poker::cc::redactUrlForLog(CStringUtf8(c.url)).c_str()), c.logged);
        EXPECT_EQ(std::string(Poker::cc::withoutUrlSecrets(CStringUtf8(c.url)).c_str()), c.kept);
        EXPECT_EQ(Poker::cc::hasUrlSecrets(CStringUtf8(c.url)), c.secret);
    }
}

}  // namespace

}  // namespace zad_url_secrets_test
