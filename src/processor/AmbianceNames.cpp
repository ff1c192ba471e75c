/*
 * Shortens a recording's name to a label for its lane: the text is split into lower-case words,
 * filler words and numbers are passed over, and the first word left is shown.
 */
#include "processor/AmbianceNames.h"

namespace dusker
{
namespace
{
const juce::StringArray& skipWords()
{
    static const juce::StringArray words { "ambience", "ambiance", "amb", "atmos", "atmo", "atmosphere", "atmospheric",
                                           "field", "recording", "rec", "loop", "bed", "the", "a", "an", "my", "take",
                                           "sound", "sounds", "fx", "sfx", "bg", "background", "of", "on", "in", "at",
                                           "and", "wav", "stereo", "mono" };
    return words;
}
} // namespace

juce::String ambianceNameFromFile (const juce::String& text)
{
    // For example "Field_Recording-Rain 02.wav" becomes field, recording, rain, 02, wav, and gives
    // RAIN.
    auto spaced = text.toLowerCase();
    for (auto c : juce::String ("_-.()[]"))
        spaced = spaced.replaceCharacter (c, ' ');
    juce::StringArray tokens;
    tokens.addTokens (spaced, " ", {});
    tokens.trim();
    tokens.removeEmptyStrings();
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& t = tokens[i];
        if (t.containsOnly ("0123456789:") || skipWords().contains (t))
            continue;
        // Reached only when room is the first telling word; without tone right after it the label
        // is ROOM.
        if (t == "room" && i + 1 < tokens.size() && tokens[i + 1] == "tone")
            return "ROOM TONE";
        return t.toUpperCase().substring (0, 12);
    }
    return "AMBIANCE";
}

juce::String ambianceLaneLabel (const Lane& lane)
{
    const bool inUse = ! lane.ns || lane.layerOn[0] || lane.layerOn[1];
    // The lane's name is shortened like a file name, so "Amb Rain 3" shows as RAIN.
    if (inUse && lane.name.isNotEmpty() && ! lane.name.equalsIgnoreCase ("AMBIANCE"))
        return ambianceNameFromFile (lane.name);
    return "AMBIANCE";
}
} // namespace dusker
