// The window's side of the ambiance well: arming the selected blank ambiance lane, recording
// it from the kit builder's mic into the "Ambiances" folder, and laying the finished
// recording on the lane as its bed; the well is told each step.
#include "core/DataFolders.h"
#include "export/WavWriter.h"
#include "kitbuilder/KitBuilderService.h"
#include "ui/editor/sound/SoundSection.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
namespace
{
// Tags the builder's captures as this section's own: startCapture, takeHeldCapture and
// cancelCapture must all be given the same value, or a finished take is not picked up here.
constexpr int ambiancePurpose = 1;
// In seconds. At 48000 Hz a take needs 96000 samples; landAmbiance turns away one of 95999.
constexpr double shortestAmbiance = 2.0;
const juce::String micBusy { "THE MIC IS ALREADY RECORDING" };
const juce::String micNotReady { "THE MIC ISN'T READY" };

juce::File ambiancesFolder()
{
    return dataRoot().getChildFile ("Ambiances");
}

// Gives the first free number, without the extension: with 01 and 03 in the folder it returns
// "Ambiance 02". Only .wav files count as taken. Once all 999 are used, the time of day stands in
// for the number.
juce::String newAmbianceName (const juce::File& folder)
{
    for (int n = 1; n <= 999; ++n)
    {
        const auto name = "Ambiance " + juce::String (n).paddedLeft ('0', 2);
        if (! folder.getChildFile (name + ".wav").exists())
            return name;
    }
    return "Ambiance " + juce::Time::getCurrentTime().formatted ("%H.%M.%S");
}

// The take neither waits for a hit nor ends on silence, so a quiet room can be recorded. The 20
// seconds here match the span refreshAmbianceRecording asks of levels(); change both together.
kit::Recorder::Options ambianceOptions()
{
    kit::Recorder::Options o;
    o.waitForHit = false;
    o.stopOnSilence = false;
    o.silenceSeconds = 1.6;
    o.maxSeconds = 20.0;
    o.preRollSeconds = 0.3;
    o.sensitivity = 0.5f;
    return o;
}

} // namespace

// Returns an empty string when the builder already listens, so no second capture source is made;
// otherwise it returns what listen() answers, which callers show as an error unless empty.
juce::String editor::SoundSection::listenToMic()
{
    auto& builder = dusker.getKitBuilder();
    return builder.isListening() ? juce::String() : builder.listen (shell.workbench().makeMicCapture());
}

// The range is tested before the lane is read, so the -1 left by resetRecordingState, or an index
// past the end of a shorter pattern, is simply not blank.
bool editor::SoundSection::isBlankAmbianceLane (int lane) const
{
    const auto& lanes = dusker.getPattern().lanes;
    return lane >= 0 && lane < (int) lanes.size() && lanes[(size_t) lane].role == Role::ambiance
           && ! laneHasSound (lanes[(size_t) lane]);
}

void editor::SoundSection::ambianceAction (SoundBand::AmbianceWay way)
{
    const bool blank = isBlankAmbianceLane (shell.pattern().selectedLaneNow());
    switch (way)
    {
        case SoundBand::AmbianceWay::Browse:
            if (! blank)
                return;
            // Browsing gives up the arming, but a running recording keeps it, and its lane.
            if (! ambianceRecording)
                ambianceArmed = false;
            shell.libraryDesk().openLibrary (1); // picks layer A of the selected lane, among its kind
            break;
        case SoundBand::AmbianceWay::Arm:
            if (blank)
                armAmbiance (shell.pattern().selectedLaneNow());
            break;
        case SoundBand::AmbianceWay::Record:
            // Recording needs the selected lane to be the armed one: with lane 3 armed and lane 5
            // selected nothing starts, since the take would land on lane 3, out of sight.
            if (blank && shell.pattern().selectedLaneNow() == armedAmbianceLane && ambianceArmed && ! shell.workbench().ambianceOnPhone())
                recordAmbiance();
            break;
        case SoundBand::AmbianceWay::Back:
            if (! ambianceRecording)
            {
                ambianceArmed = false;
                if (shell.workbench().endAmbianceOnPhone())
                    shell.showCaption ({});
            }
            break;
        case SoundBand::AmbianceWay::Stop:
            // Only asks the builder to stop. ambianceRecording stays true until
            // refreshAmbianceRecording finds the held take and lands it.
            if (ambianceRecording)
                dusker.getKitBuilder().stopRecording();
            break;
    }
    refreshAmbianceRecording();
}

