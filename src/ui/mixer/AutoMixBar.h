#pragma once
// The band across the top of the mixer page: the AUTO MIX key with the loop's mix as a
// picture, the preset plate with its SAVE AS PRESET key, and the AMOUNT dial. It draws what
// the editor pushes in and reports through its callbacks; it never calls the processor.
#include "ui/mixer/CharacterLook.h"
#include "ui/mixer/WavePicture.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class AutoMixBar : public juce::Component
{
public:
    AutoMixBar();

    std::function<void()> onAutoMix, onPresets, onSave;
    std::function<void (const juce::String&)> onHover;
    std::function<void (float, bool)> onAmount;

    WavePicture picture;
    std::vector<juce::uint32> laneColours;
    float playhead = 0.0f, progress = 0.0f;
    float amount = 1.0f;
    bool playing = false, working = false, busy = false, presetsOpen = false;
    bool presetOn = false, userPreset = false, fading = false, presetEdited = false, canSave = false;
    juce::String presetName;
    int character = 5, colourIndex = 0;
    float lookAmount = 1.0f; // the amount the character's look is drawn at

    // 1 the AUTO MIX key, 2 the plate, 3 save (4 when nothing to save), 5 the dial, 6 locked.
    int regionAt (juce::Point<int> p) const;
    juce::Rectangle<int> saveKeyBounds() const;
    void setAmount (float value, bool final);
    // A playing tick's picture and play-head: asks to repaint the mix window's columns that
    // changed and the play-head's old and new place, the whole window when more than the
    // columns moved.
    void showLive (const WavePicture& next, float position);
    void setHover (int region);
    int hoverRegion() const noexcept { return hover; }
    static juce::String hoverText (int region, bool working, bool presetsOpen, bool userPreset, bool presetEdited);
    // The line under a built-in preset's name; a character above 8 reads the last.
    static juce::String characterDescription (int character);
    // The line under the plate's name as it is drawn now.
    juce::String plateLine() const;
    // The look the mix window draws with: the built-in preset's character, none otherwise.
    CharacterLook windowLook() const;
    // The dial's colour: the user preset's own while one is on.
    juce::Colour dialColour() const;

    // How often the whole bar was painted rather than its live parts alone.
    std::uint64_t wholePaints = 0;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    // The AUTO MIX key with its mix window, the preset plate and the amount dial.
    void paintKey (juce::Graphics&) const;
    // The mix window's ground, waves and play-head; and the key's caption over it.
    juce::Rectangle<float> mixWindow() const;
    void paintMixWindow (juce::Graphics&, bool clipToWindow) const;
    // Whether the clip lies only on the mix window's opaque ground and the plate's artwork.
    bool clipInLiveParts (juce::Graphics&) const;
    void paintKeyText (juce::Graphics&, bool onlyWhereClipped) const;
    void paintPlate (juce::Graphics&) const;
    void paintAmount (juce::Graphics&) const;

    int hover = 0;
    bool dragging = false;
    float dragStartAmount = 1.0f;
    float pressY = 0.0f;
};
} // namespace dusker
