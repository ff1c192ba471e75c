// The groove browser over the playing lanes: the play-head's steps repaint nothing its panel
// hides (its cards, nor the band's picture under it), whether compact or expanded; the band's
// record under it neither repaints nor draws while the head disc shows it turning, nor repaints
// under the open chop strip; and once the browser closes the lanes show the play-head where it
// is, as a window that kept its pixels paints them. The band under the panel is not drawn while
// the head disc turns, and shows as it is once the panel has gone. Under the panel a step asks
// for the pixels that changed, not the head disc's whole box, and its frames lay the panel under
// the record from a picture drawn once, as a whole paint draws it. While the panel is open and
// still nothing under its paper is painted at all. The sound browser hides the lanes too, and they
// show the play-head where it is once it has gone.
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "core/LaneFactory.h"
#include "../UiTestSupport.h"
#include "MarkedRegions.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
// The editor with a rolled loop playing on its lanes.
struct PlayingRig
{
    test::EditorRig rig;
    DuskerEditor& ed = rig.ed();
    // What brings the open panel's own motion to rest, which the ticks do not drive.
    std::function<void()> finishMotion = [] {};

    PlayingRig()
    {
        ed.setBounds (0, 0, 1100, 668);
        ed.setVisible (true);
        test::clickBand (ed, { 70, 114 }); // ROLL
        rig.tick();
        play (0);
    }
    void play (float step)
    {
        fieldsOf (rig.p()).clock.displayPosition.store (step);
        fieldsOf (rig.p()).clock.displayPlaying.store (true);
        rig.tick();
    }
    // Plays steps 1 to 4 and hands each step's repaint requests, never the whole window, to check.
    template <typename Check>
    void checkEachStepsMarks (Check&& check)
    {
        auto* marks = new test::MarkedRegions();
        ed.setCachedComponentImage (marks);
        for (int step = 1; step <= 4; ++step)
        {
            marks->clear();
            play ((float) step);
            EXPECT_FALSE (marks->all);
            check (step, marks->marked);
        }
        ed.setCachedComponentImage (nullptr);
    }
    // The window keeps its pixels and repaints only what is marked, as on screen: five steps
    // played, each followed by its frame.
    void playFramesAsOnScreen()
    {
        ed.setBufferedToImage (true);
        ed.createComponentSnapshot (ed.getLocalBounds());
        for (int step = 1; step <= 5; ++step)
        {
            play ((float) step);
            ed.createComponentSnapshot (ed.getLocalBounds());
        }
    }
    // Closes the panel: the frame the kept pixels make, and a whole paint's.
    std::pair<juce::Image, juce::Image> closeKeptAndFresh()
    {
        ed.setPanel (editor::Panel::none);
        finishMotion();
        rig.settle();
        auto kept = ed.createComponentSnapshot (ed.getLocalBounds());
        ed.setBufferedToImage (false);
        return { kept, ed.createComponentSnapshot (ed.getLocalBounds()) };
    }
    juce::Rectangle<int> lanes() const
    {
        auto& sequencer = ed.patternSection().sequencerPanelComponent();
        return ed.getLocalArea (&sequencer, sequencer.getLocalBounds()).getIntersection (ed.getLocalBounds());
    }
};

struct CoverRig : PlayingRig
{
    GrooveBrowser& b = ed.librarySection().grooveBrowser();

    explicit CoverRig (bool expanded)
    {
        finishMotion = [this] { b.finishAnimations(); };
        test::clickBand (ed, { 900, 102 }); // GROOVES
        b.finishAnimations();
        b.setExpanded (expanded);
        b.finishAnimations();
        rig.settle();
    }
    juce::Rectangle<int> hiddenInEditor() const { return b.hiddenArea() + b.getPosition(); }
    // Four steps played, each with a hit lighting the record; what the record marked meanwhile
    // (its recorder stays set on it).
    test::MarkedRegions* playWithFlashes (VinylDisc& vinyl)
    {
        auto* marks = new test::MarkedRegions();
        vinyl.setCachedComponentImage (marks);
        marks->clear();
        for (int step = 1; step <= 4; ++step)
        {
            vinyl.noteHit (0, (float) step, 1.0f, 0.0f);
            play ((float) step);
        }
        return marks;
    }
};
} // namespace

