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
#include "ui/editor/DuskerEditor.h"
#include "ui/settings/AccountSignIn.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/shared/PhoneAppLink.h"
#include "ui/shared/QrCode.h"
#include "core/FileReplace.h"

namespace dusker
{
BackendSession& DuskerEditor::backendSession()
{
    // Chosen on first use and then kept: the session firstPress already has, or else the shared
    // one. Sign-in, update checks and reports thus all go through the same session.
    if (backend == nullptr)
        backend = firstPress.session() != nullptr ? firstPress.session() : BackendSession::shared();
    return *backend;
}

// Fills the panel from the stored settings and ties its callbacks to the editor. The replies to
// messages and reports can arrive after the window has closed, so those two hold a SafePointer
// where the others capture this.
void DuskerEditor::wireSettings()
{
    auto& s = settingsPanel;
    addChildComponent (s);
    const auto stored = AppSettings::load();
    s.hoverHelp = stored.hoverHelp;
    s.askAfterCrash = diagnostics::readCrashConsent();
    s.setArtistName (stored.artistName);
    const auto phoneCode = makeQrCode (phoneAppStoreLink);
    s.setPhoneCode (phoneCode.modules, phoneCode.size);
    lastUpdateCheck = stored.lastUpdateCheck;
    openedAt = -1.0; // taken at the first tick

    s.onClose = [this] { setPanel (0); };
    s.onSignIn = [this] { showAccount(); };
    s.onSignOut = [this]
    {
        account::signOut (backendSession());
        // The panel does not follow the account by itself; the refresh reads the signed-out state
        // back into it.
        refreshSettings();
    };
    s.onArtistName = [this] (juce::String name) { setArtistName (name, true); };
    s.onUiScale = [this] (float scale)
    {
        applyUiScale (scale, true);
        // The panel is given uiScale, the scale now in force, and not the one it asked for, as the
        // two may differ.
        settingsPanel.setUiScale (uiScale);
        settingsPanel.setKeepCopy (dusker.copyImportedSamples);
        settingsPanel.padLayout = dusker.padMap;
        repaint();
    };
    s.onPadLayout = [this] (int map)
    {
        choosePadMap (map);
        // Read back from the processor, so the panel shows the layout that was really taken.
        settingsPanel.padLayout = dusker.padMap;
        settingsPanel.repaint();
    };
    s.onKeepCopy = [this] (bool on)
    {
        dusker.copyImportedSamples = on;
        settingsPanel.setKeepCopy (on);
    };
    s.onHoverHelp = [this] (bool on) { saveHoverHelp (on); };
    s.onChangeLibraryFolder = [this] (juce::Rectangle<int> button)
    { library.menus().showLibraryFolderMenu (getLocalArea (&settingsPanel, button)); };
    s.onOpenDataFolder = [this]
    {
        const auto folder = dataRoot();
        // The folder is made first, so there is something to reveal even before any data was
        // stored.
        makeFolder (folder);
        platform::revealInFileManager (folder);
    };
    s.onCheckUpdates = [this]
    {
        // The start time goes in before the report below, which shows a check as running only
        // while this is above 0.
        manualCheckAt = hiResMs();
        backendSession().checkForUpdates();
        reportUpdateCheck (backendSession().updateStatus());
    };
    s.onDownloadUpdate = [this]
    {
        const auto address = backendSession().updateStatus().downloadUrl;
        // An empty address, or one that is not https, opens nothing.
        if (address.startsWith ("https://"))
            platform::openInBrowser (juce::URL (address));
    };
    s.onCaption = [this] (juce::String text) { captionChip.setText (text); };
    s.onHint = [this] (juce::String text) { showHoverHelp (text); };
    s.onSendMessage = [this] (int topic, juce::String text, bool includeDetails)
    {
        juce::Component::SafePointer<DuskerEditor> self (this);
        diagnostics::sendSupportRequest (backendSession(), topic, text, includeDetails,
                                         [self] (bool delivered, const juce::String& reference)
        {
            if (self == nullptr)
                return;
            auto& overlay = self->settingsPanel;
            // Looked up when the reply arrives, not when the message was sent, so the wording
            // follows the form on show at that moment.
            const bool feedback = overlay.currentSubView() == SettingsOverlay::SubView::messageForm && overlay.isFeedbackMode();
            overlay.setMessageResult (false, settings::messageResultText (delivered, feedback, reference), delivered);
        });
    };
    s.getReport = [this]
    {
        const auto watch = diagnostics::CrashWatch::shared(); // the live one, which the processor holds
        // The report is kept so that onSendReport sends what the user was shown, rather than one
        // gathered later with other contents.
        pendingReport = diagnostics::gatherReport (*watch, &backendSession());
        return SettingsOverlay::Report { false, {}, {}, pendingReport.describe() };
    };
    s.onSendReport = [this] (juce::String note)
    {
        // The note goes into a copy, which leaves pendingReport as it was shown, ready for another
        // send.
        auto report = pendingReport;
        report.userNote = note;
        juce::Component::SafePointer<DuskerEditor> self (this);
        diagnostics::sendCrashReport (backendSession(), report, [self] (bool delivered, const juce::String& reference)
        {
            if (self != nullptr)
                self->settingsPanel.setReportResult (delivered, reference);
        });
    };
    s.onCrashConsent = [this] (bool ask)
    {
        diagnostics::writeCrashConsent (ask);
        settingsPanel.askAfterCrash = ask;
        settingsPanel.repaint();
    };
    s.onReportDeclined = [] { diagnostics::DiagnosticsLog::instance().write ("crash report not sent"); };
    topBar.callbacks.onSettings = [this] { setPanel (2); };
    notice.onGiveFeedback = [this] { openFeedbackForm(); };
    notice.onClose = [this] { betaNoticeClosed(); };
}

// Brings the panel up to date with the values held by the editor, the processor and the session.
// It only reads them, so it can be called again after any change.
void DuskerEditor::refreshSettings()
{
    auto& s = settingsPanel;
    s.hostName = juce::AudioProcessor::getWrapperTypeDescription (dusker.wrapperType);
    s.platformId = platform::platformId();
    s.hoverHelp = captionChip.hoverHelpEnabled;
    s.padLayout = dusker.padMap;
    s.setVersionInfo (programVersionText(), dataRoot().getFullPathName());
    s.setUiScale (uiScale);
    s.setKeepCopy (dusker.copyImportedSamples);

    auto& session = backendSession();
    SettingsOverlay::AccountView view;
    view.known = true;
    view.signedIn = account::isSignedIn();
    view.email = account::signedInAddress();
    view.deviceId = session.fingerprint();
    s.setAccount (view);

    // Without a library sync the folder, size and free space in the panel stay as they were.
    if (auto* sync = dusker.getLibrarySync())
    {
        const auto folder = sync->installDirectory();
        juce::int64 synced = 0;
        for (const auto& record : sync->records())
            synced += juce::jmax ((juce::int64) 0, record.bytes);
        s.setLibraryFolder (folder.getFullPathName(), synced, folder.getBytesFreeOnVolume());
    }
    reportUpdateCheck();
}

// Without a status the session's latest is used. A check asked for by the user stays open, with
// manualCheckAt above 0, until an answer comes or 10 seconds pass, so this has to be called
// repeatedly while one is running.
void DuskerEditor::reportUpdateCheck (std::optional<UpdateStatus> status)
{
    SettingsOverlay::UpdateView view;
    view.lastChecked = lastUpdateCheck;
    const auto latest = status ? *status : backendSession().updateStatus();
    view.version = latest.latestVersion;
    view.notes = latest.notes;
    view.critical = latest.updateRequired;
    if (manualCheckAt > 0.0)
    {
        // Being up to date is recognised by the start of the session's message; if that wording
        // changes, such a check ends only by the time limit.
        const bool answered = view.version.isNotEmpty() || latest.message.startsWith ("You're using the latest");
        // For a check begun at 5000 ms without an answer, a call at 12000 still shows it running,
        // and one at 15001 ends it.
        if (answered || hiResMs() - manualCheckAt > 10000.0)
        {
            manualCheckAt = 0.0;
            // The time is read from the stored settings, so after a timeout it shows whichever
            // check was last recorded there.
            lastUpdateCheck = view.lastChecked = AppSettings::load().lastUpdateCheck;
        }
        else
            view.checking = true;
    }
    settingsPanel.setUpdateState (view);
    // The settings key carries a dot while a newer version is offered.
    if (const bool offered = view.version.isNotEmpty(); offered != topBar.state.updateOffered)
    {
        // The key is repainted only when the offer appears or goes, not on every report.
        topBar.state.updateOffered = offered;
        topBar.repaint();
    }
}

void DuskerEditor::saveHoverHelp (bool on)
{
    // Loaded afresh so that saving this one value does not write back old copies of the others.
    auto stored = AppSettings::load();
    stored.hoverHelp = on;
    // Saving comes first: on failure the method returns before the caption chip or the panel is
    // given the new value.
    if (! stored.save())
    {
        static const juce::String failed ("COULD NOT SAVE HOVER HELP SETTING");
        // The failure text is a caption and not hover help, so the mark is cleared before it is
        // set.
        captionChip.showingHoverHelp = false;
        captionChip.setText (failed);
        captionChip.place();
        captionChip.repaint();
        return;
    }
    captionChip.hoverHelpEnabled = on;
    // Only a help text on show is taken down; any other caption stays until its own time.
    if (! on && captionChip.showingHoverHelp)
    {
        captionChip.showingHoverHelp = false;
        captionChip.setText ({});
        captionChip.setVisible (false);
    }
    settingsPanel.hoverHelp = on;
    settingsPanel.repaint();
}

void DuskerEditor::openFeedbackForm()
{
    // The panel is opened only if it is not the current one; the form is chosen after that, on the
    // open panel.
    if (panelMode != 2)
        setPanel (2);
    settingsPanel.openFeedback();
}

void DuskerEditor::showAccount()
{
    // The account panel covers the whole editor, so any side panel is closed first.
    if (panelMode != 0)
        setPanel (0);
    if (accountPanel == nullptr)
    {
        // Built on the first opening and kept for later ones, with its callback set just this
        // once.
        accountPanel = std::make_unique<AccountPanel> (backendSession());
        addChildComponent (*accountPanel);
        accountPanel->onClose = [this]
        {
            scrim.setVisible (false);
            scrim.repaint();
            layoutOverlays();
            // Keys go back to the editor when the account closes, but only while it is on screen,
            // as a hidden component cannot take the focus.
            if (isShowing())
                grabKeyboardFocus();
        };
    }
    // Set on every opening, because the editor may have changed size since the last one.
    accountPanel->setBounds (getLocalBounds());
    accountPanel->toFront (true);
    accountPanel->open();
}

// Works like openFeedbackForm, with the panel open before its phone page is chosen.
void DuskerEditor::openPhonePage()
{
    if (panelMode != 2)
        setPanel (2);
    settingsPanel.openPhone();
}
} // namespace dusker
