// The kit cards show the cover a pack carries once the picture thread has decoded it, the
// generated cover until then, and the generated cover for packs without one.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "../../browsers/OneKitPack.h"
#include "TempFolder.h"
#include "library/LibraryIndex.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/browsers/SoundBrowserPage.h"
#include "ui/toolkit/Pictures.h"

using namespace dusker;

namespace
{
// The probes below accept a match within a tolerance of 12, so the check before decoding only
// holds while the generated covers stay further than that from both colours at the probed points.
const juce::Colour leftColour { 0xff1f8a70 }, rightColour { 0xffd9480f };

// Two halves of plain colour, so a probe tells the picture from any generated cover and shows
// it fills the card the right way round.
juce::MemoryBlock halvesPng (int w, int h)
{
    // The image is created uncleared, so the two fills have to cover every column. Giving the
    // right side w - w / 2 keeps that true for odd widths: 5 splits into 2 and 3.
    juce::Image image (juce::Image::RGB, w, h, false);
    image.clear ({ 0, 0, w / 2, h }, leftColour);
    image.clear ({ w / 2, 0, w - w / 2, h }, rightColour);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    return out.getMemoryBlock();
}

// Member order matters: JUCE starts before the model and page exist and shuts down after they are
// gone, and the page, built on the model, is destroyed before it. The onRebuilt lambda captures
// this, so the object has to stay where it was constructed.
struct CoveredLibrary
{
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::TempFolder folder;
    LibraryIndex index;
    SoundBrowserModel model;
    SoundBrowserPage page { model };

    // Each test names its packs apart: the picture maps live as long as the process.
    explicit CoveredLibrary (const juce::String& prefix)
    {
        // The loop's Pack entries only point at these two blocks, so both must outlive it. The
        // different widths, 64 and 192, let the lookup test tell which cover it got back.
        const auto square = halvesPng (64, 64), wide = halvesPng (192, 64);
        struct Pack { const char* name; const juce::MemoryBlock* cover; };
        for (const auto& p : { Pack { "square", &square }, Pack { "wide", &wide }, Pack { "none", nullptr } })
        {
            const auto id = prefix + "." + p.name;
            EXPECT_TRUE (index.addPack (test::writeOneKitPack (folder.path().getChildFile (id + ".pack"), id, id, p.name, p.cover),
                                        PackSource::legacy));
        }
        // The rows are built from the index, so every pack has to be added before this call.
        auto rows = libraryview::buildRows (index, nullptr, {});
        model.setLibrary (std::move (rows.kits), std::move (rows.sounds));
        // Set before the shelf opens and the model rebuilds, so that the page hears of the new
        // results.
        model.onRebuilt = [this] { page.resultsChanged(); };
        model.openShelf (SoundBrowserModel::libraryShelf);
        model.rebuild (true);
        page.setSize (1100, 700);
    }

    juce::Rectangle<int> card (const juce::String& key) const
    {
        // Cards are found by kit key, but cardOnPage wants the position in kitCards, whose entries
        // in turn index model.kits. An unknown key records a failure and returns an empty
        // rectangle, and the test runs on.
        for (int i = 0; i < (int) model.kitCards.size(); ++i)
            if (model.kits[(size_t) model.kitCards[(size_t) i].index].key == key)
                return page.cardOnPage (i);
        ADD_FAILURE() << "no card " << key;
        return {};
    }
};

// Points a quarter in from the left and the right on a card's middle row.
juce::Point<int> leftOf (juce::Rectangle<int> r) { return { r.getX() + r.getWidth() / 4, r.getCentreY() }; }
// On a card 200 px wide starting at x 100, the two probes fall at 150 and 250, well clear of the
// edges and of the line where the halves meet.
juce::Point<int> rightOf (juce::Rectangle<int> r) { return { r.getRight() - r.getWidth() / 4, r.getCentreY() }; }
} // namespace

TEST (SoundBrowserCovers, aCardShowsItsPacksCoverOnceThePictureThreadHasDecodedIt)
{
    CoveredLibrary f ("covers");
    ASSERT_EQ (f.model.kitCards.size(), 3u);
    // A delivered picture runs onRebuilt, which calls page.resultsChanged(). That link is what
    // gets the cached layer drawn again.
    librarypictures::registerPictures (f.index, nullptr, [&f] { f.model.onRebuilt(); });
    // This reference image must be taken before finishPictureDecodes. The paint count is read
    // after it, because the snapshot itself may paint the layer and would otherwise be counted as
    // the redraw.
    const auto before = test::snapshot (f.page);
    const int layers = f.page.layerPaints();
    finishPictureDecodes();
    const auto after = test::snapshot (f.page);
    EXPECT_GT (f.page.layerPaints(), layers) << "a delivered picture redraws the cached layer";

    struct Case { const char* key; bool covered; };
    // For the wide pack, the middle 64 of its 192 columns run from 64 to 127 and the colours meet
    // at 96, so 32 columns of each remain.
    const Case cases[] = {
        { "covers.square:main", true },
        { "covers.wide:main", true }, // cropped to the square, its middle keeps both halves
        { "covers.none:main", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        const auto r = f.card (c.key);
        for (const auto& [at, colour] : { std::pair { leftOf (r), leftColour }, std::pair { rightOf (r), rightColour } })
        {
            EXPECT_FALSE (test::near (before.getPixelAt (at.x, at.y), colour, 12)) << "the generated cover before the picture";
            if (c.covered)
                EXPECT_TRUE (test::near (after.getPixelAt (at.x, at.y), colour, 12)) << after.getPixelAt (at.x, at.y).toDisplayString (true);
            else
                EXPECT_EQ (after.getPixelAt (at.x, at.y), before.getPixelAt (at.x, at.y)) << "no cover: the generated one stays";
        }
    }
}

TEST (SoundBrowserCovers, aKitsOwnCoverGoesBeforeItsPacksAndTheLookupNeverDecodes)
{
    CoveredLibrary f ("lookup");
    librarypictures::registerPictures (f.index, nullptr, {});
    // The lookup has to answer at once with an invalid image rather than wait for the decode.
    EXPECT_FALSE (librarypictures::kitPicture ("lookup.square:main").isValid()) << "nothing decoded yet";
    finishPictureDecodes();
    struct Case { const char* key; int width; };
    // The width identifies the picture: 64 and 192 are the two pack covers, and 0 is what an
    // invalid image reports.
    const Case cases[] = {
        { "lookup.square:main", 64 },
        { "lookup.wide:main", 192 },
        { "lookup.none:main", 0 },
        { "lookup.square:other", 64 }, // any kit of the pack
        { "unknown:main", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        EXPECT_EQ (librarypictures::kitPicture (c.key).getWidth(), c.width);
    }

    // At 40 px wide, this cover can't be mistaken for the pack's own of 64.
    const auto art = f.folder.path().getChildFile ("own.png");
    const auto bytes = halvesPng (40, 40);
    ASSERT_TRUE (art.replaceWithData (bytes.getData(), bytes.getSize()));
    // The cover is registered under the pack id, without the ":main" that the lookup key carries.
    librarypictures::registerKitCover ("lookup.square", art, {});
    finishPictureDecodes();
    EXPECT_EQ (librarypictures::kitPicture ("lookup.square:main").getWidth(), 40);
    // An empty file takes the override away. No decode is waited for afterwards, so the pack's
    // picture must still be held from before.
    librarypictures::registerKitCover ("lookup.square", {}, {});
    EXPECT_EQ (librarypictures::kitPicture ("lookup.square:main").getWidth(), 64);
}
