/*
 * Turns an audio reading, or failing that a file name, into the label for a dragged file.
 */
#include "ui/sequencer/SoundDropLabel.h"
#include "core/SoundKind.h"

namespace dusker
{
bool isSureReading (const analysis::KindDecision& reading) noexcept
{
    return reading.conf >= 0.6f && reading.kind != SoundKind::unknown && ! reading.loop;
}

juce::String dropKindLabel (const std::optional<analysis::KindDecision>& reading, const juce::File& file)
{
    // The file name is the only evidence here, and must pass the same test.
    const auto sure = reading ? *reading : analysis::decideKind (analysis::kindFromFileName (file), std::nullopt, std::nullopt, std::nullopt);
    return isSureReading (sure) ? soundKindLabel (sure.kind) : juce::String ("Sample");
}
} // namespace dusker
