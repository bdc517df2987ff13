#pragma once
// The process's resident memory, as the kernel counts it.

#include <cstdlib>
#include <fstream>
#include <string>

// In megabytes; -1 where /proc tells nothing.
inline double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}
