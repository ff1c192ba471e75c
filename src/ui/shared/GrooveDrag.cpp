/*
 * Packs a dragged groove into a prefixed string and unpacks drop descriptions, using the prefix to
 * turn away other payloads.
 */
#include "ui/shared/GrooveDrag.h"

namespace dusker
{
juce::String grooveDragDescription (const juce::String& grooveId)
{
    return "tolva-groove:" + grooveId;
}

juce::String parseGrooveDrag (const juce::var& description)
{
    if (! description.isString())
        return {};
    const auto text = description.toString();
    return text.startsWith ("tolva-groove:") ? text.fromFirstOccurrenceOf (":", false, false) : juce::String();
}

bool parseTakePackDrag (const juce::var& description, juce::String& packId, int& take)
{
    const auto text = description.toString();
    if (! description.isString() || ! text.startsWith ("takepack:"))
        return false;
    const auto rest = text.fromFirstOccurrenceOf ("takepack:", false, false);
    // Splitting at the last colon leaves colons inside the id alone: takepack:a:b:3 gives a:b and
    // 3, while takepack:a gives a and 0.
    packId = rest.containsChar (':') ? rest.upToLastOccurrenceOf (":", false, false) : rest;
    take = rest.containsChar (':') ? rest.fromLastOccurrenceOf (":", false, false).getIntValue() : 0;
    return packId.isNotEmpty();
}
} // namespace dusker
