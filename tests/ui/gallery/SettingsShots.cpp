// The settings window's pages at two scales, its phone page and each state of its forms, every
// step of the welcome tour and the beta feedback notice.
#include "Gallery.h"
#include "HttpsTestServer.h"
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "UiTestSupport.h"
#include "online/DeviceToken.h"
#include "ui/settings/AccountPanel.h"
#include "ui/settings/FeedbackNotice.h"
#include "ui/settings/SettingsDrawing.h"
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/WelcomeTour.h"

namespace dusker::gallery
{
namespace
{
// A plain ground for overlays: they are added as its children and the picture is taken of the
// ground, so it shows behind them.
struct Ground : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xfff4ecd8)); }
};

// Gives the overlay fixed, made-up details of a signed-in user, so the pictures do not depend on
// the account, folders or system of the machine that draws them.
void fill (SettingsOverlay& s)
{
    SettingsOverlay::AccountView account;
    account.known = account.signedIn = true;
    account.email = "nova@example.com";
    account.deviceId = "sha256:9f3a01bc77aa10de5500";
    s.setAccount (account);
    s.setArtistName ("Nova Reyes");
    s.setVersionInfo ("0.0.11 beta 14", "/home/nova/.local/share/Quorrel Audio/Dusker");
    // The ll suffix makes the sums 64-bit. 120 * 1024 * 1024 * 1024 is 128,849,018,880, far more
    // than a 32-bit int can hold.
    s.setLibraryFolder ("/home/nova/.local/share/Quorrel Audio/Dusker/Library", 51ll * 1024 * 1024, 120ll * 1024 * 1024 * 1024);
    s.setPhoneSounds (2, { { "Porch snare", juce::Colour (0xffe04a30) }, { "Keys jangle", juce::Colour (0xff32a999) } });
    s.hostName = "Standalone";
    s.platformId = "linux";
}

// Paints the component anew at the given scale instead of enlarging a finished picture, so text
// and lines are drawn at full sharpness at 1.5 too.
juce::Image scaled (juce::Component& c, float scale)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, scale);
}

// The account panel's sign-in, answered by a test backend on 127.0.0.1 that only this program
// talks to; the token it hands out is forgotten again at the end.
void addSignInShots (Gallery& gallery)
{
    // Without a running server the sign-in pictures are left out and the rest of the gallery goes
    // on.
    testsupport::HttpsTestServer server;
    if (! server.isRunning())
        return;
    server.reply ("auth-send-code", 200, juce::JSON::parse ("{}"), 200);
    server.reply ("auth-verify-code", 200, juce::JSON::parse (R"({"device_token":"gallery","email":"nova@example.com"})"), 200);
    BackendSession::Options options;
    options.fingerprint = "sha256:9f3a01bc77aa10de5500";
    // The default settings are kept except for the address and the certificate, which point the
    // session at the local server.
    options.settings = online::defaultBackendSettings();
    options.settings.baseAddress = server.baseAddress();
    options.settings.trustedCertificate = server.certificate();
    BackendSession session (options);
    AccountPanel panel (session);
    panel.setBounds (0, 0, 1100, 668);
    panel.open();
    panel.addressField().setText ("nova@example.com", false);
    panel.handle ("account");
    gallery.add ("account-panel-address", componentShot (panel));
    // The next picture is taken before the message loop runs again, which catches the panel while
    // it is still waiting. Running the loop first could show the code page instead.
    panel.handle ("send-code");
    gallery.add ("account-panel-sending-code", componentShot (panel));
    // Lets the answer arrive, for 8000 ms at most. The wait's result is not looked at, so after a
    // timeout the picture shows whatever state the panel is in.
    testsupport::runMessageLoopUntil ([&] { return ! panel.signInNow().isWaiting(); }, 8000);
    gallery.add ("account-panel-code", componentShot (panel));
    panel.codeField().setText ("482913", false);
    panel.handle ("verify");
    gallery.add ("account-panel-signing-in", componentShot (panel));
    testsupport::runMessageLoopUntil ([&] { return ! panel.signInNow().isWaiting(); }, 8000);
    gallery.add ("account-panel-signed-in", componentShot (panel));
    // The token is emptied while the panel is still open, so handling account again shows the page
    // as it is without one.
    online::setCurrentDeviceToken ({});
    panel.handle ("account");
    gallery.add ("account-panel-signed-out", componentShot (panel));
}

