/*
 * Works out the folders for exports, save staging and take bounces, and the names of files in
 * them. exportFolder answers per thread: an ExportsInto redirects it while it lives, whereas save
 * staging and its sweep stay with the data root's folder. An empty data root gives an empty file
 * for these data folders.
 */
#include "export/ExportNames.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/StagingFolders.h"

namespace dusker
{
namespace
{
constexpr const char* saveStagingPrefix = ".save-";
thread_local juce::File exportsInto;

juce::File dataExportFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Export");
}
} // namespace

juce::File exportFolder()
{
    return exportsInto != juce::File() ? exportsInto : dataExportFolder();
}

// Remembers the folder in force before, so nested ones unwind; they must end in reverse order, on
// the thread that made them.
ExportsInto::ExportsInto (const juce::File& folder) : previous (exportsInto)
{
    exportsInto = folder;
}

ExportsInto::~ExportsInto()
{
    exportsInto = previous;
}

juce::File makeSaveStaging()
{
    const auto folder = dataExportFolder();
    const auto staging = folder == juce::File() ? juce::File() : folder.getChildFile (stagingFolderName (saveStagingPrefix));
    return staging != juce::File() && makeFolder (staging) ? staging : juce::File();
}

int sweepStaleSaveStaging()
{
    return sweepStaleStagingFolders (dataExportFolder(), saveStagingPrefix);
}

juce::File takeBounceFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Cache").getChildFile ("Take bounces");
}

juce::String exportFileStem (const juce::String& name)
{
    // Trimming follows the filter, so "# Lead" becomes "lead" and not "_lead".
    auto kept = name.retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_")
                    .trim()
                    .replaceCharacter (' ', '_')
                    .toLowerCase();
    // Two stems, a tempo and an id make one name: each is held well inside the name limit.
    kept = kept.substring (0, 80);
    return kept.isEmpty() ? juce::String ("loop") : kept;
}

juce::String tempoText (double bpm)
{
    return juce::String (bpm, 3);
}

juce::String freshExportId()
{
    return juce::Uuid().toString().toLowerCase();
}

// With "loop" taken it tries "loop2"; with "loop2" taken, "loop2_2", since "loop22" would read as
// 22. The name is free only when looked at: nothing reserves it.
juce::File firstFreeExportFile (const juce::File& folder, const juce::String& stem, const juce::String& extension)
{
    auto candidate = folder.getChildFile (stem + extension);
    if (! candidate.exists())
        return candidate;
    const juce::String joint = stem.isNotEmpty() && juce::CharacterFunctions::isDigit (stem.getLastCharacter()) ? "_" : "";
    for (int n = 2;; ++n)
    {
        candidate = folder.getChildFile (stem + joint + juce::String (n) + extension);
        if (! candidate.exists())
            return candidate;
    }
}
} // namespace dusker
