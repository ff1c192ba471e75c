// The open kit's head on the sound browser page: its star, action, name, artist and ABOUT keys,
// where they stand, how they are drawn and what their clicks do.
#include "ui/browsers/SoundBrowserPage.h"

#include "online/LibrarySync.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
// Places, draws and answers the keys in the head of an open kit or collection. One function
// derives the rectangles and the action's text from the model, and hit testing, painting, help and
// clicks all call it, so they agree on what is there. An empty rectangle stands for an absent key.
// A pointer position becomes a region, and the click on that region runs a callback or changes the
// model. The action's wording also steers its look and help line, so those places have to change
// together.
const juce::Colour ink { 0xff191309 }, light { 0xffefe6cf }, gold { 0xffd2a951 };

bool onDevice (const SoundBrowserModel::Kit& kit) { return kit.availability == 0; }

// The action key's text for the open kit, and whether it carries an icon; empty for no key.
juce::String actionTextOf (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit, bool& icon)
{
    // The checks below run by priority: a download in progress, then a failed one, then a kit not
    // on the device, then use, then update. clickHead follows the same order, so the click does
    // what the text says.
    icon = true;
    // A negative progress means no download is running. At 0.426 the text reads DOWNLOADING 43%,
    // unless the kit is waiting or checking.
    if (kit.progress >= 0.0f)
    {
        icon = false;
        return kit.waiting ? "WAITING" : kit.checking ? "CHECKING"
                                                      : "DOWNLOADING " + juce::String (juce::roundToInt (kit.progress * 100.0f)) + "%";
    }
    if (kit.installError.isNotEmpty())
        return "TRY AGAIN";
    if (! onDevice (kit))
    {
        if (soundbrowser::hasRoomFor (kit, model.freeBytes))
            return juce::String ("DOWNLOAD KIT") + " · " + soundbrowser::kitSizeText (kit);
        icon = false;
        return "NEEDS " + soundbrowser::kitSizeText (kit) + " · " + formatByteSize (model.freeBytes) + " FREE";
    }
    // An installed kit that is not on the lanes offers USE KIT even when an update is ready;
    // UPDATE shows only once this test fails.
    if (kit.key != model.lanesKitKey && kit.libraryIndex >= 0)
    {
        icon = false;
        return "USE KIT";
    }
    return kit.updateReady ? "UPDATE" : "";
}

int headTextWidth (const SoundBrowserModel& model)
{
    // The wider of the two head lines, not clamped: callers limit the key positions themselves.
    return juce::jmax (fonts::textWidth (fonts::boldCaption (10.0f), model.headByline),
                       fonts::textWidth (fonts::display (20.0f), model.headTitle));
}
} // namespace

