/*
 * Drives a real TransportBar with made-up mouse events against a real DuskerProcessor and reads
 * the effect from the processor's fields, its parameters, the undo history and the bar's
 * callbacks. The fixture owns both and offers click, double-click and drag gestures aimed at the
 * centre of a layout rectangle. Tests start on a standalone bar with host sync off and rebuild it
 * as a plug-in where the rules differ. Changes made behind the bar's back, to the meters or the
 * undo history, are followed by a tick before the bar is asked about them.
 */
#include <gtest/gtest.h>
#include "EditorTestSupport.h"
#include "TempDataRoot.h"
#include "../UiTestSupport.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/TransportBar.h"
#include "ui/chrome/TransportControls.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Members are destroyed in reverse order: the bar goes before the processor it was built on, and
// the processor before the temporary data root.
class TransportBarTest : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    DuskerProcessor p;
    std::unique_ptr<TransportBar> bar;
    // make does not clear this list, so the counts run over the whole test, across rebuilt bars.
    juce::StringArray captions;

    // Replaces the bar. Callbacks a test had set on the old one are gone afterwards; only
    // onCaption is connected again, and layout() then answers for the new bar.
    void make (bool standalone)
    {
        bar = std::make_unique<TransportBar> (p, standalone);
        bar->setBounds (0, 0, 1100, 60);
        bar->callbacks.onCaption = [this] (const juce::String& s) { captions.add (s); };
    }
    void SetUp() override
    {
        // Cleared before the bar is built, so a test starts with the tempo under the bar's
        // control; tests that need sync set it themselves.
        fieldsOf (p).syncTempo = false;
        make (true);
    }

    const TransportLayout& layout() const { return bar->getLayout(); }
    // Press and release fall on the same point with no move between them; the modifiers turn it
    // into a right-click or a Shift-click.
    void click (juce::Rectangle<int> r, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        bar->mouseDown (test::mouseAt (*bar, r.getCentreX(), r.getCentreY(), mods));
        bar->mouseUp (test::mouseAt (*bar, r.getCentreX(), r.getCentreY(), mods));
    }
    // Sends one full click and then the double-click event with a click count of 2, so the
    // handlers for a plain press run first and must not spoil the reset.
    void doubleClick (juce::Rectangle<int> r)
    {
        bar->mouseDown (test::mouseAt (*bar, r.getCentreX(), r.getCentreY()));
        bar->mouseUp (test::mouseAt (*bar, r.getCentreX(), r.getCentreY()));
        bar->mouseDoubleClick (test::mouseAt (*bar, r.getCentreX(), r.getCentreY(),
                                              juce::ModifierKeys::leftButtonModifier, 2));
    }
    // A single move carries the whole offset and the release comes at the same point. Negative y
    // is upwards.
    void drag (juce::Rectangle<int> r, juce::Point<int> by, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto from = r.getCentre();
        bar->mouseDown (test::mouseAt (*bar, from.x, from.y, mods));
        bar->mouseDrag (test::dragEvent (*bar, from, from + by, mods));
        bar->mouseUp (test::dragEvent (*bar, from, from + by, mods));
    }
    float param (const char* id) const { return finiteParameterValue (fieldsOf (p).parameters, id); }
    void setParam (const char* id, float v)
    {
        auto* q = fieldsOf (p).parameters.getParameter (id);
        // setValueNotifyingHost takes a normalised 0..1 value, so the value in real units is
        // converted first.
        q->setValueNotifyingHost (q->convertTo0to1 (v));
    }
};
} // namespace

