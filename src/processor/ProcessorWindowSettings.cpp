// What the window sets on the processor that is no edit of the loop: the liked grooves, the
// interface scale, whether imports are copied, that a kit was chosen, the controller MIDI learn
// listens for, and the window's calls back for a replaced session and the take pack's progress.
#include "processor/DuskerProcessor.h"

namespace dusker
{
void DuskerProcessor::setFavourites (const juce::StringArray& ids) { favourites = ids; }
void DuskerProcessor::setUiScale (float scale) noexcept { uiScale = scale; }
void DuskerProcessor::setCopyImportedSamples (bool on) noexcept { copyImportedSamples = on; }
void DuskerProcessor::markKitChosen() noexcept { kitChosen = true; }

void DuskerProcessor::armControllerLearn (int slot) noexcept
{
    midiLearn.learnSlotArmed = slot >= 0 && slot < 8 ? slot : -1;
}

void DuskerProcessor::setSessionReplacedCall (std::function<void()> call) { onSessionReplaced = std::move (call); }
void DuskerProcessor::setTakePackBuilderCall (std::function<void()> call) { takePackBuilder.onChange = std::move (call); }
} // namespace dusker
