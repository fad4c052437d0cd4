#pragma once

#include <cstdint>
#include <memory>

#include "base/configurable.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace zad::base::logging
{

// An output of the logging system. The manager owns the appenders, writes a line to one only
// when the line's level is at least the appender's level, and always holds its own lock while
// it writes (an appender's own lock comes after it).
class IAppender : public config::IConfigurable, private NoCopy
{
public:
    IAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder);
    ~IAppender() override;

    // `text` is zero-terminated; `length` counts its bytes without the zero.
    virtual void write(const char* text, std::uint32_t length) = 0;

    const CStringUtf8& baseFolder() const noexcept { return m_baseFolder; }
    const CStringUtf8& name() const noexcept { return m_name; }
    std::int32_t level() const noexcept { return m_level; }

protected:
    CStringUtf8 m_baseFolder;
    CStringUtf8 m_name;
    std::int32_t m_level;
};

// Creates the appenders of one type name ("console", "file", "rollup-file").
class IAppenderFactory
{
public:
    virtual ~IAppenderFactory();
    virtual std::unique_ptr<IAppender> create(const CStringUtf8& name, std::int32_t level,
                                              const CStringUtf8& baseFolder) = 0;
};

}  // namespace zad::base::logging
