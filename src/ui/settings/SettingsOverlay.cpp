// The settings window's frame: its state, setters, layout, navigation and the dispatch of
// clicks and keys. The forms are in SettingsForms.cpp, the texts in SettingsHints.cpp and the
// painting in SettingsPages.cpp.
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
// Indexed by size card, so the order must match r.sizeCards: a click on the third card, index 2,
// asks for 1.5.
const float scales[4] = { 1.0f, 1.25f, 1.5f, 1.75f };
const juce::Colour ink { 0xff191309 };
const juce::Colour gold { 0xffd2a951 };
} // namespace

// Sets up the four text editors as hidden children; resized() later decides which are visible. The
// artist name is committed when its editor loses focus, and Return and Escape both work by giving
// up the focus.
SettingsOverlay::SettingsOverlay()
{
    artistEditor.setMultiLine (false);
    artistEditor.setScrollbarsShown (false);
    artistEditor.setIndents (2, 0);
    artistEditor.setBorder ({});
    artistEditor.setJustification (juce::Justification::centredLeft);
    artistEditor.setFont (fonts::display (42.0f));
    artistEditor.setInputRestrictions (settings::artistNameLimit);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
        artistEditor.setColour (id, juce::Colours::transparentBlack);
    artistEditor.setColour (juce::TextEditor::textColourId, ink);
    artistEditor.setColour (juce::CaretComponent::caretColourId, ink);
    artistEditor.setColour (juce::TextEditor::highlightColourId, gold.withAlpha (0.4f));
    artistEditor.setTextToShowWhenEmpty ("ADD YOUR ARTIST NAME", ink.withAlpha (0.38f));
    artistEditor.onReturnKey = [this]
    {
        // Dropping the focus triggers onFocusLost, which commits the name. The direct commit
        // covers the case where the editor does not hold the focus and no such event would come.
        if (artistEditor.hasKeyboardFocus (false))
            unfocusAllComponents();
        else
            commitArtistName();
    };
    artistEditor.onFocusLost = [this]
    {
        commitArtistName();
        repaint();
    };
    artistEditor.onEscapeKey = [this]
    {
        // The old name is put back before the focus goes, so the commit in onFocusLost finds no
        // change and reports nothing.
        artistEditor.setText (artistName, false);
        unfocusAllComponents();
    };
    artistEditor.onTextChange = [this] { repaint(); };
    // Passes the editor's mouse events to this component as well, so hints work over the name
    // field. That is why the mouse handlers check eventComponent or convert positions.
    artistEditor.addMouseListener (this, false);
    addChildComponent (artistEditor);

    styleFormEditor (messageEditor, 15.0f);
    messageEditor.setInputRestrictions (settings::messageLimit);
    messageEditor.setTextToShowWhenEmpty ("Tell us what happened...", ink.withAlpha (0.4f));
    styleFormEditor (reportPreview, 13.0f);
    reportPreview.setReadOnly (true);
    styleFormEditor (noteEditor, 15.0f);
    noteEditor.setInputRestrictions (settings::noteLimit);
    for (auto* e : { &messageEditor, &noteEditor })
    {
        e->onTextChange = [this] { repaint(); };
        // Escape in a form editor only gives up the focus; the form and its draft stay.
        e->onEscapeKey = [this] { unfocusAllComponents(); };
    }
    for (auto* e : { &messageEditor, &reportPreview, &noteEditor })
        addChildComponent (*e);

    setWantsKeyboardFocus (true);
    // Calls resized(), which places the editors, so it comes after they are set up.
    setSize (900, 556);
}

SettingsOverlay::~SettingsOverlay()
{
    artistEditor.removeMouseListener (this);
}

