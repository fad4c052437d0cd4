#pragma once

namespace Poker::common
{

// Empty marker base of the program's process-wide objects.
template <typename T>
class CSingleton
{
protected:
    CSingleton() = default;
    ~CSingleton() = default;
};

}  // namespace Poker::common
