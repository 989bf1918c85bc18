#include "tests/support/PeakMemory.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator interface (its header does not come with GCC).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace tvtest {

#if defined(__SANITIZE_ADDRESS__)

namespace {

// The heap's bytes in use, and their peak, while counting is on.
std::atomic<bool> g_bCounting{false};
std::atomic<long long> g_nInUse{0};
std::atomic<long long> g_nPeak{0};

void OnMalloc(const volatile void* /*p*/, std::size_t n)
{
    if (!g_bCounting)
        return;
    const long long now = g_nInUse += static_cast<long long>(n);
    long long peak = g_nPeak;
    while (now > peak && !g_nPeak.compare_exchange_weak(peak, now)) {
    }
}

void OnFree(const volatile void* p)
{
    if (g_bCounting && p)
        g_nInUse -= static_cast<long long>(__sanitizer_get_allocated_size(p));
}

}  // namespace

std::size_t PeakMemoryGrowth(const std::function<void()>& work)
{
    // The sanitizer takes a few hooks for the whole run: installed once.
    static const bool bHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    (void)bHooked;
    g_nInUse = 0;
    g_nPeak = 0;
    g_bCounting = true;
    work();
    g_bCounting = false;
    // Memory freed here that was taken before counting began makes the
    // count go below 0; the peak is over what was held at the start.
    return static_cast<std::size_t>(g_nPeak > 0 ? g_nPeak.load() : 0);
}

#else

namespace {

std::size_t StatusBytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stoull(line.substr(std::strlen(key))) * 1024;
    return 0;
}

}  // namespace

std::size_t PeakMemoryGrowth(const std::function<void()>& work)
{
    // The resident peak starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t nBefore = StatusBytes("VmRSS:");
    work();
    const std::size_t nPeak = StatusBytes("VmHWM:");
    return nPeak > nBefore ? nPeak - nBefore : 0;
}

#endif

}  // namespace tvtest
