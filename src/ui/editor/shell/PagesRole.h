#pragma once
// The window's pages and side panels.
// The window implements it; its sections reach it through the shell's pages().
#include "ui/editor/shell/PagesAndPanels.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace editor
{
class PagesRole
{
public:
    virtual ~PagesRole() = default;

    // Pages and side panels.
    virtual void setPage (editor::Page page) = 0;
    virtual editor::Page pageNow() const noexcept = 0;
    virtual void setPanel (editor::Panel mode) = 0;
    virtual editor::Panel panelModeNow() const noexcept = 0;
    virtual void finishPageTransition() = 0;

protected:
    PagesRole() = default;
    PagesRole (const PagesRole&) = delete;
    PagesRole& operator= (const PagesRole&) = delete;
};
} // namespace editor
} // namespace dusker
