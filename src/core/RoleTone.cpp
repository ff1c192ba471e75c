/*
 * Holds one constant row of tone values per role and hands out references to them, which stay
 * valid for the life of the program.
 */
#include "core/RoleTone.h"
#include "core/Role.h"

namespace dusker
{
namespace
{
// Rows follow the order of the Role enum. A role added without a row here would still compile and
// get all zeros. A negative bodyDb is a cut: the kick row lifts 70 Hz by 3.5 dB, the closed hat
// row lowers 7500 Hz by 3.5 dB.
constexpr RoleTone roleToneSpec[roleCount] = {
    { 2.6f, 0.72f, 70.0f, 0.7f, 3.5f, 0.002f, 6000.0f, -2.5f },     // kick
    { 3.2f, 0.68f, 2100.0f, 0.8f, 3.0f, 0.0035f, 8000.0f, -3.5f },  // snare
    { 4.0f, 0.62f, 7500.0f, 0.7f, -3.5f, 0.003f, 9500.0f, -5.0f },  // closed hat
    { 3.6f, 0.64f, 7000.0f, 0.7f, -3.0f, 0.0032f, 9000.0f, -4.5f }, // open hat
    { 3.0f, 0.70f, 9000.0f, 0.8f, -2.5f, 0.0022f, 10000.0f, -4.0f },// shaker
    { 3.4f, 0.66f, 1800.0f, 0.9f, 2.5f, 0.0026f, 8500.0f, -3.0f },  // rim
    { 3.0f, 0.70f, 1500.0f, 0.8f, 2.0f, 0.0034f, 8000.0f, -3.5f },  // clap
    { 3.2f, 0.68f, 900.0f, 0.9f, 2.0f, 0.0024f, 8500.0f, -3.0f },   // cowbell
    { 3.4f, 0.66f, 6500.0f, 0.7f, -2.5f, 0.0026f, 9500.0f, -4.5f }, // ride
    { 3.4f, 0.66f, 6000.0f, 0.7f, -3.0f, 0.0026f, 9500.0f, -4.5f }, // crash
    { 2.8f, 0.70f, 110.0f, 0.7f, 3.0f, 0.0022f, 7000.0f, -3.0f },   // tom
    { 3.2f, 0.68f, 1200.0f, 0.9f, 2.0f, 0.0024f, 8500.0f, -3.0f },  // percussion
    { 2.4f, 0.76f, 3000.0f, 0.7f, 0.0f, 0.0018f, 9000.0f, -3.0f },  // effect
    { 2.0f, 0.80f, 4000.0f, 0.7f, 0.0f, 0.0016f, 9000.0f, -3.0f },  // ambiance
};
} // namespace

const RoleTone& moduleSpec (int roleIndex) noexcept
{
    // The range test comes before the indexing, so 14 or -1 selects row 0.
    return roleToneSpec[roleIndex >= 0 && roleIndex < roleCount ? roleIndex : 0];
}
} // namespace dusker
