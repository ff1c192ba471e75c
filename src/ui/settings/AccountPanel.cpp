/*
 * Runs the account, support and diagnostics pages of one panel. Button clicks, Return in the
 * sign-in fields and Escape arrive as string ids in handle, which changes the page or starts a
 * sign-in step or a send, then syncs the controls. A sync lays the panel out anew from the page,
 * the sign-in stage and the sending flag, so labels, enabled states and visibility follow from
 * that state. Results come back in callbacks that set the message line and sync again, while a
 * timer notices changes made outside the panel.
 */
#include "ui/settings/AccountPanel.h"
#include "core/ProgramVersion.h"
#include "core/platform/DesktopLaunch.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/ReportSending.h"
#include "online/BackendSettings.h"
#include "ui/settings/SettingsDrawing.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Surfaces.h"
#include "ui/toolkit/Wordmark.h"

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, bar { 0xffefe6cf }, red { 0xffe04a30 };

void styleEditor (juce::TextEditor& e)
{
    e.setMultiLine (true, true);
    e.setFont (fonts::untracked (17.0f, 500));
    e.setIndents (16, 13);
    e.setSelectAllWhenFocused (true);
    e.setColour (juce::TextEditor::backgroundColourId, paper);
    e.setColour (juce::TextEditor::textColourId, ink);
    e.setColour (juce::CaretComponent::caretColourId, ink);
    e.setColour (juce::TextEditor::highlightColourId, red.withAlpha (0.4f));
    e.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xfff4ecd8));
    e.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::focusedOutlineColourId, ink.withAlpha (0.38f));
}
} // namespace

AccountPanel::Control::Control (AccountPanel& o, const juce::String& name) : juce::Button (name), owner (o)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void AccountPanel::Control::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto r = getLocalBounds().toFloat();
    const bool enabled = isEnabled();
    const auto label = ink.withAlpha (enabled ? 1.0f : 0.4f);
    switch (style)
    {
        case primary:
        {
            const auto face = ! enabled ? ink.withAlpha (0.12f) : highlighted ? red.brighter (0.05f) : red;
            const auto edge = enabled ? face.darker (0.3f) : ink.withAlpha (0.1f);
            g.setColour (edge);
            g.fillRoundedRectangle (r, 4.0f);
            // The face is 3 px shorter than the button, which leaves the darker edge showing below
            // it. Pressed, it drops 2 px and 1 px of edge remains: a button 52 high has a 49 px
            // face that ends at 49, or at 51 when down.
            const juce::Rectangle<float> top (r.getX(), down ? r.getY() + 2.0f : r.getY(), r.getWidth(), juce::jmax (r.getHeight() - 3.0f, 0.0f));
            g.setColour (face);
            g.fillRoundedRectangle (top, 4.0f);
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            // The light line starts 5 px in from each side, clear of the 4 px corners, and moves
            // down with the face.
            g.drawHorizontalLine ((int) top.getY() + 1, 5.0f, (float) getWidth() - 5.0f);
            const auto text = enabled ? bar : ink.withAlpha (0.4f);
            paintIcon (g, 52, { r.getRight() - 37.0f, top.getCentreY() - 9.0f, 18.0f, 18.0f }, text);
            const float w = r.getWidth() - 36.0f;
            // The text keeps clear of the icon: in a button 180 wide it runs from 18 to 130 and
            // the icon starts at 143. Taking at most w away keeps the width from falling below
            // zero through the 32 px deduction.
            const juce::Rectangle<float> area (r.getX() + 18.0f, top.getY(), w - juce::jmin (w, 32.0f), top.getHeight());
            if (! area.isEmpty())
            {
                g.setColour (text);
                g.setFont (fonts::untracked (18.0f, 700));
                g.drawText (getButtonText(), area, juce::Justification::centredLeft, true);
            }
            break;
        }
        case row:
            g.setColour (ink.withAlpha (highlighted && enabled ? 0.09f : 0.045f));
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (label);
            g.setFont (fonts::untracked (17.0f, 700));
            g.drawText (getButtonText(), r.reduced (12.0f, 0.0f), juce::Justification::centredLeft, true);
            break;
        case tab:
        {
            // The toggle state is set by control() from the page shown; it is not flipped by the
            // click itself.
            const bool selected = getToggleState();
            g.setColour (selected ? ink : ink.withAlpha (highlighted && enabled ? 0.1f : 0.055f));
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour ((selected ? bar : ink).withAlpha (enabled ? 1.0f : 0.4f));
            g.setFont (fonts::untracked (17.0f, 700));
            g.drawText (getButtonText(), r, juce::Justification::centred, true);
            break;
        }
        case close:
        {
            if (highlighted)
            {
                g.setColour (ink.withAlpha (0.07f));
                g.fillRoundedRectangle (r, 3.0f);
            }
            const auto c = r.getCentre();
            g.setColour (label);
            g.drawLine (c.x - 5.0f, c.y - 5.0f, c.x + 5.0f, c.y + 5.0f, 1.8f);
            g.drawLine (c.x + 5.0f, c.y - 5.0f, c.x - 5.0f, c.y + 5.0f, 1.8f);
            break;
        }
    }
    // Drawn after the switch so that the focus ring lies over the face of whichever style was
    // painted.
    if (hasKeyboardFocus (false))
    {
        g.setColour (red);
        g.drawRoundedRectangle (r.getX() + 1.0f, r.getY() + 1.0f, juce::jmax (r.getWidth() - 2.0f, 0.0f), juce::jmax (r.getHeight() - 2.0f, 0.0f), 3.0f, 1.0f);
    }
}