void SettingsOverlay::styleFormEditor (juce::TextEditor& e, float fontHeight)
{
    e.setMultiLine (true, true);
    e.setReturnKeyStartsNewLine (true);
    e.setIndents (12, 10);
    e.setBorder ({});
    e.setFont (fonts::untracked (fontHeight, 500));
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
        e.setColour (id, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::textColourId, ink);
    e.setColour (juce::CaretComponent::caretColourId, ink);
    e.setColour (juce::TextEditor::highlightColourId, gold.withAlpha (0.4f));
    e.setColour (juce::ScrollBar::thumbColourId, ink.withAlpha (0.28f));
    e.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    e.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
}

// ---- setters ----

void SettingsOverlay::setAccount (const AccountView& view)
{
    // An unchanged view costs no relayout or repaint, so the setter may be called as often as
    // needed.
    if (view == account)
        return;
    account = view;
    // The phone view needs a signed-in account, so it closes when the account is lost, and a
    // half-confirmed sign-out is dropped. This comes before resized(), which lays out by subView.
    if (! account.signedIn)
    {
        disarmSignOut();
        if (subView == SubView::phone)
            subView = SubView::none;
    }
    resized();
    repaint();
}

void SettingsOverlay::setPhoneSounds (int count, const std::vector<PhoneSound>& newest)
{
    if (count == phoneCount && newest == phoneSounds)
        return;
    phoneCount = count;
    phoneSounds = newest;
    repaint();
}

void SettingsOverlay::setPhoneCode (std::vector<bool> bits, int side)
{
    codeBits = std::move (bits);
    // The side is accepted only if its square matches the number of bits: 25 goes with 625, while
    // 25 with 600 bits gives 0, meaning no code. Multiplying as size_t avoids int overflow for a
    // large side.
    codeSide = side > 0 && (size_t) side * (size_t) side == codeBits.size() ? side : 0;
    resized();
    repaint();
}

// Size of the drawn code in pixels, using whole pixels per cell. With 29 cells, which also stands
// in when there is no code, 170 / 37 gives 4 and the result is 148; with 25 cells, 170 / 33 gives
// 5 and the result is 165. The jmax keeps a cell at least one pixel, so a very large code may
// exceed 170.
int SettingsOverlay::phoneCodeSide() const noexcept
{
    const int n = codeSide > 0 ? codeSide : 29;
    const int m = juce::jmax (1, 170 / (n + 8));
    return (n + 8) * m;
}

void SettingsOverlay::setVersionInfo (const juce::String& v, const juce::String& dataFolderPath)
{
    version = v;
    dataFolder = dataFolderPath;
    repaint();
}

void SettingsOverlay::setUiScale (float scale)
{
    uiScale = scale;
    repaint();
}

void SettingsOverlay::setKeepCopy (bool on)
{
    keepCopy = on;
    repaint();
}

void SettingsOverlay::setArtistName (const juce::String& name)
{
    // While the user is typing, a name from outside is dropped, neither shown nor remembered, so
    // it cannot overwrite the input.
    if (artistEditor.hasKeyboardFocus (true))
        return;
    artistName = name;
    artistEditor.setText (name, false);
    repaint();
}

// Reports the trimmed name only if it differs from the last known one, so losing focus without an
// edit causes no call. An emptied field counts as a change and is reported as an empty name.
void SettingsOverlay::commitArtistName()
{
    const auto name = artistEditor.getText().trim();
    if (name == artistName)
        return;
    artistName = name;
    if (onArtistName)
        onArtistName (name);
}

void SettingsOverlay::setLibraryFolder (const juce::String& path, juce::int64 synced, juce::int64 free)
{
    if (path == libraryPath && synced == syncedBytes && free == freeBytes)
        return;
    libraryPath = path;
    syncedBytes = synced;
    freeBytes = free;
    repaint();
}

void SettingsOverlay::setUpdateState (const UpdateView& view)
{
    if (view == update)
        return;
    update = view;
    resized();
    repaint();
}

// ---- navigation ----

void SettingsOverlay::disarmSignOut()
{
    // The timer is stopped even when nothing is armed; the repaint is only needed if the state
    // really changes.
    stopTimer();
    if (! signOutArmed)
        return;
    signOutArmed = false;
    repaint();
}

