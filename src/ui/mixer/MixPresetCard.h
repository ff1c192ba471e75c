#pragma once
// The card of mix presets that hangs under the bar's preset plate: the nine built-in presets and
// the user's own as tiles of artwork, NO PRESET, the save tile, and a strip for naming a new
// preset or renaming one with eight colours. It reports every choice through its callbacks and
// changes nothing itself. Rows that do not fit above the window's bottom scroll with the wheel.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class MixPresetCard : public juce::Component, private juce::Timer
{
public:
    struct Entry
    {
        juce::String id, name;
        int colour = 0;
    };
    static constexpr int noPresetSlot = 99, userSlot = 100, builtIns = 9, tilePitch = 64, header = 36;

    MixPresetCard();

    std::function<void (int)> onPutOnCharacter;
    std::function<void (const juce::String&)> onPutOnPreset;
    std::function<void (const juce::String&, juce::Rectangle<int>)> onPresetMenu;
    std::function<void()> onSaveNew, onDismissed, onNoPreset;
    std::function<void (const juce::String&)> onHover;
    std::function<void (const juce::String&, int)> onSaveAs;
    std::function<void()> onUpdate;
    std::function<void (const juce::String&, const juce::String&, int)> onRename;

    // Set by the editor before startEditing: 0 none, 1 naming a new preset, 2 renaming editId.
    int editMode = 0;
    juce::String editId, updateName;
    int colourIndex = 6;

    void showAt (juce::Rectangle<int> anchor, int characterOn, const juce::String& userIdOn, std::vector<Entry> presets,
                 bool canSave);
    void startEditing (const juce::String& initialText);
    void dismiss();
    void leaveEditing();

    juce::Rectangle<int> panelBounds() const;
    juce::Rectangle<int> tileRect (int slot) const; // empty when the tile's row is scrolled away
    juce::Rectangle<int> noPresetRect() const;
    juce::Rectangle<int> buttonRects() const;
    juce::Rectangle<int> cancelRect() const;
    juce::Rectangle<int> updateKeyBounds() const;
    juce::Rectangle<int> swatchHitBox (int swatch) const;
    int stripTop() const;
    int tileAt (juce::Point<int>) const;
    void setHover (int slot);
    void setStripHover (juce::Point<int>);
    int hoverSlot() const noexcept { return hover; }
    int hoverStripKey() const noexcept { return hoverKey; }
    float animationPhase() const noexcept { return phase; }
    bool animating() const noexcept { return isTimerRunning(); }
    int firstShownRow() const noexcept { return firstRow; }
    int rowCount() const;
    int shownRows() const;
    juce::TextEditor& field() noexcept { return nameField; }
    const std::vector<Entry>& entries() const noexcept { return presets; }
    void timerCallback() override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void commitName();
    void placeField();
    void scrollTo (int slot);
    int positionOf (int slot) const;
    int rowsBelowHeader() const;
    void hint (const juce::String& text);
    void paintCharacterTile (juce::Graphics&, int slot) const;
    void paintUserTile (juce::Graphics&, int index) const;
    void paintSaveTile (juce::Graphics&) const;
    void paintNamedTile (juce::Graphics&) const;
    void paintEditStrip (juce::Graphics&) const;
    void paintLift (juce::Graphics&, juce::Rectangle<int> tile, bool lifted) const;

    std::vector<Entry> presets;
    juce::Rectangle<int> anchor;
    int characterOn = -1, hover = -1;
    bool canSave = true;
    juce::String userIdOn;
    float phase = 0.0f;
    juce::TextEditor nameField;
    int hoverSwatch = -1, hoverKey = 0, firstRow = 0;
    float wheelRows = 0.0f;
};
} // namespace dusker