void editor::SoundSection::armAmbiance (int lane)
{
    // The take lands on armedAmbianceLane, so that lane must not change under a running recording.
    // Arming the same lane again passes.
    if (lane != armedAmbianceLane && ambianceRecording)
    {
        shell.showCaption (micBusy);
        return;
    }
    armedAmbianceLane = lane;
    ambianceArmed = true;
    if (dusker.getKitBuilder().usesPhone() && shell.workbench().phoneReady (false))
    {
        shell.workbench().recordAmbianceOnPhone();
        return;
    }
    // A failure here shows its caption but leaves the lane armed; recordAmbiance tries to listen
    // again.
    const auto error = listenToMic();
    if (error.isNotEmpty())
        shell.showCaption (error);
}

void editor::SoundSection::recordAmbiance()
{
    auto& builder = dusker.getKitBuilder();
    if (ambianceRecording)
    {
        builder.stopRecording();
        return;
    }
    if (builder.isRecorderBusy())
    {
        shell.showCaption (micBusy);
        return;
    }
    // The callback may run much later, when the lane has been disarmed or filled, so it checks all
    // of that again and then starts this method from the top.
    if (! builder.isListening() && ! shell.workbench().micReady ([this] {
            if (ambianceArmed && ! ambianceRecording && isBlankAmbianceLane (armedAmbianceLane))
                recordAmbiance();
        }))
        return;
    if (const auto error = listenToMic(); error.isNotEmpty())
    {
        shell.showCaption (error);
        return;
    }
    const auto folder = ambiancesFolder();
    // The folder is made ready first; when that fails, startCapture is not called at all.
    if (ensureWritableFolder (folder).isNotEmpty()
        || ! builder.startCapture (folder, newAmbianceName (folder), ambianceOptions(), ambiancePurpose))
    {
        shell.showCaption (micNotReady);
        return;
    }
    ambianceRecording = true;
    shell.showCaption ("RECORDING " + builder.sourceLabel().toUpperCase());
}

// Works in a fixed order: drop a recording whose lane no longer needs it, land a finished take,
// then build the well's state from what is left. Landing first means the well never shows a take
// that is already on its lane as still recording.
void editor::SoundSection::refreshAmbianceRecording()
{
    // Nothing armed, recording or waiting on the phone gives the idle well: once the band has
    // it, there is nothing to read.
    const bool idle = ! ambianceRecording && ! ambianceArmed && ! shell.workbench().ambianceOnPhone();
    if (idle && shell.tickState().idleWellFed)
        return;
    ++shell.tickState().wellFeeds;
    auto* builder = dusker.kitBuilderIfMade();
    const bool blank = isBlankAmbianceLane (armedAmbianceLane);
    // A lane that got a sound meanwhile, or went away, needs no recording any more.
    if (ambianceRecording && ! blank && builder != nullptr)
    {
        builder->cancelCapture (ambiancePurpose);
        ambianceRecording = false;
    }
    if (! blank)
        ambianceArmed = false;
    if (ambianceRecording && builder != nullptr)
        if (auto held = builder->takeHeldCapture (ambiancePurpose))
        {
            // Cleared before landing, as the capture is over whatever comes of it. A take refused
            // as too short leaves the lane armed for another try.
            ambianceRecording = false;
            landAmbiance (std::move (held->take), held->name);
        }

    SoundBand::WellState state;
    // Asks about the lane again instead of reusing blank, because landAmbiance may have filled it
    // a few lines above.
    const bool shown = shell.pattern().selectedLaneNow() == armedAmbianceLane && isBlankAmbianceLane (armedAmbianceLane);
    state.recording = ambianceRecording && shown;
    state.armed = ambianceArmed && shown;
    if (builder != nullptr && (state.armed || state.recording))
    {
        state.sourceReady = builder->isListening();
        state.source = builder->sourceLabel();
        auto& recorder = builder->getRecorder();
        state.level = state.sourceReady ? recorder.level() : 0.0f;
        if (state.recording)
        {
            state.seconds = (float) recorder.seconds();
            state.levels = recorder.levels (160, 20.0);
        }
    }
    // The workbench gets the state by reference and may change it, so this comes before the band
    // is given it.
    shell.workbench().showPhoneWell (state);
    soundBand.setWellState (state);
    shell.tickState().idleWellFed = ! ambianceRecording && ! ambianceArmed && ! shell.workbench().ambianceOnPhone();
}

