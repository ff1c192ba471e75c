// The settings window's hover hints and the texts of its About page, read from its state.
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/SettingsTexts.h"

namespace dusker
{
// Finds the hint by testing the rectangles that resized() filled in, without looking at the page.
// Areas of other pages are empty, and an empty rectangle contains no point. The second value of a
// Hint tells mouseMove() whether to show the hand cursor.
SettingsOverlay::Hint SettingsOverlay::hintAt (juce::Point<int> p) const
{
    const auto in = [p] (juce::Rectangle<int> area) { return area.contains (p); };
    static const char* const tabHints[5] = { "SIZE, PADS AND HINTS", "FOLDERS AND FILES", "KEYBOARD SHORTCUTS", "HELP AND SUPPORT", "ABOUT TOLVA" };
    for (int i = 0; i < 5; ++i)
        if (in (r.tabs[i]))
            return { tabHints[i] };
    if (in (r.close))
        return { "CLOSE SETTINGS / ESC" };
    if (in (r.back))
        return { page == you ? "BACK TO YOU" : "BACK TO HELP" };
    for (const auto& chip : r.topicChips)
        if (in (chip))
            return { "WHAT IT IS ABOUT" };
    if (in (r.detailsRow))
        return { "SEND APP AND SYSTEM DETAILS" };
    // Names what a click would do, not the current setting: with asking switched on, the hint
    // offers to switch it off.
    if (in (r.consentRow))
        return { askAfterCrash ? "DON'T ASK AFTER A CRASH" : "ASK AFTER A CRASH" };
    if (in (r.notNowButton))
        return { "DON'T SEND THIS ONE", reportState != ReportState::sending };
    if (in (r.writeToUsButton))
        return { "WRITE TO SUPPORT ABOUT IT" };
    if (in (r.sendButton))
    {
        // Both forms use the same send rectangle, so the open sub-view decides which hint applies.
        // A sent report stays clickable only after a crash, when the button closes the window.
        if (subView == SubView::reportForm)
        {
            if (reportState == ReportState::sent)
                return { report.afterCrash ? "BACK TO TOLVA" : "SENT", report.afterCrash };
            return { "SEND THIS REPORT", reportState != ReportState::sending };
        }
        return { "SEND TO SUPPORT", ! messageSending && messageEditor.getText().trim().isNotEmpty() };
    }
    if (in (r.artistField))
        return { "THE NAME ON YOUR KITS AND EXPORTS" };
    if (in (r.signIn))
        return { "SIGN IN WITH YOUR EMAIL" };
    if (in (r.phoneButton))
        return { "YOUR PHONE AND BREVANE" };
    if (in (r.codeCard))
        return { "SCAN WITH YOUR PHONE'S CAMERA" };
    // The text depends on the armed state, and armSignOut() calls this method right after setting
    // it to get the confirmation wording.
    if (in (r.signOut))
        return { signOutArmed ? "PRESS AGAIN TO SIGN OUT" : "SIGN OUT OF TOLVA" };
    if (in (r.hoverHelpRow))
        return { "SHOW CONTROL HINTS ON HOVER" };
    if (in (r.keepCopyRow))
        return { "COPY IMPORTED SAMPLES" };
    if (in (r.dataRow))
        return { "OPEN TOLVA FILES" };
    if (in (r.libraryRow))
    {
        // Without a path there is no folder name to end the sentence with, so a general text is
        // used. Otherwise only the last part of the path is shown: "/Music/My Kits" gives "SYNCED
        // KITS LIVE IN MY KITS".
        if (libraryPath.isEmpty())
            return { "WHERE SYNCED KITS LIVE" };
        return { "SYNCED KITS LIVE IN " + juce::File (libraryPath).getFileName().toUpperCase() };
    }
    if (in (r.helpButtons[1]))
        return { onHelpCentre ? "OPEN THE HELP CENTRE" : "AVAILABLE SOON", onHelpCentre != nullptr };
    if (in (r.helpButtons[2]))
        return { "WRITE TO SUPPORT" };
    if (in (r.helpButtons[3]))
        return { "SEE WHAT A REPORT SENDS" };
    if (in (r.helpButtons[4]))
        return { "COPY THIS COMPUTER'S ID", account.deviceId.isNotEmpty() };
    if (in (r.helpButtons[0]))
        return { "WALK THROUGH TOLVA" };
    if (in (r.updateButton))
    {
        // The same test as in mouseDown(): a known version turns the button into a download,
        // otherwise it starts a check, which is not offered while one is running.
        if (update.version.isNotEmpty())
            return { "DOWNLOAD THE NEW VERSION" };
        return { "CHECK FOR UPDATES NOW", ! update.checking };
    }
    for (const auto& card : r.sizeCards)
        if (in (card))
            return { "RESIZE TOLVA" };
    static const char* const padHints[3] = { "GENERAL MIDI DRUM NOTES", "CHROMATIC PADS FROM C1", "CLASSIC MPC PAD NOTES" };
    for (int j = 0; j < 3; ++j)
        if (in (r.padCards[j]))
            return { padHints[j] };
    for (const auto& tab : r.keyTabs)
        if (in (tab))
            return { "VIEW KEYBOARD SHORTCUTS" };
    // An empty hint is a result too: mouseMove() passes its text on, which clears the hint shown
    // before.
    return {};
}

juce::String SettingsOverlay::lastCheckedText() const
{
    return settings::lastCheckedText (update.lastChecked, juce::Time::getCurrentTime());
}

juce::StringArray SettingsOverlay::releaseNoteLines() const
{
    return settings::releaseNoteLines (update.notes);
}

// The card's height follows the number of release note lines, or a single line when no version is
// on offer. resized() places the update button from this rectangle, so setUpdateState() has to
// trigger a relayout.
juce::Rectangle<int> SettingsOverlay::updateCardBounds() const
{
    const auto c = contentArea();
    const int lines = update.version.isNotEmpty() ? releaseNoteLines().size() : 1;
    return { c.getX(), c.getY() + 100, c.getWidth(), settings::updateCardHeight (lines) };
}

std::vector<std::pair<juce::String, juce::String>> SettingsOverlay::aboutDetails() const
{
    return settings::aboutDetails (hostName, platformId);
}
} // namespace dusker
