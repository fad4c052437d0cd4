#pragma once

#include <cstdint>
#include <vector>

namespace Poker::cdm
{

// What the lobby-list application asks of the clubs cache: the club of a closed table, a club's
// tournaments and its two tournament lists. The clubs cache implements it and the data model
// holds it (CClientDataModel::setClubLobbyLists); until one is installed the model answers from
// the club ids of the cached descriptions.
class IClubLobbyLists
{
public:
    virtual ~IClubLobbyLists() = default;

    // Takes the table out of its club's list; the club's id, 0 when no club held it.
    virtual std::uint32_t removeClubTable(std::uint32_t tableId) = 0;
    virtual std::vector<std::uint32_t> getClubTournamentIds(std::uint32_t clubId) = 0;
    // The club's regular and special (flag 0x4000000) tournaments, in list order.
    virtual void setClubTournamentLists(std::uint32_t clubId, const std::vector<std::uint32_t>& regular,
                                        const std::vector<std::uint32_t>& special) = 0;
};

}  // namespace Poker::cdm
