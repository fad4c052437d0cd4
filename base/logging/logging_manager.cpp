/*
 * Receives formatted lines and writes them to the appenders that the configuration selects by the
 * prefix of the logger's name. A configuration builds the appenders first, then the logger
 * entries, then one route per logger; routes are plain pointers to appenders owned here, so they
 * must be changed before an appender is destroyed. The lock m_lock covers both rebuilding and
 * writing. In queue mode handOver gives each line a number, and drainQueues uses the numbers to
 * restore the order before calling the same write.
 */
#include "base/logging/logging_manager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "base/exception.h"
#include "base/logging/base_log_channels.h"
#include "base/logging/console_appender.h"
#include "base/logging/file_appender.h"
#include "base/logging/logger.h"
#include "base/logging/logging_queue.h"
#include "base/logging/rollup_file_appender.h"
#include "base/logging/system_appender.h"
#include "base/system/thread.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"

namespace zad::base::logging
{

namespace
{
const char* const kDefaultConfiguration =
    "<logging appenders=\"main\" level=\"info\">  <appender name=\"main\" type=\"console\"/></logging>";

void shutdownAtExit()
{
    CLoggingManager::instance().shutdown();
}

CStringUtf8 text3(const char* a, const CStringUtf8& b, const char* c)
{
    CStringUtf8 result(256);
    result.append(a).append(b.c_str()).append(c);
    return result;
}

// The names of an "appenders" value: cut at commas, trimmed, empty parts dropped.
std::vector<CStringUtf8> splitAppenderNames(const CStringUtf8& value)
{
    std::vector<CStringUtf8> names;
    for (const CStringUtf8& part : value.split(","))
    {
        CStringUtf8 name = part.trim();
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

CStringUtf8 joinNames(const std::vector<CStringUtf8>& names)
{
    // The result can be read back: "main, audit" is cut at the comma by splitAppenderNames, and
    // trimming removes the blank, giving "main" and "audit" again.
    CStringUtf8 result(256);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
            result.append(", ");
        result += names[i];
    }
    return result;
}
}  // namespace

CLoggingManager& CLoggingManager::instance()
{
    // The manager stays alive to the very end: loggers are globals of any module and may log
    // from static destructors. Its shutdown runs at exit; lines after it stay in the buffer.
    static CLoggingManager* const manager = [] {
        CLoggingManager* created = new CLoggingManager();
        // The new manager is passed as an argument because a call of instance() from here would
        // re-enter the initialization of the static variable it is still computing.
        installBaseLogChannels(*created);
        std::atexit(&shutdownAtExit);
        return created;
    }();
    return *manager;
}

CLoggingManager::CLoggingManager()
    : m_startupBuffer(CStringUtf8("InitLogger"), kLevelDebug, CStringUtf8())
{
    registerFactory("console", std::make_unique<CConsoleAppenderFactory>());
    registerFactory("file", std::make_unique<CFileAppenderFactory>());
    registerFactory("rollup-file", std::make_unique<CRollupFileAppenderFactory>());
    // The queues exist in the synchronous mode too, so pushToQueue can index them without testing
    // for null.
    for (std::unique_ptr<CLoggingQueue>& queue : m_queues)
        queue = std::make_unique<CLoggingQueue>();
}

CLoggingManager::~CLoggingManager()
{
    // A destructor is noexcept by default, so an exception that left it would terminate the
    // process.
    try
    {
        shutdown();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "Logging shutdown failed: %s\n", e.what());
    }
    catch (...)
    {
        std::fprintf(stderr, "Logging shutdown failed\n");
    }
}

void CLoggingManager::registerFactory(const CStringUtf8& typeName, std::unique_ptr<IAppenderFactory> factory)
{
    CCriticalSectionLock lock(m_lock);
    for (const auto& entry : m_factories)
    {
        if (entry.first == typeName)
        {
            CStringUtf8 message(256);
            message.append("Duplicate appender type name: ").append(typeName.c_str());
            throw ELoggingException(message);
        }
    }
    m_factories.emplace_back(typeName, std::move(factory));
}

void CLoggingManager::handOver(CLoggingItemPtr item)
{
    if (m_asynchronous.load(std::memory_order_acquire))
    {
        pushToQueue(takeQueueTicket(), std::move(item));
        return;
    }
    write(*item);
}

void CLoggingManager::write(const CLoggingItem& item)
{
    // Held through the appender calls, not only the lookup: configure and shutdown destroy
    // appenders under the same lock, so the pointers in the route stay valid until the loop ends.
    // It also keeps lines of different threads from mixing. The logger serves only as a key here;
    // its own threshold is not tested, just that of each appender. An error raised by an appender
    // ends the loop and reaches the caller.
    CCriticalSectionLock lock(m_lock);
    const auto it = m_routes.find(&item.logger());
    if (it == m_routes.end())
        return;
    for (IAppender* appender : it->second)
    {
        if (item.level() >= appender->level())
            appender->write(item.text(), item.length());
    }
}

void CLoggingManager::addLogger(CLogger& logger)
{
    CCriticalSectionLock lock(m_lock);
    m_loggers.push_back(&logger);
    // The new logger writes to the start-up buffer until the next configure, since bindLoggers is
    // what gives it a level and appenders.
    m_routes[&logger] = Route{&m_startupBuffer};
}

void CLoggingManager::removeLogger(CLogger& logger)
{
    CCriticalSectionLock lock(m_lock);
    for (auto it = m_loggers.begin(); it != m_loggers.end(); ++it)
    {
        if (*it == &logger)
        {
            m_loggers.erase(it);
            break;
        }
    }
    // Done whether or not the list still held the logger: shutdown empties the list but leaves the
    // routes, and a route must not remain under the address of a destroyed logger.
    m_routes.erase(&logger);
}

void CLoggingManager::routeAllToStartupBuffer()
{
    for (CLogger* logger : m_loggers)
        m_routes[logger] = Route{&m_startupBuffer};
}

IAppender* CLoggingManager::findAppender(const CStringUtf8& name) const
{
    for (const AppenderSlot& slot : m_appenders)
    {
        if (slot.appender->name() == name)
            return slot.appender.get();
    }
    return nullptr;
}

void CLoggingManager::configure(const xml::CXmlElem& element)
{
    CCriticalSectionLock lock(m_lock);
    // Must precede the clearing of the appenders, because the old routes point to them. It also
    // covers a failure further down: a logger that bindLoggers has not reached keeps a valid route
    // to the buffer, and its lines are held there.
    routeAllToStartupBuffer();
    m_appenders.clear();
    if (element.isNull())
        throw xml::EXmlNullNode();

    std::vector<xml::CXmlElem> children;
    element.children("appender", children);
    for (const xml::CXmlElem& child : children)
        addAppender(child);

    m_entries.clear();
    auto root = std::make_unique<CLoggerEntry>();
    root->appenderNames = splitAppenderNames(element.attribute("appenders").value());
    root->level = levelFromName(element.attribute("level").value());
    // The root goes in first: writeConfig takes the front entry as the root, and addLoggerEntry,
    // comparing prefixes with those already stored, then refuses a further entry with an empty
    // prefix.
    m_entries.push_back(std::move(root));
    element.children("logger", children);
    for (const xml::CXmlElem& child : children)
        addLoggerEntry(child);

    bindLoggers();
}

void CLoggingManager::addAppender(const xml::CXmlElem& element)
{
    const CStringUtf8 name = element.attribute("name").value();
    if (findAppender(name) != nullptr)
        throw ELoggingException(text3("Appender with name:", name, " already exists."));
    const CStringUtf8 type = element.attribute("type").value();
    IAppenderFactory* factory = nullptr;
    for (const auto& entry : m_factories)
    {
        if (entry.first == type)
            factory = entry.second.get();
    }
    if (factory == nullptr)
        throw ELoggingException(text3("Unknown appender type: '", type, "'"));
    const std::int32_t level =
        element.hasAttribute("level") ? levelFromName(element.attribute("level").value()) : kLevelDebug;

    std::unique_ptr<IAppender> appender = factory->create(name, level, m_baseFolder);
    appender->configure(element);
    // The plain pointer survives the move into the list, as only the ownership moves, not the
    // appender. Growth of the list does not invalidate it either, which the routes rely on.
    IAppender* stored = appender.get();
    m_appenders.push_back(AppenderSlot{type, std::move(appender)});

    // The first appender of a process receives everything logged before it existed.
    if (!m_startupBuffer.empty())
    {
        const CStringUtf8 text = m_startupBuffer.text();
        // The whole text goes out in one call, without a test of the appender's level. It is taken
        // from the buffer only after write returns, so if write raises, the text is still there
        // for a later appender.
        stored->write(text.c_str(), static_cast<std::uint32_t>(text.size()));
        m_startupBuffer.take();
    }
}

void CLoggingManager::addLoggerEntry(const xml::CXmlElem& element)
{
    auto entry = std::make_unique<CLoggerEntry>();
    entry->prefix = element.attribute("prefix").value();
    for (const auto& existing : m_entries)
    {
        if (existing->prefix == entry->prefix)
            throw ELoggingException(text3("Logger entry with name: '", entry->prefix, "' already exists."));
    }
    entry->appenderNames = splitAppenderNames(element.attribute("appenders").value());
    entry->level = levelFromName(element.attribute("level").value());
    m_entries.push_back(std::move(entry));
}

void CLoggingManager::bindLoggers()
{
    for (CLogger* logger : m_loggers)
    {
        const CLoggerEntry* selected = nullptr;
        for (const auto& entry : m_entries)
        {
            // The longest matching prefix wins, whatever the order of the entries. For the logger
            // "CDM.Tables" and the prefixes "", "CDM" and "CDM.T", the selected length goes 0, 3,
            // 5, so the last one applies. Equal lengths cannot compete, since two prefixes of one
            // name with the same length are equal and addLoggerEntry refuses duplicates.
            if (logger->name().startsWith(entry->prefix) &&
                (selected == nullptr || entry->prefix.size() > selected->prefix.size()))
                selected = entry.get();
        }
        if (selected == nullptr)
            throw ELoggingException(text3("Cannot select config entry for logger '", logger->name(), "'"));

        Route route;
        for (const CStringUtf8& appenderName : selected->appenderNames)
        {
            IAppender* appender = findAppender(appenderName);
            if (appender == nullptr)
            {
                CStringUtf8 message(256);
                message.append("Cannot find appender '").append(appenderName.c_str());
                message.append("' for logger '").append(logger->name().c_str()).append("'");
                throw ELoggingException(message);
            }
            route.push_back(appender);
        }
        // Level and route change only once every appender name has been resolved. An unknown name
        // raises before this point and leaves this logger as it was, while loggers handled earlier
        // keep their new binding.
        logger->setLevel(selected->level);
        m_routes[logger] = std::move(route);
    }
}

void CLoggingManager::setDefaults()
{
    xml::CXmlDocument document;
    document.parse(CStringUtf8(kDefaultConfiguration));
    configure(document.root());
}

void CLoggingManager::writeConfig(xml::CXmlWriter& writer)
{
    CCriticalSectionLock lock(m_lock);
    // Without this test, front() on an empty list would be undefined; the list is empty before the
    // first configuration and after shutdown.
    if (m_entries.empty())
        throw std::out_of_range("No logging configuration to write");

    const CLoggerEntry& root = *m_entries.front();
    writer.writeAttribute("prefix", root.prefix);
    writer.writeAttribute("appenders", joinNames(root.appenderNames));
    writer.writeAttribute("level", levelConfigName(root.level));

    for (const AppenderSlot& slot : m_appenders)
    {
        writer.writeStartElement("appender");
        writer.writeAttribute("name", slot.appender->name());
        writer.writeAttribute("type", slot.type);
        // Debug is omitted because addAppender assumes it when the attribute is absent, so reading
        // the output gives the same level.
        if (slot.appender->level() != kLevelDebug)
            writer.writeAttribute("level", levelConfigName(slot.appender->level()));
        slot.appender->writeConfig(writer);
        writer.writeEndElement();
    }

    for (std::size_t i = 1; i < m_entries.size(); ++i)
    {
        const CLoggerEntry& entry = *m_entries[i];
        writer.writeStartElement("logger");
        writer.writeAttribute("prefix", entry.prefix);
        writer.writeAttribute("appenders", joinNames(entry.appenderNames));
        writer.writeAttribute("level", levelConfigName(entry.level));
        writer.writeEndElement();
    }
}

void CLoggingManager::shutdown()
{
    // Comes before the lock is taken: the logging thread needs that lock to write its remaining
    // lines, and joining it while holding the lock would deadlock.
    stopLoggingThread();

    CCriticalSectionLock lock(m_lock);
    if (m_shutDown)
        return;
    // Has to run while m_loggers is still filled, since it walks that list, and before the
    // appenders go. The buffer is a member of the manager, so these routes remain usable after the
    // rest is released.
    routeAllToStartupBuffer();
    if (!m_startupBuffer.empty())
    {
        // Nothing ever took the start-up text: it goes to the system log as one error entry.
        CSystemAppender failAppender(CStringUtf8("FailAppender"), kLevelDebug, m_baseFolder,
                                     CStringUtf8("Application"));
        const CStringUtf8 text = m_startupBuffer.take();
        // When the appender is not registered, the text is discarded, as it has already been taken
        // from the buffer.
        if (failAppender.isRegistered())
            failAppender.write(text.c_str(), static_cast<std::uint32_t>(text.size()));
    }
    m_loggers.clear();
    m_entries.clear();
    m_appenders.clear();
    m_factories.clear();
    m_shutDown = true;
}

CStringUtf8 CLoggingManager::startupText() const
{
    return m_startupBuffer.text();
}

std::vector<CStringUtf8> CLoggingManager::routeOf(const CLogger& logger) const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<CStringUtf8> names;
    const auto it = m_routes.find(&logger);
    if (it != m_routes.end())
    {
        for (const IAppender* appender : it->second)
            names.push_back(appender->name());
    }
    return names;
}

