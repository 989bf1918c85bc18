// How much memory a piece of work took at its peak, for tests that bound
// it: the process's resident memory, or, under the address sanitizer
// (whose quarantine keeps freed memory resident for a while), the heap's
// bytes in use. Either counts what a driver allocates as well.
#pragma once

#include <cstddef>
#include <functional>

namespace tvtest {

// What the memory grew by at its peak while work ran, over what it held
// when work began.
std::size_t PeakMemoryGrowth(const std::function<void()>& work);

}  // namespace tvtest
