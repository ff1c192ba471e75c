/*
 * Turns a loop or the roll settings into short display texts and an accent colour. The functions
 * that take RollSettings test for percussion mode first, since family and variant play no part
 * there. Otherwise the family gives the genre and a valid variant gives the exact style, while an
 * invalid one reads as "any". Texts with characters beyond ASCII go through utf8().
 */
#include "ui/generator/RollCaptions.h"
#include "core/GrooveStyle.h"
#include "core/StyleNames.h"
#include "grooves/StyleCatalogue.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// juce::String expects plain ASCII from a bare char pointer, so the escaped bytes have to be
// marked as UTF-8.
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

// In the default rounding mode halves go to the even neighbour: 86.5 gives 86 and 87.5 gives 88.
juce::String evenRounded (double x)
{
    return juce::String ((juce::int64) std::nearbyint (x));
}

bool percussionLoop (const PatternModel& p) noexcept
{
    return p.rollOn && p.rollMode == rolllimit::percussionMode;
}

// A variant that is negative or past the family's count stands for no particular style. Callers
// check this before narrowing the variant to a byte, where -1 would turn into 255.
bool validVariant (const RollSettings& s) noexcept
{
    return s.variant >= 0 && s.variant < styleCount (s.family);
}

juce::String percussionCaption (int style)
{
    return juce::String (percussionStyleName (style)).toUpperCase();
}
} // namespace

juce::String genreCaption (int family)
{
    // The clamp gives an out-of-range family the nearest valid genre.
    return grooveStyleGenreLabel (std::clamp (family, 0, grooveStyleCount - 1));
}

// The tempo is appended only on request, so a loop that did not come from a roll gives an empty
// text without it.
juce::String tempoCaptionFor (const PatternModel& p, double tempo, bool withTempo)
{
    const auto tempoText = juce::String (juce::roundToInt (tempo)) + " BPM";
    if (percussionLoop (p))
        return juce::String (percussionStyleName (p.rollPercussion)) + (withTempo ? " / " + tempoText : juce::String());
    if (p.rollOn)
        return styleLabel (rolledStyleKey (p)) + (withTempo ? utf8 (" \xc2\xb7 ") + tempoText : juce::String());
    return withTempo ? tempoText : juce::String();
}

// Allows 8 percent beyond either end of the range. For a range of 80 to 100, tempos from 73.6 to
// 108 give no warning; 170 suggests half time at 85, 45 suggests double time at 90, and 130 fits
// neither, so the range itself is shown.
juce::String tempoWarning (StyleKey key, double x)
{
    const auto range = styleTempo (key);
    const double lo = range.min, hi = range.max;
    const auto within = [lo, hi] (double t) { return t >= 0.92 * lo && t <= 1.08 * hi; };
    if (x <= 0.0 || within (x))
        return {};
    const auto name = juce::String (styleName (key));
    const auto dash = utf8 (" \xe2\x80\x94 ");
    if (x > hi && within (x / 2.0))
        return evenRounded (x) + " IS FAST FOR " + name + utf8 (" \xe2\x80\x94 \xc2\xbd") + "x READS IT AT "
             + evenRounded (x / 2.0);
    if (x < lo && within (2.0 * x))
        return evenRounded (x) + " IS SLOW FOR " + name + dash + "2x READS IT AT " + evenRounded (2.0 * x);
    // Neither half nor double time lands in the range, so the text names the range instead.
    return evenRounded (x) + (x > hi ? " IS FAST FOR " : " IS SLOW FOR ") + name + dash + "IT LIVES AT "
         + evenRounded (lo) + utf8 ("\xe2\x80\x93") + evenRounded (hi);
}

RollTitle rollSettingsCaption (const RollSettings& s)
{
    // Percussion style 0 means any feel; other values are looked up by name.
    if (s.generationMode == rolllimit::percussionMode)
        return { "PERCUSSION", s.percussionStyle == 0 ? juce::String ("ANY FEEL") : percussionCaption (s.percussionStyle) };
    const auto drummer = validVariant (s)
                             ? juce::String (styleName ({ (std::uint8_t) s.family, (std::uint8_t) s.variant }))
                             : juce::String ("ANY DRUMMER");
    return { genreCaption (s.family), drummer };
}

// The same choice as in rollSettingsCaption(), put on one line; a valid variant is shown by its
// full style label.
juce::String nextRollLine (const RollSettings& s)
{
    const auto dot = utf8 (" \xc2\xb7 ");
    if (s.generationMode == rolllimit::percussionMode)
        return "PERC" + dot + (s.percussionStyle == 0 ? juce::String ("ANY") : percussionCaption (s.percussionStyle));
    if (validVariant (s))
        return styleLabel ({ (std::uint8_t) s.family, (std::uint8_t) s.variant });
    return genreCaption (s.family) + dot + "ANY";
}

juce::String rollWithCaption (const RollSettings& s)
{
    if (s.generationMode == rolllimit::percussionMode)
        return "ANY KIT AT ALL";
    return "ANY " + genreCaption (s.family) + " KIT";
}

std::uint32_t rollAccentColour (const RollSettings& s)
{
    if (s.generationMode == rolllimit::percussionMode)
        return genreAccentColour();
    // The family is clamped before the group lookup, as in genreCaption(), so that text and colour
    // agree for an out-of-range family.
    return grooveStyleColour (genreGroupOf (std::clamp ((int) s.family, 0, grooveStyleCount - 1)));
}

juce::String genreCheer (const juce::String& genre)
{
    static const std::pair<const char*, const char*> cheers[] {
        { "BOOM BAP", "Boom bap. Classic." }, { "JAZZ", "Jazz. Smooth." },       { "LO-FI", "Lo-fi. Cozy." },
        { "TRAP", "Trap. Let's go." },        { "HOUSE", "House. Let's move." }, { "PERCUSSION", "Percussion. Bold." },
    };
    // Matching ignores case, and a genre that is not in the table falls through to the general
    // phrase.
    for (const auto& [caption, cheer] : cheers)
        if (genre.equalsIgnoreCase (caption))
            return cheer;
    return "Nice pick.";
}
} // namespace dusker
