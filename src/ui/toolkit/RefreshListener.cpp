/*
 * Keeps at most one window registered. listen() and changes in the parent hierarchy both lead to
 * follow(), which compares the window now wanted with the one held in peer and moves the
 * registration across.
 */
#include "ui/toolkit/RefreshListener.h"

namespace dusker
{
RefreshListener::RefreshListener (juce::Component& c, std::function<void()> callback)
    : owner (c), onRefresh (std::move (callback))
{
    owner.addComponentListener (this);
}

RefreshListener::~RefreshListener()
{
    // Clearing wanted first makes follow() detach, so the window keeps no pointer to a destroyed
    // listener.
    wanted = false;
    follow();
    owner.removeComponentListener (this);
}

void RefreshListener::listen (bool shouldListen)
{
    if (wanted == shouldListen)
        return;
    wanted = shouldListen;
    follow();
}

void RefreshListener::onVBlank()
{
    onRefresh();
}

void RefreshListener::componentParentHierarchyChanged (juce::Component&)
{
    follow();
}

void RefreshListener::follow()
{
    auto* const next = wanted ? owner.getPeer() : nullptr;
    auto* const last = std::exchange (peer, next);
    // The old window may already be gone, so its pointer is checked before use.
    if (last != nullptr && last != next && juce::ComponentPeer::isValidPeer (last))
        last->removeVBlankListener (this);
    if (next == nullptr)
        return;
    // Adding again is harmless: a window made anew where the last one lay needs it.
    next->addVBlankListener (this);
    if (last != next)
        next->repaint ({});
}
} // namespace dusker
