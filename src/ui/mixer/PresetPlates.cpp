/*
 * Draws preset pictures through two process-wide image caches, one for built-in presets and one
 * for own presets. A paint call turns its area and the display scale into a square pixel size,
 * looks the picture up by frame, size and identity, renders it on a miss, and stretches the result
 * into the area. The caches take no lock, so painting has to stay on one thread.
 */
#include "ui/mixer/PresetPlates.h"
#include "ui/mixer/PresetArt.h"
#include <map>
#include <tuple>

namespace dusker::presetart
{
namespace
{
template <typename Key>
struct PlateCache
{
    std::map<Key, juce::Image> images;

    template <typename Render>
    const juce::Image& get (const Key& key, int side, Render&& render)
    {
        if (auto found = images.find (key); found != images.end())
            return found->second;
        // The check comes before the insert, so the map can reach 901 pictures and the next miss
        // empties it. A returned reference lasts only until such a clear.
        if ((int) images.size() > platesHeldAtMost)
            images.clear();
        juce::Image image (juce::Image::ARGB, side, side, true);
        {
            // The inner scope ends the Graphics before the image is moved into the map.
            juce::Graphics g (image);
            render (g, juce::Rectangle<float> ((float) side, (float) side));
        }
        return images.emplace (key, std::move (image)).first->second;
    }
};

PlateCache<std::tuple<int, int, int>>& characterPlates()
{
    static PlateCache<std::tuple<int, int, int>> cache;
    return cache;
}

PlateCache<std::tuple<int, int, juce::String>>& userPlates()
{
    static PlateCache<std::tuple<int, int, juce::String>> cache;
    return cache;
}

// The image side in device pixels: sharp on a scaled display, at least one pixel.
int sideFor (juce::Graphics& g, juce::Rectangle<float> area)
{
    const float scale = std::max (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    return std::max (1, (int) std::ceil (area.getWidth() * scale));
}

// Frame 7 gives 6 / 24 = 0.25. Frames 0 and 1 both give phase 0.
float phaseOfFrame (int frame) noexcept
{
    return frame >= 1 && frame <= plateFrames ? (float) (frame - 1) / (float) plateFrames : 0.0f;
}

// Opacity is applied here and not in the render, so a fading plate reuses one cached picture.
void drawPlate (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
    g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace

int frameOfPhase (float phase) noexcept
{
    if (phase <= 0.0f)
        return 0;
    // Whole turns drop out: 0.25 and 1.25 both give frame 7, and 1.0 gives frame 1, not the still
    // frame 0.
    return 1 + (int) std::floor ((phase - std::floor (phase)) * (float) plateFrames) % plateFrames;
}

void paintPresetPlate (juce::Graphics& g, juce::Rectangle<float> area, int character, bool detail, int frame, float opacity)
{
    const int side = sideFor (g, area);
    const bool large = detail && side >= 56;
    // The last key part packs character and label band: character 3 is 6 without the band and 7
    // with it.
    const auto& image = characterPlates().get ({ frame, side, character * 2 + (large ? 1 : 0) }, side,
                                               [&] (juce::Graphics& ig, juce::Rectangle<float> r)
                                               { renderCharacterArt (ig, r, character, large, phaseOfFrame (frame)); });
    drawPlate (g, image, area, opacity);
}

void paintUserPresetArt (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, int colour, float phase,
                         float opacity)
{
    const int side = sideFor (g, area), frame = frameOfPhase (phase);
    // The key holds the resolved colour, so a new name or colour misses and is rendered afresh.
    const auto key = "yours:" + name + ":" + juce::String::toHexString ((int) presetColour (colour).getARGB());
    const auto& image = userPlates().get ({ frame, side, key }, side,
                                          [&] (juce::Graphics& ig, juce::Rectangle<float> r)
                                          { renderUserPresetArt (ig, r, name, colour, phaseOfFrame (frame)); });
    drawPlate (g, image, area, opacity);
}

std::pair<size_t, size_t> cachedPlates()
{
    return { characterPlates().images.size(), userPlates().images.size() };
}
} // namespace dusker::presetart
