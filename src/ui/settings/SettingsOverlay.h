#pragma once
// The settings window: a 900 × 556 panel the editor shows over itself, with six pages picked
// from a side bar (You, General, Files, Keys, Help, About) and three views that replace a page
// while open (the phone page, the message form and the diagnostic report form). It keeps no
// model: the editor pushes the values it shows and takes every action through a callback.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

namespace dusker
{
// The armed sign-out key disarms itself after three seconds on the overlay's own timer: a timer
// that outlives the window would be left behind at exit.
class SettingsOverlay : public juce::Component, private juce::Timer
{
public:
    enum Page { you = 0, general, files, keys, help, about };
    enum class SubView { none, messageForm, reportForm, phone };
    enum class ReportState { idle, sending, sent, failed };

    struct AccountView
    {
        bool known = false, signedIn = false;
        juce::String email, deviceId;
        bool signingOut = false;
        bool operator== (const AccountView& o) const
        {
            return known == o.known && signedIn == o.signedIn && email == o.email && deviceId == o.deviceId && signingOut == o.signingOut;
        }
    };
    struct UpdateView
    {
        juce::String version, notes;
        bool checking = false, critical = false;
        juce::int64 lastChecked = 0;
        bool operator== (const UpdateView& o) const
        {
            return version == o.version && notes == o.notes && checking == o.checking && critical == o.critical && lastChecked == o.lastChecked;
        }
    };
    struct PhoneSound
    {
        juce::String name;
        juce::Colour colour;
        bool operator== (const PhoneSound& o) const { return name == o.name && colour == o.colour; }
    };
    struct Report
    {
        bool afterCrash = false;
        juce::String title, subtitle, text;
    };

    SettingsOverlay();
    ~SettingsOverlay() override;

    // Callbacks the editor installs; an unset one makes its control inert.
    std::function<void()> onClose, onSignIn, onSignOut;
    std::function<void (juce::String)> onArtistName;
    std::function<void (float)> onUiScale;
    std::function<void (int)> onPadLayout;
    std::function<void (bool)> onHoverHelp, onKeepCopy;
    std::function<void (juce::Rectangle<int>)> onChangeLibraryFolder;
    std::function<void()> onOpenDataFolder, onTakeTour, onHelpCentre, onCheckUpdates, onDownloadUpdate;
    std::function<void (juce::String)> onCaption, onHint;
    std::function<void (int topic, juce::String text, bool includeDetails)> onSendMessage;
    std::function<Report()> getReport;
    std::function<void (juce::String note)> onSendReport;
    std::function<void (bool)> onCrashConsent;
    std::function<void()> onReportDeclined;

    // Values pushed by the editor.
    void setAccount (const AccountView&);
    void setPhoneSounds (int count, const std::vector<PhoneSound>& newest);
    int shownPhoneCount() const noexcept { return phoneCount; }
    const std::vector<PhoneSound>& shownPhoneSounds() const noexcept { return phoneSounds; }
    void setPhoneCode (std::vector<bool> bits, int side);
    void setVersionInfo (const juce::String& version, const juce::String& dataFolderPath);
    void setUiScale (float scale);
    void setKeepCopy (bool on);
    void setArtistName (const juce::String& name);
    void setLibraryFolder (const juce::String& path, juce::int64 syncedBytes, juce::int64 freeBytes);
    void setUpdateState (const UpdateView&);
    void setMessageResult (bool sending, const juce::String& status, bool clearText);
    void setReportResult (bool ok, const juce::String& reference);
    // Written by the editor directly.
    juce::String hostName;
    juce::String platformId;
    int padLayout = 0;
    bool hoverHelp = true;
    bool askAfterCrash = true;
    // False in a build without an online service: the forms say so from the start, keep what was
    // typed and offer no send.
    bool canSend = true;

    // Navigation.
    void setPage (int page);
    void openPhone();
    void openFeedback();
    void openCrashReport (const Report&);
    void showSubView (SubView);

    // Texts the pages show.
    struct Hint
    {
        juce::String text;
        bool clickable = true;
    };
    Hint hintAt (juce::Point<int>) const;
    juce::String lastCheckedText() const;
    juce::StringArray releaseNoteLines() const;
    juce::Rectangle<int> updateCardBounds() const;
    std::vector<std::pair<juce::String, juce::String>> aboutDetails() const;