// The metronome glyph at three sizes, upright and with its pendulum swung either way.
juce::Image metronomeGlyphs()
{
    // A sheet of three rows by three columns. Each row has one size, and across it the swing goes
    // from -0.4 through 0 to 0.4. Columns are 66 apart and rows 48, which leaves room for the
    // largest glyph, 56 * 0.86 = 48.16 wide.
    juce::Image image (juce::Image::ARGB, 210, 150, true);
    juce::Graphics g (image);
    g.fillAll (settings::colours::paper);
    const float sizes[] = { 25.0f, 40.0f, 56.0f };
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k)
            settings::paintMetronomeGlyph (g, { 10.0f + 66.0f * (float) k, 6.0f + 48.0f * (float) row, sizes[row] * 0.86f, sizes[row] * 0.86f },
                                           settings::colours::ink, 1.0f, 0.4f * (float) (k - 1));
    return image;
}
} // namespace

void addSettingsShots (Gallery& gallery)
{
    // The account panel's report reads the process's log: a temporary data root keeps it away from home.
    const test::TempDataRoot root;
    {
        // One overlay serves all the pictures of this block, so each step starts from the state
        // the one before left behind. Moving a step can change the pictures after it.
        SettingsOverlay s;
        fill (s);
        s.setVisible (true);
        // Listed by page number: the index is passed to setPage and the name goes into the
        // picture's name, so the order must follow that of the pages.
        static const char* const names[6] = { "you", "general", "files", "keys", "help", "about" };
        for (int p = 0; p < 6; ++p)
        {
            s.setPage (p);
            gallery.add (juce::String ("settings-") + names[p], scaled (s, 1.0f));
            gallery.add (juce::String ("settings-") + names[p] + "-150", scaled (s, 1.5f));
        }
        // The keys page's other two tabs, each row with its glyph.
        s.setPage (SettingsOverlay::keys);
        // Tab 0 comes last and gets no picture, since it only puts the page back on its first tab.
        for (const int tab : { 1, 2, 0 })
        {
            // The tab is pressed at the centre of its own rectangle, so the click still lands if
            // the layout changes.
            const auto at = s.rects().keyTabs[tab].getCentre();
            s.mouseDown (test::mouseAt (s, at.x, at.y));
            if (tab != 0)
                gallery.add (tab == 1 ? "settings-keys-editing" : "settings-keys-pads", scaled (s, 1.0f));
        }
        gallery.add ("settings-metronome-glyph", metronomeGlyphs());
        SettingsOverlay::UpdateView ready;
        ready.version = "0.0.12";
        // The escapes are UTF-8 bytes, hence the CharPointer_UTF8. The space after each group also
        // ends the escape: a letter such as F straight after it would be read as another hex
        // digit.
        ready.notes = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa2 Faster rolls\xe2\x80\xa2 New kits\xe2\x80\xa2 Fixes"));
        s.setUpdateState (ready);
        s.setPage (SettingsOverlay::about);
        gallery.add ("settings-about-update", scaled (s, 1.0f));
        // A new view rather than a changed one, so the version and notes of the ready update do
        // not stay behind.
        SettingsOverlay::UpdateView checking;
        checking.checking = true;
        s.setUpdateState (checking);
        gallery.add ("settings-about-checking", scaled (s, 1.0f));

        // A square of 25 * 25 = 625 cells, all false, so the pictures carry no code that a phone
        // could read. The side passed must match the length of the vector.
        s.setPhoneCode (std::vector<bool> (25 * 25, false), 25);
        s.openPhone();
        gallery.add ("settings-phone", scaled (s, 1.0f));
        gallery.add ("settings-phone-150", scaled (s, 1.5f));

        // The handler does nothing, so no message leaves the gallery and no answer comes back. The
        // form therefore stays in its sending state until setMessageResult is called below.
        s.onSendMessage = [] (int, juce::String, bool) {};
        s.setPage (SettingsOverlay::help);
        const auto c = s.rects().helpButtons[2].getCentre();
        s.mouseDown (test::mouseAt (s, c.x, c.y));
        s.messageField().setText ("The pads stop after an hour.", false);
        gallery.add ("settings-support-form", scaled (s, 1.0f));
        // The button's place is asked for only now, with the form open.
        const auto sendMessage = s.rects().sendButton.getCentre();
        s.mouseDown (test::mouseAt (s, sendMessage.x, sendMessage.y));
        gallery.add ("settings-support-sending", scaled (s, 1.0f));
        // The last argument separates the two outcomes: false with the failure text here, true
        // with the reference further down. The failure comes first, while the typed message is
        // still in the form.
        s.setMessageResult (false, "Could not send. Your message is still here; please retry.", false);
        gallery.add ("settings-support-failed", scaled (s, 1.0f));
        s.setMessageResult (false, "Request received. Reference: R-77", true);
        gallery.add ("settings-support-sent", scaled (s, 1.0f));
        s.openFeedback();
        s.messageField().setText ("Love the die.", false);
        gallery.add ("settings-feedback-form", scaled (s, 1.0f));

        // Another empty handler: the report's outcome is supplied by setReportResult, first as a
        // failure without a reference, then as a success with one.
        s.onSendReport = [] (juce::String) {};
        s.openCrashReport ({ true, "TOLVA CLOSED UNEXPECTEDLY", "Tolva closed today at 10:02 while rolling.",
                             "Tolva 0.0.11 beta 14\nStandalone\nDevice ID sha256:9f3a01bc77aa\n\nlog ..." });
        gallery.add ("settings-report-offered", scaled (s, 1.0f));
        const auto send = s.rects().sendButton.getCentre();
        s.mouseDown (test::mouseAt (s, send.x, send.y));
        gallery.add ("settings-report-sending", scaled (s, 1.0f));
        s.setReportResult (false, {});
        gallery.add ("settings-report-failed", scaled (s, 1.0f));
        s.setReportResult (true, "9F3A01BC");
        gallery.add ("settings-report-sent", scaled (s, 1.0f));
    }
    {
        Ground editor;
        editor.setBounds (0, 0, 1100, 668);
        WelcomeTour tour;
        double now = 0.0;
        // The tour's time moves only when now is changed, so each picture is taken at a chosen
        // moment of the animation.
        tour.clock = [&now] { return now; };
        editor.addAndMakeVisible (tour);
        tour.setBounds (editor.getLocalBounds());
        // Lit areas for the three steps that point at something. The others return an empty list.
        // The flag is true only for the die.
        tour.lights = [] (WelcomeTour::Step s) -> std::vector<WelcomeTour::Light>
        {
            if (s == WelcomeTour::pickGenre)
                return { { { 320.0f, 120.0f, 150.0f, 44.0f }, false } };
            if (s == WelcomeTour::kits)
                return { { { 250.0f, 4.0f, 300.0f, 44.0f }, false } };
            if (s == WelcomeTour::hitDie)
                return { { { 12.0f, 56.0f, 116.0f, 116.0f }, true } };
            return {};
        };
        // Each target lies inside the lit area of the same step: the die's, for example, is 12
        // pixels in on every side, 24 against 12 across and 92 against 116 wide.
        tour.target = [] (WelcomeTour::Step s) -> juce::Rectangle<float>
        {
            if (s == WelcomeTour::pickGenre)
                return { 330.0f, 126.0f, 130.0f, 32.0f };
            if (s == WelcomeTour::kits)
                return { 256.0f, 8.0f, 288.0f, 36.0f };
            if (s == WelcomeTour::hitDie)
                return { 24.0f, 68.0f, 92.0f, 92.0f };
            return {};
        };
        tour.open (WelcomeTour::firstRun, WelcomeTour::intro);
        static const char* const steps[5] = { "intro", "genre", "kits", "die", "done" };
        // The cast relies on the tour's first five steps having the values 0 to 4 in the order of
        // the names above.
        for (int s = 0; s < 5; ++s)
        {
            tour.goTo ((WelcomeTour::Step) s);
            // A second passes after each change of step, so the pictures do not catch it at its
            // very start.
            now += 1000.0;
            gallery.add (juce::String ("tour-") + steps[s], componentShot (editor));
        }
        tour.goTo (WelcomeTour::pickGenre);
        tour.flashNote ("Jazz. Smooth.", 1200);
        // The clock stops 200 short of the 1200 given to the note, so the picture is taken before
        // that span is over.
        now += 1000.0;
        gallery.add ("tour-note", componentShot (editor));
    }
    {
        // A session that never starts: nothing is sent from the gallery.
        BackendSession::Options options;
        options.fingerprint = "sha256:9f3a01bc77aa10de5500";
        options.scannerHost = true;
        BackendSession session (options);
        AccountPanel panel (session);
        panel.setBounds (0, 0, 1100, 668);
        panel.open();
        gallery.add ("account-panel", componentShot (panel));
        // The same panel goes through all its states in turn, so each picture builds on the one
        // before.
        panel.handle ("copy-id");
        gallery.add ("account-panel-copied", componentShot (panel));
        panel.handle ("support");
        panel.messageField().setText ("Where do my phone kits go?", false);
        panel.handle ("support");
        gallery.add ("account-panel-support", componentShot (panel));
        panel.handle ("diagnostics");
        gallery.add ("account-panel-diagnostics", componentShot (panel));
    }
    // Called while the temporary data root is still alive, so these panels work under it as well.
    addSignInShots (gallery);
    {
        Ground editor;
        editor.setBounds (0, 0, 1100, 668);
        FeedbackNotice notice;
        editor.addAndMakeVisible (notice);
        notice.setBounds (editor.getLocalBounds());
        notice.setVisible (true);
        // Taken of the ground and not of the notice alone, so the picture has the full 1100 by 668
        // area with the notice over it.
        gallery.add ("feedback-notice", componentShot (editor));
    }
}
} // namespace dusker::gallery
