/*
 * Pairs money types with club money types and keeps the club and union creation settings of each
 * pair. Entries come in through add, from the built-in set or from XML, and add also records the
 * pair in two maps, one for each direction. writeConfig writes the list in its order, while
 * moneyTypeOf asks the map from club money type to money type.
 */
#include "config/club_money_table_config.h"

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

bool operator==(const CClubMoneyEntry& a, const CClubMoneyEntry& b)
{
    return a.moneyType == b.moneyType && a.clubMoneyType == b.clubMoneyType &&
           a.clubCreation == b.clubCreation && a.clubCreationAmount == b.clubCreationAmount &&
           a.unionCreation == b.unionCreation && a.unionCreationAmount == b.unionCreationAmount;
}

bool operator!=(const CClubMoneyEntry& a, const CClubMoneyEntry& b)
{
    return !(a == b);
}

CClubMoneyTableConfig::CClubMoneyTableConfig()
{
    setDefaults();
}

// A key that is already mapped gets the new partner, while the list holds both entries; configure
// refuses repeats within one element before it calls add.
void CClubMoneyTableConfig::add(const CClubMoneyEntry& entry)
{
    m_entries.push_back(entry);
    m_clubToMoney[entry.clubMoneyType] = entry.moneyType;
    m_moneyToClub[entry.moneyType] = entry.clubMoneyType;
}

void CClubMoneyTableConfig::setDefaults()
{
    m_entries.clear();
    // Each row gives the money type, the club money type, then flag and amount for a club and for
    // a union. 'A' and 'C' occur on both sides, so the direction matters: moneyTypeOf('C') gives
    // 'A' and moneyTypeOf('A') gives 'C'.
    add({'P', 'D', true, 6400, true, 6450});
    add({'A', 'C', true, 8400, true, 8450});
    add({'B', 'X', false, 0, false, 0});
    add({'C', 'A', false, 0, false, 0});
}

void CClubMoneyTableConfig::configure(const CXmlElem& element)
{
    element.name();
    // The repeat checks below run against this list, so earlier entries must be gone, or the same
    // money type read again would be refused.
    m_entries.clear();
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "club-money-entry")
            continue;
        CClubMoneyEntry entry;
        entry.moneyType = rules::readEnum(child, "money-type", ::MoneyType);
        for (const CClubMoneyEntry& earlier : m_entries)
        {
            if (earlier.moneyType == entry.moneyType)
                throw zad::base::ELogicError("money types can not repeated");
        }
        entry.clubMoneyType = rules::readEnum(child, "club-money-type", ::ClubMoneyType);
        // Both sides of a pair must be unique: 'P' with 'D' followed by 'B' with 'D' passes the
        // first check and throws here.
        for (const CClubMoneyEntry& earlier : m_entries)
        {
            if (earlier.clubMoneyType == entry.clubMoneyType)
                throw zad::base::ELogicError("club money types can not repeated");
        }
        entry.clubCreation = rules::readBool(child, "club-creation");
        // Read whatever the flag before it says, so a pair with creation switched off goes through
        // the same reads.
        entry.clubCreationAmount = rules::readUInt32(child, "club-creation-amount");
        entry.unionCreation = rules::readBool(child, "union-creation");
        entry.unionCreationAmount = rules::readUInt32(child, "union-creation-amount");
        add(entry);
    }
}

void CClubMoneyTableConfig::writeConfig(CXmlWriter& writer)
{
    for (const CClubMoneyEntry& entry : m_entries)
    {
        writer.writeStartElement("club-money-entry");
        rules::writeEnum(writer, "money-type", ::MoneyType, entry.moneyType);
        rules::writeEnum(writer, "club-money-type", ::ClubMoneyType, entry.clubMoneyType);
        rules::writeBool(writer, "club-creation", entry.clubCreation);
        rules::writeInt64(writer, "club-creation-amount", entry.clubCreationAmount);
        rules::writeBool(writer, "union-creation", entry.unionCreation);
        rules::writeInt64(writer, "union-creation-amount", entry.unionCreationAmount);
        writer.writeEndElement();
    }
}

// With the built-in pairs 'X' gives 'B'. A club money type without a pair gives '_', which the
// caller has to tell from a real money type.
std::int32_t CClubMoneyTableConfig::moneyTypeOf(std::int32_t clubMoneyType) const
{
    const auto it = m_clubToMoney.find(clubMoneyType);
    return it == m_clubToMoney.end() ? '_' : it->second;
}

}  // namespace Poker
