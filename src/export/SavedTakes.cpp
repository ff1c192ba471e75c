/*
 * Wraps a state tree with a version, a name and a save time, writes it as XML to a .ds9 file, and
 * reads such files back for listing, renaming and loading. Crates are the direct subfolders of the
 * folder the caller passes in. Nothing is cached between calls: the disk is the only shared state,
 * so a list or a name check can be outdated as soon as it is made. A take has two names, the one
 * stored in the tree and the file name that legalName derives from it, and saveTake and renameTake
 * look for clashes on both. Saving a preset replaces a file of the same name, while saving a take
 * looks for a free one.
 */
#include "export/SavedTakes.h"
#include "core/OutsideNames.h"
#include "core/SessionReader.h"
#include "core/SessionValues.h"
#include "core/TreeXml.h"
#include "core/XmlText.h"
#include <algorithm>
#include "core/FileReplace.h"
#include "core/WriteFailure.h"

namespace dusker
{
namespace
{
// Written by presetTree and looked up again by stateOf and readSavedTake, so changing one of these
// strings makes files already on disk unreadable.
const juce::Identifier presetType ("DUSKER_PRESET"), stateType ("DUSKER_STATE"), sessionType ("DUSKER_SESSION");
const juce::Identifier versionKey ("version"), nameKey ("name"), savedKey ("saved");
const juce::String extension (".ds9");

juce::String cleanName (const juce::String& text)
{
    return text.trim().substring (0, takes::maxNameLength);
}

// Compares paths and the extension only: the file need not exist, its content is not read, and any
// depth below the folder counts.
bool isInside (const juce::File& folder, const juce::File& file)
{
    return file.isAChildOf (folder) && file.hasFileExtension (extension);
}

// An empty crate name means the top folder itself.
juce::File targetFolder (const juce::File& folder, const juce::String& crate)
{
    return crate.isNotEmpty() ? outside::fileInside (folder, takes::legalName (crate)) : folder;
}

juce::ValueTree presetTree (const juce::String& name, const juce::ValueTree& state)
{
    juce::ValueTree tree (presetType);
    tree.setProperty (versionKey, 1, nullptr);
    tree.setProperty (nameKey, name, nullptr);
    tree.setProperty (savedKey, juce::Time::getCurrentTime().toISO8601 (true), nullptr);
    // A ValueTree has one parent at most, so a copy is attached and the caller's tree stays where
    // it is.
    tree.appendChild (state.createCopy(), nullptr);
    return tree;
}

// An invalid tree gives no XML and so an empty string, which callers treat as a failure before any
// file is touched.
juce::String xmlText (const juce::ValueTree& tree)
{
    const auto xml = tree.createXml();
    return xml != nullptr ? xml->toString() : juce::String();
}

ExclusiveWrite writeNew (const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating zero, which must not reach the file: "abc" measures 4 and
    // 3 bytes are written.
    return writeNewFile (file, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

// Lower-cased names of every entry in the folder, and the names inside the readable takes.
juce::StringArray takenNames (const juce::File& folder, const juce::File& excluded)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto& f = entry.getFile();
        // A rename passes the take's own file here, so that its present name does not count as a
        // clash with itself.
        if (f == excluded)
            continue;
        names.add (f.getFileName().toLowerCase());
        // The stored name can differ from the file name, for instance after the file was renamed
        // in a file browser, so both are taken.
        if (f.hasFileExtension (extension))
            if (const auto xml = takes::readXmlFile (f))
                names.add (xml->getStringAttribute (nameKey).trim().toLowerCase());
    }
    return names;
}

// Fills the entry only once the tree type and the session have been read; on false it is left as
// it came.
bool readSavedTake (const juce::File& file, const juce::String& crate, takes::SavedTake& entry)
{
    const auto xml = takes::readXmlFile (file);
    if (xml == nullptr)
        return false;
    const auto tree = treexml::read (*xml);
    if (! tree.hasType (presetType))
        return false;
    const auto state = tree.getChildWithName (stateType);
    SessionState session;
    if (! readSession (state.getChildWithName (sessionType), session))
        return false;

    entry.file = file;
    entry.crate = crate;
    entry.name = tree.hasProperty (nameKey) ? tree[nameKey].toString() : file.getFileNameWithoutExtension();
    for (const auto& group : state)
    {
        // The tempo is the first child with the id "bpm" in any group of the state. The inner
        // break leaves just that group, so the flag ends the outer loop; with no such child the
        // entry keeps its default.
        bool found = false;
        for (const auto& child : group)
            if (child["id"].toString() == "bpm")
            {
                entry.bpm = sessionvalue::readDouble (child, "value", 90.0);
                found = true;
                break;
            }
        if (found)
            break;
    }
    entry.modified = file.getLastModificationTime();
    // The session is local and done with here; from this line on the pattern must be read from the
    // entry.
    entry.pattern = std::move (session.pattern);
    entry.lanes = (int) entry.pattern.lanes.size();
    // Bars are held to 1..4, so a stored 0 gives 16 steps, 3 gives 48 and 9 gives 64.
    const int steps = std::min (std::max ((int) entry.pattern.bars, 1), 4) * 16;
    for (const auto& lane : entry.pattern.lanes)
    {
        // The role indexes the preview rows, so one outside 0..13 is drawn in towards the nearest
        // row: 20 lands in row 13.
        const int role = juce::jlimit (0, 13, (int) lane.role);
        for (int s = 0; s < steps; ++s)
            for (const auto& hit : lane.steps[(size_t) s])
            {
                ++entry.hits;
                // The preview folds all bars onto one: a hit on step 35 goes to column 35 % 16 =
                // 3, beside those of steps 3 and 19. The hit count still covers each one.
                entry.preview[(size_t) role][(size_t) (s % 16)].push_back (hit);
            }
    }
    return true;
}

// Looks at this folder alone, not below it, and leaves out files that readSavedTake refuses
// without reporting them.
void listSavedIn (const juce::File& folder, const juce::String& crate, std::vector<takes::SavedTake>& list)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*" + extension, juce::File::findFiles))
    {
        takes::SavedTake take;
        if (readSavedTake (entry.getFile(), crate, take))
            list.push_back (std::move (take));
    }
}
} // namespace

