// The EXPORT key in the real editor on the real processor: the sheet it opens writes the mix,
// the dry mix, the stems and the MIDI file through the processor's exports, saves them where
// the save dialog answers, and hands the host files that stay after the drag; audio goes out
// only once the loop's bounce is current, and a bounce that failed says why.
#include "../UiTestSupport.h"
#include "PlainKitLoop.h"
#include "OutsideReader.h"
#include "SmallDisk.h"
#include "core/platform/DesktopLaunch.h"
#include "export/ExportNames.h"
#include "processor/ParameterLayout.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
const char* midoCount = R"PY(
import json, sys, mido
f = mido.MidiFile(sys.argv[1], clip=False)
ons = []; tempo = None; byTrack = []
for track in f.tracks:
    t = 0; mine = []
    for m in track:
        t += m.time
        if m.type == "set_tempo": tempo = m.tempo
        if m.type == "note_on" and m.velocity > 0: ons.append(t); mine.append(t)
    byTrack.append(sorted(mine))
print(json.dumps({"tracks": len(f.tracks), "notes": len(ons), "tempo": tempo, "ppq": f.ticks_per_beat, "ticks": byTrack}))
)PY";

struct ExportRig : test::EditorRig
{
    // Three lanes of the first kit, one bar, plain hits (sure, on the grid).
    ExportRig()
    {
        test::plainKitLoop (*this, { { 0, 4, 8, 12 }, { 4, 12 }, { 0, 2, 4, 6, 8, 10, 12, 14 } });
        // The sheet hands out the mix once the loop's bounce is made.
        EXPECT_TRUE (waitForBounce());
        EXPECT_TRUE (out.getFile().createDirectory());
        opener = platform::desktopOpener();
        platform::desktopOpener() = "true"; // the file manager stays shut
        ed().takesSection().chooseExportTarget = [this] (const exportsave::Ask& ask, exportsave::Answer answer)
        {
            asks.push_back (ask);
            answer (answerWith);
        };
        sheet().startFileDrag = [this] (const juce::StringArray& paths)
        {
            dragged = paths;
            return true;
        };
    }
    ~ExportRig() { platform::desktopOpener() = opener; }

    ExportSheet& sheet() { return ed().takesSection().exportSheetComponent(); }
    // The tick submits the loop's bounce; its worker renders it.
    bool waitForBounce()
    {
        // A loaded machine under the sanitizers takes seconds for a bounce.
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;
        while (! p().matchesSavedState() && juce::Time::getMillisecondCounter() < deadline)
        {
            tick();
            juce::Thread::sleep (5);
        }
        tick();
        return p().matchesSavedState();
    }
    void dragFromKey()
    {
        const auto drag = sheet().layout().drag.getCentre();
        const auto down = test::mouseAt (sheet(), drag.x, drag.y);
        sheet().mouseDown (down);
        sheet().mouseDrag (down.withNewPosition (down.position.translated (12.0f, -4.0f)));
        sheet().mouseUp (down);
    }
    void pressExportKey()
    {
        auto& bar = ed().chromeSection().transportBarComponent();
        const auto key = bar.getLayout().exportKey.getCentre();
        bar.mouseDown (test::mouseAt (bar, key.x, key.y));
        bar.mouseUp (test::mouseAt (bar, key.x, key.y));
    }
    void press (juce::Rectangle<int> r)
    {
        const auto c = r.getCentre();
        sheet().mouseDown (test::mouseAt (sheet(), c.x, c.y));
        sheet().mouseUp (test::mouseAt (sheet(), c.x, c.y));
    }
    juce::File saveTo (const juce::File& target)
    {
        answerWith = target;
        press (sheet().layout().save);
        return target;
    }

    juce::String opener;
    std::vector<exportsave::Ask> asks;
    juce::File answerWith;
    juce::StringArray dragged;
    juce::TemporaryFile out { "exports" };
};

