#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{

// What the data model (or a window) tells the user interface: a type code (notification_types.h),
// named text parameters and, for message events, the received message, the request a reply
// answers, the window that asked and a list of 32-bit values. The producer builds it completely
// and pushes it; from then on it is read-only, shared by the sinks and deleted with the last one.
class CNotification
{
public:
    using Params = std::map<zad::base::CStringUtf8, zad::base::CStringUtf8>;

    explicit CNotification(std::int32_t type);
    CNotification(std::int32_t type, std::uint32_t objectId);
    CNotification(std::int32_t type, std::uint32_t objectId, void* requester);
    CNotification(std::int32_t type, void* requester);
    ~CNotification();
    CNotification(const CNotification&) = delete;
    CNotification& operator=(const CNotification&) = delete;

    std::int32_t type() const noexcept { return m_type; }

    // The value, or the empty text when the name is absent.
    zad::base::CStringUtf8 param(const zad::base::CStringUtf8& name) const;
    void setParam(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value);
    // The parameter read as a decimal number: 0 when absent, empty or not wholly a number.
    std::int32_t intValue(const zad::base::CStringUtf8& name) const;
    std::uint32_t uintValue(const zad::base::CStringUtf8& name) const;
    void setIntValue(const zad::base::CStringUtf8& name, std::int32_t value);
    void setUIntValue(const zad::base::CStringUtf8& name, std::uint32_t value);
    const Params& params() const noexcept { return m_params; }

    // The standard parameters "objectId", "intParam", "uintParam" and "tag".
    std::uint32_t objectId() const { return uintValue(kObjectId); }
    void setObjectId(std::uint32_t value) { setUIntValue(kObjectId, value); }
    std::int32_t intParam() const { return intValue(kIntParam); }
    void setIntParam(std::int32_t value) { setIntValue(kIntParam, value); }
    std::uint32_t uintParam() const { return uintValue(kUIntParam); }
    void setUIntParam(std::uint32_t value) { setUIntValue(kUIntParam, value); }
    zad::base::CStringUtf8 tag() const { return param(kTag); }
    void setTag(const zad::base::CStringUtf8& value) { setParam(kTag, value); }

    // The received message (owned), or null.
    const CMessage* message() const noexcept { return m_message.get(); }
    void setMessage(std::unique_ptr<CMessage> message);
    // For a reply: the copy of the request it answers (owned), or null.
    const CMessage* request() const noexcept { return m_request.get(); }
    void setRequest(std::unique_ptr<CMessage> request);
    // The window or sink that asked; never dereferenced here.
    void* requester() const noexcept { return m_requester; }
    void setRequester(void* requester) noexcept { m_requester = requester; }

    const std::vector<std::uint32_t>& ids() const noexcept { return m_ids; }
    void setIds(std::vector<std::uint32_t> ids) { m_ids = std::move(ids); }
    bool hasId(std::uint32_t value) const;

    static constexpr const char* kObjectId = "objectId";
    static constexpr const char* kIntParam = "intParam";
    static constexpr const char* kUIntParam = "uintParam";
    static constexpr const char* kTag = "tag";

private:
    std::int32_t m_type;
    Params m_params;
    std::unique_ptr<CMessage> m_message;
    std::unique_ptr<CMessage> m_request;
    void* m_requester = nullptr;
    std::vector<std::uint32_t> m_ids;
};

}  // namespace Poker::cdm
