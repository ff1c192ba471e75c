// The break flow in the real editor: a loop dropped on the window is read by the loop import
// worker, the chop strip shows its cuts, "ADD ALL AS NEW LANES" gives lanes that play the
// break back, "USE AS KIT" keeps the chops as 24-bit WAVs in a library kit; and the rules of
// the outcome captions, the tempo menu, clearing and dragging chops out.
#include "EditorOnScreen.h"
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "MenuAndField.h"
#include "../workbench/WorkbenchAudio.h"
#include "ui/toolkit/Pickers.h"
#include "../../kitbuilder/FakeInputDevices.h"
#include "processor/ParameterLayout.h"
#include "core/RoleTables.h"
#include "kitbuilder/DeviceCapture.h"
#include "diagnostics/DiagnosticsLog.h"
#include "export/WavWriter.h"
#include "ui/editor/sound/EditorBreak.h"
#include "ui/sequencer/DragDescriptions.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>
#include "OutsideReader.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Tests that use these loops first look for the file they need and skip when it is absent, so a
// machine without the samples still passes. chopSonicPi makes no such check itself.
const juce::File sonicPi ("/usr/share/sonic-pi/samples");

juce::String run (const juce::StringArray& command)
{
    // The first entry is the program and the rest are its arguments, so a copy is cut down and the
    // caller's list stays whole. The output is trimmed because a tool ends its answer with a
    // newline, and "24\n" would not equal "24". No exit status comes back: callers notice a
    // failure by the text or by a file that isn't there.
    juce::StringArray arguments (command);
    arguments.remove (0);
    return testsupport::runTool (command[0], arguments).output.trim();
}

// Calls the component's mouse handlers directly, with a point in its own coordinates. JUCE does no
// hit testing on the way, so a press arrives even if something else lies on top, and what the
// handlers do at once can be checked on the next line.
void press (juce::Component& c, juce::Point<int> at)
{
    c.mouseDown (test::mouseAt (c, at.x, at.y));
    c.mouseUp (test::mouseAt (c, at.x, at.y));
}

// Decodes a whole file into floats. The rate is written only once a reader exists: on failure the
// buffer is empty and the caller's rate keeps its old value, so callers check the sample count
// before they use either.
juce::AudioBuffer<float> readAudio (const juce::File& file, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return {};
    rate = reader->sampleRate;
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

// 10 ms energy frames of a mono mix.
std::vector<double> envelope (const std::vector<float>& mono, double rate)
{
    // The frame is a length of time, not a count of samples: 441 samples at 44.1 kHz, 480 at 48
    // kHz. Envelopes of audio at different rates can therefore be compared frame by frame.
    const int frame = juce::roundToInt (rate * 0.01);
    std::vector<double> out;
    // A last stretch shorter than a frame is left out, and audio shorter than one frame gives an
    // empty envelope.
    for (int start = 0; start + frame <= (int) mono.size(); start += frame)
    {
        double e = 0.0;
        for (int i = 0; i < frame; ++i)
            e += (double) mono[(size_t) (start + i)] * mono[(size_t) (start + i)];
        // Dividing by the frame length before the root gives an RMS level, so frames of 441 and of
        // 480 samples come out on the same scale.
        out.push_back (std::sqrt (e / frame));
    }
    return out;
}

// The best Pearson correlation of two envelopes over shifts of up to +-maxShift frames.
double bestCorrelation (const std::vector<double>& a, const std::vector<double>& b, int maxShift)
{
    // The lowest value a correlation can have, and so also the answer when no shift could be
    // measured. A caller that asks for more than some positive value then fails as it should.
    double best = -1.0;
    for (int shift = -maxShift; shift <= maxShift; ++shift)
    {
        std::vector<double> x, y;
        // Pairs a[i] with b[i + shift] and keeps just the frames both have. At shift 3 the first
        // pair is a[0] with b[3]; at shift -3 it is a[3] with b[0]. The overlap shrinks as the
        // shift grows.
        for (int i = 0; i < (int) a.size(); ++i)
            if (const int j = i + shift; j >= 0 && j < (int) b.size())
            {
                x.push_back (a[(size_t) i]);
                y.push_back (b[(size_t) j]);
            }
        // A handful of pairs can line up by chance, so a shift with fewer than ten is not counted.
        if (x.size() < 10)
            continue;
        // The means are taken over the overlapping frames alone, afresh for each shift. Because
        // they are subtracted and the result is divided by both spreads, a difference in overall
        // level between the two recordings doesn't change the score.
        double mx = 0, my = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            mx += x[i];
            my += y[i];
        }
        mx /= (double) x.size();
        my /= (double) y.size();
        double sxy = 0, sxx = 0, syy = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            sxy += (x[i] - mx) * (y[i] - my);
            sxx += (x[i] - mx) * (x[i] - mx);
            syy += (y[i] - my) * (y[i] - my);
        }
        // A flat envelope, such as silence, has no spread and would divide by zero. Such a shift
        // is passed over, and silence on either side leaves the result at -1.
        if (sxx > 0 && syy > 0)
            best = std::max (best, sxy / std::sqrt (sxx * syy));
    }
    return best;
}

// The editor rig with a kit loaded and a fixed window size. The tests' window points depend on
// that size: (550, 100) lies on the top band, which runs from y 44 to y 184. Pass false to get the
// plug-in instead of the standalone program.
struct BreakRig : test::EditorRig
{
    explicit BreakRig (bool standalone = true) : test::EditorRig (standalone)
    {
        ed().setBounds (0, 0, 1100, 668);
        loadFirstKit();
    }
    EditorBreak& flow() { return ed().soundSection().breakFlow(); }
    ChopStrip& strip() { return flow().strip(); }

    // Ticks the editor while the worker reads, until the strip leaves its reading mode.
    bool waitForReading (int timeoutMs = 90000)
    {
        // The tick sits inside the condition, so the editor keeps running between polls. True
        // means just that the strip is not reading: it may be chopped, idle or showing a problem,
        // so callers check the mode next. On a timeout the answer is false.
        return testsupport::runMessageLoopUntil (
            [this]
            {
                tick();
                return strip().currentMode() != ChopStrip::reading;
            },
            timeoutMs);
    }

