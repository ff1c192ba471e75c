// What the effect panel draws over the live spectrum, probed in its pixels in the real editor:
// a rolled loop plays through the audio callback, the tick feeds the panel the channel's spectrum,
// and the spectrum as it will sound (each band raised or lowered by the effect's gain, 78 dB a unit)
// and the effect's response curve sit where their formulas put them for the settings of the lane
// (or of the master, for the tape).
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "core/LaneRack.h"
#include "ui/mixer/FxPanel.h"
#include "ui/shared/ModuleResponse.h"
#include "ui/shared/ResponseCurves.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}

struct Case
{
    const char* name;
    int kind;
    int channel; // -1 the master
    std::function<void (Lane&)> set;
    std::function<float (const Lane&, int band)> overlayDb;                 // the band's gain
    std::function<float (const Lane&, juce::Rectangle<float>, float x)> curveY; // the curve at column x
};

float hzAt (juce::Rectangle<float> r, float x) { return 20.0f * std::pow (1000.0f, juce::jlimit (0.0f, 1.0f, (x - r.getX()) / r.getWidth())); }

float yOf (juce::Rectangle<float> r, float db, float range)
{
    return r.getCentreY() - juce::jlimit (-range, range, db) / range * r.getHeight() * 0.44f;
}
} // namespace

