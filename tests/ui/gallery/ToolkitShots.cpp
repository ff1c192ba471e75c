// Gallery shots of the toolkit's painters, glyphs, icons, captions and overlays.
#include "Gallery.h"
#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Overlays.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include "ui/toolkit/Wordmark.h"

namespace dusker::gallery
{
namespace
{
using namespace palette;

// A plain coloured ground for components that need a parent. Captions and overlays cover only part
// of their area or let it show through, so something known has to lie beneath them.
struct ToolkitPage : juce::Component
{
    juce::Colour ground = lightPaper;
    void paint (juce::Graphics& g) override { g.fillAll (ground); }
};

void addFonts (Gallery& gallery)
{
    gallery.add ("fonts", paintShot (520, 260, paper, [] (juce::Graphics& g)
    {
        g.setColour (ink);
        g.setFont (fonts::display (40.0f));
        g.drawText ("128 BPM  ROLL", 16, 8, 480, 44, juce::Justification::centredLeft);
        // The four weights take rows at 60, 82, 104 and 126 and leave y at 148. The lines below
        // hang from that, the last one ending at 148 + 58 + 24 = 230 of 260, so another weight
        // adds 22 and still fits, but a third extra one would not.
        int y = 60;
        for (int weight : { 500, 600, 700, 800 })
        {
            g.setFont (fonts::tracked (12.0f, weight));
            g.drawText ("TRACKED 12" + fonts::captionSeparator() + "WEIGHT " + juce::String (weight), 16, y, 300, 18, juce::Justification::centredLeft);
            g.setFont (fonts::untracked (12.0f, weight));
            g.drawText ("Untracked 12 " + juce::String (weight), 320, y, 190, 18, juce::Justification::centredLeft);
            y += 22;
        }
        g.setFont (fonts::tracked (10.0f, 700));
        g.drawText ("SMALL CAPTIONS ARE TRACKED WIDE" + fonts::longSeparator() + "10 PX", 16, y + 6, 480, 16, juce::Justification::centredLeft);
        g.setFont (fonts::bold (16.0f));
        g.drawText ("Bold 16: Kick, snare, closed hat", 16, y + 30, 480, 22, juce::Justification::centredLeft);
        g.setFont (fonts::display (20.0f));
        g.drawText ("DISPLAY 20: SNARE ROLL", 16, y + 58, 480, 24, juce::Justification::centredLeft);
    }));
}

void addGlyphs (Gallery& gallery)
{
    // One signature for all glyphs, so the loop can draw them alike. Painters that take a further
    // argument are wrapped in lambdas, one for each value shown, such as the four chevron
    // directions.
    const std::vector<std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>> glyphs {
        paintPlayGlyph, paintPauseGlyph, paintStopGlyph, paintPlusGlyph, paintCrossGlyph, paintTickGlyph,
        [] (auto& g, auto r, auto c) { paintChevron (g, r, c, 0); }, [] (auto& g, auto r, auto c) { paintChevron (g, r, c, 1); },
        [] (auto& g, auto r, auto c) { paintChevron (g, r, c, 2); }, [] (auto& g, auto r, auto c) { paintChevron (g, r, c, 3); },
        [] (auto& g, auto r, auto c) { paintCaret (g, r, c, true); }, [] (auto& g, auto r, auto c) { paintCaret (g, r, c, false); },
        paintSearchGlyph, paintGridGlyph, paintDownloadGlyph, paintSaveGlyph,
        [] (auto& g, auto r, auto c) { paintStarGlyph (g, r, c, true); }, [] (auto& g, auto r, auto c) { paintStarGlyph (g, r, c, false); },
        [] (auto& g, auto r, auto c) { paintLockGlyph (g, r, c, true); }, [] (auto& g, auto r, auto c) { paintLockGlyph (g, r, c, false); },
        [] (auto& g, auto r, auto c) { paintResetGlyph (g, r, c, false); }, [] (auto& g, auto r, auto c) { paintResetGlyph (g, r, c, true); },
        paintSendGlyph, paintCloudGlyph, paintClockGlyph, paintTrendGlyph,
    };
    // The same glyphs in both schemes, with ground and ink swapped. The image width follows the
    // list: 26 glyphs give 26 * 40 + 16 = 1056 pixels, so a new entry needs no other change.
    for (const bool dark : { false, true })
        gallery.add (dark ? "glyphs-dark" : "glyphs-light", paintShot ((int) glyphs.size() * 40 + 16, 72, dark ? band : paper,
            [&] (juce::Graphics& g)
            {
                for (size_t i = 0; i < glyphs.size(); ++i)
                {
                    // Cells of 40 after a margin of 8. The last of 26 glyphs starts at 8 + 1000 =
                    // 1008, and its large drawing ends at 1044, inside the 1056.
                    const float x = 8.0f + 40.0f * (float) i;
                    glyphs[i] (g, { x + 4, 8, 32, 32 }, dark ? paper : ink);
                    glyphs[i] (g, { x + 12, 48, 12, 12 }, dark ? paper : ink);
                }
            }));
}

void addIcons (Gallery& gallery)
{
    // Padding to two digits, as in "icon-03" and "icon-12", keeps the names in number order when
    // they are sorted as text.
    for (int i = 0; i < iconCount; ++i)
        gallery.add ("icon-" + juce::String (i).paddedLeft ('0', 2), paintShot (112, 56, paper, [i] (juce::Graphics& g)
        {
            paintIcon (g, i, { 12, 12, 32, 32 }, ink);
            g.setColour (ink);
            // Inks the right half before the second drawing, which is the first one moved by 56
            // pixels and drawn in paper, so both polarities sit side by side.
            g.fillRect (56, 0, 56, 56);
            paintIcon (g, i, { 68, 12, 32, 32 }, paper);
        }));
    // A grid of 9 columns and 6 rows with a border of 8, which makes 520 by 400 pixels. It has
    // room for 54 icons, so an iconCount above that needs more rows here.
    gallery.add ("icons", paintShot (9 * 56 + 16, 6 * 64 + 16, paper, [] (juce::Graphics& g)
    {
        for (int i = 0; i < iconCount; ++i)
        {
            // Icon 19 lands in column 1 of row 2: x = 8 + 56 = 64 and y = 8 + 128 = 136. The row
            // relies on integer division, done before the cast to float.
            const float x = 8.0f + 56.0f * (float) (i % 9), y = 8.0f + 64.0f * (float) (i / 9);
            paintIcon (g, i, { x + 4, y, 32, 32 }, ink);
            // The small drawing ends at x + 54, just inside the cell of 56, and is centred on the
            // height of the large one.
            paintIcon (g, i, { x + 38, y + 8, 16, 16 }, ink);
            g.setColour (ink.withAlpha (0.5f));
            g.setFont (fonts::untracked (10.0f, 600));
            g.drawText (juce::String (i), (int) x, (int) y + 36, 40, 14, juce::Justification::centred);
        }
    }));
}

void addSurfaces (Gallery& gallery)
{
    // Everything here is placed by absolute coordinates on one sheet of 760 by 420, so a new
    // sample needs a free spot or a larger image.
    gallery.add ("surfaces", paintShot (760, 420, lightPaper, [] (juce::Graphics& g)
    {
        paintSlabBackground (g, { 16, 16, 200, 110 }, {}, true, true);
        paintSlabBackground (g, { 236, 16, 200, 110 }, red, true, false);
        // Each style is drawn twice, with hover 0 in the upper row and 1 in the lower. The last
        // tile starts at 460 + 192 = 652 and ends at 736.
        for (int style = 0; style < 3; ++style)
            for (int hover = 0; hover < 2; ++hover)
                paintTile (g, { 460.0f + 96.0f * (float) style, 16.0f + 56.0f * (float) hover, 84, 44 }, red, style, true, (float) hover);
        // In the order of the style numbers, as the index picks both the style and its label. The
        // "selected" and "disabled" samples further down use 4 and 1, ghost and red in this list.
        const char* names[] = { "ink", "red", "gold", "paper", "ghost" };
        // A step of 146 leaves 12 between buttons 134 wide; the fifth one ends at 16 + 584 + 134 =
        // 734.
        for (int style = 0; style < 5; ++style)
        {
            paintPressButton (g, { 16.0f + 146.0f * (float) style, 150, 134, 28 }, style, names[style], 0.0f);
            paintPressButton (g, { 16.0f + 146.0f * (float) style, 190, 134, 28 }, style, names[style], 1.0f, paintPlusGlyph, true, true, 0.4f);
        }
        paintPressButton (g, { 16, 230, 134, 28 }, 4, "selected", 0.0f, {}, true, false, 0.0f, true);
        paintPressButton (g, { 162, 230, 134, 28 }, 1, "disabled", 0.0f, paintSaveGlyph, false);
        // An IconPainter takes no icon number, so the lambda fixes it to 19 for all the icon
        // buttons below.
        const IconPainter gear = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintIcon (gg, 19, r, c); };
        paintIconButton (g, { 320, 228, 32, 32 }, 0.0f, gear);
        paintIconButton (g, { 360, 228, 32, 32 }, 1.0f, gear, true, red);
        paintIconButton (g, { 400, 228, 32, 32 }, 0.0f, gear, false);
        // Lays a dark patch first, wider than the button by 8 on the left and right and 4 above
        // and below, so the next sample is seen on the band's colour instead of the light paper.
        g.setColour (band);
        g.fillRect (440, 224, 48, 40);
        paintIconButton (g, { 448, 228, 32, 32 }, 1.0f, gear, true, {}, 14.0f, true);
        paintWell (g, { 16, 290, 200, 44 }, 6.0f);
        paintWellEdges (g, { 236, 290, 120, 44 }, 6.0f);
        paintBandPanel (g, { 380, 280, 180, 60 }, ink.brighter (0.1f), true, false);
        fillPaper (g, { 580, 290, 60, 40 });
        g.setColour (ink);
        drawInsetOutline (g, { 660, 290, 80, 40 }, 8.0f, 2.0f);
        std::array<float, 24> peaks {};
        // A decaying wave with a ripple: bar 0 is 1.0 * 0.6 = 0.6, bar 1 about 0.78, bar 17 about
        // 0.01. The ripple factor stays between 0.2 and 1, so no bar leaves the range 0 to 1. The
        // last six bars are zero, which shows how a silent tail is drawn.
        for (size_t i = 0; i < peaks.size(); ++i)
            peaks[i] = i < 18 ? std::exp (-0.18f * (float) i) * (0.6f + 0.4f * std::sin ((float) i)) : 0.0f;
        paintMiniWave (g, { 16, 356, 240, 40 }, peaks, ink.withAlpha (0.35f), 0.45f, red);
        // The braces set all 24 peaks to zero, so this sample shows a wave with no sound in it.
        std::array<float, 24> quiet {};
        paintMiniWave (g, { 280, 356, 240, 40 }, quiet, ink);
    }));
}

void addDials (Gallery& gallery)
{
    for (const bool dark : { false, true })
        gallery.add (dark ? "dials-dark" : "dials-light", paintShot (560, 150, dark ? band : lightPaper, [dark] (juce::Graphics& g)
        {
            // The table puts off and bipolar before hover and press, while paintDial takes them
            // after. The call below reorders them, so a new row has to follow this struct and not
            // the painter.
            struct D { float size, value; bool off, bipolar; float hover, press; };
            const D dials[] = { { 72, 0.0f, false, false, 0, 0 }, { 72, 0.65f, false, false, 1, 0 }, { 72, 0.5f, false, true, 0, 0 },
                                { 72, 0.85f, false, true, 0, 1 }, { 72, 0.3f, true, false, 0, 0 }, { 32, 0.7f, false, false, 0, 0 },
                                { 15, 0.7f, false, false, 0, 0 }, { 15, 0.2f, false, true, 1, 0 } };
            float x = 12.0f;
            for (const auto& d : dials)
            {
                // Each dial is centred on y = 75, half the image height: the 72 one spans 39 to
                // 111, the 15 one 67.5 to 82.5.
                paintDial (g, { x, 75.0f - d.size * 0.5f, d.size, d.size }, d.value, red, dark, d.hover, d.press, d.off, d.bipolar);
                // Spaces the dials 14 apart whatever their size. The eight of them end at x = 532
                // of 560, so another small one would already run over the edge.
                x += d.size + 14.0f;
            }
        }));
    gallery.add ("wordmark", paintShot (320, 120, paper, [] (juce::Graphics& g)
    {
        paintWordmark (g, { 16, 10, 300, 48 }, ink);
        g.setColour (ink);
        g.fillRect (0, 64, 320, 56);
        paintWordmark (g, { 16, 72, 300, 40 }, paper, true);
    }));
}

void addCaptions (Gallery& gallery)
{
    // An empty anchor stands for a caption that is not tied to a place. The width is that of the
    // page, and the last case is narrowed to 260 so that its long text has to break.
    struct Case { const char* name; juce::String text; juce::Rectangle<int> anchor; int width; };
    const Case cases[] = {
        { "caption-bottom", "COULD NOT SAVE SOUND", {}, 560 },
        { "caption-anchored", "SNARE" + fonts::captionSeparator() + "BAR 2" + fonts::captionSeparator() + "STEP 7", { 120, 40, 200, 40 }, 560 },
        { "caption-two-lines", "THIS GROOVE NEEDS MORE LANES. LOAD ITS ORIGINAL SESSION FROM MORE.", {}, 260 },
    };
    for (const auto& c : cases)
    {
        // Page and chip are made anew for each case, so neither text nor anchor carries over. The
        // chip comes second and is therefore destroyed before its parent.
        ToolkitPage page;
        page.setBounds (0, 0, c.width, 160);
        CaptionChip chip;
        // Adds the chip hidden, so it is up to setText to bring it into the picture.
        page.addChildComponent (chip);
        // Inset and anchor are plain fields, written before setText so that they are in place when
        // the chip takes its text.
        chip.bottomInset = 20;
        chip.anchor = c.anchor;
        chip.setText (c.text);
        gallery.add (c.name, componentShot (page));
    }
}

void addOverlays (Gallery& gallery)
{
    {
        ToolkitPage page;
        // Comes before the overlay's bounds, which are copied from the page.
        page.setBounds (0, 0, 320, 200);
        HalftoneOverlay overlay;
        page.addAndMakeVisible (overlay);
        overlay.setBounds (page.getLocalBounds());
        gallery.add ("halftone", componentShot (page));
    }
    {
        PageTransition transition;
        transition.setBounds (0, 0, 320, 160);
        // Both pictures have the size of the transition's bounds, so neither needs scaling or
        // leaves a gap.
        const auto from = paintShot (320, 160, lightPaper, [] (juce::Graphics& g)
        {
            g.setColour (ink);
            g.setFont (fonts::display (48.0f));
            g.drawText ("PATTERN", 0, 0, 320, 160, juce::Justification::centred);
        });
        const auto to = paintShot (320, 160, band, [] (juce::Graphics& g)
        {
            g.setColour (paper);
            g.setFont (fonts::display (48.0f));
            g.drawText ("MIXER", 0, 0, 320, 160, juce::Justification::centred);
        });
        transition.start (from, to, 1.0f);
        // Moves the transition on by a fixed amount instead of by real time, so the frame in
        // between is the same on every run. Without it the shot would show the very start.
        transition.tick (90.0f);
        gallery.add ("transition-mid", componentShot (transition));
        // Ends the transition before it goes out of scope, after the shot that needed it halfway.
        transition.finish();
    }
}
} // namespace

// The groups share nothing but the gallery, so their order decides only the order in which the
// shots are added.
void addToolkitShots (Gallery& gallery)
{
    addFonts (gallery);
    addGlyphs (gallery);
    addIcons (gallery);
    addSurfaces (gallery);
    addDials (gallery);
    addCaptions (gallery);
    addOverlays (gallery);
}
} // namespace dusker::gallery