    // Drops one of Debian's sonic-pi loops on the window and waits for its chops.
    bool chopSonicPi (const char* name)
    {
        // True only when the reading ended in chops; a timeout and a break that could not be cut
        // both give false. The drop point is on the top band.
        ed().filesDropped ({ sonicPi.getChildFile (juce::String (name) + ".flac").getFullPathName() }, 550, 100);
        return waitForReading() && strip().currentMode() == ChopStrip::chopped;
    }

    // The strip's opening slide runs on its own clock; presses wait for it to end.
    void settle()
    {
        // Neither result is looked at: if the strip doesn't open within the limit, the caller's
        // next check has to show it. The second wait has a condition that is never true, so it
        // simply runs the message loop for 50 ms more.
        testsupport::runMessageLoopUntil ([this] { return strip().openness() >= 1.0f && strip().isInteractive(); }, 3000);
        testsupport::runMessageLoopUntil ([] { return false; }, 50);
    }

    // The project's own loop, rendered and written again as a 24-bit WAV by sox.
    juce::File ownLoop (const juce::String& name)
    {
        // Seeds count up from 7 (7, 8, 9 and so on) in place of the roller's usual source, so the
        // loop is the same on each run. The lambda is mutable because it holds the counter itself.
        ed().patternSection().loopRoller().nextSeed = [next = std::uint64_t { 7 }]() mutable { return next++; };
        ed().keyPressed (juce::KeyPress ('g', {}, 'g'));
        auto* bpm = fieldsOf (p()).parameters.getParameter (paramid::bpm);
        // A JUCE parameter takes a host value from 0 to 1, so 100 BPM is converted first. It must
        // be set before the render below: the test of the own loop expects about 100 BPM from the
        // reading and works out its bar length from 100.
        bpm->setValueNotifyingHost (bpm->convertTo0to1 (100.0f));
        const auto render = p().renderTakeAudio (false);
        const auto target = root.root().getChildFile (name + ".wav");
        // If sox can't run, the target file is not written. The name is returned all the same, and
        // the caller's check that the file exists reports it.
        run ({ "sox", render.getFullPathName(), "-b", "24", target.getFullPathName() });
        return target;
    }
};
} // namespace

// Follows one break all the way: drop, reading, lanes, playback, kit. Each stage uses what the one
// before left behind, which is why the checks between them are ASSERTs that stop the test.
TEST (EditorBreak, AnOwnLoopDroppedOnTheWindowBecomesLanesThatPlayItAndAKitInTheLibrary)
{
    BreakRig rig;
    const auto loop = rig.ownLoop ("Dusty Loop");
    ASSERT_TRUE (loop.existsAsFile()) << "sox is needed (scripts/setup installs it)";
    ASSERT_EQ (run ({ "soxi", "-b", loop.getFullPathName() }), "24");

    // Dropped over the generator band: the strip opens and reads it on the worker.
    rig.ed().filesDropped ({ loop.getFullPathName() }, 550, 100);
    // These hold as soon as filesDropped returns, before the worker has answered: opening the
    // strip, its reading mode and its title don't wait for the audio.
    EXPECT_TRUE (rig.flow().isChopStripOpen());
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::reading);
    EXPECT_EQ (rig.strip().displayTitle(), "DUSTY LOOP");
    // The number is compared again after the wait. If it is the same, the answer belongs to the
    // reading this drop began and no second one was started meanwhile.
    const auto generation = rig.flow().loopImport().generation();
    ASSERT_TRUE (rig.waitForReading());
    EXPECT_EQ (rig.flow().loopImport().generation(), generation);
    ASSERT_EQ (rig.strip().currentMode(), ChopStrip::chopped) << rig.strip().headline() << " · " << rig.flow().reading().analysis.message;
    rig.settle();
    EXPECT_TRUE (rig.flow().isReadingHeld());
    EXPECT_NEAR (rig.strip().tempo(), 100.0, 1.0);
    ASSERT_FALSE (rig.strip().chopColumns().empty());
    for (int c = 0; c < (int) rig.strip().chopColumns().size(); ++c)
        EXPECT_EQ (rig.strip().columnLabel (c), roleLabel ((Role) rig.strip().chopColumns()[(size_t) c].kind).toUpperCase());

    // "ADD ALL AS NEW LANES" through the strip's key.
    auto& p = rig.p();
    const int before = (int) fieldsOf (p).pattern.lanes.size();
    const int columns = (int) rig.strip().chopColumns().size();
    // The lanes already there are muted so that the playback below holds the chops alone; their
    // sound would otherwise blur the comparison with the break.
    for (int l = 0; l < before; ++l)
        fieldsOf (p).pattern.lanes[(size_t) l].muted = true;
    // Makes room so that the lane limit can't refuse a column. Suppose the limit were 12, with 8
    // lanes and 5 columns: the pattern is cut to 7 lanes, and 7 + 5 just fits. The jmax keeps the
    // size from going below zero.
    if (before + columns > patternlimit::maxLanes)
        fieldsOf (p).pattern.lanes.resize ((size_t) juce::jmax (0, patternlimit::maxLanes - columns));
    p.patternChanged();
    // Counted after the trimming, since the lanes added by the key are measured from here and not
    // from the count before it.
    const int kept = (int) fieldsOf (p).pattern.lanes.size();
    press (rig.strip(), rig.strip().newLanesBounds().getCentre());
    ASSERT_EQ ((int) fieldsOf (p).pattern.lanes.size(), kept + columns) << rig.ed().chromeSection().caption().getText();
    EXPECT_GT (rig.strip().laneConfirmation(), 0);
    for (int c = 0; c < columns; ++c)
        EXPECT_EQ (rig.strip().chopFile (rig.strip().pickedChop (c)).existsAsFile(), true) << c;

    // The new lanes alone, from the top of the loop, follow the break's own loudness.
    double rate = 0.0;
    const auto source = readAudio (loop, rate);
    ASSERT_GT (source.getNumSamples(), 0);
    std::vector<float> sourceMono;
    // A bar of four beats lasts 240 / BPM seconds: 2.4 s at 100 BPM, which is 105,840 samples at
    // 44.1 kHz, stretched by the pattern's time multiplier.
    const int barSamples = juce::roundToInt (rate * 240.0 / 100.0 * fieldsOf (p).pattern.timeMultiplier);
    // Stops at the end of the pattern or of the file, whichever comes first, so anything rendered
    // after the loop stays out of the comparison. With a mono file the first and last channel are
    // the same one and it is added twice, which the correlation ignores because it doesn't depend
    // on level.
    for (int i = 0; i < juce::jmin (source.getNumSamples(), barSamples * fieldsOf (p).pattern.bars); ++i)
        sourceMono.push_back (source.getSample (0, i) + source.getSample (source.getNumChannels() - 1, i));
    // The order matters: playback stops, the position goes to the top, the reset is requested, and
    // one block runs with that request set before playback starts. The recording below has to
    // begin at the loop's first beat, as the source does.
    p.setPlaying (false);
    p.seekTo (0.0f);
    fieldsOf (p).resetRequest = true;
    rig.block();
    p.setPlaying (true);
    std::vector<float> played;
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 480);
    // The source's length converted to 48 kHz. The multiplication comes before the integer
    // division to keep precision: 105,840 samples at 44.1 kHz become 115,200, or 240 blocks. A
    // block of 480 samples is also exactly one envelope frame.
    while (played.size() < sourceMono.size() * 48000 / (size_t) rate)
    {
        // The same buffer serves as input and output, so what the last block played is wiped
        // before it is handed in again.
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        for (int i = 0; i < 480; ++i)
            played.push_back (buffer.getSample (0, i) + buffer.getSample (1, i));
    }
    // Five frames let the two lie up to 50 ms apart either way, which leaves room for a small
    // delay in playback without accepting a hit on the wrong beat.
    const double r = bestCorrelation (envelope (sourceMono, rate), envelope (played, 48000.0), 5);
    std::cout << "envelope correlation of the chopped lanes with the loop: " << r << "\n";
    EXPECT_GT (r, 0.6);
    p.setPlaying (false);

    // "USE AS KIT": the namer proposes the break's name; saving writes the chops and the kit.
    press (rig.strip(), rig.strip().useAsKitBounds().getCentre());
    ASSERT_TRUE (rig.flow().kitNamer().isVisible());
    EXPECT_EQ (rig.flow().kitNamer().nameField().getText(), "DUSTY LOOP");
    // Typed in mixed case on purpose: the caption shows the name in capitals, while the library
    // must keep it as typed, which is how the loop below finds it.
    rig.flow().kitNamer().nameField().setText ("Dusty Loop");
    rig.flow().kitNamer().commit();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "SAVED DUSTY LOOP TO YOUR LIBRARY");
    EXPECT_FALSE (rig.flow().isChopStripOpen());
    const UserKit* saved = nullptr;
    for (const auto& k : fieldsOf (p).library.getUserKits())
        if (k.name == "Dusty Loop")
            saved = &k;
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->source, "break");
    EXPECT_EQ (saved->breakPath, "Dusty Loop.wav") << "the kit keeps the break's name, not the home path";
    // One sample is kept for each chop row, not just for each column's pick. The strip is closed
    // by now but still holds its rows.
    EXPECT_EQ (saved->samples.size(), rig.strip().chopRows().size());
    for (const auto& s : saved->samples)
    {
        SCOPED_TRACE (s.path);
        EXPECT_EQ (run ({ "soxi", "-b", s.path }), "24");
    }
    EXPECT_GE (fieldsOf (p).library.indexOfKit (saved->id, saved->id), 0);
    // Saving also makes the new kit the processor's current one.
    EXPECT_EQ (fieldsOf (p).kitId, saved->id);
}

