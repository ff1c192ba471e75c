#pragma once
// The card on which a kit says what it is: its name and artist in two fields, its picture or
// drawn cover (design, colour, shapes), the genres it is made for and the foot's folder, export
// and remove keys. The editor fills its state and acts on its callbacks; the card changes no
// kit itself. Return, DONE or a click outside commits the fields; Escape closes without.
#include "ui/shared/KitCovers.h"
#include "ui/toolkit/CoverLooks.h"
#include "ui/toolkit/Popover.h"
#include <array>

namespace dusker
{
struct KitCardState
{
    juce::String name, artist;
    juce::Image picture;
    juce::String kitId;
    std::array<int, 12> partCounts {};
    juce::String design;
    float hue = -1.0f;
    int roll = 0;
    bool isNew = false;
    bool showFoot = false;
    juce::StringArray madeFor;
    bool showMadeFor = true;
    juce::String artistLabel;
    bool showArtist = true;
    bool nameReadOnly = false;
    bool coverLocked = false;
    juce::String folderLabel;
    bool showExport = false;
    bool removable = false;
    juce::String removeHint, cannotRemoveHint;

    CoverLook look() const { return { design, hue, roll }; }
};

// Two looks are one when their keys and rolls are equal and their hues within 1e-4.
bool sameLook (const CoverLook& a, const CoverLook& b) noexcept;

class KitCard : public Popover, public juce::FileDragAndDropTarget
{
public:
    KitCard();

    std::function<void (const juce::String& name, const juce::String& artist)> onCommit;
    std::function<void()> onChooseImage, onRemoveImage;
    std::function<void (const juce::File&)> onImageDropped;
    std::function<void (const CoverLook&)> onLookChanged;
    std::function<void (juce::Rectangle<int> swatchInParent, float hue)> onPickColour;
    std::function<void (const juce::String&)> onHint;
    std::function<void (const juce::String& genreId, bool on)> onMadeForToggled;
    std::function<void()> onRevealFolder, onRemove;
    std::function<void (juce::Rectangle<int> buttonInParent)> onExport;

    struct Genre
    {
        const char* id;
        const char* label;
    };
    static const std::array<Genre, 4> genres;

    KitCardState state;
    bool escaped = false, removeArmed = false, dragOver = false;
    // Hover of: remove picture, cover, change image, done, previous, next, swatch, die, folder, export, remove.
    enum Hover { removePicture, cover, changeImage, done, previousDesign, nextDesign, swatch, die, folder, exportKey, removeKey, hoverCount };
    std::array<bool, hoverCount> hover {};
    int hoveredChip = -1;

    void open (juce::Rectangle<int> anchor, const KitCardState& s, bool focusArtist);
    KitCoverSpec coverSpec() const;
    float currentHue() const { return coverSpec().resolvedHue(); }
    int currentDesign() const { return covers::coverDesignFor (state.design, state.kitId); }
    void stepDesign (int direction);
    void setLook (const CoverLook& look);
    // Preview of a hue from the colour wheel: the card shows it, the kit is not touched.
    void previewHue (float hue);

    // Geometry relative to the slab's top-left corner.
    int extraHeight() const;
    bool hasFootButtons() const;
    bool designControlsShown() const { return ! state.picture.isValid() && ! state.coverLocked; }
    bool phoneShown() const { return currentDesign() == covers::phoneDesign; }
    int footRowY() const { return state.showMadeFor ? 280 : 240; }
    std::vector<juce::Rectangle<int>> chipAreas() const;
    juce::Rectangle<int> doneArea() const { return { slab.getWidth() - 112, 190, 96, 26 }; }
    juce::Rectangle<int> folderArea() const;
    juce::Rectangle<int> exportArea() const;
    juce::Rectangle<int> removeArea() const;
    static juce::Rectangle<int> swatchArea() { return { 300, 156, 22, 22 }; }

    juce::TextEditor& nameEditor() noexcept { return nameField; }
    juce::TextEditor& artistEditor() noexcept { return artistField; }

    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void dismissed() override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int, int) override;

private:
    juce::Point<int> local (const juce::MouseEvent& e) const { return e.getPosition() - slab.getPosition(); }
    void hint (const juce::String& text) const
    {
        if (onHint)
            onHint (text);
    }
    bool footMouseDown (juce::Point<int> p);
    // The foot control under the point: 0 none, 1 a chip, 2 folder, 3 export, 4 remove.
    int footAt (juce::Point<int> p, int& chip) const;
    void paintFoot (juce::Graphics&);
    void paintDesignControls (juce::Graphics&);
    void setupField (juce::TextEditor&);

    juce::TextEditor nameField, artistField;
};
} // namespace dusker
