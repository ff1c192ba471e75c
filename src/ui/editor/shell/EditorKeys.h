#pragma once
// What a key press says: the character it stands for and the pad it plays.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::editor
{
// The twelve pad keys, pad 0 first.
inline constexpr const char* padKeys = "ZXCVASDFQWER";

// The character a key stands for. With Ctrl held X11 gives a control character as the text
// (0x03 for Ctrl+C), so below the printable range the key code says which key it was.
juce::juce_wchar keyCharacter (const juce::KeyPress& key) noexcept;

// The pad a key plays, -1 for none.
int padKeyIndex (const juce::KeyPress& key) noexcept;
} // namespace dusker::editor