TEST (EditorBreak, SonicPiLoopsAreCutIntoColumns)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    BreakRig rig;
    // One window takes all three loops in turn, so each drop has to replace the break before it.
    // The title check shows that the strip has moved on to the new file: "loop_amen_full" reads
    // "LOOP AMEN FULL".
    for (const char* name : { "loop_amen", "loop_amen_full", "loop_compus" })
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (rig.chopSonicPi (name)) << rig.strip().headline();
        EXPECT_GE (rig.strip().chopColumns().size(), 2u);
        EXPECT_EQ (rig.strip().displayTitle(), juce::String (name).replace ("_", " ").toUpperCase());
        // The strip paints its chopped state with the waveform in the well.
        const auto image = test::snapshot (rig.strip());
        EXPECT_GT (test::paintedPixels (image), 1000);
    }
}

// Clears a break while its reading is still under way. The clear has to take effect at once, and
// an answer that arrives afterwards must not bring the break back.
TEST (EditorBreak, ClearingDuringAReadingDropsItAndSaysBreakCleared)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    rig.ed().filesDropped ({ sonicPi.getChildFile ("loop_amen.flac").getFullPathName() }, 550, 100);
    ASSERT_EQ (rig.strip().currentMode(), ChopStrip::reading);
    rig.settle();
    press (rig.strip(), rig.strip().clearKeyBounds().getCentre());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "BREAK CLEARED");
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::idle);
    EXPECT_EQ (rig.flow().currentBreakFile(), juce::File());
    EXPECT_EQ (rig.flow().loopImport().shownAudio(), nullptr);
    // The worker's late answer is dropped: no outcome shows later.
    testsupport::runMessageLoopUntil ([&] { rig.tick(); return false; }, 3000);
    // The wait above ticks for its full three seconds because its condition is never true, which
    // gives the dropped reading time to finish and be offered to the editor.
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::idle);
    EXPECT_FALSE (rig.flow().isReadingHeld());
}

