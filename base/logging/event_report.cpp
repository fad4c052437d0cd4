/*
 * Collects the data of an error report and sends it from the destructor, so no explicit send call
 * is needed. The destructor checks the process-wide settings, builds a message event, adds extras
 * and tags, and hands it to the reporter. The settings have one shared instance, whose lock guards
 * the tag map, while the enabled switch is atomic.
 */
#include "base/logging/event_report.h"

#include <string>

namespace zad::base::logging
{

CEventReport::CEventReport(std::int32_t level) : m_level(level), m_message(static_cast<std::size_t>(256)) {}

CEventReport::~CEventReport()
{
    // Destructors are noexcept by default, so an exception that got out of here would end the
    // process.
    try
    {
        CEventReportSettings& settings = CEventReportSettings::instance();
        if (!settings.enabled())
            return;
        reporter::CValue event = reporter::newMessageEvent(m_level, nullptr, m_message.c_str());
        if (!m_extras.isNull())
            event.setByKey("extra", m_extras);
        // Copied under the lock, applied without it.
        const std::map<CStringUtf8, CStringUtf8> tags = settings.tags();
        for (const auto& [key, value] : tags)
            reporter::setTag(key.c_str(), value.c_str());
        reporter::captureEvent(std::move(event));
    }
    catch (...)
    {
        // The reporter's failures are not the caller's business.
    }
}

CEventReport& addCrashReportField(CEventReport& report, const CStringUtf8& key, const CStringUtf8& value)
{
    // Bound by reference so that creating the object below changes the report itself, not a copy.
    reporter::CValue& extras = report.extras();
    if (extras.isNull())
        extras = reporter::CValue::newObject();
    extras.setByKey(std::string(key.c_str(), key.size()), reporter::CValue::newString(std::string(value.c_str(), value.size())));
    return report;
}

CEventReportSettings& CEventReportSettings::instance()
{
    // Never destroyed: reports may be sent from static destructors.
    static CEventReportSettings* settings = new CEventReportSettings();
    return *settings;
}

void CEventReportSettings::setTag(const CStringUtf8& key, const CStringUtf8& value)
{
    CCriticalSectionLock lock(m_lock);
    m_tags[key] = value;
}

void CEventReportSettings::clearTags()
{
    CCriticalSectionLock lock(m_lock);
    m_tags.clear();
}

std::map<CStringUtf8, CStringUtf8> CEventReportSettings::tags() const
{
    CCriticalSectionLock lock(m_lock);
    return m_tags;
}

}  // namespace zad::base::logging
