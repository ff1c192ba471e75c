// The editor's 60 Hz tick: everything the audio thread or a worker changes reaches the window
// only because this polls it. Each step compares with what is shown and repaints only changes.
#include "ui/editor/DuskerEditor.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include <cmath>

namespace dusker
{
namespace editor
{
float Countdown::fade() const noexcept
{
    if (total == 0)
        return 0.0f;
    const float f = 1.0f - (float) elapsed / (float) total;
    return f * f * f;
}

void Countdown::advance (int dt) noexcept
{
    if (! running)
        return;
    elapsed = juce::jmin (total, elapsed + dt);
    if (elapsed >= total)
        running = false;
}

std::uint64_t laneTitleHash (const PatternModel& pattern)
{
    constexpr std::uint64_t prime = 0x100000001b3ull;
    std::uint64_t h = ((std::uint64_t) pattern.lanes.size() ^ 0x14650fb0739d0383ull) * prime;
    for (const auto& lane : pattern.lanes)
    {
        const std::int64_t v = ((std::int64_t) lane.labelNumber << 16) | ((std::int64_t) (std::uint8_t) lane.heardKind << 8)
                             | (std::int64_t) (int) lane.role;
        h = (h ^ (std::uint64_t) v) * prime;
        h = (h ^ (std::uint64_t) lane.customName.hashCode64()) * prime;
    }
    return h;
}

juce::String noteText (int note)
{
    if (note < 0 || note >= 128)
        return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
    return juce::String (note) + " \xc2\xb7 " + juce::MidiMessage::getMidiNoteName (note, true, true, 3);
}

void stepMasterPeak (TickState& t, float previousLeft, float previousRight, bool muted, int dt)
{
    if (muted)
    {
        t.masterPeakDb = -120.0f;
        t.masterPeakHoldMs = 0;
        return;
    }
    const float m = juce::jmax (previousLeft, previousRight);
    const float d = m > 0.0f ? juce::jmax (20.0f * std::log10 (m), -120.0f) : -120.0f;
    if (d >= t.masterPeakDb)
    {
        t.masterPeakDb = d;
        t.masterPeakHoldMs = 0;
    }
    const int before = t.masterPeakHoldMs;
    t.masterPeakHoldMs = juce::jmin (1000000, before + juce::jmax (1, dt));
    // Held for a second, then falling at 24 dB a second, never below the level itself.
    const int fallen = juce::jmax (0, t.masterPeakHoldMs - 1000) - juce::jmax (0, before - 1000);
    if (fallen > 0)
        t.masterPeakDb = juce::jmax (t.masterPeakDb - 24.0f * (float) fallen / 1000.0f, d);
}
} // namespace editor

namespace
{
float meterPosition (float level) noexcept
{
    const float db = level > 0.0f ? juce::jmax (20.0f * std::log10 (level), -60.0f) : -60.0f;
    return juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f);
}

bool kitHasSounds (const LoadedKit* kit) noexcept
{
    if (kit == nullptr)
        return false;
    for (const auto& s : kit->samples)
        if (s != nullptr)
            return true;
    return false;
}

const char* const learnLabels[] = { "DENSITY", "GHOSTS", "SWING", "HUMANIZE", "BPM", "MASTER", "AGE", "WEIRD" };
} // namespace

