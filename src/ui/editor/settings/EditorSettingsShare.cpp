// The settings section's share of the window: what waits for the window on screen follows the
// tick (the tour, the crash report offer, the beta notice, the update check in the settings),
// and Escape closes the account panel and the tour.
#include "ui/editor/settings/SettingsSection.h"

namespace dusker::editor
{
TickPoints SettingsSection::tickPoints() const noexcept
{
    return { TickPoint::last };
}

void SettingsSection::tick (TickPoint at, int, double)
{
    if (at != TickPoint::last)
        return;
    tickTour();
    offerCrashReport();
    updateBetaNotice();
    if (shell.pages().panelModeNow() == Panel::settings && shell.tickState().ticks % 6 == 0)
        reportUpdateCheck();
}

bool SettingsSection::escape (EscapeRound round)
{
    if (round != EscapeRound::sheets)
        return false;
    if (isAccountShowing())
    {
        accountPanel->handle ("close");
        return true;
    }
    if (tour.isOpen())
    {
        // On the first card Escape answers "NO THANKS".
        if (tour.stepNow() == WelcomeTour::intro)
            tour.press (WelcomeTour::noThanks);
        else
            tour.dismiss();
        return true;
    }
    return false;
}
} // namespace dusker::editor
