/*
 * Keeps declared sound kinds in a JSON file that several programs may write. An update is a full
 * read, change and replace under a cross-process lock, while a plain read takes whatever complete
 * store it finds and answers with an empty map on failure.
 */
#include "processor/SoundIdentities.h"
#include "core/ProcessLock.h"

#include "core/FileReplace.h"
#include "core/OutsideJson.h"

namespace dusker
{
namespace
{
// The store is shared between programs; a file this large is not one we wrote.
constexpr juce::int64 maxStoreBytes = 64 * 1024 * 1024;
constexpr int storeDepthLimit = 16;
constexpr int lockWaitMs = 500;

bool readsAsObject (const juce::File& file)
{
    juce::var root;
    return file.getSize() <= maxStoreBytes && readOutsideJsonFile (file, storeDepthLimit, root, maxStoreBytes)
           && root.getDynamicObject() != nullptr;
}
} // namespace

juce::String soundIdentitiesLockName (const juce::File& file)
{
    // Every instance must derive the same name from the same path, so no std::hash.
    std::uint64_t h = 0;
    // Unsigned arithmetic wraps on overflow, so long paths are fine; "ab" hashes to 97 * 101 + 98
    // = 9895.
    for (auto c : file.getFullPathName())
        h = h * 101u + static_cast<std::uint64_t> (c);
    return "TolvaSoundIdentities-" + juce::String (static_cast<juce::int64> (h));
}

juce::Result updateSoundIdentities (const juce::File& file, const juce::String& packId,
                                    const juce::String& sampleId, SoundKind kind)
{
    // Held until the function returns. Released between the read and the replace, it would let
    // another instance's change be lost.
    const HeldProcessLock lock (lockFileBeside (file, soundIdentitiesLockName (file)), lockWaitMs);
    if (! lock.isHeld())
        return juce::Result::fail ("Sound identities are busy. Try again.");

    // readSoundIdentities returns an empty map for a damaged file as well as for a missing one, so
    // without this check the save below would wipe the damaged file's contents.
    if (file.exists() && ! readsAsObject (file))
        return juce::Result::fail ("Could not read sound identities. The file was kept.");

    auto kinds = readSoundIdentities (file);
    const auto key = packId + ":" + sampleId;
    if (kind == SoundKind::unknown)
        kinds.erase (key);
    else
        kinds[key] = kind;

    auto* sounds = new juce::DynamicObject();
    // The var takes a counted reference to the object, so it is freed on every return path.
    const juce::var soundsVar (sounds);
    for (const auto& [name, k] : kinds)
        sounds->setProperty (name, soundKindId (static_cast<int> (k) > 50 ? SoundKind::unknown : k));
    auto* top = new juce::DynamicObject();
    const juce::var root (top);
    top->setProperty ("sounds", soundsVar);

    const auto folder = file.getParentDirectory();
    if (const auto made = makeFolder (folder); made.failed())
        return made;
    // JUCE's multi-line layout already ends its lines with CR LF.
    if (! replaceFileText (file, juce::JSON::toString (root, false, 15)))
        return juce::Result::fail ("Could not save sound identities.");
    return juce::Result::ok();
}

std::map<juce::String, SoundKind> readSoundIdentities (const juce::File& file)
{
    std::map<juce::String, SoundKind> kinds;
    if (! file.existsAsFile() || file.getSize() > maxStoreBytes)
        return kinds;
    juce::var root;
    if (! readOutsideJsonFile (file, storeDepthLimit, root, maxStoreBytes) || root.getDynamicObject() == nullptr)
        return kinds;
    auto* sounds = root.getProperty ("sounds", {}).getDynamicObject();
    if (sounds == nullptr)
        return kinds;
    for (const auto& member : sounds->getProperties())
    {
        SoundKind kind;
        // The order of the tests matters: kind has no value until soundKindFromId has succeeded.
        if (member.value.isString() && soundKindFromId (member.value.toString(), kind) && kind != SoundKind::unknown)
            kinds[member.name.toString()] = kind;
    }
    return kinds;
}
} // namespace dusker
