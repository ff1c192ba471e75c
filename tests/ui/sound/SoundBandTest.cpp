// The sound band on a live processor: what it shows follows the lane, a new sound is always a
// new waveform, and its handles, dials, rows and wheel edit the lane through the sound edits.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "ui/shared/SoundControlMapping.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundEdits.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;

// Builds a new mono sound on each call, so two calls with the same name and length differ in their
// object and, by shape, in their samples.
std::shared_ptr<SampleData> chop (const juce::String& name, int length, float (*shape) (int))
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (1, length);
    s->sampleRate = rate;
    s->name = name;
    for (int i = 0; i < length; ++i)
        s->buffer.setSample (0, i, shape (i));
    return s;
}

// This and quiet differ in height alone. At 0.05 radians a sample a cycle takes about 126 samples,
// so 6000 samples hold some 47 cycles and reach the full peak.
float loud (int i) { return 0.9f * std::sin (0.05f * (float) i); }
float quiet (int i) { return 0.1f * std::sin (0.05f * (float) i); }

// Closes the loop an editor would: the band reports a gesture through a callback, SoundEdits
// changes lane 0 of the processor's pattern, and feed() hands the changed lane back to the band.
// Tests can therefore compare what the band shows with what the lane holds.
class SoundBandOnALane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.prepareToPlay (rate, 480);
        auto pattern = plainLoop ({ Role::kick, Role::snare }, 1);
        pattern.lanes[0].steps[0] = { Hit {} };
        pattern.lanes[0].name = "Kick";
        pattern.lanes[0].colour = 0xffc0603a;
        loadLoop (p, pattern, rate, root.root().getChildFile ("sounds"));
        // The band sits 470 px down, so an editor point at y 487 is y 17 inside it.
        band.setBounds (0, 470, 1100, 138);
        // shownLayer() is asked at the time of the call, so the same dials read and write the
        // whole lane (-1) or one layer, whichever is shaped then.
        band.parameterValue = [this] (int k) { return edits.soundValue (0, band.shownLayer(), k); };
        band.onParamChange = [this] (int k, float v) { edits.setSoundValue (0, band.shownLayer(), k, v); feed(); };
        band.onTrimChange = [this] (float s, float e) { edits.setTrim (0, band.shownLayer(), s, e); feed(); };
        // The click is recorded before the selection is passed back to the band, which lets a test
        // check the order of the reports.
        band.onSelectLayer = [this] (int layer) { selected.push_back (layer); band.selectLayer (layer); };
        band.onAudition = [this] { ++auditions; };
        band.onHoverText = [this] (const juce::String& t) { hoverText = t; };
        band.onBlend = [this] (float a, float b, float c) { edits.setBlend (0, a, b, c); feed(); };
        band.setSample (chop ("KICK", 24000, loud));
        band.setHasSound (true);
        feed();
    }

    // What the editor does after every edit: the band reads the lane again.
    void feed()
    {
        // Reads the lane afresh on each call. The trim is a separate setter, so an edit or undo of
        // it shows only once both calls are made.
        const auto& lane = fieldsOf (p).pattern.lanes[0];
        band.setLane (&lane, 0, "KICK");
        band.setTrimRange (lane.masterTrimStart, lane.masterTrimEnd);
    }

    // Editor-space points become the band's own.
    void press (juce::Point<float> at) { band.mouseDown (test::mouseAt (band, at - band.getPosition().toFloat())); }
    void drag (juce::Point<float> at) { band.mouseDrag (test::mouseAt (band, at - band.getPosition().toFloat())); }
    void release (juce::Point<float> at) { band.mouseUp (test::mouseAt (band, at - band.getPosition().toFloat())); }
    void click (juce::Point<float> at) { press (at); release (at); }

    // The order of these members matters: the data root exists before the processor and outlives
    // it, and target and edits hold on to what is declared above them. Members are destroyed in
    // reverse.
    test::TempDataRoot root;
    DuskerProcessor p;
    ProcessorEditTarget target { p };
    SoundEdits edits { target };
    SoundBand band;
    std::vector<int> selected;
    int auditions = 0;
    juce::String hoverText;
};
} // namespace

