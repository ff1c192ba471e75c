/*
 * Carries out the user's commands on saved sounds and collections, changing the store and reaching
 * the interface through hooks that may be unbound. A change runs in a fixed order: the store call
 * goes through report, a failure ends there with its message as the caption, and a success
 * refreshes the views before its own caption. Menus and the name field finish later, in callbacks
 * that capture this object, so it must outlive them. Those callbacks hold ids and names by value,
 * not pointers into the store.
 */
#include "ui/browsers/SavedSoundActions.h"

#include "library/LibraryIndex.h"

namespace dusker
{
namespace
{
const juce::String noSound = "No sound to save.";
const juce::String noName = "A collection needs a name.";

InkMenu::Item destructive (const juce::String& text, std::function<void()> action, bool separator)
{
    InkMenu::Item item (text, std::move (action), true, false, separator, juce::Colour (SavedSoundActions::destructiveColour));
    return item;
}
} // namespace

juce::String soundDisplayName (const LibraryIndex& index, const juce::String& soundId)
{
    // Splits at the first colon, so "dusk:kick:2" is sample "kick:2" of pack "dusk". Without a
    // colon the whole id is the pack and the sample is empty.
    const auto pack = soundId.upToFirstOccurrenceOf (":", false, false);
    const auto sample = soundId.fromFirstOccurrenceOf (":", false, false);
    const auto* found = index.findPackSample (pack, sample);
    return found == nullptr || found->name.isEmpty() ? juce::String ("THE SOUND") : found->name.toUpperCase();
}

// The store is held by reference and must outlive this object.
SavedSoundActions::SavedSoundActions (SavedSounds& s, Hooks h) : store (s), hooks (std::move (h)) {}

void SavedSoundActions::caption (const juce::String& text) const
{
    if (hooks.caption)
        hooks.caption (text);
}

bool SavedSoundActions::report (const juce::Result& r) const
{
    // The return value lets callers stop on a failure that has already been shown.
    if (r.failed())
        caption (r.getErrorMessage().toUpperCase());
    return r.wasOk();
}

juce::String SavedSoundActions::nameOf (const juce::String& soundId) const
{
    return hooks.soundName ? hooks.soundName (soundId) : juce::String ("THE SOUND");
}

void SavedSoundActions::refresh() const
{
    if (hooks.refreshSavedSounds)
        hooks.refreshSavedSounds();
}

void SavedSoundActions::unsave (const juce::String& soundId)
{
    // An empty id becomes a failed result without reaching the store, so it is shown the same way
    // as a failure of the store itself.
    if (! report (soundId.isEmpty() ? juce::Result::fail (noSound) : store.setSaved (false, soundId)))
        return;
    refresh();
    caption (nameOf (soundId) + " IS NO LONGER SAVED");
}

void SavedSoundActions::setSoundSaved (const juce::String& soundId, bool save, juce::Rectangle<int> anchor)
{
    // Comes before the collections are read, so the choice below between menu and direct removal
    // rests on the reloaded state.
    store.reloadIfChanged();
    if (save)
    {
        if (! report (soundId.isEmpty() ? juce::Result::fail (noSound) : store.setSaved (true, soundId)))
            return;
        refresh();
        caption (nameOf (soundId) + " IS SAVED");
        if (hooks.offerCollection)
            hooks.offerCollection (soundId, anchor);
        return;
    }
    // A sound that sits in a collection is not unsaved at once: the menu opens instead, and its
    // remove entry names the collections the sound would leave.
    const bool inCollections = std::any_of (store.collections.begin(), store.collections.end(),
                                            [&] (const SavedSounds::Collection& c) { return c.sounds.contains (soundId); });
    if (inCollections)
        showSaveToMenu (soundId, anchor, true, false);
    else
        unsave (soundId);
}

void SavedSoundActions::showSaveToMenu (const juce::String& soundId, juce::Rectangle<int> anchor, bool withRemove, bool atPoint)
{
    store.reloadIfChanged();
    std::vector<InkMenu::Item> items;
    juce::StringArray holding;
    for (const auto& c : store.collections)
    {
        const bool held = c.sounds.contains (soundId);
        if (held)
            holding.add (c.name);
        // The id and name are copied because the click comes later, when a reload may have
        // replaced the entry c refers to. The click reverses the state the menu showed: a held
        // sound goes out and the caption reads "OUT OF" with the name.
        InkMenu::Item item (c.name, [this, id = c.id, name = c.name, held, soundId] {
            if (! report (soundId.isEmpty() ? juce::Result::fail (noSound) : store.setInCollection (id, ! held, soundId)))
                return;
            refresh();
            caption ((held ? "OUT OF " : "IN ") + name.toUpperCase());
        });
        item.selected = held;
        items.push_back (std::move (item));
    }
    // The separator is set only when collections stand above this entry.
    items.emplace_back ("New collection...", [this, anchor, soundId] { newCollection (anchor, soundId); }, true, false,
                        ! store.collections.empty());
    if (withRemove)
    {
        auto remove = destructive ("Remove from saved", [this, soundId] { unsave (soundId); }, true);
        // A sound held by "Dusk" and "Rain" gets the detail "And out of Dusk, Rain".
        if (! holding.isEmpty())
            remove.detail = "And out of " + holding.joinIntoString (", ");
        items.push_back (std::move (remove));
    }
    if (hooks.showMenu)
        hooks.showMenu ("SAVE TO", 220, std::move (items), anchor, atPoint);
}

void SavedSoundActions::newCollection (juce::Rectangle<int> anchor, const juce::String& soundId)
{
    if (! hooks.askName)
        return;
    hooks.askName (anchor, {}, [this, soundId] (const juce::String& typed) {
        // A name of spaces alone is refused here; any other text goes to the store as typed.
        if (typed.trim().isEmpty())
        {
            report (juce::Result::fail (noName));
            return;
        }
        // The id is made here rather than by the store, so the new collection can be looked up and
        // opened by it afterwards.
        const auto id = juce::Uuid().toDashedString().toLowerCase();
        if (! report (store.addCollection (id, typed, soundId)))
            return;
        refresh();
        // The caption takes the name as the store now holds it, and the typed text if the lookup
        // finds nothing.
        const auto* made = store.findCollection (id);
        const auto name = (made != nullptr ? made->name : typed).toUpperCase();
        // A collection made for a sound leaves the page as it is; one made empty is opened.
        if (soundId.isNotEmpty())
            caption (nameOf (soundId) + " IS IN " + name);
        else
        {
            caption (juce::String::fromUTF8 ("NEW COLLECTION · ") + name);
            if (hooks.openCollection)
                hooks.openCollection (id);
        }
    });
}

void SavedSoundActions::showCollectionMenu (const juce::String& collectionId, juce::Rectangle<int> anchor)
{
    store.reloadIfChanged();
    const auto* c = store.findCollection (collectionId);
    if (c == nullptr || ! hooks.showMenu)
        return;
    // Copied for the callbacks below, which run after c may have stopped pointing at a live entry.
    const auto name = c->name;
    // The entry for the lanes stays in the menu but is disabled when the hook is unbound or gives
    // no sounds.
    const bool usable = hooks.collectionSounds && ! hooks.collectionSounds (collectionId).isEmpty();
    std::vector<InkMenu::Item> items;
    items.emplace_back ("Use on your lanes", [this, collectionId] { useCollection (collectionId); }, usable);
    items.emplace_back ("Rename...", [this, collectionId, name, anchor] {
        if (! hooks.askName)
            return;
        hooks.askName (anchor, name, [this, collectionId] (const juce::String& typed) {
            // The blank check comes first, so the store is not asked to rename to nothing. A
            // failure leaves the views unrefreshed.
            if (! report (typed.trim().isEmpty() ? juce::Result::fail (noName) : store.renameCollection (collectionId, typed)))
                return;
            refresh();
            if (hooks.refreshRollWith)
                hooks.refreshRollWith();
        });
    }, true, false, true);
    // Deleting takes two steps: this entry only opens a second menu at the same anchor, and the
    // entry there does the deletion. showMenu needs no check inside, since the guard at the top
    // already found it bound.
    items.push_back (destructive ("Delete collection...", [this, collectionId, name, anchor] {
        auto confirm = destructive ("Delete collection", [this, collectionId, name] {
            if (! report (store.deleteCollection (collectionId)))
                return;
            refresh();
            if (hooks.refreshRollWith)
                hooks.refreshRollWith();
            caption (name.toUpperCase() + " IS GONE · ITS SOUNDS STAY SAVED");
        }, false);
        confirm.detail = "Its sounds stay saved";
        std::vector<InkMenu::Item> confirmItems;
        confirmItems.push_back (std::move (confirm));
        // Has no action, so choosing it changes nothing in the store.
        confirmItems.emplace_back ("Cancel");
        hooks.showMenu ("DELETE " + name.toUpperCase() + "?", 240, std::move (confirmItems), anchor, false);
    }, true));
    hooks.showMenu (name.toUpperCase(), 240, std::move (items), anchor, false);
}

void SavedSoundActions::useCollection (const juce::String& collectionId)
{
    const auto* c = store.findCollection (collectionId);
    if (c == nullptr)
        return;
    const auto name = c->name.toUpperCase();
    const auto sounds = hooks.collectionSounds ? hooks.collectionSounds (collectionId) : juce::StringArray();
    // Stops before the lanes are touched, so useOnLanes is called with at least one sound.
    if (sounds.isEmpty())
    {
        caption ("NOTHING OF " + name + " IS HERE");
        return;
    }
    // The hook gets the name in its stored case; the captions use the upper-case copy. A result
    // below 1 is reported as nothing left to change.
    const int changes = hooks.useOnLanes ? hooks.useOnLanes (c->name, sounds) : 0;
    caption (changes < 1 ? name + " IS ALREADY ON YOUR LANES" : name + " ON YOUR LANES");
}
} // namespace dusker
