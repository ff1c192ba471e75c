#include "processor/SoundIdentities.h"

#include "core/OutsideJson.h"

namespace dusker
{
namespace
{
// The store is shared between programs; a file this large is not one we wrote.
constexpr juce::int64 maxStoreBytes = 64 * 1024 * 1024;
constexpr int storeDepthLimit = 16;
} // namespace

std::map<juce::String, SoundKind> readSoundIdentities (const juce::File& file)
{
    std::map<juce::String, SoundKind> kinds;
    if (! file.existsAsFile() || file.getSize() > maxStoreBytes)
        return kinds;
    juce::var root;
    if (! readOutsideJsonFile (file, storeDepthLimit, root) || root.getDynamicObject() == nullptr)
        return kinds;
    auto* sounds = root.getProperty ("sounds", {}).getDynamicObject();
    if (sounds == nullptr)
        return kinds;
    for (const auto& member : sounds->getProperties())
    {
        SoundKind kind;
        if (member.value.isString() && soundKindFromId (member.value.toString(), kind) && kind != SoundKind::unknown)
            kinds[member.name.toString()] = kind;
    }
    return kinds;
}
} // namespace dusker
