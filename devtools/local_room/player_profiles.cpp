/*
 * Profile requests are answered from a small store of what players posted, with defaults filled in
 * when the profile is read. answer checks the address, then the asking player, then the posted
 * value, and touches the store only once all of them hold. profileJson copies a record out under
 * the lock and builds the JSON by hand, so free text has to go through jsonText. The trophy
 * pictures named in that JSON are drawn here too, as PNG files put together byte by byte.
 */
#include "devtools/local_room/player_profiles.h"

#include <cstddef>
#include <utility>

#include "base/crc32.h"
#include "devtools/local_room/room_log.h"

namespace zad::localroom
{

namespace
{

constexpr const char* kApi = "/api/users/";
// Longest status line kept, in characters; a longer one is refused.
constexpr std::size_t kMaxStatus = 200;

std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (byte < 0x20)
        {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
        else
        {
            out += c;
        }
    }
    return out + "\"";
}

// A decimal number of at most nine digits; false for anything else.
bool readId(const std::string& text, std::uint32_t& id)
{
    // Nine digits reach 999999999 at most, so the sum below cannot overflow 32 bits.
    if (text.empty() || text.size() > 9)
        return false;
    std::uint32_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // The output is set only on success; a caller's value survives a failed read.
    id = value;
    return true;
}

// The value of a query item of the target, "" without one.
std::string queryItem(const std::string& target, const std::string& key)
{
    // Walks the items between the ampersands and returns the first whose name is the whole key:
    // "me?a=1&playerId=12" gives "12" for "playerId". Items without an equals sign are passed
    // over, and values are returned as written, with no percent decoding.
    const std::size_t question = target.find('?');
    if (question == std::string::npos)
        return std::string();
    std::size_t start = question + 1;
    while (start < target.size())
    {
        std::size_t end = target.find('&', start);
        if (end == std::string::npos)
            end = target.size();
        const std::string item = target.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos && item.compare(0, equals, key) == 0 && equals == key.size())
            return item.substr(equals + 1);
        start = end + 1;
    }
    return std::string();
}

// The characters of a UTF-8 text: its bytes that start one.
std::size_t utf8Characters(const std::string& text)
{
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter such as
    // "é" counts once.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Two card codes 0 to 51 written "a;b".
bool readHand(const std::string& text, std::string& hand)
{
    const std::size_t semicolon = text.find(';');
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    if (semicolon == std::string::npos || !readId(text.substr(0, semicolon), first) ||
        !readId(text.substr(semicolon + 1), second) || first > 51 || second > 51)
        return false;
    // The hand is written anew from the numbers, so "07;3" is kept as "7;3". The output is
    // untouched when the text is refused.
    hand = std::to_string(first) + ";" + std::to_string(second);
    return true;
}

// The reason is both logged and sent to the client. It can hold parts of the request, such as the
// path, hence the JSON quoting.
zad::test::HttpAnswer refuse(int status, const std::string& why)
{
    roomLog("web API: " + why);
    return zad::test::HttpAnswer::respond(status, "{\"errors\":[{\"detail\":" + jsonText(why) + "}]}",
                                          {{"Content-Type", "application/json"}});
}

// PNG lengths and checksums, and the Adler-32 that ends a zlib stream, are stored with the highest
// byte first.
void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG chunk is the data's length, a four-letter type, the data and a CRC. The length counts the
// data alone, while the CRC covers the type and the data but not the length.
void appendChunk(std::string& png, const char* type, const std::string& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    appendBigEndian(png, zad::base::CCrc32::compute(body.data(), body.size()));
}

}  // namespace

// These three members are not changed after construction, so they are read without the lock; the
// mutex guards m_kept.
CPlayerProfiles::CPlayerProfiles(std::function<std::string(std::uint32_t)> nameOf, std::string pictures,
                                 std::string joined)
    : m_nameOf(std::move(nameOf)), m_pictures(std::move(pictures)), m_joined(std::move(joined))
{
}

