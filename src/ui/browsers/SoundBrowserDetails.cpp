/*
 * Lays out and paints the details of one kit: the cover, the info rows, the text blocks and the
 * keys. layoutKitDetails measures first and returns the keys and the height; paintKitDetails takes
 * that result but builds the rows and text blocks anew with the same helpers. Both must therefore
 * see the same model and kit, and the spacing numbers they share must change together. Positions
 * are relative to the origin given when painting.
 */
#include "ui/browsers/SoundBrowserDetails.h"
#include "core/platform/DesktopLaunch.h"

#include "library/VersionStrings.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/browsers/KitInfoRows.h"
#include "ui/browsers/LibraryKey.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"

#include <cmath>

namespace dusker::soundbrowser
{
namespace
{
const juce::Colour ink { 0xff191309 }, red { 0xffe04a30 }, gold { 0xffd2a951 }, light { 0xffefe6cf };
constexpr float blockWidth = 278.0f;

// Darker by a: red, green and blue divided by 1 + a.
juce::Colour darkened (juce::Colour c, float a)
{
    // An a of 1 halves each channel; at 0.45 a red of 210 becomes about 145. Alpha is kept.
    return juce::Colour::fromFloatRGBA (c.getFloatRed() / (1.0f + a), c.getFloatGreen() / (1.0f + a),
                                        c.getFloatBlue() / (1.0f + a), c.getFloatAlpha());
}

// A user's own kit counts as on the device whatever its availability says.
bool onDevice (const SoundBrowserModel::Kit& kit) { return kit.availability == 0 || kit.isUser; }

} // namespace

KitDetails layoutKitDetails (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit)
{
    KitDetails d;
    const bool onLanes = kit.key == model.lanesKitKey;
    const auto rows = kitInfoRows (kit, model.sounds, onDevice (kit), onLanes);
    const auto blocks = kitTextBlocks (kit, blockWidth);
    const int rowsHeight = (int) rows.size() * 20 + 8;
    float text = 0.0f;
    // The gaps added here match the painting: 10 px after the error and the description, 16 px for
    // the heading above the terms.
    if (blocks.errorHeight > 0.0f)
        text += blocks.errorHeight + 10.0f;
    if (blocks.descriptionHeight > 0.0f)
        text += blocks.descriptionHeight + 10.0f;
    if (blocks.termsHeight > 0.0f)
        text += blocks.termsHeight + 16.0f;
    // The keys go below the taller column. Three rows need 68 px; an error of 30 and terms of 20
    // make 76, with the margin 82, so the keys start at 92.
    const int keyY = juce::jmax (rowsHeight, (int) std::ceil (text) + 6) + 10;
    // A kit that is being fetched, or whose install failed, gets no keys. A negative progress
    // means that nothing is running.
    if (onDevice (kit) && kit.progress < 0.0f && kit.installError.isEmpty())
    {
        // The update is held back while the kit is on the lanes.
        if (kit.updateReady && kit.latestVersion.isNotEmpty() && ! onLanes)
            d.keys.push_back ({ DetailKey::update, "UPDATE TO " + displayVersion (kit.latestVersion), 6, {} });
        if (kit.isSynced || kit.isImportedPack || kit.isUser)
            d.keys.push_back ({ DetailKey::showInFolder, platform::revealItemText().toUpperCase(), 4, {} });
        if (kit.isSynced || kit.isImportedPack)
            d.keys.push_back ({ DetailKey::remove, "REMOVE", 5, {} });
    }
    int x = 376;
    for (auto& key : d.keys)
    {
        // A label 80 px wide makes a key of 128 px, so the next one starts at 376 + 128 + 8 = 512.
        // A key without an icon gives back 22 px.
        const int w = fonts::textWidth (fonts::display (20.0f), key.label) + 48 - (key.icon == 0 ? 22 : 0);
        key.bounds = { x, keyY, w, 30 };
        x += w + 8;
    }
    // The cover ends at 138, so 146 is the least height that leaves 8 px below it; from 139 on the
    // height follows the content.
    const int f = d.keys.empty() ? rowsHeight : keyY + 30;
    d.contentHeight = f < 139 ? 146 : f + 8;
    return d;
}

void paintKitDetails (juce::Graphics& g, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit,
                      const KitDetails& details, juce::Point<int> origin, int hoveredKey)
{
    // Restores the caller's transform on return, so the shift by the origin stays inside this
    // function.
    juce::Graphics::ScopedSaveState s (g);
    g.addTransform (juce::AffineTransform::translation ((float) origin.x, (float) origin.y));
    const juce::Rectangle<float> cover (222.0f, 6.0f, 132.0f, 132.0f);
    paintCardShadow (g, cover, 7.0f, 2.5f, 0.22f);
    paintThumb (g, model, kit, cover, 7.0f);
    // The download disc sits 6 px inside the cover's top right corner and goes away as soon as the
    // fetch reports progress.
    if (kit.availability != 0 && ! kit.isUser && kit.progress < 0.0f)
    {
        g.setColour (juce::Colour (0xff15100a).withAlpha (0.74f));
        g.fillEllipse (322.0f, 12.0f, 26.0f, 26.0f);
        paintDownloadGlyph (g, { 327.5f, 17.5f, 15.0f, 15.0f }, light);
    }
    // Takes the same arguments as the layout, so the number of rows fits the height measured
    // there.
    const auto rows = kitInfoRows (kit, model.sounds, onDevice (kit), kit.key == model.lanesKitKey);
    float y = 8.0f;
    for (const auto& row : rows)
    {
        g.setColour (ink.withAlpha (0.48f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (row.label, juce::Rectangle<float> (376.0f, y, 96.0f, 20.0f), juce::Justification::centredLeft, true);
        const auto tone = row.tone == InfoRow::missing          ? ink.withAlpha (0.42f)
                        : row.tone == InfoRow::failure          ? darkened (red, 0.15f)
                        : row.tone == InfoRow::newerInLibrary   ? darkened (gold, 0.45f)
                                                                : ink;
        g.setColour (tone);
        g.setFont (fonts::untracked (12.0f, 700));
        // A row with progress gives its text 15 px instead of 20, which leaves room for the 3 px
        // bar below.
        g.drawText (row.value, juce::Rectangle<float> (480.0f, y, 292.0f, row.progress >= 0.0f ? 15.0f : 20.0f),
                    juce::Justification::centredLeft, true);
        if (row.progress >= 0.0f)
        {
            g.setColour (ink.withAlpha (0.12f));
            g.fillRoundedRectangle (480.0f, y + 15.0f, 200.0f, 3.0f, 1.5f);
            g.setColour (darkened (gold, 0.1f));
            // Clamped to the track: 0.25 fills 50 px, and anything above 1 stops at 200.
            g.fillRoundedRectangle (480.0f, y + 15.0f, juce::jlimit (0.0f, 1.0f, row.progress) * 200.0f, 3.0f, 1.5f);
        }
        y += 20.0f;
    }
    const auto blocks = kitTextBlocks (kit, blockWidth);
    float by = 8.0f;
    const juce::TextLayout* firstBlocks[] = { &blocks.error, &blocks.description };
    const float heights[] = { blocks.errorHeight, blocks.descriptionHeight };
    // An empty block takes neither height nor gap, so a description without an error starts at the
    // top.
    for (int i = 0; i < 2; ++i)
        if (heights[i] > 0.0f)
        {
            firstBlocks[i]->draw (g, { 790.0f, by, blockWidth, heights[i] });
            by += heights[i] + 10.0f;
        }
    if (blocks.termsHeight > 0.0f)
    {
        g.setColour (ink.withAlpha (0.48f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText ("TERMS", juce::Rectangle<float> (790.0f, by, blockWidth, 14.0f), juce::Justification::centredLeft, false);
        blocks.terms.draw (g, { 790.0f, by + 16.0f, blockWidth, blocks.termsHeight });
    }
    // hoveredKey is an index into details.keys; a value outside the list highlights nothing.
    for (int i = 0; i < (int) details.keys.size(); ++i)
    {
        const auto& key = details.keys[(size_t) i];
        // The update key is dark; showing and removing are ghost keys.
        librail::paintKey (g, key.bounds.toFloat(), key.label,
                           juce::Colour (key.kind == DetailKey::update ? 0xff191309u : 0x00000000u), hoveredKey == i, key.icon);
    }
}
} // namespace dusker::soundbrowser
