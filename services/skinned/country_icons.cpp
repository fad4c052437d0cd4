#include "services/skinned/country_icons.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "datamodel/countries_cache.h"
#include "gui/res_loader.h"
#include "scl/image.h"
#include "scl/image_list.h"

namespace Poker::cc
{

namespace logging = zad::base::logging;
using Poker::scl::CImage;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// A global, so that it is bound when the logging configuration is read.
logging::CLogger g_countryIconsLogger("CC.CountryIcons");

logging::CLogger& countryIconsLogger()
{
    return g_countryIconsLogger;
}

void log(std::int32_t level, const CStringUtf8& text)
{
    if (countryIconsLogger().level() <= level)
        countryIconsLogger().log(level, text.c_str());
}

CStringUtf8 asciiUpper(const CStringUtf8& text)
{
    std::string bytes(text.c_str(), text.size());
    for (char& c : bytes)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return CStringUtf8(bytes.c_str());
}

void reportError(const char* what)
{
    CStringUtf8 text("Error loading Country Icons: ");
    text += what;
    log(logging::kLevelError, text);
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += "Error loading Country Icons";
    logging::addCrashReportField(report, "error", CStringUtf8(what));
}

}  // namespace

CCountryIcons::CCountryIcons(const Poker::gui::CResLoader& skin, const CStringUtf8& path,
                             const Poker::cdm::CCountriesCache& countries)
{
    load(skin, path, countries);
}

void CCountryIcons::load(const Poker::gui::CResLoader& skin, const CStringUtf8& path,
                         const Poker::cdm::CCountriesCache& countries)
{
    // Cleared before the checks, so a reload that finds nothing does not leave the previous skin's
    // flags behind.
    m_icons.clear();
    m_defaultIcon.reset();
    if (countries.isEmpty() || path.empty())
        return;
    try
    {
        if (!skin.hasNode(path))
            return;
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // No description loaded: no skin, no flags.
        return;
    }
    // Skins come with updates: a typo in one row must not end the skin's loading, so a bad number
    // or a row outside the picture is treated like any other skin error.
    try
    {
        read(skin, path, countries);
    }
    catch (const zad::base::xml::EXmlException& error)
    {
        reportError(error.what());
        return;
    }
    catch (const zad::base::EConversionException& error)
    {
        reportError(error.what());
        return;
    }
    catch (const std::out_of_range& error)
    {
        reportError(error.what());
        return;
    }
    CStringUtf8 text("Country Icons: loaded ");
    text << static_cast<std::int32_t>(m_icons.size());
    text += " items";
    log(logging::kLevelInfo, text);
}

void CCountryIcons::read(const Poker::gui::CResLoader& skin, const CStringUtf8& path,
                         const Poker::cdm::CCountriesCache& countries)
{
    Poker::scl::CImageList matrix;
    // No matrix is not an error here: load goes on to log 0 items.
    if (!skin.loadImageMatrix(path, matrix, "icons"))
        return;
    const CXmlElem rows = skin.findNode(path + "/rows");
    std::int32_t counted = 0;
    for (const TiXmlElement* child = rows.node()->FirstChildElement("row"); child != nullptr;
         child = child->NextSiblingElement("row"))
    {
        const CXmlElem row(child);
        if (!row.hasAttribute("code"))
            continue;
        const CStringUtf8 code = asciiUpper(row.attribute("code").value());
        // Without "idx" a row takes its place among the rows that have a code. For US, an unknown
        // code, CA with idx 5 and DE, the matrix rows used are 0, none, 5 and 3: the unknown row
        // and the idx row still advance the count.
        const std::int32_t index = row.hasAttribute("idx") ? row.attribute("idx").value().toInt32() : counted;
        // An id of 0 marks a code the cache does not know. A code named twice keeps its last
        // picture.
        if (countries.getCountryByCode(code).m_id != 0)
            m_icons[code] = std::make_shared<CImage>(matrix.at(0, index));
        else if (code == CStringUtf8("??"))
            m_defaultIcon = std::make_shared<CImage>(matrix.at(0, index));
        ++counted;
    }
}

std::shared_ptr<CImage> CCountryIcons::getIcon(const CStringUtf8& code) const
{
    // The code is not upper-cased here: "us" misses the key "US" and gets the default picture. The
    // shared pointer keeps a picture alive for its holder after the next load.
    const auto found = m_icons.find(code);
    return found != m_icons.end() ? found->second : m_defaultIcon;
}

}  // namespace Poker::cc