TEST (PanelCover, APlayStepRepaintsNothingThePanelHides)
{
    for (const bool expanded : { false, true })
    {
        SCOPED_TRACE (expanded ? "expanded" : "compact");
        CoverRig c (expanded);
        ASSERT_TRUE (c.b.isOpen());
        const auto hidden = c.hiddenInEditor();
        ASSERT_FALSE (hidden.isEmpty());
        // The open panel pushes the lanes down by its compact height, so only the expanded
        // panel reaches over them; the compact one must still ask for nothing under it.
        if (expanded)
            ASSERT_TRUE (hidden.intersects (c.ed.getLocalArea (&c.ed.patternSection().sequencerPanelComponent(),
                                                               c.ed.patternSection().sequencerPanelComponent().getLocalBounds())))
                << "the expanded panel covers some of the lanes";
        auto cards = c.b.packCardCells();
        cards.insert (cards.end(), c.b.grooveCardCells().begin(), c.b.grooveCardCells().end());
        ASSERT_FALSE (cards.empty());

        c.checkEachStepsMarks ([&] (int step, const juce::RectangleList<int>& marked)
        {
            // The panel's own head disc turns with the loop; nothing else under it is asked for.
            const auto disc = c.b.discRepaintBounds() + c.b.getPosition();
            for (const auto& r : marked)
                EXPECT_TRUE (! r.intersects (hidden) || disc.contains (r))
                    << "step " << step << ": " << r.toString() << " lies under the panel";
            for (const auto& cell : cards)
                EXPECT_FALSE (marked.intersects ((c.b.panelBoundsOf (cell) + c.b.getPosition()).getIntersection (hidden)))
                    << "step " << step;
        });
    }
}

TEST (PanelCover, APlayStepUnderThePanelAsksOnlyForWhatMoved)
{
    // The smallest rectangle around the pixels of an area that differ at all.
    const auto changed = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area) {
        juce::Rectangle<int> box;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    box = box.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });
        return box;
    };
    for (const bool expanded : { false, true })
    {
        SCOPED_TRACE (expanded ? "expanded" : "compact");
        CoverRig c (expanded);
        auto& vinyl = const_cast<VinylDisc&> (c.ed.patternSection().vinylDisc());
        const auto panel = c.hiddenInEditor().getIntersection (c.ed.getLocalBounds());
        // On a loaded machine the browser's background loading may still land repaints under
        // the panel: give it up to five seconds of ticks to ask for nothing there but the record.
        const auto record = c.b.recordRepaintBounds() + c.b.getPosition();
        for (int wait = 0; wait < 500; ++wait)
        {
            auto* idle = new test::MarkedRegions();
            c.ed.setCachedComponentImage (idle);
            c.rig.tick();
            bool quiet = ! idle->all;
            for (const auto& r : idle->marked)
                quiet = quiet && (! r.intersects (panel) || record.contains (r));
            c.ed.setCachedComponentImage (nullptr);
            if (quiet)
                break;
            juce::Thread::sleep (10);
        }
        for (int step = 1; step <= 4; ++step)
        {
            const auto before = c.ed.createComponentSnapshot (c.ed.getLocalBounds());
            auto* marks = new test::MarkedRegions();
            c.ed.setCachedComponentImage (marks);
            if (step % 2 == 0)
                vinyl.noteHit (0, (float) step, 1.0f, 0.0f); // a hit lights the record
            c.play ((float) step);
            const auto marked = marks->marked;
            c.ed.setCachedComponentImage (nullptr);
            const auto moved = changed (before, c.ed.createComponentSnapshot (c.ed.getLocalBounds()), panel);
            ASSERT_FALSE (moved.isEmpty()) << "step " << step << ": the head disc turns";
            double asked = 0.0;
            for (const auto& r : marked)
            {
                const auto under = r.getIntersection (panel);
                asked += (double) under.getWidth() * under.getHeight();
                EXPECT_TRUE (under.isEmpty() || moved.expanded (3).contains (under))
                    << "step " << step << ": " << under.toString() << " beyond what moved, " << moved.toString();
            }
            EXPECT_LT (asked, 1.2 * moved.getWidth() * moved.getHeight()) << "step " << step;
        }
    }
}

