/*
 * Builds a kit folder out of named audio takes and collects the names of kits on disk. A build
 * writes raw and printed WAVs, an optional picture and the project XML into a staging folder
 * inside the root, then moves that folder to its final name. Its last step renames build.xml.part
 * to build.xml, and the code takes a kit as finished only when build.xml exists. Asking again for
 * a finished kit therefore reads it back instead of building it.
 */
#include "kitbuilder/PhoneKits.h"
#include "core/OutsideNames.h"
#include "core/OwnFolders.h"
#include "core/TreeXml.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitCovers.h"
#include "core/FileReplace.h"

namespace dusker::kit
{
namespace
{
constexpr const char* noTakes = "A KIT WITH NO TAKES";
constexpr const char* cannotWrite = "COULD NOT WRITE TO THE KITS FOLDER";
constexpr const char* cannotRead = "COULD NOT READ A TAKE OF THE KIT";
constexpr const char* cannotSaveTake = "COULD NOT SAVE A TAKE OF THE KIT";
constexpr const char* cannotSave = "COULD NOT SAVE THE KIT";

bool readInto (const juce::File& kitFolder, KitProject* out)
{
    // A caller that passes no project only wants to know that the kit exists, so the XML is not
    // parsed.
    if (out == nullptr)
        return true;
    const auto xml = readKitXml (kitFolder.getChildFile ("build.xml"));
    return xml != nullptr && KitProject::fromValueTree (treexml::read (*xml), *out, kitFolder);
}

void addName (juce::StringArray& names, const juce::String& name)
{
    // The comparison ignores case and outer spaces: after "Drums", the name " drums " adds nothing
    // and the first spelling stays.
    if (! names.contains (name.trim(), true))
        names.add (name.trim());
}
} // namespace

bool isValidPhoneKitId (const juce::String& id)
{
    // With no dots or separators allowed, the id cannot form a path or name a parent folder.
    return id.length() >= 1 && id.length() <= 64
           && id.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_");
}

// A kit whose id equals excludeId is left out, so its own name does not count as taken.
juce::StringArray existingKitNames (const juce::File& userKitsFolder, const juce::File& builtKitsFolder,
                                    const juce::String& excludeId)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (userKitsFolder, false, "*.tolvakit", juce::File::findFiles))
        if (const auto xml = readKitXml (entry.getFile()); xml != nullptr && xml->getStringAttribute ("id") != excludeId)
            addName (names, xml->getStringAttribute ("name"));
    // Staging folders fall out here as well, because they hold build.xml.part and not build.xml.
    for (const auto& entry : juce::RangedDirectoryIterator (builtKitsFolder, false, "*", juce::File::findDirectories))
        if (const auto xml = readKitXml (entry.getFile().getChildFile ("build.xml"));
            xml != nullptr && xml->hasTagName ("BUILT_KIT") && xml->getStringAttribute ("id") != excludeId)
            addName (names, xml->getStringAttribute ("name"));
    names.sort (true);
    return names;
}

