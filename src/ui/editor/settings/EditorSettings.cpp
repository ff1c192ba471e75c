// The editor's side of the settings window: what each of its callbacks does, the values it is
// given, the update check's report and the support, feedback and diagnostic-report sends.
#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/ProgramVersion.h"
#include "core/platform/DesktopLaunch.h"
#include "core/platform/PlatformId.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/ReportSending.h"
#include "ui/editor/settings/SettingsSection.h"
#include "ui/settings/LibraryFolderShown.h"
#include "ui/browsers/PhoneActions.h"
#include "processor/DuskerProcessor.h"
#include "ui/settings/AccountSignIn.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/shared/PhoneAppLink.h"
#include "ui/shared/QrCode.h"
#include "core/FileReplace.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
SettingsSection::SettingsSection (EditorShell& s, DuskerProcessor& p) : shell (s), dusker (p)
{
}

// The session is chosen at the first call that finds none held, and then kept: the one firstPress
// has, else the shared one. A session that firstPress gets after that is not picked up, so an
// early call settles the choice for the account, the update check and the sends alike.
BackendSession& SettingsSection::backendSession()
{
    if (backend == nullptr)
        backend = firstPress.session() != nullptr ? firstPress.session() : BackendSession::shared();
    return *backend;
}

// Fills the panel from the stored settings and hands it its callbacks. backendSession() is called
// only inside those callbacks, so wiring alone does not settle which session is used.
void SettingsSection::wireSettings()
{
    auto& s = settingsPanel;
    shell.window().addChildComponent (s);
    const auto stored = AppSettings::load();
    s.hoverHelp = stored.hoverHelp;
    s.askAfterCrash = diagnostics::readCrashConsent();
    s.canSend = online::onlineServicesConnect();
    s.setArtistName (stored.artistName);
    const auto phoneCode = makeQrCode (phoneAppStoreLink);
    s.setPhoneCode (phoneCode.modules, phoneCode.size);
    lastUpdateCheck = stored.lastUpdateCheck;
    // offerCrashReport replaces the negative value with the clock, and the tick runs it before
    // updateBetaNotice. That order matters: with -1 still here, a clock at 5000 would give the
    // window an age of 5001 ms and the notice's wait of 1800 ms would already be over.
    openedAt = -1.0; // taken at the first tick

    s.onClose = [this] { shell.pages().setPanel (Panel::none); };
    s.onSignIn = [this] { showAccount(); };
    s.onSignOut = [this]
    {
        account::signOut (backendSession());
        refreshSettings();
    };
    s.onArtistName = [this] (juce::String name) { shell.takes().setArtistName (name, true); };
    s.onUiScale = [this] (float scale)
    {
        shell.applyUiScale (scale, true);
        // The scale is read back from the shell, so the panel shows the one in force, not the one
        // asked for.
        settingsPanel.setUiScale (shell.interfaceScale());
        settingsPanel.setKeepCopy (dusker.getCopyImportedSamples());
        settingsPanel.padLayout = dusker.getPadMap();
        shell.window().repaint();
    };
    s.onPadLayout = [this] (int map)
    {
        shell.pattern().choosePadMap (map);
        // Read back from the processor for the same reason: the panel follows what was kept.
        settingsPanel.padLayout = dusker.getPadMap();
        settingsPanel.repaint();
    };
    s.onKeepCopy = [this] (bool on)
    {
        dusker.setCopyImportedSamples (on);
        settingsPanel.setKeepCopy (on);
    };
    s.onHoverHelp = [this] (bool on) { saveHoverHelp (on); };
    s.onChangeLibraryFolder = [this] (juce::Rectangle<int> button)
    { shell.libraryDesk().menus().showLibraryFolderMenu (shell.window().getLocalArea (&settingsPanel, button)); };
    s.onOpenDataFolder = [this]
    {
        const auto folder = dataRoot();
        // Made first, so that there is a folder to reveal even if nothing has been stored in it
        // yet.
        makeFolder (folder);
        platform::revealInFileManager (folder);
    };
    s.onCheckUpdates = [this]
    {
        // Set before the report below, which reads it to show the check as running. After that the
        // tick repeats the report while the settings are open, until an answer comes or the wait
        // runs out.
        manualCheckAt = shell.nowMs();
        backendSession().checkForUpdates();
        reportUpdateCheck (backendSession().updateStatus());
    };
    s.onDownloadUpdate = [this]
    {
        const auto address = backendSession().updateStatus().downloadUrl;
        if (address.startsWith ("https://"))
            platform::openInBrowser (juce::URL (address));
    };
    s.onCaption = [this] (juce::String text) { shell.showCaption (text); };
    s.onHint = [this] (juce::String text) { shell.showHoverHelp (text); };
    s.onSendMessage = [this] (int topic, juce::String text, bool includeDetails)
    {
        // The answer can come after the panel is gone, so the callback holds a pointer that turns
        // null with it and then does nothing.
        juce::Component::SafePointer<SettingsOverlay> self (&settingsPanel);
        diagnostics::sendSupportRequest (backendSession(), topic, text, includeDetails,
                                         [self] (bool delivered, const juce::String& reference)
        {
            if (self == nullptr)
                return;
            auto& overlay = *self;
            // Judged when the answer arrives, from the view the panel shows at that moment.
            const bool feedback = overlay.currentSubView() == SettingsOverlay::SubView::messageForm && overlay.isFeedbackMode();
            overlay.setMessageResult (false, settings::messageResultText (delivered, feedback, reference), delivered);
        });
    };
    s.getReport = [this]
    {
        const auto watch = diagnostics::CrashWatch::shared(); // the live one, which the processor holds
        // Kept as well as shown: onSendReport sends pendingReport, so what goes out is the report
        // whose text the user has read. offerCrashReport fills the same field for a report after a
        // crash.
        pendingReport = diagnostics::gatherReport (*watch, &backendSession());
        return SettingsOverlay::Report { false, {}, {}, pendingReport.describe() };
    };
    s.onSendReport = [this] (juce::String note)
    {
        // The note goes into a copy, so pendingReport stays as it was shown and a second send does
        // not carry the first one's note.
        auto report = pendingReport;
        report.userNote = note;
        juce::Component::SafePointer<SettingsOverlay> self (&settingsPanel);
        diagnostics::sendCrashReport (backendSession(), report, [self] (bool delivered, const juce::String& reference)
        {
            if (self != nullptr)
                self->setReportResult (delivered, reference);
        });
    };
    s.onCrashConsent = [this] (bool ask)
    {
        diagnostics::writeCrashConsent (ask);
        // Reading the choice back is how a failed write is noticed. The panel then shows the
        // stored value, so its switch returns to the old state if the write did not take.
        if (diagnostics::readCrashConsent() != ask)
            shell.showCaption (juce::String::fromUTF8 ("COULD NOT KEEP THAT CHOICE \xc2\xb7 THE SETTINGS FOLDER CANNOT BE WRITTEN"));
        settingsPanel.askAfterCrash = diagnostics::readCrashConsent();
        settingsPanel.repaint();
    };
    s.onReportDeclined = [] { diagnostics::DiagnosticsLog::instance().write ("crash report not sent"); };
    notice.onGiveFeedback = [this] { openFeedbackForm(); };
    notice.onClose = [this] { betaNoticeClosed(); };
}

