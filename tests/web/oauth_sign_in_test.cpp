#include "web/oauth_sign_in.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Poker::forms
{
namespace
{

using zad::base::CStringUtf8;

TEST(OAuthSignInTest, AGuestPasswordIsCapitalLettersUpToTheRoomsLength)
{
    struct Case
    {
        std::uint32_t maxLength;
        std::size_t length;
    };
    for (const Case& c : {Case{20, 16}, Case{16, 16}, Case{10, 10}, Case{0, 16}})
    {
        std::set<char> seen;
        std::set<std::string> passwords;
        for (int draw = 0; draw < 2000; ++draw)
        {
            const std::string password(makeGuestPassword(c.maxLength).c_str());
            ASSERT_EQ(password.size(), c.length) << c.maxLength;
            for (char letter : password)
            {
                ASSERT_TRUE(letter >= 'A' && letter <= 'Z') << password;
                seen.insert(letter);
            }
            passwords.insert(password);
        }
        // Every letter comes, 'Z' too, and no two draws repeat.
        EXPECT_EQ(seen.size(), 26u) << c.maxLength;
        EXPECT_EQ(passwords.size(), 2000u) << c.maxLength;
    }
}

TEST(OAuthSignInTest, TheGuestsNickIsTheReplyAfterItsFirstSpace)
{
    struct Case
    {
        const char* text;
        const char* nick;  // null: none
    };
    const Case cases[] = {
        {"Registered guest123", "guest123"},
        {"ok guest 7", "guest 7"},
        {" lead", "lead"},
        {"word ", ""},
        {"guest123", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        const auto nick = guestNickOfReply(c.text);
        EXPECT_EQ(nick.has_value(), c.nick != nullptr) << c.text;
        if (nick.has_value() && c.nick != nullptr)
        {
            EXPECT_EQ(std::string(nick->c_str()), c.nick) << c.text;
        }
    }
}

}  // namespace
}  // namespace Poker::forms