AccountPanel::AccountPanel (BackendSession& s) : session (s), signIn (s)
{
    // An opaque component has nothing painted behind it, so paint must fill the whole area, which
    // its first fillAll does.
    setOpaque (true);
    setWantsKeyboardFocus (false);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setLookAndFeel (&look);

    styleEditor (messageEditor);
    messageEditor.setReturnKeyStartsNewLine (true);
    messageEditor.setInputRestrictions (8000);
    messageEditor.setName ("Your message");
    messageEditor.setTitle ("Your message");
    messageEditor.setTextToShowWhenEmpty ("Tell us what happened...", ink.withAlpha (0.65f));
    // Send is enabled only while there is text, and that is worked out in the layout, so each edit
    // has to sync.
    messageEditor.onTextChange = [this] { syncControls(); };
    styleEditor (reportViewer);
    reportViewer.setReadOnly (true);
    reportViewer.setName ("Diagnostic report");
    topics.setName ("Support topic");
    // Item ids start at 1 because a ComboBox keeps 0 for "nothing selected"; sendSupport takes the
    // 1 off again to get the topic's index.
    topics.addItemList (diagnostics::supportTopicNames(), 1);
    topics.setSelectedId (1, juce::dontSendNotification);
    topics.setColour (juce::ComboBox::backgroundColourId, paper);
    topics.setColour (juce::ComboBox::textColourId, ink);
    topics.setColour (juce::ComboBox::arrowColourId, ink);
    topics.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    include.setColour (juce::ToggleButton::textColourId, ink);
    include.setColour (juce::ToggleButton::tickColourId, ink);
    for (auto* field : { &addressEditor, &codeEditor })
    {
        styleEditor (*field);
        // Must follow styleEditor, which turns multi-line on. In a single-line field Return fires
        // onReturnKey instead of adding a line.
        field->setMultiLine (false);
        field->onTextChange = [this] { syncControls(); };
        // A focused text editor handles Escape itself, so keyPressed of the panel would not see it
        // from these fields.
        field->onEscapeKey = [this] { handle ("close"); };
    }
    addressEditor.setName ("Your email");
    addressEditor.setTitle ("Your email");
    addressEditor.setInputRestrictions (254);
    addressEditor.setTextToShowWhenEmpty ("you@example.com", ink.withAlpha (0.65f));
    addressEditor.onReturnKey = [this] { handle ("send-code"); };
    codeEditor.setName ("Sign-in code");
    codeEditor.setTitle ("Sign-in code");
    codeEditor.setInputRestrictions (16);
    codeEditor.setTextToShowWhenEmpty ("Code from the email", ink.withAlpha (0.65f));
    codeEditor.onReturnKey = [this] { handle ("verify"); };
    // Added hidden: syncControls decides which of them the current page and sign-in stage show.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &messageEditor, &reportViewer, &topics, &include, &addressEditor, &codeEditor })
        addChildComponent (c);
    startTimer (100);
}

