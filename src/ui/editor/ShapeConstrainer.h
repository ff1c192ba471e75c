#pragma once
// Gives the bounds asked of the editor the interface's shape: an edge dragged alone sets the
// other side, any other size is met by the largest such shape inside it, so that a size set
// from outside is never outgrown.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::editor
{
class ShapeConstrainer final : public juce::ComponentBoundsConstrainer
{
public:
    explicit ShapeConstrainer (double aspect);
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                      bool stretchingTop, bool stretchingLeft, bool stretchingBottom, bool stretchingRight) override;
};
} // namespace dusker::editor
