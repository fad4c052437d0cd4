#pragma once

#include <cstdint>

namespace zad::base::system
{

// The body of a thread: every thread of the program runs one (data model worker, notification
// pump, logging thread). The value of run is not used as the thread's exit code.
class IRunnable
{
public:
    virtual ~IRunnable();
    virtual std::int32_t run() { return 0; }
};

}  // namespace zad::base::system