void SettingsOverlay::armSignOut (juce::Point<int> at)
{
    // The flag is set before hintAt(), which reads it. The hint is sent from here because the
    // pointer may rest on the button and cause no mouseMove().
    signOutArmed = true;
    if (onHint)
        onHint (hintAt (at).text);
    // The second press must come within three seconds. timerCallback() disarms, which also stops
    // the timer, so it fires once per arming.
    startTimer (3000);
    repaint();
}

void SettingsOverlay::timerCallback()
{
    disarmSignOut();
}

// Leaving a crash report that has not been sent counts as declining it. The rule does nothing for
// a report the user opened, one already sent, or one already declined; it can therefore be called
// from every way out of the form.
void SettingsOverlay::applyReportRule()
{
    if (subView != SubView::reportForm || ! report.afterCrash || reportState == ReportState::sent || reportDeclined)
        return;
    // Set before the callback, so a callback that closes or hides the window does not cause a
    // second decline.
    reportDeclined = true;
    if (onReportDeclined)
        onReportDeclined();
}

void SettingsOverlay::leaveSubView()
{
    // Must run before subView is cleared, because the rule applies only while the report form is
    // the open sub-view. The layout is left to the caller.
    applyReportRule();
    subView = SubView::none;
}

// Also closes any open sub-view, so calling it with the current page is how Escape returns from a
// form. Numbers outside 0 to 5 are clamped.
void SettingsOverlay::setPage (int p)
{
    leaveSubView();
    hover = { -1, -1 };
    page = (Page) juce::jlimit (0, 5, p);
    disarmSignOut();
    resized();
    repaint();
}

void SettingsOverlay::openPhone()
{
    setPage (you);
    // When signed out, the call ends on the account page, where signing in is offered if the
    // account state is known.
    if (! account.signedIn)
        return;
    subView = SubView::phone;
    hover = { -1, -1 };
    resized();
    repaint();
}

// The page is set first, so that going back leads to the help page. Mode and prompt follow
// showSubView(), which resets both.
void SettingsOverlay::openFeedback()
{
    setPage (help);
    showSubView (SubView::messageForm);
    feedbackMode = true;
    topic = 0;
    messageEditor.setTextToShowWhenEmpty ("What's on your mind?", ink.withAlpha (0.4f));
    resized();
    repaint();
    // JUCE expects a component to be on screen before it takes the keyboard focus, so this is
    // skipped while the window is hidden.
    if (messageEditor.isShowing())
        messageEditor.grabKeyboardFocus();
}

// setPage() runs while the previous report is still in place, so an unanswered crash report is
// declined before it is replaced. The fresh flag must be set before showSubView(), or the offered
// report would be exchanged for one from getReport.
void SettingsOverlay::openCrashReport (const Report& offered)
{
    setPage (help);
    report = offered;
    report.afterCrash = true;
    reportFresh = true;
    showSubView (SubView::reportForm);
}

// Covers hiding by whatever route: an unsent crash report is declined, and the next showing starts
// on the page itself, not in a sub-view.
void SettingsOverlay::visibilityChanged()
{
    if (isVisible())
        return;
    disarmSignOut();
    applyReportRule();
    subView = SubView::none;
    resized();
}

// ---- layout ----

