#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace zad::base::logging
{
class CLogger;
}

namespace zad::base
{

// Logs one error line "<where> Exception <type> caught. Message: <text>" (or "<where> Unknown
// exception caught.") to the logger and sends one error-level event report carrying "where".
// Never raises.
void reportCaught(logging::CLogger& logger, const char* where, const std::exception* error) noexcept;

// The one place where an exception stops before it could unwind into Qt's event loop or leave
// a thread: every slot, timer callback, event handler, paint path and deferred call runs its
// body through it. Runs `body`; an exception of any kind is logged and reported and the call
// answers false; true when the body returned normally.
//
//     void QtSomething::onClicked()
//     {
//         callGuarded("QtSomething::onClicked", [this] { m_owner->notifyClick(); });
//     }
template <typename Body>
bool callGuarded(logging::CLogger& logger, const char* where, Body&& body) noexcept
{
    try
    {
        std::invoke(std::forward<Body>(body));
        return true;
    }
    catch (const std::exception& error)
    {
        reportCaught(logger, where, &error);
    }
    catch (...)
    {
        reportCaught(logger, where, nullptr);
    }
    return false;
}

// The same through the "System" category.
logging::CLogger& guardLogger() noexcept;

template <typename Body>
bool callGuarded(const char* where, Body&& body) noexcept
{
    return callGuarded(guardLogger(), where, std::forward<Body>(body));
}

}  // namespace zad::base
