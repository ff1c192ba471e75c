#pragma once
// The small popover that asks for a kit's name before the kit is saved: a heading, one name
// field and a SAVE KIT key. The saved name goes to onSave after the namer has closed.
#include "ui/toolkit/Popover.h"

namespace dusker
{
class KitNamer : public Popover
{
public:
    KitNamer();

    std::function<void (juce::String)> onSave;
    bool saveHover = false;

    // Opens beside the anchor (in the parent's coordinates) with the proposed name selected.
    void openNear (juce::Rectangle<int> anchor, const juce::String& proposed);
    // Saves the trimmed name; an empty one keeps the namer open.
    void commit();
    juce::Rectangle<int> saveKey() const { return { slab.getRight() - 96, slab.getY() + 90, 84, 32 }; }
    juce::TextEditor& nameField() noexcept { return field; }

    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    void dismissed() override;

private:
    juce::TextEditor field;
};
} // namespace dusker