// The file names must match those profileJson appends to the picture address. The colours are
// written as red, green, blue, alpha.
std::vector<std::pair<std::string, std::string>> CPlayerProfiles::trophyPictures()
{
    return {{"trophy-gold.png", solidDiscPng(40, 40, 0x2D3540FF, 0xF2A93BFF)},
            {"trophy-silver.png", solidDiscPng(40, 40, 0x2D3540FF, 0xB8C2CCFF)}};
}

std::string CPlayerProfiles::profileJson(std::uint32_t playerId) const
{
    Kept kept;
    bool known = false;
    {
        // The record is copied and the lock released before m_nameOf is called, so the callback
        // never runs while the store is locked.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_kept.find(playerId);
        known = found != m_kept.end();
        if (known)
            kept = found->second;
    }
    const std::string name = m_nameOf ? m_nameOf(playerId) : std::string();
    // A status line the player cleared stays empty.
    const std::string status = known ? kept.status : "At the local room";
    // Unlike the status, an empty hand means none was chosen, since readHand never yields an empty
    // one.
    const std::string hand = kept.favoriteHand.empty() ? "48;44" : kept.favoriteHand;
    // The records follow the id, so that two players differ.
    const std::string pot = std::to_string(250000 + (playerId % 97) * 1000);
    return "{\"data\":{\"type\":\"users\",\"id\":\"" + std::to_string(playerId) +
           "\",\"attributes\":{\"nick\":" + jsonText(name) + ",\"displayName\":\"\",\"status\":" + jsonText(status) +
           ",\"register-stamp\":" + jsonText(m_joined) + ",\"biggest-cash-game-pot-won\":{\"80\":\"" + pot +
           "\"},\"biggest-tournament-cash\":{\"80\":\"90000\"},\"biggest-jackpot-won\":{},\"favorite-hand\":" +
           jsonText(hand) + ",\"best-hand-ever\":\"48;44;40;36;32\",\"country\":\"United States\",\"country-id\":0," +
           "\"avatar-url\":\"\",\"tournament-trophies\":[{\"trophy\":" + jsonText(m_pictures + "trophy-gold.png") +
           ",\"name\":\"Sit&Go winner\",\"count\":3},{\"trophy\":" + jsonText(m_pictures + "trophy-silver.png") +
           ",\"name\":\"Scheduled runner-up\",\"count\":1}]}}}";
}