void editor::SoundSection::resetRecordingState()
{
    ambianceArmed = false;
    shell.workbench().endAmbianceOnPhone();
    ambianceRecording = false;
    if (auto* builder = dusker.kitBuilderIfMade())
        builder->cancelCapture (ambiancePurpose);
    armedAmbianceLane = -1;
    refreshAmbianceRecording();
}

// Turns a finished take into a file and lays it on the armed lane. "stop" and "max" are ordinary
// endings; any other reason is shown, and then neither the too-short nor the success caption
// replaces it.
void editor::SoundSection::landAmbiance (kit::Recorder::Take take, const juce::String& name)
{
    const auto reason = take.reason;
    const bool reasonShown = reason.isNotEmpty() && reason != "stop" && reason != "max";
    if (reasonShown)
        shell.showCaption (reason.toUpperCase());
    // The fallback rate keeps the division below from dividing by zero. At 48000 Hz, 72000 samples
    // make 1.5 seconds, which is too short.
    const double rate = take.sampleRate > 0.0 ? take.sampleRate : 48000.0;
    const int length = take.audio != nullptr ? take.audio->getNumSamples() : 0;
    if (length / rate < shortestAmbiance)
    {
        if (take.file.existsAsFile())
            take.file.deleteFile();
        if (! reasonShown)
            shell.showCaption (length == 0 ? juce::String ("NOTHING HEARD")
                                     : juce::String::fromUTF8 ("TOO SHORT FOR AN AMBIANCE \xe2\x80\x94 RECORD A FEW SECONDS"));
        return;
    }
    const auto folder = ambiancesFolder();
    auto target = folder.getChildFile ((name.isNotEmpty() ? name : juce::String ("Ambiance")) + ".wav");
    // Another recording's file is never overwritten: a taken name is swapped for a free one. When
    // the take already lies at the target, nothing is written again.
    if (target.exists() && target != take.file)
        target = folder.getChildFile (newAmbianceName (folder) + ".wav");
    // take.audio can't be null here, since a null one counts as length 0 and has returned above.
    if (target != take.file && ! writeWav (*take.audio, rate, target, 0.0, 0, nullptr))
    {
        shell.showCaption ("COULDN'T SAVE THE TAKE");
        return;
    }
    const int lane = armedAmbianceLane;
    if (! isBlankAmbianceLane (lane))
        return; // the file stays in the folder
    const auto result = dusker.loadAmbianceFile (lane, target.getFullPathName(), target.getFileNameWithoutExtension());
    if (! result.ok)
    {
        shell.showCaption (result.caption);
        return;
    }
    // Disarmed only once the lane holds the sound; the failures above leave the arming as it was.
    ambianceArmed = false;
    shell.notices().patternChanged();
    dusker.storeCurrentTake();
    shell.pattern().selectLane (lane);
    shell.pattern().flashLanes ({ lane });
    if (! reasonShown)
        shell.showCaption ("AN AMBIANCE FROM THE MIC");
}
} // namespace dusker
