// Sending takes as a take pack: the SEND key opens the card on the row's takes, every change of
// the choice asks the builder for a new pack, and the built zip is dragged out or saved.
#include "core/AppSettings.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/generator/LoopRoller.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/takes/SaveFolders.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker::editor
{
// Connects the card, the pack builder and the overlay chain. The builder belongs to the processor
// and reports through the call set here, while the card only shows its state and asks for builds.
void TakesSection::wireTakePacks()
{
    packCard.onChange = [this] { requestPackBuild(); };
    packCard.onSave = [this] { savePackAs(); };
    packCard.builtFile = [this]
    {
        // An empty path tells the card there is nothing to drag yet; a path is given only once the
        // builder is done.
        auto& builder = dusker.getTakePackBuilder();
        return builder.state.load() == takepack::Builder::done ? builder.result().getFullPathName() : juce::String();
    };
    packCard.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    // Closing the card also ends the sending marks on the row's takes and cancels a build that
    // nobody is waiting for.
    packCard.onDismiss = [this]
    {
        shell.pattern().showTakesSending (false);
        dusker.getTakePackBuilder().cancel();
    };
    dusker.setTakePackBuilderCall ([this]
    {
        if (! packCard.isVisible())
            return;
        auto& builder = dusker.getTakePackBuilder();
        const int state = builder.state.load();
        packCard.message = builder.message();
        // Done and failed pass through with the builder's own numbers, so the card must use the
        // same values for them. Building is translated by name, and any other state shows as idle.
        packCard.state = state == takepack::Builder::done || state == takepack::Builder::failedBuild ? state
                         : state == takepack::Builder::building ? TakePackCard::building
                                                                : TakePackCard::idle;
        packCard.repaint();
    });
    // The chain gets a test for whether the card is open and a way to close it, so it can treat
    // the card like its other panels.
    shell.overlayChain().add ({ [this] { return packCard.isVisible(); }, [this] { packCard.dismiss(); },
                                OverlayChain::panelPopoverRank });
}

void TakesSection::sendRowAsPack (juce::Rectangle<int> anchor)
{
    // An empty row sends the live loop as its first take.
    ensureFirstTake (dusker, false);
    // The take being edited is stored before getTakes() is read, so the pack holds its present
    // state and not the one last stored.
    dusker.storeCurrentTake();
    openTakePackCard (dusker.getTakes(), true, takesPackTitle(), anchor);
}

// Opens the card on any list of takes. Those from the row are labelled by number, others by
// display name, and all of them start ticked.
void TakesSection::openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title,
                                     juce::Rectangle<int> anchor)
{
    if (takes.empty())
    {
        shell.showCaption ("NO TAKES TO SEND");
        return;
    }
    shell.overlays().dismissOverlays (&packCard);
    shell.overlays().inkMenu().dismiss();
    // The takes stay here while the card is open. Its entries are made in the same order, so a
    // ticked index on the card is also an index into takesToSend.
    takesToSend = std::move (takes);
    std::vector<TakePackCard::SendTake> entries;
    for (const auto& take : takesToSend)
        entries.push_back ({ fromRow ? juce::String (take.number) : take.displayName(),
                             std::make_shared<const PatternModel> (take.pattern), true });
    packCard.open (std::move (entries), fromRow, title, artistName(), anchor);
    packCard.toFront (true);
    shell.pattern().showTakesSending (fromRow);
    // Comes after the card is open, because requestPackBuild() returns at once for a hidden card
    // and reads the ticks, name and cover from it.
    requestPackBuild();
}

// Runs when the card opens and on every change to it, each time sending the whole choice again.
// With takes 0 and 2 ticked out of three, the new pack holds those two in the card's order.
void TakesSection::requestPackBuild()
{
    if (! packCard.isVisible())
        return;
    std::vector<Take> chosen;
    for (int i : packCard.tickedTakes())
        if (i < (int) takesToSend.size())
            chosen.push_back (takesToSend[(size_t) i]);
    packCard.message.clear();
    if (chosen.empty())
    {
        // With nothing ticked there is no pack to build, so the build of the former choice is
        // cancelled and the card goes idle.
        dusker.getTakePackBuilder().cancel();
        packCard.state = TakePackCard::idle;
        packCard.repaint();
        return;
    }
    packCard.state = TakePackCard::building;
    packCard.repaint();
    dusker.getTakePackBuilder().request (dusker.saveTakePack (chosen, packCard.name, artistName(), packCard.coverFile));
}

