#pragma once
// Two gold handles, DRAG MIDI and DRAG AUDIO, from which the loop is dragged into the host as a
// file (with Alt on the audio handle, one WAV per lane); a right-click opens the export menu,
// or without one saves the handle's file through a dialog.
#include "ui/takes/ExportSave.h"

namespace dusker
{
// The flat button face the handles and the sound panel draw with.
struct FlatButtonState
{
    bool hover = false, pressed = false, enabled = true, selected = false;
    float hoverAmount = 0.0f, pressAmount = 0.0f, progress = -1.0f;
};
void paintFlatButton (juce::Graphics&, juce::Rectangle<float>, int style, const juce::String& text, float fontHeight,
                      const FlatButtonState& state);
// The steps strip's horseshoe: legs down from an upper half circle, red tips on them with poles.
void paintMagnetGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool poles);

class ExportHandles : public juce::Component
{
public:
    ExportHandles();

    std::function<juce::File()> midiFile;
    std::function<juce::File()> audioFile;
    std::function<bool()> isAudioReady;
    std::function<juce::Array<juce::File>()> stemFiles;
    std::function<void (bool audio)> onExportMenu;
    // The save dialog and the external drag; tests replace them.
    exportsave::Chooser choose = exportsave::chooseWithDialog;
    // Told whether a file saved through the dialog is there whole.
    std::function<void (bool saved)> onSaved;
    std::function<bool (const juce::StringArray&)> startFileDrag;

    juce::Rectangle<int> midiArea, audioArea;
    int hovered = 0;
    bool dragStarted = false, altHeld = false;
    bool drawnReady = true;
    int readinessRepaints = 0;

    int handleAt (juce::Point<int> p) const;
    // Saves the handle's file (1 MIDI, 2 audio) where the dialog answers.
    void exportToFile (int handle);
    juce::String audioLabel() const { return altHeld && stemFiles ? "DRAG STEMS" : "DRAG AUDIO"; }
    bool audioReady() const { return ! isAudioReady || isAudioReady(); }
    // Repaints when the audio handle's readiness changed since it was last drawn.
    void followReadiness();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
};
} // namespace dusker
