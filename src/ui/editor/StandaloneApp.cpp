// The standalone program: JUCE's standalone application with Tolva's own window. Every way out
// saves the session and the settings first: the window closed by its button or by the window
// manager, the system asking the program to quit, the signals by which a desktop, a terminal or
// a session manager ends it, and the loss of the display.
#include "core/platform/DisplayLoss.h"
#include "core/platform/QuitSignals.h"
#include "core/platform/RefreshRate.h"
#include "core/platform/WindowManager.h"
#include "ui/editor/StandaloneWindow.h"

namespace dusker
{
namespace
{
class StandaloneApp final : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        // Where JUCE's own standalone application keeps them, so nothing saved before is lost.
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
#endif
        properties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        platform::catchQuitSignals ([] {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        // The window's peer reads the refresh rate when it is made, before the editor inside.
        platform::fillMissingRefreshRates();
        window = std::make_unique<StandaloneWindow> (getApplicationName(), properties.getUserSettings(),
                                                     platform::windowManagerRunning());
        window->setVisible (true);
        platform::closeInOrderWhenDisplayLost();
    }

    // The session and the settings are on disk before the teardown begins, so a process that
    // is ended while it closes keeps them too.
    void systemRequestedQuit() override
    {
        save();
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
        save(); // also when the quit came another way
        window = nullptr;
        properties.saveIfNeeded();
    }

private:
    void save()
    {
        if (window != nullptr)
            window->saveSession();
        properties.saveIfNeeded();
    }

    juce::ApplicationProperties properties;
    std::unique_ptr<StandaloneWindow> window;
};
} // namespace
} // namespace dusker

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new dusker::StandaloneApp();
}
