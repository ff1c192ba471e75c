// A drawn cover on a kit card keeps its title out from under the card's chips and keys: the
// size chip, the star and menu keys along the top, the download key, the install bar and the
// action strip along the foot.
#include <gtest/gtest.h>

#include "../PaintedText.h"
#include "../UiTestSupport.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/shared/KitCovers.h"

using namespace dusker;

namespace
{
// The ink of every glyph that spells one of the title's words, in card units.
std::vector<juce::Rectangle<float>> titleInk (const std::vector<test::PaintedGlyph>& painted, const juce::String& title)
{
    std::vector<juce::Rectangle<float>> out;
    for (const auto& word : juce::StringArray::fromTokens (title, " ", ""))
        for (size_t start = 0; start < painted.size(); ++start)
        {
            const auto wanted = test::glyphsOf (painted[start].font, word);
            if (wanted.empty() || start + wanted.size() > painted.size())
                continue;
            bool all = true;
            for (size_t k = 0; k < wanted.size() && all; ++k)
                all = painted[start + k].font == painted[start].font && painted[start + k].glyph == wanted[k];
            for (size_t k = 0; all && k < wanted.size(); ++k)
                out.push_back (painted[start + k].box);
        }
    return out;
}

// The cover as a card renders it: at the display's pixel size, clear of the card's key rows.
std::vector<test::PaintedGlyph> paintCardCover (int design, KitCoverSpec spec, float side, float scale)
{
    spec.clearTop = soundbrowser::cardKeyRows.top / side;
    spec.clearBottom = soundbrowser::cardKeyRows.bottom / side;
    const int size = juce::roundToInt (scale * side);
    juce::Image image (juce::Image::ARGB, size, size, true);
    test::GlyphRecorder recorder (image);
    recorder.pixelsPerUnit = (float) size / side;
    juce::Graphics g (recorder);
    covers::paintCoverDesign (g, { 0.0f, 0.0f, (float) size, (float) size }, design, spec);
    return recorder.glyphs;
}
} // namespace

TEST (KitCardTitleClear, noTitleLetterOfAnyDesignLiesUnderTheCardsChipsOrKeys)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // Words no other lettering of a cover spells ("DRUM KIT", "Drum kit", "5 parts", the artist,
    // the phone's "0:07").
    const char* titles[] = { "EXTRA 9", "SWAY", "GOLDEN HOUR FOLEY SET", "ANALOG BOX" };
    int checked = 0;
    for (int design = 0; design < covers::designCount; ++design)
        for (int roll = 0; roll < 4; ++roll)
            for (const char* title : titles)
                for (const char* byline : { "", "BY DIRK" })
                    for (const float side : { 120.0f, 150.0f, 196.0f })
                        for (const float scale : { 1.0f, 1.5f })
                        {
                            KitCoverSpec spec;
                            spec.title = title;
                            spec.byline = byline;
                            spec.kitId = "factory:clear";
                            spec.hue = 0.3f;
                            spec.roll = roll;
                            spec.partCounts = { 3, 2, 4, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
                            const juce::Rectangle<float> top (7.0f, 7.0f, side - 14.0f, 24.0f);
                            const juce::Rectangle<float> foot (7.0f, side - 36.0f, side - 14.0f, 29.0f);
                            for (const auto& ink : titleInk (paintCardCover (design, spec, side, scale), title))
                            {
                                SCOPED_TRACE (covers::coverDesignKey (design) + " roll " + juce::String (roll) + " \"" + title
                                              + "\" " + byline + " side " + juce::String (side) + " at " + juce::String (scale)
                                              + " ink " + ink.toString());
                                ++checked;
                                EXPECT_FALSE (ink.intersects (top.reduced (0.5f)));
                                EXPECT_FALSE (ink.intersects (foot.reduced (0.5f)));
                                EXPECT_TRUE (juce::Rectangle<float> (side, side).expanded (0.5f).contains (ink));
                            }
                        }
    EXPECT_GT (checked, 1000);
}