SoundBrowserPage::HeadKeys SoundBrowserPage::headKeys() const
{
    HeadKeys keys;
    const auto* kit = model.findKit (model.openKitKey);
    const int t = headTextWidth (model);
    if (kit == nullptr && model.collectionOpen() && ! model.soundCells.empty())
    {
        keys.actionText = "USE";
        // The text starts at x 302 and the key stands 12 px after it: a width of 200 gives x 514.
        // From 441 on it stays at 754, which is 12 px past the 440 px the text is drawn in.
        keys.action = { t < 441 ? t + 314 : 754, 14, chipWidth (keys.actionText, false), 26 };
    }
    // The collection's USE key set above survives this return; the keys below need an open kit and
    // no search.
    if (kit == nullptr || model.isSearching())
        return keys;
    const bool ownEditing = kit->isBuilt && model.ownKitEditing;
    if (model.showsKitHead())
    {
        const int title = fonts::textWidth (fonts::display (20.0f), model.headTitle);
        // Title width plus 22 px for the pencil, at least 82. A title of 200 gives 222 and one of
        // 338 gives 360; longer ones get 382, the 360 px the title is drawn in plus the pencil's
        // 22.
        keys.name = { 302, 9, title < 60 ? 82 : title + 22 <= 360 ? title + 22 : 382, 21 };
        // The placeholder needs 14 px more than a byline because its plus sign stands before the
        // text.
        const int artist = model.headByline.isNotEmpty() ? fonts::textWidth (fonts::boldCaption (10.0f), model.headByline) + 4
                                                         : fonts::textWidth (fonts::boldCaption (10.0f), "ADD YOUR ARTIST NAME") + 18;
        keys.artist = { 302, 30, juce::jmin (artist, 360), 15 };
    }
    // The maker line is a link only for a kit of somebody else's with a creator to open. Its 440
    // px limit equals the width the byline is drawn in, and its 17 px height takes in the 13 px
    // text line at y 31.
    if (model.shelf == SoundBrowserModel::exploreShelf && ! model.showsKitHead() && ! kit->isUser && ! kit->isBuilt
        && kit->creator.trim().isNotEmpty() && model.headByline.isNotEmpty())
        keys.maker = { 302, 29, juce::jmin (fonts::textWidth (fonts::boldCaption (10.0f), model.headByline) + 4, 440), 17 };
    int x = 0;
    if (ownEditing)
    {
        // The name's pencil and the artist placeholder reach past the measured text: the key starts after them.
        const int head = juce::jmax (t, keys.name.getWidth() - 2, keys.artist.getWidth() - 2);
        x = head < 361 ? head + 314 : 674;
    }
    else if (! kit->isBuilt)
    {
        const int xs = t < 441 ? t + 314 : 754;
        keys.star = { xs, 14, 26, 26 };
        // The star's 26 px and a gap of 8.
        x = xs + 34;
    }
    else
    {
        keys.star = { t + 314, 14, 26, 26 };
        x = t + 348;
    }
    bool icon = false;
    keys.actionText = actionTextOf (model, *kit, icon);
    if (keys.actionText.isNotEmpty())
    {
        // A running download keeps one width whatever its percentage.
        const int w = kit->progress >= 0.0f ? chipWidth ("DOWNLOADING 100%", false) : chipWidth (keys.actionText, icon);
        keys.action = { x, 14, w, 26 };
    }
    if (! ownEditing)
    {
        const int w = fonts::textWidth (fonts::bold (12.0f), "ABOUT") + 18;
        // Placed from the right edge with a 22 px margin, so it follows the page's width rather
        // than the head text.
        keys.about = { getWidth() - 22 - w, 14, w, 26 };
    }
    return keys;
}

juce::Rectangle<int> SoundBrowserPage::nameFieldBounds() const
{
    if (! model.showsKitHead())
        return {};
    const int title = fonts::textWidth (fonts::display (20.0f), model.headTitle);
    // The field leaves out the pencil's room: a title of 100 gives 104 here but a name key of 122.
    // The width stays between 60 and 360.
    return { 302, 9, title < 56 ? 60 : juce::jmin (title + 4, 360), 21 };
}

SoundBrowserPage::Hit SoundBrowserPage::headRegionAt (juce::Point<int> p) const
{
    const auto keys = headKeys();
    // The first match wins, so this order decides between keys that overlap. Absent keys need no
    // test of their own, since an empty rectangle contains no point.
    const std::pair<juce::Rectangle<int>, SoundBrowserModel::Region> order[] = {
        { keys.about, SoundBrowserModel::aboutKey },       { keys.name, SoundBrowserModel::kitNameButton },
        { keys.artist, SoundBrowserModel::artistButton },  { keys.maker, SoundBrowserModel::creatorLink },
        { keys.star, SoundBrowserModel::headStar },
        { keys.action, SoundBrowserModel::headAction },
    };
    for (const auto& [r, region] : order)
        if (r.contains (p))
            return { region, 0 };
    // The cover is not among the head keys, so its square and its conditions are tested here.
    const bool cover = model.findKit (model.openKitKey) != nullptr || model.collectionOpen();
    if (cover && ! model.isSearching() && juce::Rectangle<int> (260, 10, 34, 34).contains (p))
        return { SoundBrowserModel::headCover, 0 };
    return {};
}

