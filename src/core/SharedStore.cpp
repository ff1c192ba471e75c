/*
 * Replaces a whole JSON store under a lock that spans both the check of the old contents and the
 * write of the new ones. The change function ties the helpers together: lockFile picks the lock,
 * readObject vets what is there, and the caller's makeDocument supplies the new contents. Callers
 * exclude each other only if they pass the same prefix and full path.
 */
#include "core/SharedStore.h"

#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "core/TextHash.h"
#include "core/platform/DurableFile.h"
#include "core/platform/UserFileLock.h"

namespace dusker::sharedstore
{
juce::String lockName (const juce::String& prefix, const juce::File& file)
{
    // The signed cast is part of the name: a hash with all 64 bits set gives "-1" after the
    // prefix.
    return prefix + juce::String ((juce::int64) textHash (file.getFullPathName()));
}

juce::File lockFile (const juce::String& prefix, const juce::File& file)
{
    return file.getParentDirectory().getChildFile ("." + lockName (prefix, file) + ".lock");
}

bool readObject (const juce::File& file, juce::var& object)
{
    object = juce::var();
    juce::var parsed;
    // A valid JSON array or bare number parses but has no DynamicObject, so it is refused too.
    if (! file.existsAsFile() || file.getSize() > maxStoreBytes
        || ! readOutsideJsonFile (file, depthLimit, parsed, maxStoreBytes) || parsed.getDynamicObject() == nullptr)
        return false;
    object = parsed;
    return true;
}

juce::Result change (const juce::File& file, const juce::String& lockPrefix, const Messages& messages,
                     const std::function<juce::Result (juce::var& document)>& makeDocument)
{
    // The lock file lies beside the store, so the folder comes first.
    if (const auto made = makeFolder (file.getParentDirectory()); made.failed())
        return made;
    // Held by scope until return, so makeDocument runs inside the lock and its time counts against
    // the others' wait.
    const platform::UserFileLock lock (lockFile (lockPrefix, file), lockWaitMs);
    if (! lock.isHeld())
        return juce::Result::fail (lock.fileOpened() || platform::canWriteIn (file.getParentDirectory()) ? messages.busy
                                                                                                         : messages.readOnly);

    // Used for the check alone: makeDocument gets a void document, not these contents. A missing
    // file passes, so the first change creates the store.
    juce::var current;
    if (file.exists() && ! readObject (file, current))
        return juce::Result::fail (messages.unreadable);

    juce::var document;
    if (const auto r = makeDocument (document); r.failed())
        return r;
    // JUCE's multi-line layout already ends its lines with CR LF.
    if (! replaceFileText (file, juce::JSON::toString (document, false, 15)))
        return juce::Result::fail (platform::canWriteIn (file.getParentDirectory()) ? messages.unsaved : messages.readOnly);
    return juce::Result::ok();
}

juce::var copyOfObject (const juce::var& old)
{
    auto* object = new juce::DynamicObject();
    const juce::var result (object);
    // The copy is shallow: a nested object stays shared with old, and editing it through the
    // result alters both.
    if (auto* from = old.getDynamicObject())
        for (const auto& p : from->getProperties())
            object->setProperty (p.name, p.value);
    return result;
}

void stampOf (const juce::File& file, juce::int64& modified, juce::int64& size)
{
    const bool exists = file.existsAsFile();
    modified = exists ? file.getLastModificationTime().toMilliseconds() : 0;
    // Size -1 tells a missing file from an empty one, whose size is 0.
    size = exists ? file.getSize() : -1;
}
} // namespace dusker::sharedstore
