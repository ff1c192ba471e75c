/*
 * Ties the eight control slots to the processor's MIDI learn state and shows that state in the
 * strip. A menu action arms or ends a listen on the processor; refreshLearnStatus then reads the
 * processor back and sets the strip to match, so the strip holds no decision of its own.
 * showCaptured collects finished assignments and turns them into the strip's timed message. Slots
 * run from 0 to 7, and -1 stands for no slot or no lane throughout.
 */
#include "ui/editor/chrome/MidiLinkMenu.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
// The position is the slot number used by the learn calls, so reordering the labels would put
// names on the wrong controls.
const std::array<juce::String, 8>& midiLearnSlotLabels()
{
    static const std::array<juce::String, 8> labels { "DENSITY", "GHOSTS", "SWING", "HUMANIZE",
                                                      "BPM",     "MASTER", "AGE",   "WEIRD" };
    return labels;
}

namespace midilearn
{
int linkedController (const DuskerProcessor& p, int slot)
{
    return p.getMidiLearn().learnedController (slot);
}

int listeningSlot (const DuskerProcessor& p)
{
    return p.getMidiLearn().learnSlotArmed.load();
}

int listeningLane (const DuskerProcessor& p)
{
    return p.getPadInput().noteLearnTarget();
}

// The lane listen is ended before the slot is armed, which keeps one target at a time;
// listenForNote does the same the other way round.
void listenForController (DuskerProcessor& p, int slot)
{
    p.getPadInput().learnNoteFor (-1);
    p.armControllerLearn (slot);
}

void listenForNote (DuskerProcessor& p, int lane)
{
    p.armControllerLearn (-1);
    p.getPadInput().learnNoteFor (lane);
}

void stopListening (DuskerProcessor& p)
{
    p.getPadInput().learnNoteFor (-1);
    p.armControllerLearn (-1);
}

// Removes the link alone; a listen in progress for the slot goes on.
void unlink (DuskerProcessor& p, int slot)
{
    p.getMidiLearn().setLearnedController (slot, -1);
}

std::vector<InkMenu::Item> menuItems (DuskerProcessor& p, int slot, MidiLearnStatus& strip,
                                      std::function<void()> afterChange, std::function<void()> startListening)
{
    std::vector<InkMenu::Item> items;
    if (slot < 0 || slot > 7)
        return items;
    const int cc = linkedController (p, slot);
    const auto label = midiLearnSlotLabels()[(size_t) slot];
    auto* processor = &p;
    // The action runs later, when a row is picked, and the strip may be gone by then. The
    // processor is held as a plain pointer and must outlive the menu.
    juce::Component::SafePointer<MidiLearnStatus> safeStrip (&strip);
    const auto done = [afterChange] {
        if (afterChange)
            afterChange();
    };
    // Compared with this slot alone: while another slot listens, the link row is offered and
    // picking it moves the listen here.
    if (listeningSlot (p) == slot)
        items.emplace_back ("STOP LISTENING", [processor, safeStrip, done] {
            stopListening (*processor);
            if (safeStrip != nullptr)
                safeStrip->stopLearning();
            done();
        });
    else
        items.emplace_back (cc < 0 ? "LINK A CONTROL" : "LINK A DIFFERENT CONTROL",
                            [processor, slot, startListening, done] {
                                listenForController (*processor, slot);
                                if (startListening)
                                    startListening();
                                done();
                            });
    if (cc >= 0)
    {
        // Offered just for a linked slot. The number in the row is the one read when the menu was
        // built.
        InkMenu::Item unlinkRow ("UNLINK CC " + juce::String (cc), [processor, slot, done] {
            unlink (*processor, slot);
            done();
        });
        unlinkRow.separatorBefore = true;
        items.push_back (std::move (unlinkRow));
    }
    // A disabled last row that states the current link, for example BPM with CC 74 for slot 4.
    InkMenu::Item info (label + fonts::longSeparator() + (cc < 0 ? juce::String ("NOT LINKED") : "CC " + juce::String (cc)));
    info.enabled = false;
    info.separatorBefore = true;
    items.push_back (std::move (info));
    return items;
}

void showMidiLinkMenu (InkMenu& menu, DuskerProcessor& p, int slot, juce::Rectangle<int> anchor, MidiLearnStatus& strip,
                       CaptionChip* caption, std::function<void()> afterChange)
{
    // The processor and the strip are captured by reference here, so both must live as long as the
    // menu can run its actions.
    auto items = menuItems (p, slot, strip, std::move (afterChange), [&p, &strip, caption] {
        refreshLearnStatus (p, strip, caption);
    });
    if (! items.empty())
        menu.showBelow (std::move (items), anchor, 176);
}

void refreshLearnStatus (DuskerProcessor& p, MidiLearnStatus& strip, CaptionChip* caption)
{
    // A listening lane takes precedence over a slot. A lane number past the pattern's end is not
    // used as an index and falls through to the slot test.
    const int lane = listeningLane (p);
    const int slot = listeningSlot (p);
    if (lane >= 0 && lane < (int) p.getPattern().lanes.size())
        strip.beginLearn (laneNameWithNumber (p.getPattern().lanes[(size_t) lane]), true);
    else if (slot < 0)
    {
        // Tested so that an assigned message, which has learning false, keeps its full time
        // instead of being hidden on the next refresh.
        if (strip.learning)
            strip.stopLearning();
    }
    else
        strip.beginLearn (slot <= 7 ? midiLearnSlotLabels()[(size_t) slot] : juce::String(), false);

    // Visibility counts, not learning, so the caption gives way to the assigned message too.
    if (strip.isVisible() && caption != nullptr)
    {
        caption->showingHoverHelp = false;
        caption->setText ({});
        caption->setVisible (false);
    }
}

// Asks for a controller and for a note on each call. If both arrive together, the note's message
// replaces the controller's and the result is true once.
bool showCaptured (DuskerProcessor& p, MidiLearnStatus& strip)
{
    bool shown = false;
    const int slot = p.takeLearnedControllers();
    if (slot >= 0 && slot <= 7)
    {
        strip.showAssigned (midiLearnSlotLabels()[(size_t) slot], "CC " + juce::String (linkedController (p, slot)));
        shown = true;
    }
    const int lane = p.takeLearnedNote();
    if (lane >= 0 && lane < (int) p.getPattern().lanes.size())
    {
        const auto& l = p.getPattern().lanes[(size_t) lane];
        // A negative note is raised to 0 before the cast, so it reads as C-2 rather than as a
        // dash.
        strip.showAssigned (laneNameWithNumber (l), midiNoteText ((unsigned) juce::jmax (0, (int) l.midiNote)));
        shown = true;
    }
    return shown;
}

void stopMidiLearn (DuskerProcessor& p, MidiLearnStatus& strip)
{
    stopListening (p);
    strip.stopLearning();
}
} // namespace midilearn
} // namespace dusker
