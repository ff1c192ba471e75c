// The mix preset card in each of its states, and the artwork of every design.
#include "Gallery.h"
#include "ui/mixer/MixPresetCard.h"
#include "ui/mixer/PresetArt.h"

namespace dusker::gallery
{
namespace
{
// A dark page standing in for the window behind the card. The card is added hidden, so nothing of
// it is drawn until open() shows it.
struct CardPage : juce::Component
{
    CardPage() { addChildComponent (card); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff15100a)); }

    // Fills the card with a number of made-up presets and shows it. Their ids count from id0, so a
    // user value of id1 names the second preset in the list, ROOM 4, and an empty string matches
    // none of them.
    void open (int presets, int character, const juce::String& user, bool canSave)
    {
        std::vector<MixPresetCard::Entry> list;
        const char* names[] = { "NIGHT BUS", "ROOM 4", "WARM", "TIN CAN", "MONDAY", "HAZE", "BRASS", "DUST" };
        // The eight names repeat, and from the ninth preset on the index is added to keep them
        // apart: 0 gives NIGHT BUS, 8 gives NIGHT BUS 8.
        for (int i = 0; i < presets; ++i)
            list.push_back ({ "id" + juce::String (i), names[i % 8] + (i >= 8 ? " " + juce::String (i) : juce::String()), i });
        setBounds (0, 0, 1100, 668);
        card.showAt ({ 344, 12, 340, 58 }, character, user, std::move (list), canSave);
    }

    // Cuts the strip below the rectangle handed to showAt, which ends at y 12 + 58 = 70. The crop
    // runs on to 70 + 598 = 668, the bottom of the page, so a change to the page's height needs
    // one here too.
    juce::Image shot() { return componentShot (*this).getClippedImage ({ 320, 70, 400, 598 }); }

    MixPresetCard card;
};
} // namespace

void addPresetShots (Gallery& gallery)
{
    // One picture of the card. A character of -1 and an empty user mean that nothing is on, a
    // hover of -1 leaves the card unhovered, and editMode is 0 for no editing, 1 for naming a new
    // preset and 2 for renaming one.
    struct State
    {
        const char* name;
        int presets, character;
        const char* user;
        bool canSave;
        int hover, editMode;
    };
    const State states[] = {
        { "none-on", 0, -1, "", true, -1, 0 },
        { "built-in-on-hovered", 3, 2, "", false, 4, 0 },
        { "own-on", 3, -1, "id1", true, MixPresetCard::userSlot + 2, 0 },
        { "nothing-to-save", 2, 5, "", false, MixPresetCard::userSlot + 2, 0 },
        { "naming", 3, -1, "id1", true, -1, 1 },
        { "renaming", 3, -1, "id1", true, -1, 2 },
        { "forty-presets", 40, -1, "id3", true, -1, 0 },
    };
    for (const auto& s : states)
    {
        // A new page for each state, so no hover or edit carries over into the next picture.
        CardPage page;
        page.card.editMode = s.editMode;
        page.card.updateName = s.editMode == 1 ? "ROOM 4" : "";
        // Renaming works on id1, whose listed name is ROOM 4, the same text that startEditing puts
        // in the field below.
        page.card.editId = s.editMode == 2 ? "id1" : "";
        page.card.colourIndex = 3;
        page.open (s.presets, s.character, s.user, s.canSave);
        if (s.editMode != 0)
            page.card.startEditing (s.editMode == 1 ? "MY MIX 4" : "ROOM 4");
        if (s.hover >= 0)
            page.card.setHover (s.hover);
        gallery.add (juce::String ("mix-preset-card-") + s.name, page.shot());
    }
    // Ten columns, nine characters and one user preset, in two rows with 8 pixels around each
    // tile. At side 48 the sheet is 10 * 56 + 8 = 568 wide and 8 + 48 + 8 + 48 + 8 = 120 high.
    for (int side : { 48, 56, 112 })
        gallery.add ("preset-artwork-" + juce::String (side),
                     paintShot (10 * (side + 8) + 8, 2 * side + 24, juce::Colour (0xffece1c6),
                                [side] (juce::Graphics& g)
                                {
                                    for (int c = 0; c < 9; ++c)
                                    {
                                        const float x = 8.0f + (float) (c * (side + 8));
                                        presetart::renderCharacterArt (g, { x, 8.0f, (float) side, (float) side }, c, true, 0.0f);
                                        presetart::renderCharacterArt (g, { x, (float) side + 16.0f, (float) side, (float) side }, c,
                                                                       true, 0.37f);
                                    }
                                    presetart::renderUserPresetArt (g, { 8.0f + 9.0f * (float) (side + 8), 8.0f, (float) side, (float) side },
                                                                    "NIGHT BUS", 0, 0.0f);
                                    presetart::renderUserPresetArt (g, { 8.0f + 9.0f * (float) (side + 8), (float) side + 16.0f, (float) side,
                                                                         (float) side },
                                                                    "WARM", 4, 0.37f);
                                }));
}
} // namespace dusker::gallery
