// Pins the model tests to one time zone, whatever the shell's TZ: dates without an offset read as local time,
// and values derived from local time are computed once per process.
#include <cstdlib>
#include <ctime>

namespace {
const bool kPinned = [] {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return true;
}();
}  // namespace
