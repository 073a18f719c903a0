/*
 * Derives a start-up seed by folding the steady and system clock counts into 32 bits.
 */
#include "core/Random.h"

#include <chrono>

std::uint32_t ClockSeed()
{
    auto t = std::chrono::steady_clock::now().time_since_epoch().count()
             ^ std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(t ^ (t >> 32));
}
