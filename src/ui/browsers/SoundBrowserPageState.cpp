/*
 * Answers the page's layout and input questions from plain values, with no access to the model.
 * The size animation alone keeps state between ticks: a step advances the toggles first and then
 * reads the extent from them, so the strip to repaint matches the new size.
 */
#include "ui/browsers/SoundBrowserPageState.h"

namespace dusker::soundbrowser
{
ExploreTag exploreTagOf (const juce::String& text)
{
    if (text == "TRENDING")
        return trendingTag;
    if (text == "NEW")
        return newReleasesTag;
    if (text == "COLLABS")
        return collabsTag;
    if (text == "PRODUCERS")
        return producersTag;
    return noTag;
}

bool allPackFiles (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return false;
    for (const auto& path : paths)
    {
        const juce::File file (path);
        if (! juce::File::isAbsolutePath (path) || ! file.existsAsFile() || ! file.hasFileExtension ("pack;zip"))
            return false;
    }
    return true;
}

int listTop (const HeadState& s)
{
    const bool plainPage = ! s.searching && ! s.kitOpen && ! s.openCollection && ! s.workbench;
    const bool exploreSubView = plainPage && s.shelf == 4 && s.exploreView != 0;
    if (plainPage && ! exploreSubView && s.shelf != 0 && s.genreChips <= 1)
        return 15;
    if (exploreSubView && s.genreChips > 1)
        return 88;
    return 48;
}

int SizeAnimation::extent() const
{
    const float base = 278.0f + 286.0f * wide.value;
    const int w = juce::roundToInt (base + (140.0f - base) * compact.value);
    // The blends nest: wide gives 278 + 286 = 564, compact pulls that towards 140, and open scales
    // what lies above 140. Wide and half open gives 424 * 0.5 + 140 = 352.
    return juce::roundToInt ((float) (w - 140) * open.value + 140.0f);
}

SizeAnimation::Step SizeAnimation::step (float dtMs, int pageWidth, int pageHeight, bool shown)
{
    Step s;
    // The |= operator still runs its right side when moving is already true, so all three toggles
    // advance on each tick.
    s.moving |= open.step (dtMs, 340.0f, 300.0f);
    s.moving |= compact.step (dtMs, 240.0f, 240.0f);
    s.moving |= wide.step (dtMs, 340.0f, 300.0f);
    s.hidePage = ! s.moving && ! shown;
    s.extent = extent();
    const int strip = juce::jlimit (0, juce::jmax (0, pageHeight), s.extent + 27);
    // Takes the taller of the old and new strips, so a shrinking page also repaints the area it
    // has just left.
    s.repaint = { 0, 0, pageWidth, juce::jmax (lastExtent, strip) };
    lastExtent = strip;
    return s;
}
} // namespace dusker::soundbrowser
