/*
 * Shortens a path in two steps, first the home prefix and then folders from the left, measuring
 * the text after each cut until it fits.
 */
#include "ui/toolkit/PathText.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
juce::String elidePath (const juce::String& path, float fontSize, float width, const juce::String& home)
{
    auto shown = path;
    // The separator in the test keeps a home of /u/al from matching /u/alan.
    if (home.isNotEmpty() && (path == home || path.startsWith (home + juce::File::getSeparatorString())))
        shown = "~" + path.substring (home.length());

    const auto font = fonts::untracked (fontSize, 600);
    const auto fits = [&] (const juce::String& text) { return (float) fonts::textWidth (font, text) <= width; };
    if (fits (shown))
        return shown;

    const auto sep = juce::File::getSeparatorString();
    auto parts = juce::StringArray::fromTokens (shown, sep, {});
    // ~/a/b/c/d is tried as ~/…/b/c/d, then as ~/…/c/d; if that is still too wide, the text is
    // returned uncut.
    while (parts.size() > 3)
    {
        parts.remove (1);
        auto rest = parts;
        rest.remove (0);
        const auto candidate = parts[0] + sep + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")) + sep + rest.joinIntoString (sep);
        if (fits (candidate))
            return candidate;
    }
    return shown;
}
} // namespace dusker
