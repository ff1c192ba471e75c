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
};

class GlyphRecorder final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        glyphs.push_back ({ getFont(), glyphNumber });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
    }
    std::vector<PaintedGlyph> glyphs;
};

inline std::vector<PaintedGlyph> paintedGlyphs (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    GlyphRecorder recorder (image);
    juce::Graphics g (recorder);
    c.paintEntireComponent (g, false);
    return recorder.glyphs;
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