TEST (EditorBreak, ClosingTheWindowMidReadingWaitsABoundedTime)
{
    if (! sonicPi.getChildFile ("loop_amen_full.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    rig.ed().filesDropped ({ sonicPi.getChildFile ("loop_amen_full.flac").getFullPathName() }, 550, 100);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    // Destroys the editor straight after the drop, while the reading is under way. The limit is
    // the import's own stop timeout plus 1.5 s for the rest of the teardown, so an editor that
    // waited for the whole reading could go past it.
    rig.editor.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, analysis::LoopImport::stopTimeoutMs + 1500.0);
}

TEST (EditorBreak, TheChopKeyOpensAndClosesTheStripAndShowsTheHeldReadingAgain)
{
    BreakRig rig;
    auto& key = rig.flow().key();
    EXPECT_FALSE (key.getBounds().isEmpty());
    press (key, key.getLocalBounds().getCentre());
    EXPECT_TRUE (rig.flow().isChopStripOpen());
    EXPECT_TRUE (rig.strip().isVisible());
    // The same rectangle as the generator band has at this window size: the strip opens in the
    // band's place.
    EXPECT_EQ (rig.strip().getBounds(), juce::Rectangle<int> (0, 44, 1100, 140));
    press (key, key.getLocalBounds().getCentre());
    EXPECT_FALSE (rig.flow().isChopStripOpen());

    // Escape closes the trim view first, then the strip.
    press (key, key.getLocalBounds().getCentre());
    // True means that something was closed. No trim view is open here, so the call goes straight
    // to the strip.
    EXPECT_TRUE (rig.ed().closeTopOverlay());
    EXPECT_FALSE (rig.flow().isChopStripOpen());
}

TEST (EditorBreak, OutcomeCaptions)
{
    // One made-up reading and the words it should give. The source is 0 for a file and 1 for a
    // recorded take; grooves and chops say whether the reading found any, and audio says whether
    // there is decoded sound to show.
    struct Case
    {
        const char* name;
        analysis::ReadStatus status;
        const char* message;
        bool grooves;
        bool chops;
        int source;
        bool audio;
        const char* headline;
        const char* hint;
    };
    // The rows also fix which reason wins. An unread file can't be read even if it has grooves and
    // chops. A good status without audio can't be read either, but a refusal for length keeps its
    // own words without audio. The source changes the hint for a short break, where a take is told
    // to record more.
    const std::vector<Case> cases {
        { "unreadable", analysis::unread, "", true, true, 0, true, "CAN'T READ THIS FILE", "TRY A WAV, AIFF, FLAC OR MP3" },
        { "no audio", analysis::good, "", true, true, 0, false, "CAN'T READ THIS FILE", "TRY A WAV, AIFF, FLAC OR MP3" },
        { "short file", analysis::unusable, "too short to be a loop", true, false, 0, true, "TOO SHORT TO CUT UP", "A BREAK OF A BAR TO A FEW BARS WORKS BEST" },
        { "short take", analysis::unusable, "too short to be a loop", true, false, 1, true, "TOO SHORT TO CUT UP", "RECORD A BAR OR MORE" },
        { "long", analysis::unusable, "too long to be a loop", true, false, 1, true, "TOO LONG TO CUT UP", "A BREAK OF A BAR TO A FEW BARS WORKS BEST" },
        { "long file, refused before it is decoded", analysis::unusable, "too long to be a loop", false, false, 0, false,
          "TOO LONG TO CUT UP", "A BREAK OF A BAR TO A FEW BARS WORKS BEST" },
        { "no grid", analysis::failed, "no steady grid", true, false, 0, true, "NO STEADY BEAT IN IT", "TRY A BREAK THAT PLAYS IN TIME" },
        { "few hits", analysis::failed, "too few clear hits", true, false, 0, true, "NO DRUM HITS IN IT", "TRY A BREAK WITH CLEAR KICKS AND SNARES" },
        { "no patterns", analysis::good, "", false, true, 0, true, "NO DRUM HITS IN IT", "TRY A BREAK WITH CLEAR KICKS AND SNARES" },
        { "nothing clean", analysis::good, "", true, false, 0, true, "NOTHING CLEAN ENOUGH IN IT", "TRY A BREAK WITH MORE ROOM AROUND ITS HITS" },
        { "chops", analysis::good, "", true, true, 0, true, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        analysis::LoopImport::Reading r;
        r.analysis.status = c.status;
        r.analysis.message = c.message;
        // One default-made entry is enough, as in the chop group below: the rows differ in whether
        // there are any, not in what they contain.
        if (c.grooves)
            r.analysis.grooves.resize (1);
        // The result is present even for rows without chops, where it simply has no groups. These
        // rows therefore test an empty result, not a null one.
        auto chops = std::make_shared<chop::Result>();
        if (c.chops)
        {
            chop::KindGroup g;
            g.chops.resize (1);
            chops->groups.push_back (g);
        }
        r.chops = chops;
        const auto o = breakOutcome (r, c.audio, c.source);
        // Chops are shown exactly when there is no headline, so a row with an empty headline
        // expects success.
        EXPECT_EQ (o.showChops, juce::String (c.headline).isEmpty());
        EXPECT_EQ (o.headline, c.headline);
        EXPECT_EQ (o.hint, c.hint);
    }
}

TEST (EditorBreak, TempoMenuFactorsAndTheReadableRange)
{
    struct Case
    {
        double bpm;
        std::vector<double> offered;
        std::vector<bool> readable;
    };
    // The heard tempo is never marked readable, since reading at it again would change nothing.
    // The other two depend on the range: 30 and 300 are still accepted, while 27.5 and 380 are
    // refused. For 190 BPM that leaves only half-time, at 95.
    const std::vector<Case> cases {
        { 92.0, { 46.0, 92.0, 184.0 }, { true, false, true } },
        { 190.0, { 95.0, 190.0, 380.0 }, { true, false, false } },
        { 55.0, { 27.5, 55.0, 110.0 }, { false, false, true } },
        { 60.0, { 30.0, 60.0, 120.0 }, { true, false, true } },
        { 150.0, { 75.0, 150.0, 300.0 }, { true, false, true } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bpm);
        const auto choices = tempoChoices (c.bpm);
        ASSERT_EQ (choices.size(), 3u);
        EXPECT_EQ (choices[0].label, "HALF-TIME");
        EXPECT_EQ (choices[1].label, "AS HEARD");
        EXPECT_EQ (choices[2].label, "DOUBLE-TIME");
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_DOUBLE_EQ (choices[i].bpm, c.offered[i]);
            EXPECT_EQ (choices[i].readable, c.readable[i]);
        }
    }
    // Without a tempo there is nothing to halve or double, so the menu has no choices at all.
    EXPECT_TRUE (tempoChoices (0.0).empty());
}

TEST (EditorBreak, TheTempoMenuRereadsAtTheForcedTempo)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    ASSERT_TRUE (rig.chopSonicPi ("loop_amen"));
    // Kept before anything is read again, because the strip's tempo changes with the forced
    // reading and the factors below are measured from the first one.
    const double heard = rig.strip().tempo();
    rig.settle();
    press (rig.strip(), rig.strip().tempoKeyBounds().getCentre());
    EXPECT_TRUE (rig.ed().inkMenu().isVisible());
    ASSERT_FALSE (rig.ed().inkMenu().getLevels().empty());
    const auto& menu = rig.ed().inkMenu().getLevels()[0];
    EXPECT_EQ (rig.ed().inkMenu().getTitle(), "READS THE BREAK AGAIN menu"); // the card's title, as read aloud
    EXPECT_EQ (test::rowTexts (rig.ed()).joinIntoString ("|"), "HALF-TIME|AS HEARD|DOUBLE-TIME");
    EXPECT_EQ (menu.items[1].detail, juce::String (juce::roundToInt (heard)) + " BPM");
    rig.ed().inkMenu().dismiss();
    // The menu is dismissed and the choice made directly by its factor. A factor of 1 must leave
    // the chops in place, with no new reading.
    rig.flow().chooseTempo (1.0);
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::chopped) << "as heard reads nothing again";
    // Half-time is used if it stays at 30 BPM or more, the lowest tempo the table of choices
    // accepts; otherwise the test takes double-time. A break heard at 92 is read again at 46, one
    // heard at 55 at 110.
    const bool halfReadable = heard * 0.5 >= 30.0;
    rig.flow().chooseTempo (halfReadable ? 0.5 : 2.0);
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::reading);
    EXPECT_NE (rig.strip().loopClip(), nullptr) << "the waveform stays while the break is read again";
    ASSERT_TRUE (rig.waitForReading());
    EXPECT_NEAR (rig.strip().tempo(), heard * (halfReadable ? 0.5 : 2.0), 0.5);
}

