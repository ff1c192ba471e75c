#pragma once
// The new-take popover: three cards (a blank take, the same kit without notes, a full copy of
// the current take) and a page of six switches choosing what to copy. The choice goes to
// onCreate after the popover has closed.
#include "core/PatternModel.h"
#include "core/TakeCopyOptions.h"
#include "ui/toolkit/Popover.h"
#include <array>
#include <memory>

namespace dusker
{
class NewTakePopover final : public Popover
{
public:
    NewTakePopover();

    std::function<void (TakeCopyOptions)> onCreate;
    std::function<void (const juce::String&)> onHint;

    void open (juce::Rectangle<int> anchor, std::shared_ptr<const PatternModel> pattern, const juce::String& takeName);
    void showPage (bool custom);
    void toggleCopyPart (int part);
    void choose (TakeCopyOptions options);

    bool onCustomPage() const noexcept { return customPage; }
    int highlighted() const noexcept { return hovered; }
    TakeCopyOptions customChoice() const noexcept;
    // Hit areas, in the parent's coordinates.
    juce::Rectangle<int> card (int i) const { return { slab.getX() + 14 + 84 * i, slab.getY() + 46, 84, 80 }; }
    juce::Rectangle<int> chooseRow() const { return { slab.getX(), slab.getY() + 135, 280, 32 }; }
    juce::Rectangle<int> backButton() const { return { slab.getX() + 8, slab.getY() + 9, 28, 30 }; }
    juce::Rectangle<int> switchRow (int i) const { return { slab.getX(), slab.getY() + 46 + 32 * i, 280, 32 }; }
    juce::Rectangle<int> createRow() const { return { slab.getX(), slab.getY() + 247, 280, 32 }; }
    juce::String hintAt (juce::Point<int>) const;

    void paintPanel (juce::Graphics&) override;
    void paintSlab (juce::Graphics&) override;
    void panelMouseDown (const juce::MouseEvent&) override;
    void panelMouseMove (const juce::MouseEvent&) override;
    void panelMouseExit() override;
    bool panelKeyPressed (const juce::KeyPress&) override;
    float openStep() override { return 0.13333334f; }
    juce::AffineTransform entryTransform() override;

private:
    int itemAt (juce::Point<int>) const;
    int itemCount() const { return customPage ? 7 : 4; }
    void activate (int item);
    void place();

    juce::Rectangle<int> anchor;
    std::shared_ptr<const PatternModel> pattern;
    juce::String takeName;
    int hovered = -1;
    bool customPage = false;
    std::array<bool, 6> parts {};
};
} // namespace dusker
