#pragma once
// The window's settings area: the settings window, the update check it shows and the reports it
// sends, the account panel, the welcome tour, the report offered after an earlier crash, the
// beta build's feedback notice and the backend session the first press starts.
#include "diagnostics/CrashReport.h"
#include "online/BackendSession.h"
#include "ui/editor/settings/FirstPressStart.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/SettingsRole.h"
#include "ui/settings/AccountPanel.h"
#include "ui/settings/FeedbackNotice.h"
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/WelcomeTour.h"
#include "ui/shared/RetryBackoff.h"
#include <memory>
#include <optional>

namespace dusker
{
class DuskerProcessor;

namespace editor
{
class SettingsSection : public Section, public SettingsRole
{
public:
    SettingsSection (EditorShell& shell, DuskerProcessor& dusker);

    void wireSettings();
    void wireTour();
    void tickTour();

    // The settings window, the update check it shows and the reports it sends
    // (EditorSettings.cpp); the report offered after an earlier crash (EditorCrashOffer.cpp).
    SettingsOverlay& settingsOverlay() noexcept { return settingsPanel; }
    BackendSession& backendSession();
    void refreshSettings();
    void reportUpdateCheck (std::optional<UpdateStatus> status = {});
    void saveHoverHelp (bool on);
    void openFeedbackForm();
    void openPhonePage() override;
    // The account panel, made on first use over the whole window.
    void showAccount();
    AccountPanel* accountPanelNow() noexcept { return accountPanel.get(); }
    bool isAccountShowing() const noexcept { return accountPanel != nullptr && accountPanel->isVisible(); }
    void offerCrashReport();
    const diagnostics::CrashReport& pendingCrashReport() const noexcept { return pendingReport; }
    // The welcome tour and the first run's operations (EditorTour.cpp).
    WelcomeTour& welcomeTour() noexcept { return tour; }
    void startTour (WelcomeTour::Mode mode);
    void maybeStartTour();
    int firstLibraryKit() const;
    bool loadKitForTour (int kit);
    bool isTourOpen() const noexcept override { return tour.isOpen(); }
    void tourCheer() override;
    void tourFetchFirstKit();
    // What other parts of the window tell the tour and the settings window: a genre or a kit
    // picked (the tour's steps cheer them), the library folder moved, the phone kit's sounds, the
    // artist name.
    void tourGenrePicked (const juce::String& genre, bool percussion) override;
    void tourKitPicked (const juce::String& kitName) override;
    void libraryFolderChanged() override;
    void showPhoneKitSounds (const juce::String& phoneKitId) override;
    void showArtistName (const juce::String& name) override { settingsPanel.setArtistName (name); }
    // The beta build's feedback notice (EditorBetaNotice.cpp): shown once per process, so its
    // state is the process's; tests give an editor a state of its own.
    enum class BetaNotice { undecided, pending, finished };
    static BetaNotice& processBetaNotice();
    BetaNotice* betaNotice = &processBetaNotice();
    void updateBetaNotice();
    void betaNoticeClosed(); // remembered for this version; the keys go back to the page
    FeedbackNotice& feedbackNotice() noexcept { return notice; }

    // Its share of the window's tick, notices, Escape and keys (EditorSettingsShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    bool escape (EscapeRound round) override;

private:
    EditorShell& shell;
    DuskerProcessor& dusker;

    // The backend session, started by the user's first press in the window (FirstPressStart.cpp).
    FirstPressStart firstPress { shell.window() };
    SettingsOverlay settingsPanel;
    std::shared_ptr<BackendSession> backend;
    diagnostics::CrashReport pendingReport;
    double manualCheckAt = 0.0;
    juce::int64 lastUpdateCheck = 0;
    bool offerTried = false;
    double openedAt = 0.0;
    WelcomeTour tour;
    juce::String tourGenre;
    bool tourTried = false;
    // How often the tour asks the library sync for a first pack and for the catalogue.
    RetryBackoff tourKitRetry { 10000.0, 300000.0 }, tourCatalogueRetry { 10000.0, 300000.0 };
    double tourKitNext = 0.0, tourCatalogueNext = 0.0;
    FeedbackNotice notice;
    std::unique_ptr<AccountPanel> accountPanel;

    JUCE_DECLARE_NON_COPYABLE (SettingsSection)
};
} // namespace editor
} // namespace dusker
