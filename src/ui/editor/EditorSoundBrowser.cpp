/*
 * Connects the sound browser page to the library model it shows and to the processor's sound
 * preview. Clicks go from the page's callbacks into library operations, and a rebuilt model comes
 * back through onRebuilt, which has the page take up the new results. Showing the page refreshes
 * the library and rebuilds the rows before it becomes visible, while hiding it leaves the model as
 * it is.
 */
#include "ui/editor/EditorSoundBrowser.h"

#include "processor/DuskerProcessor.h"
#include "ui/editor/EditorLibrary.h"

namespace dusker
{
EditorSoundBrowser::EditorSoundBrowser (DuskerProcessor& p, EditorLibrary& lib)
    : dusker (p), library (lib), browserPage (lib.browser())
{
    auto& model = library.browser();
    model.onRebuilt = [this] { browserPage.resultsChanged(); };
    browserPage.onUseKit = [this] (const juce::String& key) { library.useKit (key); };
    browserPage.onToggleStar = [this] (const juce::String& key) {
        // The new state is the opposite of what the model holds at the time of the click, so the
        // page passes just the key.
        library.starKit (key, ! library.browser().starredKits.contains (key));
    };
    browserPage.onDownload = [this] (const juce::String& packId) {
        if (auto* downloads = library.downloads())
            downloads->startPackDownload (packId);
    };
    browserPage.onAudition = [this] (int soundIndex) {
        const auto& sounds = library.browser().sounds;
        const auto& choices = library.soundChoices();
        if (! juce::isPositiveAndBelow (soundIndex, (int) sounds.size()))
            return;
        // A row holds an index into the library's choices, not the sound itself, so both indexes
        // are checked before use.
        const int choice = sounds[(size_t) soundIndex].choice;
        // The rows and the choices are rebuilt apart; a stale index plays nothing.
        if (! juce::isPositiveAndBelow (choice, (int) choices.size()))
            return;
        const auto& picked = choices[(size_t) choice];
        // An installed pack plays from its file; a catalogue pack from its downloaded copy.
        const auto file = dusker.library.packFile (picked.packId);
        if (file.existsAsFile())
            dusker.samplePreview.request (file, picked.sampleId);
        else
            dusker.previewCatalogueSound (picked.packId, picked.sampleId);
    };
}

void EditorSoundBrowser::show (bool on, juce::Rectangle<int> area)
{
    if (on)
    {
        library.refreshLibrary();
        library.browser().rebuild (false);
        browserPage.setBounds (area);
        browserPage.toFront (false);
    }
    browserPage.setVisible (on);
}

bool EditorSoundBrowser::escape()
{
    // A hidden page leaves its open kit alone and reports the key as unused.
    if (! browserPage.isVisible() || library.browser().openKitKey.isEmpty())
        return false;
    library.browser().closeKit();
    return true;
}
} // namespace dusker
