// The memory the process takes: its resident size and the most it reached,
// and the heap in use as malloc counts it.
#pragma once

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// The process's resident size ("VmRSS"), or the most it reached since the
// last ResetPeak ("VmHWM"; Linux keeps the peak, and writing 5 to
// clear_refs resets it), in MB.
inline double ResidentMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0.0;
}

// Memory given back to the system where it can be, then the peak starts
// from what is resident now. False where the peak cannot be reset.
inline bool ResetPeak()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return clear.good() && ResidentMB("VmHWM") - ResidentMB("VmRSS") < 1.0;
}

// The most memory fn took beyond what was resident when it started, in MB.
template <typename Fn>
double PeakGrowthMB(Fn fn)
{
    if (!ResetPeak())
        return -1.0;
    const double dBefore = ResidentMB("VmRSS");
    fn();
    return ResidentMB("VmHWM") - dBefore;
}

// The heap in use, as malloc counts it: what is allocated now, whether or
// not the memory freed meanwhile went back to the system.
inline double HeapInUseMB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
}

} // namespace bench