TEST (EditorBreak, ChopsGoOnLanesOnlyByIndicesOfTheStrip)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    ASSERT_TRUE (rig.chopSonicPi ("loop_amen"));
    auto& p = rig.p();
    // Cut to at most four lanes so that a new one has room. Otherwise the accepted case below
    // could fail on a full pattern instead of on its index.
    while (fieldsOf (p).pattern.lanes.size() > 4)
        fieldsOf (p).pattern.lanes.pop_back();
    p.patternChanged();
    const auto before = fieldsOf (p).pattern.lanes.size();
    struct Case
    {
        const char* name;
        int chop;
        size_t lanes;
    };
    // The three refused indices come first and must leave the count alone: below zero, one past
    // the last row, and far beyond it. The accepted one comes last because each row is compared
    // with the count taken before the loop.
    const std::vector<Case> cases {
        { "negative", -1, before },
        { "past the rows", (int) rig.strip().chopRows().size(), before },
        { "far out", 1 << 20, before },
        { "the first chop as a new lane", 0, before + 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A lane of -1 asks for a new lane instead of an existing one.
        rig.flow().useChopOnLane (c.chop, -1);
        EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), c.lanes);
    }
    // The chop's drag carries this editor's description of its row.
    EXPECT_EQ (parseChopDrag (chopDragDescription (3, rig.flow().dragInstance()), rig.flow().dragInstance(),
                              (int) rig.strip().chopRows().size()),
               std::optional<int> (3));
    // A negative row is refused even though the editor's instance matches and 40 rows are allowed,
    // so a description's number is checked at both ends.
    EXPECT_FALSE (parseChopDrag ("tolva-chop:-3@" + rig.flow().dragInstance(), rig.flow().dragInstance(), 40).has_value());

    // Clearing closes what the break opened: the kit namer and the chop bank go with it.
    rig.settle();
    EXPECT_TRUE (fieldsOf (p).chopVoices.hasBank());
    press (rig.strip(), rig.strip().useAsKitBounds().getCentre());
    ASSERT_TRUE (rig.flow().kitNamer().isVisible());
    // The press goes straight to the strip, so the open namer doesn't stand in its way. Clearing
    // must close that namer and drop the chop bank checked above, as both belong to the break.
    press (rig.strip(), rig.strip().clearKeyBounds().getCentre());
    EXPECT_FALSE (rig.flow().kitNamer().isVisible());
    EXPECT_FALSE (fieldsOf (p).chopVoices.hasBank());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "BREAK CLEARED");
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::idle);
}

// Hands finished takes to the flow without any recording. It covers the two that are turned down
// before a reading starts and the two that go on to one.
TEST (EditorBreak, RecordedBreaksLandOrSayWhyNot)
{
    BreakRig rig;
    auto& flow = rig.flow();
    struct Case
    {
        const char* name;
        double seconds;
        juce::String reason;
        ChopStrip::Mode mode;
        juce::String headline, caption;
    };
    // Takes of 0 s and 0.5 s end as a problem at once, while 2 s is enough to be read. A lost
    // device still lands what it recorded, and its reason becomes the caption; "max" and "stop"
    // leave the caption empty.
    const std::vector<Case> cases {
        { "nothing heard", 0.0, "stop", ChopStrip::problem, "NOTHING HEARD", "" },
        { "too short", 0.5, "stop", ChopStrip::problem, "TOO SHORT TO CUT UP", "" },
        { "the device left", 2.0, kit::DeviceCapture::disconnected, ChopStrip::reading, "", kit::DeviceCapture::disconnected },
        { "the longest take", 2.0, "max", ChopStrip::reading, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        flow.setChopStripOpen (true);
        // Empties the caption so that the check below sees what this take says and not what is
        // left from the case before.
        rig.ed().chromeSection().showCaption ({});
        kit::Recorder::Take take;
        take.sampleRate = 48000.0;
        take.audio = std::make_shared<juce::AudioBuffer<float>> (1, (int) (48000.0 * c.seconds));
        // A new AudioBuffer's samples are not set to anything, so they are cleared to silence.
        // That is enough here, because the checks stop at the reading mode and don't wait for its
        // result.
        take.audio->clear();
        take.reason = c.reason;
        flow.landBreak (take, "Break 07");
        EXPECT_EQ (rig.strip().currentMode(), c.mode);
        EXPECT_EQ (rig.strip().headline(), c.headline);
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), c.caption);
        if (c.mode == ChopStrip::reading)
        {
            EXPECT_EQ (flow.currentBreakFile(), breaksFolder().getChildFile ("Break 07.wav"));
            EXPECT_EQ (flow.source(), 1);
            // The break is cleared before its file is deleted, so the reading of that file is
            // dropped first and the next case starts without a break.
            flow.clearBreak();
            breaksFolder().getChildFile ("Break 07.wav").deleteFile();
        }
    }
    // With the landed files deleted again, the folder's next free name is the first one.
    EXPECT_EQ (newBreakName (breaksFolder()), "Break 01");
}

