#pragma once
// Figures of this process from /proc/self/status, for the memory benchmarks.

#include <fstream>
#include <string>

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); -1 when missing.
inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}
