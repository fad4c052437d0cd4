#include "devtools/local_room/table_creation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "base/string_utf8.h"
#include "config/core/game_parameters.h"
#include "protocol/records/table_info.h"

namespace zad::localroom
{

namespace
{

// The games the room's cash tables deal (the mixed table's rotation is the room's own).
constexpr const char* kDealtGames = "HO6PXG[]ZSTRDBQ^";
// The mini-config's lists the client offers: TableAllowedLowBets, TableAllowedSeats and
// TableAllowedSpeeds (tests/fixtures/room/mini-config.xml), and its name and password lengths.
constexpr std::initializer_list<std::int64_t> kLowBets{1, 2, 5, 10};
constexpr std::initializer_list<std::uint32_t> kSeats{2, 6, 9};
constexpr std::initializer_list<std::uint32_t> kSpeeds{2, 3, 5, 8};
constexpr std::size_t kMinNameLength = 6;
constexpr std::size_t kMaxNameLength = 60;
constexpr std::size_t kMinPasswordLength = 5;
constexpr std::size_t kMaxPasswordLength = 20;
// A table saved as a template (the creation form's "Save as template").
constexpr std::uint32_t kFlagTemplate = 0x200;
// The most seats a table of the room has.
constexpr std::uint32_t kMostSeats = 10;

template <typename T>
bool oneOf(std::initializer_list<T> values, T value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool dealtGame(std::int32_t gameType)
{
    return gameType > 0 && gameType < 128 && std::strchr(kDealtGames, gameType) != nullptr;
}

bool hasControlCharacter(const zad::base::CStringUtf8& text)
{
    const char* bytes = text.c_str();
    return std::any_of(bytes, bytes + text.size(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

std::string tableCreationRefusal(const Poker::CTableInfo& asked, const zad::base::CStringUtf8& password)
{
    if ((asked.m_flags & kFlagTemplate) != 0)
        return "The room keeps no table templates.";
    if (asked.m_tour != 0 || asked.m_club != 0 || asked.m_isClubTable)
        return "Only cash tables of the lobby can be created here.";
    if (!dealtGame(asked.m_gameType))
        return "The room deals no tables of this game.";
    if (asked.m_moneyType != 'P')
        return "The room's tables play with play chips only.";
    if (asked.m_potType != 'U' && asked.m_potType != 'P' && asked.m_potType != 'F')
        return "Choose fixed limit, pot limit or no limit.";
    if (!oneOf(kLowBets, asked.m_blinds[0]) || asked.m_blinds[1] != 2 * asked.m_blinds[0])
        return "Choose one of the offered stakes.";
    const int mostPlayers = Poker::CGameParameters::forGameType(asked.m_gameType).maxPlayers();
    if (!oneOf(kSeats, asked.m_seats) || asked.m_seats > kMostSeats ||
        static_cast<int>(asked.m_seats) > mostPlayers)
        return "Choose one of the offered seat counts.";
    if (!oneOf(kSpeeds, asked.m_speed))
        return "Choose one of the offered speeds.";
    const std::size_t nameLength = asked.m_name.length();
    if (nameLength < kMinNameLength || nameLength > kMaxNameLength)
        return "The table's name takes 6 to 60 characters.";
    // A zero byte counts as a control character: the name is logged and listed as text.
    if (hasControlCharacter(asked.m_name))
        return "The table's name takes no control characters.";
    const std::size_t passwordLength = password.length();
    if (!password.empty() && (passwordLength < kMinPasswordLength || passwordLength > kMaxPasswordLength ||
                              password.size() != std::strlen(password.c_str())))
        return "The password takes 5 to 20 characters.";
    return {};
}

}  // namespace zad::localroom
