#pragma once
// The racks the benchmarks seat on their lanes, and the words they print for what ran: the
// modules a lane strip runs are its seats in force with their on flags, not every flag set.
#include "core/ModuleSlots.h"
#include "core/SoundModules.h"
#include <string>

namespace dusker::bench
{
inline std::string moduleWord (const SoundModules& m, int id)
{
    static const char* const words[module::count] = { "eq", "saturation", "boom", "chorus", "pitch", "effect", "reverb",
                                                       "age", "glue", "tape", "limit", "tone", "punch", "sound" };
    std::string word = module::isValidId (id) ? words[id] : "?";
    if (id == module::effect)
        word = m.effectMode == 1 ? "fold" : (m.effectMode == 2 ? "crush" : "ring");
    if (id == module::age && m.ageMode >= 0.5f)
        word += " worn";
    if (id == module::pitch && m.pitchShift != 0.5f)
        word += " shifted";
    return word;
}

// "seats: a, b, c": the modules a strip with these settings runs, in their order.
inline std::string seatedModules (const SoundModules& m)
{
    std::string out = "seats:";
    bool first = true;
    for (const auto id : moduleSlots (m))
        if (id != module::emptySeat && moduleOnFlag (m, id))
        {
            out += (first ? " " : ", ") + moduleWord (m, id);
            first = false;
        }
    return first ? out + " none" : out;
}

// The seven costliest modules, each at settings where it does real work.
inline void seatHeaviestRack (SoundModules& m)
{
    const int seats[] = { module::age, module::punch, module::limit, module::glue, module::effect, module::tape, module::pitch };
    m.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    for (size_t i = 0; i < std::size (seats); ++i)
    {
        m.insertedMask |= 1 << seats[i];
        moduleOnFlag (m, seats[i]) = true;
        m.slots[i] = (std::uint8_t) seats[i];
    }
    m.ageMode = 1.0f;
    m.punchAttack = 0.8f;
    m.limitDrive = 0.8f;
    m.effectMode = 1;
    m.pitchShift = 0.7f;
}
} // namespace dusker::bench
