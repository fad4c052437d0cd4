#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "base/string_utf8.h"

namespace zad::base::logging
{

class CLogger;
class CLoggingItemPtr;

// The longest text part of a line; a longer text is cut at a character boundary before it.
constexpr std::uint32_t kMaxLineTextBytes = 1000000;

// One formatted log line on its way to the appenders, shared between the thread that logs it
// and, in the asynchronous mode, the queue that carries it. The header and the text buffer are
// one allocation of exactly the size the line needs.
class CLoggingItem
{
public:
    // Formats the line "-LEVEL:<*tttt> date-time [name] text\n\n" (thread id modulo 10000 in
    // four digits). Returns a null pointer when the buffer cannot be allocated. A level above 5
    // raises ELoggingException "Wrong level value: <n>" (n signed). A null text counts as empty.
    static CLoggingItemPtr format(const CLogger& logger, std::uint32_t level, const char* text,
                                  std::uint32_t threadId, const CStringUtf8& dateTime);

    const CLogger& logger() const noexcept { return *m_logger; }
    std::uint32_t capacity() const noexcept { return m_capacity; }
    std::int32_t level() const noexcept { return m_level; }
    // Bytes of the line up to and including the two line feeds.
    std::uint32_t length() const noexcept { return m_length; }
    // The line, zero-terminated.
    const char* text() const noexcept { return reinterpret_cast<const char*>(this + 1); }

private:
    friend class CLoggingItemPtr;
    CLoggingItem(const CLogger& logger, std::uint32_t capacity) noexcept;
    char* buffer() noexcept { return reinterpret_cast<char*>(this + 1); }
    void addRef() noexcept { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept;

    std::atomic<std::uint32_t> m_refs{1};
    const CLogger* m_logger;
    std::uint32_t m_capacity;
    std::int32_t m_level = 0;
    std::uint32_t m_length = 0;
};

// Shared (reference-counted) ownership of a CLoggingItem.
class CLoggingItemPtr
{
public:
    CLoggingItemPtr() noexcept = default;
    CLoggingItemPtr(const CLoggingItemPtr& other) noexcept : m_item(other.m_item)
    {
        if (m_item)
            m_item->addRef();
    }
    CLoggingItemPtr(CLoggingItemPtr&& other) noexcept : m_item(std::exchange(other.m_item, nullptr)) {}
    ~CLoggingItemPtr() { reset(); }
    CLoggingItemPtr& operator=(CLoggingItemPtr other) noexcept
    {
        std::swap(m_item, other.m_item);
        return *this;
    }

    void reset() noexcept
    {
        if (m_item)
            std::exchange(m_item, nullptr)->release();
    }
    CLoggingItem* get() const noexcept { return m_item; }
    CLoggingItem* operator->() const noexcept { return m_item; }
    CLoggingItem& operator*() const noexcept { return *m_item; }
    explicit operator bool() const noexcept { return m_item != nullptr; }

private:
    friend class CLoggingItem;
    explicit CLoggingItemPtr(CLoggingItem* adopted) noexcept : m_item(adopted) {}

    CLoggingItem* m_item = nullptr;
};

// The calling thread's system thread id.
std::uint32_t currentThreadId() noexcept;

}  // namespace zad::base::logging
