#pragma once
// MIDI links of the eight learnable controls: the menu a right-click opens on such a control
// (listen for a controller, stop listening, unlink) and the learn state the editor keeps in
// step with the processor, shown by the learn strip.
#include "ui/toolkit/InkMenu.h"
#include <array>

namespace dusker
{
class CaptionChip;
class DuskerProcessor;
class MidiLearnStatus;

// The labels of the eight slots, in slot order.
const std::array<juce::String, 8>& midiLearnSlotLabels();

// The processor's learn state as the menu and the strip see it; every setter that starts one
// listen ends the other.
namespace midilearn
{
int linkedController (const DuskerProcessor&, int slot);
int listeningSlot (const DuskerProcessor&);
int listeningLane (const DuskerProcessor&);
void listenForController (DuskerProcessor&, int slot);
void listenForNote (DuskerProcessor&, int lane);
void stopListening (DuskerProcessor&);
void unlink (DuskerProcessor&, int slot);

// The menu of a slot; empty for a slot outside 0..7. afterChange runs after every action
// (the editor repaints); startListening also refreshes the strip.
std::vector<InkMenu::Item> menuItems (DuskerProcessor&, int slot, MidiLearnStatus& strip,
                                      std::function<void()> afterChange, std::function<void()> startListening);

// Opens the slot's menu 176 px wide below the anchor (editor coordinates); nothing for a slot
// outside 0..7. Starting to listen refreshes the strip at once.
void showMidiLinkMenu (InkMenu&, DuskerProcessor&, int slot, juce::Rectangle<int> anchor, MidiLearnStatus& strip,
                       CaptionChip* caption, std::function<void()> afterChange);

// The tick's refresh of the strip from the processor; while the strip shows it hides the
// status caption so the two never overlap.
void refreshLearnStatus (DuskerProcessor&, MidiLearnStatus& strip, CaptionChip* caption);
// The tick's look for what the audio thread caught: a controller for a slot shows "CC " and
// its number, a note for a lane its text; true when something was assigned.
bool showCaptured (DuskerProcessor&, MidiLearnStatus& strip);
// Escape or STOP: nothing listens any more and the strip goes.
void stopMidiLearn (DuskerProcessor&, MidiLearnStatus& strip);
} // namespace midilearn
} // namespace dusker
