// The standalone program: JUCE's standalone application with Tolva's own window. Every way out
// saves the session and the settings first: the window closed by its button or by the window
// manager, the system asking the program to quit, the signals by which a desktop, a terminal or
// a session manager ends it, and the loss of the display. A quit whose save fails waits for the
// user: try again, or quit without saving (the old file stays as it was).
#include "core/SettingsFile.h"
#include "core/platform/DisplayLoss.h"
#include "core/platform/DisplayOpen.h"
#include "core/platform/HeapTrim.h"
#include "core/platform/QuitSignals.h"
#include "core/platform/RefreshRate.h"
#include "core/platform/WindowManager.h"
#include "diagnostics/DiagnosticsLog.h"
#include "ui/editor/StandaloneWindow.h"
#include <cstdio>

namespace dusker
{
namespace
{
class StandaloneApp final : public juce::JUCEApplication
{
public:
    // Where JUCE's own standalone application keeps them, so nothing saved before is lost.
    StandaloneApp() : settings (standaloneSettingsFile (juce::CharPointer_UTF8 (JucePlugin_Name))) {}

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        if (! platform::displayOpens())
        {
            // Nothing to show a window on: say so where it was started, and end with an error.
            const auto named = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
            std::fprintf (stderr, "%s\n",
                          (getApplicationName() + ": no display could be opened ("
                           + (named.isEmpty() ? juce::String ("DISPLAY is not set") : "DISPLAY is " + named.quoted()) + ")")
                              .toRawUTF8());
            noDisplay = true;
            setApplicationReturnValue (1);
            quit();
            return;
        }
        platform::catchQuitSignals ([] {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        // The window's peer reads the refresh rate when it is made, before the editor inside.
        platform::fillMissingRefreshRates();
        window = std::make_unique<StandaloneWindow> (getApplicationName(), &settings, platform::windowManagerRunning());
        window->setVisible (true);
        tellIfSessionUnreadable();
        platform::closeInOrderWhenDisplayLost();
        // The window has painted and the session is loaded long before then.
        juce::Timer::callAfterDelay (startUpSettledMs, [] { platform::returnFreeHeapPages(); });
    }

    // The session and the settings are on disk before the teardown begins, so a process that
    // is ended while it closes keeps them too.
    void systemRequestedQuit() override
    {
        if (askingToQuit)
            return;
        if (! save() && ! quitUnsaved)
        {
            askWhetherToQuitUnsaved();
            return;
        }
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, [] {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

    void shutdown() override
    {
        if (noDisplay)
            return;
        if (! quitUnsaved)
            save(); // also when the quit came another way
        window = nullptr;
        if (! quitUnsaved)
            settings.saveIfNeeded();
    }

private:
    static constexpr int startUpSettledMs = 5000;

    bool save()
    {
        if (window != nullptr)
            window->saveSession();
        return settings.saveIfNeeded();
    }

    // The last session did not read: the user learns it at once, and where it was kept.
    void tellIfSessionUnreadable()
    {
        const auto message = unreadableSessionMessage (settings);
        if (message.isEmpty())
            return;
        diagnostics::DiagnosticsLog::instance().write (
            "settings file unreadable, " + (settings.keptAside() != juce::File() ? "kept as " + settings.keptAside().getFileName() : juce::String ("left in place")));
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "THE LAST SESSION COULD NOT BE READ", message);
    }

    void askWhetherToQuitUnsaved()
    {
        askingToQuit = true;
        diagnostics::DiagnosticsLog::instance().write ("session not saved at quit");
        // An unreadable file that could not be moved aside is never saved over: that is why.
        const bool leftInPlace = settings.keptAside() == juce::File() && settings.trouble().isNotEmpty();
        juce::AlertWindow::showOkCancelBox (
            juce::MessageBoxIconType::WarningIcon, "COULD NOT SAVE THE SESSION",
            leftInPlace ? unreadableSessionMessage (settings)
                        : "The disk may be full or the folder read-only:\n" + settings.file().getFullPathName()
                              + "\n\nThe session saved before stays as it was.",
            "TRY AGAIN", "QUIT WITHOUT SAVING", nullptr, juce::ModalCallbackFunction::create ([this] (int answer) {
                askingToQuit = false;
                quitUnsaved = answer == 0;
                systemRequestedQuit();
            }));
    }

    SettingsFile settings;
    bool askingToQuit = false, quitUnsaved = false, noDisplay = false;
    std::unique_ptr<StandaloneWindow> window;
};
} // namespace
} // namespace dusker

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new dusker::StandaloneApp();
}
