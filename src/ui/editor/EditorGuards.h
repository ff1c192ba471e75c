#pragma once
// The editor's listeners: the key guard on the host's window that decides which keys the host
// gets, the lane menu's Escape guard, the bridge that folds the edits of one mouse gesture
// into one undo step, and the listener that hears every press so open panels can close.
#include "ui/editor/shell/EditorKeys.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class DuskerEditor;
class DuskerProcessor;

namespace editor
{
// Steps 2..6 of the guard: whether a key the editor did not use stays in the plug-in (true) or
// goes on to the host. inHost: not the standalone program; followsHost: the session follows the
// host's transport.
bool keyStaysInPlugin (const juce::KeyPress& key, bool inHost, bool followsHost);

class HostKeyGuard final : public juce::KeyListener
{
public:
    explicit HostKeyGuard (DuskerEditor& owner) : editor (owner) {}
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    DuskerEditor& editor;
};

// Escape on the lane menu, or on its feel panel, while the panel shows: the editor's Escape
// order closes the whole menu, where the menu alone would close only the panel's level.
class FeelEscapeGuard final : public juce::KeyListener
{
public:
    explicit FeelEscapeGuard (DuskerEditor& owner) : editor (owner) {}
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    DuskerEditor& editor;
};

// The window's key listeners: the host guard on the topmost window that holds the keys (the
// one it is on, kept so it can be taken off again) and the lane menu's Escape guard.
struct KeyGuards
{
    explicit KeyGuards (DuskerEditor& owner) : host (owner), feelEscape (owner) {}
    HostKeyGuard host;
    FeelEscapeGuard feelEscape;
    juce::Component::SafePointer<juce::Component> hostOn;
};

class UndoGestureBridge final : public juce::MouseListener
{
public:
    DuskerProcessor* processor = nullptr;
    DuskerEditor* editor = nullptr;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
};

// Every press in the window, wherever it lands, so open panels can close.
struct PanelDismisser final : juce::MouseListener
{
    std::function<void (const juce::MouseEvent&)> onMouseDown;
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (onMouseDown)
            onMouseDown (e);
    }
};
} // namespace editor
} // namespace dusker
