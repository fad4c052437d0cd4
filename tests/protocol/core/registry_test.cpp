#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "base/exception.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "tests/protocol/core/test_catalogue.h"
#include "tests/protocol/core/wire_helpers.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::zad_registry_test
{
namespace
{

using test::Bytes;

template <typename F>
std::string errorOf(F&& action)
{
    try
    {
        action();
    }
    catch (const zad::base::ELogicError& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(CoreRegistry, TheProcessRegistryHoldsTheCatalogue)
{
    const CMessageDescriptor* result = CMessageFactory::instance().findDescriptor(test::kResultType);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name(), "Result");
    EXPECT_EQ(CMessageFactory::instance().findDescriptor("Result"), result);
    EXPECT_EQ(CMessageFactory::instance().findDescriptor(9999), nullptr);
    EXPECT_EQ(&CMessageFactory::instance(), &CMessageFactory::instance());
}

TEST(CoreRegistry, IdsStartAtOneAndSkipZero)
{
    CMessageFactory factory;
    EXPECT_EQ(factory.createMessage(nullptr, test::kResultType)->id(), 1u);
    EXPECT_EQ(factory.createMessage(nullptr, test::kPingType)->id(), 2u);

    factory.setLastId(0xFFFFFFFEu);
    EXPECT_EQ(factory.createMessage(nullptr, test::kPingType)->id(), 0xFFFFFFFFu);
    EXPECT_EQ(factory.createMessage(nullptr, test::kPingType)->id(), 1u);
}

TEST(CoreRegistry, NewMessagesHoldTheirDefaults)
{
    CMessageFactory factory;
    const auto message = factory.createMessage(nullptr, test::kResultType);
    EXPECT_EQ(message->type(), test::kResultType);
    EXPECT_EQ(message->origin(), nullptr);
    EXPECT_EQ(message->valueHolder<int>("resultCodeExt").value(), -1);
    EXPECT_FALSE(message->valueHolder<int>("resultCodeExt").isSet());
}

TEST(CoreRegistry, TwoThreadsGetDistinctIds)
{
    CMessageFactory factory;
    constexpr int kPerThread = 10000;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
    auto make = [&factory](std::vector<std::uint32_t>& ids) {
        ids.reserve(kPerThread);
        for (int i = 0; i < kPerThread; ++i)
            ids.push_back(factory.createMessage(nullptr, test::kPingType)->id());
    };
    std::thread a(make, std::ref(first));
    std::thread b(make, std::ref(second));
    a.join();
    b.join();
    std::vector<std::uint32_t> all = first;
    all.insert(all.end(), second.begin(), second.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.front(), 1u);
    EXPECT_EQ(all.back(), 2u * kPerThread);
}

TEST(CoreRegistry, UnknownTypes)
{
    CMessageFactory& factory = CMessageFactory::instance();
    EXPECT_EQ(errorOf([&] { factory.createMessage(nullptr, 718); }), "ERROR: Trying create message of unknown type");

    for (const Bytes& bytes : {Bytes{0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, Bytes{0x63, 0x00}, Bytes{0x01}, Bytes{}})
    {
        SCOPED_TRACE(test::hex(bytes));
        CInStream in(bytes.data(), bytes.size(), 248);
        EXPECT_EQ(errorOf([&] { factory.readMessage(nullptr, in); }),
                  "ERROR: Trying restore from stream message of unknown type");
    }
}

TEST(CoreRegistry, DuplicateTypeIsRefused)
{
    CMessageFactory factory;
    EXPECT_EQ(errorOf([&] { factory.registerMessage(std::make_unique<CMessageDescriptor>(test::kResultType, "Other")); }),
              "ERROR: Message type already exists!!!");
    EXPECT_EQ(factory.findDescriptor(test::kResultType)->name(), "Result");
    EXPECT_EQ(factory.findDescriptor("Other"), nullptr);

    // A second type under a known name takes the name; the first stays reachable by type.
    factory.registerMessage(std::make_unique<CMessageDescriptor>(500, "Result"));
    EXPECT_EQ(factory.findDescriptor("Result")->type(), 500u);
    EXPECT_EQ(factory.findDescriptor(test::kResultType)->name(), "Result");
}

TEST(CoreRegistry, ErrorsWhileReadingDeleteTheHalfReadMessage)
{
    // Gated at 248: tableId, since233, since186, amount240, then a vector count of 10001.
    const Bytes bytes{0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x27};
    CInStream in(bytes.data(), bytes.size(), 248);
    EXPECT_EQ(errorOf([&] { CMessageFactory::instance().readMessage(nullptr, in); }),
              "ERROR: The maximum length of serialized vector exceed");

    const Bytes badText{0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0xFF};
    CInStream textIn(badText.data(), badText.size(), 232);
    EXPECT_THROW(CMessageFactory::instance().readMessage(nullptr, textIn), zad::base::EUtf8EncodingException);
}

}  // namespace
}  // namespace Poker::zad_registry_test