juce::Result buildKitFromTakes (const juce::File& root, const TakeKitRequest& request, const NameTaken& isTaken,
                                KitProject* out, const SoundRenderer& render)
{
    // The id arrives from the network: it becomes a folder name only when it is plain.
    if (! isValidPhoneKitId (request.id))
        return juce::Result::fail (cannotSave);
    const auto kitId = "user.built." + request.id;
    const auto kitFolder = childFile (root, kitId);
    if (! kitFolder.isAChildOf (root))
        return juce::Result::fail (cannotSave);
    // A repeated request with a finished id gets the stored kit; its name, takes and picture are
    // not looked at.
    if (kitFolder.getChildFile ("build.xml").existsAsFile())
        return readInto (kitFolder, out) ? juce::Result::ok() : juce::Result::fail (cannotSave);
    if (request.takes.empty())
        return juce::Result::fail (noTakes);
    if (! makeFolder (root))
        return juce::Result::fail (cannotWrite);

    // Staging lies beside the final folder, so the later move stays within one parent, and the
    // random suffix keeps two builds of the same id apart.
    const auto staging = root.getChildFile (".phone-" + request.id + "-"
                                            + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    if (! staging.isAChildOf (root) || ! makeFolder (staging.getChildFile ("raw")))
    {
        staging.deleteRecursively();
        return juce::Result::fail (cannotWrite);
    }
    // For use once staging exists: every early exit from here to the move goes through it, so no
    // half-built folder is left behind.
    const auto fail = [&] (const char* message) {
        if (staging.isAChildOf (root))
            staging.deleteRecursively();
        return juce::Result::fail (message);
    };

    KitProject project;
    project.id = kitId;
    project.name = newKitName (request.name, isTaken);
    project.producer = request.producer.trim().substring (0, 48);
    for (const auto& take : request.takes)
    {
        const auto* column = project.findCategory (take.category);
        // A take for an unknown column, or for one whose takes flag is set, is skipped without an
        // error. If that leaves no sound at all, the build ends with noTakes below.
        if (column == nullptr || column->takes)
            continue;
        auto sample = readAudioFile (take.file);
        // Written as a negated comparison so that a NaN sample rate is refused along with zero and
        // negative ones.
        if (sample == nullptr || sample->buffer.getNumSamples() <= 0 || ! (sample->sampleRate > 0.0))
            return fail (cannotRead);
        const double limit = (soundKindRow (column->plays).flags & kindflag::ambient) != 0 ? 20.0 : 12.0;
        truncate (*sample, limit);
        const auto label = take.name.trim().isNotEmpty() ? take.name.trim() : column->one;
        sample->name = label;
        const auto rawFile = outside::fileInside (staging.getChildFile ("raw"), rawFileName (label));
        if (! writeWav (*sample, rawFile, 32, {}))
            return fail (cannotSaveTake);

        const auto columnId = column->id;
        auto* sound = project.makeSound (columnId, project.countIn (columnId));
        sound->name = project.uniqueName (label, sound->id);
        sound->lane.name = sound->name;
        sound->raw[0] = rawFile.getFileName();
        sound->label[0] = label;
        sound->asIs = true;
        // Bound to the final folder although the files still lie in staging, since the sound's
        // paths must hold after the move.
        BuiltSound::bindRawFiles (*sound, kitFolder);
        // Only a sound with a normalised first layer gets a printed file; without a renderer,
        // renderAsIs makes it.
        if (sound->lane.norm[0])
        {
            RenderInput input;
            input.lane = sound->lane;
            input.layers[0] = sample;
            input.maxSeconds = limit;
            input.asIs = sound->asIs;
            const auto printed = render != nullptr ? render (input) : renderAsIs (input);
            if (printed == nullptr || ! writeWav (*printed, soundFile (*sound, staging), 24, {}))
                return fail (cannotSaveTake);
        }
    }
    if (project.sounds.empty())
        return fail (noTakes);

    // The picture is optional: when it cannot be stored, the kit is built without one.
    if (request.art != juce::File() && request.art.existsAsFile())
    {
        juce::String stored;
        if (KitBuilderService::storeArtwork (loadBoundedPicture (request.art, 8192), staging.getChildFile ("art"), stored)
                .wasOk())
            project.art = stored;
    }

    const auto xml = project.toValueTree().createXml();
    if (xml == nullptr || ! replaceFileXml (staging.getChildFile ("build.xml.part"), *xml))
        return fail (cannotSave);
    if (kitFolder.isDirectory() && ! kitFolder.getChildFile ("build.xml").existsAsFile())
        kitFolder.deleteRecursively(); // the remains of a build that did not finish
    if (staging.moveFileTo (kitFolder))
    {
        // This rename completes the kit. Staging no longer exists under its old name, so a failure
        // removes the final folder directly instead of calling fail.
        if (! kitFolder.getChildFile ("build.xml.part").moveFileTo (kitFolder.getChildFile ("build.xml")))
        {
            kitFolder.deleteRecursively();
            return juce::Result::fail (cannotSave);
        }
        // Reading the project back from disk gives the caller the same result as a repeated
        // request would.
        return readInto (kitFolder, out) ? juce::Result::ok() : juce::Result::fail (cannotSave);
    }
    if (kitFolder.getChildFile ("build.xml").existsAsFile())
    {
        fail (cannotSave); // another build of this kit finished first: read that one
        // The second call returns at the build.xml check near the top, so nothing is built twice.
        return buildKitFromTakes (root, request, isTaken, out, render);
    }
    return fail (cannotSave);
}
} // namespace dusker::kit
