// The drawn responses against scipy's freqz of the very sections the strip and the effects
// unit run, at 48 kHz from 20 Hz to 20 kHz, and their totality at unusable rates.
#include <gtest/gtest.h>
#include "OutsideReader.h"
#include "TempFolder.h"
#include "mix/LaneEqDesign.h"
#include "mix/TapeUnit.h"
#include "mix/ToneDesign.h"
#include "ui/shared/ResponseCurves.h"
#include <functional>

using namespace dusker;

namespace
{
// Designs each curve's filter sections with the mix code, writes them to a text file and lets a
// Python script work out their response, then compares that with the drawing function at the same
// frequencies. The case builders pair the designed sections with a call to the curve under test in
// one Reference. Two further tests need no Python: one counts sections around the cuts' off
// threshold, the other feeds in rates and frequencies that have no meaningful response.
constexpr double rate = 48000.0;
constexpr int pointCount = 61;

// Even steps in pitch over three decades: index 0 is 20 Hz, 20 is 200 Hz, 40 is 2 kHz and 60 is 20
// kHz. The script builds the same grid from its own 61 and 60, so a change here or to pointCount
// has to be made there too.
float probeHz (int i)
{
    return 20.0f * std::pow (1000.0f, (float) i / (float) (pointCount - 1));
}

// What the reference gets for one curve: a constant offset, the cascaded sections, and for the
// tape the head bump's pair with its gain.
struct Reference
{
    std::string name;
    float offsetDb = 0.0f;
    std::vector<BiquadCoefficients> sections;
    // Zero tells the script to leave the bump out; its two filters are written to the file all the
    // same.
    float bumpGain = 0.0f;
    BiquadCoefficients bumpHighPass, bumpLowPass;
    // The drawing function under test, bound to this case's settings.
    std::function<float (float hz)> ours;
};

// The order b0 b1 b2 a1 a2 is what the script unpacks, with a0 taken as 1. The space before each
// value lets sections be joined without a separator.
juce::String sectionText (const BiquadCoefficients& c)
{
    juce::String s;
    for (float v : { c.b0, c.b1, c.b2, c.a1, c.a2 })
        s << " " << juce::String ((double) v, 12);
    return s;
}

// Arguments come bell by bell (gain, frequency, Q), while LaneEQ stores them by property. A gain
// of 0 leaves that bell out of the sections.
LaneEQ eqOf (float cutLo, int loSlope, float cutHi, int hiSlope, float g1, float f1, float q1, float g2, float f2, float q2)
{
    LaneEQ eq;
    eq.cutLo = cutLo;
    eq.cutLoSlope = loSlope;
    eq.cutHi = cutHi;
    eq.cutHiSlope = hiSlope;
    eq.peakG = { g1, g2 };
    eq.peakF = { f1, f2 };
    eq.peakQ = { q1, q2 };
    return eq;
}

Reference laneEqCase (std::string name, const LaneEQ& eq)
{
    Reference r;
    r.name = std::move (name);
    // Room for the fullest EQ used here: three sections for each cut and one for each bell, 3 + 3
    // + 2 = 8. Only the first n belong to the curve.
    std::array<BiquadCoefficients, 8> sections;
    const int n = laneEqSections (eq, rate, sections);
    r.sections.assign (sections.begin(), sections.begin() + n);
    // Captured by value, because the lambda outlives the caller's temporary LaneEQ.
    r.ours = [eq] (float hz) { return laneEqGainDb (eq, rate, hz); };
    return r;
}

Reference toneCase (std::string name, float low, float lowFreq, float high, float highFreq, float trim)
{
    SoundModules m;
    m.toneOn = true;
    m.toneLow = low, m.toneLowFreq = lowFreq, m.toneHigh = high, m.toneHighFreq = highFreq, m.toneTrim = trim;
    const ToneDesign d = designTone (rate, low, lowFreq, high, highFreq, trim);
    Reference r;
    r.name = std::move (name);
    // The trim is a plain gain, so it enters as a constant in decibels and not as a section.
    r.offsetDb = 20.0f * std::log10 (d.trimGain);
    if (d.lowOn)
        r.sections.push_back (d.lowShelf);
    if (d.highOn)
        r.sections.push_back (d.highShelf);
    r.ours = [m] (float hz) { return toneResponseDb (m, rate, hz); };
    return r;
}

Reference tapeCase (std::string name, float speed, float bias)
{
    const TapeEq eq = TapeUnit::designEq (speed, bias, rate);
    Reference r;
    r.name = std::move (name);
    r.sections = { eq.bassCut1, eq.bassCut2, eq.highLoss };
    if (eq.tiltOn)
        r.sections.push_back (eq.tilt);
    // The bump runs beside the direct signal: the script adds 1 + gain x high-pass x low-pass as
    // complex values, so phase counts. Listing the pair among the cascaded sections would give
    // another curve.
    r.bumpGain = eq.bumpAmount;
    r.bumpHighPass = eq.bumpHighPass;
    r.bumpLowPass = eq.bumpLowPass;
    r.ours = [speed, bias] (float hz) { return tapeResponseDb (speed, bias, hz, rate); };
    return r;
}
} // namespace

