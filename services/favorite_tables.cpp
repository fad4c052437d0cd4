#include "services/favorite_tables.h"

#include "base/exception.h"
#include "services/settings.h"

using zad::base::CStringUtf8;

namespace Poker::cc
{

void CFavoriteTables::load(const CStringUtf8& text)
{
    m_ids.clear();
    CStringUtf8 source = text;
    if (source.empty())
        source = CSettings().getString("FavoriteTable", CStringUtf8());
    if (source.empty())
        return;
    for (const CStringUtf8& piece : source.split(";"))
    {
        try
        {
            m_ids.insert(piece.toUInt32());
        }
        catch (const zad::base::EConversionException&)
        {
            // A piece the user or an old client mangled; the others still count.
        }
    }
}

CStringUtf8 CFavoriteTables::toText() const
{
    CStringUtf8 text;
    for (std::uint32_t id : m_ids)
    {
        if (!text.empty())
            text.append(";");
        text << id;
    }
    return text;
}

void CFavoriteTables::add(std::uint32_t tableId)
{
    if (tableId != 0)
        m_ids.insert(tableId);
}

}  // namespace Poker::cc
