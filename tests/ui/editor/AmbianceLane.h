#pragma once
// A pattern whose selected lane is a blank ambiance lane, so the sound band shows its well, and
// a click on the band at a point in the editor's coordinates.
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "core/LaneFactory.h"
#include "ProcessorFields.h"

namespace dusker::test
{
inline void selectBlankAmbiance (EditorRig& rig)
{
    auto& pattern = fieldsOf (rig.p()).pattern;
    pattern.lanes.clear();
    for (auto role : { Role::kick, Role::ambiance })
        pattern.lanes.push_back (makeLane (role));
    rig.p().patternChanged();
    rig.ed().patternSection().selectLane (1);
    rig.tick();
}

inline void clickBand (EditorRig& rig, juce::Point<float> editorPoint)
{
    auto& band = rig.ed().soundSection().soundBandView();
    const auto local = editorPoint - band.getPosition().toFloat();
    band.mouseMove (mouseAt (band, local));
    band.mouseDown (mouseAt (band, local));
    band.mouseUp (mouseAt (band, local));
    rig.tick();
}
} // namespace dusker::test