TEST (EditorBreak, ABreakRecordedFromAnInputDeviceBecomesTheBreak)
{
    BreakRig rig;
    auto& flow = rig.flow();
    test::FakeDeviceWorld world;
    world.add ("Desk Mic");
    // Replaces the flow's way of opening an input with a capture on the fake device, so the test
    // needs no sound hardware. The inner function makes the device type whenever the capture asks
    // for one, and each is tied to the same fake world.
    flow.captureSource = [&world]
    {
        return std::make_unique<kit::DeviceCapture> ("Desk Mic", 0, [&world]
        { return std::unique_ptr<juce::AudioIODeviceType> (std::make_unique<test::FakeInputDeviceType> (world)); });
    };
    flow.setChopStripOpen (true);
    rig.settle();
    press (rig.strip(), rig.strip().sourceKeyBounds().record.getCentre());
    ASSERT_EQ (rig.strip().currentMode(), ChopStrip::readyToRecord);
    EXPECT_EQ (rig.strip().displayTitle(), "BREAK 01");
    EXPECT_DOUBLE_EQ (rig.strip().maxRecordLength(), 20.0);

    // The record button's bounds are in floats, unlike the keys', so its centre is turned into
    // whole pixels for the press.
    press (rig.strip(), rig.strip().recordButtonBounds().getCentre().toInt());
    ASSERT_EQ (rig.strip().currentMode(), ChopStrip::recording) << rig.ed().chromeSection().caption().getText();
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().startsWith ("RECORDING "));
    // The level trace and the seconds follow the take.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return rig.strip().recordedLength() > 1.2; }, 20000));
    const auto& levels = rig.strip().recordingLevels();
    ASSERT_EQ (levels.size(), 700u);
    // The trace keeps a fixed 700 values whatever the length of the take, so its size alone proves
    // nothing. A peak above 0.05 shows that the device's sound reached it.
    EXPECT_GT (*std::max_element (levels.begin(), levels.end()), 0.05f);

    press (rig.strip(), rig.strip().stopKeyBounds().getCentre());
    // Stopping doesn't finish within the press: the take lands on a later tick, so the test ticks
    // until the strip leaves its recording mode and only then looks at the file.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return rig.strip().currentMode() != ChopStrip::recording; }, 20000));
    EXPECT_EQ (flow.currentBreakFile(), breaksFolder().getChildFile ("Break 01.wav"));
    EXPECT_TRUE (flow.currentBreakFile().existsAsFile());
    EXPECT_EQ (flow.source(), 1);
    EXPECT_EQ (rig.strip().displayTitle(), "BREAK 01");
    EXPECT_FALSE (rig.ed().chromeSection().caption().getText().startsWith ("RECORDING ")) << "the recording caption goes with the take";
    // The take is read like any break; a steady tone has no drum hits in it.
    ASSERT_TRUE (rig.waitForReading());
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::problem);
    EXPECT_EQ (rig.strip().retryText(), "RECORD AGAIN");
}

TEST (EditorBreak, ABreakRecordedFromTheHostInputBecomesTheBreak)
{
    BreakRig rig (false); // the plug-in, whose "Record In" bus the host feeds
    auto& p = rig.p();
    auto& flow = rig.flow();
    p.getKitBuilder().useDawSource (true);
    flow.setChopStripOpen (true);
    rig.settle();
    press (rig.strip(), rig.strip().sourceKeyBounds().record.getCentre());
    ASSERT_EQ (rig.strip().currentMode(), ChopStrip::readyToRecord);
    press (rig.strip(), rig.strip().recordButtonBounds().getCentre().toInt());
    ASSERT_EQ (rig.strip().currentMode(), ChopStrip::recording) << rig.ed().chromeSection().caption().getText();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "RECORDING YOUR DAW");

    // The host plays a tone into the plug-in's input while the take runs.
    juce::AudioBuffer<float> buffer (juce::jmax (2, p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), 480);
    int at = 0;
    // The running count keeps the sine's phase going from one block to the next, so the tone has
    // no click at each join. Both channels are written anew each time, since the last call left
    // its output there. At 48 kHz, 0.05 radians a sample is about 382 Hz.
    const auto hostBlock = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 480; ++i)
                buffer.setSample (ch, i, 0.3f * std::sin ((float) (at + i) * 0.05f));
        at += 480;
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
    };
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&]
    {
        // Ten blocks of 480 samples are a tenth of a second at 48 kHz, so each poll moves the take
        // on by that much and 1.2 s needs a dozen polls or more.
        for (int b = 0; b < 10; ++b)
            hostBlock();
        rig.tick();
        return rig.strip().recordedLength() > 1.2;
    }, 20000));
    press (rig.strip(), rig.strip().stopKeyBounds().getCentre());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return rig.strip().currentMode() != ChopStrip::recording; }, 20000));
    EXPECT_TRUE (flow.currentBreakFile().existsAsFile());
    EXPECT_EQ (flow.source(), 1);
    EXPECT_EQ (rig.strip().currentMode(), ChopStrip::reading);
}

TEST (EditorBreak, AFileDraggedOverTheTopBandOpensTheStripUntilTheDragLeavesIt)
{
    BreakRig rig;
    auto& ed = rig.ed();
    auto& flow = rig.flow();
    const juce::StringArray file { test::writeHit (rig.root.root().getChildFile ("hit.wav")).getFullPathName() };
    // Window points are used throughout: this one lies 60 pixels into the lanes, while y 100 is on
    // the top band. The check below makes sure the two really fall on different sides of the
    // lanes' top edge.
    const int below = ed.patternSection().sequencerPanelComponent().getY() + 60;
    ASSERT_LT (100, ed.patternSection().sequencerPanelComponent().getY());

    ed.fileDragEnter (file, 550, 100);
    EXPECT_TRUE (flow.isChopStripOpen()) << "over the top band the strip opens by itself";
    EXPECT_TRUE (flow.isOpenedByDrag());
    ed.fileDragMove (file, 550, below);
    EXPECT_FALSE (flow.isChopStripOpen()) << "over the lanes it closes again";
    ed.fileDragMove (file, 550, 100);
    EXPECT_TRUE (flow.isChopStripOpen());

    // Leaving the window ends the drag a moment later, and with it the strip it opened.
    ed.fileDragExit (file);
    // The end of a drag is timed by the rig's own clock, so the test moves that clock on by 100 ms
    // and ticks once instead of waiting.
    rig.nowMs += 100.0;
    rig.tick();
    EXPECT_FALSE (flow.isChopStripOpen());

    // A drop on the band keeps the strip open with the file as the break.
    ed.fileDragEnter (file, 550, 100);
    ed.filesDropped (file, 550, 100);
    EXPECT_TRUE (flow.isChopStripOpen());
    EXPECT_FALSE (flow.isOpenedByDrag());
    EXPECT_EQ (flow.currentBreakFile().getFullPathName(), file[0]);
    // The drop above has made the strip the user's own. A second drag that passes over the lanes
    // and leaves the window, the same path that closed it before, must now let it be.
    ed.fileDragEnter (file, 550, below);
    ed.fileDragExit (file);
    rig.nowMs += 100.0;
    rig.tick();
    EXPECT_TRUE (flow.isChopStripOpen()) << "a strip the drag did not open stays open";
}

