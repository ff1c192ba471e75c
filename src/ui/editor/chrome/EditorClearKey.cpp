// The Clear key opens its menu on a short rest and closes it a little after the pointer left.
#include "processor/DuskerProcessor.h"
#include "ui/editor/chrome/ChromeSection.h"

namespace dusker::editor
{
namespace
{
constexpr int openAfterMs = 130, closeAfterMs = 260;
} // namespace

void ChromeSection::openClearMenu()
{
    // Other takes can be cleared only when there are some.
    clearMenu.enabled = { true, dusker.takes.size() > 1, true };
    clearMenu.openBelow (clearButton.getBounds());
    clearButton.repaint();
}

void ChromeSection::wireClearKey()
{
    clearButton.isMenuOpen = [this] { return clearMenu.isVisible(); };
    clearButton.onEnter = [this]
    {
        if (clearMenu.isVisible())
        {
            clearMenu.enabled = { true, dusker.takes.size() > 1, true };
            clearMenu.stopTimerNow();
            return;
        }
        clearMenu.pendingOpen = [this] { openClearMenu(); };
        clearMenu.startTimerMs (openAfterMs);
    };
    clearButton.onLeave = [this]
    {
        if (clearMenu.pendingOpen)
        {
            clearMenu.pendingOpen = nullptr;
            clearMenu.stopTimerNow();
        }
        if (clearMenu.isVisible())
            clearMenu.startTimerMs (closeAfterMs);
        showHoverHelp ({});
    };
    clearButton.onClick = [this]
    {
        if (clearMenu.isVisible())
        {
            clearMenu.enabled = { true, dusker.takes.size() > 1, true };
            clearMenu.stopTimerNow();
        }
        else
            openClearMenu();
        clearButton.repaint();
    };
}
} // namespace dusker::editor
