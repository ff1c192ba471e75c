// The report offered once, shortly after the window opens, when an earlier session ended in a
// crash, a freeze or a teardown without a clean close. Nothing is sent unless the user sends it.
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/SessionLog.h"
#include "ui/editor/settings/SettingsSection.h"

namespace dusker::editor
{
void SettingsSection::offerCrashReport()
{
    // The window's age counts from its first tick, on the clock the tick uses.
    if (openedAt < 0.0)
        openedAt = shell.nowMs();
    if (offerTried || ! shell.isWindowOnScreen() || tour.isOpen() || isAccountShowing() || shell.pages().panelModeNow() != Panel::none || shell.nowMs() - openedAt < 1200.0)
        return;
    offerTried = true;

    const auto watch = diagnostics::CrashWatch::shared(); // the live one, which the processor holds
    const auto finding = watch->consumeFinding();
    if (! finding)
        return;
    watch->noteEarlierRuns();
    pendingReport = diagnostics::composeCrashReport (&*finding, nullptr, watch->hostInformation(), {}, backendSession().fingerprint());
    diagnostics::DiagnosticsLog::instance().write ("crash report offered (" + diagnostics::outcomeName (finding->outcome) + ")");

    SettingsOverlay::Report offer;
    offer.afterCrash = true;
    offer.title = finding->title();
    offer.subtitle = finding->describe (juce::Time::currentTimeMillis());
    offer.text = pendingReport.describe();
    shell.pages().setPanel (Panel::settings);
    settingsPanel.openCrashReport (offer);
}
} // namespace dusker::editor
