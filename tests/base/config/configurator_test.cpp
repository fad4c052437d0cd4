#include "base/config/configurator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/configurable.h"
#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "tests/base/config/log_lines.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::config::zad_configurator_test
{
namespace
{

using zad::test::levelOfLine;
using zad::test::positionOfLine;

// Remembers where it was configured from; fails on request.
class CRecordingItem : public IConfigurable
{
public:
    void configure(const xml::CXmlElem& element) override
    {
        if (m_raise)
            m_raise();
        m_configuredAt.push_back(element.location().c_str());
    }
    void setDefaults() override { m_defaults = true; }
    void writeConfig(xml::CXmlWriter&) override {}

    std::function<void()> m_raise;
    std::vector<std::string> m_configuredAt;
    bool m_defaults = false;
};

class ConfiguratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document.parse(CStringUtf8("<cfg><logging level=\"info\"/><sound><volume/></sound></cfg>"));
        logging::CEventReportSettings::instance().setEnabled(true);
        logging::reporter::clearCapturedEvents();
    }
    void TearDown() override
    {
        logging::CEventReportSettings::instance().setEnabled(false);
        logging::reporter::clearCapturedEvents();
    }

    xml::CXmlElem root() const { return m_document.root(); }

    xml::CXmlDocument m_document;
};

std::string extra(const logging::reporter::CValue& event, const char* key)
{
    const logging::reporter::CValue* extras = event.get("extra");
    if (!extras)
        return "<no extras>";
    const logging::reporter::CValue* value = extras->get(key);
    return value ? value->asString() : "<missing>";
}

TEST_F(ConfiguratorTest, ConfiguresPresentItemsAndWarnsAboutAbsentOptionalOnes)
{
    CRecordingItem logging;
    CRecordingItem volume;
    CRecordingItem absent;
    CConfigurator configurator;
    configurator.addItem(CStringUtf8("Logging subsystem"), CStringUtf8("/logging"), &logging, true, true);
    configurator.addItem(CStringUtf8("Optional volume"), CStringUtf8("/sound/volume"), &volume, true, false);
    configurator.addItem(CStringUtf8("Optional skin"), CStringUtf8("/skin"), &absent, false, false);
    configurator.configure(root());

    EXPECT_EQ(logging.m_configuredAt, std::vector<std::string>{"/cfg/logging"});
    EXPECT_EQ(volume.m_configuredAt, std::vector<std::string>{"/cfg/sound/volume"});
    EXPECT_TRUE(absent.m_configuredAt.empty());
    EXPECT_FALSE(absent.m_defaults);

    EXPECT_EQ(levelOfLine("Zad.Config", "Configuring item 'Logging subsystem' from /logging"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Configured item 'Logging subsystem'"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Configuring item 'Optional volume' from /sound/volume"), "INFO ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Configuring item 'Optional skin' from /skin not found, use defaults"),
              "WARN ");
    EXPECT_EQ(levelOfLine("Zad.Config", "Configuring started"), "INFO ");
    EXPECT_LT(positionOfLine("Zad.Config", "Configured item 'Optional volume'"),
              positionOfLine("Zad.Config", "Configuring finished"));
    EXPECT_TRUE(logging::reporter::capturedEvents().empty());

    // Every pass configures again.
    configurator.configure(root());
    EXPECT_EQ(logging.m_configuredAt.size(), 2u);
    EXPECT_EQ(configurator.items().size(), 3u);
    EXPECT_TRUE(configurator.items()[0].flag);
}

TEST_F(ConfiguratorTest, AMissingMandatoryItemIsLoggedReportedAndRaised)
{
    CRecordingItem first;
    CRecordingItem mandatory;
    CRecordingItem later;
    CConfigurator configurator;
    configurator.addItem(CStringUtf8("First"), CStringUtf8("/logging"), &first, true, false);
    configurator.addItem(CStringUtf8("Network"), CStringUtf8("/network"), &mandatory, true, true);
    configurator.addItem(CStringUtf8("Later"), CStringUtf8("/sound"), &later, true, true);
    EXPECT_THROW(configurator.configure(root()), xml::EElementNotFound);

    EXPECT_EQ(first.m_configuredAt.size(), 1u);
    EXPECT_TRUE(later.m_configuredAt.empty());
    const std::string error = "CXmlElem: Child node /network not found in /cfg";
    EXPECT_EQ(levelOfLine("Zad.Config", "Can't configure item 'Network' from /network [" + error + "]"), "ERROR");

    const auto events = logging::reporter::capturedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("message")->asString(), "Can't configure item");
    EXPECT_EQ(events[0].get("level")->asString(), "error");
    EXPECT_EQ(extra(events[0], "itemName"), "Network");
    EXPECT_EQ(extra(events[0], "itemPath"), "/network");
    EXPECT_EQ(extra(events[0], "error"), error);
}

TEST_F(ConfiguratorTest, AnItemsOwnErrorPassesThroughUnchanged)
{
    struct Case
    {
        const char* name;
        const char* path;
        std::function<void()> raise;
        const char* logged;  // null: not logged
    };
    const Case cases[] = {
        {"Failing", "/logging", [] { throw logging::ELoggingException("Unknown appender type: 'x'"); },
         "Can't configure item 'Failing' from /logging [Unknown appender type: 'x']"},
        {"Odd text", "/sound", [] { throw std::runtime_error("caf\xE9"); },
         "Can't configure item 'Odd text' from /sound [caf\\xE9]"},
        {"Bad path", "sound", nullptr,
         "Can't configure item 'Bad path' from sound [CXmlParser::path: // expected in 'sound']"},
        {"Not an exception", "/sound", [] { throw 5; }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logging::reporter::clearCapturedEvents();
        CRecordingItem item;
        item.m_raise = c.raise;
        CConfigurator configurator;
        configurator.addItem(CStringUtf8(c.name), CStringUtf8(c.path), &item, true, false);
        bool raised = false;
        try
        {
            configurator.configure(root());
        }
        catch (const logging::ELoggingException& e)
        {
            raised = std::string(e.what()) == "Unknown appender type: 'x'";
        }
        catch (const std::runtime_error&)
        {
            raised = true;
        }
        catch (const xml::EXmlPathError&)
        {
            raised = true;
        }
        catch (int)
        {
            raised = true;
        }
        EXPECT_TRUE(raised);
        if (c.logged)
        {
            EXPECT_EQ(levelOfLine("Zad.Config", c.logged), "ERROR");
            EXPECT_EQ(logging::reporter::capturedEvents().size(), 1u);
        }
        else
        {
            EXPECT_FALSE(zad::test::startupContains(std::string("Can't configure item '") + c.name + "'"));
            EXPECT_TRUE(logging::reporter::capturedEvents().empty());
        }
    }
}

TEST(Configurator, OneProcessWideInstance)
{
    CConfigurator& first = CConfigurator::instance();
    EXPECT_EQ(&first, &CConfigurator::instance());
}

}  // namespace
}  // namespace zad::base::config::zad_configurator_test
