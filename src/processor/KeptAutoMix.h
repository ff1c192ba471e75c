#pragma once
// The automatic mix result the processor holds, or the saved analysis of one that a session
// brought and that is not read yet: inflating and reading megabytes of lane audio waits until
// the result is first asked for, so a host opens and saves the project without it, and a save
// before then carries the bytes as they came. Not for the audio thread.
#include "mix/automix/AutoMixResult.h"

namespace dusker
{
class KeptAutoMix
{
public:
    void publish (std::shared_ptr<const automix::Result> result);
    // The analysis of an opening session, in place of the current result.
    void open (const juce::MemoryBlock& analysis);
    // The result, restored from a waiting analysis first (none when it does not read).
    std::shared_ptr<const automix::Result> current() const;
    // What the saved state carries: the waiting analysis, else the result's; void for none.
    juce::var savedForm() const;

private:
    // Reading a waiting analysis fills the result in, even through a const view.
    mutable juce::CriticalSection lock;
    mutable std::shared_ptr<const automix::Result> result;
    mutable juce::MemoryBlock waiting;
};
} // namespace dusker