void SettingsOverlay::resized()
{
    // Empties every rectangle first. mouseDown() and hintAt() test all areas without asking which
    // page is open, so one left over from another page would still react to clicks.
    r = {};
    r.close = { 900 - 50, 19, 34, 34 };
    r.youCard = { 16, 86, 204, 68 };
    const int tabTops[5] = { 172, 216, 260, 316, 360 };
    for (int i = 0; i < 5; ++i)
        r.tabs[i] = { 16, tabTops[i], 204, 40 };

    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    const bool formOpen = subView == SubView::messageForm || subView == SubView::reportForm;
    messageEditor.setVisible (subView == SubView::messageForm);
    reportPreview.setVisible (subView == SubView::reportForm);
    noteEditor.setVisible (subView == SubView::reportForm);

    // A sub-view replaces the page's content: the early return leaves the page's own areas empty,
    // while the close button and the tabs set above keep working.
    if (subView != SubView::none)
    {
        r.back = { x, y, 36, 36 };
        if (subView == SubView::phone)
            r.codeCard = { x, y + 96, 216, phoneCodeSide() + 96 };
        if (formOpen)
            layoutForms();
        artistEditor.setVisible (false);
        return;
    }

    switch (page)
    {
        case you:
            r.artistField = { x + 94, y + 8, w - 94, 48 };
            // Until the account state is known, neither the sign-in nor the signed-in buttons are
            // placed.
            if (account.known && ! account.signedIn)
                r.signIn = { x + w - 160, y + 124, 160, 36 };
            if (account.known && account.signedIn)
            {
                r.phoneButton = { x + w - 160, y + 236, 160, 36 };
                r.signOut = { x + w - 160, y + 292, 160, 36 };
            }
            break;
        case general:
            for (int i = 0; i < 4; ++i)
                r.sizeCards[i] = { x + 102 * i, y + 44, 90, 98 };
            for (int j = 0; j < 3; ++j)
                r.padCards[j] = { x + 136 * j, y + 200, 124, 98 };
            r.hoverHelpRow = { x, y + 330, w, 42 };
            break;
        case files:
            r.libraryRow = { x, y, w, 44 };
            r.keepCopyRow = { x, y + 56, w, 44 };
            r.dataRow = { x, y + 112, w, 44 };
            break;
        case keys:
            for (int k = 0; k < 3; ++k)
                r.keyTabs[k] = { x + 124 * k, y + 4, 116, 40 };
            break;
        case help:
            for (int k = 0; k < 5; ++k)
                r.helpButtons[k] = { x + w - 150, y + 4 + 56 * k, 150, 36 };
            break;
        case about:
        {
            const auto card = updateCardBounds();
            r.updateButton = { card.getRight() - 196, card.getY() + 26, 176, 40 };
            break;
        }
    }
    artistEditor.setBounds (r.artistField);
    artistEditor.setVisible (page == you);
}

// ---- mouse and keys ----

