#pragma once
// Starts the process's backend session at the user's first mouse or key press anywhere in the
// window, once per window; the session then checks for updates when the last check is old.
// It only listens: the press goes on to whatever it was meant for.
#include "online/BackendSession.h"
#include "ui/editor/shell/WindowRole.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace dusker
{
class FirstPressStart final : public juce::MouseListener, public juce::KeyListener
{
public:
    explicit FirstPressStart (editor::WindowRole& window);
    ~FirstPressStart() override;

    // The session a press started (kept while the window lives); none before.
    const std::shared_ptr<BackendSession>& session() const noexcept { return started; }

    // Any press in the window, its children's included; a key press is never used up here.
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

private:
    void begin();

    editor::WindowRole& window;
    std::shared_ptr<BackendSession> started;
};
} // namespace dusker
