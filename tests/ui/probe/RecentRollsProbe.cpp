// Child program of the recent-rolls tests. "write STORE FIRST COUNT" remembers and saves COUNT
// distinct rolls one by one (retrying a save that met the lock of the other writer); "hold
// STORE READY RELEASE" holds the store's lock, says so in READY and waits for RELEASE.
#include "ui/generator/RecentRolls.h"
#include "core/ProcessLock.h"
#include <cstdio>

namespace
{
dusker::RollBarsList probeRoll (int n)
{
    dusker::BarRecord r {};
    for (int t = 0; t < 16; ++t)
        r[(size_t) t] = (std::uint8_t) (((n >> (t % 8)) & 1) + (t == 0 ? 1 : 0) + (t == 15 ? n / 256 : 0));
    r[64] = 1;
    return { r };
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5)
        return 2;
    const juce::String mode (argv[1]);
    const juce::File store (juce::String::fromUTF8 (argv[2]));
    if (mode == "write")
    {
        dusker::RollMemory memory (store);
        const int first = juce::String (argv[3]).getIntValue(), count = juce::String (argv[4]).getIntValue();
        for (int i = 0; i < count; ++i)
        {
            memory.remember (probeRoll (first + i));
            int tries = 0;
            while (! memory.save() && ++tries < 200) {}
            if (tries >= 200)
                return 3;
        }
        std::printf ("wrote %d\n", count);
        return 0;
    }
    if (mode == "hold")
    {
        const dusker::HeldProcessLock lock (dusker::lockFileBeside (store, dusker::recentRollsLockName (store)), 5000);
        if (! lock.isHeld())
            return 4;
        juce::File (juce::String::fromUTF8 (argv[3])).replaceWithText ("held");
        const juce::File release (juce::String::fromUTF8 (argv[4]));
        for (int i = 0; i < 2000 && ! release.exists(); ++i)
            juce::Thread::sleep (5);
        return 0;
    }
    return 2;
}
