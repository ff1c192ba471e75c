// The hits the engine plays reach the window: a loop of real WAV sounds played through
// processBlock, the editor ticked by a stepped clock, and the vinyl lights the ring of every
// lane that sounded at its step with its velocity, ages the light away after 240 ms, and lights
// nothing off the pattern page, while stopped, or for silent lanes; the pads face lights pads.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "AudioRig.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/pattern/HitClock.h"
#include "core/LaneFactory.h"
#include "ui/chrome/TopBar.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
constexpr int blockMs = 10;            // 480 samples at 48 kHz
constexpr double stepMs = 125.0;       // a sixteenth at 120 bpm
constexpr int loopBlocks = 200;        // one bar

struct Played
{
    int lane;
    int step;
    float velocity;
    float pinnedOffset; // steps from its step; 0 = not pinned
    float position;     // where on the record it lights
};
// Lane 0 and lane 1 sound, lane 2 stays silent; the pinned hit of the last step sounds a quarter
// step into the next pass of the loop.
const Played played[] = {
    { 0, 0, 0.9f, 0.0f, 0.0f }, { 1, 1, 0.5f, 0.0f, 1.0f }, { 0, 8, 0.6f, 0.0f, 8.0f }, { 1, 15, 1.0f, 1.25f, 0.25f },
};

struct HitFlashRig : test::EditorRig
{
    HitFlashRig()
    {
        auto* bpm = fieldsOf (p()).parameters.getParameter (paramid::bpm);
        bpm->setValueNotifyingHost (bpm->convertTo0to1 (120.0f));
        setFeelAmount (p(), false, 0.0f);
        setFeelAmount (p(), true, 0.0f);
        auto loop = testsupport::plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 1);
        for (const auto& h : played)
        {
            Hit hit;
            hit.v = h.velocity;
            hit.pinned = h.pinnedOffset != 0.0f;
            hit.pinnedOffset = h.pinnedOffset;
            loop.lanes[(size_t) h.lane].steps[(size_t) h.step].push_back (hit);
        }
        testsupport::loadLoop (p(), std::move (loop), 48000.0, root.root().getChildFile ("Lanes"));
        ed().setBounds (0, 0, 1100, 668);
        ed().patternChanged();
        // From the top of the loop, nothing of an earlier start left in the hit ring.
        p().setPlaying (false);
        p().seekTo (0.0f);
        fieldsOf (p()).resetRequest = true;
        block();
        tick();
        p().setPlaying (true);
        rendered = 0;
    }
    const std::vector<VinylDisc::Flash>& flashes() { return ed().patternSection().vinylDisc().getFlashes(); }
    void play (int blocks)
    {
        for (int b = 0; b < blocks; ++b, ++rendered)
            block();
    }
    int rendered = 0; // blocks since the top of the loop
};
} // namespace

TEST (HitFlash, EverySoundingLaneLightsItsRingAtItsStepWithItsVelocity)
{
    HitFlashRig rig;
    ASSERT_EQ (rig.ed().patternSection().vinylDisc().getRings().size(), 3u);
    std::vector<VinylDisc::Flash> lit;
    std::vector<float> expectedAges;
    for (int b = 0; b < loopBlocks; ++b)
    {
        rig.play (1);
        rig.tick (blockMs);
        // What this tick added is at most one block old; what was there before has aged past it.
        for (const auto& f : rig.flashes())
            if (f.age <= (float) blockMs + 0.01f)
                lit.push_back (f);
    }
    ASSERT_EQ (lit.size(), std::size (played));
    for (const auto& h : played)
    {
        SCOPED_TRACE ("lane " + juce::String (h.lane) + " step " + juce::String (h.step));
        const auto f = std::find_if (lit.begin(), lit.end(), [&] (const VinylDisc::Flash& x)
                                     { return x.ring == h.lane && std::abs (x.step - h.position) < 0.01f; });
        ASSERT_NE (f, lit.end());
        EXPECT_NEAR (f->velocity, h.velocity, 1.0e-4f);
        // The light starts as old as the hit was when the tick read it: the end of its block.
        const double due = h.position * stepMs;
        EXPECT_NEAR (f->age, std::ceil ((due + 0.001) / blockMs) * blockMs - due, 0.5);
    }
    EXPECT_TRUE (std::none_of (lit.begin(), lit.end(), [] (const VinylDisc::Flash& f) { return f.ring == 2; }))
        << "the silent lane lit";
}

