// The lane card's previous and next sound arrows in the real window: hovering names them, a
// click gives the lane another sound of its role, which the next blocks play, and Shift steps
// through the role's sounds in library order, wrapping at both ends.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "RollLibrary.h"
#include "core/LaneFactory.h"
#include "processor/LaneNames.h"
#include "processor/LaneQueries.h"
#include "ui/sequencer/PadCard.h"
#include "ui/sequencer/SequencerPanel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// start() has to return true before anything else here is used: card is null until then, and
// centreOf, click and the tests dereference it unchecked. The card belongs to the editor inside
// rig, so the pointer is only borrowed.
struct ArrowRig
{
    test::EditorRig rig;
    PadCard* card = nullptr;

    // A clap lane on a library of several claps.
    bool start()
    {
        const auto content = rig.root.root().getChildFile ("Content");
        if (! testsupport::writeRollPacks (content, testsupport::rollPacks (true)))
            return false;
        rig.restartOn (content);
        // Taken after restartOn, so the reference belongs to the processor that runs on the new
        // packs.
        auto& pattern = fieldsOf (rig.p()).pattern;
        pattern.lanes.clear();
        pattern.lanes.push_back (makeLane (Role::clap));
        // The lane must stand in the pattern before the kit loads, since the second check asks
        // whether lane 0 then holds a sound. Without one there would be nothing to step from or to
        // hear.
        if (! rig.loadFirstKit() || ! hasLayer (pattern.lanes[0], 0))
            return false;
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.ed().sessionChanged();
        rig.tick();
        // Fetched last, after the window has its size and has been told of the lane written
        // straight into the pattern. An empty arrow region counts as failure, because a click on
        // its centre would hit no arrow.
        card = rig.ed().patternSection().sequencerPanelComponent().cardOf (0);
        return card != nullptr && ! card->regionBounds (PadCard::Region::nextSound).isEmpty();
    }
    juce::Point<int> centreOf (PadCard::Region region) const { return card->regionBounds (region).getCentre(); }
    void click (PadCard::Region region, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto at = centreOf (region);
        card->mouseDown (test::mouseAt (*card, at.x, at.y, mods));
        card->mouseUp (test::mouseAt (*card, at.x, at.y, mods));
    }
    // The pack and sample ids joined by a colon. The Shift test builds its list in the same form,
    // so the two compare directly.
    juce::String soundOf()
    {
        const auto& s = fieldsOf (rig.p()).pattern.lanes[0].sample;
        return s.packId + ":" + s.sampleId;
    }
    // What the processor plays over the next blocks, left channel, one run after another.
    std::vector<float> heard (int blocks)
    {
        // Each call runs the processor onward, so a second call hears what follows the first. The
        // MIDI buffer is empty for every block, so no incoming note starts a sound. 40 blocks of
        // 480 give 19200 samples.
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            buffer.clear();
            rig.p().processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 480);
        }
        return out;
    }
};

// The peak of the absolute values; 0 for silence and for an empty run, so a result above 0 proves
// that something sounded.
float loudest (const std::vector<float>& samples)
{
    float m = 0.0f;
    for (float s : samples)
        m = std::max (m, std::abs (s));
    return m;
}
} // namespace

TEST (LaneSoundArrows, HoverNamesThemAndAClickPlaysTheNextSound)
{
    ArrowRig a;
    ASSERT_TRUE (a.start());
    auto& p = a.rig.p();
    auto& ed = a.rig.ed();

    const auto at = a.centreOf (PadCard::Region::nextSound);
    a.card->mouseEnter (test::mouseAt (*a.card, at.x, at.y));
    a.card->mouseMove (test::mouseAt (*a.card, at.x, at.y));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "NEXT SOUND / SHIFT: IN LIBRARY ORDER");
    const auto back = a.centreOf (PadCard::Region::previousSound);
    a.card->mouseMove (test::mouseAt (*a.card, back.x, back.y));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "PREVIOUS SOUND / SHIFT: IN LIBRARY ORDER");

    // The lane's own sound, auditioned, for comparison.
    p.requestAudition (0, false);
    const auto before = a.heard (40);
    ASSERT_GT (loudest (before), 0.0f);

    const auto was = a.soundOf();
    // Counted just before the click, so steps already in the history don't matter.
    const auto undoSteps = fieldsOf (p).undoHistory.undoCount();
    a.click (PadCard::Region::nextSound);
    EXPECT_NE (a.soundOf(), was);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), undoSteps + 1) << "one undo step";
    // The step auditions the new sound: the blocks play it, and it is not the old one.
    const auto after = a.heard (40);
    EXPECT_GT (loudest (after), 0.0f);
    // Both runs hold 19200 samples, so they can differ only in their values, not in length.
    EXPECT_NE (after, before);
    // The card shows the lane's new name.
    EXPECT_EQ (a.card->titleText (1000), laneNameWithNumber (fieldsOf (p).pattern.lanes[0]));

    ASSERT_TRUE (ed.undo());
    EXPECT_EQ (a.soundOf(), was);
}

TEST (LaneSoundArrows, ShiftStepsInLibraryOrderAndWrapsAtTheEnds)
{
    ArrowRig a;
    ASSERT_TRUE (a.start());
    auto& p = a.rig.p();
    const auto list = fieldsOf (p).library.samplesForRole (fieldsOf (p).pattern.lanes[0].role);
    // Loops and melodic sounds are left out, so the neighbours expected below hold only while the
    // arrows pass over those kinds too.
    std::vector<juce::String> order;
    for (const auto& c : list)
        if (c.kind != SoundKind::loop && c.kind != SoundKind::melodic)
            order.push_back (c.packId + ":" + c.sampleId);
    // With fewer than two sounds a step could not change the lane, and on an empty list the size()
    // - 1 below would wrap round to a huge index.
    ASSERT_GE (order.size(), 2u);
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

    struct Case
    {
        const char* name;
        size_t from;
        PadCard::Region arrow;
        size_t to;
    };
    const size_t last = order.size() - 1;
    // With three sounds last is 2: next goes from 2 to 0, previous from 0 to 2, and next from 0 to
    // 1.
    for (const auto& c : { Case { "next from the last is the first", last, PadCard::Region::nextSound, 0 },
                           Case { "previous from the first is the last", 0, PadCard::Region::previousSound, last },
                           Case { "next from the first is the second", 0, PadCard::Region::nextSound, 1 } })
    {
        SCOPED_TRACE (c.name);
        const auto& from = order[c.from];
        // Splits at the first colon, so a sample id may contain one but a pack id may not. Setting
        // the sound anew makes each case independent of where the one before ended.
        p.setLaneSound (0, from.upToFirstOccurrenceOf (":", false, false), from.fromFirstOccurrenceOf (":", false, false));
        a.rig.ed().patternSection().sequencerPanelComponent().refreshLane (0);
        ASSERT_EQ (a.soundOf(), from);
        a.click (c.arrow, shift);
        EXPECT_EQ (a.soundOf(), order[c.to]);
    }
}
