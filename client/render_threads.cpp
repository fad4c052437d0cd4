/*
 * Derives a thread bound from the core count and hands it over through the process environment,
 * where a value already present wins over the computed one.
 */
#include "client/render_threads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>

namespace Poker::main
{

namespace
{

Q_LOGGING_CATEGORY(lcRender, "zad.render", QtInfoMsg)

constexpr const char* kVariable = "LP_NUM_THREADS";
constexpr int kCoresPerThread = 4;
constexpr int kMostThreads = 4;

}  // namespace

int softwareRenderThreadsFor(int cores)
{
    // Integer division rounds down: 3 cores give 0, raised to 1; 11 give 2; 32 give 8, cut to 4.
    return std::clamp(cores / kCoresPerThread, 1, kMostThreads);
}

int boundSoftwareRenderThreads()
{
    // The library answers 0 when it cannot tell the count; that is taken as one core.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (qEnvironmentVariableIsSet(kVariable))
    {
        bool number = false;
        const int given = qEnvironmentVariableIntValue(kVariable, &number);
        qCInfo(lcRender).noquote().nospace() << "software rendering threads: " << qEnvironmentVariable(kVariable)
                                             << " as the environment sets " << kVariable << " (" << cores << " cores)";
        // A variable set but empty gives -1 too; a number is not clamped to kMostThreads.
        return number ? given : -1;
    }
    const int threads = softwareRenderThreadsFor(cores);
    qputenv(kVariable, QByteArray::number(threads));
    qCInfo(lcRender).noquote().nospace() << "software rendering threads: " << threads << " for " << cores << " cores ("
                                         << kVariable << ")";
    return threads;
}

}  // namespace Poker::main
