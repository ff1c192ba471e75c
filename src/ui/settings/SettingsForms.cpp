// The settings window's two forms: the message form (support or feedback) and the diagnostic
// report form, their opening, layout, clicks and the outcomes the editor reports back. Nothing
// is sent from here; each send button hands the form's content to a callback.
#include "diagnostics/ReportSending.h"
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
// File-scope copy of the ink colour; within this file it tints the placeholder texts of the form
// editors, at 40 percent opacity.
const juce::Colour ink { 0xff191309 };
const char* const supportPrompt = "Tell us what happened...";
} // namespace

// Switches to a sub-view and resets what belongs to it. It leaves the page alone and ends with a
// relayout, because the rectangles and editor visibility depend on subView. Callers that want
// feedback mode or another prompt must set them afterwards, since both are reset here.
void SettingsOverlay::showSubView (SubView view)
{
    subView = view;
    feedbackMode = false;
    messageEditor.setTextToShowWhenEmpty (supportPrompt, ink.withAlpha (0.4f));
    // Parks the remembered pointer position outside the window, so nothing of the new view counts
    // as hovered until the mouse moves.
    hover = { -1, -1 };
    disarmSignOut();

    // A message still on its way keeps its "Sending" status when the form is reopened. Otherwise
    // the status is emptied, or explains that no service is available.
    if (view == SubView::messageForm && ! messageSending)
        messageStatus = canSend ? juce::String() : settings::noServiceMessageText();
    if (view == SubView::reportForm)
    {
        // openCrashReport() has just stored the offered report and set this flag. It is used up
        // once, so that report is shown as it is; a later opening asks getReport for a new one, or
        // starts with an empty report if there is no callback.
        if (reportFresh)
            reportFresh = false;
        else
            report = getReport ? getReport() : Report {};
        reportState = ReportState::idle;
        reportReference.clear();
        reportStatus = canSend ? juce::String() : settings::noServiceReportText();
        reportDeclined = false;
        noteEditor.setReadOnly (false);
        reportPreview.setText (report.text, false);
        reportPreview.setCaretPosition (0);
        noteEditor.clear();
        noteEditor.setTextToShowWhenEmpty (report.afterCrash ? "What were you doing when it happened? (optional)" : "What happened? (optional)",
                                           ink.withAlpha (0.4f));
    }
    resized();
    repaint();
}

// The mode is set after showSubView(), which clears it. The second resized() is needed because the
// first one laid the form out as a support request, with topic chips.
void SettingsOverlay::openMessageForm (bool feedback)
{
    showSubView (SubView::messageForm);
    feedbackMode = feedback;
    resized();
    repaint();
}

// Only fills in rectangles and does not clear any, so it relies on resized() having emptied them
// first. Both forms share r.sendButton; the optional buttons stay empty when their case does not
// apply.
void SettingsOverlay::layoutForms()
{
    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    if (subView == SubView::messageForm)
    {
        int top = y + 96;
        if (! feedbackMode)
        {
            const auto font = fonts::untracked (15.0f, 700);
            int cx = x, rowTop = top;
            for (const auto& name : diagnostics::supportTopicNames())
            {
                const int cw = fonts::textWidth (font, name) + 32;
                // Wraps a chip that would cross the right edge. With x 0, w 300 and chips 120, 120
                // and 100 wide, the first two start at 0 and 128; the third would end at 356, so
                // it goes to 0, one row of 40 lower. The cx != x test keeps a chip wider than the
                // row from leaving an empty row before it.
                if (cx != x && cx + cw > x + w)
                {
                    cx = x;
                    rowTop += 40;
                }
                r.topicChips.push_back ({ cx, rowTop, cw, 32 });
                cx += cw + 8;
            }
            top = rowTop + 46;
        }
        messageEditor.setBounds (x, top, w, 150);
        r.detailsRow = { x, top + 160, w, 36 };
        r.sendButton = { x + w - 170, top + 206, 170, 40 };
        return;
    }

    noteEditor.setBounds (x, y + 96, w, 60);
    reportPreview.setBounds (x, y + 166, w, 230);
    r.sendButton = { x + w - 170, y + 410, 170, 40 };
    // Finds the left edge of the leftmost button, which limits the consent row. After a crash and
    // before sending, "not now" starts 310 from the right edge, so a width of 560 leaves the row
    // 560 - 310 - 24 = 226; at larger widths it stops at 260.
    int left = r.sendButton.getX();
    if (reportState == ReportState::sent)
        r.writeToUsButton = { r.sendButton.getX() - 160, y + 410, 150, 40 };
    else if (report.afterCrash)
        r.notNowButton = { r.sendButton.getX() - 140, y + 410, 130, 40 };
    if (! r.writeToUsButton.isEmpty())
        left = r.writeToUsButton.getX();
    if (! r.notNowButton.isEmpty())
        left = r.notNowButton.getX();
    // The consent row exists only while there is no status text. When a status appears or goes,
    // resized() has to run for the row to follow.
    if (reportStatus.isEmpty())
        r.consentRow = { x, y + 410, juce::jmin (left - x - 24, 260), 40 };
}

