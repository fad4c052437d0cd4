#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/configurable.h"
#include "base/critical_section.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logger.h"
#include "base/logging/logging_item.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "base/system/runnable.h"

namespace zad::base::system
{
class CThread;
}

namespace zad::base::logging
{

class CLogger;
class CLoggingQueue;
class IAppender;
class IAppenderFactory;

// One logger entry of the configuration: the loggers whose names begin with the prefix get the
// level and write to the named appenders. The root entry has the empty prefix.
struct CLoggerEntry
{
    CStringUtf8 prefix;
    std::vector<CStringUtf8> appenderNames;
    std::int32_t level = kLevelInfo;
};

// The process-wide logging service: knows every logger, owns the appender factories, the
// appenders and the logger entries, routes each logger's lines to its appenders, and keeps
// what is logged before the first configuration in the start-up buffer. A process that never
// hands that text to an appender reports it to the system log when it exits.
//
// Lines are written synchronously by the thread that logs them, under the manager's lock. The
// asynchronous mode (four queues and a logging thread) is dormant: only tests switch it on.
class CLoggingManager : public config::IConfigurable, public system::IRunnable, private NoCopy
{
public:
    // The process-wide manager, created on first use; shut down at process exit.
    static CLoggingManager& instance();

    CLoggingManager();
    ~CLoggingManager() override;

    // Replaces the whole configuration from a "logging" element.
    void configure(const xml::CXmlElem& element) override;
    // Configures from the built-in text: info and above of every logger to standard output.
    void setDefaults() override;
    // Writes the root entry as attributes of the element the caller has opened, then one
    // "appender" element per appender and one "logger" element per further entry.
    void writeConfig(xml::CXmlWriter& writer) override;

    // Registers an appender type; an existing type name raises
    // ELoggingException "Duplicate appender type name: <name>".
    void registerFactory(const CStringUtf8& typeName, std::unique_ptr<IAppenderFactory> factory);

    // Hands a formatted line over: written at once, or queued in the asynchronous mode.
    void handOver(CLoggingItemPtr item);
    // Writes one line to the appenders routed for its logger.
    void write(const CLoggingItem& item);

    // Routes every logger to the start-up buffer, reports a start-up text that no appender took
    // to the system log, and releases the configuration. Runs once.
    void shutdown();

    // The text still held by the start-up buffer.
    CStringUtf8 startupText() const;
    // Names of the appenders the logger's lines go to, in order.
    std::vector<CStringUtf8> routeOf(const CLogger& logger) const;

    // Called by CLogger.
    void addLogger(CLogger& logger);
    void removeLogger(CLogger& logger);

    // Asynchronous mode. Nothing in the program switches it on; tests do.
    void setAsynchronousForTests(bool startThread);
    bool isAsynchronous() const noexcept { return m_asynchronous.load(std::memory_order_acquire); }
    // Takes the next line number; the line goes to the queue of that number modulo 4.
    std::int32_t takeQueueTicket() noexcept;
    void pushToQueue(std::int32_t ticket, CLoggingItemPtr item);
    // Writes the queued lines in number order until the next one has not arrived; lines that
    // overtook it wait.
    void drainQueues();
    // The logging thread's body.
    std::int32_t run() override;

private:
    using Route = std::vector<IAppender*>;
    struct AppenderSlot
    {
        CStringUtf8 type;
        std::unique_ptr<IAppender> appender;
    };

    void routeAllToStartupBuffer();
    void configureLocked(const xml::CXmlElem& element);
    void addAppender(const xml::CXmlElem& element);
    void addLoggerEntry(const xml::CXmlElem& element);
    void bindLoggers();
    IAppender* findAppender(const CStringUtf8& name) const;
    void stopLoggingThread();

    bool m_shutDown = false;
    mutable CCriticalSection m_lock;
    CStringUtf8 m_baseFolder;
    std::vector<std::pair<CStringUtf8, std::unique_ptr<IAppenderFactory>>> m_factories;
    std::vector<std::unique_ptr<CLoggerEntry>> m_entries;
    std::vector<AppenderSlot> m_appenders;
    std::vector<CLogger*> m_loggers;
    CBufferAppender m_startupBuffer;
    std::unordered_map<const CLogger*, Route> m_routes;

    std::unique_ptr<CLoggingQueue> m_queues[4];
    std::atomic<std::int32_t> m_counter{0};
    std::atomic<bool> m_asynchronous{false};
    std::atomic<bool> m_stop{false};
    // The consumer of the queues, made when asynchronous logging starts (null until then).
    std::unique_ptr<system::CThread> m_thread;
    bool m_threadStarted = false;
    std::uint32_t m_consumerCounter = 0;
    std::map<std::uint32_t, CLoggingItemPtr> m_overtaken;
};

}  // namespace zad::base::logging
