// Bars: CLogger::log of a 100-byte text (formatting and hand-over to the manager, with a route
// to an appender that does nothing) under 2 us with exactly one allocation per line; the
// caller's level test on a silent category a few nanoseconds.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "base/logging/appender.h"
#include "base/logging/logger.h"
#include "base/logging/logging_item.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"

namespace
{
// Counts calls of the replaced operator new in the whole program, on any thread, hence the atomic.
// Relaxed order is enough because only the total is read.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator, and the default array form forwards to it, so arrays are counted
// as well. A size of zero asks for one byte, since malloc(0) may return null and that would be
// taken for exhausted memory.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// The replaced operators take their memory from malloc, so both delete forms have to give it back
// with free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
using namespace zad::base;
using namespace zad::base::logging;

class NullAppender : public IAppender
{
public:
    using IAppender::IAppender;
    void configure(const xml::CXmlElem&) override {}
    void setDefaults() override {}
    void writeConfig(xml::CXmlWriter&) override {}
    // Keeps the compiler from treating the text as unused.
    void write(const char* text, std::uint32_t) override { benchmark::DoNotOptimize(text); }
};

class NullAppenderFactory : public IAppenderFactory
{
public:
    std::unique_ptr<IAppender> create(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder) override
    {
        return std::make_unique<NullAppender>(name, level, baseFolder);
    }
};

// The factory is registered first because the configuration names its type, "null". The document
// ends with this function, so the element handed to the manager is valid only during the configure
// call.
void configure(CLoggingManager& manager, const char* level)
{
    manager.registerFactory("null", std::make_unique<NullAppenderFactory>());
    xml::CXmlDocument document;
    document.parse(CStringUtf8((std::string("<logging appenders='n' level='") + level +
                                "'><appender name='n' type='null'/></logging>").c_str()));
    manager.configure(document.root());
}

void BM_LogLine100Bytes(benchmark::State& state)
{
    CLoggingManager manager;
    CLogger logger("CDM.Tables", manager);
    configure(manager, "info");
    const std::string text(100, 't');
    // Read after the logger, the configuration and the text exist, so their allocations stay out
    // of the count: 1000 lines with 1000 allocations report 1.
    const long before = g_allocations.load();
    for (auto _ : state)
        logger.log(kLevelInfo, text.c_str());
    state.counters["allocs/line"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogLine100Bytes);

// Measures the formatting step alone; the time text is made beforehand and passed in, and nothing
// is handed to an appender.
void BM_FormatLine100Bytes(benchmark::State& state)
{
    CLoggingManager manager;
    CLogger logger("CDM.Tables", manager);
    const std::string text(100, 't');
    const CStringUtf8 now = "2024-05-01 10:20:30";
    for (auto _ : state)
    {
        CLoggingItemPtr item = CLoggingItem::format(logger, 1, text.c_str(), 1234, now);
        benchmark::DoNotOptimize(item.get());
    }
}
BENCHMARK(BM_FormatLine100Bytes);

void BM_LevelTestOnSilentCategory(benchmark::State& state)
{
    CLoggingManager manager;
    CLogger logger("Silent", manager);
    configure(manager, "none");
    long logged = 0;
    for (auto _ : state)
    {
        // With the level "none" the test is meant to fail each time, leaving only its own cost in
        // the loop.
        if (logger.level() <= kLevelDebug)
        {
            CStringUtf8 message(256);
            message.append("never built");
            logger.log(kLevelDebug, message.c_str());
            ++logged;
        }
        // Makes the compiler assume that memory has changed, so the level test is not moved out of
        // the loop.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(logged);
}
BENCHMARK(BM_LevelTestOnSilentCategory);

}  // namespace