juce::String SettingsOverlay::sendLabel() const
{
    const auto sending = juce::String (juce::CharPointer_UTF8 ("Sending\xe2\x80\xa6"));
    if (subView == SubView::messageForm)
        return messageSending ? sending : feedbackMode ? juce::String ("Send feedback") : juce::String ("Send request");
    switch (reportState)
    {
        case ReportState::sending: return sending;
        case ReportState::sent: return report.afterCrash ? "Done" : "Sent";
        case ReportState::failed: return "Try again";
        case ReportState::idle: break;
    }
    return "Send report";
}

// Decides whether a click on the send button does anything. A message of spaces alone counts as
// empty, and the callback is checked here, so formClick() can call it without testing again.
bool SettingsOverlay::sendEnabled() const
{
    if (subView == SubView::messageForm)
        return canSend && ! messageSending && messageEditor.getText().trim().isNotEmpty() && onSendMessage != nullptr;
    return reportMainEnabled();
}

// After a successful send the button stays active only for a crash report, where it closes the
// window. The idle and failed states share the last test, which is what makes a retry possible.
bool SettingsOverlay::reportMainEnabled() const
{
    if (reportState == ReportState::sent)
        return report.afterCrash;
    if (reportState == ReportState::sending || ! canSend)
        return false;
    return onSendReport != nullptr && report.text.isNotEmpty();
}

// Returns true when the click landed on a form control, even if that control is disabled or busy,
// so mouseDown() stops there. False lets the other areas be tested.
bool SettingsOverlay::formClick (juce::Point<int> p)
{
    if (subView == SubView::messageForm)
    {
        for (size_t i = 0; i < r.topicChips.size(); ++i)
            if (r.topicChips[i].contains (p))
            {
                // Chips are laid out in the order of supportTopicNames(), so the chip's index is
                // the topic number passed to onSendMessage.
                topic = (int) i;
                repaint();
                return true;
            }
        if (r.detailsRow.contains (p))
        {
            includeDetails = ! includeDetails;
            repaint();
            return true;
        }
        if (r.sendButton.contains (p))
        {
            if (sendEnabled())
            {
                // The busy state is set before the callback runs. If the callback reports back at
                // once through setMessageResult(), that result stands, and a second click
                // meanwhile is refused by sendEnabled().
                messageSending = true;
                messageStatus = juce::String (juce::CharPointer_UTF8 ("Sending\xe2\x80\xa6"));
                onSendMessage (topic, settings::messageToSend (messageEditor.getText(), feedbackMode), includeDetails);
                repaint();
            }
            return true;
        }
        return false;
    }
    if (subView != SubView::reportForm)
        return false;

    if (r.consentRow.contains (p))
    {
        askAfterCrash = ! askAfterCrash;
        if (onCrashConsent)
            onCrashConsent (askAfterCrash);
        repaint();
        return true;
    }
    if (r.writeToUsButton.contains (p))
    {
        const auto reference = reportReference;
        showSubView (SubView::messageForm);
        // indexOf() gives -1 when the topic is not in the list; the jmax turns that into the first
        // topic.
        topic = juce::jmax (0, diagnostics::supportTopicNames().indexOf ("Report a bug"));
        // Fills in the report reference only if the editor holds no text, so a draft begun earlier
        // is kept.
        if (messageEditor.getText().trim().isEmpty())
            messageEditor.setText ("About crash report " + reference + ":\n\n", false);
        resized();
        repaint();
        return true;
    }
    if (r.sendButton.contains (p))
    {
        if (reportState == ReportState::sent)
        {
            if (report.afterCrash && onClose)
                onClose();
            return true;
        }
        if (! reportMainEnabled())
            return true;
        // State, status and layout are finished before onSendReport is called, so an immediate
        // setReportResult() is not overwritten. The note is locked because its text is handed over
        // now.
        reportState = ReportState::sending;
        reportStatus = juce::String (juce::CharPointer_UTF8 ("Sending\xe2\x80\xa6"));
        noteEditor.setReadOnly (true);
        resized();
        repaint();
        onSendReport (noteEditor.getText().trim());
        return true;
    }
    if (r.notNowButton.contains (p))
    {
        if (reportState == ReportState::sending)
            return true;
        // The decline is reported before closing. If onClose hides the window, visibilityChanged()
        // applies the rule again, and reportDeclined stops a second call.
        applyReportRule();
        if (onClose)
            onClose();
        return true;
    }
    return false;
}

void SettingsOverlay::setMessageResult (bool sending, const juce::String& status, bool clearText)
{
    messageSending = sending;
    messageStatus = status;
    if (clearText)
        messageEditor.clear();
    repaint();
}

// On failure the note becomes editable again and the button offers another try. On success it
// stays locked and the reference is kept for the "write to us" message. The relayout is needed
// because that button exists only in the sent state.
void SettingsOverlay::setReportResult (bool ok, const juce::String& reference)
{
    reportState = ok ? ReportState::sent : ReportState::failed;
    reportReference = ok ? reference : juce::String();
    noteEditor.setReadOnly (ok);
    reportStatus = settings::reportResultText (ok, reportReference);
    resized();
    repaint();
}
} // namespace dusker
