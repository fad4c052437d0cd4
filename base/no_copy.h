#pragma once

namespace zad::base
{

// Empty marker base of owners of system resources (sockets, buffer pools, appenders):
// objects of derived classes are never copied.
class NoCopy
{
public:
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;

protected:
    NoCopy() = default;
    ~NoCopy() = default;
};

}  // namespace zad::base
