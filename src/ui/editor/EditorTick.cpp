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

void DuskerEditor::timerCallback()
{
    auto& t = tick;
    ++t.ticks;

    // Chop banks: with no chop strip open nothing is published; a retired bank is released
    // only once the audio thread has confirmed it switched away from it.
    auto& chops = dusker.chopVoices;
    if (chops.hasBank() && ! soundPart.breakFlow().isChopStripOpen())
        soundPart.adoptChopBank (nullptr);
    chops.releaseUnusedBanks();
    // Clips the audio thread has moved on from are freed here, so a preview's timer can rest
    // once its sound has started.
    dusker.samplePreview.player.dropFinished();
    dusker.auditionPlayer.dropFinished();

    const double now = hiResMs();
    const int dt = juce::jlimit (1, 1000, (int) std::llround (now - (t.lastTickMs < 0.0 ? now : t.lastTickMs)));
    t.lastTickMs = now;
    t.lastDt = dt;

    fieldRest.tick();

    if (t.wheelGesture && juce::Time::getMillisecondCounter() - t.wheelGestureStartMs >= 420)
        chromePart.endWheelGesture();

    if (! t.focusGrabbed && shown.isShown())
    {
        t.focusGrabbed = true;
        // Only on screen are the display it opened on and the window around it known.
        fitOnScreen();
        if (dusker.isStandalone() || (panelMode == editor::Panel::none && ! followsHost()))
            grabKeyboardFocus();
    }

    // The groove browser's and the sound browser's panels hide the lanes they cover, and the
    // mixer page hides them all: their play-head is not repainted there. Nor under the opaque
    // sound band above them, where an open groove browser pushes the lowest lanes: a step there
    // would only paint the band again.
    auto& sequencer = patternPart.sequencerPanelComponent();
    auto& grooves = libraryPart.grooveBrowser();
    auto& sounds = libraryPart.soundBrowserPage();
    juce::RectangleList<int> lanesHidden (page == editor::Page::mixer && regions.content.contains (sequencer.getBounds()) ? sequencer.getLocalBounds()
                                          : grooves.isVisible() ? sequencer.getLocalArea (&grooves, grooves.hiddenArea())
                                                                : sequencer.getLocalArea (&sounds, sounds.hiddenArea()));
    if (const auto& band = soundPart.soundBandView(); band.isVisible() && band.isOpaque() && band.getParentComponent() == this
        && getIndexOfChildComponent (&band) > getIndexOfChildComponent (&sequencer))
        lanesHidden.add (sequencer.getLocalArea (this, band.getBounds()).getIntersection (sequencer.getLocalBounds()));
    sequencer.setHiddenArea (lanesHidden);
    patternPart.sequencerPanelComponent().setPlayStep ((int) dusker.clock.displayPosition.load(), dusker.clock.displayPlaying.load());
    patternPart.sequencerPageOps().tick (dt);
    patternPart.tickBand (dt);
    libraryPart.tickGrooveBrowser();
    libraryPart.updateDrawerMetrics();
    soundPart.breakFlow().tick (dt);
    landDroppedSample();
    followDragTargets();
    library.tick();
    patternPart.rollWhenKitLanded();
    libraryPart.followPreviewLevel();
    mixerPart.tickMixer (dt, now);
    takesPart.exportHandlesComponent().followReadiness();

    // Lane titles change only with the model: the names are hashed again only after it moved.
    if (! t.laneTitlesKnown || dusker.modelRevision != t.laneTitleRevision)
    {
        t.laneTitleRevision = dusker.modelRevision;
        ++t.laneTitleHashes;
        const auto titles = editor::laneTitleHash (dusker.pattern);
        if (! t.laneTitlesKnown || titles != t.laneTitleHash)
        {
            t.laneTitleHash = titles;
            t.laneTitlesKnown = true;
            repaint (regions.content);
        }
    }

    // The standalone program starts playing by itself once, when the first kit has its sounds.
    if (dusker.isStandalone() && ! dusker.autoStarted && kitHasSounds (dusker.soundBank.getCurrent()))
    {
        dusker.autoStarted = true;
        chromePart.ensurePlaying();
    }

    t.playing = dusker.clock.displayPlaying.load();
    patternPart.showPlayedHits (now);

    // The whole window dims while the master is muted.
    const bool muted = held.masterMute.value() > 0.5f;
    if (! t.masterKnown || muted != t.shownMute)
    {
        t.masterKnown = true;
        t.shownMute = muted;
        repaint();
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

    const int stray = dusker.padInput.takeUnmappedNote();
    if (stray >= 0)
    {
        t.strayNoteCaption = midiNoteText ((unsigned) stray) + fonts::longSeparator() + "NO LANE";
        chromePart.showCaption (t.strayNoteCaption);
    }

    patternPart.reshapeOnKnobChange();

    // The audio dragged out of the window always matches what plays.
    if (dusker.renderStateHash() != dusker.lastBounceHash)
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

    patternPart.tickPads (dt);
    soundPart.refreshAmbianceRecording();
    soundPart.soundBandView().tick (dt);
    if (workbenchPart.isInWorkbench() && workbenchPart.workbenchDesk().band.isVisible())
        workbenchPart.workbenchDesk().band.tick (dt);
    chromePart.tickChrome (dt);
    stepPanelFade();
    patternPart.tickStepsStrip();
    takesPart.tickExport();
    settingsPart.tickTour();
    settingsPart.offerCrashReport();
    settingsPart.updateBetaNotice();
    if (panelMode == editor::Panel::settings && t.ticks % 6 == 0)
        settingsPart.reportUpdateCheck();
    workbenchPart.followBrowserKit();
    if (workbenchPart.isInWorkbench())
        workbenchPart.workbenchTick();
    soundPart.workbenchChopPanel().follow (workbenchPart.workbenchDesk().band, dusker.kitBuilder.get(), workbenchPart.workbenchDesk().selectedSoundId, workbenchPart.isInWorkbench(), *this);
}
} // namespace dusker
