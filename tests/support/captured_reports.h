/*
 * Turns event reports on while an object lives and hands out those captured since; switch and list
 * are process-wide.
 */
#pragma once

#include <vector>

#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"

namespace zad::test
{

// Event reports switched on and captured for the test's lifetime.
class CapturedReports
{
public:
    CapturedReports()
    {
        zad::base::logging::CEventReportSettings::instance().setEnabled(true);
        zad::base::logging::reporter::clearCapturedEvents();
    }
    ~CapturedReports()
    {
        // Off before the clearing, so that nothing is captured after the list is emptied.
        zad::base::logging::CEventReportSettings::instance().setEnabled(false);
        zad::base::logging::reporter::clearCapturedEvents();
    }
    std::vector<zad::base::logging::reporter::CValue> events() const
    {
        return zad::base::logging::reporter::capturedEvents();
    }
};

}  // namespace zad::test