    // State, for the editor and the tests.
    Page currentPage() const noexcept { return page; }
    SubView currentSubView() const noexcept { return subView; }
    int keysTabNow() const noexcept { return keysTab; }
    bool isSignOutArmed() const noexcept { return signOutArmed; }
    bool isFeedbackMode() const noexcept { return feedbackMode; }
    int topicNow() const noexcept { return topic; }
    bool includesDetails() const noexcept { return includeDetails; }
    bool isMessageSending() const noexcept { return messageSending; }
    const juce::String& messageStatusText() const noexcept { return messageStatus; }
    ReportState reportStateNow() const noexcept { return reportState; }
    const juce::String& reportStatusText() const noexcept { return reportStatus; }
    const juce::String& reportReferenceNow() const noexcept { return reportReference; }
    const Report& reportNow() const noexcept { return report; }
    const AccountView& accountView() const noexcept { return account; }
    const UpdateView& updateView() const noexcept { return update; }
    float uiScaleNow() const noexcept { return uiScale; }
    bool keepCopyNow() const noexcept { return keepCopy; }
    const juce::String& committedArtistName() const noexcept { return artistName; }
    juce::TextEditor& artistField() noexcept { return artistEditor; }
    juce::TextEditor& messageField() noexcept { return messageEditor; }
    juce::TextEditor& noteField() noexcept { return noteEditor; }
    juce::TextEditor& previewField() noexcept { return reportPreview; }
    // The send button's label and whether it takes a press, in the open form.
    juce::String sendLabel() const;
    bool sendEnabled() const;

    // Where each control sits while shown (empty otherwise).
    struct Rects
    {
        juce::Rectangle<int> close, youCard, tabs[5], back;
        juce::Rectangle<int> artistField, signIn, phoneButton, signOut;
        juce::Rectangle<int> sizeCards[4], padCards[3], hoverHelpRow;
        juce::Rectangle<int> libraryRow, keepCopyRow, dataRow;
        juce::Rectangle<int> keyTabs[3];
        juce::Rectangle<int> helpButtons[5];
        juce::Rectangle<int> updateButton;
        juce::Rectangle<int> codeCard;
        std::vector<juce::Rectangle<int>> topicChips;
        juce::Rectangle<int> detailsRow, sendButton, notNowButton, writeToUsButton, consentRow;
    };
    const Rects& rects() const noexcept { return r; }
    static juce::Rectangle<int> contentArea() noexcept { return { 256, 88, 616, 452 }; }
    static juce::Rectangle<int> changeButtonOf (juce::Rectangle<int> row) noexcept
    {
        return { row.getRight() - 132, row.getY() + (row.getHeight() - 36) / 2, 132, 36 };
    }
    // The phone code's side in pixels and its module size.
    int phoneCodeSide() const noexcept;

    void commitArtistName();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;

private:
    void timerCallback() override;
    void disarmSignOut();
    void armSignOut (juce::Point<int> at);
    void leaveSubView();
    void applyReportRule();
    void openMessageForm (bool feedback);
    bool formClick (juce::Point<int>);
    void layoutForms();
    void styleFormEditor (juce::TextEditor&, float fontHeight);
    bool hovered (juce::Rectangle<int> area) const noexcept { return area.contains (hover); }
    bool reportMainEnabled() const;

    void paintSideBar (juce::Graphics&);
    void paintSubViewHeader (juce::Graphics&, const juce::String& title, const juce::String& subtitle);
    void paintYouPage (juce::Graphics&);
    void paintGeneralPage (juce::Graphics&);
    void paintFilesPage (juce::Graphics&);
    void paintKeysPage (juce::Graphics&);
    void paintHelpPage (juce::Graphics&);
    void paintAboutPage (juce::Graphics&);
    void paintPhonePage (juce::Graphics&);
    void paintMessageForm (juce::Graphics&);
    void paintReportForm (juce::Graphics&);

    Page page = you;
    SubView subView = SubView::none;
    int keysTab = 0;
    juce::Point<int> hover { -1, -1 };
    bool signOutArmed = false;

    AccountView account;
    UpdateView update;
    juce::String version, dataFolder;
    juce::String libraryPath;
    juce::int64 syncedBytes = 0, freeBytes = 0;
    int phoneCount = 0;
    std::vector<PhoneSound> phoneSounds;
    std::vector<bool> codeBits;
    int codeSide = 0;
    float uiScale = 1.5f;
    bool keepCopy = true;
    juce::String artistName;

    bool feedbackMode = false;
    int topic = 0;
    bool includeDetails = false;
    bool messageSending = false;
    juce::String messageStatus;
    Report report;
    ReportState reportState = ReportState::idle;
    juce::String reportReference, reportStatus;
    bool reportDeclined = false, reportFresh = false;

    juce::TextEditor artistEditor, messageEditor, reportPreview, noteEditor;
    Rects r;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SettingsOverlay)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsOverlay)
};
} // namespace dusker
