/*
 * Turns a caught exception into a log line and an event report. reportCaught first collects the
 * type name and message, then logs, then reports, each step in its own try block so that a failure
 * in one does not stop the next. This also keeps its noexcept promise, since an exception leaving
 * it would end the process.
 */
#include "base/logging/call_guarded.h"

#include "base/logging/base_log_channels.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/string_utf8.h"
#include "base/system/type_name.h"

namespace zad::base
{

logging::CLogger& guardLogger() noexcept
{
    return logging::baseSystemLogger();
}

void reportCaught(logging::CLogger& logger, const char* where, const std::exception* error) noexcept
{
    if (where == nullptr)
        where = "";
    // Declared outside the try blocks because both later steps use them; they may still be empty
    // if naming the error fails.
    CStringUtf8 type;
    CStringUtf8 text;
    try
    {
        if (error != nullptr)
        {
            type = system::typeName(*error);
            system::appendPrintable(text, error->what());
        }
    }
    catch (...)
    {
        // Out of memory while naming the error: the line still says where it happened.
    }

    try
    {
        // Checked first so that no line is built for a logger set to kLevelFatal or above; the
        // report below goes out regardless of this level.
        if (logger.level() <= logging::kLevelError)
        {
            CStringUtf8 line(256);
            system::appendPrintable(line, where);
            if (error != nullptr)
            {
                line.append(" Exception ");
                line += type;
                line.append(" caught. Message: ");
                line += text;
            }
            else
            {
                line.append(" Unknown exception caught.");
            }
            logger.log(static_cast<std::uint32_t>(logging::kLevelError), line.c_str());
        }
    }
    catch (...)
    {
        // A failing appender must not turn a caught error into a crash; the report still goes.
    }

    try
    {
        CStringUtf8 place;
        system::appendPrintable(place, where);
        // Its destructor does the sending at the end of this block, after the fields below are
        // added.
        logging::CEventReport report(logging::reporter::kLevelError);
        report.message() += "Exception caught";
        logging::addCrashReportField(report, "where", place);
        logging::addCrashReportField(report, "exception", error != nullptr ? type : CStringUtf8("unknown"));
        if (error != nullptr)
            logging::addCrashReportField(report, "error", text);
    }
    catch (...)
    {
        // Reports are best effort.
    }
}

}  // namespace zad::base