AccountPanel::~AccountPanel()
{
    // The timer stops and the look is released before the members are destroyed, as JUCE expects
    // no component to still use a LookAndFeel when it goes.
    stopTimer();
    setLookAndFeel (nullptr);
}

void AccountPanel::parentHierarchyChanged()
{
    // Focus can only be taken once the panel is on screen, so a panel made visible before it
    // joined a window gets another chance here.
    if (isVisible())
        focusPageField();
}

void AccountPanel::paintOverChildren (juce::Graphics& g)
{
    // The component's own scale times the display's gives device pixels per unit: 1.25 on a
    // display of scale 2 makes 2.5. If no display is found the first factor stands alone. Painting
    // over the children lays the grain on buttons and fields too.
    float scale = juce::Component::getApproximateScaleFactorForComponent (this);
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        scale *= (float) display->scale;
    // The grain is drawn at the pixels it lands on: a new scale builds a new tile.
    halftone.setScale (juce::jlimit (0.5f, 8.0f, scale));
    halftone.paint (g);
}

// Null until a layout has placed the id for the first time. After that the control is kept, hidden
// when its page is gone, so a result that is not null does not mean it is on screen.
AccountPanel::Control* AccountPanel::findControl (const juce::String& id) const
{
    const auto found = controls.find (id);
    return found == controls.end() ? nullptr : found->second.get();
}

// Creates the button on its first use and afterwards updates the same one, so its focus and mouse
// state survive a new layout. Call it only from a layout pass: marking the control as placed is
// what keeps resized from hiding it at the end.
AccountPanel::Control& AccountPanel::control (const juce::String& id, const juce::String& text, juce::Rectangle<int> bounds, Style style,
                                              bool enabled, bool selected)
{
    auto& slot = controls[id];
    if (slot == nullptr)
    {
        slot = std::make_unique<Control> (*this, text);
        addChildComponent (*slot);
        // The id is captured by copy, as the reference passed in may end with this call while the
        // button lives on.
        slot->onClick = [this, id] { handle (id); };
    }
    auto& c = *slot;
    c.placed = true;
    c.style = style;
    c.setButtonText (text);
    c.setTitle (text);
    // Sent without notification, since showing a tab as selected must not count as a click on it.
    c.setToggleState (selected, juce::dontSendNotification);
    c.setEnabled (enabled);
    c.setBounds (bounds);
    c.setVisible (true);
    return c;
}

void AccountPanel::copyStatus()
{
    // The panel draws and compares this copy, so the timer can tell what changed between two
    // ticks.
    status = session.updateStatus();
}

void AccountPanel::open()
{
    copyStatus();
    // Set directly, because setPage returns early when the page is already the one asked for and
    // would leave an old message standing.
    page = Page::account;
    message.clear();
    // A send under way keeps its state: reopening must not offer the same request twice.
    setAlpha (1.0f);
    // Opacity and transform are reset so that the panel appears whole whatever they were left at.
    setTransform ({});
    setVisible (true);
    syncControls();
    focusPageField();
}

void AccountPanel::setPage (Page p)
{
    // Choosing the current page again keeps its message; only a real change of page clears it.
    if (p == page)
        return;
    page = p;
    message.clear();
    syncControls();
    focusPageField();
}

void AccountPanel::focusPageField()
{
    // JUCE asserts when a component that is not showing grabs the focus, hence the check. The
    // support page is the one whose field takes the focus on arrival.
    if (isShowing() && page == Page::support)
        messageEditor.grabKeyboardFocus();
}

