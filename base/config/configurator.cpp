#include "base/config/configurator.h"

#include <exception>

#include "base/configurable.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/system/base_loggers.h"
#include "base/system/type_name.h"
#include "base/xml/xml_elem.h"

namespace zad::base::config
{

namespace
{

void configuratorLogLine(std::int32_t level, const CStringUtf8& text)
{
    system::ILogChannel& logger = system::configLogger();
    if (logger.level() <= level)
        logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

CStringUtf8 itemText(const char* before, const CConfigurator::Item& item, const char* after)
{
    CStringUtf8 text(256);
    text.append(before);
    text += item.name;
    text.append(after);
    return text;
}

}  // namespace

CConfigurator& CConfigurator::instance()
{
    static CConfigurator configurator;
    return configurator;
}

CConfigurator::CConfigurator() = default;

CConfigurator::~CConfigurator() = default;

void CConfigurator::addItem(const CStringUtf8& name, const CStringUtf8& path, IConfigurable* item, bool flag,
                            bool mandatory)
{
    m_items.push_back(Item{name, path, item, flag, mandatory});
}

void CConfigurator::configure(const xml::CXmlElem& root)
{
    configuratorLogLine(logging::kLevelInfo, CStringUtf8("Configuring started"));
    for (const Item& item : m_items)
        configureItem(root, item);
    configuratorLogLine(logging::kLevelInfo, CStringUtf8("Configuring finished"));
}

void CConfigurator::configureItem(const xml::CXmlElem& root, const Item& item)
{
    try
    {
        if (item.mandatory || root.hasPath(item.path))
        {
            CStringUtf8 text = itemText("Configuring item '", item, "' from ");
            text += item.path;
            configuratorLogLine(logging::kLevelInfo, text);
            const xml::CXmlElem element = root.childByPath(item.path);
            if (item.item)
                item.item->configure(element);
            configuratorLogLine(logging::kLevelInfo, itemText("Configured item '", item, "'"));
        }
        else
        {
            CStringUtf8 text = itemText("Configuring item '", item, "' from ");
            text += item.path;
            text.append(" not found, use defaults");
            configuratorLogLine(logging::kLevelWarn, text);
        }
    }
    catch (const std::exception& error)
    {
        try
        {
            CStringUtf8 errorText;
            system::appendPrintable(errorText, error.what());
            CStringUtf8 text = itemText("Can't configure item '", item, "' from ");
            text += item.path;
            text.append(" [");
            text += errorText;
            text.append("]");
            configuratorLogLine(logging::kLevelError, text);

            logging::CEventReport report(logging::reporter::kLevelError);
            report.message().append("Can't configure item");
            logging::addCrashReportField(report, CStringUtf8("itemName"), item.name);
            logging::addCrashReportField(report, CStringUtf8("itemPath"), item.path);
            logging::addCrashReportField(report, CStringUtf8("error"), errorText);
        }
        catch (...)
        {
            // The item's own error is the one to raise.
        }
        throw;
    }
}

}  // namespace zad::base::config
