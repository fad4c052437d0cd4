#include "base/logging/console_appender.h"

#include <cstdio>

namespace zad::base::logging
{

CConsoleAppender::~CConsoleAppender() = default;

void CConsoleAppender::configure(const xml::CXmlElem&) {}

void CConsoleAppender::setDefaults() {}

void CConsoleAppender::writeConfig(xml::CXmlWriter&) {}

void CConsoleAppender::write(const char* text, std::uint32_t)
{
    // The line already ends with two line feeds; the console gets a third.
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::unique_ptr<IAppender> CConsoleAppenderFactory::create(const CStringUtf8& name, std::int32_t level,
                                                           const CStringUtf8& baseFolder)
{
    return std::make_unique<CConsoleAppender>(name, level, baseFolder);
}

}  // namespace zad::base::logging
