/*
 * Maps style keys to positions in one id list and to text and back, and looks up percussion styles
 * by number or id. styleId and styleKeyString rest on styleIndexOf, and parseStyleKey tries each
 * variant's styleId until one matches, so both directions read the same table.
 */
#include "core/StyleNames.h"
#include "core/GrooveStyle.h"
#include <algorithm>

namespace dusker
{
int styleCount (int family) noexcept
{
    int n = 3;
    for (const auto& k : extraStyleKeys)
        if (k.family == family)
            ++n;
    return n;
}

int styleIndexOf (int family, int variant) noexcept
{
    // Family 2 with variant 1 gives 2 * 3 + 1 = 7; a variant of 3 or more without a row for that
    // family falls back to variant 2, here 8.
    family = std::clamp (family, 0, grooveStyleCount - 1);
    if (variant >= 3)
        for (int row = 0; row < extraStyleCount; ++row)
            if (extraStyleKeys[static_cast<size_t> (row)].family == family
                && extraStyleKeys[static_cast<size_t> (row)].variant == variant)
                return coreStyleCount + row;
    return family * 3 + std::clamp (variant, 0, 2);
}

const char* styleId (StyleKey key)
{
    return styleIds[static_cast<size_t> (styleIndexOf (key.family, key.variant))];
}

juce::String styleKeyString (StyleKey key)
{
    return grooveStyleId (key.family) + "." + styleId (key);
}

bool parseStyleKey (const juce::String& text, StyleKey& out)
{
    const int dot = text.indexOfChar ('.');
    if (dot < 0)
        return false;
    const auto stylePart = text.substring (dot + 1);
    int family = 0;
    if (stylePart.isEmpty() || ! parseGrooveStyle (text.substring (0, dot), family))
        return false;
    // Variants are tried from 0 up to the count, so a family's extra keys are found only when
    // numbered from 3 without gaps.
    for (int v = 0; v < styleCount (family); ++v)
    {
        const StyleKey key { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (v) };
        if (stylePart == styleId (key))
        {
            out = key;
            return true;
        }
    }
    return false;
}

static const PercussionStyleText& textOf (int value) noexcept
{
    // Checked before the cast, since a negative value would become a huge index.
    return percussionStyleTexts[static_cast<size_t> (value >= 0 && value < percussionStyleCount ? value : 0)];
}

const char* percussionStyleId (int value) noexcept { return textOf (value).id; }
const char* percussionStyleName (int value) noexcept { return textOf (value).name; }
const char* percussionStyleDescription (int value) noexcept { return textOf (value).description; }

PercussionStyle percussionStyleFromId (const juce::String& id) noexcept
{
    for (int v = 0; v < percussionStyleCount; ++v)
        if (id == percussionStyleTexts[static_cast<size_t> (v)].id)
            return static_cast<PercussionStyle> (v);
    return PercussionStyle::mixed;
}
} // namespace dusker
