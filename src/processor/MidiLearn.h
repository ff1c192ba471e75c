#pragma once
// The MIDI controller links of the eight learnable parameters. The audio thread notes
// controller values (and links a controller while a slot is armed); the message thread
// applies the noted values to the parameters with host notification.
#include "processor/ParameterLayout.h"
#include <atomic>

namespace dusker
{
class MidiLearn
{
public:
    MidiLearn() noexcept;

    // Audio thread: the controller step of one block.
    void noteControllers (const juce::MidiBuffer& midi) noexcept;

    // Message thread: applies each slot's unapplied value (value / 127) to its parameter.
    void applyControllerValues (juce::AudioProcessorValueTreeState& parameters);
    // Message thread: applies the values and returns the slot linked since the last call,
    // -1 when none.
    int takeLearnedControllers (juce::AudioProcessorValueTreeState& parameters);

    // Message thread: links slot to controller (-1 unlinks), moving the controller away from
    // any other slot. A slot outside 0..7 is ignored.
    void setLearnedController (int slot, int controller) noexcept;

    // Unlinks every slot and drops unapplied values.
    void clear() noexcept;

    int learnedController (int slot) const noexcept;

    // -1 = not listening; the editor stores the slot waiting for a controller.
    std::atomic<int> learnSlotArmed { -1 };

private:
    void unlinkController (int controller, int keepSlot) noexcept;

    std::array<std::atomic<int>, learnSlotCount> learnedControllers;
    std::array<std::atomic<int>, learnSlotCount> controllerValues;
    std::atomic<int> lastLearnedSlot { -1 };
};
} // namespace dusker
