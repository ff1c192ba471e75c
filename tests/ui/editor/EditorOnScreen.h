#pragma once
// The editor shown in a window of its own on the test display, or inside a host's window as a
// plug-in's editor sits, so that keys go where the window's keyboard focus sends them: the
// focused component first, then its parents and their key listeners.
#include "ui/editor/DuskerEditor.h"
#include <memory>

namespace dusker::test
{
struct EditorOnScreen
{
    explicit EditorOnScreen (DuskerEditor& editor);
    EditorOnScreen (DuskerEditor& editor, juce::Component& hostWindow);
    ~EditorOnScreen();
    EditorOnScreen (const EditorOnScreen&) = delete;
    EditorOnScreen& operator= (const EditorOnScreen&) = delete;

    // A key as the window's peer hands it on; true when a component used it.
    bool press (const juce::KeyPress& key);

    DuskerEditor& ed;
    juce::Component& window;
    std::shared_ptr<void> quietDisplay;
};
} // namespace dusker::test
