#pragma once

#include <cstdint>

#include "base/critical_section.h"
#include "base/logging/appender.h"
#include "base/string_utf8.h"

namespace zad::base::logging
{

// The manager's start-up buffer ("InitLogger"): keeps the lines logged before the first
// configuration. Bounded: once the text would reach 1 MiB it keeps its newest 524,288 characters.
class CBufferAppender : public IAppender
{
public:
    static constexpr std::size_t kLimitBytes = 1048576;
    static constexpr std::size_t kKeptCharacters = 524288;

    CBufferAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder);
    ~CBufferAppender() override;

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    // Appends the text up to its zero byte; text that is not UTF-8 raises EUtf8EncodingException.
    void write(const char* text, std::uint32_t length) override;

    bool empty() const;
    CStringUtf8 text() const;
    // Returns the buffered text and empties the buffer.
    CStringUtf8 take();

private:
    mutable CCriticalSection m_lock;
    CStringUtf8 m_text;
};

}  // namespace zad::base::logging