void SettingsOverlay::mouseMove (const juce::MouseEvent& e)
{
    // The event may come from the artist editor, whose coordinates start at its own corner, so the
    // position is converted. The cursor is changed only for events of this component, leaving the
    // editor its own.
    hover = e.getEventRelativeTo (this).getPosition();
    const auto hint = hintAt (hover);
    if (e.eventComponent == this)
        setMouseCursor (hint.text.isNotEmpty() && hint.clickable ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (onHint)
        onHint (hint.text);
    repaint();
}

// Also called when the pointer moves onto a child such as an editor, so that too cancels an armed
// sign-out.
void SettingsOverlay::mouseExit (const juce::MouseEvent&)
{
    hover = { -1, -1 };
    disarmSignOut();
    if (onHint)
        onHint ({});
    repaint();
}

void SettingsOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Clicks in the artist editor arrive through the mouse listener with positions relative to the
    // editor, so they must not be compared with the rectangles below.
    if (e.eventComponent != this)
    {
        disarmSignOut();
        return;
    }
    const auto p = e.getPosition();
    // A press anywhere else withdraws the confirmation; one on the button itself must keep it, or
    // the second press could not be recognised.
    if (! r.signOut.contains (p))
        disarmSignOut();

    if (r.close.contains (p))
    {
        if (onClose)
            onClose();
        return;
    }
    if (r.youCard.contains (p))
        return setPage (you);
    // Page 0 belongs to the account card, so the first tab opens page 1 and the fifth page 5.
    for (int i = 0; i < 5; ++i)
        if (r.tabs[i].contains (p))
            return setPage (i + 1);
    if (r.artistField.contains (p))
        return artistEditor.grabKeyboardFocus();
    if (r.signIn.contains (p))
    {
        if (onSignIn)
            onSignIn();
        return;
    }
    if (r.phoneButton.contains (p))
    {
        subView = SubView::phone;
        hover = { -1, -1 };
        resized();
        repaint();
        return;
    }
    if (r.signOut.contains (p))
    {
        // While a sign-out is running, the press is swallowed. Otherwise the first press arms and
        // the second, after disarming, calls onSignOut.
        if (account.signingOut)
            return;
        if (signOutArmed)
        {
            disarmSignOut();
            if (onSignOut)
                onSignOut();
        }
        else
            armSignOut (p);
        return;
    }
    if (r.back.contains (p))
    {
        leaveSubView();
        feedbackMode = false;
        hover = { -1, -1 };
        resized();
        repaint();
        return;
    }
    // Returns false when no form is open or the click missed its controls. The tests below then do
    // no harm in a form, since the page's areas are empty there.
    if (formClick (p))
        return;
    if (r.hoverHelpRow.contains (p))
    {
        if (onHoverHelp)
            onHoverHelp (! hoverHelp);
        return;
    }
    if (r.keepCopyRow.contains (p))
    {
        // Only the wanted value is passed on; keepCopy itself changes when the owner calls
        // setKeepCopy().
        if (onKeepCopy)
            onKeepCopy (! keepCopy);
        return;
    }
    if (r.dataRow.contains (p))
    {
        if (onOpenDataFolder)
            onOpenDataFolder();
        return;
    }
    if (r.libraryRow.contains (p))
    {
        if (onChangeLibraryFolder)
            onChangeLibraryFolder (changeButtonOf (r.libraryRow));
        return;
    }
    if (r.helpButtons[0].contains (p))
    {
        if (onTakeTour)
            onTakeTour();
        return;
    }
    if (r.helpButtons[1].contains (p))
    {
        if (onHelpCentre)
            onHelpCentre();
        return;
    }
    if (r.helpButtons[2].contains (p))
        return openMessageForm (false);
    if (r.helpButtons[3].contains (p))
        return showSubView (SubView::reportForm);
    if (r.helpButtons[4].contains (p))
    {
        if (account.deviceId.isNotEmpty())
        {
            juce::SystemClipboard::copyTextToClipboard (account.deviceId);
            if (onCaption)
                onCaption ("DEVICE ID COPIED");
        }
        return;
    }
    if (r.updateButton.contains (p))
    {
        if (update.version.isNotEmpty())
        {
            if (onDownloadUpdate)
                onDownloadUpdate();
        }
        else if (! update.checking && onCheckUpdates)
            onCheckUpdates();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (r.sizeCards[i].contains (p))
        {
            if (onUiScale)
                onUiScale (scales[i]);
            return;
        }
    for (int j = 0; j < 3; ++j)
        if (r.padCards[j].contains (p))
        {
            if (onPadLayout)
                onPadLayout (j);
            return;
        }
    for (int k = 0; k < 3; ++k)
        if (r.keyTabs[k].contains (p))
        {
            keysTab = k;
            repaint();
            return;
        }
}

// Escape undoes one layer at a time: an armed sign-out, then a sub-view, then the window. The
// arrow keys change the page and, since they go through setPage(), also leave a sub-view.
bool SettingsOverlay::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (signOutArmed)
            disarmSignOut();
        else if (subView == SubView::reportForm)
        {
            // A report the user opened, or one already sent, leads back to the page. An unsent
            // crash report is declined and the whole window closes, the same as with "not now".
            if (! report.afterCrash || reportState == ReportState::sent)
                setPage (page);
            else
            {
                applyReportRule();
                if (onClose)
                    onClose();
            }
        }
        else if (subView != SubView::none)
            setPage (page);
        else if (onClose)
            onClose();
        return true;
    }
    const int code = key.getKeyCode();
    // Pages wrap around: from 5, down gives 6 % 6 = 0. Going up adds 5 instead of subtracting 1,
    // so page 0 gives 5 and not a negative number.
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey)
        return setPage ((page + 1) % 6), true;
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
        return setPage ((page + 5) % 6), true;
    return false;
}
} // namespace dusker