void DuskerEditor::timerCallback()
{
    auto& t = tick;
    ++t.ticks;

    // Chop banks: with no chop strip open nothing is published; a retired bank is released
    // only once the audio thread has confirmed it switched away from it.
    auto& chops = dusker.chopVoices;
    if (chops.hasBank())
        chops.publishBank (nullptr);
    chops.releaseUnusedBanks();

    const double now = hiResMs();
    const int dt = juce::jlimit (1, 1000, (int) std::llround (now - (t.lastTickMs < 0.0 ? now : t.lastTickMs)));
    t.lastTickMs = now;
    t.lastDt = dt;

    if (t.wheelGesture && juce::Time::getMillisecondCounter() - t.wheelGestureStartMs >= 420)
    {
        t.wheelGesture = false;
        dusker.setEditGesture (false);
    }

    if (! t.focusGrabbed && isShowing())
    {
        t.focusGrabbed = true;
        if (dusker.isStandalone() || (panelMode == 0 && ! followsHost()))
            grabKeyboardFocus();
    }

    const auto kitName = dusker.soundBank.getKitName();
    if (kitName != t.shownKitName)
    {
        t.shownKitName = kitName;
        ++t.repaints;
        repaint (regions.kitChip);
    }

    const auto titles = editor::laneTitleHash (dusker.pattern);
    if (! t.laneTitlesKnown || titles != t.laneTitleHash)
    {
        t.laneTitleHash = titles;
        t.laneTitlesKnown = true;
        repaint (regions.content);
    }

    // The standalone program starts playing by itself once, when the first kit has its sounds.
    if (dusker.isStandalone() && ! dusker.autoStarted && kitHasSounds (dusker.soundBank.getCurrent()))
    {
        dusker.autoStarted = true;
        ensurePlaying();
    }

    const int tempo = (int) std::lround (dusker.currentBpm());
    if (tempo != t.shownTempo)
    {
        t.shownTempo = tempo;
        repaint (regions.footer);
    }

    t.playing = dusker.clock.displayPlaying.load();

    const int bars = juce::jlimit (1, 4, dusker.pattern.bars);
    const double position = t.playing ? (double) dusker.clock.displayPosition.load() : -1.0;
    const int step = position < 0.0 ? 0 : juce::jmin (bars * 16 - 1, (int) position);
    if (step != t.shownPlayStep)
    {
        t.shownPlayStep = step;
        repaint (regions.footer);
    }

    const auto master = dusker.masterSettings();
    if (! t.masterKnown || master.masterMute != t.shownMute)
        repaint();
    if (! t.masterKnown || master.masterMute != t.shownMute || master.fxBypass != t.shownBypass
        || ! juce::approximatelyEqual (master.masterGain, t.shownGain)
        || ! juce::approximatelyEqual (master.masterPan, t.shownBalance))
    {
        t.masterKnown = true;
        t.shownMute = master.masterMute;
        t.shownBypass = master.fxBypass;
        t.shownGain = master.masterGain;
        t.shownBalance = master.masterPan;
        repaint (regions.footer);
    }

    // Pad lights: each lane hit since the last tick flashes once at its loudest velocity.
    t.padFlashMask = dusker.padInput.takeLanesHit() & 0xfffu;
    for (int k = 0; k < 12; ++k)
    {
        if ((t.padFlashMask & (1u << k)) == 0)
            continue;
        float v = dusker.padInput.takeHitPeak (k);
        if (! (v > 0.0f))
            v = 1.0f;
        t.padFlashLevel[(size_t) k] = juce::jlimit (0.15f, 1.0f, v);
    }

    const int learnedLane = dusker.takeLearnedNote();
    t.learnedLane = learnedLane;
    if (learnedLane >= 0 && learnedLane < (int) dusker.pattern.lanes.size())
    {
        const auto& lane = dusker.pattern.lanes[(size_t) learnedLane];
        learnStatusText = laneNameWithNumber (lane) + " \xc2\xb7 " + editor::noteText (lane.midiNote);
    }

    const int stray = dusker.padInput.takeUnmappedNote();
    if (stray >= 0)
    {
        t.strayNoteCaption = editor::noteText (stray) + " \xe2\x80\x94 NO LANE";
        showCaption (t.strayNoteCaption);
    }

    const bool canUndo = dusker.undoHistory.undoCount() > 1;
    const bool canRedo = dusker.undoHistory.redoCount() > 0;
    if (canUndo != t.canUndo || canRedo != t.canRedo)
    {
        t.canUndo = canUndo;
        t.canRedo = canRedo;
        repaint (regions.footer);
    }

    const int slot = dusker.takeLearnedControllers();
    t.learnedSlot = slot;
    if (slot >= 0)
    {
        const juce::String label = slot < 8 ? learnLabels[slot] : "";
        learnStatusText = label + " \xc2\xb7 CC " + juce::String (dusker.midiLearn.learnedController (slot));
        repaint (regions.footer);
    }

    reshapeOnKnobChange();

    const float left = dusker.meters.masterLeft.load(), right = dusker.meters.masterRight.load();
    const bool moved = std::abs (meterPosition (left) - meterPosition (t.masterLevels[0])) > 0.001f
                    || std::abs (meterPosition (right) - meterPosition (t.masterLevels[1])) > 0.001f;
    const float peakBefore = t.masterPeakDb;
    editor::stepMasterPeak (t, t.masterLevels[0], t.masterLevels[1], master.masterMute, dt);
    if (moved || ! juce::approximatelyEqual (peakBefore, t.masterPeakDb))
        repaint (regions.footer);
    t.masterLevels = { left, right };

    // The audio dragged out of the window always matches what plays.
    const auto stateHash = dusker.renderStateHash();
    if (stateHash != dusker.lastBounceHash)
        dusker.scheduleTakeBounce();

    const std::array<float, 4> header { (float) dusker.currentBpm(), finiteParameterValue (dusker.parameters, paramid::swing),
                                        finiteParameterValue (dusker.parameters, paramid::humanize), t.playing ? 1.0f : 0.0f };
    bool headerChanged = ! t.headerTuple.has_value();
    for (size_t i = 0; ! headerChanged && i < header.size(); ++i)
        headerChanged = ! juce::approximatelyEqual (header[i], (*t.headerTuple)[i]);
    if (headerChanged)
    {
        t.headerTuple = header;
        ++t.repaints;
        repaint (regions.header);
        repaint (regions.footer);
    }
}
} // namespace dusker
