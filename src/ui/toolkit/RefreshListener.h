#pragma once
// A listener to the display refreshes of a component's window that listens only while asked to.
// On Linux the window's refresh timer rests while no listener is attached and nothing waits to
// be painted, so what listens for good keeps the message thread waking at the display's rate.
// Attaching tells the window nothing, so a listener that attaches asks for an empty repaint,
// which wakes a resting refresh. It follows the component onto whichever window it is shown in.
// Message thread only.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class RefreshListener final : private juce::ComponentPeer::VBlankListener,
                              private juce::ComponentListener
{
public:
    RefreshListener (juce::Component& owner, std::function<void()> onRefresh);
    ~RefreshListener() override;
    RefreshListener (const RefreshListener&) = delete;
    RefreshListener& operator= (const RefreshListener&) = delete;

    // Safe from inside the refresh callback.
    void listen (bool shouldListen);
    bool isListening() const noexcept { return wanted; }
    bool isAttached() const noexcept { return peer != nullptr; }

private:
    void onVBlank() override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void follow();

    juce::Component& owner;
    std::function<void()> onRefresh;
    bool wanted = false;
    juce::ComponentPeer* peer = nullptr;
};
} // namespace dusker
