// The mini-config loader over any document: it loads, or refuses and keeps what it had.

#include <cstdint>
#include <string>

#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "config/core/value_text_converters.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    initValueTextConverters();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zad::base::xml::CXmlDocument document;
    try
    {
        document.parse(reinterpret_cast<const char*>(data), size);
        document.root();
    }
    catch (const zad::base::EException&)
    {
        return 0;
    }
    CMiniConfig config;
    try
    {
        config.load(document.root());
    }
    catch (const zad::base::EException&)
    {
        return 0;
    }
    // What windows ask of a loaded configuration.
    for (std::int32_t gameType = 0; gameType < 4; ++gameType)
    {
        config.allowedStakesForGameType(gameType, false);
        config.allowedSeatsForGameType(gameType);
        config.isChineseScoringMethodAllowed(gameType);
    }
    config.values();
    return 0;
}
