// The Clear key opens its menu on a short rest and closes it a little after the pointer left;
// its rows are on only while there is something for them to clear.
#include "processor/DuskerProcessor.h"
#include "ui/editor/chrome/ChromeSection.h"
#include "ui/sequencer/SequencerEdits.h"

namespace dusker::editor
{
namespace
{
constexpr int openAfterMs = 130, closeAfterMs = 260;
} // namespace

void ChromeSection::refreshClearMenu()
{
    const auto rows = clearRowsFor (dusker.getPattern(), (int) dusker.getTakes().size(), shell.sound().breakHasChops(), shell.sound().breakHasLoop());
    clearMenu.enabled = { rows.hits, rows.takes, rows.anything };
    if (clearMenu.armedRow >= 0 && clearMenu.armedRow < 3 && ! clearMenu.enabled[(size_t) clearMenu.armedRow])
        clearMenu.armedRow = -1;
    clearMenu.repaint();
}

void ChromeSection::openClearMenu()
{
    refreshClearMenu();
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
            refreshClearMenu();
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
            refreshClearMenu();
            clearMenu.stopTimerNow();
        }
        else
            openClearMenu();
        clearButton.repaint();
    };
}
} // namespace dusker::editor
