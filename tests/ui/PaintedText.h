#pragma once
// Reads back the text a paint draws: the software renderer records each glyph with its font,
// so a test can tell "7½" from a "7Â½" made by reading UTF-8 bytes as single characters.
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace dusker::test
{
struct PaintedGlyph
{
    juce::Font font;
    int glyph = 0;
    juce::Rectangle<float> box; // the glyph's ink in the painted component's own units; empty for a blank
};

class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        const auto font = getFont();
        juce::Path outline;
        if (auto typeface = font.getTypefacePtr())
            typeface->getOutlineForGlyph (glyphNumber, outline);
        // Through the glyph's own scale and place and the context's origin (a child's paint moves
        // it) to the image's pixels, then back to the painted component's units.
        const auto glyphToUser = juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight()).followedBy (t);
        const auto toComponent = stack->transform.getTransformWith (glyphToUser).scaled (1.0f / pixelsPerUnit);
        glyphs.push_back ({ font, glyphNumber, outline.getBoundsTransformed (toComponent) });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
    }
    std::vector<PaintedGlyph> glyphs;
    float pixelsPerUnit = 1.0f;
};

inline std::vector<PaintedGlyph> paintedGlyphs (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    GlyphRecorder recorder (image);
    juce::Graphics g (recorder);
    c.paintEntireComponent (g, false);
    return recorder.glyphs;
}

// The component painted at a display scale (1.0, 1.5): its glyphs, placed in its own units.
inline std::vector<PaintedGlyph> paintedGlyphs (juce::Component& c, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) c.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) c.getHeight() * scale)), true);
    GlyphRecorder recorder (image);
    recorder.pixelsPerUnit = scale;
    juce::Graphics g (recorder);
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paintEntireComponent (g, false);
    return recorder.glyphs;
}

// Pairs of glyphs whose ink overlaps by more than a sliver: two texts drawn over each other
// (letters of one word meet at most at their edges).
inline std::vector<std::pair<size_t, size_t>> collidingGlyphs (const std::vector<PaintedGlyph>& painted)
{
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t a = 0; a < painted.size(); ++a)
        for (size_t b = a + 1; b < painted.size(); ++b)
        {
            const auto both = painted[a].box.getIntersection (painted[b].box);
            if (both.getWidth() > 1.5f && both.getHeight() > 1.5f)
                out.emplace_back (a, b);
        }
    return out;
}

// The glyphs a font draws for the text; white space draws none.
inline std::vector<int> glyphsOf (const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text.removeCharacters (" \t\r\n"), glyphs, offsets);
    return { glyphs.begin(), glyphs.end() };
}

// True when the text was painted, glyph after glyph in one font.
inline bool paintsText (const std::vector<PaintedGlyph>& painted, const juce::String& text)
{
    for (size_t start = 0; start < painted.size(); ++start)
    {
        const auto wanted = glyphsOf (painted[start].font, text);
        if (wanted.empty() || start + wanted.size() > painted.size())
            continue;
        bool all = true;
        for (size_t k = 0; k < wanted.size() && all; ++k)
            all = painted[start + k].font == painted[start].font && painted[start + k].glyph == wanted[k];
        if (all)
            return true;
    }
    return false;
}
} // namespace dusker::test
