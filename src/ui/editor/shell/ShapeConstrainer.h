#pragma once
// Gives the bounds asked of the editor the interface's shape: an edge dragged alone sets the
// other side, any other size is met by the largest such shape inside it, so that a size set
// from outside is never outgrown. Hosts read its limits to answer a size they propose.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::editor
{
class ShapeConstrainer final : public juce::ComponentBoundsConstrainer
{
public:
    explicit ShapeConstrainer (double aspect);
    // The limits a host is told, in the editor's own pixels while it is shown at the scale: the
    // base size at the lowest scale up to it at the highest, rounded inwards.
    void limitToScales (int baseWidth, int baseHeight, float lowest, float highest, float shown);
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                      bool stretchingTop, bool stretchingLeft, bool stretchingBottom, bool stretchingRight) override;
};
} // namespace dusker::editor
