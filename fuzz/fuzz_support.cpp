#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "base/exception.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"

namespace zad::fuzz
{

void quietLogging()
{
    base::xml::CXmlDocument document;
    document.parse(base::CStringUtf8("<logging appenders=\"\" level=\"none\"/>"));
    base::logging::CLoggingManager::instance().configure(document.root());
}

void finding(const char* what, const std::string& details)
{
    std::fprintf(stderr, "FUZZ FINDING: %s\n%s\n", what, details.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace zad::fuzz
