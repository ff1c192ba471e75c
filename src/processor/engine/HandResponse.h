#pragma once
// How each lane role answers the hand: how dark soft hits get, how far hard hits bend up,
// how much they skip, drive and shorten, and what a typical sound of the role measures.
#include <cstdint>

namespace dusker
{
struct HandResponse
{
    float darkOctaves = 4.0f;
    float transientCents = 25.0f;
    float transientDecayMs = 30.0f;
    float skipMs = 4.0f;
    float driveAmount = 0.36f;
    float decayAmount = 0.64f;
    float attackMs = 3.2f;
    float tiltDb = 16.0f;
};

// The brightness and crest a typical sample of the role has.
struct RoleReference
{
    float brightness = 0.45f;
    float crest = 0.72f;
};

namespace hitsound
{
HandResponse handResponse (int role) noexcept;
RoleReference roleReference (int role) noexcept;
} // namespace hitsound
} // namespace dusker
