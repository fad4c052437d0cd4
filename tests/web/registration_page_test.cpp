#include "web/registration_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Poker::forms
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

TEST(RegistrationPageTest, TheLoginNameFollowsTheRoomsSwitches)
{
    struct Case
    {
        const char* nick;
        const char* email;
        const char* phone;
        CLoginNameSwitches switches;
        const char* expected;
    };
    const Case cases[] = {
        {"a", "a@x.test", "+100", {true, true, true}, "a"},
        {"a", "a@x.test", "+100", {false, true, true}, "a@x.test"},
        {"a", "a@x.test", "+100", {false, false, true}, "+100"},
        {"a", "a@x.test", "+100", {false, false, false}, ""},
        // A switch without its item passes on to the next.
        {"", "a@x.test", "+100", {true, true, false}, "a@x.test"},
        {"", "", "+100", {true, true, true}, "+100"},
        // Only e-mail logins and no e-mail: nothing.
        {"a", "", "+100", {false, true, false}, ""},
        {"", "", "", {true, true, true}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(chooseLoginName(c.nick, c.email, c.phone, c.switches)), c.expected)
            << c.nick << " " << c.email << " " << c.phone << " " << c.switches.nick << c.switches.email
            << c.switches.phone;
}

TEST(RegistrationPageTest, CommandItemsAreCutThenDecoded)
{
    const auto items = pageCommandItems("on-register?login=a&password=b=c&nick=&login=second&=x&flag&email=\xC3\xA4@x");
    EXPECT_EQ(str(items.at("login")), "a");
    EXPECT_EQ(str(items.at("password")), "b=c");
    EXPECT_EQ(str(items.at("nick")), "");
    EXPECT_EQ(str(items.at("flag")), "");
    EXPECT_EQ(str(items.at("email")), "\xC3\xA4@x");
    EXPECT_EQ(items.count(""), 0u);
    // Each item is decoded once, after the cut: an encoded "&" or "=" stays in its value.
    const auto encoded = pageCommandItems("redeem-ticket?name=Turbo%20Sit%26Go%20seat&phone=+100&a%3Db=%3D%FF");
    EXPECT_EQ(str(encoded.at("name")), "Turbo Sit&Go seat");
    EXPECT_EQ(str(encoded.at("phone")), "+100");
    // A byte that is no UTF-8 becomes a replacement character.
    EXPECT_EQ(str(encoded.at("a=b")), "=\xEF\xBF\xBD");
    EXPECT_TRUE(pageCommandItems("on-register").empty());
    EXPECT_TRUE(pageCommandItems("on-register?").empty());
    // A long page text is read whole.
    const std::string long_value(100000, 'z');
    EXPECT_EQ(pageCommandItems(CStringUtf8(("show-confirm?content=" + long_value).c_str())).at("content").size(),
              long_value.size());
}

TEST(RegistrationPageTest, ThePageGetsTheHandedOverItemsInOrder)
{
    CRegistrationHandOver all;
    all.loginName = "a";
    all.password = "b";
    all.passCredentials = true;
    all.identityProvider = "google";
    all.accessToken = "tok";
    all.defaultValues = "{\"firstName\":\"A\"}";
    using Items = std::vector<std::pair<std::string, std::string>>;
    const auto texts = [](const std::vector<std::pair<CStringUtf8, CStringUtf8>>& items) {
        Items out;
        for (const auto& [name, value] : items)
            out.emplace_back(str(name), str(value));
        return out;
    };
    EXPECT_EQ(texts(registrationPageItems("registration-form", all, true)),
              (Items{{"widget-registration-form[login]", "a"},
                     {"widget-registration-form[password]", "b"},
                     {"widget-registration-form[identityProvider]", "google"},
                     {"widget-registration-form[accessToken]", "tok"},
                     {"widget-registration-form[defaultValues]", "{\"firstName\":\"A\"}"}}));
    EXPECT_EQ(texts(registrationPageItems("registration", all, true)).front().first, "widget-registration[login]");
    // Not one of the room's https pages: no secret goes.
    EXPECT_EQ(texts(registrationPageItems("registration-form", all, false)),
              (Items{{"widget-registration-form[defaultValues]", "{\"firstName\":\"A\"}"}}));

    struct Case
    {
        bool pass;
        const char* login;
        const char* password;
        const char* provider;
        const char* token;
        const char* defaults;
        std::size_t count;
    };
    const Case cases[] = {
        {false, "a", "b", "", "", "", 0},  // not handed over
        {true, "a", "", "", "", "", 0},    // no password
        {true, "", "b", "", "", "", 0},    // no name
        {true, "", "", "google", "", "", 0},
        {true, "", "", "", "tok", "", 0},
        {true, "", "", "", "", "{}", 0},
        {true, "", "", "", "", "{ }", 1},
    };
    for (const Case& c : cases)
    {
        CRegistrationHandOver handOver;
        handOver.passCredentials = c.pass;
        handOver.loginName = c.login;
        handOver.password = c.password;
        handOver.identityProvider = c.provider;
        handOver.accessToken = c.token;
        handOver.defaultValues = c.defaults;
        EXPECT_EQ(registrationPageItems("registration-form", handOver, true).size(), c.count)
            << c.pass << c.login << c.password << c.provider << c.token << c.defaults;
    }
}

}  // namespace
}  // namespace Poker::forms
