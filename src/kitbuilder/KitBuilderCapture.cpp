/*
 * Opens and closes the capture source, starts recordings and decides what becomes of a finished
 * take. A recording is either a capture, tagged with a purpose and held until its owner collects
 * it, or a take meant for one layer of a sound. startCapture and recordInto both need a running
 * source and an idle recorder, and land tells the two apart by captureActive. The choice of input
 * is kept in "mic.json", where at most one of phone and DAW is chosen.
 */
#include "analysis/OneShotAnalysis.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "kitbuilder/KitBuilderService.h"
#include <limits>

namespace dusker::kit
{
namespace
{
// "mic.json" holds four small values.
constexpr int micJsonNesting = 4;
constexpr juce::int64 micJsonBytes = 65536;
} // namespace

juce::String KitBuilderService::listen (std::unique_ptr<CaptureSource> newSource)
{
    // The old source is closed even if the new one is null or fails to start, so after an error no
    // source is open.
    stopListening();
    if (newSource == nullptr)
        return noMicHere;
    recorder.setFolder (kitFolder().getChildFile ("takes"));
    const auto error = newSource->start (&recorder);
    if (error.isNotEmpty())
        return error;
    // The source becomes a member only after a start without error; otherwise it is destroyed on
    // return.
    source = std::move (newSource);
    wake();
    return {};
}

void KitBuilderService::stopListening()
{
    // The recording is ended first, while the source that feeds it still exists.
    if (recorder.state() == Recorder::recording)
        recorder.stop();
    if (source != nullptr)
    {
        source->stop();
        source.reset();
    }
}

void KitBuilderService::setListening (bool on)
{
    if (on == micListening)
        return;
    micListening = on;
    saveMicSettings();
    ++revision;
}

void KitBuilderService::setMicInput (const juce::String& name, int channel)
{
    // Clamped before the comparison, so -1 counts as no change when channel 0 is already chosen.
    channel = std::max (0, channel);
    if (name == micInput && channel == micChannel)
        return;
    micInput = name;
    micChannel = channel;
    saveMicSettings();
}

void KitBuilderService::usePhoneSource (bool on)
{
    // An open source is closed even if the phone was already chosen, but not while the recorder is
    // armed or recording.
    if (on && recorder.state() == Recorder::idle)
        stopListening();
    // Switching on with the flag already set still goes through if useDaw is set too, because
    // clearing the other flag keeps the two exclusive.
    if (on == usePhone && (! on || ! useDaw))
        return;
    usePhone = on;
    if (on)
        useDaw = false;
    saveMicSettings();
    ++revision;
}

void KitBuilderService::useDawSource (bool on)
{
    if (on == useDaw && (! on || ! usePhone))
        return;
    useDaw = on;
    if (on)
        usePhone = false;
    saveMicSettings();
    ++revision;
}

bool KitBuilderService::startCapture (const juce::File& folder, const juce::String& name,
                                      const Recorder::Options& options, int purpose)
{
    // A capture that has not been collected blocks the next one, so land cannot overwrite it.
    if (source == nullptr || ! source->isRunning() || recorder.state() != Recorder::idle || captureActive
        || heldCapture.has_value())
        return false;
    capturePurpose = purpose;
    captureActive = true;
    captureName = name;
    recordTargetId = {};
    recorder.setFolder (folder);
    recorder.start (options);
    recorderBusy = true;
    updateSilenceFlag();
    ++revision;
    wake();
    return true;
}

void KitBuilderService::cancelCapture (int purpose)
{
    if (heldCapture.has_value() && heldCapture->purpose == purpose)
    {
        if (heldCapture->take.file.existsAsFile())
            heldCapture->take.file.deleteFile();
        heldCapture.reset();
    }
    if (captureActive && capturePurpose == purpose)
    {
        captureActive = false;
        recorder.cancel();
        // A take that finished before the cancel is drawn out and its file deleted here. With
        // captureActive now false, land would treat it as a recording for a sound.
        if (auto take = recorder.takeLanded())
            if (take->file.existsAsFile())
                take->file.deleteFile();
        ++revision;
    }
}

std::optional<HeldCapture> KitBuilderService::takeHeldCapture (int purpose)
{
    if (! heldCapture.has_value() || heldCapture->purpose != purpose)
        return std::nullopt;
    auto held = std::move (heldCapture);
    // Moving from an optional leaves it engaged, so without the reset startCapture would go on
    // refusing.
    heldCapture.reset();
    return held;
}

bool KitBuilderService::recordInto (const juce::String& soundId, int layer, const Recorder::Options& options)
{
    if (source == nullptr || ! source->isRunning() || project.findSound (soundId) == nullptr
        || recorder.state() != Recorder::idle || captureActive)
        return false;
    chopSession = {};
    recordTargetId = soundId;
    // The layer is forced into 0 to 2, so a request for layer 5 records into layer 2.
    recordTargetLayer = juce::jlimit (0, 2, layer);
    recorder.setFolder (kitFolder().getChildFile ("takes"));
    recorder.start (options);
    recorderBusy = true;
    updateSilenceFlag();
    ++revision;
    wake();
    return true;
}

void KitBuilderService::stopRecording()
{
    // While only armed, the target and the busy flag are dropped at once. During a recording both
    // stay, since land still needs the target.
    if (recorder.state() == Recorder::armed)
    {
        recorder.stop();
        recordTargetId = {};
        recorderBusy = false;
    }
    else
        recorder.stop();
    updateSilenceFlag();
    ++revision;
}

void KitBuilderService::layRaw (BuiltSound& sound, int layer, const juce::File& stored, const juce::String& label)
{
    sound.raw[(size_t) layer] = stored.getFileName();
    sound.label[(size_t) layer] = label;
    // The file was just stored in layer 0, so a count of 1 means it is the sound's sole layer and
    // can play as it is; a second layer calls for a render.
    if (layer == 0)
        sound.asIs = sound.rawCount() == 1;
    else
    {
        sound.asIs = false;
        // A layer whose mix is practically zero would stay unheard after recording into it, so it
        // is raised to full. A mix of 0.5 is kept.
        if (sound.lane.layerMix[(size_t) layer] <= 0.0001f)
            sound.lane.layerMix[(size_t) layer] = 1.0f;
    }
    BuiltSound::bindRawFiles (sound, kitFolder());
}

void KitBuilderService::land (Recorder::Take take)
{
    const bool wasCapture = captureActive;
    captureActive = false;
    if (take.droppedSamples > 0)
        notice = takeLostAudio;
    if (wasCapture)
    {
        // The capture is held whether or not it contains audio; judging that is left to whoever
        // collects it.
        heldCapture = HeldCapture { std::move (take), captureName, capturePurpose };
        captureName = {};
        ++revision;
        return;
    }

    const auto targetId = std::exchange (recordTargetId, {});
    const int layer = recordTargetLayer;
    if (take.audio == nullptr || take.audio->getNumSamples() < 1)
    {
        // An empty take shows the recorder's own reason, unless that is blank or an ordinary end
        // ("stop" or "silence"), which reads as nothing heard.
        notice = take.reason.isNotEmpty() && take.reason != "stop" && take.reason != "silence" ? take.reason
                                                                                                : nothingHeard;
        ++revision;
        return;
    }
    auto* target = project.findSound (targetId);
    if (target == nullptr)
    {
        // Kept in "takes", but said so: a recording never vanishes without a word.
        notice = targetGone;
        ++revision;
        return;
    }

    const auto takeName = project.nextTakeName();
    SampleData sample;
    sample.buffer.makeCopyOf (*take.audio);
    sample.sampleRate = take.sampleRate;
    sample.name = takeName;
    analysis::analyseSample (sample);
    const auto stored = storeRaw (sample, takeName);
    if (stored == juce::File())
    {
        notice = takeNotSaved;
        ++revision;
        return;
    }
    edit ("RECORD INTO " + target->name.toUpperCase(),
          [&] (KitProject& p) {
              // The sound is looked up again in the project that edit passes in, rather than
              // reusing target from before the edit.
              if (auto* sound = p.findSound (targetId))
                  layRaw (*sound, layer, stored, takeName);
          },
          { targetId }, true);

    // The take is ready to be chopped on the strip.
    chopSession = {};
    // No chops are cut here; detectChops does that, reading the layer again.
    chopSession.soundId = targetId;
    chopSession.layer = layer;
    chopSession.audio = std::make_shared<SampleData> (sample);
    chopSession.rawFile = stored.getFileName();
    chopSession.clipped = take.clipped;
    ++revision;
}

void KitBuilderService::loadMicSettings()
{
    // A damaged or hostile file reads as no choice made.
    juce::var json;
    readOutsideJsonFile (rootFolder.getChildFile ("mic.json"), micJsonNesting, json, micJsonBytes);
    micListening = json.getProperty ("listening", true);
    micInput = json.getProperty ("input", "").toString();
    // Clamped as a 64-bit value before the cast, so a huge number cannot wrap into a negative
    // channel.
    micChannel = (int) juce::jlimit<juce::int64> (0, std::numeric_limits<int>::max(), jsonInt64 (json["channel"]));
    const auto kind = json.getProperty ("source", "").toString();
    usePhone = kind == "phone";
    useDaw = kind == "daw";
}

void KitBuilderService::saveMicSettings() const
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("listening", micListening);
    // The channel and source are written only when they differ from what loadMicSettings assumes
    // for a missing entry: channel 0 and neither phone nor DAW.
    object->setProperty ("input", micInput);
    if (micChannel > 0)
        object->setProperty ("channel", micChannel);
    if (usePhone || useDaw)
        object->setProperty ("source", usePhone ? "phone" : "daw");
    const auto text = juce::JSON::toString (juce::var (object), false, 15);
    if (makeFolder (rootFolder))
        replaceFileText (rootFolder.getChildFile ("mic.json"), text);
}
} // namespace dusker::kit
