/*
 * These helpers keep no changing state: each one builds its result from its arguments and fixed
 * tables, so they can be called in any order. For key caps the pieces form a chain: shortcutsOf()
 * gives rows whose key text is split by "|", keyCapTokens() cuts and reorders it, and
 * isPlainKeyToken() tells separators from caps. The tables are built on first use and handed out
 * by reference, so callers may keep those references.
 */
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/Fonts.h"

namespace dusker::settings
{
juce::String formatCount (double value)
{
    if (value >= 100.0)
        return juce::String (juce::roundToInt (value));
    return juce::String (value, 1);
}

juce::String formatBytes (juce::int64 bytes)
{
    // The largest unit that reaches 1 wins. 1610612736 bytes give g = 1.5 and read "1.5 GB"; 300
    // bytes give k = 0.29, which rounds to 0 and is raised to 1.
    const double k = (double) bytes / 1024.0, m = k / 1024.0, g = m / 1024.0;
    if (g >= 1.0)
        return formatCount (g) + " GB";
    if (m >= 1.0)
        return formatCount (m) + " MB";
    return juce::String (juce::jmax (1, juce::roundToInt (k))) + " KB";
}

juce::String shownDeviceId (const juce::String& deviceId)
{
    if (deviceId.isEmpty())
        return "Known once Tolva is online";
    // An ID without ":" is used whole. "x:12ab34cd56ef" gives "12AB-34CD-56EF", and characters
    // after the twelfth are dropped.
    auto id = deviceId.contains (":") ? deviceId.fromFirstOccurrenceOf (":", false, false) : deviceId;
    id = id.toUpperCase();
    return id.substring (0, 4) + "-" + id.substring (4, 8) + "-" + id.substring (8, 12);
}

bool isPlainKeyToken (const juce::String& token)
{
    return token == "+" || token == "to" || token == "/";
}

juce::StringArray keyCapTokens (const juce::String& keyText)
{
    auto tokens = juce::StringArray::fromTokens (keyText, "|", {});
    // Renaming comes before the sort because the rank list below knows "Ctrl" but not "Cmd".
    for (auto& t : tokens)
        if (t == "Cmd")
            t = "Ctrl";

    // The leading "modifier, +" pairs, sorted by their rank; the "+" tokens keep their places.
    static const juce::StringArray order { "Ctrl", "Alt", "Shift" };
    // "Shift|+|Cmd|+|Z" counts two pairs, sorts Shift, Ctrl into Ctrl, Shift and writes them back
    // to places 0 and 2. "1|to|4" counts none and stays as it is.
    int pairs = 0;
    while (pairs * 2 + 1 < tokens.size() && order.contains (tokens[pairs * 2]) && tokens[pairs * 2 + 1] == "+")
        ++pairs;
    juce::StringArray modifiers;
    for (int i = 0; i < pairs; ++i)
        modifiers.add (tokens[i * 2]);
    std::stable_sort (modifiers.begin(), modifiers.end(),
                      [] (const juce::String& a, const juce::String& b) { return order.indexOf (a) < order.indexOf (b); });
    for (int i = 0; i < pairs; ++i)
        tokens.set (i * 2, modifiers[i]);
    return tokens;
}

const juce::StringArray& keyTabNames()
{
    static const juce::StringArray names { "Loop", "Editing", "Pads" };
    return names;
}

const std::vector<Shortcut>& shortcutsOf (int tab)
{
    // The three lists must stay in the order of keyTabNames(), as both are reached by the tab's
    // index. Keys named "Plus" and "Minus" are spelled out; a bare "+" would count as a separator.
    static const std::vector<Shortcut> tabs[3] = {
        { { "Play / pause", "Space" }, { "Generate", "G" }, { "Record", "Shift|+|O" }, { "Metronome", "Shift|+|K" },
          { "Show bar", "1|to|4" }, { "Loop length", "Plus|/|Minus" } },
        { { "Undo", "Cmd|+|Z" }, { "Redo", "Shift|+|Cmd|+|Z" }, { "Copy / paste bar", "Cmd|+|C|/|V" },
          { "Select notes", "Cmd|+|Drag" }, { "Copy notes", "Shift|+|Drag" }, { "Free drag", "Alt|+|Drag" } },
        { { "Show pads", "P" }, { "Bottom row", "Z|X|C|V" }, { "Middle row", "A|S|D|F" }, { "Top row", "Q|W|E|R" },
          { "Repeat pads", "Shift|+|T" } },
    };
    // An index out of range lands on the nearest tab: -1 gives "Loop", 7 gives "Pads".
    return tabs[juce::jlimit (0, 2, tab)];
}

juce::String lastCheckedText (juce::int64 lastCheckedMs, juce::Time now)
{
    if (lastCheckedMs <= 0)
        return "Not checked yet";
    const juce::Time at (lastCheckedMs);
    // The year is compared too, since the same day number comes back every year.
    if (at.getYear() == now.getYear() && at.getDayOfYear() == now.getDayOfYear())
        return "Last checked today at " + at.formatted ("%H:%M");
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    return "Last checked " + juce::String (at.getDayOfMonth()) + " " + months[at.getMonth()];
}

juce::StringArray releaseNoteLines (const juce::String& notes)
{
    const auto text = notes.replace (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa2")), "\n");
    juce::StringArray lines;
    // Blank lines are skipped before counting, so they use up none of the three places.
    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.trim().isNotEmpty() && lines.size() < 3)
            lines.add (line.trim());
    return lines;
}

int updateCardHeight (int noteLines)
{
    // One line gives 82, raised to 92; two give 104 and three give 126.
    return juce::jmax (92, 60 + 22 * juce::jmax (1, noteLines));
}

std::vector<std::pair<juce::String, juce::String>> aboutDetails (const juce::String& hostName, const juce::String& platformId)
{
    const auto host = hostName.isEmpty() || hostName == "Undefined" ? juce::String ("Standalone") : hostName;
    // A platform ID other than these two is shown unchanged.
    const auto platform = platformId == "windows" ? juce::String ("Windows") : platformId == "macos" ? juce::String ("macOS") : platformId;
    return { { "Running as", host }, { "Platform", platform } };
}

juce::String messageToSend (const juce::String& typed, bool feedback)
{
    // Trimming comes before the cut, so outer blanks take no room from the feedback body.
    const auto text = typed.trim();
    return feedback ? "Beta feedback\n\n" + text.substring (0, feedbackBodyLimit) : text;
}

juce::String messageResultText (bool delivered, bool feedback, const juce::String& reference)
{
    if (! delivered)
        return "Could not send. Your message is still here; please retry.";
    return feedback ? juce::String ("Thanks. Your feedback reached us.") : "Request received. Reference: " + reference;
}

juce::String noServiceMessageText()
{
    return "This build has no online service, so nothing can be sent from it. Your message stays here.";
}

juce::String noServiceReportText()
{
    return "This build has no online service, so nothing can be sent from it. The report stays here to read or copy.";
}

juce::String reportResultText (bool delivered, const juce::String& reference)
{
    if (! delivered)
        return "Couldn't send it. Try again in a moment.";
    return reference.isNotEmpty() ? "Sent. Your reference is " + reference + "." : juce::String ("Sent. Thank you.");
}
} // namespace dusker::settings