TEST_F (SoundBandOnALane, ANewSoundIsANewWaveformEvenWithTheSameLengthRateAndName)
{
    auto first = chop ("CHOP", 6000, loud);
    auto second = chop ("CHOP", 6000, quiet);
    band.setSample (first);
    // Runs the fade of the new wave to its end, so that the fade seen further down can come only
    // from the second sound.
    band.tick (300);
    EXPECT_FALSE (band.waveFading());
    EXPECT_NEAR (band.wavePeaks().span (0, 6000).max, 0.9f, 0.01f);

    band.setSample (second);
    // Compares the objects themselves, since length, rate and name are equal here and could not
    // tell the two sounds apart.
    EXPECT_EQ (band.wavePeaks().sample().get(), second.get());
    // The peaks belong to the new sound at once, while the fade is still running.
    EXPECT_NEAR (band.wavePeaks().span (0, 6000).max, 0.1f, 0.01f);
    EXPECT_TRUE (band.waveFading());

    // The same object again changes nothing.
    band.tick (300);
    // Counted after the fade has ended, so a change in the count could come only from the repeated
    // setSample.
    const int before = band.paintedRegions();
    band.setSample (second);
    EXPECT_EQ (band.paintedRegions(), before);
    EXPECT_FALSE (band.waveFading());
}

TEST_F (SoundBandOnALane, SettersClampAndRepaintOnlyOnChange)
{
    const int before = band.paintedRegions();
    // Passes the lane and label that SetUp already fed.
    band.setLane (&fieldsOf (p).pattern.lanes[0], 0, "KICK");
    EXPECT_EQ (band.paintedRegions(), before) << "the same lane and values repaint nothing";

    struct Case
    {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
    };
    // An end before its start is raised to it, so 0.8 and 0.3 become 0.8 and 0.8. Layer numbers
    // are held within -1 to 2. The floats are compared exactly because clamping gives back a limit
    // or the value passed in.
    const Case cases[] = {
        { "trim end before its start", [&] { band.setTrimRange (0.8f, 0.3f); },
          [&] { return band.shownTrimStart() == 0.8f && band.shownTrimEnd() == 0.8f; } },
        { "trim beyond the sound", [&] { band.setTrimRange (-1.0f, 3.0f); },
          [&] { return band.shownTrimStart() == 0.0f && band.shownTrimEnd() == 1.0f; } },
        { "layer 7 shapes layer C", [&] { band.selectLayer (7); }, [&] { return band.shownLayer() == 2; } },
        { "layer -5 shapes the whole sound", [&] { band.selectLayer (-5); }, [&] { return band.shownLayer() == -1; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.set();
        EXPECT_TRUE (c.holds());
    }

    // A layer that goes away stops being the shaped one at the next feed.
    fieldsOf (p).pattern.lanes[0].layerOn[0] = true;
    // Feeds layer B first, so that it can be shaped; the second feed, with B off, must then fall
    // back to -1.
    feed();
    band.selectLayer (1);
    fieldsOf (p).pattern.lanes[0].layerOn[0] = false;
    feed();
    EXPECT_EQ (band.shownLayer(), -1);
}

TEST_F (SoundBandOnALane, DraggingTheEndHandleTrimsTheLane)
{
    const auto wave = band.waveRect();
    const juce::Point<float> endHandle (wave.getRight(), wave.getCentreY());
    band.mouseMove (test::mouseAt (band, endHandle - band.getPosition().toFloat()));
    EXPECT_EQ (hoverText, "TRIM SOUND END");

    press (endHandle);
    drag ({ wave.getCentreX(), wave.getCentreY() });
    release ({ wave.getCentreX(), wave.getCentreY() });
    // One pixel of the wave is 1 / width of the sound, which is as exactly as a drag can place the
    // handle.
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].masterTrimEnd, 0.5f, 1.0f / wave.getWidth());
    EXPECT_EQ (band.shownTrimEnd(), fieldsOf (p).pattern.lanes[0].masterTrimEnd);
    EXPECT_EQ (auditions, 0) << "a drag is no click";

    // The start handle cannot pass the end.
    press ({ wave.getX(), wave.getCentreY() });
    drag ({ wave.getRight(), wave.getCentreY() });
    release ({ wave.getRight(), wave.getCentreY() });
    // Strictly less: the start is dragged to the far right but stops just short of the end at 0.5,
    // so the sound never becomes empty.
    EXPECT_LT (fieldsOf (p).pattern.lanes[0].masterTrimStart, fieldsOf (p).pattern.lanes[0].masterTrimEnd);
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].masterTrimStart, 0.5f, 0.01f);

    // One undo takes back the whole start drag and leaves the earlier end drag in place. It
    // changes the pattern, not the band, hence the feed.
    p.undo();
    feed();
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].masterTrimStart, 0.0f);
    EXPECT_NEAR (band.shownTrimEnd(), 0.5f, 1.0f / wave.getWidth());
}