TEST_F (TransportBarTest, TempoDragsDoubleClicksAndRefusesWhileFollowingTheHost)
{
    // A pixel is worth 0.25 BPM, and a tenth of that in a fine drag: 92 + 40 * 0.25 = 102 and 92 +
    // 40 * 0.025 = 93. 2000 px would be 500 BPM, so both far cases have to clamp.
    struct Case
    {
        const char* name;
        int dx;
        bool fine;
        float bpm;
    };
    const Case cases[] = {
        { "40 px right", 40, false, 102.0f },
        { "40 px right, fine", 40, true, 93.0f },
        { "far left stops at 40", -2000, false, 40.0f },
        { "far right stops at 240", 2000, false, 240.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setParam (paramid::bpm, 92.0f);
        drag (layout().tempoNumber, { c.dx, 0 }, c.fine ? test::shiftDrag() : juce::ModifierKeys::leftButtonModifier);
        EXPECT_FLOAT_EQ (param (paramid::bpm), c.bpm);
        // The release has to end the drag, or later moves would go on changing the tempo.
        EXPECT_EQ (bar->getActiveDrag(), 0);
    }
    // The last case left the tempo at 240, so the 92 here comes from the reset.
    doubleClick (layout().tempoNumber);
    EXPECT_FLOAT_EQ (param (paramid::bpm), 92.0f);

    // A plug-in following the host ignores the tempo field and refuses play and stop.
    fieldsOf (p).syncTempo = true;
    make (false);
    drag (layout().tempoNumber, { 40, 0 });
    EXPECT_FLOAT_EQ (param (paramid::bpm), 92.0f);
    click (layout().playKey);
    click (layout().stopKey);
    EXPECT_FALSE (fieldsOf (p).playRequest.load());
    // Exactly two: the ignored tempo drag gave no caption and the two refused keys one each. The
    // assert ends the test before missing entries are compared.
    ASSERT_EQ (captions.size(), 2);
    EXPECT_TRUE (captions[0].startsWith ("DAW SYNC IS ON")) << captions[0];
    EXPECT_TRUE (captions[0].contains ("PLAY FROM YOUR DAW"));
    EXPECT_TRUE (captions[1].contains ("STOP FROM YOUR DAW"));
    // Its right-click on the tempo opens no link menu either.
    int menus = 0;
    bar->callbacks.onMidiLinkMenu = [&] (int, juce::Rectangle<int>) { ++menus; };
    click (layout().tempoNumber, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (menus, 0);
}

TEST_F (TransportBarTest, PlayStopSyncAndTheLinkMenu)
{
    std::vector<bool> running;
    int rewinds = 0;
    bar->callbacks.onTransportChanged = [&] (bool on) { running.push_back (on); };
    bar->callbacks.onRewound = [&] { ++rewinds; };
    click (layout().playKey);
    EXPECT_TRUE (fieldsOf (p).playRequest.load());
    click (layout().playKey);
    EXPECT_FALSE (fieldsOf (p).playRequest.load());
    click (layout().playKey);
    click (layout().stopKey);
    EXPECT_FALSE (fieldsOf (p).playRequest.load());
    // Only the stop key rewinds. The second play click pauses, which also reports false but leaves
    // the position alone.
    EXPECT_EQ (rewinds, 1);
    EXPECT_EQ (running, (std::vector<bool> { true, false, true, false }));

    // The standalone's SYNC only explains itself.
    click (layout().syncToggle);
    EXPECT_FALSE (fieldsOf (p).syncTempo);
    ASSERT_EQ (captions.size(), 1);
    EXPECT_EQ (captions[0], "SYNC: DAW ONLY");

    // In a plug-in it flips DAW sync and tells the editor.
    make (false);
    int syncChanges = 0;
    bar->callbacks.onSyncChanged = [&] { ++syncChanges; };
    click (layout().syncToggle);
    EXPECT_TRUE (fieldsOf (p).syncTempo);
    EXPECT_EQ (syncChanges, 1);
    EXPECT_EQ (bar->hoverHelpAt (layout().syncToggle.getCentre()), "UNLINK TEMPO & PLAYBACK");

    std::vector<std::pair<int, juce::Rectangle<int>>> menus;
    // Sync was just switched on and would keep the tempo's link menu shut, so it is cleared
    // directly.
    fieldsOf (p).syncTempo = false;
    bar->callbacks.onMidiLinkMenu = [&] (int slot, juce::Rectangle<int> anchor) { menus.push_back ({ slot, anchor }); };
    click (layout().tempoNumber, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].first, 4);
    // The menu hangs on the whole tempo field, not on the number that was clicked.
    EXPECT_EQ (menus[0].second, layout().tempoField);
}

TEST_F (TransportBarTest, MasterGainBalanceMuteAndBypass)
{
    // A pixel is 0.2 dB, or 0.02 dB in a fine drag, so 15 px up gives 3 dB or 0.3 dB. 300 px would
    // be 60 dB and stops at the ends of the range.
    struct Case
    {
        const char* name;
        int dy;
        bool fine;
        float db;
    };
    const Case cases[] = {
        { "300 px up stops at 6 dB", -300, false, 6.0f },
        { "300 px down stops at -24 dB", 300, false, -24.0f },
        { "15 px up is 3 dB", -15, false, 3.0f },
        { "15 px up, fine", -15, true, 0.3f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setParam (paramid::masterGain, 0.0f);
        // Counted after setParam, so whatever that reset does to the history stays out of the
        // comparison.
        const int steps = fieldsOf (p).undoHistory.undoCount();
        drag (layout().masterKnob, { 0, c.dy }, c.fine ? test::shiftDrag() : juce::ModifierKeys::leftButtonModifier);
        EXPECT_NEAR (param (paramid::masterGain), c.db, 0.051f);
        // A drag is one undo step, however many moves it made.
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1);
        EXPECT_FALSE (fieldsOf (p).undoHistory.merge);
    }
    doubleClick (layout().masterLabel);
    EXPECT_FLOAT_EQ (param (paramid::masterGain), 0.0f);

    drag (layout().balanceSlider, { 0, -30 });
    // 30 px move the value by 0.2, so 150 px would cover 0..1; upwards goes from the centre 0.5
    // towards the right.
    EXPECT_NEAR (param (paramid::masterPan), 0.7f, 1e-4);
    doubleClick (layout().balanceLabel);
    EXPECT_FLOAT_EQ (param (paramid::masterPan), 0.5f);

    int muteRepaints = 0;
    bar->callbacks.onMuteChanged = [&] { ++muteRepaints; };
    click (layout().muteKey);
    EXPECT_TRUE (p.masterSettings().masterMute);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "Master mute");
    EXPECT_EQ (muteRepaints, 1);
    EXPECT_EQ (bar->hoverHelpAt (layout().muteKey.getCentre()), "UNMUTE TOLVA");
    click (layout().muteKey);
    EXPECT_FALSE (p.masterSettings().masterMute);
    click (layout().fxToggle);
    EXPECT_TRUE (p.masterSettings().fxBypass);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "FX bypass");
    EXPECT_EQ (bar->hoverHelpAt (layout().fxToggle.getCentre()), "RESTORE EFFECTS");
}