TEST (EditorBreak, ABrowserOpeningClosesTheStrip)
{
    BreakRig rig;
    struct Case
    {
        const char* name;
        editor::Panel panel;
    };
    const Case cases[] = { { "the groove browser", editor::Panel::grooves },
                           { "the sound browser", editor::Panel::soundBrowser },
                           { "the saved takes", editor::Panel::savedTakes } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.flow().setChopStripOpen (true);
        // The strip and the side panels shut each other out, so opening the strip has to leave no
        // panel. Starting from none also makes each setPanel below a real opening.
        ASSERT_EQ (rig.ed().panelModeNow(), editor::Panel::none);
        rig.ed().setPanel (c.panel);
        EXPECT_FALSE (rig.flow().isChopStripOpen());
        rig.ed().setPanel (editor::Panel::none);
    }
    rig.ed().setPanel (editor::Panel::settings);
    rig.flow().setChopStripOpen (true);
    EXPECT_EQ (rig.ed().panelModeNow(), editor::Panel::none) << "and the strip opening closes a side panel";
}

TEST (EditorBreak, TheColumnMenuChoosesASoundsDrumPartOrRenamesIt)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    ASSERT_TRUE (rig.chopSonicPi ("loop_amen"));
    rig.settle();
    auto& strip = rig.strip();
    auto& ed = rig.ed();
    // Looks for the first column that isn't a snare, so that choosing the snare below is a real
    // change. It stays -1 if all of them are, and the check after the loop stops the test.
    int column = -1;
    for (int c = 0; c < (int) strip.chopColumns().size() && column < 0; ++c)
        if (strip.chopColumns()[(size_t) c].kind != (int) Role::snare)
            column = c;
    ASSERT_GE (column, 0);
    // The row is the chop's lasting index, while columns are regrouped when a sound changes its
    // part. The checks that follow hold on to the row for that reason.
    const int row = strip.pickedChop (column);
    // A sound named by hand would keep its label, so the later check that the label follows the
    // part needs one that still has its automatic name.
    ASSERT_FALSE (strip.chop (row)->named);
    const auto oldLabel = strip.chopLabel (row);

    // A right click on the column opens the menu under its name chip.
    strip.mouseDown (test::mouseAt (strip, strip.nameChipBounds (column).getCentre(), juce::ModifierKeys::rightButtonModifier));
    ASSERT_TRUE (ed.inkMenu().isVisible());
    const auto rows = test::rowTexts (ed);
    EXPECT_EQ (rows[rows.size() - 1], "Rename sound");
    EXPECT_GT (rows.size(), 2);
    ASSERT_TRUE (test::chooseRow (ed, pickerRoleLabel (Role::snare)));
    EXPECT_EQ (strip.chop (row)->kind, (int) Role::snare);
    EXPECT_TRUE (strip.chop (row)->kindChosen);
    EXPECT_NE (strip.chopLabel (row), oldLabel) << "an automatic name follows the part";

    // The column is looked up again because the sound now sits among the snares, and its old
    // column number may mean another sound or none.
    const int moved = strip.columnOfChop (row);
    ASSERT_GE (moved, 0);
    EXPECT_EQ (strip.pickedChop (moved), row) << "the sound is its new column's pick";
    strip.mouseDown (test::mouseAt (strip, strip.nameChipBounds (moved).getCentre(), juce::ModifierKeys::rightButtonModifier));
    ASSERT_TRUE (test::chooseRow (ed, "Rename sound"));
    ASSERT_TRUE (test::nameInField (ed, "Crack"));
    EXPECT_EQ (strip.chopLabel (row), "CRACK");
}

// On a real window the kit namer that "USE AS KIT" opens takes the keys: a typed name and
// Return save the kit, and none of the letters plays a chop, opens the pads or starts the loop.
TEST (EditorBreak, TheKitNamerTakesTheTypedNameOnAWindow)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    ASSERT_TRUE (rig.chopSonicPi ("loop_amen"));
    // Keyboard focus needs a window that is really on screen, which the other tests do without. It
    // is set up before the strip settles and before the namer opens and asks for the keys.
    test::EditorOnScreen screen (rig.ed());
    rig.settle();
    // The panel and the stopped transport are noted before typing. The letters and the space are
    // shortcuts elsewhere in the editor, so any that slipped past the field would change one of
    // them.
    const auto panel = rig.ed().panelModeNow();
    rig.p().setPlaying (false);
    press (rig.strip(), rig.strip().useAsKitBounds().getCentre());
    ASSERT_TRUE (rig.flow().kitNamer().isVisible());
    ASSERT_TRUE (rig.flow().kitNamer().nameField().hasKeyboardFocus (false)) << "the name field has the keys";
    EXPECT_EQ (rig.flow().kitNamer().nameField().getText(), "LOOP AMEN") << "as the strip reads loop_amen.flac";
    for (const auto c : juce::String ("zx pad"))
        screen.press (juce::KeyPress (c == ' ' ? juce::KeyPress::spaceKey : (int) c, {}, c));
    // The text is the typed name alone, with no "LOOP AMEN" in front: the first letter replaced
    // the whole proposal.
    EXPECT_EQ (rig.flow().kitNamer().nameField().getText(), "zx pad");
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load()) << "space typed a space";
    EXPECT_EQ (rig.ed().panelModeNow(), panel) << "p typed a letter";
    EXPECT_FALSE (fieldsOf (rig.p()).auditionPlayer.isPlaying()) << "z and x played no chop";
    screen.press (juce::KeyPress (juce::KeyPress::returnKey));
    // The field tells of its Return through the message loop.
    testsupport::runMessageLoopUntil ([&] { return ! rig.flow().kitNamer().isVisible(); }, 3000);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "SAVED ZX PAD TO YOUR LIBRARY");
    bool saved = false;
    for (const auto& k : fieldsOf (rig.p()).library.getUserKits())
        saved = saved || k.name == "zx pad";
    EXPECT_TRUE (saved);
}