void AccountPanel::syncControls()
{
    // Remembers the stage the controls are now drawn for; the timer compares it with the live
    // stage to find a change that did not come through this panel.
    stageShown = signIn.stage();
    addressEditor.setVisible (page == Page::account && stageShown == AccountSignIn::Stage::address);
    codeEditor.setVisible (page == Page::account && stageShown == AccountSignIn::Stage::code);
    reportViewer.setVisible (page == Page::diagnostics);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &messageEditor, &topics, &include })
        c->setVisible (page == Page::support);
    // Called directly, as the size is unchanged and JUCE would not call it. It sets the buttons'
    // texts and enabled states as well as their places, so a state change needs it as much as a
    // new size does.
    resized();
    repaint();
}

void AccountPanel::timerCallback()
{
    // A hidden panel does no polling; open() takes a fresh copy of the status before it shows
    // anything.
    if (! isVisible())
        return;
    // The old copy has to be kept before copyStatus overwrites it. A sync follows only when
    // something visible differs, so an idle panel is not laid out and repainted ten times a
    // second.
    const auto before = status;
    copyStatus();
    // A sign-out from the settings window moves the account page back to the address.
    if (before.latestVersion != status.latestVersion || before.message != status.message || signIn.stage() != stageShown)
        syncControls();
}

void AccountPanel::handle (const juce::String& id)
{
    // Closing returns at once: after onClose nothing more of the panel is touched, and a hidden
    // panel needs no sync.
    if (id == "close")
    {
        setVisible (false);
        if (onClose)
            onClose();
        return;
    }
    if (id == "account")
        setPage (Page::account);
    else if (id == "support" || id == "support-footer")
        setPage (Page::support);
    else if (id == "diagnostics")
    {
        setPage (Page::diagnostics);
        // The report is gathered each time the page is opened from the account page and kept in a
        // member, and sendDiagnostics sends that same member, so it is the report described in the
        // viewer. The false stops setText from sending a change message.
        report = diagnostics::gatherReport (*diagnostics::CrashWatch::shared(), &session);
        reportViewer.setText (report.describe(), false);
    }
    else if (id == "send")
        sendSupport();
    else if (id == "send-diagnostics")
        sendDiagnostics();
    else if (id == "send-code")
        sendCode();
    else if (id == "verify")
        verifyCode();
    else if (id == "other-address")
    {
        // The typed code goes with the old address, so it is cleared along with the line that
        // spoke of it.
        signIn.useAnotherAddress();
        codeEditor.clear();
        message.clear();
    }
    else if (id == "sign-out")
    {
        signIn.signOut();
        codeEditor.clear();
        message = "Signed out.";
    }
    else if (id == "updates")
    {
        // With a download address at hand the row opens it in the browser. Otherwise it asks for a
        // check and does not wait: a new version or message shows up when the timer next sees the
        // status differ.
        if (status.downloadUrl.isNotEmpty())
            platform::openInBrowser (juce::URL (status.downloadUrl));
        else
            session.checkForUpdates();
    }
    else if (id == "copy-id")
    {
        // Without a device ID the row is disabled: there is nothing to copy, so nothing is said.
        const auto deviceId = session.fingerprint();
        if (deviceId.isNotEmpty())
        {
            juce::SystemClipboard::copyTextToClipboard (deviceId);
            message = "Device ID copied.";
        }
    }
    // The actions above change state without redrawing everything, so the one sync here covers
    // them, including a send that returned early.
    copyStatus();
    syncControls();
}