TEST (EffectPanelCurves, TheSpectrumAsItWillSoundAndTheCurveFollowTheSettings)
{
    const Case cases[] {
        { "EQ: the gain at each band's centre; the curve across the whole graph", module::eq, 0,
          [] (Lane& l) { l.eq.peakG = { 12.0f, -12.0f }; l.eq.peakF = { 0.45f, 0.8f }; },
          [] (const Lane& l, int i) { return laneEqGainDb (l.eq, 48000.0, std::sqrt (curves::bandLow (i) * curves::bandHigh (i))); },
          [] (const Lane& l, juce::Rectangle<float> r, float x) { return yOf (r, laneEqGainDb (l.eq, 48000.0, hzAt (r, x)), 15.0f); } },
        { "BOOM: the response averaged over each band and each pixel", module::boom, 0,
          [] (Lane& l) { l.modules.boomAmount = 1.0f; },
          [] (const Lane& l, int i) { return bandAverageGain (module::boom, l, curves::bandLow (i), curves::bandHigh (i)); },
          [] (const Lane& l, juce::Rectangle<float> r, float x)
          { return yOf (r, bandAverageGain (module::boom, l, hzAt (r, x - 0.5f), hzAt (r, x + 0.5f)), 9.0f); } },
        { "TAPE on the master: the tape's equaliser at each band's centre and across the graph", module::tape, -1,
          [] (Lane& l) { l.modules.tapeSpeed = 0.0f; l.modules.tapeBias = 1.0f; },
          [] (const Lane& l, int i)
          { return tapeResponseDb (l.modules.tapeSpeed, l.modules.tapeBias, std::sqrt (curves::bandLow (i) * curves::bandHigh (i)), 48000.0); },
          [] (const Lane& l, juce::Rectangle<float> r, float x)
          { return yOf (r, tapeResponseDb (l.modules.tapeSpeed, l.modules.tapeBias, hzAt (r, x), 48000.0), 6.0f); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0202ull; };
        ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        auto& lane = c.channel < 0 ? fieldsOf (rig.p()).pattern.master : fieldsOf (rig.p()).pattern.lanes[(size_t) c.channel];
        insertModule (lane, c.kind, true);
        c.set (lane);
        if (c.channel < 0)
            rig.ed().mixerSection().masterOps().setMasterParameter ("tapeOn", 1.0f);
        rig.p().patternChanged();
        auto& fx = rig.ed().mixerSection().fxPanelView();
        rig.ed().mixerSection().openFxPanel (c.kind, c.channel, { 400, 300, 40, 20 });
        ASSERT_TRUE (fx.isShown());
        for (int i = 0; i < 10; ++i)
            fx.timerCallback(); // its own opening, stepped by hand

        // The rolled loop plays (the standalone starts it on the first tick); the tick hands the
        // panel the lane's spectrum, probed when it stands well up.
        const auto& shown = fx.spectrumShown();
        for (int i = 0; i < 300 && *std::max_element (shown.begin(), shown.end()) < 0.4f; ++i)
        {
            rig.block();
            rig.block();
            rig.tick();
        }
        ASSERT_TRUE (fieldsOf (rig.p()).clock.displayPlaying.load());
        ASSERT_GE (*std::max_element (shown.begin(), shown.end()), 0.4f) << "the lane was heard";

        const auto image = test::snapshot (fx);
        const auto r = c.kind == module::eq ? fx.eqGraph() : fx.bodyBounds().toFloat().reduced (2.0f);
        const auto accent = juce::Colour (c.channel < 0 ? FxPanel::masterAccent : lane.colour);
        const auto awayFromLines = [&] (float x, float y)
        {
            if (x < r.getX() + 6.0f || x > r.getRight() - 6.0f)
                return false;
            for (float hz : { 100.0f, 1000.0f, 10000.0f })
                if (std::abs (x - (r.getX() + curves::axisOf (hz) * r.getWidth())) < 3.0f)
                    return false;
            for (int band = 0; c.kind == module::eq && band < 4; ++band)
                if (std::abs (x - fx.eqHandleCentre (band).x) < 10.0f)
                    return false; // the EQ's handles sit on top
            return std::abs (y - r.getCentreY()) > 3.0f && std::abs (y - c.curveY (lane, r, x)) > 7.0f;
        };

        // The overlay's top, wherever the effect moves a band well off the plain spectrum: the
        // accent's fill starts just below it; above a lifted band lies the bare screen.
        const auto topOf = [&] (int i)
        { return r.getBottom() - r.getHeight() * juce::jlimit (0.0f, 1.0f, shown[(size_t) i] + c.overlayDb (lane, i) / 78.0f); };
        int moved = 0;
        for (int i = 1; i + 1 < curves::bandCount; ++i)
        {
            const float x = r.getX() + curves::axisOf (curves::bandCentre (i)) * r.getWidth();
            const float y = topOf (i);
            const float raised = r.getBottom() - r.getHeight() * shown[(size_t) i] - y;
            const bool level = std::abs (topOf (i - 1) - y) < 3.0f && std::abs (topOf (i + 1) - y) < 3.0f;
            if (std::abs (raised) < 3.5f || ! level || y < r.getY() + 12.0f || y > r.getBottom() - 6.0f || ! awayFromLines (x, y))
                continue;
            ++moved;
            SCOPED_TRACE (i);
            const auto above = image.getPixelAt ((int) x, (int) (y - 3.0f)), below = image.getPixelAt ((int) x, (int) (y + 2.5f));
            EXPECT_GT (distance (below, above), 20);
            if (raised > 0.0f)
            {
                EXPECT_LT (distance (above, image.getPixelAt ((int) x, (int) r.getY() + 2)), 8); // the screen above everything
            }
        }
        EXPECT_GE (moved, 3);

        // The curve: the run of a column's rows drawn in the accent holds the formula's y.
        int probed = 0;
        for (int x = (int) r.getX() + 8; x < (int) r.getRight() - 8; x += 13)
        {
            int top = -1, bottom = -1;
            for (int y = (int) r.getY(); y < (int) r.getBottom(); ++y)
                if (distance (image.getPixelAt (x, y), accent) < 30)
                    bottom = y, top = top < 0 ? y : top;
            if (top < 0)
                continue;
            ++probed;
            SCOPED_TRACE (x);
            const float y = c.curveY (lane, r, (float) x + 0.5f);
            EXPECT_LE (bottom - top, 10);
            EXPECT_GE (y, (float) top - 1.0f);
            EXPECT_LE (y, (float) bottom + 2.0f);
        }
        EXPECT_GE (probed, 10);
    }
}