TEST (PanelCover, TheHeadRecordsFramesLayThePanelFromItsPictureAsAWholePaintDrawsIt)
{
    for (const float scale : { 1.0f, 1.5f })
        for (const bool expanded : { false, true })
        {
            SCOPED_TRACE (juce::String (scale) + (expanded ? " expanded" : " compact"));
            CoverRig c (expanded);
            auto& vinyl = const_cast<VinylDisc&> (c.ed.patternSection().vinylDisc());
            const auto all = c.ed.getLocalBounds();
            // The window keeps its pixels; the record turns within a step, so the lanes stay.
            c.ed.setBufferedToImage (true);
            c.ed.createComponentSnapshot (all, true, scale);
            int drawn = 0;
            const int laid = c.b.recordGroundLays;
            for (int frame = 1; frame <= 6; ++frame)
            {
                if (frame % 3 == 0)
                    vinyl.noteHit (0, 1.0f, 1.0f, 0.0f);
                c.play (1.0f + 0.15f * (float) frame);
                c.ed.createComponentSnapshot (all, true, scale);
                if (frame == 1)
                    drawn = c.b.recordGroundDraws; // the first frame draws the picture under the record
            }
            EXPECT_GE (drawn, 1);
            EXPECT_EQ (c.b.recordGroundDraws, drawn) << "the record's frames drew the panel under it again";
            EXPECT_GE (c.b.recordGroundLays - laid, 6) << "a record's frame drew the panel instead of laying its picture";
            const auto kept = c.ed.createComponentSnapshot (all, true, scale);
            c.ed.setBufferedToImage (false);
            const auto fresh = c.ed.createComponentSnapshot (all, true, scale);
            EXPECT_EQ (test::differingPixels (kept, fresh, kept.getBounds(), 0), 0);
        }
}

TEST (PanelCover, WhileThePanelIsOpenAndStillNothingThePaperHidesIsPainted)
{
    for (const bool expanded : { false, true })
    {
        SCOPED_TRACE (expanded ? "expanded" : "compact");
        CoverRig c (expanded);
        // Under everything in the window: it counts its paints that reach under the paper.
        struct Probe : juce::Component
        {
            void paint (juce::Graphics& g) override { under += g.getClipBounds().intersects (hidden) ? 1 : 0; }
            juce::Rectangle<int> hidden;
            int under = 0;
        } probe;
        probe.hidden = c.hiddenInEditor().reduced (1);
        probe.setInterceptsMouseClicks (false, false);
        c.ed.addAndMakeVisible (probe, 0);
        probe.setBounds (c.ed.getLocalBounds());
        ASSERT_TRUE (c.b.paperCover().isVisible());
        EXPECT_EQ (c.b.paperCover().getBounds(), c.hiddenInEditor());
        c.playFramesAsOnScreen();
        EXPECT_EQ (probe.under, 0);
        const auto kept = c.ed.createComponentSnapshot (c.ed.getLocalBounds());
        c.ed.setBufferedToImage (false);
        EXPECT_EQ (test::differingPixels (kept, c.ed.createComponentSnapshot (c.ed.getLocalBounds()), kept.getBounds(), 0), 0);
        // A closing panel slides: what it uncovers is painted again.
        c.ed.setPanel (editor::Panel::none);
        EXPECT_FALSE (c.b.paperCover().isVisible());
        c.b.finishAnimations();
        c.rig.settle();
        EXPECT_FALSE (c.b.paperCover().isVisible());
        c.ed.createComponentSnapshot (c.ed.getLocalBounds());
        EXPECT_GT (probe.under, 0);
    }
}

TEST (PanelCover, TheBandsRecordUnderThePanelRestsWhileTheHeadDiscTurns)
{
    CoverRig c (false);
    auto& vinyl = const_cast<VinylDisc&> (c.ed.patternSection().vinylDisc());
    ASSERT_TRUE (c.hiddenInEditor().contains (c.ed.getLocalArea (&vinyl, vinyl.getLocalBounds())));
    const auto disc = c.b.discRepaintBounds();
    const auto before = c.b.createComponentSnapshot (disc);

    auto* marks = c.playWithFlashes (vinyl);
    EXPECT_FALSE (marks->all);
    EXPECT_TRUE (marks->marked.isEmpty()) << marks->bounds().toString();
    vinyl.setCachedComponentImage (nullptr);
    juce::Image drawn (juce::Image::ARGB, vinyl.getWidth(), vinyl.getHeight(), true);
    {
        juce::Graphics g (drawn);
        vinyl.paintEntireComponent (g, true);
    }
    EXPECT_EQ (test::paintedPixels (drawn), 0) << "the window draws it under the panel";
    EXPECT_GT (test::differingPixels (before, c.b.createComponentSnapshot (disc), before.getBounds()), 100)
        << "the head disc shows the record turned on";
}

