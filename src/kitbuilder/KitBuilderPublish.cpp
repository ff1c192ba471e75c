/*
 * Stores the kit's cover picture and turns the kit project into the UserKit that is handed to the
 * library. The project keeps just the picture's file name, and the file itself lies in the kit
 * folder's "art" subfolder. toUserKit works from the project and the files on disk, so a sound
 * whose print has not been written yet is left out. That is why publish finishes pending work
 * before it builds the kit and calls the hook.
 */
#include "core/RoleTables.h"
#include "core/OutsideNames.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitCovers.h"
#include <juce_graphics/juce_graphics.h>
#include "core/FileReplace.h"

namespace dusker::kit
{
namespace
{
constexpr const char* unreadablePicture = "TOLVA CANNOT READ THAT PICTURE";
} // namespace

// Gives an empty File when the name is not a plain file name or the picture is gone, so callers
// need one check for both.
juce::File KitBuilderService::artworkFile() const
{
    if (! outside::isPlainFileName (project.art))
        return {};
    const auto file = outside::fileInside (kitFolder().getChildFile ("art"), project.art);
    return file.existsAsFile() ? file : juce::File();
}

// The picture is stored before the project is edited, so a failure leaves the project and its undo
// history untouched.
juce::Result KitBuilderService::chooseArtwork (const juce::File& picture)
{
    juce::String name;
    const auto result = storeArtwork (loadBoundedPicture (picture, 8192), kitFolder().getChildFile ("art"), name);
    if (result.failed())
        return result;
    // No sound is touched, so nothing is printed again, but the publish flag sends the kit out
    // with its new cover.
    edit ("ARTWORK", [&] (KitProject& p) { p.art = name; }, {}, true);
    return juce::Result::ok();
}

void KitBuilderService::clearArtwork()
{
    // Without this check, removing nothing would still add an undo step and clear the redo steps.
    if (project.art.isEmpty())
        return;
    edit ("REMOVE ARTWORK", [] (KitProject& p) { p.art = {}; }, {}, true);
}

juce::Result KitBuilderService::storeArtwork (const juce::Image& image, const juce::File& folder, juce::String& outName)
{
    if (! image.isValid())
        return juce::Result::fail (unreadablePicture);
    const int side = std::min (image.getWidth(), image.getHeight());
    // Centred square crop: a 3000 x 2000 picture gives side 2000 at x 500, y 0, drawn down to 1200
    // x 1200. A picture with a side below 1200 is not enlarged.
    const juce::Rectangle<int> square ((image.getWidth() - side) / 2, (image.getHeight() - side) / 2, side, side);
    const int size = std::min (side, 1200);
    juce::Image out (juce::Image::RGB, size, size, true);
    {
        juce::Graphics g (out);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, 0, 0, size, size, square.getX(), square.getY(), side, side);
    }
    if (! makeFolder (folder))
        return juce::Result::fail ("COULD NOT WRITE TO THE KIT'S FOLDER");
    // A new name for each picture means the earlier file is not overwritten, so undo can go back
    // to a name whose file is still there.
    const auto name = juce::Uuid().toString() + ".png";
    const auto target = folder.getChildFile (name);
    // Written aside and renamed, so a failure leaves no half picture behind.
    FileReplacement replacement (target);
    bool written = false;
    {
        // The stream must be closed before commit puts the file in place, hence the block around
        // it.
        auto stream = replacement.createStream();
        juce::PNGImageFormat png;
        written = stream != nullptr && png.writeImageToStream (out, *stream);
    }
    if (! written || ! replacement.commit())
        return juce::Result::fail ("COULD NOT SAVE THE PICTURE");
    outName = name;
    return juce::Result::ok();
}

UserKit KitBuilderService::toUserKit (const KitProject& project, const juce::File& kitFolder)
{
    UserKit kit;
    kit.id = project.id;
    kit.name = project.name.trim().isEmpty() ? juce::String ("UNTITLED KIT") : project.name.trim();
    kit.source = "built";
    kit.folder = kitFolder.getFullPathName();
    kit.creator = project.producer.trim();
    kit.coverDesign = project.coverDesign;
    kit.coverHue = project.coverHue;
    kit.coverRoll = project.coverRoll;
    if (outside::isPlainFileName (project.art))
    {
        const auto art = outside::fileInside (kitFolder.getChildFile ("art"), project.art);
        if (art.existsAsFile())
            kit.artwork = art.getFullPathName();
    }

    // Sounds go out in column order, leaving out columns flagged as takes. Sounds whose category
    // matches no column follow at the end instead of being lost.
    std::vector<const BuiltSound*> ordered;
    for (const auto& column : project.categories)
        if (! column.takes)
            for (const auto* sound : project.soundsIn (column.id))
                ordered.push_back (sound);
    for (const auto& sound : project.sounds)
        if (project.findCategory (sound->category) == nullptr)
            ordered.push_back (sound.get());

    for (const auto* sound : ordered)
    {
        if (sound->isBlank() || sound->category == takesId)
            continue;
        const auto file = kit::soundFile (*sound, kitFolder);
        if (! file.existsAsFile())
            continue;
        const auto* column = project.findCategory (sound->category);
        UserSample row;
        row.id = sound->id;
        row.name = sound->name;
        row.path = file.getFullPathName();
        // A sound without a column counts as percussion and gets an empty group.
        row.kind = row.kindOverride = column != nullptr ? validSoundKind (column->plays) : SoundKind::perc;
        row.role = roleForKind (row.kind);
        row.conf = 1.0f;
        row.override = -1;
        row.heard = 2;
        row.group = column != nullptr ? column->name : juce::String();
        kit.samples.push_back (row);
        // Checked after the push, so a kit holds at most maxSamples rows and the sounds last in
        // the order are the ones dropped.
        if ((int) kit.samples.size() >= UserKit::maxSamples)
            break;
    }
    return kit;
}

UserKit KitBuilderService::currentUserKit() const
{
    return toUserKit (project, kitFolder());
}

void KitBuilderService::publish (int maxWaitMs)
{
    finishPending (maxWaitMs);
    // Cleared here so the timer does not hand the same state over a second time.
    publishPending = false;
    const auto kit = currentUserKit();
    if (! kit.samples.empty() && hooks.onKitReady)
        hooks.onKitReady (kit);
}
} // namespace dusker::kit
