#pragma once

#include <cstdint>

#include "base/logging/appender.h"
#include "base/string_utf8.h"

namespace zad::base::logging
{

// Reports lines to the system log as error entries of an event source. The manager uses one,
// "FailAppender", at shutdown for a start-up text that no appender took.
//
// The entries go to syslog, or, when the environment variable ZAD_SYSTEM_LOG_FILE names a file,
// are appended to that file as "<error source=NAME length=N>\n" + text + "\n</error>\n".
class CSystemAppender : public IAppender
{
public:
    static constexpr const char* kRedirectVariable = "ZAD_SYSTEM_LOG_FILE";

    // Registers the event source; when that fails the appender ignores every line.
    CSystemAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder,
                    const CStringUtf8& source);
    ~CSystemAppender() override;

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    // One error entry with the text up to its zero byte.
    void write(const char* text, std::uint32_t length) override;

    bool isRegistered() const noexcept { return m_registered; }

private:
    CStringUtf8 m_source;
    CStringUtf8 m_redirectPath;
    bool m_registered = false;
};

}  // namespace zad::base::logging