// Only builds the path; the folder is made when something is saved into it.
juce::File presetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Quorrel Audio")
        .getChildFile ("TOLVA")
        .getChildFile ("Presets");
}

namespace takes
{
// Can return an empty string, which callers have to check before they build a path. Dropping
// leading dots turns "..", which would name the parent folder, into nothing. The last trim comes
// after the cuts because a cut can leave a space at the end.
juce::String legalName (const juce::String& text)
{
    auto name = juce::File::createLegalFileName (text.trim());
    while (name.startsWithChar ('.'))
        name = name.substring (1);
    // Cut in bytes too: 64 characters of another script pass the file system's limit.
    return outside::withinBytes (name.substring (0, maxNameLength), outside::maxStemBytes).trim();
}

juce::ValueTree stateTreeFor (const juce::String& name, const juce::ValueTree& state)
{
    return presetTree (cleanName (name), state);
}

// Gives an invalid tree for a wrong type, a missing or different version, or no state child, so
// callers need just isValid().
juce::ValueTree stateOf (const juce::ValueTree& tree)
{
    if (! tree.hasType (presetType) || ! tree.hasProperty (versionKey))
        return {};
    const auto version = tree[versionKey].toString().trim();
    // getIntValue alone would read "1.5" or "1x" as 1, hence the digits test. An empty version
    // passes that test but reads as 0 and is refused.
    if (! version.containsOnly ("0123456789") || version.getIntValue() != 1)
        return {};
    return tree.getChildWithName (stateType);
}

std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file)
{
    // The qualifier is needed: inside takes the plain name finds the one-argument function above
    // and hides the outer one.
    return dusker::readXmlFile (file, maxFileBytes);
}

juce::ValueTree readState (const juce::File& file)
{
    const auto xml = readXmlFile (file);
    return xml != nullptr ? stateOf (treexml::read (*xml)) : juce::ValueTree();
}

juce::Result writeTakeFile (const juce::ValueTree& savedTake, const juce::File& file)
{
    // The same check that reading applies, so a tree that readState would turn down is not
    // written.
    if (! stateOf (savedTake).isValid())
        return juce::Result::fail ("Not a saved take");
    if (const auto made = makeFolder (file.getParentDirectory()); made.failed())
        return made;
    const auto xml = savedTake.createXml();
    if (xml == nullptr || ! replaceFileXml (file, *xml))
        return juce::Result::fail ("Could not write " + file.getFileName());
    return juce::Result::ok();
}