// Gives the panel the present values from their owners: the processor, the shell, the account and
// the update status. Without a library sync the folder shown is left as it was.
void SettingsSection::refreshSettings()
{
    auto& s = settingsPanel;
    s.hostName = juce::AudioProcessor::getWrapperTypeDescription (dusker.wrapperType);
    s.platformId = platform::platformId();
    s.hoverHelp = shell.chrome().isHoverHelpOn();
    s.padLayout = dusker.getPadMap();
    s.setVersionInfo (programVersionText(), dataRoot().getFullPathName());
    s.setUiScale (shell.interfaceScale());
    s.setKeepCopy (dusker.getCopyImportedSamples());

    auto& session = backendSession();
    SettingsOverlay::AccountView view;
    view.known = true;
    view.signedIn = account::isSignedIn();
    view.email = account::signedInAddress();
    view.deviceId = session.fingerprint();
    s.setAccount (view);

    if (const auto* sync = dusker.getLibrarySync())
        showLibraryFolder (s, *sync);
    reportUpdateCheck();
}

// The Files page shows where the kits live now, open or not.
void SettingsSection::libraryFolderChanged()
{
    if (const auto* sync = dusker.getLibrarySync())
        showLibraryFolder (settingsPanel, *sync);
}

// An id that matches no user kit clears the display: a total of 0 and no sounds. Otherwise the
// total counts all of the kit's samples while the list asks for the newest 3, so a kit of 12 shows
// 12 beside three names.
void SettingsSection::showPhoneKitSounds (const juce::String& phoneKitId)
{
    std::vector<SettingsOverlay::PhoneSound> newest;
    int total = 0;
    if (const auto* kit = dusker.getLibrary().findUserKit (phoneKitId))
    {
        total = (int) kit->samples.size();
        for (const auto& s : phone::newestSounds (*kit, 3))
            newest.push_back ({ s.name, s.colour });
    }
    settingsPanel.setPhoneSounds (total, newest);
}

