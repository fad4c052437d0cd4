#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/appender.h"

namespace zad::base::logging
{

// Writes each line and one more line feed to standard output (type "console").
class CConsoleAppender : public IAppender
{
public:
    using IAppender::IAppender;
    ~CConsoleAppender() override;

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void writeConfig(xml::CXmlWriter& writer) override;
    void write(const char* text, std::uint32_t length) override;
};

class CConsoleAppenderFactory : public IAppenderFactory
{
public:
    std::unique_ptr<IAppender> create(const CStringUtf8& name, std::int32_t level,
                                      const CStringUtf8& baseFolder) override;
};

}  // namespace zad::base::logging