std::vector<float> samplesOf (const juce::File& file, int& channels, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return {};
    channels = (int) reader->numChannels;
    rate = reader->sampleRate;
    juce::AudioBuffer<float> buffer (channels, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    std::vector<float> out;
    for (int c = 0; c < channels; ++c)
        out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + buffer.getNumSamples());
    return out;
}

float peakOf (const std::vector<float>& v)
{
    float peak = 0.0f;
    for (float x : v)
        peak = juce::jmax (peak, std::abs (x));
    return peak;
}
} // namespace

TEST (EditorExport, TheExportKeyOpensTheSheetAboveItAndClosesIt)
{
    ExportRig rig;
    rig.pressExportKey();
    auto& sheet = rig.sheet();
    ASSERT_TRUE (sheet.isVisible());
    EXPECT_TRUE (rig.ed().chromeSection().transportBarComponent().extras.exportSheetShowing);
    const auto segment = rig.ed().chromeSection().transportBarComponent().getLayout().segments[5].translated (
        rig.ed().chromeSection().transportBarComponent().getX(), rig.ed().chromeSection().transportBarComponent().getY());
    EXPECT_EQ (sheet.getSlab().getBottom(), segment.getY());
    EXPECT_EQ (sheet.getSlab().getRight(), segment.getRight());
    EXPECT_EQ (sheet.getSlab().getWidth(), 300);
    EXPECT_EQ (sheet.getSlab().getHeight(), sheet.preferredHeight());
    EXPECT_FLOAT_EQ (sheet.cornerRadius, 12.0f);
    // Escape closes it as the topmost overlay, and the key opens it again with its choices kept.
    sheet.midi = true;
    EXPECT_TRUE (rig.ed().closeTopOverlay());
    EXPECT_FALSE (sheet.isVisible());
    EXPECT_FALSE (rig.ed().chromeSection().transportBarComponent().extras.exportSheetShowing);
    rig.pressExportKey();
    EXPECT_TRUE (sheet.isVisible());
    EXPECT_TRUE (sheet.midi);
    rig.pressExportKey();
    EXPECT_FALSE (sheet.isVisible());
}

