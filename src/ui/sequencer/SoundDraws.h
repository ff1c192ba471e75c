#pragma once
// Rolling a lane's sounds: new sounds of the lane's role drawn from the library without the
// user choosing them, in a shuffled cycle per role (sounds not drawn lately first, none again
// until every one has had its turn), within the user's roll-with choice, an 808 kick lane
// keeping to 808 kicks. The whole stack (one to three sounds over A, B and C) or one layer.
#include "processor/RollPicks.h"
#include "ui/shared/EditOutcome.h"

namespace dusker
{
class DuskerProcessor;

namespace sounddraw
{
// "PERC", "CLOSED HAT", "OPEN HAT", else the role's label.
juce::String drawRoleWord (Role role);

// Up to count playable sounds of the role, never the current one unless it is the only
// playable one; available gets how many playable candidates the walk saw (at least two when
// there are two). Moves the role's draw memory on.
SampleChoices drawSounds (DuskerProcessor& processor, Role role, int count, const CurrentSound& current,
                          int& available, SoundKind kickKind, RollDraw& draw);

// count sounds (1..3) over the lane's layers, the hits left sounding on what plays.
EditOutcome rollStack (DuskerProcessor& processor, int lane, int count, RollDraw& draw);
// A new sound for one layer in use.
EditOutcome rollLayer (DuskerProcessor& processor, int lane, int layer, RollDraw& draw);
} // namespace sounddraw
} // namespace dusker