void AccountPanel::sendSupport()
{
    // Both kinds of send share the sending flag, so a support request and a report are never under
    // way together, and a message of blanks is not sent.
    if (sending || messageEditor.getText().trim().isEmpty())
        return;
    // Checked before the flag is set: without a connection no callback would come to clear it, and
    // both Send buttons would stay disabled.
    if (! online::onlineServicesConnect())
    {
        message = settings::noServiceMessageText();
        syncControls();
        return;
    }
    // Set before the request starts, so that even a callback that ran at once would be the last to
    // write the flag.
    sending = true;
    // The reply can arrive after the panel is destroyed. The weak reference then reads null and
    // the callback leaves without touching it.
    juce::WeakReference<AccountPanel> self (this);
    // The topic is passed as an index from 0, so the preselected item with id 1 goes out as 0.
    diagnostics::sendSupportRequest (session, topics.getSelectedId() - 1, messageEditor.getText(), include.getToggleState(),
                                     [self] (bool delivered, const juce::String& reference)
    {
        if (self == nullptr)
            return;
        self->sending = false;
        self->message = delivered ? "Request received. Reference: " + reference
                                  : juce::String ("Could not send. Your message is still here; please retry.");
        self->syncControls();
    });
    syncControls();
}

void AccountPanel::sendDiagnostics()
{
    if (sending)
        return;
    if (! online::onlineServicesConnect())
    {
        message = settings::noServiceReportText();
        syncControls();
        return;
    }
    sending = true;
    juce::WeakReference<AccountPanel> self (this);
    diagnostics::sendCrashReport (session, report, [self] (bool delivered, const juce::String& reference)
    {
        if (self == nullptr)
            return;
        self->sending = false;
        // Three outcomes: not delivered, delivered with a reference to quote, and delivered with
        // an empty one, where the line leaves the reference out.
        self->message = ! delivered              ? juce::String ("The report could not be sent. Please try again later.")
                        : reference.isNotEmpty() ? "Report sent. Reference: " + reference
                                                 : juce::String ("Report sent. Thank you.");
        self->syncControls();
    });
    syncControls();
}

void AccountPanel::sendCode()
{
    // The button is disabled in these cases, but Return in the address field gets here without it,
    // so the test is made again.
    if (signIn.isWaiting() || ! account::looksLikeAddress (addressEditor.getText()))
        return;
    juce::WeakReference<AccountPanel> self (this);
    signIn.sendCode (addressEditor.getText(), [self] (const juce::String& line)
    {
        if (self == nullptr)
            return;
        self->message = line;
        // Sync before asking for the focus: it makes the code field visible if the stage has moved
        // on. If sending failed or the user has gone to another page, the field is not showing and
        // the focus stays where it is.
        self->syncControls();
        if (self->codeEditor.isShowing())
            self->codeEditor.grabKeyboardFocus();
    });
    // Removes the line of an earlier attempt while this one waits; handle repaints right after.
    message.clear();
}

void AccountPanel::verifyCode()
{
    if (signIn.isWaiting() || codeEditor.getText().trim().isEmpty())
        return;
    juce::WeakReference<AccountPanel> self (this);
    signIn.verify (codeEditor.getText(), [self] (const juce::String& line)
    {
        if (self == nullptr)
            return;
        self->message = line;
        // The code is wiped only after it worked. After a failure it stays in the field, where it
        // can be corrected.
        if (self->signIn.stage() == AccountSignIn::Stage::signedIn)
            self->codeEditor.clear();
        self->syncControls();
    });
    message.clear();
}

juce::String AccountPanel::accountLine() const
{
    switch (signIn.stage())
    {
        case AccountSignIn::Stage::address: return "Sign in with your email" + fonts::captionSeparator() + "no password";
        case AccountSignIn::Stage::code: return "Enter the code we sent to " + signIn.address() + ".";
        case AccountSignIn::Stage::signedIn:
            return signIn.address().isNotEmpty() ? "Signed in as " + signIn.address() : juce::String ("Signed in");
    }
    return {};
}

juce::String AccountPanel::lineToShow() const
{
    // The panel's own message wins over the session's status, which shows on the account page
    // alone. On the other pages an empty message means no line, and paint then draws the shorter
    // card.
    if (message.isNotEmpty())
        return message;
    return page == Page::account ? status.message : juce::String();
}