TEST (ResponseCurves, EveryDrawnCurveMatchesScipyFreqzOfItsSections)
{
    std::vector<Reference> cases {
        laneEqCase ("low cut, one section", eqOf (0.4f, 1, 0, 2, 0, 0.4f, 1, 0, 0.7f, 1)),
        laneEqCase ("low cut, three sections", eqOf (0.7f, 3, 0, 2, 0, 0.4f, 1, 0, 0.7f, 1)),
        laneEqCase ("high cut, two sections", eqOf (0, 2, 0.5f, 2, 0, 0.4f, 1, 0, 0.7f, 1)),
        laneEqCase ("high cut near the top", eqOf (0, 2, 0.02f, 3, 0, 0.4f, 1, 0, 0.7f, 1)),
        laneEqCase ("bell up, narrow", eqOf (0, 2, 0, 2, 9.0f, 0.3f, 6.0f, 0, 0.7f, 1)),
        laneEqCase ("bell down, wide", eqOf (0, 2, 0, 2, 0, 0.4f, 1, -12.0f, 0.8f, 0.3f)),
        laneEqCase ("both bells", eqOf (0, 2, 0, 2, 4.5f, 0.25f, 1.4f, -6.0f, 0.9f, 2.0f)),
        laneEqCase ("everything at once", eqOf (0.3f, 2, 0.4f, 1, 6.0f, 0.35f, 0.7f, -3.0f, 0.75f, 4.0f)),
        toneCase ("tone low shelf up", 0.9f, 0.5f, 0.5f, 0.5f, 0.5f),
        toneCase ("tone high shelf down", 0.5f, 0.5f, 0.1f, 0.8f, 0.5f),
        toneCase ("tone both with trim", 0.2f, 0.1f, 0.85f, 0.2f, 0.62f),
        tapeCase ("tape 7.5 warm", 0.0f, 0.2f),
        tapeCase ("tape 15 even", 0.5f, 0.5f),
        tapeCase ("tape 30 bright", 1.0f, 0.9f),
    };

    juce::String text;
    for (const auto& c : cases)
    {
        // One line per case: offset, bump gain, section count n, five numbers per section, then
        // ten for the bump pair. With n = 2 the sections fill fields 3 to 12 and the pair fields
        // 13 to 22. The pair is written even when unused, so the layout depends on n alone.
        text << juce::String (c.offsetDb, 9) << " " << juce::String (c.bumpGain, 9) << " " << (int) c.sections.size();
        for (const auto& s : c.sections)
            text << sectionText (s);
        text << sectionText (c.bumpHighPass) << sectionText (c.bumpLowPass) << "\n";
    }
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("sections.txt");
    ASSERT_TRUE (file.replaceWithText (text));
    // The script prints one line of 61 decibel values per case, in the order of the file, which is
    // how the results are matched up below.
    const auto run = testsupport::runPython (
        "import sys, numpy as np\n"
        "from scipy import signal\n"
        "f = 20.0 * 1000.0 ** (np.arange(61) / 60.0)\n"
        "w = 2 * np.pi * f / 48000.0\n"
        "def h(c):\n"
        "    return signal.freqz([c[0], c[1], c[2]], [1.0, c[3], c[4]], worN=w)[1]\n"
        "for line in open(sys.argv[1]):\n"
        "    v = [float(t) for t in line.split()]\n"
        "    offset, k, n = v[0], v[1], int(v[2])\n"
        "    db = np.full(len(f), offset)\n"
        "    for s in range(n):\n"
        "        db += 20 * np.log10(np.abs(h(v[3 + 5 * s: 8 + 5 * s])))\n"
        "    if k != 0:\n"
        "        hp, lp = v[3 + 5 * n: 8 + 5 * n], v[8 + 5 * n: 13 + 5 * n]\n"
        "        db += 20 * np.log10(np.abs(1 + k * h(hp) * h(lp)))\n"
        "    print(' '.join('%.6f' % d for d in db))\n",
        { file.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    juce::StringArray lines;
    lines.addLines (run.output.trim());
    // Checked before indexing, as lines and cases are paired by position alone.
    ASSERT_EQ (lines.size(), (int) cases.size());
    for (size_t c = 0; c < cases.size(); ++c)
    {
        SCOPED_TRACE (cases[c].name);
        juce::StringArray values;
        values.addTokens (lines[(int) c], " ", "");
        ASSERT_EQ (values.size(), pointCount);
        float largest = 0.0f;
        for (int i = 0; i < pointCount; ++i)
        {
            SCOPED_TRACE (probeHz (i));
            const float theirs = values[i].getFloatValue();
            EXPECT_NEAR (cases[c].ours (probeHz (i)), theirs, 0.01f);
            largest = std::max (largest, std::abs (theirs));
        }
        // Two flat curves would match without proving anything, so the reference itself must leave
        // 0 dB by more than 1 dB somewhere.
        EXPECT_GT (largest, 1.0f) << "the case shapes nothing";
    }
}

TEST (ResponseCurves, ACutAtItsOffThresholdIsOffInTheCurveAndTheStrip)
{
    struct Case
    {
        const char* name;
        float cutLo, cutHi;
        int sections;
    };
    // The first bell is on in every row and gives one section. A cut exactly at the threshold adds
    // none; one just past it adds the two of its slope, 2 + 1 = 3.
    const Case cases[] {
        { "both cuts at the threshold", eqlimit::shapingCut, eqlimit::shapingCut, 1 },
        { "low cut just past it", 0.006f, 0.0f, 3 },
        { "high cut just past it", 0.0f, 0.006f, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneEQ eq = eqOf (c.cutLo, 2, c.cutHi, 2, 3.0f, 0.5f, 1.0f, 0, 0.7f, 1.0f);
        std::array<BiquadCoefficients, 8> sections;
        EXPECT_EQ (laneEqSections (eq, rate, sections), c.sections);
        EXPECT_EQ (laneLowCutOn (eq), c.cutLo > eqlimit::shapingCut);
    }
}

TEST (ResponseCurves, UnusableRatesAndFrequenciesGiveFiniteFlatCurves)
{
    // Cuts and bells are all set, so a flat result below has to come from the handling of the rate
    // and not from an EQ with nothing to draw.
    LaneEQ eq = eqOf (0.5f, 3, 0.5f, 3, 6.0f, 0.5f, 1.0f, -6.0f, 0.7f, 1.0f);
    SoundModules tone;
    tone.toneLow = 1.0f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double r : { 0.0, -44100.0, nan, std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (r);
        EXPECT_EQ (laneEqGainDb (eq, r, 1000.0f), 0.0f);
        EXPECT_EQ (toneResponseDb (tone, r, 1000.0f), 0.0f);
        EXPECT_EQ (tapeResponseDb (0.5f, 0.9f, 1000.0f, r), 0.0f);
        // The bare section response reports an unusable rate as NaN; the decibel functions above
        // have to turn that into exactly 0.
        EXPECT_TRUE (std::isnan (biquadResponse ({}, r, 1000.0).real()));
    }
    EXPECT_TRUE (std::isfinite (laneEqGainDb (eq, rate, std::numeric_limits<float>::quiet_NaN())));
    // At 0 Hz a section may pass nothing at all, and the logarithm of 0 is minus infinity; the
    // curve must stay finite even so.
    EXPECT_TRUE (std::isfinite (tapeResponseDb (0.5f, 0.9f, 0.0f, rate)));
    EXPECT_EQ (laneEqGainDb (LaneEQ {}, rate, 500.0f), 0.0f);
}
