// The converters document the server sends: it configures the converters, or ends at the first
// error with the converters before it configured and the rest as they were.

#include <cstdint>

#include "base/exception.h"
#include "base/str_format.h"
#include "base/xml/xml_document.h"
#include "config/core/value_text_converter.h"
#include "config/core/value_text_converters.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every input starts from the built-in tables, as the program does at each login.
    initValueTextConverters();
    zad::base::xml::CXmlDocument document;
    try
    {
        document.parse(reinterpret_cast<const char*>(data), size);
        configureValueTextConverters(document.root());
    }
    catch (const zad::base::EException&)
    {
    }
    // Whatever was configured converts values into texts for the windows.
    for (CValueTextConverter* converter : valueTextConverters())
    {
        for (std::int32_t value = -1; value < 4; ++value)
        {
            const CValueTextConverterItem item = converter->item(value);
            zad::base::strFormat(item.format, item.text);
        }
    }
    return 0;
}