TEST_F (TransportBarTest, SpeedClickRecordAndUndoKeys)
{
    int edits = 0;
    bar->callbacks.onLoopEdited = [&] { ++edits; };
    click (layout().speedBox);
    // The multiplier is the inverse of the speed, so 0.5 plays at 2x. The Shift-click steps the
    // other way and returns to 1.0.
    EXPECT_EQ (fieldsOf (p).pattern.timeMultiplier, 0.5);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "PLAYBACK SPEED");
    click (layout().speedBox, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (fieldsOf (p).pattern.timeMultiplier, 1.0);
    EXPECT_EQ (edits, 2);

    // The starting state is read and not assumed, so the check holds whether the click begins on
    // or off.
    const bool click0 = fieldsOf (p).metronome.on.load();
    click (layout().clickPill);
    EXPECT_NE (fieldsOf (p).metronome.on.load(), click0);

    // Has to be set before the record click: the recorder takes its grid from this callback, 2.0
    // here.
    bar->callbacks.getNoteGrid = [] { return 2.0f; };
    click (layout().recordKey);
    EXPECT_TRUE (fieldsOf (p).recorder.isRecording());
    EXPECT_EQ (fieldsOf (p).recorder.recordGrid(), 2.0f);
    EXPECT_EQ (bar->hoverHelpAt (layout().recordKey.getCentre()), "STOP RECORDING PAD HITS");
    click (layout().recordKey);
    EXPECT_FALSE (fieldsOf (p).recorder.isRecording());

    int undos = 0, redos = 0, mixers = 0;
    juce::Rectangle<int> exportAnchor;
    // The undo and redo callbacks only count, so the history keeps its speed edits and undo is
    // still available further down.
    bar->callbacks.onUndo = [&] { ++undos; };
    bar->callbacks.onRedo = [&] { ++redos; };
    bar->callbacks.onOpenMixer = [&] { ++mixers; };
    bar->callbacks.onExport = [&] (juce::Rectangle<int> r) { exportAnchor = r; };
    click (layout().undoKey);
    click (layout().redoKey);
    click (layout().meterBar);
    bar->setTopLeftPosition (0, 608); // as the editor places it: anchors stay in the bar's space
    click (layout().exportKey);
    EXPECT_EQ (undos, 1);
    EXPECT_EQ (redos, 1);
    EXPECT_EQ (mixers, 1);
    // An anchor translated to the editor's space would lie 608 px lower than this segment.
    EXPECT_EQ (exportAnchor, layout().segments[5]);

    // With only the base step, undo is unavailable.
    EXPECT_TRUE (bar->getView().undoAvailable);
    fieldsOf (p).undoHistory.reset (p.captureUndoState());
    // The reset went past the bar, so a tick lets its view catch up.
    bar->tick (16.0);
    EXPECT_FALSE (bar->getView().undoAvailable);
    EXPECT_EQ (bar->hoverHelpAt (layout().undoKey.getCentre()), "NOTHING TO UNDO");
}

