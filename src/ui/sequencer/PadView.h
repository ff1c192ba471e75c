#pragma once
// The pads face of the pattern page: twelve square pads in four columns and three rows, pad n
// playing lane n, the pads past the last lane offering a new lane. A press plays at once, harder
// the lower it lands, and lights the pad with a fading glow. It only draws and reports.
#include "core/Lane.h"
#include <array>
#include <cstdint>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
struct PadGlow
{
    int elapsedMs = 1048576;
    float peak = 0.0f;
    float durationMs = 280.0f;
    // Full for 60 ms, then down as (1 - t)^1.6 over the duration.
    float level() const noexcept;
};

// The computer key of each pad, bottom row first.
inline constexpr char padKeyCodes[12] = { 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F', 'Q', 'W', 'E', 'R' };

// A small key cap: a faint plate and the key's letter.
void paintKeyCap (juce::Graphics&, juce::Rectangle<float>, const juce::String& text, juce::Colour colour, float alpha);

class PadView : public juce::Component
{
public:
    static constexpr int padCount = 12;

    PadView();

    std::function<int (int lane)> noteOf;
    std::function<void (int lane, float velocity)> onPadDown;
    std::function<void (int lane, juce::Rectangle<int> bounds)> onLaneMenu;
    std::function<void (int lane)> onPadUp;
    std::function<void (juce::Rectangle<int> bounds)> onAddLane;
    std::function<void (juce::String text)> onHint;

    // The live lane list, not owned; read again at every paint.
    const std::vector<Lane>* lanes = nullptr;
    int selectedPad = -1;

    int padAt (juce::Point<int> p) const;
    juce::Rectangle<int> padBounds (int pad) const;
    void flashPad (int pad, float level, bool pressed);
    // Ages the glows; whether any is still visible. With none lit it reads none of them.
    bool stepFlashes (int elapsedMs);
    std::uint64_t glowWalks() const noexcept { return walks; } // times it aged the glows
    const PadGlow& glow (int pad) const { return glows[(size_t) juce::jlimit (0, padCount - 1, pad)]; }
    int lanePadCount() const noexcept;
    int getPressedPad() const noexcept { return pressedPad; }
    int getHoverPad() const noexcept { return hoverPad; }

    // The velocity of a press at y on a pad: 0.55 at its top to 1.0 at its bottom.
    static float velocityAt (juce::Rectangle<int> pad, int y) noexcept;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void paintAddPad (juce::Graphics&, int pad);
    void paintLanePad (juce::Graphics&, int pad, const Lane& lane);
    void repaintPad (int pad);

    int hoverPad = -1, lastHoverPad = -1, pressedPad = -1;
    int hoverY = 0;
    std::array<juce::Rectangle<int>, padCount> padRects {};
    std::array<PadGlow, padCount> glows {};
    bool glowing = false; // some glow may still show: set by a flash, cleared once all faded
    std::uint64_t walks = 0;
};
} // namespace dusker
