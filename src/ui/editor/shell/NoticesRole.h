#pragma once
// What the window is told when the loop, the session or the take changed, and its undo history.
// The window implements it; its sections reach it through the shell's notices().
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace editor
{
class NoticesRole
{
public:
    virtual ~NoticesRole() = default;

    // Refresh notices: the loop, the session or the take changed. An edit committed here carries
    // the name of its undo step; one the processor committed already asks only for the refresh.
    virtual void patternChanged() = 0;
    virtual void patternChanged (const juce::String& label) = 0;
    virtual void refreshAfterEdit (const juce::String& label, bool rebuildDisc) = 0;
    virtual void refreshAfterCommit (bool rebuildDisc) = 0;
    virtual void sessionChanged() = 0;
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual void reportExportWritten (const juce::File& file) = 0;

protected:
    NoticesRole() = default;
    NoticesRole (const NoticesRole&) = delete;
    NoticesRole& operator= (const NoticesRole&) = delete;
};
} // namespace editor
} // namespace dusker
