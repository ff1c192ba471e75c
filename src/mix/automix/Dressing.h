#pragma once
// A mix character put on a finished automatic mix: works from the run's session, so the drums
// are not rendered again, dresses the lanes through the sound stage and sets the master again
// through the finish stage unless the master is kept.
#include "mix/MixCharacters.h"
#include "mix/automix/AutoMixResult.h"
#include <functional>

namespace dusker::automix
{
struct Dressing
{
    bool done = false;
    MixCharacter character = 0;
    float amount = 0.0f;
    Mix mix;
    Waves waves;
    MasterReport master;
};

// keepFrom: a mix whose master gain and limiter knobs are kept instead of solving again.
Dressing dress (const Session& session, MixCharacter character, float amount, std::function<bool()> cancel,
                const Mix* keepFrom);

// A copy of base wearing dressed's sound-module dressings and master treatment.
Mix mergeDressing (const Mix& base, const Mix& dressed);
} // namespace dusker::automix
