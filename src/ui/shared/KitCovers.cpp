// The covers' choice of design and colour, their hashes and noise, title fitting, film grain
// and the cache of rendered covers; the seven painters are in KitCoverDesigns.cpp.
#include "ui/shared/KitCovers.h"
#include <map>

namespace dusker
{
float KitCoverSpec::resolvedHue() const
{
    // A hue of zero or more wraps into one turn, so 1.25 becomes 0.25, while a negative one is not
    // wrapped but replaced by a value hashed from the kit id.
    return hue >= 0.0f ? hue - std::floor (hue) : covers::coverHash (covers::kitIdHash (kitId), 0xb7fd303du);
}

namespace covers
{
namespace
{
// Both tables are indexed by design number, so their order must match each other and keep the last
// entry at phoneDesign.
const char* const keys[] = { "ridgeline", "halftone", "swiss", "contour", "block", "wave", "brevane" };
const char* const names[] = { "RIDGELINE", "HALFTONE", "SWISS", "CONTOUR", "BLOCK", "WAVE", "PHONE" };

struct CachedCover
{
    std::uint64_t stamp = 0;
    juce::Image image;
};

std::map<juce::String, CachedCover>& coverCache()
{
    static std::map<juce::String, CachedCover> cache;
    return cache;
}

// A counter, not a time: renderKitCover raises it on each call, so a larger stamp means more
// recently used.
std::uint64_t& coverClock()
{
    static std::uint64_t clock = 0;
    return clock;
}

juce::Image& grainTile()
{
    static juce::Image tile;
    return tile;
}
} // namespace

float coverTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

std::uint32_t kitIdHash (const juce::String& kitId)
{
    // Unsigned arithmetic wraps on long ids. "ab" gives 101 * 97 + 98 = 9895, and an empty id
    // gives 0.
    std::uint64_t h = 0;
    for (auto p = kitId.getCharPointer(); ! p.isEmpty(); ++p)
        h = 101u * h + (std::uint64_t) (juce::juce_wchar) *p;
    return (std::uint32_t) (h & 0xffffffffu);
}

std::uint32_t mix (std::uint32_t x)
{
    // Designs and hues derived from kit ids pass through these constants, so changing one changes
    // existing covers.
    x ^= x >> 13;
    x *= 0x4bf19f61u;
    x ^= x >> 16;
    return x;
}

float unit (std::uint32_t mixed)
{
    // The low 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return (float) (mixed & 0xffffffu) / 16777215.0f;
}

float coverHash (std::uint32_t h, std::uint32_t salt)
{
    return unit (mix (h ^ salt));
}

float valueNoise (std::uint32_t seed, float x, float y)
{
    // The cast goes through a signed integer because converting a negative float straight to
    // unsigned is undefined. The product wraps, so adding the multiplier once gives the next
    // column even across zero: x = -0.5 has columns -1 and 0.
    const auto ix = (std::uint32_t) (std::int32_t) std::floor (x) * 374761393u;
    const auto iy = (std::uint32_t) (std::int32_t) std::floor (y) * 668265263u;
    const float c00 = unit (mix (ix ^ iy ^ seed));
    const float c10 = unit (mix ((ix + 374761393u) ^ iy ^ seed));
    const float c01 = unit (mix (ix ^ (iy + 668265263u) ^ seed));
    const float c11 = unit (mix ((ix + 374761393u) ^ (iy + 668265263u) ^ seed));
    // The easing is flat at both ends, so neighbouring cells meet without a crease; 0.25 eases to
    // about 0.156.
    auto ease = [] (float t) { return t * t * (3.0f - 2.0f * t); };
    const float fx = ease (x - std::floor (x)), fy = ease (y - std::floor (y));
    const float top = c00 + (c10 - c00) * fx, bottom = c01 + (c11 - c01) * fx;
    return top + (bottom - top) * fy;
}

juce::Colour coverColour (float h, float s, float b)
{
    return juce::Colour::fromHSV (h - std::floor (h), juce::jlimit (0.0f, 1.0f, s), juce::jlimit (0.0f, 1.0f, b), 1.0f);
}

bool isPhoneKit (const juce::String& kitId)
{
    // The colon keeps an id such as "user.phones" from matching.
    return kitId == "user.phone" || kitId.startsWith ("user.phone:");
}

int coverDesignFor (const juce::String& designKey, const juce::String& kitId)
{
    // An explicit key wins over the kit id, so a phone kit with the key "swiss" gets design 2.
    for (int i = 0; i < 6; ++i)
        if (designKey.equalsIgnoreCase (keys[i]))
            return i;
    if (designKey.equalsIgnoreCase ("brevane") || isPhoneKit (kitId))
        return phoneDesign;
    // coverHash can return exactly 1, which would give 6, the phone design; the remainder turns
    // that into 0.
    return (int) std::floor (coverHash (kitIdHash (kitId), 0xf0b6dbebu) * 6.0f) % 6;
}

std::vector<int> coverDesignsFor (const juce::String& kitId)
{
    std::vector<int> out;
    if (isPhoneKit (kitId))
        out.push_back (phoneDesign);
    for (int i = 0; i < 6; ++i)
        out.push_back (i);
    return out;
}

juce::String coverDesignKey (int index)
{
    return index >= 0 && index < designCount ? keys[index] : "halftone";
}

juce::String coverDesignName (int index)
{
    return index >= 0 && index < designCount ? names[index] : "HALFTONE";
}

juce::String coverArtist (const KitCoverSpec& spec)
{
    const int at = spec.byline.indexOfIgnoreCase ("BY ");
    return at < 0 ? juce::String() : spec.byline.substring (at + 3).trim();
}

int partCount (const KitCoverSpec& spec)
{
    // Counts the parts that have something in them, not their sum: 3, 0, 2 gives 2.
    return (int) std::count_if (spec.partCounts.begin(), spec.partCounts.end(), [] (int n) { return n > 0; });
}

float fitCoverTextHeight (const juce::String& text, const FontMaker& font, float maxWidth, float startHeight,
                          float minHeight, float kerning)
{
    // Steps are a fixed 4% of the start height: 50, 48, 46. The last may pass below minHeight,
    // hence the final jmax, and text returned at minHeight may still be too wide.
    float h = startHeight;
    while (h > minHeight && coverTextWidth (text, font (h).withExtraKerningFactor (kerning)) > maxWidth)
        h -= 0.04f * startHeight;
    return juce::jmax (h, minHeight);
}

juce::StringArray wrapCoverTitle (const juce::String& text, const FontMaker& font, float maxWidth, int maxLines,
                                  float startHeight, float minHeight, float& outHeight, float maxBlockHeight,
                                  float lineSpacing)
{
    juce::StringArray words;
    words.addTokens (text.trim(), " ", {});
    words.removeEmptyStrings();
    // Ten words allow 2^9 = 512 ways to break lines at each height; each further word would double
    // that.
    while (words.size() > 10)
        words.remove (10);
    const int n = words.size();
    // The half-unit minimum step keeps the loop finishing at small heights. The test on n also
    // protects words[0] and the shift by n - 1 below.
    for (float h = startHeight; n > 0 && h >= minHeight; h -= juce::jmax (0.04f * h, 0.5f))
    {
        const auto f = font (h);
        juce::StringArray best;
        float bestWidth = 0.0f;
        // Bit j set means a line break after word j. With three words, mask 1 gives "A / B C" and
        // mask 2 gives "A B / C".
        for (std::uint32_t mask = 0; mask < (1u << (n - 1)); ++mask)
        {
            juce::StringArray lines;
            juce::String line = words[0];
            for (int j = 0; j + 1 < n; ++j)
            {
                if ((mask >> j) & 1u)
                {
                    lines.add (line);
                    line = words[j + 1];
                }
                else
                    line << " " << words[j + 1];
            }
            lines.add (line);
            // Line count and block height are tested first, as they need no glyph measuring.
            if (lines.size() > maxLines || (float) lines.size() * h * lineSpacing > maxBlockHeight)
                continue;
            float widest = 0.0f;
            for (const auto& l : lines)
                widest = juce::jmax (widest, coverTextWidth (l, f));
            if (widest > maxWidth)
                continue;
            // The narrowest widest line wins, but within half a unit fewer lines count more: 119.8
            // on three lines does not replace 120 on two, while 120.4 on one line does.
            const bool replaces = best.isEmpty() || widest < bestWidth - 0.5f
                                  || (widest <= bestWidth + 0.5f && lines.size() < best.size())
                                  || (widest < bestWidth && lines.size() <= best.size());
            if (replaces)
            {
                best = lines;
                bestWidth = widest;
            }
        }
        // The first height with any fitting layout ends the search, so size comes before balance.
        if (! best.isEmpty())
        {
            outHeight = h;
            return best;
        }
    }
    // Nothing fitted or the title is empty: the whole text returns as one line, which may exceed
    // the limits.
    outHeight = minHeight;
    return { text.trim() };
}

void paintGrain (juce::Graphics& g, juce::Rectangle<float> area, float alpha)
{
    auto& tile = grainTile();
    if (! tile.isValid())
    {
        tile = juce::Image (juce::Image::ARGB, 256, 256, true);
        // The fixed seed gives the same grain each time the tile is rebuilt.
        juce::Random random (24301);
        juce::Image::BitmapData pixels (tile, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
            {
                // Values far from 0.5 are more opaque: 0.1 gives black and 0.9 white, both at
                // alpha 0.22.
                const float c = random.nextFloat();
                pixels.setPixelColour (x, y, c < 0.5f ? juce::Colours::black.withAlpha ((0.5f - c) * 0.55f)
                                                      : juce::Colours::white.withAlpha ((c - 0.5f) * 0.55f));
            }
    }
    const auto r = area.getSmallestIntegerContainer();
    const juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (r);
    // Anchoring the tile at the area's corner makes the grain move with the cover.
    g.setTiledImageFill (tile, r.getX(), r.getY(), alpha);
    g.fillRect (r);
}

juce::Image renderKitCover (int design, const KitCoverSpec& spec, int size)
{
    size = juce::jlimit (8, 2048, size);
    // Whatever in the spec affects the drawing must be in this key, or a changed spec would get an
    // older image.
    juce::String key;
    key << coverDesignKey (design) << "|" << spec.kitId << "|" << spec.title << "|" << spec.byline << "|"
        << juce::String (spec.hue, 4) << "|" << spec.roll << "|" << size;
    for (int n : spec.partCounts)
        key << "," << n;
    if (spec.clearTop > 0.0f || spec.clearBottom > 0.0f)
        key << "|" << juce::String (spec.clearTop, 4) << "," << juce::String (spec.clearBottom, 4);
    auto& cache = coverCache();
    const auto stamp = ++coverClock();
    if (auto hit = cache.find (key); hit != cache.end())
    {
        hit->second.stamp = stamp;
        // juce::Image shares its pixels when copied, so drawing into the returned image would also
        // alter the cached one.
        return hit->second.image;
    }
    // A full cache drops its least recently used half, 80 of 160, so the sort does not run on each
    // new cover.
    if (cache.size() >= 160)
    {
        std::vector<std::pair<std::uint64_t, juce::String>> byAge;
        for (const auto& [k, v] : cache)
            byAge.emplace_back (v.stamp, k);
        std::sort (byAge.begin(), byAge.end());
        for (size_t i = 0; i < byAge.size() / 2; ++i)
            cache.erase (byAge[i].second);
    }
    // The inner scope destroys the Graphics before the image is cached and returned.
    juce::Image image (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (image);
        paintCoverDesign (g, { 0.0f, 0.0f, (float) size, (float) size }, design, spec);
    }
    cache[key] = { stamp, image };
    return image;
}

void paintKitCover (juce::Graphics& g, juce::Rectangle<float> area, int design, const KitCoverSpec& spec)
{
    // Rendering at physical pixels keeps covers sharp: a width of 200 at scale 2 asks for 400.
    // Scales below 1 count as 1.
    const float scale = juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f);
    const auto image = renderKitCover (design, spec, juce::roundToInt (scale * area.getWidth()));
    // drawImage uses the current opacity, so a translucent colour set earlier would fade the
    // cover.
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, area);
}

void releaseCoverCaches()
{
    coverCache().clear();
    // A null image makes the next paintGrain build the tile again.
    grainTile() = juce::Image();
}
} // namespace covers
} // namespace dusker
