/*
 * Turns key presses into characters and pad numbers, ignoring case.
 */
#include "ui/editor/shell/EditorKeys.h"

namespace dusker::editor
{
juce::juce_wchar keyCharacter (const juce::KeyPress& key) noexcept
{
    const auto c = key.getTextCharacter();
    return c >= 0x20 ? c : (juce::juce_wchar) key.getKeyCode();
}

int padKeyIndex (const juce::KeyPress& key) noexcept
{
    // Modifiers are not checked: q gives 8, and Ctrl+C gives 2 just as C does.
    const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
    for (int i = 0; i < 12; ++i)
        if ((juce::juce_wchar) padKeys[i] == c)
            return i;
    return -1;
}
} // namespace dusker::editor
