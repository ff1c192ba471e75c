// While the loop plays on the mixer page at interface scale 1.5, a tick asks the window for the
// meter bars, the master's peak readout, the mix window's moving columns and the preset's turning
// artwork alone; painting what it asked for paints no whole strip, not the bar around the window
// and the artwork, and nothing of the lanes hidden under the page, and leaves the frame a whole
// repaint draws.
#include "MarkedRegions.h"
#include "MixerTab.h"
#include "core/LaneFactory.h"
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
// Counts a component's paints and paints it as it would paint itself.
struct CountedPaints : juce::CachedComponentImage
{
    explicit CountedPaints (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics& g) override
    {
        ++paints;
        owner.paintEntireComponent (g, false);
    }
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    juce::Component& owner;
    int paints = 0;
};

int areaOf (const juce::RectangleList<int>& list)
{
    int a = 0;
    for (auto r : list)
        a += r.getWidth() * r.getHeight();
    return a;
}

// Pixels of kept that differ from whole by more than a level or two, or by more than a few on
// the rim of a repainted rectangle.
int pixelsOffTheWholeRepaint (const juce::Image& kept, const juce::Image& whole, const juce::RectangleList<int>& repainted)
{
    auto onRim = [&repainted] (int x, int y)
    {
        for (auto r : repainted)
            if (r.contains (x, y) && ! r.reduced (1).contains (x, y))
                return true;
        return false;
    };
    int off = 0;
    for (int y = 0; y < kept.getHeight(); ++y)
        for (int x = 0; x < kept.getWidth(); ++x)
            if (const auto a = kept.getPixelAt (x, y), b = whole.getPixelAt (x, y);
                ! test::near (a, b, 3) && ! (onRim (x, y) && test::near (a, b, 8)))
                ++off;
    return off;
}

