#include "protocol/catalogue/catalogue_group.h"

#include <iterator>
#include <vector>

#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"

namespace Poker::catalogue
{

namespace
{

using GroupFunction = const CCatalogueGroup& (*)();

#define ZAD_CATALOGUE_GROUP_ENTRY(name) &name##Group,
constexpr GroupFunction kGroups[] = {ZAD_CATALOGUE_GROUPS(ZAD_CATALOGUE_GROUP_ENTRY)};
#undef ZAD_CATALOGUE_GROUP_ENTRY

std::unique_ptr<CMessageDescriptor> describe(const CMessageRow& message, const CFieldRow* rows)
{
    if (message.fieldCount == 0)
        return std::make_unique<CMessageDescriptor>(message.type, message.name);
    // The descriptors stay owned here until the message descriptor has taken them.
    std::vector<std::unique_ptr<CFieldDescriptor>> owned;
    std::vector<CFieldDescriptor*> fields;
    owned.reserve(message.fieldCount);
    fields.reserve(message.fieldCount);
    for (std::uint32_t i = 0; i < message.fieldCount; ++i)
    {
        const CFieldRow& row = rows[i];
        owned.push_back(row.make(row));
        if (row.removed)
            owned.back()->setRemovedSince(row.version);
        fields.push_back(owned.back().get());
    }
    auto descriptor = std::make_unique<CMessageDescriptor>(message.type, message.name, fields.size(), fields.data());
    for (auto& field : owned)
        static_cast<void>(field.release());
    return descriptor;
}

}  // namespace

void registerGroup(CMessageFactory& factory, const CCatalogueGroup& group)
{
    const CFieldRow* rows = group.fields;
    for (std::size_t m = 0; m < group.messageCount; ++m)
    {
        const CMessageRow& message = group.messages[m];
        factory.registerMessage(describe(message, rows));
        rows += message.fieldCount;
    }
}

std::size_t groupCount() noexcept
{
    return std::size(kGroups);
}

const CCatalogueGroup& group(std::size_t index)
{
    return kGroups[index]();
}

void registerCatalogue(CMessageFactory& factory)
{
    for (const auto groupFunction : kGroups)
        registerGroup(factory, groupFunction());
}

namespace
{
// Handed to the registry before main; the library's link option keeps this file in every program.
[[maybe_unused]] const bool g_catalogueAdded = CMessageFactory::addCatalogue(&registerCatalogue);
}  // namespace

}  // namespace Poker::catalogue
