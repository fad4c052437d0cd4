/*
 * Holds the process-wide value-text converters and moves them through their life: they start
 * empty, receive built-in items, then take texts from the server and from the application's string
 * bundle. initValueTextConverters must run before configureValueTextConverters, because it sets
 * every built-in item list afresh and would discard what the server sent. One list of pointers,
 * valueTextConverters, serves both the lookup by name and the refresh of texts. The lookup in turn
 * connects the plain tables, which know converters only by name, to the objects.
 */
#include "config/core/value_text_converters.h"

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converter_tables.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

// Created before main, in this order; their addresses are constants that static tables may hold.
CValueTextConverter AnimationType("AnimationType");
CValueTextConverter BlockViolatorMethodType("BlockViolatorMethodType");
CValueTextConverter CTrelloxJackpotType("CTrelloxJackpotType");
CValueTextConverter ConfigFileType("ConfigFileType");
CValueTextConverter ChineseHandTypeConverter("ChineseHandTypeConverter");
CValueTextConverter ClubFeatureype("ClubFeatureype");
CValueTextConverter ClubMoneyType("ClubMoneyType");
CValueTextConverter ChineseNaturalType("ChineseNaturalType");
CValueTextConverter ClubTransferDirection("ClubTransferDirection");
CValueTextConverter ClubTransferOption("ClubTransferOption");
CValueTextConverter GameSpeed("GameSpeed");
CValueTextConverter GameType("GameType");
CValueTextConverter MoneyType("MoneyType");
CValueTextConverter MoneyTransactionType("MoneyTransactionType");
CValueTextConverter PlayerAction("PlayerAction");
CValueTextConverter TournamentPrizeDistribution("TournamentPrizeDistribution");
CValueTextConverter PlayerFeatureype("PlayerFeatureype");
// No built-in table exists for this one, so it stays empty after initValueTextConverters until a
// server document containing its element fills it.
CValueTextConverter PlayerRate("PlayerRate");
CValueTextConverter PotType("PotType");
CValueTextConverter CPermissionConverter("CPermissionConverter");
CValueTextConverter CRunItTwiceMode("CRunItTwiceMode");
CValueTextConverter ServerRoleType("ServerRoleType");
CValueTextConverter SharedPrizeType("SharedPrizeType");
CValueTextConverter TicketScheme("TicketScheme");
CValueTextConverter TournamentState("TournamentState");
CValueTextConverter TournamentType("TournamentType");

const std::vector<CValueTextConverter*>& valueTextConverters()
{
    // Built on the first call and holding addresses, not copies. A new converter must be added
    // here as well as defined above, or it can't be found by name and misses every text refresh.
    static const std::vector<CValueTextConverter*> all = {
        &AnimationType,        &BlockViolatorMethodType,
        &CTrelloxJackpotType,  &ConfigFileType,
        &ChineseHandTypeConverter, &ClubFeatureype,
        &ClubMoneyType,        &ChineseNaturalType,
        &ClubTransferDirection, &ClubTransferOption,
        &GameSpeed,            &GameType,
        &MoneyType,            &MoneyTransactionType,
        &PlayerAction,         &TournamentPrizeDistribution,
        &PlayerFeatureype,     &PlayerRate,
        &PotType,              &CPermissionConverter,
        &CRunItTwiceMode,      &ServerRoleType,
        &SharedPrizeType,      &TicketScheme,
        &TournamentState,      &TournamentType,
    };
    return all;
}

// A linear search with an exact comparison of names. Null is a normal answer that the caller must
// handle, as buildTables does.
CValueTextConverter* findValueTextConverter(const CStringUtf8& name)
{
    for (CValueTextConverter* converter : valueTextConverters())
    {
        if (converter->name() == name)
            return converter;
    }
    return nullptr;
}

