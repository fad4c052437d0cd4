/*
 * Sends, takes and measures a server's description through one shared field list, prints it as
 * text and answers which game types the server runs. walk asks the walker whether the one
 * versioned field belongs in the record. toString ignores its version argument and shows m_wsURI
 * either way.
 */
#include "protocol/records/server_info.h"

#include <algorithm>

#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kServerWsUriSince = 246;

void appendYesNo(CStringUtf8& text, bool value)
{
    text.append(value ? "yes" : "no");
}

}  // namespace

template <class Self, class Walker>
void CServerInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_slot);
    w.boolean(self.m_terminating);
    w.boolean(self.m_isAppServer);
    w.u32(self.m_upTime);
    w.str(self.m_host);
    w.u32(self.m_port);
    // The address sits before the game types, so both ends must agree on the version: if one side
    // sent it and the other did not expect it, the list would be taken from the wrong bytes. When
    // it is left out, the walker is handed an empty text for the member instead.
    if (w.since(kServerWsUriSince))
        w.str(self.m_wsURI);
    else
        w.oldPeer(self.m_wsURI, CStringUtf8());
    // Each element goes through chr as a letter although it is stored as a 32-bit integer.
    w.list(ECountKind::u32, self.m_gameTypes, [](auto& walker, auto& letter) { walker.chr(letter); });
}

void CServerInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CServerInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CServerInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CServerInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    text.append("CServerInfo( id=");
    text << m_id;
    text.append(", slot=");
    text += m_slot;
    text.append(", terminating=");
    appendYesNo(text, m_terminating);
    // The text departs from the wire order here: upTime is shown before isAppServer.
    text.append(", upTime=");
    text << m_upTime;
    text.append(", isAppServer=");
    appendYesNo(text, m_isAppServer);
    text.append(", host=");
    text += m_host;
    text.append(", port=");
    text << m_port;
    text.append(", wsURI=");
    text += m_wsURI;
    text.append(", gameTypes=");
    for (std::size_t i = 0; i < m_gameTypes.size(); ++i)
    {
        if (i != 0)
            text.append(",");
        appendConverterKey(text, ::GameType, m_gameTypes[i]);
    }
    text.append(" )");
    return text;
}

// A linear search over the received letters; an empty list gives false.
bool CServerInfo::hasGameType(std::int32_t gameType) const
{
    return std::find(m_gameTypes.begin(), m_gameTypes.end(), gameType) != m_gameTypes.end();
}

}  // namespace Poker
