/*
 * Serializes a shoot-out round as a tree: the round walks its tables, and each table walks its
 * players, with every level using the same walk for writing, reading and sizing. A round may
 * arrive as a short marker instead of in full, so a received list is not usable alone.
 * mergeShootoutRounds combines it with the rounds already kept, which is where the markers get
 * their content back.
 */
#include "protocol/records/tournament_shootout_round_info.h"

#include <algorithm>

#include "base/date_time.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

// ---- player

template <class Self, class Walker>
void CTournamentShootoutRoundPlayerInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_pid);
    w.u8(self.m_idx);
    w.i64c(self.m_cash);
    w.u8(self.m_status);
}

void CTournamentShootoutRoundPlayerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentShootoutRoundPlayerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentShootoutRoundPlayerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentShootoutRoundPlayerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(64);
    text.append("Player {pid=");
    text << m_pid;
    text.append(",idx=");
    text << m_idx;
    text.append(",cash=");
    text << m_cash;
    text.append(",status=");
    text << m_status;
    text.append("}");
    return text;
}

// ---- table

CTournamentShootoutRoundTableInfo::CTournamentShootoutRoundTableInfo()
    : m_started(zad::base::zeroDateTime()), m_ended(zad::base::zeroDateTime())
{
}

template <class Self, class Walker>
void CTournamentShootoutRoundTableInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_tableId);
    w.varu(self.m_batch);
    w.varu(self.m_batchCount);
    w.str(self.m_started);
    w.str(self.m_ended);
    // The count goes first as a varu, then each player through its own walk, so a change to the
    // player's fields changes the table's wire form as well.
    w.list(ECountKind::varu, self.m_players, [](auto& walker, auto& player) { walker.record(player); });
}

void CTournamentShootoutRoundTableInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentShootoutRoundTableInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentShootoutRoundTableInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentShootoutRoundTableInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("Table {tableId=");
    text << m_tableId;
    text.append(", batch=");
    text << m_batch;
    text.append("/");
    text << m_batchCount;
    text.append(", started=");
    text += m_started;
    text.append(", ended=");
    text += m_ended;
    text.append(", players=[");
    // A space follows every player, the last one too, so one player gives "[Player {...} ]" and
    // none gives "[]".
    for (const CTournamentShootoutRoundPlayerInfo& player : m_players)
    {
        text += player.toString(version);
        text.append(" ");
    }
    text.append("]}");
    return text;
}

// ---- round

template <class Self, class Walker>
void CTournamentShootoutRoundInfo::walk(Self& self, Walker& w)
{
    // The kind has to come first: when reading, the test below looks at the value just read to
    // decide whether more fields follow. A marker therefore takes five bytes, one for the kind and
    // four for the id.
    w.chr(self.m_updateKind);
    w.u32(self.m_roundId);
    // The marker of an unchanged round ends here; the reader keeps the rest as it was.
    if (self.m_updateKind == kUpdateUnchanged)
        return;
    w.u32(self.m_tournamentId);
    w.varu(self.m_roundNum);
    w.varu(self.m_roundTime);
    w.varu(self.m_numPlayers);
    w.varu(self.m_numTables);
    w.varu(self.m_numWinners);
    w.list(ECountKind::varu, self.m_tables, [](auto& walker, auto& table) { walker.record(table); });
}

void CTournamentShootoutRoundInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentShootoutRoundInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentShootoutRoundInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentShootoutRoundInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("CTournamentShootoutRoundInfo(roundId=");
    text << m_roundId;
    // For a marker the other fields were not received and may hold defaults or older values, so
    // the text stops after the id.
    if (isUnchanged())
    {
        text.append(" [UNCHANGED])");
        return text;
    }
    text.append(" tournamentId=");
    text << m_tournamentId;
    text.append(" roundNum=");
    text << m_roundNum;
    text.append(" roundTime=");
    text << m_roundTime;
    text.append(", numPlayers=");
    text << m_numPlayers;
    text.append(", numTables=");
    text << m_numTables;
    text.append(", numWinners=");
    text << m_numWinners;
    text.append("\n        tables=[\n");
    // Tables are numbered from 1 in list order; the number is not part of the record.
    std::uint32_t number = 0;
    for (const CTournamentShootoutRoundTableInfo& table : m_tables)
    {
        text.append("        [");
        text << ++number;
        text.append("] ");
        text += table.toString(version);
        text.append("\n");
    }
    text.append("])");
    return text;
}

// Builds the result aside in two passes, then swaps it in. With 1, 2, 3 kept and 3 unchanged, 2
// whole, 5 whole, 6 unchanged received, the first pass drops 1, takes the new 2 and keeps the old
// 3; the second appends 5 and ignores 6, giving 2, 3, 5. An empty received list empties kept.
void mergeShootoutRounds(std::vector<CTournamentShootoutRoundInfo>& kept,
                         const std::vector<CTournamentShootoutRoundInfo>& received)
{
    // Linear search by id; should an id be listed twice, the first entry decides.
    auto findReceived = [&received](std::uint32_t roundId) {
        return std::find_if(received.begin(), received.end(),
                            [roundId](const CTournamentShootoutRoundInfo& r) { return r.m_roundId == roundId; });
    };
    // The ids are noted before the first pass moves rounds out of kept, and the second pass uses
    // them to tell new rounds from those already handled.
    std::vector<std::uint32_t> keptIds;
    keptIds.reserve(kept.size());
    for (const CTournamentShootoutRoundInfo& round : kept)
        keptIds.push_back(round.m_roundId);

    std::vector<CTournamentShootoutRoundInfo> merged;
    merged.reserve(kept.size());
    for (CTournamentShootoutRoundInfo& round : kept)
    {
        const auto match = findReceived(round.m_roundId);
        if (match == received.end())
            continue;  // no longer listed: removed
        // The kept round is moved in as it stands, with its own update kind, so the marker's kind
        // never replaces that of a round with full content.
        if (match->m_updateKind == CTournamentShootoutRoundInfo::kUpdateWhole)
            merged.push_back(*match);
        else
            merged.push_back(std::move(round));
    }
    for (const CTournamentShootoutRoundInfo& round : received)
    {
        if (round.m_updateKind == CTournamentShootoutRoundInfo::kUpdateWhole &&
            std::find(keptIds.begin(), keptIds.end(), round.m_roundId) == keptIds.end())
            merged.push_back(round);
    }
    // Replaces the old list only now, since the first pass still reads from it.
    kept = std::move(merged);
}

}  // namespace Poker
