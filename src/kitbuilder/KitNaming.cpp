/*
 * Builds names for sounds and kits, tidies their spelling and looks up the default categories. The
 * two numbering functions ask the caller's isTaken test about each candidate and keep no list
 * themselves, so a name is free only as of that call. numberedName relies on splitTrailingNumber
 * to count on from the bare name, while newKitName keeps the base as it is.
 */
#include "kitbuilder/KitNaming.h"
#include "kitbuilder/KitProject.h"

namespace dusker::kit
{
juce::String twoDigits (int n)
{
    return n < 10 ? "0" + juce::String (n) : juce::String (n);
}

// If "KICK 07" is taken the root is "KICK" and the search starts at "KICK 01", so gaps are filled
// first. An empty base comes back empty, and after 9999 taken candidates the base itself is
// returned, though it is in use.
juce::String numberedName (const juce::String& base, const NameTaken& isTaken)
{
    const auto t = base.trim();
    if (t.isEmpty() || ! isTaken || ! isTaken (t))
        return t;
    const auto root = splitTrailingNumber (t);
    for (int n = 1; n <= 9999; ++n)
    {
        const auto candidate = root + " " + twoDigits (n);
        if (! isTaken (candidate))
            return candidate;
    }
    return t;
}

// Numbers start at 2 without padding and an existing number stays: a taken "Night 2" becomes
// "Night 2 2". After 999 the taken name is returned.
juce::String newKitName (const juce::String& base, const NameTaken& isTaken)
{
    auto t = base.trim();
    if (t.isEmpty())
        t = "UNTITLED KIT";
    if (! isTaken || ! isTaken (t))
        return t;
    for (int n = 2; n <= 999; ++n)
    {
        const auto candidate = t + " " + juce::String (n);
        if (! isTaken (candidate))
            return candidate;
    }
    return t;
}

// Removes one or two digits after the last space: "KICK 07" gives "KICK", but "KICK 808" stays
// whole because its tail has three.
juce::String splitTrailingNumber (const juce::String& text)
{
    const auto t = text.trim();
    const int i = t.lastIndexOfChar (' ');
    if (i <= 0)
        return t;
    const auto tail = t.substring (i + 1);
    if (tail.isNotEmpty() && tail.length() <= 2 && tail.containsOnly ("0123456789"))
        return t.substring (0, i).trimEnd();
    return t;
}

// The result is upper case. "CRASHES" loses two letters, "SNARES" one, and "BRASS" none because of
// its double S.
juce::String singular (const juce::String& text)
{
    const auto t = text.trim().toUpperCase();
    if (t.isEmpty())
        return "SOUND";
    if (t.endsWith ("HATS"))
        return t.dropLastCharacters (1);
    if (t.endsWith ("SHES") || t.endsWith ("CHES") || t.endsWith ("XES"))
        return t.dropLastCharacters (2);
    if (t.endsWith ("S") && ! t.endsWith ("SS") && t.length() > 2)
        return t.dropLastCharacters (1);
    return t;
}

juce::String titleCase (const juce::String& text)
{
    juce::StringArray words;
    words.addTokens (text, " ", ""); // two spaces in a row give an empty word
    juce::String out;
    bool wrote = false;
    for (const auto& word : words)
    {
        // Leading spaces vanish, while an empty word after the first real one still writes its
        // space, so inner double spaces survive.
        if (wrote)
            out << ' ';
        else if (word.isEmpty())
            continue;
        wrote = true;
        // A word without a vowel is taken as an abbreviation or number: "bpm" becomes "BPM". Since
        // y counts as a vowel, "my" becomes "My".
        if (! word.toLowerCase().containsAnyOf ("aeiouy"))
        {
            out << word.toUpperCase();
            continue;
        }
        juce::juce_wchar previous = 0;
        bool first = true;
        for (auto p = word.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            // A letter after anything but a letter or digit is raised too, so "hi-hat" gives
            // "Hi-Hat".
            const bool upper = first || ! juce::CharacterFunctions::isLetterOrDigit (previous);
            out << juce::String::charToString (upper ? juce::CharacterFunctions::toUpperCase (c)
                                                     : juce::CharacterFunctions::toLowerCase (c));
            previous = c;
            first = false;
        }
    }
    return out;
}

// The id must match exactly. On a miss kind and label keep the caller's values, and label may be
// null if it isn't wanted.
bool lookupCategory (const juce::String& id, SoundKind& kind, juce::String* label)
{
    for (const auto& column : defaultCategories())
        if (column.id == id)
        {
            kind = column.plays;
            if (label != nullptr)
                *label = column.name;
            return true;
        }
    return false;
}

bool lookupCategoryLabel (const juce::String& label, SoundKind& kind)
{
    for (const auto& column : defaultCategories())
        if (column.name == label)
        {
            kind = column.plays;
            return true;
        }
    return false;
}

juce::String newHexId()
{
    return juce::Uuid().toString(); // 32 lower-case hex digits without dashes
}
} // namespace dusker::kit
