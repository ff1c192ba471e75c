#pragma once
// The editor shown in a window of its own on the test display, or inside a host's window as a
// plug-in's editor sits, so that keys go where the window's keyboard focus sends them: the
// focused component first, then its parents and their key listeners.
#include "core/AppSettings.h"
#include "ui/editor/DuskerEditor.h"
#include <gtest/gtest.h>
#include <memory>

namespace dusker::test
{
// The window as it opens on every later start: neither the welcome tour nor the feedback notice
// comes up over what a test presses. The notice's state must outlive the window.
inline void passFirstStart (DuskerEditor& ed, editor::SettingsSection::BetaNotice& finished)
{
    auto settings = AppSettings::load();
    settings.onboarding = "done";
    EXPECT_TRUE (settings.save());
    finished = editor::SettingsSection::BetaNotice::finished;
    ed.settingsSection().betaNotice = &finished;
}

// While held, X errors are not fatal: the test display has no window manager, and some of the
// properties JUCE sets on a new window name atoms only a window manager makes.
std::shared_ptr<void> quietXErrors();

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