// The loop plays from startStep on, 0.3 steps a tick.
void playOnTheMixerPage (const juce::String& preset, int loopBars = 0, float startStep = 0.0f)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    test::rollAndOpenMixer (rig);
    // A loop of twelve lanes: the strips beyond the eighth lie scrolled out of the page.
    auto& loop = fieldsOf (rig.p()).pattern.lanes;
    while (loop.size() < 12)
        loop.push_back (makeLane (Role::perc));
    fieldsOf (rig.p()).pattern.master.assist.id = preset;
    if (loopBars > 0)
        fieldsOf (rig.p()).pattern.bars = loopBars;
    rig.p().patternChanged();
    // The window around the editor, in device pixels, keeping its pixels between paints.
    ed.applyUiScale (1.5f, false);
    juce::Component window;
    window.setBounds (ed.getBoundsInParent());
    window.addAndMakeVisible (ed);
    window.setVisible (true);
    auto& mixer = ed.mixerSection().mixerPanel();
    auto& lanes = ed.patternSection().sequencerPanelComponent();
    auto* lanePaints = new CountedPaints (lanes);
    lanes.setCachedComponentImage (lanePaints);
    auto meters = [&] (int t)
    {
        for (size_t i = 0; i < 12; ++i)
            fieldsOf (rig.p()).meters.laneMeters[i].store (0.2f + 0.08f * (float) ((t + (int) i) % 9));
        fieldsOf (rig.p()).meters.masterPeak.store (0.5f + 0.05f * (float) (t % 7));
        fieldsOf (rig.p()).clock.displayPosition.store (startStep + (float) t * 0.3f);
        fieldsOf (rig.p()).clock.displayPlaying.store (true);
        rig.tick();
    };
    rig.settle();
    const_cast<PageTransition&> (ed.transition()).finish(); // the page switch's slide has run out
    for (int t = 0; t < 10; ++t)
        meters (t);
    ASSERT_TRUE (mixer.isVisible());
    ASSERT_EQ (mixer.stripLayouts().size(), 13u);

    // Where a tick may ask for, in the window's pixels.
    juce::RectangleList<int> bars;
    const auto& strips = mixer.stripLayouts();
    for (size_t i = 0; i < strips.size(); ++i)
    {
        const bool isMaster = i + 1 == strips.size();
        auto meter = isMaster ? strips[i].meter : strips[i].meter.getIntersection (mixer.lanesRegion());
        bars.add (window.getLocalArea (&mixer, meter));
        if (isMaster)
            bars.add (window.getLocalArea (&mixer, strips[i].peakLabel));
    }
    auto& bar = ed.mixerSection().autoMixBar();
    const auto mixWindow = window.getLocalArea (&bar, juce::Rectangle<int> (32, 18, 150, 48));
    const auto art = window.getLocalArea (&bar, juce::Rectangle<int> (349, 17, 48, 48));
    ASSERT_EQ (bar.presetOn, preset.isNotEmpty());

    auto& sequencer = ed.patternSection().sequencerPanelComponent();
    const int firstBar = sequencer.getFirstBar();
    auto kept = window.createComponentSnapshot (window.getLocalBounds(), false);
    auto* marks = new test::MarkedRegions();
    window.setCachedComponentImage (marks);
    for (int t = 10; t < 40; ++t)
    {
        SCOPED_TRACE (t);
        marks->clear();
        meters (t);
        ASSERT_FALSE (marks->all);
        juce::RectangleList<int> rest (marks->marked);
        rest.subtract (bars);
        EXPECT_GT (areaOf (marks->marked) - areaOf (rest), 0) << "the bars move";
        juce::RectangleList<int> beyond (rest);
        beyond.subtract (mixWindow);
        beyond.subtract (art);
        EXPECT_TRUE (beyond.isEmpty()) << beyond.getBounds().toString();
        juce::RectangleList<int> columns (rest);
        columns.subtract (art);
        EXPECT_LT (areaOf (columns), mixWindow.getWidth() * mixWindow.getHeight() / 4) << "the mix window's moving columns";
        EXPECT_EQ (marks->marked.intersects (art), bar.presetOn) << "the artwork turns while a preset is on";

        // The window's repaint: the marked region cleared and painted over what it kept.
        const auto strips0 = mixer.stripPaints;
        const auto bars0 = bar.wholePaints;
        lanePaints->paints = 0;
        {
            juce::Graphics g (kept);
            for (auto r : marks->marked)
                kept.clear (r);
            g.reduceClipRegion (marks->marked);
            window.paintEntireComponent (g, true);
        }
        EXPECT_EQ (mixer.stripPaints, strips0) << "no whole strip painted";
        EXPECT_EQ (bar.wholePaints, bars0) << "the bar around the mix window and the artwork is not painted";
        EXPECT_EQ (lanePaints->paints, 0) << "the lanes under the page are not painted";
        const auto whole = window.createComponentSnapshot (window.getLocalBounds(), false);
        // JUCE rounds the clip's edges at this scale: a pixel on a repainted rectangle's rim
        // keeps a few levels of what lay under it.
        ASSERT_EQ (pixelsOffTheWholeRepaint (kept, whole, marks->marked), 0);
    }
    if (loopBars > 0)
    {
        EXPECT_NE (sequencer.getFirstBar(), firstBar) << "the hidden lanes followed the play-head to another bar";
    }
    window.setCachedComponentImage (nullptr);
    lanes.setCachedComponentImage (nullptr);
    window.removeChildComponent (&ed);
}
} // namespace

TEST (MixerPageMeterTick, AtScaleOneAndAHalfATickAsksForTheBarsAndPaintsNoStrip)
{
    playOnTheMixerPage ({});
}

TEST (MixerPageMeterTick, AtScaleOneAndAHalfTheTurningArtworkIsPaintedAloneBesideTheMixWindow)
{
    playOnTheMixerPage ("crisp");
}

// The lanes under the page follow the play-head from bar to bar without asking the window for
// their whole area, which would paint the whole page over them.
TEST (MixerPageMeterTick, TheHiddenLanesTurningToTheNextBarsAskForNothing)
{
    playOnTheMixerPage ({}, 4, 28.5f); // bar 3 comes on the third tick measured
}
} // namespace dusker