TEST_F (SoundBandOnALane, TheWheelZoomsAroundThePointerAndAClickAuditions)
{
    const auto wave = band.waveRect();
    const juce::Point<float> at (wave.getX() + 0.25f * wave.getWidth(), wave.getCentreY());
    // The point of the sound under the pointer before zooming; it must still be there afterwards.
    const double under = band.fractionAtX (at.x);
    // A third of a wheel unit halves the view, from 1.0 to 0.5.
    band.mouseWheelMove (test::mouseAt (band, at - band.getPosition().toFloat()), test::wheel (1.0f / 3.0f));
    EXPECT_NEAR (band.shownViewWidth(), 0.5, 1.0e-6);
    EXPECT_NEAR (band.fractionAtX (at.x), under, 1.0e-6);
    for (int i = 0; i < 40; ++i)
        band.mouseWheelMove (test::mouseAt (band, at - band.getPosition().toFloat()), test::wheel (1.0f));
    // The sound is 24000 samples long, so the limit is 24 / 24000 = 0.001 of it, however far the
    // wheel goes on.
    EXPECT_NEAR (band.shownViewWidth(), 24.0 / 24000.0, 1.0e-9) << "no closer than 24 samples across";

    click ({ wave.getCentreX(), wave.getCentreY() + 10.0f });
    EXPECT_EQ (auditions, 1);
    band.mouseDoubleClick (test::mouseAt (band, juce::Point<float> (wave.getCentreX(), wave.getCentreY() + 10.0f) - band.getPosition().toFloat()));
    EXPECT_EQ (band.shownViewWidth(), 1.0);
}

TEST_F (SoundBandOnALane, DialsAndRowsEditTheShownSound)
{
    using namespace soundcontrol;
    // LEVEL starts at -6 dB (0.6); 35 px up is a quarter of the range: +1.5 dB.
    const auto levelDial = SoundBand::dialBox (level).getCentre();
    press (levelDial);
    drag (levelDial.translated (0.0f, -35.0f));
    release (levelDial.translated (0.0f, -35.0f));
    // A full range is 140 px and 30 dB: 35 px is 0.25, so 0.6 becomes 0.85 and -6 dB rises by 7.5
    // dB to +1.5 dB.
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].level, 1.5f, 0.01f);
    EXPECT_EQ (band.paramValueText (soundcontrol::level, edits.soundValue (0, -1, soundcontrol::level)), "+1.5 DB");

    // With Shift the same travel moves a quarter as far.
    const auto pitchDial = SoundBand::dialBox (pitch).getCentre();
    band.mouseDown (test::mouseAt (band, pitchDial - band.getPosition().toFloat()));
    // Shift is given with the drag and not with the press. 70 px would be half the range; a
    // quarter of that is 0.125, or 3 of the 24 semitones.
    band.mouseDrag (test::mouseAt (band, pitchDial.translated (0.0f, -70.0f) - band.getPosition().toFloat(),
                                   juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier)));
    release (pitchDial.translated (0.0f, -70.0f));
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].pitch, 3.0f, 0.01f);

    // A click on layer A's row shapes layer A, the header the whole sound again.
    click (SoundBand::layerRowBounds (0).toFloat().getCentre());
    click ({ 100.0f, 487.0f });
    EXPECT_EQ (selected, (std::vector<int> { 0, -1 }));
}

TEST_F (SoundBandOnALane, TheWaveIsDimOutsideTheTrim)
{
    edits.setTrim (0, -1, 0.0f, 0.5f);
    feed();
    // Lets the fade finish, so the picture holds the settled wave.
    band.tick (300);
    const auto image = test::snapshot (band);
    // The snapshot is of the band alone, so the wave's editor-space rectangle is moved into the
    // band's space.
    const auto wave = band.waveRect() - band.getPosition().toFloat();
    // Adds up one column of pixels. The sound is a steady sine, so columns inside and outside the
    // trim differ by the dimming and not by the loudness.
    auto brightness = [&] (float fraction) {
        float sum = 0.0f;
        const int x = (int) (wave.getX() + fraction * wave.getWidth());
        for (int y = (int) wave.getY(); y < (int) wave.getBottom(); ++y)
            sum += image.getPixelAt (x, y).getBrightness();
        return sum;
    };
    EXPECT_GT (brightness (0.25f), 1.5f * brightness (0.75f));

    band.setLane (nullptr, -1, {});
    band.setHasSound (false);
    band.setSample (nullptr);
    EXPECT_EQ (band.legendText(), "NO LANE");
}

