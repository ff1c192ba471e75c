#pragma once
// How the sound band's normalised controls (0..1 with a parameter index) become a lane's or a
// sample layer's stored values.
#include "core/Lane.h"

namespace dusker
{
namespace soundcontrol
{
enum Parameter
{
    level = 0,
    pitch,
    pan,
    attack,
    release,
    nudge,
    attackCurve,
    releaseCurve
};
} // namespace soundcontrol

// layer < 0 is the lane itself, 0..2 a sample layer. False, and nothing written, for an index
// the lane or layer does not have; the caller refreshes the views and pushes the undo step.
bool setControlledParameter (Lane& lane, int layer, int parameter, float value);
// The control position (0..1) that shows a lane's or layer's stored value; 0 for an index the
// lane or layer does not have.
float controlledParameter (const Lane& lane, int layer, int parameter);
} // namespace dusker
