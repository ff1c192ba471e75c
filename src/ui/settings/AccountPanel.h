#pragma once
// The account panel: a full-size overlay of the editor with the sign-in by e-mailed code, the
// update check, the diagnostic report to review and send, the device ID to copy, and a message
// to support. It sends through the process's backend session and shows each outcome in one line
// under its page.
#include "diagnostics/CrashReport.h"
#include "online/BackendSession.h"
#include "ui/settings/AccountFormLook.h"
#include "ui/settings/AccountSignIn.h"
#include "ui/toolkit/Overlays.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <memory>

namespace dusker
{
class AccountPanel : public juce::Component, private juce::Timer
{
public:
    enum class Page { account, support, diagnostics };
    enum Style { primary = 0, row, tab, close };

    class Control : public juce::Button
    {
    public:
        Control (AccountPanel& owner, const juce::String& name);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
        Style style = row;
        bool placed = false;

    private:
        AccountPanel& owner;
    };

    explicit AccountPanel (BackendSession& session);
    ~AccountPanel() override;

    std::function<void()> onClose;

    void open();
    void handle (const juce::String& id);
    void setPage (Page);
    Page pageNow() const noexcept { return page; }
    const juce::String& messageText() const noexcept { return message; }
    bool isSending() const noexcept { return sending; }
    // The control of that id when a layout ever placed it.
    Control* findControl (const juce::String& id) const;
    juce::TextEditor& messageField() noexcept { return messageEditor; }
    juce::TextEditor& reportField() noexcept { return reportViewer; }
    juce::ComboBox& topicChooser() noexcept { return topics; }
    juce::ToggleButton& includeToggle() noexcept { return include; }
    juce::TextEditor& addressField() noexcept { return addressEditor; }
    juce::TextEditor& codeField() noexcept { return codeEditor; }
    const AccountSignIn& signInNow() const noexcept { return signIn; }
    // The line shown under the page: the panel's message, the session's error or its notice.
    juce::String lineToShow() const;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void timerCallback() override;
    void syncControls();
    void copyStatus();
    void focusPageField();
    void sendSupport();
    void sendDiagnostics();
    void sendCode();
    void verifyCode();
    juce::String accountLine() const;
    Control& control (const juce::String& id, const juce::String& text, juce::Rectangle<int> bounds, Style, bool enabled, bool selected);

    BackendSession& session;
    AccountFormLook look;
    HalftoneOverlay halftone;
    std::map<juce::String, std::unique_ptr<Control>> controls;
    Page page = Page::account;
    UpdateStatus status;
    juce::String message;
    bool sending = false;
    diagnostics::CrashReport report;
    AccountSignIn signIn;
    AccountSignIn::Stage stageShown = AccountSignIn::Stage::address;
    juce::TextEditor messageEditor, reportViewer, addressEditor, codeEditor;
    juce::ComboBox topics;
    juce::ToggleButton include { "Include app and operating-system details" };

    JUCE_DECLARE_WEAK_REFERENCEABLE (AccountPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccountPanel)
};
} // namespace dusker
