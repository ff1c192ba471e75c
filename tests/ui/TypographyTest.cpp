/*
 * Checks what the font helpers hand out: the face a numeric weight selects, the letter spacing for
 * a height, the rounding of widths and the tightening of a tracked font to its box. Results are
 * read back through JUCE's font and typeface getters, so nothing is painted. The typefaces are
 * shared, so one case releases them and checks that asking again makes new ones.
 */
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/ProcessCaches.h"
#include "ui/toolkit/FittingFont.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (Typography, WeightsChooseTheBodyFace)
{
    struct Case { int weight; const char* style; };
    // Both sides of each threshold are tried, such as 599 and 600, so a limit moved by one fails;
    // -5 shows that a weight below the range still yields a face.
    const Case cases[] = { { -5, "Medium" }, { 400, "Medium" }, { 599, "Medium" }, { 600, "SemiBold" }, { 699, "SemiBold" },
                           { 700, "Bold" }, { 799, "Bold" }, { 800, "ExtraBold" }, { 900, "ExtraBold" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.weight);
        auto face = fonts::typefaceForWeight (c.weight);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Manrope");
        EXPECT_EQ (face->getStyle(), c.style);
    }
    auto display = fonts::displayTypeface();
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (display->getName(), "Bebas Neue");
}

TEST (Typography, SmallTextIsTrackedWide)
{
    struct Case { float height; float tracking; };
    // The upper limits are inclusive: 10.0 still gets 0.14 and 12.0 still gets 0.06, while 12.01
    // drops to 0.02.
    const Case cases[] = { { 8.0f, 0.14f }, { 10.0f, 0.14f }, { 10.5f, 0.06f }, { 12.0f, 0.06f }, { 12.01f, 0.02f }, { 30.0f, 0.02f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        EXPECT_FLOAT_EQ (fonts::trackingFor (c.height), c.tracking);
        EXPECT_FLOAT_EQ (fonts::tracked (c.height, 700).getExtraKerningFactor(), c.tracking);
        EXPECT_FLOAT_EQ (fonts::untracked (c.height, 700).getExtraKerningFactor(), 0.0f);
        EXPECT_NEAR (fonts::tracked (c.height, 700).getHeight(), c.height, 1.0e-4);
    }
    EXPECT_FLOAT_EQ (fonts::display (20.0f).getExtraKerningFactor(), 0.02f);
    EXPECT_EQ (fonts::bold (11.0f).getTypefacePtr(), fonts::typefaceForWeight (700));
}

TEST (Typography, TrackingWidensTextAndWidthsRoundUp)
{
    const juce::String text ("COULD NOT SAVE SOUND");
    const auto wide = fonts::tracked (10.0f, 700), plain = fonts::untracked (10.0f, 700);
    // Tracking is a share of the height added per character: 20 characters x 0.14 x 10 gives about
    // 28 units more.
    EXPECT_GT (wide.getStringWidthFloat (text), plain.getStringWidthFloat (text) * 1.1f);
    const int w = fonts::textWidth (wide, text);
    // Together the two bounds allow only the next whole number up: 100.2 must give 101, and an
    // exact 100 stays 100.
    EXPECT_GE ((float) w, wide.getStringWidthFloat (text));
    EXPECT_LT ((float) w, wide.getStringWidthFloat (text) + 1.0f);
}

TEST (Typography, TypefacesAreSharedAndComeBackAfterRelease)
{
    auto a = fonts::typefaceForWeight (700);
    // 750 lies in the same band as 700, so the very same object is expected.
    auto b = fonts::typefaceForWeight (750);
    EXPECT_EQ (a, b);
    const auto heldFont = fonts::bold (14.0f);
    const int before = processcaches::registeredCount();
    EXPECT_GE (before, 1);

    fonts::releaseTypefaces();
    // A font handed out before the release still measures (and so draws) with its own face.
    EXPECT_GT (heldFont.getStringWidthFloat ("KICK"), 10.0f);
    auto again = fonts::typefaceForWeight (700);
    ASSERT_NE (again, nullptr);
    // The old face is still held by a, so its address cannot be reused and a different pointer
    // proves a new object.
    EXPECT_NE (again, a);
    EXPECT_EQ (processcaches::registeredCount(), before);
}

TEST (Typography, CaptionSeparators)
{
    EXPECT_EQ (fonts::captionSeparator(), juce::String::fromUTF8 (" \xc2\xb7 "));
    EXPECT_EQ (fonts::longSeparator().length(), 3);
    EXPECT_EQ (fonts::longSeparator()[1], (juce::juce_wchar) 0x2014);
}

// A tracked name a little too long for its box sets its letters closer until it fits, never
// closer than untracked; one that fits keeps its tracking.
TEST (Typography, ATrackedNameTooLongForItsBoxTightensBeforeItIsCut)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto font = dusker::fonts::tracked (10.0f, 800);
    const juce::String name ("FACTORY CLOSED HAT");
    const float tracked = font.getStringWidthFloat (name), plain = font.withExtraKerningFactor (0.0f).getStringWidthFloat (name);
    ASSERT_GT (tracked, plain + 10.0f);
    struct Case { const char* what; float box; float kerning; };
    // A kerning of -1 marks the case judged by its width instead: halfway between the two widths,
    // about half the tracking must go.
    const Case cases[] = {
        { "room to spare", tracked + 5.0f, font.getExtraKerningFactor() },
        { "a little short", (tracked + plain) / 2.0f, -1.0f },
        { "far too short", plain - 20.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto fitted = dusker::fonts::fitting (font, name, c.box);
        if (c.kerning >= 0.0f)
            EXPECT_FLOAT_EQ (fitted.getExtraKerningFactor(), c.kerning);
        else
            EXPECT_NEAR (fitted.getStringWidthFloat (name), c.box, 0.5f);
    }
}
