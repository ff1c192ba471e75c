#pragma once
// The program's own popup menu: one per editor, laid over the whole editor. A card (light or
// dark) with an optional title and row of action chips, nested submenus that open on hover,
// swatch, icon, two-line and value rows, keyboard navigation and wheel scrolling.
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Motion.h"
#include <functional>
#include <optional>
#include <vector>

namespace dusker
{
namespace menu
{
// What the editor says about a point: whether a menu opening there is a paper card.
struct Palette
{
    bool light = false;
};
} // namespace menu

class InkMenu final : public juce::Component, private juce::Timer
{
public:
    struct Item
    {
        Item() = default;
        Item (juce::String text, std::function<void()> action = {}, bool enabled = true, bool ticked = false,
              bool separatorBefore = false, juce::Colour colour = {}, bool selected = false,
              std::vector<Item> children = {});
        static Item submenu (juce::String text, std::vector<Item> children, bool separatorBefore = false, int glyph = noIcon);

        bool isSubmenuRow() const { return ! children.empty() || submenuComponent != nullptr; }
        bool isValueRow() const { return valueGetter != nullptr && valueSetter != nullptr; }

        juce::String text;
        std::function<void()> action;
        bool enabled = true;
        bool ticked = false;
        bool separatorBefore = false;
        juce::Colour colour;
        bool selected = false;
        std::vector<Item> children;
        juce::String detail;
        int glyph = noIcon;
        bool custom = false;
        bool confirm = false; // destructive: the first press arms the row, a second one acts
        juce::Component* submenuComponent = nullptr;
        std::function<void()> onSubmenuOpen, onSubmenuClose;
        std::function<int()> valueGetter;
        std::function<void (int)> valueSetter;
    };

    // A button above the rows: kinds 0, 1, 2 show icons 34, 35, 36; kind 3 the save glyph.
    struct Chip
    {
        int kind = 0;
        juce::String label;
        std::function<void()> action;
        bool enabled = true;
    };

    struct Options
    {
        juce::Colour foreground;       // transparent: ink on paper cards, paper on ink cards
        std::optional<bool> light;     // absent: ask the palette hook at the point
    };

    struct Level
    {
        std::vector<Item> items;
        juce::Rectangle<int> bounds;
        int listX = 0, listY = 0, listWidth = 0, listHeight = 0;
        int contentHeight = 0;
        int scroll = 0;
        int hovered = -1;
        int openChild = -1;
        bool hasMarks = false;
        bool isSubmenu = false;
        float fade = 1.0f;
        juce::String title;
        juce::Component::SafePointer<juce::Component> panel;
        std::function<void()> onClose;
    };

    InkMenu();
    ~InkMenu() override;

    std::function<menu::Palette (juce::Point<int>)> palette;
    std::function<void()> onDismiss;
    std::function<bool (juce::Point<int>)> onHoverOutside;
    std::function<bool (const juce::MouseEvent&)> onClickOutside;
    std::function<void (const juce::MouseEvent&)> onDragOutside;
    std::function<void (const juce::MouseEvent&)> onReleaseOutside;

    void showAt (std::vector<Item> items, juce::Point<int> point, int minWidth = 0, std::vector<Chip> chips = {},
                 juce::String title = {}, Options options = {});
    void showBelow (std::vector<Item> items, juce::Rectangle<int> anchor, int minWidth = 0, std::vector<Chip> chips = {},
                    juce::String title = {}, juce::Colour colour = {});
    void showBeside (std::vector<Item> items, juce::Rectangle<int> anchor, int minWidth = 0, juce::String title = {},
                     juce::Colour colour = {});
    void dismiss();

    bool openSubmenu (int level, int row);
    // Sets the "CUSTOM" badge of every row with this text, at every level; true when one had it.
    bool markRows (const juce::String& text, bool custom);
    // The row armed by a first press of a destructive row (-1, -1 none).
    juce::Point<int> armedRow() const noexcept { return { confirmLevel, confirmRow }; }
    void closeSubmenusAbove (int level);
    void closeAllSubmenus();

    // The root's fade-in step (the clock's tick); true while any fade is below 1.
    bool fadeTick (float elapsedMs);

    const std::vector<Level>& getLevels() const noexcept { return levels; }
    // The root card's title, empty when it opened without one.
    const juce::String& getHeading() const noexcept { return title; }
    bool isLight() const noexcept { return light; }
    juce::Colour getForeground() const noexcept { return foreground; }
    int getChipFocus() const noexcept { return chipFocus; }
    int getActiveLevel() const noexcept { return activeLevel; }
    float getFade() const noexcept { return fade; }
    juce::Rectangle<int> rowBounds (int level, int row) const;
    juce::Rectangle<int> chipBounds (int chip) const;
    libmotion::Clock& getClock() noexcept { return clock; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    // The hover timer: opens the pending row's submenu, or closes deeper levels.
    void timerCallback() override;

private:
    using Placer = std::function<juce::Point<int> (int width, int height)>;
    void open (std::vector<Item> items, std::vector<Chip> chips, juce::String title, juce::Colour colour, bool isLightCard,
               const Placer& place, int minWidth);
    Level layoutLevel (const std::vector<Item>& rows, int minWidth, int header) const;
    int rootHeader() const;
    int levelAt (juce::Point<int> p) const;
    int rowAt (int level, juce::Point<int> p) const;
    int chipAt (juce::Point<int> p) const;
    void handleMove (juce::Point<int> p);
    void clearPending();
    void activate (int level, int row);
    void activateChip (int chip);
    void setValueFromX (int level, int row, int x);
    void stepValue (const Item& item, int delta);
    void hoverRow (int level, int row);
    int firstEnabled (int level) const;
    int lastEnabled (int level) const;
    void scrollIntoView (int level, int row);
    void closeLevel (Level& level);
    bool lightFor (juce::Point<int> p, std::optional<bool> given) const;

    void paintLevel (juce::Graphics&, int index);
    void paintChips (juce::Graphics&, const Level& root);
    void paintRow (juce::Graphics&, const Level& level, const Item& item, juce::Rectangle<int> r, bool highlighted);

    std::vector<Item> items;
    std::vector<Chip> chips;
    std::vector<Level> levels;
    juce::String title;
    bool light = false;
    juce::Colour foreground;
    int confirmLevel = -1, confirmRow = -1;
    int chipFocus = -1, activeLevel = 0, pendingLevel = -1, pendingRow = -1, dragLevel = -1, dragRow = -1;
    bool armed = false, passThrough = false;
    float fade = 1.0f;
    libmotion::Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InkMenu)
};
} // namespace dusker
