// The beta build's request for feedback: shown once per process, at the first editor's first
// quiet moment after it has been on screen for 1.8 s, until it is closed once in this version;
// never in a release build.
#include "core/AppSettings.h"
#include "core/ProgramVersion.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
DuskerEditor::BetaNotice& DuskerEditor::processBetaNotice()
{
    static BetaNotice state = BetaNotice::undecided;
    return state;
}

void DuskerEditor::updateBetaNotice()
{
    // Once shown (for the whole process) nothing more is read, not even the version.
    auto& state = *betaNotice;
    if (state == BetaNotice::finished)
        return;
    static const bool beta = juce::String (programVersionText()).contains ("beta");
    if (! beta || ! isOnScreen() || hiResMs() - openedAt < 1800.0)
        return;
    const bool busy = isOverlayBusy() || isAccountShowing();
    if (state == BetaNotice::undecided)
        state = busy || AppSettings::load().feedbackNoticeClosed == programVersionText() ? BetaNotice::finished
                                                                                       : BetaNotice::pending;
    if (state != BetaNotice::pending || busy || panelMode != 0)
        return;
    state = BetaNotice::finished;
    if (notice.getParentComponent() == nullptr)
        addChildComponent (notice);
    notice.setBounds (getLocalBounds());
    notice.setVisible (true);
    notice.toFront (true);
    notice.repaint();
}

void DuskerEditor::betaNoticeClosed()
{
    auto stored = AppSettings::load();
    stored.feedbackNoticeClosed = programVersionText();
    stored.save();
    if (isShowing())
        grabKeyboardFocus();
}
} // namespace dusker
