#pragma once
// The real editor on a real processor with twelve lanes for the sound band's tests, and the
// band's events given in the editor's space.
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "core/LaneFactory.h"
#include "AudioRig.h"
#include "RollLibrary.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

namespace dusker::test
{
// Twelve lanes of six roles on the library's first kit, the window at its design size.
struct SoundBandRig : EditorRig
{
    // On the factory content, or on the roll tests' library of several sounds a role.
    explicit SoundBandRig (bool rollLibrary = false)
    {
        if (rollLibrary)
        {
            const auto content = root.root().getChildFile ("Content");
            if (! testsupport::writeRollPacks (content, testsupport::rollPacks (true)))
                return;
            restartOn (content);
        }
        auto& pattern = fieldsOf (p()).pattern;
        pattern.lanes.clear();
        const Role roles[] = { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::tom,
                               Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::tom };
        for (auto role : roles)
            pattern.lanes.push_back (makeLane (role));
        loaded = loadFirstKit();
        editor->setBounds (0, 0, 1100, 668);
        tick();
    }
    SoundBand& band() { return editor->soundSection().soundBandView(); }
    juce::MouseEvent at (juce::Point<float> editorPoint, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return test::mouseAt (band(), editorPoint - band().getPosition().toFloat(), mods);
    }
    // Selects a lane the way the sequencer does, then the editor's tick.
    void show (int lane)
    {
        editor->patternSection().selectLane (lane);
        tick();
    }
    // A press and release without travel, then the editor's tick.
    void click (juce::Point<float> editorPoint)
    {
        band().mouseMove (at (editorPoint));
        band().mouseDown (at (editorPoint));
        band().mouseUp (at (editorPoint));
        tick();
    }
    // The first sample of a render above a level, -1 when it stays below.
    static int firstHeard (const juce::AudioBuffer<float>& a, float level = 1.0e-4f)
    {
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (std::abs (a.getSample (0, i)) > level)
                return i;
        return -1;
    }
    // A press, a drag in even steps and a release, then the editor's tick.
    void drag (juce::Point<float> from, juce::Point<float> to, int steps = 8)
    {
        band().mouseMove (at (from));
        band().mouseDown (at (from));
        for (int k = 1; k <= steps; ++k)
            band().mouseDrag (at (from + (to - from) * ((float) k / (float) steps)));
        band().mouseUp (at (to));
        tick();
    }
    // Only the lane plays, one plain hit on the loop's first step (no hit response, no
    // choke), past the master effects; set before a test counts its undo steps.
    void soloHit (int lane)
    {
        // A plain loop's feel: nothing moves or varies a hit.
        PatternModel plain;
        plain.lanes = fieldsOf (p()).pattern.lanes;
        plain.bars = 1;
        fieldsOf (p()).pattern = plain;
        for (auto& l : fieldsOf (p()).pattern.lanes)
        {
            l.steps = {};
            l.hand.on = false;
            l.choke = 0;
        }
        fieldsOf (p()).pattern.lanes[(size_t) lane].steps[0] = { Hit {} };
        fieldsOf (p()).parameters.getParameter (paramid::fxBypass)->setValueNotifyingHost (1.0f);
        p().patternChanged();
        tick();
    }
    // The first half second of the loop played through the audio callback. The standalone
    // processor follows no host: its own transport plays the loop from its first step, after
    // a second stopped in which every voice and audition of earlier blocks has rung out.
    juce::AudioBuffer<float> playLoop()
    {
        p().setPlaying (false);
        for (int i = 0; i < 100; ++i)
            block();
        p().seekTo (0.0f);
        p().setPlaying (true);
        p().setPlayHead (&head);
        auto heard = testsupport::playThrough (p(), head, testsupport::playingBlocks (120.0, 48000.0, 480, 24000));
        p().setPlayHead (nullptr);
        p().setPlaying (false);
        return heard;
    }
    testsupport::ScriptedPlayHead head;
    bool loaded = false;
};
} // namespace dusker::test
