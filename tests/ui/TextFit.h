#pragma once
// Whether every text a paint draws fits the box it was laid out in. A component is painted
// through a renderer that notes each text box JUCE checks against the clip (drawText and
// drawFittedText do that first), the text the embedded typefaces are then asked to lay out and
// the glyphs that follow; a single-line text wider than its box was cut (or squeezed), and two
// texts whose letters meet were drawn over each other. JUCE keeps laid-out texts for reuse, so
// the watched typefaces carry names of their own, made afresh before the window is built.
#include "PaintedText.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/TypefaceWrapper.h"
#include <vector>

namespace dusker::test
{
struct LaidText
{
    juce::String text;
    juce::Font font;
    juce::Rectangle<int> box; // in the units the text was drawn in
    size_t firstGlyph = 0, glyphCount = 0;
};

class TextFitRecorder;

namespace textfit
{
inline TextFitRecorder*& current()
{
    static TextFitRecorder* recorder = nullptr;
    return recorder;
}
// Which watch the typefaces made now belong to.
inline int& watch()
{
    static int n = 0;
    return n;
}
void laidOut (const juce::String& text);
} // namespace textfit

// One of the embedded typefaces, telling the recorder what text it lays out.
class LayoutWatchingTypeface final : public juce::Typeface
{
public:
    // Named apart from every earlier watch: JUCE keeps laid-out texts by the font's name, so a
    // text laid out before would be drawn again unseen.
    LayoutWatchingTypeface (juce::Typeface::Ptr inner, int watch)
        : juce::Typeface (inner->getName() + " #" + juce::String (watch), inner->getStyle()), face (std::move (inner)) {}
    float getAscent() const override { return face->getAscent(); }
    float getDescent() const override { return face->getDescent(); }
    float getHeightToPointsFactor() const override { return face->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override { return face->getStringWidth (text); }
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        textfit::laidOut (text);
        face->getGlyphPositions (text, glyphs, xOffsets);
    }
    bool getOutlineForGlyph (int glyph, juce::Path& path) override { return face->getOutlineForGlyph (glyph, path); }
    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& t, float height) override
    {
        return face->getEdgeTableForGlyph (glyph, t, height);
    }
    bool isHinted() const override { return face->isHinted(); }

private:
    juce::Typeface::Ptr face;
};

// Makes the embedded typefaces afresh, each watched, for the life of the object.
struct WatchedTypefaces
{
    WatchedTypefaces()
    {
        fonts::setTypefaceWrapper ([] (juce::Typeface::Ptr t) -> juce::Typeface::Ptr {
            return new LayoutWatchingTypeface (t, textfit::watch());
        });
        renew();
    }
    // The next fonts made are of a watch of their own, so what they lay out is seen again.
    static void renew()
    {
        ++textfit::watch();
        fonts::releaseTypefaces();
    }
    ~WatchedTypefaces()
    {
        fonts::setTypefaceWrapper ({});
        fonts::releaseTypefaces();
    }
};

class TextFitRecorder final : public GlyphRecorder
{
public:
    explicit TextFitRecorder (const juce::Image& image) : GlyphRecorder (image) { textfit::current() = this; }
    ~TextFitRecorder() override
    {
        if (textfit::current() == this)
            textfit::current() = nullptr;
    }

    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        const bool visible = GlyphRecorder::clipRegionIntersects (r);
        pending = visible ? Pending { r, getFont(), {}, true } : Pending {};
        open = -1;
        return visible;
    }
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        if (pending.armed && pending.text.isNotEmpty())
        {
            laid.push_back ({ pending.text, pending.font, pending.box, glyphs.size(), 0 });
            open = (int) laid.size() - 1;
            pending = {};
        }
        GlyphRecorder::drawGlyph (glyphNumber, t);
        if (open >= 0)
            ++laid[(size_t) open].glyphCount;
    }
    void takeText (const juce::String& text)
    {
        if (pending.armed && pending.text.isEmpty())
            pending.text = text;
    }

    std::vector<LaidText> laid;

private:
    struct Pending
    {
        juce::Rectangle<int> box;
        juce::Font font;
        juce::String text;
        bool armed = false;
    } pending;
    int open = -1;
};

inline void textfit::laidOut (const juce::String& text)
{
    if (auto* r = current())
        r->takeText (text);
}

struct TextProblem
{
    juce::String text;
    juce::String what;
};

// Paints the component at a display scale and reports each text cut short of its box or
// drawn over another; a WatchedTypefaces must be alive. The painting is kept as a PNG when a
// file is given.
inline std::vector<TextProblem> textProblems (juce::Component& c, float scale, const juce::File& picture = {})
{
    WatchedTypefaces::renew();
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) c.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) c.getHeight() * scale)), true);
    std::vector<LaidText> laid;
    std::vector<PaintedGlyph> glyphs;
    {
        TextFitRecorder recorder (image);
        recorder.pixelsPerUnit = scale;
        juce::Graphics g (recorder);
        g.addTransform (juce::AffineTransform::scale (scale));
        c.paintEntireComponent (g, false);
        laid = std::move (recorder.laid);
        glyphs = std::move (recorder.glyphs);
    }
    if (picture != juce::File() && picture.getParentDirectory().createDirectory())
    {
        juce::FileOutputStream out (picture);
        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
            juce::PNGImageFormat().writeImageToStream (image, out);
    }
    std::vector<TextProblem> out;
    std::vector<int> owner (glyphs.size(), -1);
    for (size_t i = 0; i < laid.size(); ++i)
    {
        const auto& t = laid[i];
        for (size_t k = t.firstGlyph; k < t.firstGlyph + t.glyphCount && k < glyphs.size(); ++k)
            owner[k] = (int) i;
        float top = 1.0e9f, bottom = -1.0e9f;
        for (size_t k = t.firstGlyph; k < t.firstGlyph + t.glyphCount && k < glyphs.size(); ++k)
            if (! glyphs[k].box.isEmpty())
            {
                top = juce::jmin (top, glyphs[k].box.getCentreY());
                bottom = juce::jmax (bottom, glyphs[k].box.getCentreY());
            }
        // A text broken over lines is measured line by line by its own layout.
        const bool oneLine = bottom - top < t.font.getHeight() * 0.6f;
        const float width = t.font.getStringWidthFloat (t.text);
        if (oneLine && width > (float) t.box.getWidth() + 0.5f)
            out.push_back ({ t.text, juce::String (width, 1) + " px wide in a box of " + juce::String (t.box.getWidth()) });
    }
    for (const auto& [a, b] : collidingGlyphs (glyphs))
        if (owner[a] != owner[b] || owner[a] < 0)
            out.push_back ({ owner[a] >= 0 ? laid[(size_t) owner[a]].text : juce::String ("?"),
                             "drawn over " + (owner[b] >= 0 ? laid[(size_t) owner[b]].text : juce::String ("?")) });
    return out;
}

inline juce::String describe (const std::vector<TextProblem>& problems)
{
    juce::StringArray lines;
    for (const auto& p : problems)
        lines.addIfNotAlreadyThere ("\"" + p.text + "\": " + p.what);
    return lines.joinIntoString ("\n");
}
} // namespace dusker::test
