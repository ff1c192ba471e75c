#pragma once
// The disc pictures the groove browser blits instead of drawing: a groove's thumbnail, the ring
// picture of a pattern by size, a take's slot disc, and the head's disc face by scale. Each cache is dropped whole
// when it passes its limit, so a long session cannot grow it. The paint* functions draw the
// same pictures directly.
#include "core/PatternModel.h"
#include <juce_graphics/juce_graphics.h>
#include <cstdint>
#include <map>
#include <juce_core/juce_core.h>

namespace dusker
{
class GrooveDiscImages
{
public:
    // A groove's pattern as a take disc filling the square; dropped whole with the groove list.
    juce::Image thumbnail (const juce::String& grooveId, const PatternModel&, int pixels);
    void dropThumbnails() { thumbnails.clear(); }
    // hash identifies the pattern (the browser's pattern hash); pixels is the image side.
    juce::Image ring (const PatternModel&, std::uint64_t hash, int pixels);
    // A 144 px paper circle with the take on it.
    juce::Image slotDisc (const PatternModel&, std::uint64_t hash);
    // The head disc's face at 202 × scale px: its floor shadow and, when empty, the blank record.
    juce::Image face (float scale, bool empty);

    static constexpr int slotDiscPixels = 144;
    static void paintRing (juce::Graphics&, const PatternModel&, int pixels);
    static void paintSlotDisc (juce::Graphics&, const PatternModel&);
    // In a 202-unit box centred on the origin.
    static void paintFace (juce::Graphics&, bool empty);

private:
    std::map<juce::String, juce::Image> thumbnails;
    std::map<std::uint64_t, juce::Image> rings, slotDiscs;
    juce::Image faceImage;
    float faceScale = 0.0f;
    bool faceEmpty = false;
};
} // namespace dusker