TEST (PanelCover, TheBandsRecordUnderTheChopStripAsksForNoRepaint)
{
    CoverRig c (false);
    c.ed.setPanel (editor::Panel::none);
    c.b.finishAnimations();
    c.ed.soundSection().breakFlow().setChopStripOpen (true);
    auto& strip = c.ed.soundSection().breakFlow().strip();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return strip.openness() >= 1.0f; }, 3000));
    c.rig.tick();
    auto& vinyl = const_cast<VinylDisc&> (c.ed.patternSection().vinylDisc());
    ASSERT_TRUE (strip.getBounds().contains (c.ed.getLocalArea (&vinyl, vinyl.getLocalBounds())));

    auto* marks = c.playWithFlashes (vinyl);
    EXPECT_FALSE (marks->all);
    EXPECT_TRUE (marks->marked.isEmpty()) << marks->bounds().toString();
    // Closing the strip shows the record again.
    c.ed.soundSection().breakFlow().setChopStripOpen (false);
    c.rig.settle();
    EXPECT_TRUE (marks->all || ! marks->marked.isEmpty());
    vinyl.setCachedComponentImage (nullptr);
}

TEST (PanelCover, TheBandUnderThePanelIsNotDrawnAndShowsRightOnceClosed)
{
    for (const bool expanded : { false, true })
    {
        SCOPED_TRACE (expanded ? "expanded" : "compact");
        CoverRig c (expanded);
        auto& band = c.ed.patternSection().machineBand();
        ASSERT_TRUE (c.hiddenInEditor().intersects (band.getBounds()));
        const auto paints = band.bandPaints;
        c.playFramesAsOnScreen();
        EXPECT_EQ (band.bandPaints, paints) << "the head disc's frames draw none of the band under the panel";
        const auto [kept, fresh] = c.closeKeptAndFresh();
        ASSERT_FALSE (c.b.isVisible());
        EXPECT_EQ (test::differingPixels (kept, fresh, band.getBounds()), 0);
    }
}

// The open panel pushes the lanes down under the opaque sound band: a step asks for nothing
// there, which would only paint the band again, and once the panel closes the lanes that come
// out from under it show the play-head where it is.
TEST (PanelCover, APlayStepAsksForNothingUnderTheSoundBand)
{
    CoverRig c (false);
    auto& pattern = fieldsOf (c.rig.p()).pattern;
    while ((int) pattern.lanes.size() < patternlimit::maxLanes)
        pattern.lanes.push_back (makeLane ((Role) (pattern.lanes.size() % 12)));
    c.rig.p().patternChanged();
    c.rig.settle();
    const auto& band = c.ed.soundSection().soundBandView();
    ASSERT_TRUE (band.isVisible() && band.isOpaque());
    const auto under = band.getBounds().getIntersection (c.lanes());
    ASSERT_FALSE (under.isEmpty()) << "the pushed lanes reach under the band";
    c.checkEachStepsMarks ([&] (int step, const juce::RectangleList<int>& marked)
    {
        for (const auto& r : marked)
            EXPECT_FALSE (r.intersects (band.getBounds())) << "step " << step << ": " << r.toString() << " lies on the sound band";
    });
    c.playFramesAsOnScreen();
    const auto [kept, fresh] = c.closeKeptAndFresh();
    ASSERT_FALSE (c.b.isVisible());
    EXPECT_EQ (test::differingPixels (kept, fresh, c.lanes()), 0);
}

TEST (PanelCover, OnceClosedTheLanesShowThePlayHeadWhereItIs)
{
    CoverRig c (true);
    c.playFramesAsOnScreen();
    const auto [kept, fresh] = c.closeKeptAndFresh();
    ASSERT_FALSE (c.b.isVisible());
    EXPECT_EQ (test::differingPixels (kept, fresh, c.lanes()), 0);
}

// The sound browser (the workbench lies over it) hides the lanes above its moving edge: a step
// asks for nothing there, and once it closes the lanes show the play-head where it is.
TEST (PanelCover, TheSoundBrowserHidesThePlayHeadAndShowsItWhereItIsOnceClosed)
{
    PlayingRig c;
    c.ed.setPanel (editor::Panel::soundBrowser);
    c.rig.settle();
    auto& page = c.ed.librarySection().soundBrowserPage();
    ASSERT_TRUE (page.isSettled());
    const auto hidden = c.ed.getLocalArea (&page, page.hiddenArea()).getIntersection (c.lanes());
    ASSERT_FALSE (hidden.isEmpty()) << "the panel covers some of the lanes";
    c.checkEachStepsMarks ([&] (int step, const juce::RectangleList<int>& marked)
    {
        for (const auto& r : marked)
            EXPECT_FALSE (r.intersects (hidden)) << "step " << step << ": " << r.toString() << " lies under the panel";
    });

    c.playFramesAsOnScreen();
    const auto [kept, fresh] = c.closeKeptAndFresh();
    ASSERT_TRUE (page.hiddenArea().isEmpty());
    EXPECT_EQ (test::differingPixels (kept, fresh, c.lanes()), 0);
}
} // namespace dusker