TEST (EditorExport, SavingTheMixWritesA24BitLoopWithItsTempo)
{
    ExportRig rig;
    rig.pressExportKey();
    const auto target = rig.saveTo (rig.out.getFile().getChildFile ("my loop.wav"));
    ASSERT_EQ (rig.asks.size(), 1u);
    EXPECT_EQ (rig.asks[0].title, "Save loop");
    EXPECT_EQ (rig.asks[0].pattern, "*.wav");
    EXPECT_FALSE (rig.asks[0].folder);
    EXPECT_EQ (rig.sheet().infoNote, "Export saved");
    ASSERT_TRUE (target.existsAsFile());

    const double bpm = rig.p().currentBpm();
    const auto info = runTool ("sndfile-info", { target.getFullPathName() });
    EXPECT_EQ (info.exitCode, 0u) << info.output;
    EXPECT_TRUE (info.output.contains ("acid")) << info.output;
    EXPECT_TRUE (info.output.contains ("Beats     : 4\n")) << info.output;
    // The acid chunk carries the loop's tempo for hosts that stretch it.
    const auto tempoLine = info.output.fromFirstOccurrenceOf ("Tempo     : ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    EXPECT_NEAR (tempoLine.getDoubleValue(), bpm, 0.01) << info.output;
    EXPECT_EQ (runTool ("soxi", { "-b", target.getFullPathName() }).output.trim(), "24");
    EXPECT_NEAR (runTool ("soxi", { "-D", target.getFullPathName() }).output.getDoubleValue(), 4 * 60.0 / bpm, 1e-3);

    // Saving again over it replaces it (the dialog warned); a failed copy says so.
    rig.saveTo (target);
    EXPECT_EQ (rig.sheet().infoNote, "Export saved");
    const auto blocked = rig.out.getFile().getChildFile ("blocked");
    ASSERT_TRUE (blocked.replaceWithText ("a file, not a folder"));
    rig.saveTo (blocked.getChildFile ("x.wav"));
    EXPECT_EQ (rig.sheet().errorNote, "Could not save export. Check the destination.");
    // Cancelling shows nothing.
    rig.sheet().errorNote.clear();
    rig.saveTo (juce::File());
    EXPECT_EQ (rig.sheet().errorNote, "");
    EXPECT_EQ (rig.sheet().infoNote, "");
}

// On a home without a Music folder the dialog still opens in a folder that exists, proposes a
// name for people (no ids, the tempo once), and the next save starts where the last one went.
TEST (EditorExport, TheSaveDialogOpensInAFolderThatExistsWithAReadableName)
{
    ExportRig rig;
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    ASSERT_TRUE (music.isAChildOf (rig.root.home()));
    ASSERT_FALSE (music.exists());
    rig.pressExportKey();
    rig.saveTo (juce::File());
    ASSERT_EQ (rig.asks.size(), 1u);
    const auto first = rig.asks[0].initial;
    EXPECT_TRUE (first.getParentDirectory().isDirectory()) << first.getFullPathName();
    const auto name = first.getFileName();
    EXPECT_EQ (name, "Take 1 Mix " + juce::String (juce::roundToInt (rig.p().currentBpm())) + " BPM.wav");

    const auto chosen = rig.out.getFile().getChildFile ("mine.wav");
    rig.saveTo (chosen);
    ASSERT_TRUE (chosen.existsAsFile());
    rig.saveTo (juce::File());
    ASSERT_EQ (rig.asks.size(), 3u);
    EXPECT_EQ (rig.asks[2].initial.getParentDirectory(), rig.out.getFile()) << "the last folder is remembered";
}

TEST (EditorExport, StemsSumToTheMixAndSaveIntoAFolderTwice)
{
    ExportRig rig;
    rig.pressExportKey();
    auto& sheet = rig.sheet();
    rig.press (sheet.layout().effectsRight); // dry
    const auto mix = rig.saveTo (rig.out.getFile().getChildFile ("dry.wav"));
    ASSERT_TRUE (mix.existsAsFile());
    rig.press (sheet.layout().outputRight); // stems
    const auto folder = rig.out.getFile().getChildFile ("stems");
    ASSERT_TRUE (folder.createDirectory());
    rig.saveTo (folder);
    ASSERT_EQ (rig.asks.size(), 2u);
    EXPECT_EQ (rig.asks[1].title, "Save stems to folder");
    EXPECT_TRUE (rig.asks[1].folder);
    EXPECT_EQ (sheet.infoNote, "Export saved");
    const auto stems = folder.findChildFiles (juce::File::findFiles, false, "*.wav");
    ASSERT_EQ (stems.size(), (int) fieldsOf (rig.p()).pattern.lanes.size());

    int channels = 0;
    double rate = 0;
    const auto whole = samplesOf (mix, channels, rate);
    ASSERT_FALSE (whole.empty());
    EXPECT_GT (peakOf (whole), 0.01f);
    std::vector<float> sum (whole.size(), 0.0f);
    for (const auto& stem : stems)
    {
        SCOPED_TRACE (stem.getFileName().toStdString());
        int c = 0;
        double r = 0;
        const auto part = samplesOf (stem, c, r);
        ASSERT_EQ (part.size(), whole.size());
        EXPECT_EQ (runTool ("soxi", { "-b", stem.getFullPathName() }).output.trim(), "24");
        for (size_t i = 0; i < part.size(); ++i)
            sum[i] += part[i];
    }
    float worst = 0.0f;
    for (size_t i = 0; i < sum.size(); ++i)
        worst = juce::jmax (worst, std::abs (sum[i] - whole[i]));
    EXPECT_LT (worst, 1e-4f);

    // A second save into the same folder keeps both sets.
    rig.saveTo (folder);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.wav").size(), 2 * stems.size());
    EXPECT_TRUE (folder.getChildFile (stems[0].getFileNameWithoutExtension() + "(2).wav").existsAsFile());
}

TEST (EditorExport, MidiSavesReadInMidoWithTheLoopsHits)
{
    ExportRig rig;
    rig.pressExportKey();
    rig.press (rig.sheet().layout().formatRight);
    ASSERT_TRUE (rig.sheet().midi);
    const auto merged = rig.saveTo (rig.out.getFile().getChildFile ("loop.mid"));
    EXPECT_EQ (rig.asks.back().pattern, "*.mid");
    rig.press (rig.sheet().layout().outputRight);
    const auto tracks = rig.saveTo (rig.out.getFile().getChildFile ("tracks.mid"));
    const int hits = test::hitCount (fieldsOf (rig.p()).pattern);
    ASSERT_EQ (hits, 14);
    int trackCounts[2] = {};
    for (int n = 0; n < 2; ++n)
    {
        const auto& file = n == 0 ? merged : tracks;
        SCOPED_TRACE (file.getFileName().toStdString());
        const auto run = runPython (midoCount, { file.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0u) << run.output;
        const auto read = juce::JSON::parse (run.output);
        EXPECT_EQ ((int) read["notes"], hits);
        EXPECT_EQ ((int) read["ppq"], 960);
        EXPECT_NEAR ((double) read["tempo"], 60.0e6 / rig.p().currentBpm(), 1.0);
        trackCounts[n] = (int) read["tracks"];
    }
    // One track per lane: a named track for each lane beside the tempo track.
    EXPECT_EQ (trackCounts[0], 1);
    EXPECT_EQ (trackCounts[1], 1 + (int) fieldsOf (rig.p()).pattern.lanes.size());

    // Each lane's track holds that lane's hits on their sixteenths (240 ticks at 960 a beat).
    const auto read = juce::JSON::parse (runPython (midoCount, { tracks.getFullPathName() }).output);
    const auto* perTrack = read["ticks"].getArray();
    ASSERT_NE (perTrack, nullptr);
    ASSERT_EQ (perTrack->size(), 1 + (int) fieldsOf (rig.p()).pattern.lanes.size());
    for (size_t lane = 0; lane < fieldsOf (rig.p()).pattern.lanes.size(); ++lane)
    {
        SCOPED_TRACE ("lane " + std::to_string (lane));
        std::vector<int> expected, found;
        const auto& steps = fieldsOf (rig.p()).pattern.lanes[lane].steps;
        for (size_t s = 0; s < steps.size(); ++s)
            for (size_t h = 0; h < steps[s].size(); ++h)
                expected.push_back ((int) s);
        for (const auto& tick : *(*perTrack)[(int) lane + 1].getArray())
            found.push_back ((int) std::lround ((double) tick / 240.0));
        EXPECT_EQ (found, expected);
    }
}

// A file where the export folder goes: nothing is written, no save dialog opens, the sheet says so.
TEST (EditorExport, AnExportWithNowhereToWriteSaysSoOnTheSheet)
{
    ExportRig rig;
    rig.pressExportKey();
    rig.press (rig.sheet().layout().formatRight);
    ASSERT_TRUE (rig.sheet().midi);
    const auto folder = exportFolder();
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("in the way"));
    rig.saveTo (rig.out.getFile().getChildFile ("loop.mid"));
    EXPECT_EQ (rig.sheet().errorNote, "Could not prepare export. Please try again.");
    EXPECT_TRUE (rig.asks.empty());
    EXPECT_TRUE (rig.sheet().isVisible());
    EXPECT_FALSE (rig.out.getFile().getChildFile ("loop.mid").exists());
    folder.deleteFile();
}

TEST (EditorExport, DraggingTheMixHandsOutFilesThatStayAfterTheDrag)
{
    ExportRig rig;
    rig.pressExportKey();
    auto& sheet = rig.sheet();
    const auto drag = sheet.layout().drag.getCentre();
    const auto down = test::mouseAt (sheet, drag.x, drag.y);
    sheet.mouseDown (down);
    sheet.mouseDrag (down.withNewPosition (down.position.translated (12.0f, -4.0f)));
    sheet.mouseUp (down);
    ASSERT_EQ (rig.dragged.size(), 1);
    const juce::File handed (rig.dragged[0]);
    EXPECT_TRUE (handed.existsAsFile());
    EXPECT_EQ (runTool ("soxi", { "-b", handed.getFullPathName() }).output.trim(), "24");

    // Stems hand out one file per lane.
    rig.press (sheet.layout().outputRight);
    sheet.mouseDown (down);
    sheet.mouseDrag (down.withNewPosition (down.position.translated (12.0f, -4.0f)));
    sheet.mouseUp (down);
    ASSERT_EQ (rig.dragged.size(), (int) fieldsOf (rig.p()).pattern.lanes.size()) << rig.dragged.joinIntoString ("\n");

    // An edit supersedes the take's render; what the host was given stays.
    fieldsOf (rig.p()).pattern.lanes[0].steps[2] = { Hit {} };
    rig.ed().patternChanged();
    for (int i = 0; i < 400 && ! fieldsOf (rig.p()).exportService->isCurrent (rig.p().currentBpm(), rig.p().renderStateHash()); ++i)
        juce::Thread::sleep (5);
    rig.tick();
    EXPECT_TRUE (handed.existsAsFile());
    for (const auto& path : rig.dragged)
        EXPECT_TRUE (juce::File (path).existsAsFile()) << path;
}

TEST (EditorExport, AudioWaitsForTheBounceOfTheLoopAsItIsNowAndMidiNever)
{
    ExportRig rig;
    rig.pressExportKey();
    auto& sheet = rig.sheet();
    ASSERT_EQ (sheet.dragKeyText(), "DRAG MIX");

    // A swing the tick has not yet bounced: the mix is not the loop any more.
    auto* swing = fieldsOf (rig.p()).parameters.getParameter (paramid::swing);
    ASSERT_NE (swing, nullptr);
    swing->setValueNotifyingHost (swing->getValue() > 0.5f ? 0.1f : 0.9f);
    ASSERT_FALSE (rig.p().matchesSavedState());
    EXPECT_EQ (sheet.dragKeyText(), juce::String::fromUTF8 ("PREPARING\xe2\x80\xa6"));
    EXPECT_TRUE (sheet.errorText().isEmpty()) << "waiting is no failure";
    rig.dragFromKey();
    EXPECT_TRUE (rig.dragged.isEmpty()) << "no drag while the bounce is stale";
    rig.saveTo (rig.out.getFile().getChildFile ("early.wav"));
    EXPECT_TRUE (rig.asks.empty()) << "SAVE does nothing either";

    // MIDI is always ready.
    rig.press (sheet.layout().formatRight);
    ASSERT_TRUE (sheet.midi);
    EXPECT_EQ (sheet.dragKeyText(), "DRAG MIDI");
    rig.dragFromKey();
    EXPECT_EQ (rig.dragged.size(), 1);
    rig.press (sheet.layout().formatLeft);
    ASSERT_FALSE (sheet.midi);

    // Once bounced, the mix the host gets swings.
    ASSERT_TRUE (rig.waitForBounce());
    EXPECT_EQ (sheet.dragKeyText(), "DRAG MIX");
    rig.dragged.clear();
    rig.dragFromKey();
    ASSERT_EQ (rig.dragged.size(), 1);
    EXPECT_TRUE (juce::File (rig.dragged[0]).hasIdenticalContentTo (fieldsOf (rig.p()).exportService->lastFile()))
        << "a copy of the bounce made after the change";
    const auto saved = rig.saveTo (rig.out.getFile().getChildFile ("now.wav"));
    EXPECT_TRUE (saved.existsAsFile());
}

TEST (EditorExport, ABounceThatFailedReadsUnavailableWithItsReasonInRed)
{
    // A new instance has no kit: its bounce has nothing to play.
    test::EditorRig rig;
    auto& p = rig.p();
    for (int i = 0; i < 800 && fieldsOf (p).exportService->message().isEmpty(); ++i)
    {
        rig.tick();
        juce::Thread::sleep (5);
    }
    ASSERT_EQ (fieldsOf (p).exportService->message(), "Choose a sound before exporting audio.");
    auto& bar = rig.ed().chromeSection().transportBarComponent();
    const auto key = bar.getLayout().exportKey.getCentre();
    bar.mouseDown (test::mouseAt (bar, key.x, key.y));
    bar.mouseUp (test::mouseAt (bar, key.x, key.y));
    auto& sheet = rig.ed().takesSection().exportSheetComponent();
    ASSERT_TRUE (sheet.isVisible());
    for (int i = 0; i < 10; ++i)
        sheet.timerCallback(); // the fade in, by hand
    EXPECT_EQ (sheet.dragKeyText(), "UNAVAILABLE");
    EXPECT_EQ (sheet.errorText(), "Choose a sound before exporting audio.");

    const auto note = sheet.layout().note;
    ASSERT_FALSE (note.isEmpty()) << "the note area holds the reason";
    const auto image = test::snapshot (sheet);
    int red = 0;
    for (int y = note.getY(); y < note.getBottom(); ++y)
        for (int x = note.getX(); x < note.getRight(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() < 100)
                ++red;
    EXPECT_GT (red, 20) << "the reason in red";

    // MIDI has no bounce to fail.
    const auto format = sheet.layout().formatRight.getCentre();
    sheet.mouseDown (test::mouseAt (sheet, format.x, format.y));
    sheet.mouseUp (test::mouseAt (sheet, format.x, format.y));
    ASSERT_TRUE (sheet.midi);
    EXPECT_TRUE (sheet.errorText().isEmpty());
    EXPECT_EQ (sheet.dragKeyText(), "DRAG MIDI");
}

// Every SAVE... keeps only what was saved where the user chose: the mix, the dry mix, the stems
// and the MIDI file prepared for it leave nothing in the export folder, saved or cancelled; a
// drag to the host keeps its file there. A destination the disk refuses says why.
TEST (EditorExport, ASaveLeavesNoCopyBehindAndARefusedOneSaysWhy)
{
    ExportRig rig;
    rig.pressExportKey();
    auto& sheet = rig.sheet();
    const auto leftInExports = [] {
        return exportFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*").size();
    };
    ASSERT_EQ (leftInExports(), 0);
    struct Case
    {
        const char* name;
        std::vector<juce::Rectangle<int> ExportSheet::Areas::*> keys;
        juce::String target;
    };
    using A = ExportSheet::Areas;
    const Case cases[] = { { "the mix", {}, "mix.wav" },
                           { "the dry mix", { &A::effectsRight }, "dry.wav" },
                           { "the stems", { &A::outputRight }, "stems" },
                           { "cancelled", {}, "" },
                           { "the MIDI file", { &A::outputLeft, &A::effectsLeft, &A::formatRight }, "loop.mid" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto key : c.keys)
            rig.press (sheet.layout().*key); // the sheet's height follows its choices
        const auto target = c.target.isEmpty() ? juce::File() : rig.out.getFile().getChildFile (c.target);
        if (c.target == "stems")
            ASSERT_TRUE (target.createDirectory().wasOk());
        rig.saveTo (target);
        if (target != juce::File())
            EXPECT_EQ (sheet.infoNote, "Export saved") << sheet.errorNote;
        EXPECT_EQ (leftInExports(), 0) << "a copy stayed behind";
    }
    rig.dragFromKey();
    ASSERT_EQ (rig.dragged.size(), 1);
    EXPECT_TRUE (juce::File (rig.dragged[0]).existsAsFile()) << "the host's file stays";

    test::SmallDisk disk (1 << 20);
    if (! disk.mounted())
        GTEST_SKIP() << "a disk of its own needs a tmpfs mount, which needs root";
    ASSERT_TRUE (disk.setReadOnly (true));
    rig.saveTo (disk.folder().getChildFile ("loop.mid"));
    EXPECT_EQ (sheet.errorNote, "Could not write to " + disk.folder().getFileName() + juce::String::fromUTF8 (" \xc2\xb7 it cannot be written."));
    ASSERT_TRUE (disk.setReadOnly (false));
}
