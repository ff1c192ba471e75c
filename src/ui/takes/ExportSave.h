#pragma once
// Saving exported files where the user chooses: what the save dialog asks for, the dialog
// itself, and the copy of the prepared files to the chosen place.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker::exportsave
{
// One file goes onto a chosen file; several (stems) into a chosen folder.
struct Ask
{
    juce::String title;
    juce::File initial;
    juce::String pattern;
    bool folder = false;
};

// The ask for saving these files, starting in the Music folder.
Ask askFor (const juce::Array<juce::File>& files, const juce::File& musicFolder);

// Answers with the chosen file or folder, or an empty file when the user cancelled.
using Answer = std::function<void (const juce::File&)>;
using Chooser = std::function<void (const Ask&, Answer)>;

// The native asynchronous dialog; it lives until it has answered. Replacing a file that exists
// is asked once the dialog has closed.
void chooseWithDialog (const Ask& ask, Answer answer);

// Copies the files to the chosen target: one file onto it (replacing it), several into the
// folder under names not taken yet. True only when every copy succeeded; the others are still
// copied when one fails.
bool copyTo (const juce::Array<juce::File>& files, const juce::File& target, bool folder);
} // namespace dusker::exportsave
