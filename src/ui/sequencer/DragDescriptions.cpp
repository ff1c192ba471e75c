/*
 * Writes and reads the texts that identify a dragged chop or sound, and places the drop card.
 * describe and parse share one format, so a change to either needs the other; the public readers
 * add the upper index check for their own list.
 */
#include "ui/sequencer/DragDescriptions.h"

namespace dusker
{
namespace
{
juce::String describe (const char* prefix, int index, const juce::String& instance)
{
    return juce::String (prefix) + juce::String (index) + "@" + instance;
}

std::optional<int> parse (const juce::var& description, const char* prefix, const juce::String& instance)
{
    if (! description.isString() || instance.isEmpty())
        return std::nullopt;
    const auto text = description.toString();
    if (! text.startsWith (prefix))
        return std::nullopt;
    // From "tolva-chop:7@abc" this leaves "7@abc", which splits at the first "@" into the digits
    // and the instance.
    const auto rest = text.fromFirstOccurrenceOf (":", false, false);
    const auto digits = rest.upToFirstOccurrenceOf ("@", false, false);
    if (! rest.contains ("@") || rest.fromFirstOccurrenceOf ("@", false, false) != instance)
        return std::nullopt;
    // Nine digits at most keep the value within an int, and digits alone rule out a minus sign, so
    // the callers need no check for negative indices.
    if (digits.isEmpty() || digits.length() > 9 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;
    return digits.getIntValue();
}
} // namespace

juce::String newDragInstance()
{
    return juce::Uuid().toString();
}

juce::String chopDragDescription (int chop, const juce::String& instance)
{
    return describe (dragtext::chopPrefix, chop, instance);
}

juce::String soundDragDescription (int sound, const juce::String& instance)
{
    return describe (dragtext::soundPrefix, sound, instance);
}

std::optional<int> parseChopDrag (const juce::var& description, const juce::String& instance, int count)
{
    const auto index = parse (description, dragtext::chopPrefix, instance);
    if (! index || *index >= count)
        return std::nullopt;
    return index;
}

std::optional<int> parseSoundDrag (const juce::var& description, const juce::String& instance, int count)
{
    const auto index = parse (description, dragtext::soundPrefix, instance);
    if (! index || (*index >= count && *index != dragtext::workbenchSound))
        return std::nullopt;
    return index;
}

juce::Rectangle<int> dropCardBounds (juce::Rectangle<int> layer, juce::Point<int> pointer,
                                     std::optional<juce::Rectangle<int>> target)
{
    const int x = layer.getX(), y = layer.getY(), w = layer.getWidth(), h = layer.getHeight();
    // The 8 px margins take 16 px each way, so 17 is the smallest size that leaves the card a
    // pixel.
    if (w < 17 || h < 17)
        return {};
    const int cw = std::min (300, w - 16), ch = std::min (66, h - 16);
    int top = target ? target->getBottom() + 6 : pointer.y + 20;
    // In a layer 400 high at y 0, a target from 350 to 380 would put the card's end at 452, past
    // the limit of 392, so it moves up to 350 - 66 - 12 = 272.
    if (top + ch > y + 8 + (h - 16))
        top = (target ? target->getY() : pointer.y) - ch - 12;
    const int left = juce::jlimit (x + 8, x + 8 + (w - 16) - cw, pointer.x + 18);
    top = juce::jlimit (y + 8, y + 8 + (h - 16) - ch, top);
    return { left, top, cw, ch };
}
} // namespace dusker
