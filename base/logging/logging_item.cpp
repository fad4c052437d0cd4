#include "base/logging/logging_item.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "base/exception.h"
#include "base/logging/logger.h"

namespace zad::base::logging
{

namespace
{
// Length of the text part: at most kMaxLineTextBytes, cut before a character that the limit
// would split, so a long text stays well-formed UTF-8.
std::size_t boundedTextLength(const char* text)
{
    std::size_t length = ::strnlen(text, kMaxLineTextBytes);
    if (length < kMaxLineTextBytes)
        return length;
    // text[length] exists: the text is at least that long. Step back over the continuation
    // bytes of the character that crosses the limit (a sequence has at most 5 of them).
    std::size_t cut = length;
    while (cut > 0 && length - cut < 5 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

char* put(char* out, const char* bytes, std::size_t count)
{
    std::memcpy(out, bytes, count);
    return out + count;
}
}  // namespace

CLoggingItem::CLoggingItem(const CLogger& logger, std::uint32_t capacity) noexcept
    : m_logger(&logger), m_capacity(capacity)
{
}

void CLoggingItem::release() noexcept
{
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        this->~CLoggingItem();
        ::operator delete(static_cast<void*>(this));
    }
}

CLoggingItemPtr CLoggingItem::format(const CLogger& logger, std::uint32_t level, const char* text,
                                     std::uint32_t threadId, const CStringUtf8& dateTime)
{
    const char* levelName = levelLineName(level);
    if (levelName == nullptr)
    {
        CStringUtf8 message(256);
        message.append("Wrong level value: ");
        message << static_cast<std::int32_t>(level);
        throw ELoggingException(message);
    }
    if (text == nullptr)
        text = "";
    const std::size_t textLength = boundedTextLength(text);
    const CStringUtf8& name = logger.name();
    // The fixed parts take 41 bytes with a 19-byte date-time text; 80 leaves room to spare.
    const std::size_t dateLength = dateTime.size() < 40 ? dateTime.size() : 40;
    const std::size_t capacity = name.size() + textLength + 80;

    void* memory = ::operator new(sizeof(CLoggingItem) + capacity, std::nothrow);
    if (memory == nullptr)
        return CLoggingItemPtr();
    CLoggingItem* item = new (memory) CLoggingItem(logger, static_cast<std::uint32_t>(capacity));
    CLoggingItemPtr result(item);

    char* const start = item->buffer();
    char* out = start;
    *out++ = '-';
    out = put(out, levelName, 5);
    *out++ = ':';
    *out++ = '<';
    *out++ = '*';
    std::uint32_t id = threadId % 10000;
    out[3] = static_cast<char>('0' + id % 10);
    id /= 10;
    out[2] = static_cast<char>('0' + id % 10);
    id /= 10;
    out[1] = static_cast<char>('0' + id % 10);
    id /= 10;
    out[0] = static_cast<char>('0' + id);
    out += 4;
    *out++ = '>';
    *out++ = ' ';
    out = put(out, dateTime.c_str(), dateLength);
    *out++ = ' ';
    *out++ = '[';
    out = put(out, name.c_str(), name.size());
    *out++ = ']';
    *out++ = ' ';
    out = put(out, text, textLength);
    *out++ = '\n';
    *out++ = '\n';
    *out = '\0';

    item->m_length = static_cast<std::uint32_t>(out - start);
    item->m_level = static_cast<std::int32_t>(level);
    return result;
}

std::uint32_t currentThreadId() noexcept
{
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(::gettid());
    return id;
}

}  // namespace zad::base::logging
