/*
 * Decides from scheme and host whether a service URL may be used. An atomic override, -1 when
 * unset, takes precedence over the rule that NDEBUG fixes at compile time.
 */
#include "services/service_address.h"

#include <QString>
#include <QUrl>

#include <atomic>

namespace Poker::cc
{

namespace
{

#ifdef NDEBUG
constexpr bool kBuildAllowsPlainHttp = false;
#else
constexpr bool kBuildAllowsPlainHttp = true;
#endif

std::atomic<int> g_allowedForTests{-1};

}  // namespace

bool isPlainHttpAllowed()
{
    const int forTests = g_allowedForTests.load(std::memory_order_relaxed);
    return forTests < 0 ? kBuildAllowsPlainHttp : forTests != 0;
}

bool isAcceptedServiceAddress(const zad::base::CStringUtf8& url)
{
    const QUrl parsed(QString::fromUtf8(url.c_str(), static_cast<int>(url.size())), QUrl::TolerantMode);
    // Text such as "localhost" parses as a relative path without a host and is refused.
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isPlainHttpAllowed());
}

void setPlainHttpAllowedForTests(int allowed)
{
    // Folds any int into three states: -7 becomes -1, 5 becomes 1.
    g_allowedForTests.store(allowed < 0 ? -1 : (allowed != 0 ? 1 : 0), std::memory_order_relaxed);
}

}  // namespace Poker::cc