void CLoggingManager::setAsynchronousForTests(bool startThread)
{
    // With startThread false, lines only collect in the queues until someone calls drainQueues.
    m_asynchronous.store(true, std::memory_order_release);
    if (startThread && !m_threadStarted)
    {
        // Made only now: a thread made with the manager would wait at its gate for the whole run
        // of a program that logs synchronously.
        if (m_thread == nullptr)
            m_thread = std::make_unique<system::CThread>(this);
        m_thread->start();
        m_threadStarted = true;
    }
}

std::int32_t CLoggingManager::takeQueueTicket() noexcept
{
    // Relaxed order is enough, because the counter only has to give each line a different number;
    // it does not publish the line itself.
    return m_counter.fetch_add(1, std::memory_order_relaxed);
}

void CLoggingManager::pushToQueue(std::int32_t ticket, CLoggingItemPtr item)
{
    // The unsigned form keeps the cycle intact when the signed counter wraps: 2147483647 goes to
    // queue 3, and the following ticket, -2147483648, becomes 2147483648 and goes to queue 0. The
    // consumer's counter is unsigned as well, so both sides continue with the same numbers.
    const std::uint32_t number = static_cast<std::uint32_t>(ticket);
    m_queues[number & 3u]->push(std::move(item), number);
}

void CLoggingManager::drainQueues()
{
    // Producers and the consumer walk the four queues in the same cyclic order, so the lines
    // come out in number order; a line whose number has not arrived yet holds back the rest.
    // A producer that stalls for four numbers or more lets a later line of its queue get ahead
    // of it: such a line waits aside until its turn.
    CLoggingItemPtr item;
    for (;;)
    {
        const auto waiting = m_overtaken.find(m_consumerCounter);
        if (waiting != m_overtaken.end())
        {
            item = std::move(waiting->second);
            m_overtaken.erase(waiting);
        }
        else
        {
            std::uint32_t number = 0;
            // An empty queue ends the pass with the counter unchanged, so the next call resumes at
            // the same number.
            if (!m_queues[m_consumerCounter & 3u]->tryPop(item, number))
                break;
            if (number != m_consumerCounter)
            {
                m_overtaken.emplace(number, std::move(item));
                continue;
            }
        }
        // Advanced before the write, so a line whose appender raises is not tried again and does
        // not block those behind it.
        ++m_consumerCounter;
        try
        {
            write(*item);
        }
        catch (const std::exception& e)
        {
            // The logging thread has no caller to hand the error to.
            std::fprintf(stderr, "%s\n%s\n", e.what(), item->text());
        }
        item.reset();
    }
}

std::int32_t CLoggingManager::run()
{
    for (;;)
    {
        // The flag is read before draining, not after. Once it is seen set, one more full pass
        // follows, which picks up lines queued before the stop request; read afterwards, a line
        // pushed between the drain and the test would be left behind.
        const bool stop = m_stop.load(std::memory_order_acquire);
        drainQueues();
        if (stop)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CLoggingManager::stopLoggingThread()
{
    if (!m_asynchronous.load(std::memory_order_acquire))
        return;
    m_stop.exchange(true);
    if (m_threadStarted)
    {
        m_thread->join();
        m_threadStarted = false;
    }
}

}  // namespace zad::base::logging