void AccountPanel::resized()
{
    // Every button starts as not placed. The control() calls below mark the ones this page needs,
    // and the loop at the end hides the rest, so a new page has only to list its own buttons.
    for (auto& [id, c] : controls)
        c->placed = false;
    // x0 is the left edge of a 520 px column centred in the panel: at a width of 1000 it is 240.
    // Header buttons are measured from the right edge instead.
    const int W = getWidth(), H = getHeight(), x0 = (W - 520) / 2;
    juce::ignoreUnused (H);
    control ("close", "Back to Tolva", { W - 54, 10, 34, 34 }, close, true, false);
    control ("account", "Your account", { W - 420, 12, 126, 32 }, tab, true, page == Page::account);
    // The diagnostics page has no tab of its own, so this one stays selected there too.
    control ("support", "Help & support", { W - 286, 12, 148, 32 }, tab, true, page != Page::account);
    topics.setBounds (x0, 196, 520, 40);
    messageEditor.setBounds (x0, 270, 520, 144);
    include.setBounds (x0, 426, 520, 24);
    reportViewer.setBounds (x0, 196, 520, 240);
    const auto sendingText = juce::String ("Sending...");
    // Both fields share one place, as only one sign-in stage shows at a time. With 328 for the
    // field, a 12 px gap and 180 for the button they fill the 520 px column.
    addressEditor.setBounds (x0, 180, 328, 44);
    codeEditor.setBounds (x0, 180, 328, 44);
    switch (page)
    {
        case Page::account:
            switch (signIn.stage())
            {
                case AccountSignIn::Stage::address:
                    // Enabled by the same test that sendCode makes, so the button and the Return
                    // key agree on when a code may be asked for.
                    control ("send-code", signIn.isWaiting() ? sendingText : juce::String ("Send code"), { x0 + 340, 180, 180, 44 }, primary,
                             ! signIn.isWaiting() && account::looksLikeAddress (addressEditor.getText()), false);
                    break;
                case AccountSignIn::Stage::code:
                    control ("verify", signIn.isWaiting() ? juce::String ("Signing in...") : juce::String ("Sign in"),
                             { x0 + 340, 180, 180, 44 }, primary, ! signIn.isWaiting() && codeEditor.getText().trim().isNotEmpty(), false);
                    control ("other-address", "Use another email", { x0, 232, 200, 34 }, row, ! signIn.isWaiting(), false);
                    break;
                case AccountSignIn::Stage::signedIn:
                    control ("sign-out", "Sign out", { x0, 180, 168, 34 }, row, true, false);
                    break;
            }
            control ("updates", status.latestVersion.isNotEmpty() ? "Download " + status.latestVersion : juce::String ("Check for updates"),
                     { x0, 382, 520, 38 }, row, true, false);
            control ("diagnostics", "Review diagnostic report", { x0, 426, 520, 38 }, row, true, false);
            control ("copy-id", "Copy device ID", { x0, 494, 168, 34 }, row, session.fingerprint().isNotEmpty(), false);
            break;
        case Page::support:
            control ("send", sending ? sendingText : juce::String ("Send request"), { x0, 474, 520, 52 }, primary,
                     ! sending && messageEditor.getText().trim().isNotEmpty(), false);
            break;
        case Page::diagnostics:
            control ("send-diagnostics", sending ? sendingText : juce::String ("Send this report"), { x0, 474, 520, 52 }, primary, ! sending, false);
            break;
    }
    // Hidden, not deleted, so a button that handles a click may be swept away by the sync its own
    // click causes and still exist when the call returns.
    for (auto& [id, c] : controls)
        if (! c->placed)
            c->setVisible (false);
}

bool AccountPanel::keyPressed (const juce::KeyPress& key)
{
    // Other keys are passed on by returning false; Escape takes the same path as the close button.
    if (key != juce::KeyPress::escapeKey)
        return false;
    handle ("close");
    return true;
}

