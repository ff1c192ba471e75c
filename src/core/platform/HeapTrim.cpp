/*
 * Asks glibc to give back free heap memory; on other systems the function is empty.
 */
#include "core/platform/HeapTrim.h"
#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX && defined(__GLIBC__)
 #include <malloc.h>
#endif

namespace dusker::platform
{
void returnFreeHeapPages()
{
#if JUCE_LINUX && defined(__GLIBC__)
    malloc_trim (0);
#endif
}
} // namespace dusker::platform