// Copies the built zip to a chosen place. The File is taken before the dialog opens, so a later
// change on the card does not alter which file is copied.
void TakesSection::savePackAs()
{
    const auto built = dusker.getTakePackBuilder().result();
    if (! built.existsAsFile())
        return;
    exportsave::Ask ask;
    ask.title = "Save the take pack";
    ask.initial = exportsave::proposedFolder (juce::File::userDesktopDirectory)
                      .getChildFile (exportsave::humanFileName (built.getFileNameWithoutExtension(), 0.0) + built.getFileExtension());
    ask.pattern = "*.zip";
    auto editor = shell.window().watch();
    chooseExportTarget (ask, [this, built, editor] (const juce::File& chosen)
    {
        if (chosen == juce::File())
            return;
        // The copy and the remembered folder need nothing from the editor, so they go ahead even
        // if its window has closed. Only the caption needs it, and is skipped then.
        const bool ok = exportsave::copyTo ({ built }, chosen, false);
        if (ok)
            exportsave::rememberFolder (chosen, false);
        if (editor != nullptr)
            shell.showCaption (ok ? "SAVED " + chosen.getFileName().toUpperCase() : "COULD NOT SAVE IT THERE");
    });
}

juce::String TakesSection::artistName() const
{
    // Only a name the user gave: an account's e-mail address is never put on a pack unasked.
    return AppSettings::load().artistName.trim();
}

juce::String TakesSection::takesPackTitle() const
{
    // The artist name "Mo" gives "Mo's takes"; without one the title is "My takes".
    const auto artist = artistName();
    return artist.isNotEmpty() ? artist + "'s takes" : juce::String ("My takes");
}
} // namespace dusker::editor

namespace dusker::editor
{
// Returns true as soon as one file looks like a take pack, before any is opened, so true means the
// files were taken on and not that a pack was kept. Other files in the list are ignored.
bool TakesSection::importTakePacks (const juce::StringArray& files)
{
    juce::Array<juce::File> packs;
    for (const auto& path : files)
        if (takepack::looksLikeTakePack (juce::File (path)))
            packs.add (juce::File (path));
    if (packs.isEmpty())
        return false;
    shell.showCaption ("OPENING THE PACK");
    // Packs are opened only through the opener, which bounds members, sizes and paths.
    const auto incoming = dusker.getTakePackShelf().folder.getChildFile (".incoming");
    auto editor = shell.window().watch();
    // Unpacking can take long, so it runs on its own thread with copies of the file list and
    // folder. Members are used again only in the message thread's callback, after the editor
    // check.
    juce::Thread::launch ([this, editor, packs, incoming]
    {
        auto results = std::make_shared<std::vector<takepack::OpenedPack>>();
        for (const auto& file : packs)
            results->push_back (takepack::openPack (file, incoming, takepack::defaultUnpackLimit));
        juce::MessageManager::callAsync ([this, editor, results]
        {
            if (editor == nullptr)
            {
                // With the editor gone nobody will keep these packs, so their unpacked folders are
                // deleted instead of being left in the incoming folder.
                for (const auto& r : *results)
                    if (r.folder.isDirectory())
                        r.folder.deleteRecursively();
                return;
            }
            finishTakePackImport (std::move (*results));
        });
    });
    return true;
}

// Moves the unpacked packs onto the shelf, then tells the outcome in one caption. It changes the
// shelf and the view caches, so it belongs on the message thread.
void TakesSection::finishTakePackImport (std::vector<takepack::OpenedPack> results)
{
    auto& shelf = dusker.getTakePackShelf();
    shelf.refresh();
    int kept = 0, lastCount = 0;
    juce::String lastName, refusal;
    for (auto& opened : results)
    {
        // Name and take count are read first, because opened is moved into keep() and its manifest
        // cannot be relied on after that.
        const auto name = opened.manifest.name;
        const int count = (int) opened.manifest.takes.size();
        const auto result = shelf.keep (std::move (opened));
        if (result.result.failed())
        {
            // A refused pack does not stop the others. The last refusal is the one remembered, and
            // it is shown only when no pack was kept.
            refusal = result.result.getErrorMessage();
            continue;
        }
        ++kept;
        // A pack kept again under its id shows its new cover and takes.
        packViewCaches.covers.erase (result.id);
        packViewCaches.patterns.erase (result.id);
        lastName = name;
        lastCount = count;
    }
    refreshTakePacks (false);
    // One kept pack is named with its count, as in "DUST · 1 TAKE" or "DUST · 3 TAKES". Two kept
    // out of three give "2 TAKE PACKS".
    if (kept == 1)
        shell.showCaption (lastName.toUpperCase() + " · " + juce::String (lastCount) + (lastCount == 1 ? " TAKE" : " TAKES"));
    else if (kept > 1)
        shell.showCaption (juce::String (kept) + " TAKE PACKS");
    else
        shell.showCaption (refusal.isNotEmpty() ? refusal.toUpperCase() : "NOT A TAKE PACK");
}
} // namespace dusker::editor
