/*
 * Keeps controller links and incoming values in two arrays of atomics, where -1 means no link or
 * no waiting value. While a slot is armed, the next controller change becomes its link; otherwise
 * a change leaves its value with the slot it is linked to, until a later call takes it out and
 * sets the parameter. Before a link is stored, the same controller is dropped from the other
 * slots.
 */
#include "processor/MidiLearn.h"

namespace dusker
{
MidiLearn::MidiLearn() noexcept
{
    clear();
}

void MidiLearn::clear() noexcept
{
    for (int i = 0; i < learnSlotCount; ++i)
    {
        learnedControllers[(size_t) i].store (-1);
        controllerValues[(size_t) i].store (-1);
    }
}

int MidiLearn::learnedController (int slot) const noexcept
{
    // The unsigned cast turns a negative slot into a huge number, so one comparison rejects both
    // ends.
    return (unsigned) slot < (unsigned) learnSlotCount ? learnedControllers[(size_t) slot].load() : -1;
}

void MidiLearn::unlinkController (int controller, int keepSlot) noexcept
{
    for (int i = 0; i < learnSlotCount; ++i)
        if (i != keepSlot && learnedControllers[(size_t) i].load() == controller)
            learnedControllers[(size_t) i].store (-1);
}

void MidiLearn::noteControllers (const juce::MidiBuffer& midi) noexcept
{
    for (const auto event : midi)
    {
        // Only complete three-byte controller changes, on any channel.
        if (event.numBytes != 3 || (event.data[0] & 0xf0) != 0xb0)
            continue;
        const int controller = event.data[1];
        const int armed = learnSlotArmed.load();
        if (armed >= 0 && armed < learnSlotCount)
        {
            unlinkController (controller, armed);
            learnedControllers[(size_t) armed].store (controller);
            learnSlotArmed.store (-1);
            lastLearnedSlot.store (armed);
            // The change that makes the link is not noted as a value, so learning does not move
            // the parameter.
            continue;
        }
        for (int i = 0; i < learnSlotCount; ++i)
            if (learnedControllers[(size_t) i].load() == controller)
                controllerValues[(size_t) i].store (event.data[2]);
    }
}

void MidiLearn::applyControllerValues (juce::AudioProcessorValueTreeState& parameters)
{
    for (int i = 0; i < learnSlotCount; ++i)
    {
        // Reading the value and leaving -1 is one atomic step, so a value is applied once; of
        // several since the last call only the newest counts.
        const int value = controllerValues[(size_t) i].exchange (-1);
        if (value < 0)
            continue;
        if (auto* p = parameters.getParameter (learnableParameterIds[(size_t) i]))
            p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, (float) value / 127.0f));
    }
}

int MidiLearn::takeLearnedControllers (juce::AudioProcessorValueTreeState& parameters)
{
    applyControllerValues (parameters);
    return lastLearnedSlot.exchange (-1);
}

void MidiLearn::setLearnedController (int slot, int controller) noexcept
{
    if ((unsigned) slot >= (unsigned) learnSlotCount)
        return;
    if (controller >= 0)
        unlinkController (controller, slot);
    learnedControllers[(size_t) slot].store (controller);
}
} // namespace dusker
