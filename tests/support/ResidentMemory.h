#pragma once
// The bytes of anonymous memory (heap, blocks taken from the system) that the test process
// holds resident, from /proc/self/statm: its resident pages less those of files such as its own
// code. -1 where the system has no such file. Use: #include "ResidentMemory.h".
#include <fstream>
#if defined(__linux__)
 #include <unistd.h>
#endif

namespace dusker::testsupport
{
inline long long anonymousResidentBytes()
{
#if defined(__linux__)
    long total = 0, resident = 0, fileBacked = 0;
    if (std::ifstream statm { "/proc/self/statm" }; statm >> total >> resident >> fileBacked)
        return (long long) (resident - fileBacked) * sysconf (_SC_PAGESIZE);
#endif
    return -1;
}
} // namespace dusker::testsupport
