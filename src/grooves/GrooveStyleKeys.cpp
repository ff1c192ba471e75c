/*
 * Translates between numeric style keys and the texts that name them. Three core styles per family
 * sit in a flat table and the rest in a list of extras, and the count, the id lookup and the
 * parser all read those same two tables. Parsing runs the id lookup over a family's variants until
 * one matches, so both directions stay in step when a table changes.
 */
#include "grooves/GrooveStyleKeys.h"
#include "core/GrooveStyle.h"

namespace dusker
{
namespace
{
constexpr int coreStylesPerFamily = 3;

// Variants 0..2 of each family, in family order.
constexpr const char* coreStyleIds[grooveStyleCount * coreStylesPerFamily] = {
    "chop", "swing", "knock",    // classic
    "funk", "break", "latin",    // dusty
    "soul", "gfunk", "slowjam",  // laidBack
    "stomp", "grind", "march",   // hard
    "ride", "brush", "stick",    // jazzy
    "drunk", "sleepy", "tape",   // lofi
    "trap", "drill", "cloud",    // trap
    "deep", "tech", "disco",     // house
};

struct ExtraStyle
{
    int family;
    int variant;
    const char* id;
};

// Within a family the variants must continue from 3 without gaps and their ids must be unique:
// styleCount only counts the rows, and parseStyleKey tries variants below that count.
constexpr ExtraStyle extraStyles[] = {
    { 4, 3, "bossa" },   { 7, 3, "chicago" }, { 7, 4, "afro" },     { 7, 5, "minimal" },
    { 7, 6, "garage" },  { 6, 3, "phonk" },   { 6, 4, "rage" },     { 4, 4, "neosoul" },
    { 4, 5, "jazzfunk" }, { 5, 3, "halftime" }, { 5, 4, "bedroom" }, { 3, 3, "buffalo" },
};

// The position in this table is the style's number, so reordering entries changes what each number
// and id mean.
constexpr const char* percussionStyleIds[rolllimit::percussionStyleCount] = {
    "mixed", "shakers", "tambourines", "congas", "bongos", "handDrums", "claves", "woodblocks", "cowbells", "bells",
    "toms", "claps", "metallic", "foundSounds", "glitch", "textures", "risers", "impacts", "afroHouse", "latin",
    "afrobeats", "dembow", "samba", "discoFunk", "trapPerc", "lofiDust", "tribal", "ambientBed", "shimmer",
};
} // namespace

int styleCount (int family) noexcept
{
    int count = coreStylesPerFamily;
    for (const auto& extra : extraStyles)
        if (extra.family == family)
            ++count;
    return count;
}

juce::String styleId (StyleKey key)
{
    // Family 5, variant 1 reads entry 5 * 3 + 1 = 16, "sleepy".
    if (key.family < grooveStyleCount && key.variant < coreStylesPerFamily)
        return coreStyleIds[key.family * coreStylesPerFamily + key.variant];
    for (const auto& extra : extraStyles)
        if (extra.family == key.family && extra.variant == key.variant)
            return extra.id;
    return coreStyleIds[0];
}

juce::String styleKeyString (StyleKey key)
{
    return grooveStyleId (key.family) + "." + styleId (key);
}

// On failure the function returns false and leaves out untouched. Only the first dot splits the
// text, so any further dot belongs to the style part and matches no id.
bool parseStyleKey (const juce::String& text, StyleKey& out)
{
    const auto dot = text.indexOfChar ('.');
    int family = 0;
    if (dot < 0 || ! parseGrooveStyle (text.substring (0, dot), family))
        return false;
    const auto style = text.substring (dot + 1);
    if (style.isEmpty())
        return false;
    for (int variant = 0; variant < styleCount (family); ++variant)
    {
        const StyleKey key { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (variant) };
        if (styleId (key) == style)
        {
            out = key;
            return true;
        }
    }
    return false;
}

juce::String percussionStyleId (int style)
{
    return style >= 0 && style < rolllimit::percussionStyleCount ? percussionStyleIds[style] : percussionStyleIds[0];
}

std::uint8_t percussionStyleFromId (const juce::String& id) noexcept
{
    for (int style = 0; style < rolllimit::percussionStyleCount; ++style)
        if (id == percussionStyleIds[style])
            return static_cast<std::uint8_t> (style);
    // An unknown id can't be told from a genuine "mixed" by the result.
    return 0;
}
} // namespace dusker
