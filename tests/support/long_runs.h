// What the long-run tests measure: display lists in use and resident memory.
#pragma once

#include <GL/gl.h>

#include <cstdio>

namespace long_runs {

// Display list names in use among the first 100,000.
inline int lists_in_use()
{
    int n = 0;
    for (GLuint name = 1; name <= 100000; ++name) n += glIsList(name) ? 1 : 0;
    return n;
}

// Resident memory in KiB.
inline long resident_kib()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in quarantine: resident memory says nothing then.
constexpr bool MEMORY_MEANINGFUL = false;
#else
constexpr bool MEMORY_MEANINGFUL = true;
#endif

}  // namespace long_runs
