/*
 * Builds lanes with the defaults of their role and moves a lane from one role to another. makeLane
 * is where those defaults are set: defaultPattern builds its lanes with it, and setRole calls it
 * for the old and the new role to tell untouched values from changed ones.
 */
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

void Lane::setRole (Role newRole)
{
    if (role == newRole)
        return;
    const auto before = makeLane (role);
    const auto after = makeLane (newRole);
    // Equality is the only test, so a value set by hand that happens to match the old default
    // follows the new role too.
    if (colour == before.colour)
        colour = after.colour;
    if (name == before.name)
        name = after.name;
    if (choke == before.choke)
        choke = after.choke;
    const auto sameFade = std::abs (fadeMs - before.fadeMs)
                          <= std::numeric_limits<float>::epsilon() * std::max (std::abs (fadeMs), std::abs (before.fadeMs));
    // Mode and fade move as a pair: a closed hat whose fadeMs was changed from 25 to 30 keeps both
    // its 30 and its retrig of 2 when it becomes a kick.
    if (retrig == before.retrig && sameFade)
    {
        retrig = after.retrig;
        fadeMs = after.fadeMs;
    }
    role = newRole;
}
} // namespace dusker