zad::test::HttpAnswer CPlayerProfiles::answer(const zad::test::HttpRequest& request)
{
    const std::string path = request.path();
    if (path.compare(0, std::char_traits<char>::length(kApi), kApi) != 0)
        return refuse(404, "no such address");
    const std::string rest = path.substr(std::char_traits<char>::length(kApi));
    std::uint32_t me = 0;
    // An id that is missing, unreadable or 0 leaves the request without a player, which only the
    // "<id>/profile" address accepts.
    const bool named = readId(queryItem(request.target, "playerId"), me) && me != 0;
    const zad::test::HttpHeaders json = {{"Content-Type", "application/json"}};
    if (request.method == "GET")
    {
        std::uint32_t id = 0;
        if (rest == "me")
        {
            if (!named)
                return refuse(400, "users/me without the player's id");
            return zad::test::HttpAnswer::respond(200, profileJson(me), json);
        }
        // For "12/profile" the part before the slash is the id, and the remainder must be exactly
        // "/profile". A player with nothing kept still gets a profile, made of the defaults.
        const std::size_t slash = rest.find('/');
        if (slash != std::string::npos && rest.substr(slash) == "/profile" && readId(rest.substr(0, slash), id))
            return zad::test::HttpAnswer::respond(200, profileJson(id), json);
        return refuse(404, "no profile at " + path);
    }
    if (request.method != "POST")
        return refuse(400, "method " + request.method + " at " + path);
    if (!named)
        return refuse(400, "a profile change without the player's id");
    if (rest == "me/status")
    {
        // An empty status is accepted and kept, which is how a player clears the line.
        const std::string status = request.part("status").body;
        // The player reads the refusal: it names the limit in characters and the way out.
        const std::size_t characters = utf8Characters(status);
        if (characters > kMaxStatus)
            return refuse(400, "A status line takes at most " + std::to_string(kMaxStatus) + " characters; this one has " +
                                   std::to_string(characters) + ". Shorten it and apply it again.");
        std::lock_guard<std::mutex> lock(m_mutex);
        // A first change creates the record with an empty hand, for which the profile shows its
        // default.
        m_kept[me].status = status;
        roomLog("web API: player " + std::to_string(me) + " changed the status line");
        return zad::test::HttpAnswer::respond(200, "{}", json);
    }
    if (rest == "me/favorite-hand")
    {
        std::string hand;
        if (!readHand(request.part("cards").body, hand))
            return refuse(400, "a favourite hand that is not two cards");
        std::lock_guard<std::mutex> lock(m_mutex);
        // This must be asked before the operator[] below, which creates the record. A new record
        // gets the default status, or else the profile would show the line as cleared by the
        // player.
        const bool known = m_kept.count(me) != 0;
        Kept& kept = m_kept[me];
        if (!known)
            kept.status = "At the local room";
        kept.favoriteHand = hand;
        roomLog("web API: player " + std::to_string(me) + " chose the favourite hand " + hand);
        return zad::test::HttpAnswer::respond(200, "{}", json);
    }
    return refuse(404, "no change at " + path);
}

// Returns what is stored, without the profile's default: a player with no record gives an empty
// text.
std::string CPlayerProfiles::status(std::uint32_t playerId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_kept.find(playerId);
    return found != m_kept.end() ? found->second.status : std::string();
}

std::string CPlayerProfiles::favoriteHand(std::uint32_t playerId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_kept.find(playerId);
    return found != m_kept.end() ? found->second.favoriteHand : std::string();
}

std::string solidDiscPng(int width, int height, std::uint32_t rgba, std::uint32_t discRgba)
{
    std::string raw;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // The disc spans four fifths of the shorter side: 40 by 40 pixels give a radius of 16.
    const double radius = (width < height ? width : height) * 0.4;
    for (int y = 0; y < height; ++y)
    {
        // Each PNG row starts with a filter byte; 0 means the pixels follow unfiltered.
        raw += '\0';
        for (int x = 0; x < width; ++x)
        {
            // Distances are taken from the pixel's middle, so the disc lies evenly about the
            // centre.
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const std::uint32_t colour = dx * dx + dy * dy <= radius * radius ? discRgba : rgba;
            appendBigEndian(raw, colour);
        }
    }
    // zlib: one stored deflate block per 65535 bytes, then the Adler-32 of the raw bytes.
    std::string z = "\x78\x01";
    // A stored block's length field has 16 bits, hence the step. The test for 0 lets empty data
    // still produce one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535)
    {
        const std::size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        // The first byte marks the last block; then come the length and its complement, both
        // lowest byte first.
        z += static_cast<char>(at + length >= raw.size() ? 1 : 0);
        z += static_cast<char>(length & 0xFF);
        z += static_cast<char>(length >> 8);
        z += static_cast<char>(~length & 0xFF);
        z += static_cast<char>((~length >> 8) & 0xFF);
        z += raw.substr(at, length);
        if (raw.empty())
            break;
    }
    // Adler-32 starts from 1 and 0 and reduces both sums modulo 65521, the largest prime below
    // 65536.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw)
    {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // Eight bits per channel in red, green, blue and alpha, matching the four bytes written per
    // pixel. The explicit size keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", z);
    appendChunk(png, "IEND", std::string());
    return png;
}

}  // namespace zad::localroom