// The cleaned name goes into the tree, its legal form becomes the file name: "A/B" is stored as
// typed in AB.ds9. An existing file of that name is replaced. The written file is reported on
// success only.
juce::Result savePreset (const juce::File& folder, const juce::String& name, const juce::String& crate,
                         const juce::ValueTree& state, juce::File* written)
{
    const auto clean = cleanName (name);
    if (clean.isEmpty())
        return juce::Result::fail ("Name this preset first");
    const auto legal = legalName (clean);
    if (legal.isEmpty())
        return juce::Result::fail ("That name has no letters or numbers in it");
    if (! state.isValid())
        return juce::Result::fail ("There is nothing to save yet");
    const auto target = targetFolder (folder, crate);
    if (const auto made = makeFolder (target); made.failed())
        return made;
    const auto file = outside::fileInside (target, legal + extension);
    const auto xml = presetTree (clean, state).createXml();
    if (xml == nullptr || ! replaceFileXml (file, *xml))
        return juce::Result::fail (couldNotWriteTo (target));
    if (written != nullptr)
        *written = file;
    return juce::Result::ok();
}

juce::Result saveTake (const juce::File& folder, const juce::String& name, const juce::String& crate,
                       const juce::ValueTree& state, juce::File* written)
{
    const auto clean = cleanName (name);
    if (legalName (clean).isEmpty())
        return juce::Result::fail ("Name this take first");
    if (! state.isValid())
        return juce::Result::fail ("There is nothing to save yet");
    const auto target = targetFolder (folder, crate);
    if (const auto made = makeFolder (target); made.failed())
        return made;
    const auto taken = takenNames (target, {});
    // Tries the plain name first, then "Name 2", "Name 3" and so on, until one is free.
    for (int i = 1; i <= 10000; ++i)
    {
        const juce::String suffix = i == 1 ? juce::String() : " " + juce::String (i);
        // The name is shortened to make room for the number: with a limit of 64, " 12" leaves 61
        // characters. Trimming the end avoids two spaces when the cut falls after one.
        const auto candidate = clean.substring (0, maxNameLength - suffix.length()).trimEnd() + suffix;
        const auto fileName = legalName (candidate) + extension;
        if (taken.contains (fileName.toLowerCase()) || taken.contains (candidate.toLowerCase()))
            continue;
        // Built anew for each candidate, because the numbered name is stored in the tree as well.
        const auto text = xmlText (presetTree (candidate, state));
        if (text.isEmpty())
            return juce::Result::fail ("Could not save this take");
        const auto file = outside::fileInside (target, fileName);
        switch (writeNew (file, text))
        {
            case ExclusiveWrite::written:
                if (written != nullptr)
                    *written = file;
                return juce::Result::ok();
            // The file appeared after the names were collected; continue moves the for loop on to
            // the next number instead of overwriting it.
            case ExclusiveWrite::exists: continue;
            case ExclusiveWrite::failed: return juce::Result::fail (couldNotWriteTo (target));
        }
    }
    return juce::Result::fail ("Too many takes use this name. Choose another name.");
}

juce::Result renameTake (const juce::File& folder, const juce::File& file, const juce::String& newName,
                         juce::File* renamed)
{
    if (! isInside (folder, file) || ! readState (file).isValid())
        return juce::Result::fail ("That is not one of your saved takes");
    const auto clean = cleanName (newName);
    if (legalName (clean).isEmpty())
        return juce::Result::fail ("Name this take first");
    auto target = outside::fileInside (file.getParentDirectory(), legalName (clean) + extension);
    const auto taken = takenNames (file.getParentDirectory(), file);
    const juce::String exists ("A take with that name already exists in this crate");
    if (taken.contains (target.getFileName().toLowerCase()) || taken.contains (clean.toLowerCase()))
        return juce::Result::fail (exists);
    // When only the case changes, as from "kick" to "Kick", the take is rewritten in place: the
    // stored name changes and the file keeps its spelling. On a disk that ignores case the
    // exclusive write would otherwise meet the take's own file.
    if (target.getFullPathName().equalsIgnoreCase (file.getFullPathName()))
        target = file;

    const auto xml = readXmlFile (file);
    if (xml == nullptr)
        return juce::Result::fail ("Could not read this take");
    auto tree = treexml::read (*xml);
    tree.setProperty (nameKey, clean, nullptr);
    const auto text = xmlText (tree);
    const juce::String failed ("Could not rename this take");
    if (text.isEmpty())
        return juce::Result::fail (failed);
    // Read before anything is written and put back at the end, since listSaved sorts by this time
    // and a rename should not move the take to the top.
    const auto modified = file.getLastModificationTime();

    if (target == file)
    {
        if (! replaceFileText (file, text))
            return juce::Result::fail (failed);
    }
    else
    {
        // The new file is written before the old one is deleted, so a failed write leaves the take
        // untouched.
        switch (writeNew (target, text))
        {
            case ExclusiveWrite::exists: return juce::Result::fail (exists);
            case ExclusiveWrite::failed: return juce::Result::fail (failed);
            case ExclusiveWrite::written: break;
        }
        if (! file.deleteFile())
        {
            // The old file could not be removed, so the new one is taken back to avoid a
            // duplicate.
            target.deleteFile();
            return juce::Result::fail (failed);
        }
    }
    target.setLastModificationTime (modified);
    if (renamed != nullptr)
        *renamed = target;
    return juce::Result::ok();
}

