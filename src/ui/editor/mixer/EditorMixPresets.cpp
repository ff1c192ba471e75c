// The mix preset card in the window: opened from the bar's plate, its choices put on through the
// preset operations, and the naming, renaming and deleting of own presets.
#include "ui/editor/mixer/MixerSection.h"
#include "mix/MixCharacters.h"
#include "ui/sequencer/OverlayChain.h"

namespace dusker::editor
{
// Connects the preset card and the mix bar's preset and save keys to the preset operations. A
// choice on the card comes back through a callback, goes to presets, and the plate or card is then
// drawn again from presetStore and the loop's master. Opening, saving and putting a preset on are
// refused while mixRun is running. The card, its edit fields and mixBar.presetsOpen are shared
// state: the flag is set wherever the card is opened here and cleared when the card reports its
// dismissal.
void MixerSection::wireMixPresets()
{
    shell.window().addChildComponent (presetCard);
    mixBar.onPresets = [this]
    {
        if (! mixRun.running())
            togglePresetCard();
    };
    mixBar.onSave = [this] { savePresetFlow(); };
    presetCard.onPutOnCharacter = [this] (int character)
    {
        // The check on the bar's plate covers only opening, so the card's choices check again in
        // case a run began while it was open.
        if (mixRun.running())
            return;
        presetCard.dismiss();
        presets.putOnCharacterPreset (character);
    };
    presetCard.onPutOnPreset = [this] (const juce::String& id)
    {
        if (mixRun.running())
            return;
        // The store is read again before the lookup, so a preset that has gone since the card was
        // filled gives a caption and a fresh list instead of being put on.
        presetStore.load();
        if (presetStore.find (id) == nullptr)
        {
            shell.showCaption ("THAT PRESET IS GONE");
            refreshPresetCard (false);
            return;
        }
        presetCard.dismiss();
        if (const auto caption = presets.putOnUserPreset (id); caption.isNotEmpty())
            shell.showCaption (caption);
    };
    presetCard.onNoPreset = [this]
    {
        if (mixRun.running())
            return;
        presetCard.dismiss();
        presets.pickNoPreset();
    };
    presetCard.onPresetMenu = [this] (const juce::String& id, juce::Rectangle<int> tile)
    { showYourPresetMenu (id, shell.window().getLocalArea (&presetCard, tile)); };
    presetCard.onSaveNew = [this] { savePresetFlow(); };
    presetCard.onDismissed = [this]
    {
        if (mixBar.presetsOpen)
        {
            mixBar.presetsOpen = false;
            mixBar.repaint();
        }
        shell.showHoverHelp ({});
    };
    presetCard.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    presetCard.onSaveAs = [this] (const juce::String& name, int colour)
    {
        shell.showCaption (presets.savePresetAs (name, colour));
        refreshMixPlate();
        refreshPresetCard (false);
    };
    presetCard.onUpdate = [this]
    {
        shell.showCaption (presets.updateUserPreset());
        refreshMixPlate();
    };
    presetCard.onRename = [this] (const juce::String& id, const juce::String& name, int colour)
    {
        presets.renameUserPreset (id, name, colour);
        refreshMixer();
        refreshMixPlate();
        refreshPresetCard (false);
    };
    // Closing goes in steps: while editMode is not 0 it leaves the editing, otherwise it dismisses
    // the card.
    shell.overlayChain().add ({ [this] { return presetCard.isVisible(); },
                    [this]
                    {
                        if (presetCard.editMode != 0)
                            presetCard.leaveEditing();
                        else
                            presetCard.dismiss();
                    },
                    OverlayChain::panelPopoverRank });
}

// Without force a hidden card stays hidden, so callers can refresh freely after an edit; force is
// what opens it.
void MixerSection::refreshPresetCard (bool force)
{
    if (! force && ! presetCard.isVisible())
        return;
    const auto& choice = dusker.getPattern().master.assist.id;
    // At most one of character and userId gets set; -1 with an empty userId means that no preset
    // is current.
    int character = -1;
    juce::String userId;
    if (presets.currentPreset().has_value())
    {
        if (mixpreset::isUserId (choice))
            userId = mixpreset::userIdPart (choice);
        else
            character = juce::jlimit (0, 8, (int) mixCharacterFromId (choice));
    }
    std::vector<MixPresetCard::Entry> entries;
    for (const auto& p : presetStore.presets())
        entries.push_back ({ p.id, p.name, p.colour });
    // The rectangle is in the bar's own coordinates, x 344 to 684 and y 12 to 70, and is converted
    // because the card is a child of the window.
    presetCard.showAt (shell.window().getLocalArea (&mixBar, juce::Rectangle<int> (344, 12, 340, 58)), character, userId,
                       std::move (entries), presets.canSave());
}

void MixerSection::togglePresetCard()
{
    if (presetCard.isVisible())
    {
        presetCard.dismiss();
        return;
    }
    // Load first: refreshPresetCard lists what the store holds and does not read it again.
    presetStore.load();
    refreshPresetCard (true);
    mixBar.presetsOpen = true;
    mixBar.repaint();
}

// Puts the card into naming a new preset, opening it if needed. A second call while it is already
// naming closes it.
void MixerSection::savePresetFlow()
{
    if (mixRun.running())
        return;
    presetStore.load();
    if (presetCard.editMode == 1)
    {
        presetCard.dismiss();
        return;
    }
    // Stays empty unless the loop's preset is an own one, has been edited and is still in the
    // store.
    juce::String update;
    const auto& choice = dusker.getPattern().master.assist.id;
    if (mixpreset::isUserId (choice) && presets.presetEdited())
        if (const auto* p = presetStore.find (mixpreset::userIdPart (choice)))
            update = p->name;
    if (! presetCard.isVisible())
    {
        refreshPresetCard (true);
        mixBar.presetsOpen = true;
        mixBar.repaint();
    }
    // The edit fields are all set before the refresh, which also turns a rename in progress into a
    // new save by clearing editId.
    presetCard.editMode = 1;
    presetCard.editId = {};
    presetCard.updateName = update;
    presetCard.colourIndex = presetStore.nextColour();
    refreshPresetCard (false);
    presetCard.startEditing (presetStore.nextDefaultName());
}

void MixerSection::showYourPresetMenu (const juce::String& id, juce::Rectangle<int> anchor)
{
    const auto* preset = presetStore.find (id);
    if (preset == nullptr)
        return;
    // The menu rows run after this method has returned, when the store may have been loaded again,
    // so they capture copies and not the pointer.
    const auto name = preset->name;
    const int colour = juce::jlimit (0, 7, preset->colour);
    std::vector<InkMenu::Item> items;
    items.emplace_back (juce::String::fromUTF8 ("Rename\xe2\x80\xa6"),
                        [this, id, name, colour]
                        {
                            // Mode 2 is renaming, with editId naming the preset; mode 1 is a new
                            // save.
                            presetCard.editMode = 2;
                            presetCard.editId = id;
                            presetCard.updateName = {};
                            presetCard.colourIndex = colour;
                            refreshPresetCard (false);
                            presetCard.startEditing (name);
                        });
    items.emplace_back (juce::String::fromUTF8 ("Delete\xe2\x80\xa6"),
                        [this, id, name, anchor]
                        {
                            // Nothing is removed yet: this row opens a second menu at the same
                            // anchor, and only its first row deletes.
                            std::vector<InkMenu::Item> confirm;
                            confirm.emplace_back ("Delete " + name,
                                                  [this, id]
                                                  {
                                                      shell.showCaption (presets.remove (id));
                                                      refreshMixPlate();
                                                      refreshPresetCard (false);
                                                  },
                                                  true, true);
                            confirm.emplace_back ("Keep it");
                            shell.overlays().inkMenu().showBelow (std::move (confirm), anchor, 170);
                            shell.overlays().inkMenu().toFront (false);
                        },
                        true, true);
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 170);
    shell.overlays().inkMenu().toFront (false);
}
} // namespace dusker
