#pragma once
// Whether a component shows on screen, asked of the window system only after something that
// can change the answer: its own or a parent's visibility (a window's minimising arrives as
// one), a new parent, or its window joining or leaving the desktop. isShowing itself asks the
// X server on every call, too dear for a 60 Hz tick.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

namespace dusker::editor
{
class ShownWatch final : private juce::ComponentListener
{
public:
    explicit ShownWatch (juce::Component& component);
    ~ShownWatch() override;
    ShownWatch (const ShownWatch&) = delete;
    ShownWatch& operator= (const ShownWatch&) = delete;

    bool isShown();
    // What answers when the cached answer is stale; tests count the calls.
    std::function<bool()> ask;

private:
    void componentVisibilityChanged (juce::Component&) override { known = false; }
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    std::vector<juce::Component*> chain() const;
    void listenTo (std::vector<juce::Component*> components);

    juce::Component& component;
    std::vector<juce::Component*> watched;
    bool known = false, shown = false;
};
} // namespace dusker::editor