TEST_F (SoundBandOnALane, DraggingThePuckBlendsTheSoundingLayers)
{
    auto& lane = fieldsOf (p).pattern.lanes[0];
    lane.layerOn[0] = true; // layer B
    lane.layerMix = { 0.5f, 0.5f, 0.0f };
    // The lane was written directly, so the processor has to be told; feed() then does the same
    // for the band.
    p.patternChanged();
    feed();
    const auto a = SoundBand::blendCorner (0), b = SoundBand::blendCorner (1), c = SoundBand::blendCorner (2);
    // Equal shares of A and B put the puck at the middle of the edge between their corners.
    EXPECT_NEAR (band.puckPosition().x, (a.x + b.x) / 2.0f, 0.01f);

    struct Case
    {
        const char* name;
        bool muteA;
        juce::Point<float> to;
        std::array<float, 3> mix;
        const char* hover;
    };
    // Only sounding layers share the blend. Pulled to C's corner, the puck still gives C nothing
    // and leaves A and B even. With A muted at 0.3, B can take just the remaining 0.7, yet the
    // hover line counts sounding layers alone and says B 100%.
    const Case cases[] = {
        { "onto B's corner", false, b, { 0.0f, 1.0f, 0.0f }, "BLEND — A 0% · B 100%" },
        { "half way from A to B", false, (a + b) * 0.5f, { 0.5f, 0.5f, 0.0f }, "BLEND — A 50% · B 50%" },
        { "onto C's corner, which is silent", false, c, { 0.5f, 0.5f, 0.0f }, "BLEND — A 50% · B 50%" },
        { "A muted keeps its amount", true, b, { 0.3f, 0.7f, 0.0f }, "BLEND — B 100%" },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.name);
        lane.layerMix = { k.muteA ? 0.3f : 0.5f, k.muteA ? 0.7f : 0.5f, 0.0f };
        lane.layerMute[0] = k.muteA;
        p.patternChanged();
        feed();
        // Read after the feed, since a changed mix or mute can move the puck and the press has to
        // land on it.
        const auto from = band.puckPosition();
        press (from);
        // A stop half way shows that the blend follows the pointer's last place and does not add
        // up the steps.
        drag (from + (k.to - from) * 0.5f);
        drag (k.to);
        release (k.to);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR (lane.layerMix[i], k.mix[i], 0.01f) << i;
        // The expected text has a dash and a dot outside ASCII, so it must be read as UTF-8.
        EXPECT_EQ (hoverText, juce::CharPointer_UTF8 (k.hover));
    }
}

// The hover line names what a press there does, in the band's own words.
TEST_F (SoundBandOnALane, HoverLinesNameWhatAPressDoes)
{
    const auto wave = band.waveRect();
    const auto row = SoundBand::layerRowBounds (0).toFloat();
    struct Case
    {
        const char* name;
        juce::Point<float> at;
        bool layerB;
        const char* line;
    };
    const Case cases[] = {
        { "lane title", { 60.0f, 487.0f }, false, "SHAPE THE WHOLE LANE" },
        { "layer A's row", { row.getX() + 40.0f, row.getCentreY() }, false, "SHAPE SOUND A" },
        { "start handle", { wave.getX(), wave.getCentreY() }, false, "TRIM SOUND START" },
        { "end handle", { wave.getRight(), wave.getCentreY() }, false, "TRIM SOUND END" },
        { "the wave, not zoomed", { wave.getX() + wave.getWidth() * 0.3f, wave.getCentreY() }, false, "PREVIEW SOUND / WHEEL: ZOOM" },
        { "the blend with one layer", SoundBand::blendCorner (0) + juce::Point<float> (0.0f, 14.0f), false, "ADD A SOUND TO BLEND" },
        { "the blend with two layers", (SoundBand::blendCorner (0) + SoundBand::blendCorner (1)) * 0.5f, true, "DRAG TO BLEND SOUNDS" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (p).pattern.lanes[0].layerOn[0] = c.layerB;
        // Layer B gets a share only when it is on, so the one-layer rows hold no amount for a
        // layer that is off.
        fieldsOf (p).pattern.lanes[0].layerMix = { 0.5f, c.layerB ? 0.5f : 0.0f, 0.0f };
        p.patternChanged();
        feed();
        // hitAt takes the editor-space point as it is, unlike the mouse events above, which need
        // the band's own coordinates.
        EXPECT_EQ (band.hoverTextFor (band.hitAt (c.at)), c.line);
    }
}
