// The local room's web API of the players' profiles: what users/me and users/<id>/profile answer,
// what the status and favourite-hand posts keep, and the requests it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "devtools/local_room/player_profiles.h"
#include "tests/support/http_server.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_profiles_test
{
namespace
{

using zad::test::HttpRequest;

// The query string stays inside the target, so the code under test has to split it off and read
// playerId itself.
HttpRequest get(const std::string& target)
{
    HttpRequest request;
    request.method = "GET";
    request.target = target;
    return request;
}

// Builds a form with a single part. The value goes in as it is, without URL escaping, so a text
// such as "Folding & calling" must come back unchanged.
HttpRequest post(const std::string& target, const std::string& part, const std::string& value)
{
    HttpRequest request;
    request.method = "POST";
    request.target = target;
    request.headers = {{"Content-Type", "multipart/form-data; boundary=b0undary"}};
    // Each delimiter is two dashes and the boundary of the header above, and the closing one has
    // two more dashes at its end. The empty line parts the part's header from its value, so the
    // boundary in both strings must change together.
    request.body = "--b0undary\r\nContent-Disposition: form-data; name=\"" + part + "\"\r\n\r\n" + value +
                   "\r\n--b0undary--\r\n";
    return request;
}

// GoogleTest builds a new fixture for each test, so a status or hand posted in one test is not
// seen by the next.
class PlayerProfilesTest : public testing::Test
{
protected:
    // The lookup knows one nick, for player 100001, and that nick has quotes in it to make the
    // JSON escaping show. The second argument is the prefix of the trophy picture addresses, the
    // third comes back as register-stamp.
    CPlayerProfiles profiles{[](std::uint32_t id) { return id == 100001 ? std::string("ann \"the\" shark") : std::string(); },
                             "https://127.0.0.1:9/img/", "2026-12-17T03:00:00Z"};

    // Asks the profiles object directly, with no server between. A wrong status is reported with
    // the request and the answer, but the body is still returned; with the default of 200, a bare
    // call to this method is a check too.
    std::string body(const HttpRequest& request, int status = 200)
    {
        const zad::test::HttpAnswer answer = profiles.answer(request);
        EXPECT_EQ(answer.status, status) << request.method << " " << request.target << ": " << answer.body;
        return answer.body;
    }
};

TEST_F(PlayerProfilesTest, TheOwnProfileAndAnothersAnswerWithTheirMembers)
{
    const std::string own = body(get("/api/users/me?auth=&playerId=100001&locale=en"));
    // The members are looked for as pieces of text, so their order in the answer is free.
    for (const char* member :
         {"\"id\":\"100001\"", "\"nick\":\"ann \\\"the\\\" shark\"", "\"status\":\"At the local room\"",
          "\"favorite-hand\":\"48;44\"", "\"register-stamp\":\"2026-12-17T03:00:00Z\"",
          "\"trophy\":\"https://127.0.0.1:9/img/trophy-gold.png\"", "\"trophy\":\"https://127.0.0.1:9/img/trophy-silver.png\"",
          "\"biggest-cash-game-pot-won\":{\"80\":"})
        EXPECT_NE(own.find(member), std::string::npos) << member << " in " << own;
    // The id in the path says whose profile is answered, while playerId in the query is the player
    // who asks.
    const std::string other = body(get("/api/users/77/profile?playerId=100001"));
    EXPECT_NE(other.find("\"id\":\"77\""), std::string::npos);
    EXPECT_NE(other.find("\"nick\":\"\""), std::string::npos);
}

TEST_F(PlayerProfilesTest, PostsAreKeptForTheAskingPlayer)
{
    body(post("/api/users/me/status?playerId=100001&clientId=c", "status", "Folding & calling"));
    EXPECT_EQ(profiles.status(100001), "Folding & calling");
    EXPECT_NE(body(get("/api/users/me?playerId=100001")).find("\"status\":\"Folding & calling\""), std::string::npos);
    // Another player's profile keeps its own.
    EXPECT_NE(body(get("/api/users/100002/profile?playerId=100001")).find("\"status\":\"At the local room\""),
              std::string::npos);
    // The form part is called "cards", although the path and the answer's member say
    // favorite-hand.
    body(post("/api/users/me/favorite-hand?playerId=100001", "cards", "9;33"));
    EXPECT_EQ(profiles.favoriteHand(100001), "9;33");
    EXPECT_NE(body(get("/api/users/me?playerId=100001")).find("\"favorite-hand\":\"9;33\""), std::string::npos);
    // An empty status stays empty.
    body(post("/api/users/me/status?playerId=100001", "status", ""));
    // An emptied status is not the same as one never posted, which is answered as "At the local
    // room".
    EXPECT_NE(body(get("/api/users/me?playerId=100001")).find("\"status\":\"\""), std::string::npos);
}

TEST_F(PlayerProfilesTest, RequestsItCannotReadAreRefusedAndChangeNothing)
{
    // A bad playerId or form value gives 400, an unknown path or an unreadable id in the path 404.
    // 12345678901 is all digits but above 4294967295, the largest 32-bit id.
    const struct
    {
        HttpRequest request;
        int status;
    } cases[] = {
        {get("/api/users/me"), 400},
        {get("/api/users/me?playerId=x1"), 400},
        {get("/api/users/abc/profile?playerId=1"), 404},
        {get("/api/users/12345678901/profile?playerId=1"), 404},
        {get("/api/other"), 404},
        {post("/api/users/me/favorite-hand?playerId=100001", "cards", "9"), 400},
        {post("/api/users/me/favorite-hand?playerId=100001", "cards", "x;1"), 400},
        {post("/api/users/me/favorite-hand?playerId=100001", "cards", "60;1"), 400},
        {post("/api/users/me/favorite-hand?playerId=100001", "cards", "1;2;3"), 400},
        {post("/api/users/me/favorite-hand?playerId=100001", "hand", "1;2"), 400},
        {post("/api/users/me/status", "status", "no id"), 400},
        {post("/api/users/me/status?playerId=100001", "status", std::string(201, 'x')), 400},
        {post("/api/users/me/avatar?playerId=100001", "status", "x"), 404},
    };
    for (const auto& c : cases)
        body(c.request, c.status);
    // The refused posts with valid targets were all for player 100001, so this player's entries
    // show whether one of them slipped through.
    EXPECT_EQ(profiles.status(100001), "");
    EXPECT_EQ(profiles.favoriteHand(100001), "");
}

TEST(PlayerProfilesPictures, TrophyPicturesArePngsOfTheirSize)
{
    for (const auto& [name, png] : CPlayerProfiles::trophyPictures())
    {
        // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk. The assertion has to
        // stop the test here, because substr throws when its start lies past the end.
        ASSERT_GT(png.size(), 33u) << name;
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // Width and height follow the chunk's name as big-endian numbers, 0x28 = 40 pixels each.
        // The explicit length 8 is needed, since the literal starts with a zero byte and would
        // otherwise be read as empty.
        EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x28\0\0\0\x28", 8)) << name;
        // A PNG ends with the IEND chunk of 12 bytes: length, name, checksum. Its name therefore
        // starts 8 bytes before the end.
        EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    }
}

// The status line's limit counts characters, not bytes: 200 two-byte letters are kept, a 201st
// is refused in words that name the limit.
TEST_F(PlayerProfilesTest, TheStatusLinesLimitCountsCharacters)
{
    std::string letters;
    for (int i = 0; i < 200; ++i)
        letters += "\xC3\xA9";
    // These are 400 bytes in all, which a limit counted in bytes would turn down.
    body(post("/api/users/me/status?playerId=100001", "status", letters));
    EXPECT_EQ(profiles.status(100001), letters);
    const std::string refused = body(post("/api/users/me/status?playerId=100001", "status", letters + "x"), 400);
    EXPECT_NE(refused.find("at most 200 characters; this one has 201"), std::string::npos) << refused;
    // The refused post left the earlier line in place.
    EXPECT_EQ(profiles.status(100001), letters);
}

}  // namespace
}  // namespace zad_player_profiles_test

}  // namespace zad::localroom