void SoundBrowserPage::paintKitHead (juce::Graphics& g, const SoundBrowserModel::Kit& kit)
{
    const auto keys = headKeys();
    const auto hot = [this] (SoundBrowserModel::Region r) { return hover.region == r ? 1.0f : 0.0f; };
    g.setColour (ink);
    g.setFont (fonts::display (20.0f));
    // A title with a name key is cut at 360 px instead of 440 to leave room for the pencil.
    g.drawText (model.headTitle, 302, 9, keys.name.isEmpty() ? 440 : 360, 21, juce::Justification::centredLeft, true);
    if (model.headByline.isNotEmpty())
    {
        const bool link = hover.region == SoundBrowserModel::artistButton || hover.region == SoundBrowserModel::creatorLink;
        g.setColour (ink.withAlpha (link ? (keys.name.isEmpty() ? 1.0f : 0.9f) : 0.55f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (model.headByline, 302, 31, keys.artist.isEmpty() ? 440 : keys.artist.getWidth(), 13,
                    juce::Justification::centredLeft, true);
    }
    if (! keys.star.isEmpty())
    {
        const bool starred = model.starredKits.contains (kit.key);
        paintIconButton (g, keys.star, hot (SoundBrowserModel::headStar),
                         [starred] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) {
                             paintStarGlyph (gg, r, starred ? gold : c, starred);
                         });
    }
    if (! keys.action.isEmpty())
    {
        // The icon chosen here must match the flag set in actionTextOf, because the key's width
        // was measured with that flag. TRY AGAIN, DOWNLOAD KIT and UPDATE carry one; a running
        // download, NEEDS and USE KIT do not. The comparisons are with the literal texts, so
        // rewording a label there means changing it here and in headActionHelp.
        IconPainter icon;
        int style = 1;
        float progress = 0.0f;
        if (kit.progress >= 0.0f)
            progress = juce::jlimit (0.0f, 1.0f, kit.progress);
        else if (keys.actionText.startsWith ("NEEDS "))
            style = 4;
        else if (keys.actionText == "UPDATE")
        {
            style = 0;
            icon = paintDownloadGlyph;
        }
        else if (keys.actionText != "USE KIT")
            icon = paintDownloadGlyph;
        // The NEEDS key, style 4, does not light up under the pointer.
        paintPressButton (g, keys.action.toFloat(), style, keys.actionText, style == 4 ? 0.0f : hot (SoundBrowserModel::headAction),
                          icon, true, false, progress);
    }
    if (! keys.about.isEmpty())
    {
        const auto r = keys.about.toFloat();
        const float h = hot (SoundBrowserModel::aboutKey);
        g.setColour (model.aboutOpen ? ink : ink.withAlpha (h > 0.0f ? 0.17f : 0.09f));
        g.fillRoundedRectangle (r, 3.0f);
        // The hover value is 0 or 1, so the text's opacity is either 0.58 or 1.
        g.setColour (model.aboutOpen ? light : ink.withAlpha (0.58f + 0.42f * h));
        g.setFont (fonts::bold (12.0f));
        g.drawText ("ABOUT", r, juce::Justification::centred, false);
    }
    if (! keys.name.isEmpty())
    {
        g.setColour (ink.withAlpha (hover.region == SoundBrowserModel::kitNameButton ? 1.0f : 0.5f));
        // Centred 9 px in from the key's right edge: for a title of 200 the key ends at 524 and
        // the pencil spans 508.5 to 521.5, clear of the title's end at 502.
        const auto pencil = juce::Rectangle<float> (13.0f, 13.0f)
                                .withCentre ({ (float) keys.name.getRight() - 9.0f, (float) keys.name.getCentreY() });
        paintPencilGlyph (g, pencil);
        const float a = hover.region == SoundBrowserModel::artistButton ? 1.0f : 0.0f;
        // Without a byline the artist key would have nothing to show, so the plus sign and the
        // invitation fill it.
        if (model.headByline.isEmpty())
        {
            const auto tone = ink.withAlpha (a > 0.0f ? 1.0f : 0.62f);
            paintPlusGlyph (g, { (float) keys.artist.getX(), 33.0f, 9.0f, 9.0f }, tone);
            g.setColour (tone);
            g.setFont (fonts::boldCaption (10.0f));
            g.drawText ("ADD YOUR ARTIST NAME", keys.artist.getX() + 14, 31, juce::jmax (0, keys.artist.getWidth() - 14), 13,
                        juce::Justification::centredLeft, true);
        }
    }
}

// An open collection's head: the back key, a folder for its cover (its options on hover), the
// name and count line, and USE while it has sounds here.
void SoundBrowserPage::paintCollectionHead (juce::Graphics& g)
{
    const auto hot = [this] (SoundBrowserModel::Region r) { return hover.region == r ? 1.0f : 0.0f; };
    paintPressButton (g, backButton().toFloat(), 3, {}, hot (SoundBrowserModel::headBack),
                      [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintChevron (gg, r, c, 0); });
    // The same square is written out in headRegionAt and as the menu's anchor in clickHead; moving
    // the cover means changing all of them.
    const juce::Rectangle<float> cover { 260.0f, 10.0f, 34.0f, 34.0f };
    paintFolderGlyph (g, cover, ink);
    if (hover.region == SoundBrowserModel::headCover)
    {
        const auto badge = juce::Rectangle<float> (26.0f, 18.0f).withCentre ({ 277.0f, 27.0f });
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillRoundedRectangle (badge.translated (0.0f, 1.5f), 5.0f);
        g.setColour (juce::Colour (0xffece1c6));
        g.fillRoundedRectangle (badge, 5.0f);
        g.setColour (ink);
        // Three dots, centred at x 272, 277 and 282.
        for (int i = -1; i <= 1; ++i)
            g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre ({ 277.0f + 5.0f * (float) i, 27.0f }));
    }
    g.setColour (ink);
    g.setFont (fonts::display (20.0f));
    g.drawText (model.headTitle, 302, 9, 440, 21, juce::Justification::centredLeft, true);
    g.setColour (ink.withAlpha (0.55f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (model.headByline, 302, 31, 440, 13, juce::Justification::centredLeft, true);
    const auto keys = headKeys();
    if (! keys.action.isEmpty())
        paintPressButton (g, keys.action.toFloat(), 1, keys.actionText, hot (SoundBrowserModel::headAction), {}, true, false, 0.0f);
}

// The pencil of an own kit's name: a tip, a body and an end, turned 45 degrees up.
void SoundBrowserPage::paintPencilGlyph (juce::Graphics& g, juce::Rectangle<float> box)
{
    // The shape is given on a 13 by 13 grid, and u scales that grid to the box's width.
    const float u = box.getWidth() / 13.0f;
    juce::Path p;
    p.addTriangle (0.65f, 6.5f, 3.74f, 4.71f, 3.74f, 8.29f);
    p.addRoundedRectangle (4.79f, 4.71f, 4.875f, 3.575f, 0.41f);
    p.addRoundedRectangle (10.64f, 4.71f, 1.95f, 3.575f, 0.89f);
    // The rotation comes first because its pivot, 6.5 by 6.5, is the centre of the unscaled grid.
    // The tip, drawn at the left, ends up pointing down and left.
    p.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f, 6.5f, 6.5f)
                          .scaled (u)
                          .translated (box.getX(), box.getY()));
    // Filled in whatever colour the caller has set.
    g.fillPath (p);
}

