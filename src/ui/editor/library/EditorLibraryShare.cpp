// The library section's share of the window: the browsers follow the tick, the sound browser
// hears a new session, the browsers' Escape steps and the sound browser's own keys.
#include "ui/editor/library/LibrarySection.h"

namespace dusker::editor
{
TickPoints LibrarySection::tickPoints() const noexcept
{
    return { TickPoint::views, TickPoint::landed };
}

void LibrarySection::tick (TickPoint at, int, double)
{
    if (at == TickPoint::views)
    {
        tickGrooveBrowser();
        updateDrawerMetrics();
    }
    else if (at == TickPoint::landed)
        followPreviewLevel();
}

void LibrarySection::changed (What what)
{
    if (has (what, What::session))
        syncSoundBrowser();
}

bool LibrarySection::escape (EscapeRound round)
{
    if (round == EscapeRound::browsers)
        return (shell.pages().panelModeNow() == Panel::grooves || shell.pages().panelModeNow() == Panel::savedTakes) && grooveBrowser().escapePressed();
    // Then the side panel: an open kit of the sound browser closes before the browser does.
    if (round == EscapeRound::sidePanel)
        return soundBrowser.escape();
    return false;
}

bool LibrarySection::key (const juce::KeyPress& key, KeyRound round)
{
    // Ctrl+F and the like go to the sound browser while it shows.
    return round == KeyRound::panel && shell.pages().panelModeNow() == Panel::soundBrowser && soundBrowserPage().isVisible() && soundBrowserPage().keyPressed (key);
}
} // namespace dusker::editor