TEST_F (TransportBarTest, HoverMaskHintsAndTheTickedMeter)
{
    juce::StringArray hints;
    bar->callbacks.onHint = [&] (const juce::String& s) { hints.add (s); };
    bar->mouseMove (test::mouseAt (*bar, layout().playKey.getCentreX(), layout().playKey.getCentreY()));
    EXPECT_EQ (bar->getHoverMask(), chromebit::play);
    bar->mouseMove (test::mouseAt (*bar, layout().masterLabel.getCentreX(), layout().masterLabel.getCentreY()));
    EXPECT_EQ (bar->getHoverMask(), chromebit::master);
    EXPECT_EQ (bar->getView().hoverDrag, dragtarget::masterGain);
    bar->mouseExit (test::mouseAt (*bar, 0, 0));
    EXPECT_EQ (bar->getHoverMask(), 0);
    // One hint per event: the key's line, an empty one because the master label has no help line,
    // and an empty one on leaving.
    EXPECT_EQ (hints, juce::StringArray ({ "PLAY LOOP", "", "" }));

    fieldsOf (p).meters.masterLeft = 0.5f;
    fieldsOf (p).meters.masterRight = 1.0f;
    bar->tick (16.0);
    // The held peak is in dB and follows the louder channel: 1.0 is 0 dB, where 0.5 would give
    // about -6.
    EXPECT_FLOAT_EQ (bar->getMeter().heldPeak, 0.0f);
    const auto img = test::snapshot (*bar);
    const auto b = layout().meterBar;
    // At 0 dB the meter is lit past its middle, so the halfway pixel must show the lit colour.
    EXPECT_TRUE (test::near (img.getPixelAt (b.getX() + b.getWidth() / 2, b.getCentreY()), juce::Colour (0xffe04a30), 30));
}

TEST_F (TransportBarTest, RegionsHoldAtEveryInterfaceScale)
{
    // The editor scales its fixed 1100 x 668 space as a whole; a pointer on the window finds
    // the same key and the same line at each scale.
    for (float scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // Both are new for each scale and neither owns the bar. JUCE's point search skips
        // invisible components, so the window, the editor and the bar are all made visible.
        test::Page window, editor;
        window.setBounds (0, 0, (int) (1100 * scale), (int) (668 * scale));
        window.setVisible (true);
        window.addAndMakeVisible (editor);
        editor.setBounds (0, 0, 1100, 668);
        editor.addAndMakeVisible (*bar);
        bar->setBounds (0, 608, 1100, 60);
        editor.setTransform (juce::AffineTransform::scale (scale));
        struct Case
        {
            juce::Rectangle<int> key;
            const char* hint;
        };
        for (const auto& c : { Case { layout().playKey, "PLAY LOOP" }, Case { layout().speedBox, "CHANGE PLAYBACK SPEED" },
                               Case { layout().masterKnob, "MASTER VOLUME" }, Case { layout().exportKey, "EXPORT AUDIO OR MIDI" } })
        {
            const auto inBar = c.key.getCentre();
            // A point (40, 30) in the bar is (40, 638) in the editor and, at scale 1.5, (60, 957)
            // on the window.
            const auto onWindow = (inBar + bar->getPosition()).transformedBy (editor.getTransform());
            EXPECT_EQ (window.getComponentAt (onWindow), bar.get());
            // Goes back through JUCE's own conversion, so the forward mapping worked out by hand
            // and the component tree have to agree.
            EXPECT_EQ (bar->hoverHelpAt (bar->getLocalPoint (&window, onWindow)), c.hint);
        }
        // The fixture keeps the bar for the next scale, so it leaves this editor before the editor
        // is destroyed.
        editor.removeChildComponent (bar.get());
    }
}
