/*
 * Serializes a replayed hand and prints it as text. All wire work runs through walk, whose reading
 * branch builds the snapshots one at a time while the other branch serves both writing and sizing.
 * The two branches must keep the same order of fields, since each is written out separately.
 */
#include "protocol/gamestate/game_replay_info.h"

#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// Shared by both branches of walk, so the animation list has one definition for reading, writing
// and sizing.
template <class Walker, class Snapshot>
void walkAnimations(Walker& w, Snapshot& snapshot)
{
    w.list(ECountKind::u32, snapshot.animations, [](auto& walker, auto& event) { walker.record(event); });
}

}  // namespace

template <class Self, class Walker>
void CGameReplayInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_gameId);
    w.record(self.m_tableInfo);
    if constexpr (Walker::kReading)
    {
        // A whole game state per snapshot: never sized by the count, and the first element
        // that fails the stream ends the list.
        std::uint32_t count = 0;
        // Starts at 0 and is only a claim by the sender, so it bounds the loop but reserves no
        // memory.
        w.u32(count);
        for (std::uint32_t i = 0; i < count && !w.failed(); ++i)
        {
            // Remembered to detect a snapshot that consumes no data.
            const std::uint32_t before = w.stream().bytesRead();
            CGameReplaySnapshot snapshot;
            w.record(snapshot.state);
            walkAnimations(w, snapshot);
            if (w.failed())
                break;
            // Reached only when state and animations were both read whole: if the count says 3 and
            // the data ends inside the second snapshot, one is kept.
            self.m_snapshots.push_back(std::move(snapshot));
            // Without this stop, a snapshot that takes no bytes and does not fail the stream would
            // let a huge count append elements without end.
            if (w.stream().bytesRead() == before)
                break;
        }
    }
    else
    {
        w.u32(static_cast<std::uint32_t>(self.m_snapshots.size()));
        for (auto& snapshot : self.m_snapshots)
        {
            w.record(snapshot.state);
            walkAnimations(w, snapshot);
        }
    }
}

void CGameReplayInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CGameReplayInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CGameReplayInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CGameReplayInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(1024);
    text.append("CGameReplayInfo( gameId=");
    text << m_gameId;
    text.append("\ntableInfo = ");
    text += m_tableInfo.toString(version);
    text.append("\nsnapshots = array[");
    text << static_cast<std::uint64_t>(m_snapshots.size());
    text.append("]\n");
    std::uint64_t index = 0;
    for (const CGameReplaySnapshot& snapshot : m_snapshots)
    {
        text.append("[");
        text << index++;
        text.append("] ======================>\n");
        text += snapshot.state.toString(version);
        text.append("\nanimations = array[");
        text << static_cast<std::uint64_t>(snapshot.animations.size());
        text.append("]\n");
        // Declared inside the loop so that the numbering starts at 0 again for the next snapshot.
        std::uint64_t j = 0;
        for (const CAnimationEvent& event : snapshot.animations)
        {
            text.append("    [");
            text << j++;
            text.append("] => ");
            text += event.toString(version);
            text.append("\n");
        }
    }
    return text;
}

}  // namespace Poker
