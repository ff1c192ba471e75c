#pragma once
// A click on the generator band at a point given in the editor's coordinates.
#include "../UiTestSupport.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker::test
{
inline void clickBand (DuskerEditor& ed, juce::Point<int> inEditor)
{
    auto& band = ed.patternSection().machineBand();
    const auto at = mouseAt (band, inEditor.x - band.getX(), inEditor.y - band.getY());
    band.mouseDown (at);
    band.mouseUp (at);
}
} // namespace dusker::test
