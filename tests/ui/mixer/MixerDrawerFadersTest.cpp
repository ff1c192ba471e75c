// The mixer's faders and the drawer under its channel strip in the real window: the strips need
// the page's whole height, so while the drawer lies over the page's lower part they scroll in the
// room above it, the faders in view. In every state a press and pull on each lane's fader, sent
// through the window as the desktop sends it, reaches that fader and moves the lane's level.
#include "../editor/EditorOnScreen.h"
#include "../editor/EditorRig.h"
#include "../editor/WindowPointer.h"
#include "../PaintedText.h"
#include "core/LaneRack.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct DrawerRig
{
    DrawerRig()
    {
        test::passFirstStart (ed(), noticeDone);
        ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0202ull; };
        EXPECT_TRUE (ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        EXPECT_GE (fieldsOf (rig.p()).pattern.lanes.size(), 3u);
        insertModule (fieldsOf (rig.p()).pattern.lanes[0], module::boom, true);
        rig.p().patternChanged();
        ed().setPage (editor::Page::mixer);
        settle();
    }
    DuskerEditor& ed() { return rig.ed(); }
    void settle()
    {
        const_cast<PageTransition&> (ed().transition()).finish();
        rig.tick();
    }
    // The drawer as the window shows it: the channel strip and the panel under it.
    juce::Rectangle<int> drawer()
    {
        juce::Rectangle<int> r;
        for (juce::Component* c : { (juce::Component*) &ed().mixerSection().channelStripComponent(), (juce::Component*) &ed().mixerSection().soundRackPanel(),
                                    (juce::Component*) &ed().mixerSection().laneEditorPanel() })
            if (c->isVisible())
                r = r.isEmpty() ? c->getBounds() : r.getUnion (c->getBounds());
        return r;
    }
    editor::SettingsSection::BetaNotice noticeDone = editor::SettingsSection::BetaNotice::finished; // outlives the window
    test::EditorRig rig;
};

juce::Component* hitBelow (DuskerEditor& ed, juce::Point<int> at, juce::Component& wanted)
{
    for (auto* c = ed.getComponentAt (at); c != nullptr; c = c->getParentComponent())
        if (c == &wanted)
            return c;
    return ed.getComponentAt (at);
}
} // namespace

TEST (MixerDrawerFaders, EveryFaderTakesItsPressAndPullWithTheDrawerShutOrOpen)
{
    DrawerRig r;
    auto& ed = r.ed();
    test::EditorOnScreen window (ed);
    test::WindowPointer pointer (ed);
    auto& mixer = ed.mixerSection().mixerPanel();
    struct Case
    {
        const char* name;
        std::function<void()> open;
        bool drawer;
    };
    const Case cases[] {
        { "the drawer shut", [&] { ed.mixerSection().setMixerSoundOpen (false); }, false },
        { "the effects rack open", [&] { ed.mixerSection().setMixerSoundOpen (true); }, true },
        { "the lane editor open", [&] { ed.mixerSection().openLaneEditor (1); }, true },
    };
    // No fader lies under the drawer, and the window's press at it finds the strips.
    const auto checkFader = [&] (int lane) -> juce::Point<int> {
        const auto fader = ed.getLocalArea (&mixer, mixer.stripLayouts()[(size_t) lane].fader);
        EXPECT_FALSE (fader.intersects (r.drawer()));
        const auto at = fader.getCentre();
        auto* hit = hitBelow (ed, at, mixer);
        EXPECT_EQ (hit, &mixer) << (hit != nullptr ? typeid (*hit).name() : "none");
        return at;
    };
    const int lanes = juce::jmin (4, (int) fieldsOf (r.rig.p()).pattern.lanes.size());
    for (const auto& c : cases)
        for (int i = 0; i < lanes; ++i)
        {
            SCOPED_TRACE (juce::String (c.name) + ", lane " + juce::String (i));
            ed.mixerSection().setChannelStripShown (false);
            ed.mixerSection().setMixerSoundOpen (false);
            c.open();
            r.settle();
            ASSERT_EQ (! r.drawer().isEmpty(), c.drawer);
            const auto at = checkFader (i);
            auto& level = fieldsOf (r.rig.p()).pattern.lanes[(size_t) i].level;
            const float before = level;
            const int pull = before < 0.0f ? -30 : 30; // up raises it
            pointer.press (at);
            pointer.pull (at.translated (0, pull / 3));
            pointer.pull (at.translated (0, pull));
            pointer.release (at.translated (0, pull));
            EXPECT_GT (pull < 0 ? level - before : before - level, 1.0f);
            // The press chose the lane: once let go its rack may open, and the faders stay clear of it.
            r.settle();
            checkFader (i);
        }
}

// The rack lies over the page with its tabs along its foot: it stands on its own paper there and
// its letters inside it, at either scale, and the strips end above it.
TEST (MixerDrawerFaders, TheRackAndItsTabRowStandOnTheirOwnGround)
{
    DrawerRig r;
    auto& lane = fieldsOf (r.rig.p()).pattern.lanes[0];
    insertModule (lane, module::chorus, true);
    insertModule (lane, module::pitch, true);
    r.rig.p().patternChanged();
    r.ed().mixerSection().setMixerSoundOpen (true);
    r.settle();
    auto& rack = r.ed().mixerSection().soundRackPanel();
    ASSERT_TRUE (rack.isVisible());
    for (const float scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        const auto shot = rack.createComponentSnapshot (rack.getLocalBounds(), true, scale);
        int seeThrough = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                seeThrough += shot.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
        EXPECT_EQ (seeThrough, 0);
        const auto glyphs = test::paintedGlyphs (rack, scale);
        EXPECT_TRUE (test::paintsText (glyphs, "PITCH"));
        for (const auto& glyph : glyphs)
            EXPECT_TRUE (rack.getLocalBounds().toFloat().contains (glyph.box)) << glyph.box.toString();
        const auto drawer = r.drawer();
        const auto strips = r.ed().getLocalArea (&r.ed().mixerSection().mixerPanel(), r.ed().mixerSection().mixerPanel().getLocalBounds())
                                .getIntersection (r.ed().getLocalArea (r.ed().mixerSection().mixerPanel().getParentComponent(),
                                                                       r.ed().mixerSection().mixerPanel().getParentComponent()->getLocalBounds()));
        EXPECT_FALSE (strips.intersects (drawer));
    }
}
