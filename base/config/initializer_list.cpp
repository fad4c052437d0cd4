#include "base/config/initializer_list.h"

#include <exception>

#include "base/configurable.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "base/system/base_loggers.h"
#include "base/system/type_name.h"

namespace zad::base::config
{

namespace
{

void initializerListLogLine(std::int32_t level, const char* before, const CStringUtf8& name, const char* after = "")
{
    system::ILogChannel& logger = system::configLogger();
    if (logger.level() > level)
        return;
    CStringUtf8 text(256);
    text.append(before);
    text += name;
    text.append(after);
    logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

// "<prefix><name> Exception <type> caught. Message: <text>" or "... Unknown exception caught.".
void logFailure(std::int32_t level, const char* prefix, const CStringUtf8& name,
                const std::exception* error) noexcept
try
{
    system::ILogChannel& logger = system::configLogger();
    if (logger.level() > level)
        return;
    CStringUtf8 text(256);
    text.append(prefix);
    text += name;
    system::appendCaught(text, error);
    logger.log(static_cast<std::uint32_t>(level), text.c_str());
}
catch (...)
{
    // The initialiser's own error is the one that matters.
}

}  // namespace

CInitializerList::CInitializerList() = default;

CInitializerList::~CInitializerList()
{
    for (Entry& entry : m_entries)
    {
        if (entry.owned)
            delete entry.initializer;
    }
}

void CInitializerList::add(IInitializable* initializer, bool owned)
{
    m_entries.push_back(Entry{initializer, owned, false});
}

void CInitializerList::initializeAll()
{
    if (m_initialized || m_shutDown)
        throw EConfigException("Subsystem cannot be initialized (already initialized or shuted down)");
    initializerListLogLine(logging::kLevelInfo, "Initialization of libraries started", CStringUtf8());
    for (Entry& entry : m_entries)
    {
        if (!entry.initializer)
            continue;
        const CStringUtf8& name = entry.initializer->name();
        initializerListLogLine(logging::kLevelInfo, "Initializing: ", name);
        try
        {
            entry.initializer->initialize();
        }
        catch (const std::exception& error)
        {
            logFailure(logging::kLevelFatal, "Failed initialization of ", name, &error);
            throw;
        }
        catch (...)
        {
            logFailure(logging::kLevelFatal, "Failed initialization of ", name, nullptr);
            throw;
        }
        initializerListLogLine(logging::kLevelInfo, "Initialized: ", name);
        entry.initialized = true;
    }
    m_initialized = true;
    initializerListLogLine(logging::kLevelInfo, "All libraries have been initialized", CStringUtf8());
}

void CInitializerList::shutdownAll()
{
    if (!m_initialized)
        throw EConfigException("Subsystem cannot be shuted down (not initialized)");
    if (m_shutDown)
        return;
    initializerListLogLine(logging::kLevelInfo, "Shuting down of libraries started", CStringUtf8());
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    {
        if (!it->initializer || !it->initialized)
            continue;
        const CStringUtf8& name = it->initializer->name();
        initializerListLogLine(logging::kLevelInfo, "Shuting down: ", name);
        bool stopped = false;
        try
        {
            it->initializer->shutdown();
            stopped = true;
        }
        catch (const std::exception& error)
        {
            logFailure(logging::kLevelError, "Failed shut down of ", name, &error);
        }
        catch (...)
        {
            logFailure(logging::kLevelError, "Failed shut down of ", name, nullptr);
        }
        if (stopped)
            initializerListLogLine(logging::kLevelInfo, "Shut down: ", name);
    }
    initializerListLogLine(logging::kLevelInfo, "All libraries have been shut down", CStringUtf8());
    // The owned initialisers live on until the list goes: whoever added one may still hold its
    // address, and a stopped initialiser is harmless. The list is never started again.
    for (Entry& entry : m_entries)
        entry.initialized = false;
    m_shutDown = true;
}

}  // namespace zad::base::config
