/*
 * Picks the folder and file name a save dialog proposes. rememberFolder sets one static folder
 * that proposedFolder tries first, so it lasts as long as the process. humanFileName works apart
 * from that, dropping the machine-made words of a stem.
 */
#include "ui/takes/SaveFolders.h"

namespace dusker::exportsave
{
namespace
{
// Message thread only: the dialogs open and answer there.
juce::File& lastFolder()
{
    static juce::File folder;
    return folder;
}

bool isIdToken (const juce::String& word)
{
    // The length keeps short words that happen to be hex, such as "decade".
    return word.length() >= 16 && word.containsOnly ("0123456789abcdefABCDEF");
}

bool isTempoToken (const juce::String& word)
{
    return word.endsWithIgnoreCase ("bpm") && word.dropLastCharacters (3).containsOnly ("0123456789.")
           && word.length() > 3;
}
} // namespace

juce::File proposedFolder (juce::File::SpecialLocationType preferred)
{
    // Checked at each call, as the folder may have gone since.
    if (lastFolder().isDirectory())
        return lastFolder();
    const auto usual = juce::File::getSpecialLocation (preferred);
    if (usual != juce::File() && (usual.isDirectory() || usual.createDirectory().wasOk()))
        return usual;
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void rememberFolder (const juce::File& chosen, bool isFolder)
{
    const auto folder = isFolder ? chosen : chosen.getParentDirectory();
    if (folder.isDirectory())
        lastFolder() = folder;
}

juce::String humanFileName (const juce::String& stem, double bpm)
{
    juce::StringArray words;
    words.addTokens (stem, "_ ", {});
    juce::StringArray kept;
    bool afterId = false;
    for (const auto& word : words)
    {
        const bool id = isIdToken (word);
        // A number right after an id is the program's generation count, not the user's.
        const bool generation = afterId && word.containsOnly ("0123456789");
        // Stays set through a run of numbers: after an id, "3" and "4" both go, and "mix" ends the
        // run.
        afterId = id || (afterId && generation);
        if (word.isEmpty() || id || generation || isTempoToken (word))
            continue;
        kept.add (word.substring (0, 1).toUpperCase() + word.substring (1));
    }
    if (bpm > 0.0)
        kept.add (juce::String (juce::roundToInt (bpm)) + " BPM");
    // Reached with no words and no tempo; at 92 the result would be "92 BPM".
    return kept.isEmpty() ? juce::String ("Loop") : kept.joinIntoString (" ");
}
} // namespace dusker::exportsave