// No two kit cards of the library read the same: the namer proposes a free name, a kit saved
// under a taken name (case aside) is numbered, and a kit renamed on its card to another kit's
// name is numbered too, while keeping its own name is no clash.
TEST (EditorBreak, KitsSavedOrRenamedUnderATakenNameAreNumbered)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    BreakRig rig;
    ASSERT_TRUE (rig.chopSonicPi ("loop_amen"));
    rig.settle();
    auto& library = fieldsOf (rig.p()).library;
    // Compares names with their exact case and gives an empty string if there is no such kit, so a
    // kit saved in other capitals isn't mistaken for it.
    const auto idNamed = [&] (const juce::String& name) {
        for (const auto& k : library.getUserKits())
            if (k.name == name)
                return k.id;
        return juce::String();
    };

    // The strip reads "LOOP AMEN" for loop_amen.flac, and so does the proposal.
    EXPECT_EQ (rig.flow().suggestedKitName(), rig.strip().displayTitle());
    EXPECT_EQ (rig.flow().suggestedKitName(), "LOOP AMEN");
    ASSERT_TRUE (rig.flow().saveChopsAsKit ("LOOP AMEN"));
    // Saving a kit closes the strip, so it is opened again. The break's reading is still held,
    // which lets the same chops be saved a second time.
    rig.flow().setChopStripOpen (true);
    EXPECT_EQ (rig.flow().suggestedKitName(), "LOOP AMEN 2");
    // The small letters still clash with "LOOP AMEN", so the kit gets a number, but its own
    // spelling stays: the library holds "loop amen 2" while the caption shows capitals.
    ASSERT_TRUE (rig.flow().saveChopsAsKit ("loop amen"));
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "SAVED LOOP AMEN 2 TO YOUR LIBRARY");
    const auto second = idNamed ("loop amen 2");
    ASSERT_TRUE (second.isNotEmpty());
    const auto starter = library.getKits().front().kitName;

    struct Case { juce::String typed, named; };
    // The cases rename the same kit one after another, so each starts from the name the last one
    // gave. "LOOP AMEN" belongs to the first kit and becomes "LOOP AMEN 2"; typing that name again
    // is no clash, because the kit holds it itself. The library's first kit's name is taken too,
    // and "Night Kit" is free.
    for (const auto& c : { Case { "LOOP AMEN", "LOOP AMEN 2" }, Case { "LOOP AMEN 2", "LOOP AMEN 2" },
                           Case { starter, starter + " 2" }, Case { "Night Kit", "Night Kit" } })
    {
        SCOPED_TRACE (c.typed.toStdString());
        rig.ed().takesSection().showCardKit (second + ":" + second, { 400, 200, 10, 10 });
        ASSERT_TRUE (rig.ed().takesSection().kitCardComponent().onCommit != nullptr);
        rig.ed().takesSection().kitCardComponent().onCommit (c.typed, {});
        // The kit is found by its id after each rename, so a new name must not give it a new
        // identity.
        ASSERT_NE (library.findUserKit (second), nullptr);
        EXPECT_EQ (library.findUserKit (second)->name, c.named);
    }
    juce::StringArray names;
    // Each name is compared with those before it, ignoring case, which covers every pair in the
    // library, the kits it came with included.
    for (const auto& k : library.getKits())
    {
        EXPECT_FALSE (names.contains (k.kitName, true)) << k.kitName;
        names.add (k.kitName);
    }
}

// A WAV too long for a break says so, and a file that is no audio says it can't be read; the
// diagnostics log tells the two apart.
TEST (EditorBreak, ALongWavIsTooLongAndTheLogSaysWhatEachReadingFound)
{
    BreakRig rig;
    const auto logFile = diagnostics::DiagnosticsLog::instance().file();
    ASSERT_TRUE (logFile.getParentDirectory().createDirectory());
    const auto longWav = rig.root.root().getChildFile ("Long Take.wav");
    {
        // Seventy seconds of a plain tone: the file is sound audio and can be refused for its
        // length alone. The braces free the buffer, some three million samples, before the reading
        // starts.
        juce::AudioBuffer<float> audio (1, 44100 * 70);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.3f * std::sin ((float) i * 0.05f));
        ASSERT_TRUE (writeWav (audio, 44100.0, longWav, 0.0, 0, nullptr));
    }
    // The name ends in .wav but the content is text, so the outcome has to come from trying to
    // read the file and not from its extension.
    const auto notAudio = rig.root.root().getChildFile ("Notes.wav");
    ASSERT_TRUE (notAudio.replaceWithText ("these are words, not samples"));

    struct Case
    {
        juce::File file;
        const char* headline;
        const char* logged;
    };
    // Both cases write to the same log, so the second looks through the first one's lines as well.
    // The two messages share no wording past "A BREAK: ", which keeps one from passing for the
    // other.
    for (const auto& c : { Case { longWav, "TOO LONG TO CUT UP", "A BREAK: read, no break in it (too long to be a loop)" },
                           Case { notAudio, "CAN'T READ THIS FILE", "A BREAK: could not read it" } })
    {
        SCOPED_TRACE (c.file.getFileName());
        rig.flow().importBreakFile (c.file, {}, 0, true);
        ASSERT_TRUE (rig.waitForReading());
        EXPECT_EQ (rig.strip().headline(), c.headline);
        const auto lines = juce::StringArray::fromLines (logFile.loadFileAsString());
        EXPECT_TRUE (lines.joinIntoString ("\n").contains (c.logged)) << lines.joinIntoString ("\n").getLastCharacters (600);
        // A successful reading is logged as the bare words with nothing after them. The newline in
        // the search is what tells that line from "A BREAK: read, no break in it", which begins
        // the same way.
        EXPECT_FALSE (lines.joinIntoString ("\n").contains ("A BREAK: read\n"));
    }
}
