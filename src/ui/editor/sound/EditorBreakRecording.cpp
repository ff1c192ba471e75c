// Recording a break: the strip ready to record, the take through the kit builder's capture with
// its level trace, the stop reasons, and the finished take written to the breaks folder and read.
#include "ui/editor/sound/EditorBreak.h"

#include "diagnostics/DiagnosticsLog.h"
#include "export/WavWriter.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"

namespace dusker
{
namespace
{
// Records a break through the kit builder's recorder and turns the finished take into a file in
// the breaks folder. recordBreak starts a capture tagged with breakPurpose; pollBreakRecording,
// called repeatedly, feeds the strip's meter and collects the held take by the same tag; landBreak
// then files it and passes it to importBreakFile. Other captures can use the same recorder, so
// recordingBreak says whether the current one is the break's. It is set once a capture has started
// and cleared when the take is collected or cancelled.
constexpr int breakPurpose = 0;
// In seconds. It caps the recorder and also scales the strip's level trace, so both must use the
// same value.
constexpr double longestTake = 20.0;

} // namespace

// Both tests are needed: the flag stays set after the recorder goes idle until the take is
// collected, and a busy recorder alone may be running another capture.
bool EditorBreak::recordsBreak (kit::KitBuilderService& builder) const
{
    return recordingBreak && builder.getRecorder().state() != kit::Recorder::idle;
}

kit::Recorder::Options EditorBreak::breakRecorderOptions()
{
    kit::Recorder::Options o;
    o.waitForHit = false;
    o.stopOnSilence = false;
    o.silenceSeconds = 1.6;
    o.maxSeconds = longestTake;
    o.preRollSeconds = 0.3;
    o.sensitivity = 0.5f;
    return o;
}

juce::String EditorBreak::captureLabel()
{
    auto& builder = dusker.getKitBuilder();
    if (builder.usesDaw())
        return "YOUR DAW";
    return builder.getMicInput().isNotEmpty() ? builder.getMicInput().toUpperCase() : juce::String ("THE MIC");
}

std::unique_ptr<kit::CaptureSource> EditorBreak::makeCaptureSource()
{
    if (captureSource)
        return captureSource();
    return editor.workbench().makeMicCapture();
}

void EditorBreak::openBreakRecorder (bool phone)
{
    auto& builder = dusker.getKitBuilder();
    if (phone)
        builder.usePhoneSource (true);
    // The old break's reading and playback end before forgetBreak drops what they belong to.
    loops.cancel();
    dusker.getAuditionPlayer().stop();
    forgetBreak (phone ? 2 : 1, {});
    chopStrip.setMaxRecordLength (longestTake);
    chopStrip.reset (phone ? ChopStrip::phoneWait : ChopStrip::readyToRecord, newBreakName (breaksFolder()).toUpperCase());
    ChopStrip::InputSource input;
    input.caption = phone ? juce::String ("YOUR PHONE") : captureLabel();
    input.phone = phone;
    chopStrip.setInputSource (input);
    if (phone)
        editor.showCaption ("CONTINUE ON YOUR PHONE");
}

void EditorBreak::recordBreak()
{
    auto& builder = dusker.getKitBuilder();
    // A second press during the break's own take stops it; a recorder busy with anything else is
    // refused below.
    if (recordsBreak (builder))
    {
        stopBreakRecording();
        return;
    }
    if (builder.getRecorder().state() != kit::Recorder::idle || builder.isRecorderBusy())
    {
        editor.showCaption ("THE MIC IS ALREADY RECORDING");
        return;
    }
    auto label = captureLabel();
    if (! builder.isListening())
    {
        // When the mic isn't ready yet this press ends here and the callback tries again later. By
        // then the strip may be closed or in another mode, so both are checked before recording
        // starts.
        if (! editor.workbench().micReady ([this] {
                if (open && chopStrip.currentMode() == ChopStrip::readyToRecord)
                    recordBreak();
            }))
            return;
        auto source = makeCaptureSource();
        // The label is read now because the source is moved into listen below.
        if (source != nullptr)
            label = source->getLabel().toUpperCase();
        if (const auto error = builder.listen (std::move (source)); error.isNotEmpty())
        {
            editor.showCaption (error);
            return;
        }
    }
    const auto folder = breaksFolder();
    const auto name = newBreakName (folder);
    // The order matters: the folder has to exist before the capture is started in it. If any step
    // fails, listening ends too, and the current break is still untouched.
    if (folder == juce::File() || ! folder.createDirectory() || ! builder.startCapture (folder, name, breakRecorderOptions(), breakPurpose))
    {
        editor.showCaption ("THE MIC ISN'T READY");
        builder.stopListening();
        return;
    }
    recordingBreak = true;
    diagnostics::DiagnosticsLog::instance().write ("A BREAK: recording from the mic");
    loops.cancel();
    dusker.getAuditionPlayer().stop();
    forgetBreak (1, {});
    chopStrip.startRecording (name.toUpperCase(), longestTake);
    recordCaption = "RECORDING " + label;
    editor.showCaption (recordCaption);
}

// This only asks the recorder to stop. recordingBreak stays set until pollBreakRecording collects
// the take.
void EditorBreak::stopBreakRecording()
{
    if (auto* builder = dusker.kitBuilderIfMade(); builder != nullptr && recordsBreak (*builder))
        builder->stopRecording();
}

void EditorBreak::cancelBreakRecording()
{
    // Tests the flag alone, not recordsBreak, so a take that has stopped but isn't collected yet
    // is cancelled as well.
    if (auto* builder = dusker.kitBuilderIfMade(); builder != nullptr && recordingBreak)
        builder->cancelCapture (breakPurpose);
    recordingBreak = false;
    // The caption is cleared only while it is still the recording one, so a newer message stays.
    if (recordCaption.isNotEmpty() && editor.chrome().captionText() == recordCaption)
        editor.showCaption ({});
    recordCaption = {};
}

void EditorBreak::pollBreakRecording()
{
    auto* builder = dusker.kitBuilderIfMade();
    if (builder == nullptr)
        return;
    const auto mode = chopStrip.currentMode();
    if (mode == ChopStrip::readyToRecord)
    {
        auto input = chopStrip.input();
        input.ready = builder->isListening();
        input.level = input.ready ? builder->getRecorder().level() : 0.0f;
        chopStrip.setInputSource (input);
    }
    if (mode == ChopStrip::recording && recordsBreak (*builder))
        chopStrip.setRecordingMeter (builder->getRecorder().levels (700, longestTake), builder->getRecorder().seconds());
    // Not tied to the strip's mode, so a take still lands after the strip has left its recording
    // stage.
    if (auto held = builder->takeHeldCapture (breakPurpose))
    {
        recordingBreak = false;
        builder->stopListening();
        landBreak (held->take, held->name);
    }
}

void EditorBreak::landBreak (const kit::Recorder::Take& take, const juce::String& takeName)
{
    if (recordCaption.isNotEmpty() && editor.chrome().captionText() == recordCaption)
        editor.showCaption ({});
    recordCaption = {};
    bool reasonShown = false;
    // "stop" and "max" are the ordinary endings and need no caption.
    if (take.reason.isNotEmpty() && take.reason != "stop" && take.reason != "max")
    {
        editor.showCaption (take.reason.toUpperCase());
        reasonShown = true;
    }
    const auto name = takeName.isNotEmpty() ? takeName : juce::String ("Break");
    const double rate = take.sampleRate > 0.0 ? take.sampleRate : 48000.0;
    const int samples = take.audio != nullptr ? take.audio->getNumSamples() : 0;
    // For example, 24000 samples at 48000 Hz last 0.5 s and are turned down, while 48000 samples
    // pass. Past this point take.audio is not null.
    if (samples <= 0 || samples / rate < 0.8)
    {
        if (take.file.existsAsFile())
            take.file.deleteFile();
        forgetBreak (1, name);
        chopStrip.showProblem (name.toUpperCase(), samples <= 0 ? "NOTHING HEARD" : "TOO SHORT TO CUT UP", "RECORD A BAR OR MORE", 1);
        return;
    }
    const auto folder = breaksFolder();
    auto target = folder.getChildFile (name + ".wav");
    // A file of that name counts as a clash only if it isn't the take's own; a clash gets the next
    // free break name.
    if (target.exists() && target != take.file)
        target = folder.getChildFile (newBreakName (folder) + ".wav");
    if ((! take.file.existsAsFile() || take.file != target) && ! writeWav (*take.audio, rate, target, 0.0, 0, nullptr))
    {
        chopStrip.showProblem (name.toUpperCase(), "COULDN'T SAVE THE TAKE", "RECORD IT AGAIN", 1);
        return;
    }
    // The take's own file goes only after the copy at the target has been written, so a failed
    // write leaves it in place.
    if (take.file.existsAsFile() && take.file != target)
        take.file.deleteFile();
    importBreakFile (target, target.getFileNameWithoutExtension(), 1, false);
    if (! open && ! reasonShown)
        editor.showCaption (target.getFileNameWithoutExtension().toUpperCase() + " IS IN CHOP A BREAK");
}
} // namespace dusker
