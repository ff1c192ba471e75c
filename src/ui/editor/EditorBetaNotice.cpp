// The beta build's request for feedback: shown once per process, at the first editor's first
// quiet moment after it has been on screen for 1.8 s; never in a release build.
#include "core/ProgramVersion.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
enum class NoticeState { undecided, pending, finished };
NoticeState& noticeState()
{
    static NoticeState state = NoticeState::undecided;
    return state;
}
} // namespace

void DuskerEditor::updateBetaNotice()
{
    static const bool beta = juce::String (programVersionText()).contains ("beta");
    auto& state = noticeState();
    if (! beta || state == NoticeState::finished || ! isOnScreen() || hiResMs() - openedAt < 1800.0)
        return;
    const bool busy = isOverlayBusy() || isAccountShowing();
    if (state == NoticeState::undecided)
        state = busy ? NoticeState::finished : NoticeState::pending;
    if (state != NoticeState::pending || busy || panelMode != 0)
        return;
    state = NoticeState::finished;
    if (notice.getParentComponent() == nullptr)
        addChildComponent (notice);
    notice.setBounds (getLocalBounds());
    notice.setVisible (true);
    notice.toFront (true);
    notice.repaint();
}
} // namespace dusker
