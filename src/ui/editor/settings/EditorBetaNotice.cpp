// The beta build's request for feedback: shown once per process, at the first editor's first
// quiet moment after it has been on screen for 1.8 s, until it is closed once in this version;
// never in a release build.
#include "core/AppSettings.h"
#include "core/ProgramVersion.h"
#include "ui/editor/settings/SettingsSection.h"

namespace dusker::editor
{
SettingsSection::BetaNotice& SettingsSection::processBetaNotice()
{
    static BetaNotice state = BetaNotice::undecided;
    return state;
}

void SettingsSection::updateBetaNotice()
{
    // Once shown (for the whole process) nothing more is read, not even the version.
    auto& state = *betaNotice;
    if (state == BetaNotice::finished)
        return;
    static const bool beta = juce::String (programVersionText()).contains ("beta");
    if (! beta || ! shell.isWindowOnScreen() || shell.nowMs() - openedAt < 1800.0)
        return;
    const bool busy = isTourOpen() || isAccountShowing();
    if (state == BetaNotice::undecided)
        state = busy || AppSettings::load().feedbackNoticeClosed == programVersionText() ? BetaNotice::finished
                                                                                       : BetaNotice::pending;
    if (state != BetaNotice::pending || busy || shell.pages().panelModeNow() != Panel::none)
        return;
    state = BetaNotice::finished;
    if (notice.getParentComponent() == nullptr)
        shell.window().addChildComponent (notice);
    notice.setBounds (shell.window().getLocalBounds());
    notice.setVisible (true);
    notice.toFront (true);
    notice.repaint();
}

void SettingsSection::betaNoticeClosed()
{
    auto stored = AppSettings::load();
    stored.feedbackNoticeClosed = programVersionText();
    stored.save();
    if (shell.window().isShowing())
        shell.window().grabKeyboardFocus();
}
} // namespace dusker::editor