// Shows the given status, or the session's own when none is given, in both the panel and the
// window's chrome. It also ends a manual check, so it has to be called repeatedly while one is
// running.
void SettingsSection::reportUpdateCheck (std::optional<UpdateStatus> status)
{
    SettingsOverlay::UpdateView view;
    view.lastChecked = lastUpdateCheck;
    const auto latest = status ? *status : backendSession().updateStatus();
    view.version = latest.latestVersion;
    view.notes = latest.notes;
    view.critical = latest.updateRequired;
    // Above 0 while a check the user asked for is waiting, and 0 otherwise. Pressed at 50000, it
    // still shows as checking at 60000 and gives up just after, since the wait must exceed 10000
    // ms.
    if (manualCheckAt > 0.0)
    {
        // With no new version, the answer is recognised by how its message begins. If that wording
        // changes, a check that finds nothing new will show as running for the full ten seconds.
        const bool answered = view.version.isNotEmpty() || latest.message.startsWith ("You're using the latest");
        if (answered || shell.nowMs() - manualCheckAt > 10000.0)
        {
            manualCheckAt = 0.0;
            // The time is loaded from the settings only when a check ends, which spares a load on
            // each of the repeated calls.
            lastUpdateCheck = view.lastChecked = AppSettings::load().lastUpdateCheck;
        }
        else
            view.checking = true;
    }
    settingsPanel.setUpdateState (view);
    // An empty version takes the offer away again.
    shell.chrome().setUpdateOffered (view.version.isNotEmpty());
}

// Saves first and changes the chrome and the panel only if that worked, so after a failure both
// keep the old setting and match what is stored.
void SettingsSection::saveHoverHelp (bool on)
{
    // Loaded afresh so that the save changes this one value and carries the others over as stored.
    auto stored = AppSettings::load();
    stored.hoverHelp = on;
    if (! stored.save())
    {
        static const juce::String failed ("COULD NOT SAVE HOVER HELP SETTING");
        shell.chrome().showCaptionFailure (failed);
        return;
    }
    shell.chrome().setHoverHelpOn (on);
    settingsPanel.hoverHelp = on;
    settingsPanel.repaint();
}

void SettingsSection::openFeedbackForm()
{
    // The panel is set only if another one is up, and before the form is opened inside it.
    // openPhonePage keeps the same order.
    if (shell.pages().panelModeNow() != Panel::settings)
        shell.pages().setPanel (Panel::settings);
    settingsPanel.openFeedback();
}

void SettingsSection::showAccount()
{
    if (shell.pages().panelModeNow() != Panel::none)
        shell.pages().setPanel (Panel::none);
    // Built at the first showing and reused from then on, with the session that backendSession()
    // gives at that moment.
    if (accountPanel == nullptr)
    {
        accountPanel = std::make_unique<AccountPanel> (backendSession());
        shell.window().addChildComponent (*accountPanel);
        accountPanel->onClose = [this]
        {
            shell.overlays().hideScrim();
            shell.overlays().layoutOverlays();
            // Focus goes back to the window only while it is showing, as a component that is not
            // on screen cannot take it.
            if (shell.window().isShowing())
                shell.window().grabKeyboardFocus();
        };
    }
    // Set at each showing, since the window may have changed size since the last one.
    accountPanel->setBounds (shell.window().getLocalBounds());
    accountPanel->toFront (true);
    accountPanel->open();
}

void SettingsSection::openPhonePage()
{
    if (shell.pages().panelModeNow() != Panel::settings)
        shell.pages().setPanel (Panel::settings);
    settingsPanel.openPhone();
}
} // namespace dusker::editor
