/*
 * Checks how a set of country pictures is filled from a skin node and a country cache, which codes
 * then give a picture, and what reaches the log. The fixture sends the 'CC.CountryIcons' logger
 * into a memory buffer and fills the cache with DE, US and RU. Pictures are told apart by colour,
 * since the rows of the test flag sheet differ in it. Reading the buffer also empties it, so a
 * test sees only what was logged since SetUp() or since its last reading.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <memory>
#include <string>
#include <vector>

#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "datamodel/countries_cache.h"
#include "scl/image.h"
#include "services/skinned/country_icons.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/support/captured_reports.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_country_icons_test
{

using Poker::cc::CCountryIcons;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// The rows of tests/fixtures/skin's flags.png, top to bottom.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0, 0, 0);
const QColor kRed(0xD0, 0, 0);
const QColor kBlue(0, 0, 0xD0);

// Borrowed: create() hands the owning pointer to its caller, so this one is good only while that
// appender lives.
logging::CBufferAppender* g_buffer = nullptr;

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        // The address is taken before the return moves ownership away; the object itself stays
        // where it is on the heap.
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

// The centre pixel stands for the whole picture. No image gives an invalid QColor, so a missing
// picture shows up as a failed comparison and not as a crash.
QColor colorOf(const std::shared_ptr<Poker::scl::CImage>& image)
{
    if (!image)
        return QColor();
    const QImage picture = image->pixmap().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

class CountryIcons : public skin_test::ClientSkinTest
{
protected:
    static void SetUpTestSuite()
    {
        // The static function here hides the one of the base class, so that one has to be called
        // by name.
        skin_test::ClientSkinTest::SetUpTestSuite();
        // Once per process: the suite may run again in the same process. The type name is this file's
        // own, since the logging manager's types are the whole process's.
        static const bool registered = [] {
            logging::CLoggingManager::instance().registerFactory("country_icons_buffer", std::make_unique<BufferFactory>());
            return true;
        }();
        (void)registered;
    }

    void SetUp() override
    {
        skin_test::ClientSkinTest::SetUp();
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8("<logging appenders='b' level='debug'><appender name='b' type='country_icons_buffer'/>"
                                   "<logger prefix='CC.CountryIcons' appenders='b' level='info'/></logging>"));
        // The factory must be registered by now, because the configuration asks for its type by
        // name. On a first run the assertion stops the test before an unset g_buffer is used.
        logging::CLoggingManager::instance().configure(document.root());
        ASSERT_NE(g_buffer, nullptr);
        // Drops what was logged up to here, so that a test may expect an empty log.
        g_buffer->take();
        std::vector<Poker::CCountryInfo> countries;
        const char* const codes[] = {"DE", "US", "RU"};
        // DE gets id 1, US 2 and RU 3. Codes such as FR and XX stay unknown to the cache.
        std::uint32_t id = 1;
        for (const char* code : codes)
        {
            Poker::CCountryInfo country;
            country.m_id = id++;
            country.m_isoCode = code;
            country.m_name = CStringUtf8("Country ") + code;
            countries.push_back(country);
        }
        m_countries.setCountries(countries);
    }
    std::string logged() const
    {
        const CStringUtf8 text = g_buffer->take();
        return std::string(text.c_str(), text.size());
    }

    Poker::cdm::CCountriesCache m_countries;
};

TEST_F(CountryIcons, RowsAreCountedOrNamedByIdx)
{
    struct Case
    {
        const char* code;
        QColor color;  // invalid for no picture
    };
    struct Node
    {
        const char* path;
        std::size_t count;
        std::vector<Case> cases;
    };
    // From the top the sheet is white, black, red, blue. In the second node DE is red, the third
    // row, and US blue, the fourth: "xx" uses up a row of the sheet without adding to count().
    const Node nodes[] = {
        // "ru" and "us" carry "idx"; a row without "code" is not counted.
        {"/country-flags", 3, {{"DE", kBlack}, {"RU", kBlue}, {"US", kRed}, {"??", kWhite}, {"de", kWhite}, {"FR", kWhite}}},
        // "xx" is unknown to the server but counted: "de" is the third counted row.
        {"/flag-cases/counted", 2, {{"DE", kRed}, {"US", kBlue}, {"XX", kWhite}, {"RU", kWhite}}},
    };
    for (const Node& node : nodes)
    {
        CCountryIcons icons(m_loader, node.path, m_countries);
        EXPECT_EQ(icons.count(), node.count) << node.path;
        for (const Case& c : node.cases)
            EXPECT_EQ(colorOf(icons.getIcon(c.code)), c.color) << node.path << " " << c.code;
    }
    // Both sets have logged by now; the line looked for is that of the second node, whose count is
    // 2.
    const std::string lines = logged();
    EXPECT_NE(lines.find("Country Icons: loaded 2 items"), std::string::npos) << lines;
}

TEST_F(CountryIcons, NothingToReadLeavesTheSetEmptyAndSilent)
{
    Poker::cdm::CCountriesCache empty;
    CCountryIcons icons(m_loader, "/country-flags", empty);
    EXPECT_EQ(icons.count(), 0u);
    EXPECT_EQ(icons.getIcon("DE"), nullptr);
    icons.load(m_loader, "/no-such-node", m_countries);
    EXPECT_EQ(icons.count(), 0u);
    icons.load(m_loader, "", m_countries);
    EXPECT_EQ(icons.getIcon("??"), nullptr);
    // Nothing has read the buffer since SetUp(), so this one check covers all three loads.
    EXPECT_EQ(logged(), "");
}

// A faulty node must not throw out of the constructor. It gives an error line and a single report,
// and the missing code gets null here, not the white picture.
TEST_F(CountryIcons, SkinErrorsAreLoggedAndKeepTheRowsBefore)
{
    struct Case
    {
        const char* path;
        std::vector<const char*> kept;
        const char* missing;
    };
    const Case cases[] = {
        {"/flag-cases/bad_idx", {"DE"}, "US"},
        {"/flag-cases/beyond", {"DE"}, "RU"},
        {"/flag-cases/no_rows", {}, "DE"},
    };
    for (const Case& c : cases)
    {
        zad::test::CapturedReports reports;
        // Declared outside the macro, since the set has to outlive the statement that
        // ASSERT_NO_THROW wraps.
        std::unique_ptr<CCountryIcons> icons;
        ASSERT_NO_THROW(icons = std::make_unique<CCountryIcons>(m_loader, c.path, m_countries)) << c.path;
        EXPECT_EQ(icons->count(), c.kept.size()) << c.path;
        for (const char* code : c.kept)
            EXPECT_NE(icons->getIcon(code), nullptr) << c.path << " " << code;
        EXPECT_EQ(icons->getIcon(c.missing), nullptr) << c.path;
        const std::string text = logged();
        EXPECT_NE(text.find("Error loading Country Icons: "), std::string::npos) << c.path;
        EXPECT_EQ(text.find("Country Icons: loaded"), std::string::npos) << c.path;
        const auto events = reports.events();
        ASSERT_EQ(events.size(), 1u) << c.path;
    }
    // A later good load replaces the partial set.
    CCountryIcons icons(m_loader, "/flag-cases/beyond", m_countries);
    icons.load(m_loader, "/country-flags", m_countries);
    // The partial set held DE alone, so 3 means that US and RU came in and DE is not counted
    // twice.
    EXPECT_EQ(icons.count(), 3u);
}

}  // namespace

}  // namespace zad_country_icons_test