namespace
{

// A table already resolved to its converter and turned into items, so that installing it needs no
// further lookup.
struct CBuiltInTable
{
    CValueTextConverter* converter;
    std::vector<CValueTextConverterItem> items;
};

// Walks groups, tables and rows in their listed order. Everything is resolved before anything is
// installed, so an unknown name throws while all converters are still untouched.
std::vector<CBuiltInTable> buildTables()
{
    static const CValueTextTableGroup* const kGroups[] = {
        &kGameValueTextTables, &kActionValueTextTables, &kMoneyValueTextTables,
        &kTournamentValueTextTables, &kClubValueTextTables,
    };
    std::vector<CBuiltInTable> tables;
    for (const CValueTextTableGroup* group : kGroups)
    {
        for (std::size_t t = 0; t < group->count; ++t)
        {
            const CValueTextTable& table = group->tables[t];
            CBuiltInTable built{findValueTextConverter(table.converterName), {}};
            if (built.converter == nullptr)
                throw zad::base::ELogicError(CStringUtf8("No value-text converter for the table ") + table.converterName);
            built.items.reserve(table.count);
            for (std::size_t r = 0; r < table.count; ++r)
                built.items.emplace_back(table.rows[r].value, table.rows[r].key, table.rows[r].text);
            tables.push_back(std::move(built));
        }
    }
    return tables;
}

// Says how a step treats a converter whose element is absent, and whether items are updated or
// replaced.
enum class ServerRule
{
    Configure,  // texts from the document; the converter's element must be there
    Optional,   // the same, skipped when the element is absent
    Replace,    // items replaced as a whole, skipped when the element is absent
};

struct CServerStep
{
    CValueTextConverter* converter;
    ServerRule rule;
};

}  // namespace

void initValueTextConverters()
{
    // Built once and kept for later calls, which reinstall the same items. If buildTables throws,
    // the static remains uninitialised and the next call tries again.
    static const std::vector<CBuiltInTable> tables = buildTables();
    for (const CBuiltInTable& table : tables)
        table.converter->setItems(table.items);
}

void configureValueTextConverters(const CXmlElem& root)
{
    // The order matters on failure: an error in GameType, the third step, leaves the first two
    // configured and the rest unchanged.
    const CServerStep steps[] = {
        {&MoneyTransactionType, ServerRule::Configure},
        {&PlayerAction, ServerRule::Configure},
        {&GameType, ServerRule::Configure},
        {&GameSpeed, ServerRule::Configure},
        {&TicketScheme, ServerRule::Configure},
        {&TournamentState, ServerRule::Configure},
        {&TournamentType, ServerRule::Configure},
        {&TournamentPrizeDistribution, ServerRule::Configure},
        {&PotType, ServerRule::Configure},
        {&ConfigFileType, ServerRule::Configure},
        {&BlockViolatorMethodType, ServerRule::Optional},
        {&PlayerRate, ServerRule::Replace},
        {&ChineseHandTypeConverter, ServerRule::Configure},
        {&ChineseNaturalType, ServerRule::Configure},
        {&SharedPrizeType, ServerRule::Configure},
        {&CRunItTwiceMode, ServerRule::Optional},
    };
    for (const CServerStep& step : steps)
    {
        // Configure steps skip this test on purpose, so a missing element reaches configure and is
        // reported. For the other two rules absence is normal: without a "CRunItTwiceMode" element
        // the loop moves on and the current items stay.
        if (step.rule != ServerRule::Configure &&
            root.findChildByAttribute("converter", "name", step.converter->name()).isNull())
            continue;
        if (step.rule == ServerRule::Replace)
            step.converter->configureAll(root);
        else
            step.converter->configure(root);
    }
}

void refreshValueTextConverterTexts()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // Held for the whole loop, so bundle and suffix can't be changed between two converters by a
    // thread that takes the same lock.
    zad::base::CCriticalSectionLock lock(holder.lock);
    for (CValueTextConverter* converter : valueTextConverters())
        converter->refreshTexts(holder.bundle, holder.suffix);
}
