// What the page does with a pad card's requests: the lane's level, its roll, its sound arrows, a click that
// focuses it, files dropped on it, and the lane's audio or MIDI dragged out.
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/SequencerPage.h"

namespace dusker
{
namespace
{
// Goes by the name alone: hasFileExtension takes a semicolon-separated list and ignores case, so
// "LOOP.MID" passes without the file being opened.
bool isMidiFileName (const juce::File& file)
{
    return file.hasFileExtension ("mid;midi");
}

// The captions below spell their dash and dot as raw UTF-8 bytes, which juce::String's plain char
// constructor does not decode.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

void SequencerPage::connectCards()
{
    panel.onRollLane = [this] (int l)
    {
        if (onRollLane)
            onRollLane (l);
    };
    panel.onStepSound = [this] (int l, int direction, bool allOfRole)
    {
        // A stale index is dropped before the morph is stopped, so it has no effect at all.
        if (l < 0 || l >= (int) processor.getPattern().lanes.size())
            return;
        morph.stop();
        processor.stepLaneSound (l, direction, allOfRole);
        panel.refreshLane (l);
        if (onLaneSoundStepped)
            onLaneSoundStepped (l);
    };
    panel.onLaneGain = [this] (int l, float db)
    {
        auto& lanes = target_.pattern().lanes;
        // jlimit cannot catch a NaN, because its comparisons are all false and the value would
        // pass through into the lane.
        if (l < 0 || l >= (int) lanes.size() || ! std::isfinite (db))
            return;
        // The range matches the dial in PadCard::paintSteps, which maps -24..6 dB onto 0..1; a
        // request for 9 dB is stored as 6.
        lanes[(size_t) l].level = juce::jlimit (-24.0f, 6.0f, db);
        target_.commit ({});
        panel.refreshLane (l);
    };
    panel.onLaneCardClicked = [this] (int l)
    {
        if (onSelectLane)
            onSelectLane (l);
    };
    panel.canDropFile = [] (const juce::String& path)
    {
        if (! juce::File::isAbsolutePath (path))
            return false;
        const juce::File f (path);
        return isAudioFileName (f) || isMidiFileName (f);
    };
    panel.onFileDroppedOnLane = [this] (int l, const juce::String& path) { dropFileOnLane (l, path); };
    panel.isLaneSoundMissing = [this] (int l) { return processor.laneSoundMissing (l); };
    panel.onLaneAudioFile = [this] (int l) { return processor.exportLaneAudio (l, true); };
    panel.onLaneMidiFile = [this] (int l) { return processor.writeLaneMidiFile (l); };
}

// A MIDI file is imported without the lane index and the whole panel is given the pattern again;
// any other file becomes the sound of this one lane.
void SequencerPage::dropFileOnLane (int lane, const juce::String& path)
{
    // Only a whole path names a file; anything else would resolve against the working folder.
    if (! juce::File::isAbsolutePath (path))
        return;
    const juce::File file (path);
    if (isMidiFileName (file))
    {
        const auto r = processor.importMidiFile (file);
        if (r.ok)
        {
            if (noteEditor != nullptr)
                noteEditor->dismiss();
            panel.setPattern (&processor.getPattern());
            refreshFeel();
            panel.showBar (0, false);
            if (onLoopReplaced)
                onLoopReplaced();
        }
        // Reached on failure too: the views above are then left as they were, and the result's own
        // caption is shown without the prefix.
        if (onCaption)
            onCaption (r.ok ? utf8 ("READ \xe2\x80\x94 ") + r.caption : r.caption);
        return;
    }
    const auto r = processor.importSoundToLane (lane, file);
    // The lane is redrawn whether or not the import worked, but it flashes only on success.
    panel.refreshLane (lane);
    if (r.ok)
        panel.flashLanes ({ lane });
    if (onCaption)
        onCaption (r.ok ? utf8 ("IMPORTED \xe2\x80\x94 ") + r.caption + (r.note.isNotEmpty() ? utf8 (" \xc2\xb7 ") + r.note : juce::String())
                        : r.caption);
}
} // namespace dusker
