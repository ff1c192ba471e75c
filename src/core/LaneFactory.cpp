#include "core/LaneFactory.h"
#include "core/RoleTables.h"

namespace dusker
{
Lane makeLane (Role role)
{
    Lane lane;
    lane.role = role;
    lane.name = roleLabel (role);
    lane.colour = roleColour (role);
    lane.hand.on = true;
    lane.hand.b = 0.55f;
    lane.hand.d = 1;
    lane.presetPending = true;

    if (role == Role::closedHat || role == Role::openHat)
    {
        lane.choke = 1;
        lane.retrig = 2;
        lane.fadeMs = role == Role::closedHat ? 25.0f : 40.0f;
    }
    else
    {
        lane.choke = 0;
    }

    if (role == Role::ambiance)
    {
        lane.hand.on = false;
        lane.level = -16.0f;
        lane.norm[0] = true;
    }
    return lane;
}

Lane makeMasterLane()
{
    Lane lane;
    lane.name = masterLaneName;
    lane.modules.insertedMask = (1 << module::reverb) | (1 << module::age) | (1 << module::glue)
                                | (1 << module::tape) | (1 << module::limit);
    lane.modules.slots = { module::age, module::glue, module::tape, module::reverb, module::limit,
                           module::emptySeat, module::emptySeat };
    lane.reverb = 0.0f;
    lane.saturate = 0.0f;
    lane.dust = 0.0f;
    return lane;
}

PatternModel defaultPattern()
{
    PatternModel pattern;
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
    {
        auto lane = makeLane (role);
        lane.ns = true;
        pattern.lanes.push_back (std::move (lane));
    }
    return pattern;
}

void setLaneRole (Lane& lane, Role role)
{
    if (lane.role == role)
        return;
    const auto before = makeLane (lane.role);
    const auto after = makeLane (role);
    if (lane.colour == before.colour)
        lane.colour = after.colour;
    if (lane.name == before.name)
        lane.name = after.name;
    if (lane.choke == before.choke)
        lane.choke = after.choke;
    const auto sameFade = std::abs (lane.fadeMs - before.fadeMs)
                          <= std::numeric_limits<float>::epsilon() * std::max (std::abs (lane.fadeMs), std::abs (before.fadeMs));
    if (lane.retrig == before.retrig && sameFade)
    {
        lane.retrig = after.retrig;
        lane.fadeMs = after.fadeMs;
    }
    lane.role = role;
}
} // namespace dusker
