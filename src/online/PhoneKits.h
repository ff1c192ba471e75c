#pragma once
// Kits sent from the phone: their landed pieces grouped by kit, whether a kit is complete, and
// the building of each complete kit, once, through the kit writer the processor hands down.
// Incomplete kits are let go two days after their last piece landed.
#include "online/PhoneRegistry.h"
#include <map>
#include <optional>

namespace dusker
{
struct PhoneKit
{
    juce::String id, name, artist;
    juce::StringArray parts;
    bool coverExpected = false;
    std::vector<PhoneLanded> members;
    std::optional<PhoneLanded> cover;
    bool ready = false, built = false, seen = true, opened = true;

    juce::String builtId() const { return "user.built." + id; }
};

// What the kit writer is asked to build: the built kit's phone id, texts, one take per member
// (file, name, category) and the cover picture when there is one.
struct PhoneKitRequest
{
    struct Take
    {
        juce::File file;
        juce::String name, category;
    };
    juce::String kitId, name, artist;
    std::vector<Take> takes;
    juce::File cover;
};

// Writes the built kit; an empty text on success, else the writer's message.
using PhoneKitWriter = std::function<juce::String (const PhoneKitRequest&)>;

std::vector<PhoneKit> groupPhoneKits (const std::vector<PhoneLanded>& landed, juce::Time now);

// Builds the ready kits that are not built yet and lets stale ones go; the number built. A
// kit counts as built only once the registry says so, or it would be built again on every poll.
// Failures are counted under "kit:" + id, and a kit that failed three times is left alone.
int buildReadyKits (PhoneRegistry& registry, const PhoneKitWriter& writer, std::map<juce::String, int>& failures);

// Removes a kit's unbuilt entries from the registry and then deletes their files.
juce::Result letKitGo (PhoneRegistry& registry, const juce::String& kitId);
} // namespace dusker
