/*
 * Copies each part into the pattern its role indexes; when a role comes twice, the later part
 * replaces the earlier one.
 */
#include "core/GroovePreset.h"

namespace dusker
{
GroovePreset::GroovePreset (juce::String presetId, juce::String presetName, std::int32_t family, double tempo,
                            const std::vector<std::pair<Role, RolePattern>>& parts)
    : id (std::move (presetId)), name (std::move (presetName)), genre (family), bpm (tempo)
{
    for (const auto& [role, part] : parts)
        if (isValidRole (role))
            patterns[static_cast<size_t> (role)] = part;
}
} // namespace dusker
