#pragma once
// The settings window's small texts, apart from its widgets so they are checked on their own:
// sizes and paths of the Files page, the device ID as the Help page shows it, the key caps of
// the Keys page, the About page's update texts and the forms' result lines.
#include <juce_graphics/juce_graphics.h>
#include <utility>
#include <vector>

namespace dusker::settings
{
// "2 KB", "51.5 MB", "150 MB", "1.5 GB": never less than 1 KB.
juce::String formatBytes (juce::int64 bytes);
// A whole number from 100 up, else exactly one decimal place.
juce::String formatCount (double value);

// The ID after its first ":" in upper case as "XXXX-XXXX-XXXX"; "Known once Tolva is online"
// when none is known.
juce::String shownDeviceId (const juce::String& deviceId);

// The tokens of a key text ("Shift|+|Cmd|+|Z") as drawn: "Cmd" reads "Ctrl" and the leading
// modifiers read Ctrl, Alt, Shift.
juce::StringArray keyCapTokens (const juce::String& keyText);
// "+", "to" and "/" are plain text between caps.
bool isPlainKeyToken (const juce::String& token);

struct Shortcut
{
    const char* action;
    const char* keys;
};
// The Keys page's tabs "Loop", "Editing", "Pads" and their rows.
const juce::StringArray& keyTabNames();
const std::vector<Shortcut>& shortcutsOf (int tab);

// "Not checked yet", "Last checked today at 14:05" or "Last checked 4 Mar".
juce::String lastCheckedText (juce::int64 lastCheckedMs, juce::Time now);
// At most three trimmed, non-empty lines; every "•" starts a line.
juce::StringArray releaseNoteLines (const juce::String& notes);
// The update card's height for that many note lines (at least one counts).
int updateCardHeight (int noteLines);
// "Running as" and "Platform" with their values.
std::vector<std::pair<juce::String, juce::String>> aboutDetails (const juce::String& hostName, const juce::String& platformId);

// The message form sends at most 8000 characters; the feedback form's heading takes 15 of them.
inline constexpr int messageLimit = 8000;
inline constexpr int feedbackBodyLimit = 7985;
inline constexpr int noteLimit = 4000;
inline constexpr int artistNameLimit = 48;
// What the message form hands on: the trimmed text, under "Beta feedback" in the feedback form.
juce::String messageToSend (const juce::String& typed, bool feedback);
// The overlay's line after a support or feedback send.
juce::String messageResultText (bool delivered, bool feedback, const juce::String& reference);
// The report form's line after a send.
juce::String reportResultText (bool delivered, const juce::String& reference);
// What the sending forms say in a build (or a process) without an online service: nothing can
// be sent from it, and where what was written or gathered stays.
juce::String noServiceMessageText();
juce::String noServiceReportText();
} // namespace dusker::settings
