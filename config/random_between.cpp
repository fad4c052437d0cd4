#include "config/random_between.h"

#include <cstdint>
#include <ctime>
#include <mutex>

namespace Poker::cdm
{

namespace
{

// The classic 15-bit linear congruential generator, so that every platform draws from the
// same 0 to 32767 range whatever its C library's RAND_MAX is.
class CRandomGenerator
{
public:
    CRandomGenerator() : m_state(static_cast<std::uint32_t>(std::time(nullptr))) {}

    int next()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

    void seed(std::uint32_t value)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_state = value;
    }

private:
    std::mutex m_mutex;
    std::uint32_t m_state;
};

CRandomGenerator& generator()
{
    static CRandomGenerator instance;
    return instance;
}

}  // namespace

double randomBetween(double a, double b)
{
    if (a >= b)
        return b;
    const int g = generator().next();
    return a + (b - a) * g / 32767.0;
}

void seedRandomGenerator(std::uint32_t seed)
{
    generator().seed(seed);
}

}  // namespace Poker::cdm
