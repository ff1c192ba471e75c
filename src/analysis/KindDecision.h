#pragma once
// The final kind of a sound: the user's choice, then a picked kind, then the name reading
// checked against what the sound itself sounds like.
#include "analysis/KindFromAudio.h"
#include "analysis/KindFromNames.h"

#include <optional>

namespace dusker::analysis
{
namespace kindsource
{
constexpr std::uint8_t none = 0, folderName = 1, sound = 2, name = 4, picked = 5, user = 6;
} // namespace kindsource

struct KindDecision
{
    SoundKind kind = SoundKind::unknown;
    float conf = 0.0f;
    bool loop = false;
    double bpm = 0.0; // always the name reading's tempo
    std::uint8_t source = kindsource::none;
};

KindDecision decideKind (const NameReading& name, const std::optional<SoundReading>& sound,
                         std::optional<SoundKind> picked, std::optional<SoundKind> user);

// Ringing kinds are never called loops merely because they sound regular.
bool isRingingKind (SoundKind kind);
} // namespace dusker::analysis