TEST (HitFlash, LightsAgeWithTheTickAndNoneOlderThan240MsIsAdded)
{
    HitFlashRig rig;
    // 300 ms rendered before the window looks: step 0 (300 ms old) is past showing, step 1
    // (175 ms old) still shows.
    rig.play (30);
    rig.tick (blockMs);
    ASSERT_EQ (rig.flashes().size(), 1u);
    EXPECT_EQ (rig.flashes()[0].ring, 1);
    EXPECT_NEAR (rig.flashes()[0].age, 175.0f, 0.5f);

    struct Case
    {
        const char* name;
        double ms;
        size_t left;
    };
    const Case cases[] = { { "at 235 ms", 60.0, 1 }, { "at 240 ms", 5.0, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.tick (c.ms);
        EXPECT_EQ (rig.flashes().size(), c.left);
    }
}

TEST (HitFlash, NothingLightsOffThePatternPageOrWhileStoppedAndStoppingDarkensTheRecord)
{
    HitFlashRig rig;
    rig.ed().setPage (editor::Page::mixer);
    rig.play (5);
    rig.tick (blockMs);
    EXPECT_TRUE (rig.flashes().empty()) << "the mixer page lit the vinyl";
    EXPECT_EQ (fieldsOf (rig.p()).engine.hitEvents.ready(), 0) << "events left waiting go stale";

    rig.ed().setPage (editor::Page::pattern);
    rig.play (12); // step 1 sounds
    rig.tick (blockMs);
    ASSERT_EQ (rig.flashes().size(), 1u);
    rig.p().setPlaying (false);
    rig.play (1);
    rig.tick (blockMs);
    EXPECT_TRUE (rig.flashes().empty()) << "stopping keeps the lights";
}

TEST (HitFlash, ThePadsFaceLightsThePadsOfTheLanesThatSound)
{
    HitFlashRig rig;
    rig.ed().patternSection().setPadsView (true);
    for (int i = 0; i < 200 && ! rig.ed().patternSection().isPadsFadeSettled(); ++i)
        rig.tick();
    auto& pads = rig.ed().patternSection().padViewComponent();
    ASSERT_TRUE (pads.isVisible());
    rig.play (1);
    rig.tick (blockMs);
    // Played hits light softer than a press.
    EXPECT_NEAR (pads.glow (0).peak, 0.45f * 0.9f, 1.0e-4f);
    EXPECT_EQ (pads.glow (1).peak, 0.0f);
    EXPECT_EQ (pads.glow (2).peak, 0.0f);
}

TEST (HitFlash, AHitIsAsOldAsTheAudioClockHasRunSinceIt)
{
    // The engine publishes how far it has rendered; between publications the tick's clock runs on.
    editor::HitClock clock;
    struct Case
    {
        const char* name;
        std::int64_t publishedNs;
        double nowMs;
        std::int64_t hitNs;
        float age;
    };
    const Case cases[] = {
        { "just published", 100'000'000, 5000.0, 90'000'000, 10.0f },
        { "a tick later, nothing new", 100'000'000, 5016.0, 90'000'000, 26.0f },
        { "new block", 110'000'000, 5020.0, 90'000'000, 20.0f },
        { "clock went back", 110'000'000, 4000.0, 90'000'000, 20.0f },
        { "nudged, still to come", 110'000'000, 4000.0, 150'000'000, -40.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (editor::HitClock::ageMs (c.hitNs, clock.audioNowNs (c.publishedNs, c.nowMs)), c.age, 1.0e-3f);
    }
}

TEST (HitFlash, ALitStepPaintsPaperWhereTheTurningRecordHasCarriedIt)
{
    // One empty lane, the record turned two steps on: step 6 of 16 sits at 3 o'clock.
    PatternModel loop;
    loop.lanes.push_back (makeLane (Role::kick));
    loop.lanes[0].steps = {};
    const auto brightness = [] (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); };
    struct Case
    {
        const char* name;
        float age;
        bool lit;
    };
    const Case cases[] = { { "just sounded", 0.0f, true }, { "nearly gone", 230.0f, false }, { "still to come", -20.0f, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VinylDisc disc;
        disc.setSize (200, 200);
        disc.setPattern (loop);
        disc.setPlaying (true);
        disc.setPlayPosition (2.0f, false);
        const auto dark = test::snapshot (disc);
        disc.noteHit (0, 6.0f, 1.0f, c.age);
        const auto shot = test::snapshot (disc);
        const int gain = brightness (shot.getPixelAt (163, 100)) - brightness (dark.getPixelAt (163, 100));
        EXPECT_EQ (gain > 60, c.lit) << "gain " << gain;
        EXPECT_TRUE (test::near (shot.getPixelAt (37, 100), dark.getPixelAt (37, 100), 0)) << "lit on the far side";
        EXPECT_TRUE (test::near (shot.getPixelAt (100, 37), dark.getPixelAt (100, 37), 0)) << "lit at the unturned step";
    }
}
