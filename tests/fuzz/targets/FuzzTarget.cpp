// One libFuzzer target: the entry named by TOLVA_FUZZ_ENTRY, with JUCE started and the
// per-user folders pointed at a temporary root, as in the tests.
#include "FuzzEntries.h"
#include "TempDataRoot.h"
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const dusker::fuzz::Entry* entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static dusker::test::TempDataRoot root;
    // Never shut down: JUCE's own statics may be gone by the time this one would be destroyed.
    static auto* juceRunning = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceRunning);
    entry = dusker::fuzz::findEntry (TOLVA_FUZZ_ENTRY);
    return entry != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    entry->read (data, size);
    return 0;
}
