// The shared drawing helpers: the windowed spectrum against a DFT computed by Python, the
// response curve's points, the shaped spectrum's silence rule, the dial fan's spread and the
// halftone fields' dots.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "OutsideReader.h"
#include "TempFolder.h"
#include "ui/shared/CurveDrawing.h"

using namespace dusker;
using namespace dusker::curves;

// Checks the drawing helpers through the numbers they return and, for the effect spectrum, through
// pixels of a painted image. The block spectrum is compared with magnitudes that a Python script
// works out on its own from the same samples, so that test needs a Python it can start. The other
// expectations are worked out by hand from the bounds, gains and angles passed in.
TEST (CurveDrawing, TheSpectrumOfABlockMatchesAHannWindowedDft)
{
    // 47.3 cycles fall between two bins and spread over their neighbours, 300 cycles hit a bin
    // exactly, and the offset of 0.05 gives bin 0 something to measure.
    std::vector<float> block ((size_t) Spectrum::size);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = 0.7f * std::sin (2.0f * juce::MathConstants<float>::pi * 47.3f * (float) i / 2048.0f)
                 + 0.2f * std::cos (2.0f * juce::MathConstants<float>::pi * 300.0f * (float) i / 2048.0f) + 0.05f;
    // Twice the block's length, and filled with 123 so that a result depending on a zeroed buffer
    // would show.
    std::vector<float> work (4096, 123.0f);
    Spectrum spectrum;
    spectrum.spectrumOfBlock (block.data(), work.data());

    testsupport::TempFolder folder;
    const auto in = folder.path().getChildFile ("block.f32");
    // Raw floats in the machine's byte order. The script unpacks exactly 2048 little-endian floats
    // and fails on any other length, which then shows in the exit code.
    in.replaceWithData (block.data(), block.size() * sizeof (float));
    // The window divides by 2047, not 2048, so it reaches zero at both the first and the last
    // sample. The sum is not scaled, so the magnitudes grow with the block's length.
    const auto run = testsupport::runPython (
        "import sys, struct, math, cmath\n"
        "x = struct.unpack('<2048f', open(sys.argv[1], 'rb').read())\n"
        "w = [0.5 - 0.5 * math.cos(2 * math.pi * n / 2047) for n in range(2048)]\n"
        "for k in (0, 5, 46, 47, 48, 300, 1024):\n"
        "    s = sum(x[n] * w[n] * cmath.exp(-2j * math.pi * k * n / 2048) for n in range(2048))\n"
        "    print(k, abs(s))\n",
        { in.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    juce::StringArray lines;
    // Trimmed, so that the final line break does not add an empty eighth line.
    lines.addLines (run.output.trim());
    ASSERT_EQ (lines.size(), 7);
    for (const auto& line : lines)
    {
        const int bin = line.upToFirstOccurrenceOf (" ", false, false).getIntValue();
        const float theirs = line.fromFirstOccurrenceOf (" ", false, false).getFloatValue();
        SCOPED_TRACE (bin);
        // The tolerance is relative for large values and absolute below 1: a magnitude of 102 may
        // differ by about 0.2, one near zero by 0.002.
        EXPECT_NEAR (work[(size_t) bin], theirs, 2e-3f * std::max (1.0f, theirs));
    }
}

TEST (CurveDrawing, TheResponseCurveSpansItsBoundsAroundTheCentreLine)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<float> bounds;
        float gainDb;
        size_t points;
        float y; // of every point
    };
    // There is one segment per pixel of width but no fewer than 24, and one more point than
    // segments. The range of 12 dB takes 44 % of the height on either side of the centre: at
    // height 100, +12 dB lies at 50 - 44 = 6, and -40 dB is held at -12 and lies at 94.
    const Case cases[] {
        { "flat", { 10, 20, 200, 100 }, 0.0f, 201, 70.0f },
        { "narrow bounds keep 24 segments", { 0, 0, 10, 50 }, 0.0f, 25, 25.0f },
        { "+range sits 6 % below the top", { 0, 0, 300, 100 }, 12.0f, 301, 6.0f },
        { "beyond the range is clamped", { 0, 0, 300, 100 }, -40.0f, 301, 94.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto points = responseCurvePoints (c.bounds, 12.0f, [&c] (float) { return c.gainDb; });
        ASSERT_EQ (points.size(), c.points);
        // The curve keeps 4 pixels clear at both sides.
        EXPECT_FLOAT_EQ (points.front().x, c.bounds.getX() + 4.0f);
        EXPECT_FLOAT_EQ (points.back().x, c.bounds.getRight() - 4.0f);
        for (const auto& pt : points)
            EXPECT_NEAR (pt.y, c.y, 1e-4f);
    }
    // A rising response is averaged over each pixel's span of the log axis.
    const auto rising = responseCurvePoints ({ 0, 0, 100, 100 }, 12.0f, [] (float hz) { return hz > 1000.0f ? 6.0f : -6.0f; });
    // y grows downwards, so the cut at low frequencies lies below the centre line at 50.
    EXPECT_GT (rising.front().y, 50.0f);
    EXPECT_LT (rising.back().y, 50.0f);
    // A band this narrow is not averaged; it takes the gain at its lower end. An average would be
    // near 100.01 and fail.
    EXPECT_FLOAT_EQ (bandAverageGain ([] (float hz) { return hz; }, 100.0f, 100.02f), 100.0f);
    // The root mean square of the gains: six of the eleven points at 0 dB, the rest silent.
    EXPECT_NEAR (bandAverageGain ([] (float hz) { return hz <= 1000.5f ? 0.0f : -200.0f; }, 100.0f, 10000.0f),
                 10.0f * std::log10 (6.0f / 11.0f), 1e-4f);
    // The average has a floor of -80 dB, so a silent band stays finite.
    EXPECT_FLOAT_EQ (bandAverageGain ([] (float) { return -300.0f; }, 100.0f, 200.0f), -80.0f);
}

TEST (CurveDrawing, ASilentSpectrumDrawsNothingWhateverTheGain)
{
    BandLevels silent {};
    // The level is so low that it counts as silence before the gain is applied, and 30 dB cannot
    // lift it back.
    silent.fill (0.004f);
    EXPECT_FALSE (shapedLevels (silent, [] (int) { return 30.0f; }).has_value());
    BandLevels quiet {};
    quiet.fill (0.2f);
    EXPECT_FALSE (shapedLevels (quiet, [] (int) { return -78.0f; }).has_value()); // cut to silence
    const auto full = shapedLevels (quiet, [] (int) { return 78.0f; });
    ASSERT_TRUE (full.has_value());
    // Boosted levels are capped at 1, the full height.
    EXPECT_FLOAT_EQ ((*full)[50], 1.0f);
    const auto image = test::paintInto (200, 100, [&] (juce::Graphics& g)
                                        { drawEffectSpectrum (g, { 0, 0, 200, 100 }, silent, juce::Colours::white, [] (float) { return 40.0f; }); });
    for (int x = 0; x < 200; x += 7)
        for (int y = 0; y < 100; y += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
    const auto lifted = test::paintInto (200, 100, [&] (juce::Graphics& g)
                                         { drawEffectSpectrum (g, { 0, 0, 200, 100 }, quiet, juce::Colours::white, [] (float) { return 78.0f; }); });
    EXPECT_GT (lifted.getPixelAt (100, 2).getAlpha(), 0); // drawn at full height
}

TEST (CurveDrawing, TheDialFanFeathersAndTheHalftoneDotsShrinkAwayFromTheCentre)
{
    EXPECT_FLOAT_EQ (fanSpread (1.0f), 5.4f);
    EXPECT_FLOAT_EQ (fanSpread (0.0f), 9.0f);
    DialFan fan;
    fan.valueAngle = 90.0f;
    const auto open = fanWedgeEnds (fan);
    // The ends lie evenly around the value's angle: 90 - 9, 90 and 90 + 9. A frozen fan closes,
    // and all its ends fall on the value.
    EXPECT_FLOAT_EQ (open.front(), 81.0f);
    EXPECT_FLOAT_EQ (open[3], 90.0f);
    EXPECT_FLOAT_EQ (open.back(), 99.0f);
    fan.frozen = true;
    for (float end : fanWedgeEnds (fan))
        EXPECT_FLOAT_EQ (end, 90.0f);

    struct Case
    {
        Halftone field;
        float cu, cv;
    };
    // The pairs are each field's centre point as fractions of the area's width and height.
    // distance() scales both axes the same way, so equal distances form an ellipse in this 200 x
    // 120 area.
    for (const auto& c : { Case { Halftone::a, 0.34f, 0.6f }, Case { Halftone::b, 0.42f, 0.4f }, Case { Halftone::c, 0.3f, 0.3f } })
    {
        SCOPED_TRACE ((int) c.field);
        const juce::Rectangle<float> area (10, 20, 200, 120);
        const auto dots = halftoneDots (area, 8.0f, c.field);
        ASSERT_FALSE (dots.empty());
        const auto distance = [&] (const Dot& d)
        { return std::hypot ((d.centre.x - area.getX()) / area.getWidth() - c.cu, (d.centre.y - area.getY()) / area.getHeight() - c.cv); };
        for (const auto& d : dots)
        {
            EXPECT_GT (d.diameter, 0.35f);
            // The largest dot is 0.92 of the spacing, here 7.36, so neighbours do not touch. Dots
            // of 0.35 or less are left out.
            EXPECT_LE (d.diameter, 8.0f * 0.92f + 1e-4f);
        }
        // Dots grow no larger further out from the field's centre point.
        for (size_t i = 1; i < dots.size(); ++i)
            for (size_t j = 0; j < i; j += 11)
                if (distance (dots[j]) + 1e-4f < distance (dots[i]))
                {
                    EXPECT_GE (dots[j].diameter + 1e-4f, dots[i].diameter);
                }
        const auto far = std::max_element (dots.begin(), dots.end(), [&] (const Dot& a, const Dot& b) { return distance (a) < distance (b); });
        // Dots of one equal size would pass the comparison above, so the furthest dot must also be
        // smaller than the maximum.
        EXPECT_LT (far->diameter, 8.0f * 0.92f);
    }
}
