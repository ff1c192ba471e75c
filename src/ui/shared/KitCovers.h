#pragma once
// Covers drawn from a kit's data for kits without a picture of their own: one of seven designs,
// coloured from a hue and shaped from the kit id and a roll number, lettered with the kit's
// title and artist. The same kit and look give the same cover on every machine. Message thread.
#include <juce_graphics/juce_graphics.h>
#include <array>
#include <cstdint>
#include <functional>

namespace dusker
{
struct KitCoverSpec
{
    juce::String title;
    juce::String byline; // "BY " + artist, or empty
    juce::String kitId;
    std::array<int, 12> partCounts {};
    float hue = -1.0f; // below 0: from the kit id
    int roll = 0;
    // Bands at the top and the foot, as fractions of the side, where a card's chips and keys
    // sit: the title keeps out of them. Zero elsewhere.
    float clearTop = 0.0f, clearBottom = 0.0f;

    float resolvedHue() const;
};

namespace covers
{
constexpr int designCount = 7;
constexpr int phoneDesign = 6;

// The low 32 bits of the id's 64-bit string hash (h = 101 h + code point).
std::uint32_t kitIdHash (const juce::String& kitId);
std::uint32_t mix (std::uint32_t x);
float unit (std::uint32_t mixed);
float coverHash (std::uint32_t h, std::uint32_t salt);
float valueNoise (std::uint32_t seed, float x, float y);
juce::Colour coverColour (float h, float s, float b);

bool isPhoneKit (const juce::String& kitId);
int coverDesignFor (const juce::String& designKey, const juce::String& kitId);
std::vector<int> coverDesignsFor (const juce::String& kitId);
juce::String coverDesignKey (int index);
juce::String coverDesignName (int index);
juce::String coverArtist (const KitCoverSpec& spec);
int partCount (const KitCoverSpec& spec);

using FontMaker = std::function<juce::Font (float height)>;
// The glyphs' bounding width of one line of text.
float coverTextWidth (const juce::String& text, const juce::Font& font);
// The height (a fraction of nothing: the caller's units) at which the text fits maxWidth.
float fitCoverTextHeight (const juce::String& text, const FontMaker& font, float maxWidth, float startHeight,
                          float minHeight, float kerning);
juce::StringArray wrapCoverTitle (const juce::String& text, const FontMaker& font, float maxWidth, int maxLines,
                                  float startHeight, float minHeight, float& outHeight, float maxBlockHeight,
                                  float lineSpacing);

void paintGrain (juce::Graphics&, juce::Rectangle<float> area, float alpha);
void paintCoverDesign (juce::Graphics&, juce::Rectangle<float> square, int design, const KitCoverSpec& spec);
// A square image of the cover, from a process-wide cache of about 160 images.
juce::Image renderKitCover (int design, const KitCoverSpec& spec, int size);
void paintKitCover (juce::Graphics&, juce::Rectangle<float> area, int design, const KitCoverSpec& spec);
// Drops the cached covers and the grain tile.
void releaseCoverCaches();
} // namespace covers
} // namespace dusker