// The head's action key says what its click does: an installed kit on the lanes updates, a failed
// one fetches again, whatever the kit's place.
juce::String SoundBrowserPage::headActionHelp() const
{
    const auto text = headKeys().actionText;
    const auto* kit = model.findKit (model.openKitKey);
    if (text.isEmpty() || kit == nullptr)
        return {};
    // Progress is tested before the text, so WAITING and CHECKING also read as a download that the
    // click stops.
    if (kit->progress >= 0.0f)
        return "STOP DOWNLOAD";
    if (text == "TRY AGAIN")
        return "TRY THE DOWNLOAD AGAIN";
    if (text == "USE KIT")
        return "LOAD KIT";
    if (text == "UPDATE")
        return "UPDATE KIT";
    // Left for the texts that carry a size, DOWNLOAD KIT and NEEDS, which are not matched whole.
    return "DOWNLOAD KIT";
}

void SoundBrowserPage::clickDetailKey (int keyIndex)
{
    const auto* kit = model.findKit (model.openKitKey);
    const auto keys = kitDetails().keys;
    // The index comes from an earlier hit test, so it is checked against the keys as they are laid
    // out now.
    if (kit == nullptr || ! juce::isPositiveAndBelow (keyIndex, (int) keys.size()))
        return;
    // Copied out of the kit, so the strings passed to the callbacks stay valid even if a callback
    // changes the model's kits.
    const auto key = kit->key, packId = kit->packId;
    switch (keys[(size_t) keyIndex].kind)
    {
        case soundbrowser::DetailKey::update:
            if (onDownload)
                onDownload (packId);
            break;
        case soundbrowser::DetailKey::showInFolder:
            if (onShowInFolder)
                onShowInFolder (key);
            break;
        case soundbrowser::DetailKey::remove:
            if (onRemoveKit)
                onRemoveKit (key, detailKeyOnPage (keyIndex));
            break;
        default: break;
    }
}

