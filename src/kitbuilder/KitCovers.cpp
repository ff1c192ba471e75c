/*
 * Finds the picture that belongs to a kit folder and turns it into a small square JPEG.
 * findKitCover lists pictures in natural name order, tries those with a cover word in their name,
 * then a lone usable picture, and last the folders one level down. storeCoverJpeg crops the choice
 * and saves it under a name derived from its path and time, so a second call for an unchanged
 * picture returns the stored file without decoding. No state is kept between calls except the
 * files on disk, and a failed search or save gives an empty juce::File.
 */
#include "kitbuilder/KitCovers.h"
#include "library/JpegFile.h"
#include "analysis/KindFromNames.h"
#include "library/PictureDecoding.h"
#include <algorithm>
#include "core/FileReplace.h"

namespace dusker::kit
{
namespace
{
// The order is the preference: a word's index is its rank. coverWordRank loops over exactly these
// five, so its bound must follow any change here.
constexpr const char* coverWords[] = { "cover", "artwork", "art", "folder", "front" };
constexpr juce::int64 maxPictureBytes = 67108864;
constexpr juce::int64 maxPicturePixels = 64 * 1024 * 1024;

// A directory is read in no fixed order, so this sort is what makes the choice of cover
// repeatable. Natural order puts "art 2.png" before "art 10.png".
void sortNatural (juce::Array<juce::File>& files)
{
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFileName().compareNatural (b.getFileName(), false) < 0;
    });
}
} // namespace

bool isSkippedName (const juce::File& file)
{
    const auto name = file.getFileName();
    return name.startsWith (".") || name.equalsIgnoreCase ("__MACOSX") || name.equalsIgnoreCase ("$RECYCLE.BIN");
}

juce::Array<juce::File> listFolder (const juce::File& folder, int whatToFind)
{
    juce::Array<juce::File> found;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", whatToFind | juce::File::ignoreHiddenFiles))
        if (! isSkippedName (entry.getFile()))
            found.add (entry.getFile());
    sortNatural (found);
    return found;
}

juce::Array<juce::File> coverImagesIn (const juce::File& folder)
{
    juce::Array<juce::File> pictures;
    for (const auto& file : listFolder (folder, juce::File::findFiles))
        if (file.hasFileExtension ("jpg;jpeg;png"))
            pictures.add (file);
    return pictures;
}

// The lowest matching index wins: a name with both "front" and "cover" among its words ranks 0,
// not 4. Without a cover word the result is -1.
int coverWordRank (const juce::String& name)
{
    const auto words = analysis::nameWords (name);
    for (int rank = 0; rank < 5; ++rank)
        if (words.contains (coverWords[rank]))
            return rank;
    return -1;
}

juce::Image loadBoundedPicture (const juce::File& file, int maxSide)
{
    const auto image = decodePictureFile (file, maxPictureBytes, maxPicturePixels);
    // A failed decode has width and height 0, so it passes this test and is returned as the
    // invalid image it is.
    return image.getWidth() > maxSide || image.getHeight() > maxSide ? juce::Image() : image;
}

bool isUsableCover (const juce::File& picture)
{
    const auto image = loadBoundedPicture (picture);
    return image.isValid() && image.getWidth() >= 200 && image.getHeight() >= 200;
}

juce::File pickNamedCover (const juce::Array<juce::File>& pictures)
{
    std::vector<std::pair<int, juce::File>> named;
    for (const auto& p : pictures)
        if (const int rank = coverWordRank (p.getFileNameWithoutExtension()); rank >= 0)
            named.emplace_back (rank, p);
    // Being stable, the sort keeps natural order among equal ranks. Pictures are decoded in this
    // order and the search ends at the first usable one.
    std::stable_sort (named.begin(), named.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, p] : named)
        if (isUsableCover (p))
            return p;
    return {};
}

// Takes a picture only when there is no doubt: two usable ones give none, and a list of more than
// six is refused before anything is decoded. Pictures under 200 pixels on a side don't count, so a
// cover beside small thumbnails is still found.
juce::File pickOnlyImage (const juce::Array<juce::File>& pictures)
{
    if (pictures.isEmpty() || pictures.size() > 6)
        return {};
    juce::File only;
    for (const auto& p : pictures)
        if (isUsableCover (p))
        {
            if (only != juce::File())
                return {};
            only = p;
        }
    return only;
}

juce::File findKitCover (const juce::File& kitFolder)
{
    if (! kitFolder.isDirectory())
        return {};
    const auto pictures = coverImagesIn (kitFolder);
    if (auto named = pickNamedCover (pictures); named != juce::File())
        return named;
    if (auto only = pickOnlyImage (pictures); only != juce::File())
        return only;
    auto subfolders = listFolder (kitFolder, juce::File::findDirectories);
    // Folders named like a cover come first; within both halves the natural order stays.
    std::stable_sort (subfolders.begin(), subfolders.end(), [] (const juce::File& a, const juce::File& b) {
        return coverWordRank (a.getFileName()) >= 0 && coverWordRank (b.getFileName()) < 0;
    });
    for (const auto& sub : subfolders)
    {
        const auto inside = coverImagesIn (sub);
        if (auto named = pickNamedCover (inside); named != juce::File())
            return named;
        // In a folder without a cover word in its name, a lone picture may be anything, so there
        // only the picture's own name counts.
        if (coverWordRank (sub.getFileName()) >= 0)
            if (auto only = pickOnlyImage (inside); only != juce::File())
                return only;
    }
    return {};
}

juce::File storeCoverJpeg (const juce::File& picture, const juce::File& coversFolder)
{
    if (coversFolder == juce::File())
        return {};
    // The time is part of the key, so a picture edited in place gets a new file instead of the
    // stale one.
    const auto key = picture.getFullPathName() + "|" + juce::String (picture.getLastModificationTime().toMilliseconds());
    const auto target = coversFolder.getChildFile ("cover-" + juce::String::toHexString (key.hashCode64()) + ".jpg");
    if (target.existsAsFile())
        return target;
    const auto image = loadBoundedPicture (picture);
    if (! image.isValid())
        return {};
    // Crops the centred square and shrinks it, but doesn't enlarge: 1200 x 800 gives side 800, a
    // source offset of 200, 0 and a 600 x 600 result, while 300 x 200 gives 200 x 200.
    const int side = std::min (image.getWidth(), image.getHeight());
    const int size = std::min (side, 600);
    juce::Image square (juce::Image::RGB, size, size, true);
    {
        juce::Graphics g (square);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, 0, 0, size, size, (image.getWidth() - side) / 2, (image.getHeight() - side) / 2, side, side);
    }
    if (! makeFolder (coversFolder))
        return {};
    return writeJpegFile (square, 0.9f, target) ? target : juce::File();
}
} // namespace dusker::kit
