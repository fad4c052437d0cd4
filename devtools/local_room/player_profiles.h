#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/http_server.h"

namespace zad::localroom
{

// The room's web API of the players' profiles, as the account information dialog asks it:
// "users/me" (the asking player's, named by the "playerId" of the address) and
// "users/<id>/profile", each with a status line, a favourite hand, a best hand, money records,
// the month the room started and two trophies whose pictures the room serves itself; the posts
// to "users/me/status" and "users/me/favorite-hand" are kept while the room runs. Answers are
// made on the web server's thread; the store has its own lock.
class CPlayerProfiles
{
public:
    // `nameOf` gives a player's login name ("" for none); `pictures` is the address the trophy
    // pictures are served under ("https://127.0.0.1:<port>/img/"); `joined` the room's start as
    // an ISO 8601 date and time in UTC.
    CPlayerProfiles(std::function<std::string(std::uint32_t)> nameOf, std::string pictures, std::string joined);

    // The answer to a request under "/api/users/"; a request the API does not know or cannot
    // read is refused with 400 or 404 and one log line.
    zad::test::HttpAnswer answer(const zad::test::HttpRequest& request);

    // The trophy pictures the profiles name, by path below the picture address.
    static std::vector<std::pair<std::string, std::string>> trophyPictures();

    // What the posts kept for a player (tests).
    std::string status(std::uint32_t playerId) const;
    std::string favoriteHand(std::uint32_t playerId) const;

private:
    struct Kept
    {
        std::string status;
        std::string favoriteHand;
    };

    std::string profileJson(std::uint32_t playerId) const;

    std::function<std::string(std::uint32_t)> m_nameOf;
    std::string m_pictures;
    std::string m_joined;
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, Kept> m_kept;
};

// A PNG of one colour with a lighter disc in the middle (stored, not compressed).
std::string solidDiscPng(int width, int height, std::uint32_t rgba, std::uint32_t discRgba);

}  // namespace zad::localroom