void AccountPanel::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight(), x0 = (W - 520) / 2;
    g.fillAll (paper);
    g.setColour (bar);
    g.fillRect (0, 0, W, 56);
    g.fillRect (0, H - 56, W, 56);
    g.setColour (ink.withAlpha (0.16f));
    g.drawHorizontalLine (56, 0.0f, (float) W);
    g.drawHorizontalLine (H - 56, 0.0f, (float) W);
    paintWordmark (g, { 28.0f, 16.0f, 126.0f, 24.0f }, ink);
    g.setColour (ink.withAlpha (0.16f));
    g.drawVerticalLine (178, 0.0f, 56.0f);
    settings::paintPersonGlyph (g, { 202.0f, 17.0f, 23.0f, 23.0f }, red);
    g.setColour (ink);
    g.setFont (fonts::display (30.0f));
    g.drawText ("ACCOUNT", 242, 12, 200, 32, juce::Justification::centredLeft, false);
    g.setColour (ink.withAlpha (0.55f));
    g.setFont (fonts::untracked (14.0f, 600));
    g.drawText ("Esc", W - 96, 14, 34, 28, juce::Justification::centredRight, false);
    g.setColour (ink.withAlpha (0.6f));
    g.drawText (juce::String ("Tolva ") + programVersionText(), 156, H - 44, 220, 32, juce::Justification::centredLeft, true);

    const auto line = lineToShow();
    // The card reaches 28 px past the column on both sides, 576 in all. It ends at 554 without a
    // message and at 600 with one, which makes room for the message box from 536 to 588.
    const juce::Rectangle<float> card ((float) x0 - 28.0f, 110.0f, 576.0f, line.isNotEmpty() ? 490.0f : 444.0f);
    g.setColour (ink.withAlpha (0.05f));
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (ink.withAlpha (0.16f));
    g.drawRoundedRectangle (card.getX() + 0.5f, 110.5f, 575.0f, card.getHeight() - 1.0f, juce::jmin (juce::jmin (card.getHeight() - 1.0f, 575.0f) * 0.5f, 9.5f), 1.0f);
    paintWellEdges (g, card, 10.0f);

    const juce::String title = page == Page::account ? "YOUR ACCOUNT" : page == Page::support ? "SUPPORT" : "DIAGNOSTICS";
    const auto titleFont = fonts::display (36.0f);
    const int tw = fonts::textWidth (titleFont, title);
    g.setColour (paper);
    // Wipes the card's top border, drawn at y 110, behind the title and 8 px to either side. It
    // must come after the border and before the text; the title's box, 89 to 131, is centred on
    // that border.
    g.fillRect (x0 - 8, 109, tw + 16, 2);
    g.setColour (ink);
    g.setFont (titleFont);
    g.drawText (title, x0, 89, tw, 42, juce::Justification::centredLeft, false);

    g.setFont (fonts::untracked (17.0f, 500));
    g.setColour (ink.withAlpha (0.65f));
    if (page == Page::account)
    {
        g.setColour (ink.withAlpha (0.75f));
        g.setFont (fonts::untracked (17.0f, 600));
        g.drawText (accountLine(), x0, 146, 520, 24, juce::Justification::centredLeft, true);
        g.setColour (ink.withAlpha (0.16f));
        g.drawHorizontalLine (278, (float) x0, (float) x0 + 520.0f);
    }
    else if (page == Page::support)
    {
        g.drawFittedText ("Tell us what happened. We'll reply by email.", { x0, 146, 520, 38 }, juce::Justification::topLeft, 2, 0.95f);
        g.setColour (ink.withAlpha (0.75f));
        g.setFont (fonts::untracked (15.0f, 700));
        g.drawText ("YOUR MESSAGE", x0, 244, 520, 22, juce::Justification::centredLeft, false);
    }
    else
        g.drawFittedText ("App details and logs. No audio or project files.", { x0, 146, 520, 38 }, juce::Justification::topLeft, 2, 0.95f);

    // The same line that sized the card is drawn, so the tall card and its text cannot disagree
    // within one paint.
    if (line.isNotEmpty())
    {
        g.setColour (ink);
        g.setFont (fonts::untracked (16.0f, 600));
        g.drawFittedText (line, { x0, 536, 520, 52 }, juce::Justification::topLeft, 3, 0.95f);
    }
}
} // namespace dusker
