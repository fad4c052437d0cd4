/*
 * Checks that a notification keeps its parameters as texts in one map, with typed setters and
 * getters converting on the way in and out. Besides the map it carries a type, a requester
 * pointer, a list of ids, and an owned message and request. Reading is forgiving: an absent or
 * malformed number is 0 and an absent text is empty. The ownership tests watch the live count of
 * CountedMessage to see when the carried messages are deleted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_notification_test
{
namespace
{

using cdmtest::CountedMessage;
using zad::base::CStringUtf8;

struct NumberCase
{
    const char* stored;  // null: the parameter is absent
    std::int32_t asInt;
    std::uint32_t asUInt;
};

TEST(NotificationTest, NumberParametersReadWholeDecimalsOrZero)
{
    // The whole text must be a number that fits the type asked for, otherwise the result is 0. So
    // "12ab" is not read as 12, and "-5" does not wrap round when read unsigned. "2147483648" is
    // one past the signed maximum and is lost only to intValue, while "4294967296" is too large
    // for both.
    const NumberCase cases[] = {
        {"12", 12, 12},
        {"12ab", 0, 0},
        {nullptr, 0, 0},
        {"", 0, 0},
        {"-5", -5, 0},
        {"2147483647", 2147483647, 2147483647u},
        {"2147483648", 0, 2147483648u},
        {"4294967296", 0, 0},
        {"abc", 0, 0},
    };
    for (const NumberCase& c : cases)
    {
        CNotification notification(NTLocalNotification);
        // Absent and empty are separate cases here, though both have to read as 0.
        if (c.stored != nullptr)
            notification.setParam("value", c.stored);
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(absent)");
        EXPECT_EQ(notification.intValue("value"), c.asInt);
        EXPECT_EQ(notification.uintValue("value"), c.asUInt);
    }
}

TEST(NotificationTest, StandardParametersAreDecimalTextsUnderTheirNames)
{
    CNotification notification(NTTableWindowOpened);
    // This id lies above the signed 32-bit maximum, so it would come back wrong if it passed
    // through a signed integer.
    notification.setObjectId(4000000000u);
    notification.setIntParam(-17);
    notification.setUIntParam(9);
    notification.setTag("lobby");
    EXPECT_EQ(notification.param("objectId"), CStringUtf8("4000000000"));
    EXPECT_EQ(notification.param("intParam"), CStringUtf8("-17"));
    EXPECT_EQ(notification.param("uintParam"), CStringUtf8("9"));
    EXPECT_EQ(notification.param("tag"), CStringUtf8("lobby"));
    EXPECT_EQ(notification.objectId(), 4000000000u);
    EXPECT_EQ(notification.intParam(), -17);
    EXPECT_EQ(notification.uintParam(), 9u);
    EXPECT_EQ(notification.tag(), CStringUtf8("lobby"));
    EXPECT_EQ(notification.param("absent"), CStringUtf8());

    // The typed accessors and the generic ones share the same entry, so writing "tag" by name
    // changes what tag() returns. The size stays at four because the entry is replaced, and
    // because reading the absent parameter above did not insert one.
    notification.setParam("tag", "game");
    EXPECT_EQ(notification.tag(), CStringUtf8("game"));
    EXPECT_EQ(notification.params().size(), 4u);
}

TEST(NotificationTest, ConstructorsSetOnlyWhatTheyName)
{
    int window = 0;
    struct Case
    {
        CNotification notification;
        std::uint32_t objectId;
        bool hasObjectId;
        void* requester;
    };
    // The last case gives a requester but no object id; objectId() then reads 0 although nothing
    // is stored.
    Case cases[] = {
        {CNotification(NTGoToTable), 0, false, nullptr},
        {CNotification(NTGoToTable, 77u), 77, true, nullptr},
        {CNotification(NTGoToTable, 77u, &window), 77, true, &window},
        {CNotification(NTGoToTable, static_cast<void*>(&window)), 0, false, &window},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.notification.type(), NTGoToTable);
        EXPECT_EQ(c.notification.objectId(), c.objectId);
        // The map is asked directly because objectId() cannot tell an absent id from a stored 0.
        EXPECT_EQ(c.notification.params().count("objectId"), c.hasObjectId ? 1u : 0u);
        EXPECT_EQ(c.notification.requester(), c.requester);
        EXPECT_EQ(c.notification.message(), nullptr);
        EXPECT_EQ(c.notification.request(), nullptr);
        EXPECT_TRUE(c.notification.ids().empty());
    }
}

TEST(NotificationTest, IdListAnswersMembership)
{
    CNotification notification(NTMessageReceived);
    // Zero is an ordinary id and not a wildcard: an empty list does not contain it, and it matches
    // once it has been listed.
    EXPECT_FALSE(notification.hasId(0));
    notification.setIds({'H', 'O', 0});
    EXPECT_TRUE(notification.hasId('O'));
    EXPECT_TRUE(notification.hasId(0));
    EXPECT_FALSE(notification.hasId('S'));
}

TEST(NotificationTest, ReplyDeletesItsMessagesWithTheLastHolder)
{
    const int before = CountedMessage::alive().load();
    // Only the address of this variable matters; it serves as an opaque requester.
    int window = 0;
    auto reply = std::make_unique<CNotification>(NTRequestReply, 5u, &window);
    // Different message types are used so that a mix-up of reply and request would show.
    reply->setMessage(std::make_unique<CountedMessage>(1));
    reply->setRequest(std::make_unique<CountedMessage>(11));
    ASSERT_EQ(CountedMessage::alive().load(), before + 2);
    EXPECT_EQ(reply->message()->type(), 1u);
    EXPECT_EQ(reply->request()->type(), 11u);

    // As the pump shares it between two sinks.
    std::shared_ptr<const CNotification> first(std::move(reply));
    std::shared_ptr<const CNotification> second = first;
    // Dropping one holder must leave both messages alive, since the other still refers to the same
    // notification.
    first.reset();
    EXPECT_EQ(CountedMessage::alive().load(), before + 2);
    second.reset();
    EXPECT_EQ(CountedMessage::alive().load(), before);
}

TEST(NotificationTest, ReplacingAMessageDeletesTheOldOne)
{
    const int before = CountedMessage::alive().load();
    CNotification notification(NTMessageReceived);
    notification.setMessage(std::make_unique<CountedMessage>(1));
    notification.setMessage(std::make_unique<CountedMessage>(26));
    // The first message is already gone while the notification still lives, so replacing does not
    // pile up messages until destruction.
    EXPECT_EQ(CountedMessage::alive().load(), before + 1);
    EXPECT_EQ(notification.message()->type(), 26u);
}

}  // namespace
}  // namespace Poker::cdm::zad_notification_test
