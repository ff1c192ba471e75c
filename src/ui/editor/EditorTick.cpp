// The editor's 60 Hz tick: everything the audio thread or a worker changes reaches the window
// only because this polls it. Each step compares with what is shown and repaints only changes.
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace editor
{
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
} // namespace editor

namespace
{
bool kitHasSounds (const LoadedKit* kit) noexcept
{
    if (kit == nullptr)
        return false;
    for (const auto& s : kit->samples)
        if (s != nullptr)
            return true;
    return false;
}
} // namespace

DuskerEditor::TickingSections DuskerEditor::sectionsByTickPoint() const
{
    TickingSections out;
    for (int at = 0; at < editor::tickPointCount; ++at)
        for (auto* section : sections)
            if (section->tickPoints().has ((editor::TickPoint) at))
                out[(size_t) at].push_back (section);
    return out;
}

void DuskerEditor::tickSections (editor::TickPoint at, int dt, double now)
{
    for (auto* section : ticking[(size_t) at])
        section->tick (at, dt, now);
}

void DuskerEditor::timerCallback()
{
    auto& t = tick;
    ++t.ticks;

    const double now = hiResMs();
    const int dt = juce::jlimit (1, 1000, (int) std::llround (now - (t.lastTickMs < 0.0 ? now : t.lastTickMs)));
    t.lastTickMs = now;
    t.lastDt = dt;

    tickSections (editor::TickPoint::start, dt, now);
    // Clips the audio thread has moved on from are freed here, so a preview's timer can rest
    // once its sound has started.
    dusker.getSamplePreview().player.dropFinished();
    dusker.getAuditionPlayer().dropFinished();

    fieldRest.tick();
    tickSections (editor::TickPoint::rested, dt, now);

    if (! t.focusGrabbed && shown.isShown())
    {
        t.focusGrabbed = true;
        // Only on screen are the display it opened on and the window around it known.
        fitOnScreen();
        if (dusker.isStandalone() || (panelMode == editor::Panel::none && ! followsHost()))
            grabKeyboardFocus();
    }

    tickSections (editor::TickPoint::views, dt, now);
    landDroppedSample();
    followDragTargets();
    library.tick();
    tickSections (editor::TickPoint::landed, dt, now);

    // Lane titles change only with the model: the names are hashed again only after it moved.
    if (! t.laneTitlesKnown || dusker.getModelRevision() != t.laneTitleRevision)
    {
        t.laneTitleRevision = dusker.getModelRevision();
        ++t.laneTitleHashes;
        const auto titles = editor::laneTitleHash (dusker.getPattern());
        if (! t.laneTitlesKnown || titles != t.laneTitleHash)
        {
            t.laneTitleHash = titles;
            t.laneTitlesKnown = true;
            repaint (regions.content);
        }
    }

    // The standalone program starts playing by itself once, when the first kit has its sounds.
    if (dusker.isStandalone() && ! dusker.hasAutoStarted() && kitHasSounds (dusker.getSoundBank().getCurrent()))
    {
        dusker.markAutoStarted();
        chromePart.ensurePlaying();
    }

    t.playing = dusker.getClock().displayPlaying.load();
    tickSections (editor::TickPoint::played, dt, now);

    // The whole window dims while the master is muted.
    const bool muted = held.masterMute.value() > 0.5f;
    if (! t.masterKnown || muted != t.shownMute)
    {
        t.masterKnown = true;
        t.shownMute = muted;
        repaint();
    }

    // Pad lights: each lane hit since the last tick flashes once at its loudest velocity.
    t.padFlashMask = dusker.getPadInput().takeLanesHit() & 0xfffu;
    for (int k = 0; k < 12; ++k)
    {
        if ((t.padFlashMask & (1u << k)) == 0)
            continue;
        float v = dusker.getPadInput().takeHitPeak (k);
        if (! (v > 0.0f))
            v = 1.0f;
        t.padFlashLevel[(size_t) k] = juce::jlimit (0.15f, 1.0f, v);
    }

    const int stray = dusker.getPadInput().takeUnmappedNote();
    if (stray >= 0)
    {
        t.strayNoteCaption = midiNoteText ((unsigned) stray) + fonts::longSeparator() + "NO LANE";
        chromePart.showCaption (t.strayNoteCaption);
    }

    tickSections (editor::TickPoint::lit, dt, now);

    // The audio dragged out of the window always matches what plays.
    if (dusker.renderStateHash() != dusker.getLastBounceHash())
        dusker.scheduleTakeBounce();

    const std::array<float, 4> header { (float) dusker.currentBpm(), held.swing.value(), held.humanize.value(),
                                        t.playing ? 1.0f : 0.0f };
    bool headerChanged = ! t.headerTuple.has_value();
    for (size_t i = 0; ! headerChanged && i < header.size(); ++i)
        headerChanged = ! juce::approximatelyEqual (header[i], (*t.headerTuple)[i]);
    if (headerChanged)
    {
        t.headerTuple = header;
        ++t.repaints;
        repaint (regions.header);
    }

    tickSections (editor::TickPoint::bands, dt, now);
    stepPanelFade();
    tickSections (editor::TickPoint::last, dt, now);
}
} // namespace dusker
