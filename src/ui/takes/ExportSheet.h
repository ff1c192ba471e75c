#pragma once
// The export popover that rises from the EXPORT key: the choice of WAV or MIDI, mix or stems,
// with or without effects, one track or one per lane, and then a drag of the prepared files
// into the host or a save through a dialog; its bottom row sends the loop to the phone. It
// renders and writes nothing itself: every file comes from a callback the editor sets.
#include "ui/toolkit/Popover.h"

namespace dusker
{
// The phone link as the sheet shows it: state 0 hides the phone block (the table of states is
// in ExportSheet::phoneKeyText and phoneHint).
struct ExportPhoneFace
{
    int state = 0;
    float progress = 0.0f;
    juce::String message;
};

class ExportSheet : public Popover
{
public:
    using PhoneFace = ExportPhoneFace;

    // The sixteen rectangles of the sheet for its slab and choices.
    struct Areas
    {
        juce::Rectangle<int> title, close;
        juce::Rectangle<int> formatLabel, formatLeft, formatRight;
        juce::Rectangle<int> outputLabel, outputLeft, outputRight;
        juce::Rectangle<int> effectsLabel, effectsLeft, effectsRight;
        juce::Rectangle<int> save, drag, note, phoneKey, phoneNote;
    };

    ExportSheet();

    std::function<juce::File()> audioFile;
    std::function<juce::File()> midiFile;
    std::function<bool()> isAudioReady;
    std::function<juce::Array<juce::File>()> stemFiles;
    std::function<juce::File (bool perLane)> midiFileFor;
    std::function<void (bool midi, bool withEffects, bool stems, bool perLane)> onSave;
    std::function<juce::String()> loopName;
    std::function<juce::String()> audioError;
    std::function<void (const juce::String&)> onHint;
    std::function<PhoneFace()> phoneFace;
    std::function<void()> onSendToPhone;
    std::function<void()> onSetUpPhone;
    // Starts the external drag of the paths; false when the platform refused it. Tests replace it.
    std::function<bool (const juce::StringArray& paths)> startFileDrag;

    bool midi = false, dry = false, stems = false, perLane = false;
    bool dragArmed = false, dragStarted = false, saveArmed = false;
    int shownState = 0;
    float shownProgress = 0.0f;
    juce::String shownMessage;
    float cornerRadius = 4.0f;
    juce::Point<int> hoverPoint;
    juce::String errorNote, infoNote;

    Areas layout() const;
    int preferredHeight() const;
    void fitHeight();
    juce::String errorText() const;
    PhoneFace currentPhoneFace() const;
    void updatePhoneFace();
    void showResult (bool ok, const juce::String& text);
    bool isReady() const;
    // The drag key's label as it reads now.
    juce::String dragKeyText() const;
    // The hint for a point of the sheet, empty where there is none.
    juce::String hintAt (juce::Point<int> point) const;

    // The phone key's text, its hover hint and its note line for a state; empty for state 0 and
    // any unknown state.
    static juce::String phoneKeyText (int state);
    static juce::String phoneHint (int state);
    static juce::String phoneNoteText (const PhoneFace& face);
    static bool phoneKeyEnabled (int state);

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseDrag (const juce::MouseEvent&) override;
    void panelMouseUp (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    float openStep() override { return 2.0f / 15.0f; }
    juce::AffineTransform entryTransform() override { return {}; }
    bool isAnimating() override;

private:
    juce::StringArray dragPaths() const;
    int noteHeight() const;
    juce::MouseCursor cursorAt (juce::Point<int> point) const;
};
} // namespace dusker