bool deleteSaved (const juce::File& folder, const juce::File& file)
{
    if (! isInside (folder, file))
        return false;
    if (! file.exists())
        return true;
    // Permanent deletion is tried only when the trash refuses. The last test counts a file that
    // has vanished meanwhile as deleted.
    return file.moveToTrash() || file.deleteFile() || ! file.exists();
}

std::vector<SavedTake> listSaved (const juce::File& folder)
{
    std::vector<SavedTake> list;
    if (! folder.isDirectory())
        return list;
    listSavedIn (folder, {}, list);
    // One level of subfolders is listed; takes nested deeper do not appear.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        listSavedIn (entry.getFile(), entry.getFile().getFileName(), list);
    // Takes saved at the same moment keep one order: by name (case-sensitive), then by path.
    std::sort (list.begin(), list.end(), [] (const SavedTake& a, const SavedTake& b) {
        // Newest first.
        if (a.modified != b.modified)
            return a.modified > b.modified;
        if (const int byName = a.name.compare (b.name); byName != 0)
            return byName < 0;
        return a.file.getFullPathName().compare (b.file.getFullPathName()) < 0;
    });
    return list;
}

juce::StringArray listCrates (const juce::File& folder)
{
    juce::StringArray crates;
    if (! folder.isDirectory())
        return crates;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        crates.add (entry.getFile().getFileName());
    crates.sort (true);
    return crates;
}

juce::Result createCrate (const juce::File& folder, const juce::String& crate)
{
    const auto legal = legalName (crate);
    if (legal.isEmpty())
        return juce::Result::fail ("Name the crate first");
    const auto target = outside::fileInside (folder, legal);
    if (target.isDirectory())
        return juce::Result::fail (legal.toUpperCase() + " already exists");
    return makeFolder (target);
}

juce::Result fileIntoCrate (const juce::File& folder, const juce::File& file, const juce::String& crate)
{
    if (! isInside (folder, file))
        return juce::Result::fail ("That is not one of your presets");
    const auto target = targetFolder (folder, crate);
    if (const auto made = makeFolder (target); made.failed())
        return made;
    const auto destination = target.getChildFile (file.getFileName());
    // Must come before the exists test, which would find the file itself and report a clash. An
    // empty crate name moves a take back to the top folder.
    if (destination == file)
        return juce::Result::ok();
    // moveFileTo deletes a file already at the destination, so this test is what keeps the other
    // take.
    if (destination.exists())
        return juce::Result::fail ("A groove named " + file.getFileNameWithoutExtension() + " already exists in that crate.");
    if (! file.moveFileTo (destination))
        return juce::Result::fail ("Could not file " + file.getFileName());
    return juce::Result::ok();
}

bool removeCrate (const juce::File& folder, const juce::String& crate)
{
    const auto legal = legalName (crate);
    const auto target = outside::fileInside (folder, legal);
    // A folder is not a child of itself, so the top folder cannot be removed as a crate.
    if (legal.isEmpty() || ! target.isDirectory() || ! target.isAChildOf (folder))
        return false;
    // Any entry blocks removal, hidden files and subfolders included, not just takes.
    if (target.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") > 0)
        return false;
    return target.deleteFile() && ! target.exists();
}
} // namespace takes
} // namespace dusker