void SoundBrowserPage::clickHead (Hit hit)
{
    // A collection's head answers only its action and its cover; the return keeps every other
    // region from reaching the kit code below.
    if (model.collectionOpen())
    {
        if (hit.region == SoundBrowserModel::headAction && onUseCollection)
            onUseCollection (model.openCollectionId);
        else if (hit.region == SoundBrowserModel::headCover && onCollectionMenu)
            onCollectionMenu (model.openCollectionId, { 260, 10, 34, 34 });
        return;
    }
    const auto* kit = model.findKit (model.openKitKey);
    if (kit == nullptr)
        return;
    const auto key = kit->key, packId = kit->packId;
    const auto keys = headKeys();
    switch (hit.region)
    {
        case SoundBrowserModel::headStar:
            if (onStarKit)
                onStarKit (key);
            break;
        case SoundBrowserModel::headAction:
            // Any running download, waiting and checking included, is cancelled by this key rather
            // than started again.
            if (kit->progress >= 0.0f)
            {
                if (onCancelDownload)
                    onCancelDownload (packId);
            }
            else if (! onDevice (*kit) || kit->installError.isNotEmpty())
            {
                // The disc starts only when the kit fits in the free space, while the download
                // request goes out either way.
                if (soundbrowser::hasRoomFor (*kit, model.freeBytes))
                    startDisc (key);
                if (onDownload)
                    onDownload (packId);
            }
            else if (key != model.lanesKitKey && kit->libraryIndex >= 0)
            {
                if (onUseKit)
                    onUseKit (key);
            }
            else if (kit->updateReady && onDownload)
                onDownload (packId);
            break;
        case SoundBrowserModel::creatorLink: model.openMaker (kit->creator); break;
        case SoundBrowserModel::aboutKey:
            // The flag lives in the model, so the rebuild has to come after the flip to see the
            // new value.
            model.aboutOpen = ! model.aboutOpen;
            model.rebuild (true);
            break;
        case SoundBrowserModel::headCover:
            if (onKitMenu)
                onKitMenu (key, { 260, 10, 34, 34 });
            break;
        case SoundBrowserModel::kitNameButton:
        case SoundBrowserModel::artistButton:
            // Both text keys share one callback: the flag says which was pressed, and the
            // rectangle is that key's place.
            if (onEditKitText)
                onEditKitText (hit.region == SoundBrowserModel::artistButton,
                               hit.region == SoundBrowserModel::artistButton ? keys.artist : keys.name);
            break;
        default: break;
    }
}
} // namespace dusker
