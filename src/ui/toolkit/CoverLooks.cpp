/*
 * Looks live in one map for the whole process, and an unknown kit reads the same as one with an
 * empty look.
 */
#include "ui/toolkit/CoverLooks.h"

namespace dusker
{
std::map<juce::String, CoverLook>& coverLooks()
{
    static std::map<juce::String, CoverLook> looks;
    return looks;
}

CoverLook coverLookFor (const juce::String& id)
{
    // "abc:2" is looked up as "abc"; an id without a colon is used whole.
    const auto key = id.containsChar (':') ? id.upToFirstOccurrenceOf (":", false, false) : id;
    const auto it = coverLooks().find (key);
    return it != coverLooks().end() ? it->second : CoverLook {};
}

void rememberCoverLook (const juce::String& id, const CoverLook& look)
{
    if (id.isEmpty())
        return;
    if (look.isEmpty()) coverLooks().erase (id);
    else coverLooks()[id] = look;
}
} // namespace dusker
