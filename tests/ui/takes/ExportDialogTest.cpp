// The export sheet's SAVE… on the real window with the real save dialog, driven by the display's
// pointer as a hand drives it: the click after the dialog closes counts, and the question about a
// file that exists opens where it can be answered. Each run has a display of its own (one with a
// window manager, one without), so no other test's window or pointer meets it.
#include "../editor/EditorOnScreen.h"
#include "ChildTests.h"
#include "MessageLoop.h"
#include "PlainKitLoop.h"
#include "ScopedEnvironment.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace dusker::hosttest
{
bool pointer (const juce::StringArray& steps);
}

namespace
{
constexpr const char* childJob = "TOLVA_EXPORT_DIALOG_CHILD";

// Starts a window manager on this display; false when it did not take the display.
bool startWindowManager (juce::ChildProcess& manager);

using test::onPath;

juce::Component* modalWindow()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    return modal.getNumModalComponents() > 0 ? modal.getModalComponent (0) : nullptr;
}

template <typename Kind>
Kind* findIn (juce::Component& in, const std::function<bool (Kind&)>& wanted = [] (Kind&) { return true; })
{
    for (auto* child : in.getChildren())
    {
        if (auto* k = dynamic_cast<Kind*> (child); k != nullptr && wanted (*k))
            return k;
        if (auto* found = findIn<Kind> (*child, wanted))
            return found;
    }
    return nullptr;
}

juce::Button* buttonOf (juce::Component& in, const juce::String& text)
{
    return findIn<juce::Button> (in, [text] (juce::Button& b) { return b.getButtonText() == text; });
}

bool until (const std::function<bool()>& condition) { return testsupport::runMessageLoopUntil (condition, 20000); }

bool movePointer (juce::Point<int> to)
{
    return hosttest::pointer ({ "mousemove", juce::String (to.x), juce::String (to.y) });
}

// The pointer comes to a pixel beside first, then to the point, and each time the window has
// seen it arrive: a press sent as the pointer enters a window can be lost, as a hand's never is.
// A window that has just opened may not be mapped yet when the pointer moves: the move is then
// made again, from a pixel below.
bool moveTo (juce::Point<int> screen)
{
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    for (const auto at : { screen + juce::Point<int> (1, 0), screen })
    {
        bool seen = false;
        for (int tries = 0; tries < 10 && ! seen; ++tries)
            seen = (tries == 0 || movePointer (at + juce::Point<int> (0, 1))) && movePointer (at)
                && testsupport::runMessageLoopUntil ([&] { return mouse.getScreenPosition().roundToInt() == at; }, 500);
        if (! seen)
            return false;
    }
    return true;
}

bool clickAt (juce::Point<int> screen) { return moveTo (screen) && hosttest::pointer ({ "click", "1" }); }

bool click (juce::Component& c) { return clickAt (c.localPointToGlobal (c.getLocalBounds().getCentre())); }

// Presses a window's key as a hand would, and again, where the key is now, while the window stays
// up without answering: on a loaded machine a click can come while the window is still being
// mapped or placed, and is lost.
bool press (juce::Component& window, const juce::String& key, const std::function<bool()>& answered)
{
    const juce::Component::SafePointer<juce::Component> held (&window);
    for (int tries = 0; tries < 4 && held != nullptr && modalWindow() == held.getComponent(); ++tries)
    {
        auto* button = buttonOf (*held, key);
        if (button == nullptr || ! click (*button))
            return false;
        if (testsupport::runMessageLoopUntil (answered, 5000))
            return true;
    }
    return until (answered);
}

struct DialogRig : test::EditorRig
{
    DialogRig()
    {
        test::passFirstStart (ed(), noticeDone);
        test::plainKitLoop (*this, { { 0, 4, 8, 12 } });
        window = std::make_unique<test::EditorOnScreen> (ed());
        auto& bar = ed().chromeSection().transportBarComponent();
        EXPECT_TRUE (until ([this] { return ed().isShowing(); }));
        EXPECT_TRUE (clickAt (bar.localPointToGlobal (bar.getLayout().exportKey.getCentre())));
        EXPECT_TRUE (until ([this] {
            tick();
            return sheet().isShowing();
        }));
        settle();
        sheet().midi = true; // its file is made at once
        windows = juce::Desktop::getInstance().getNumComponents();
    }
    ExportSheet& sheet() { return ed().takesSection().exportSheetComponent(); }
    juce::Point<int> onSheet (juce::Rectangle<int> r) { return sheet().localPointToGlobal (r.getCentre()); }

    // The dialog or the question has answered and its window is gone, as it is long before a
    // hand's next click: only the windows before it are left.
    bool closed() { return until ([this] { return gone(); }); }
    bool gone() const { return modalWindow() == nullptr && juce::Desktop::getInstance().getNumComponents() == windows; }

    // The click on the sheet's format arrows that takes MIDI away again counts.
    bool nextClickCounts()
    {
        return clickAt (onSheet (sheet().layout().formatLeft)) && until ([this] { return ! sheet().midi; });
    }

    editor::SettingsSection::BetaNotice noticeDone = editor::SettingsSection::BetaNotice::finished;
    std::unique_ptr<test::EditorOnScreen> window;
    int windows = 0;
};

void dialogCases()
{
    {
        DialogRig rig;
        // Held as a hand holds it: the press has been handled before the release comes, and
        // the dialog waits for the release, which it would otherwise take from the window.
        auto mouse = juce::Desktop::getInstance().getMainMouseSource();
        ASSERT_TRUE (moveTo (rig.onSheet (rig.sheet().layout().save)));
        ASSERT_TRUE (hosttest::pointer ({ "mousedown", "1" }));
        ASSERT_TRUE (until ([&] { return mouse.isDragging(); }));
        EXPECT_EQ (modalWindow(), nullptr) << "the dialog opened under the held button";
        ASSERT_TRUE (hosttest::pointer ({ "mouseup", "1" }));
        ASSERT_TRUE (until ([] { return modalWindow() != nullptr; })) << "no dialog";

        ASSERT_NE (buttonOf (*modalWindow(), "Cancel"), nullptr);
        ASSERT_TRUE (press (*modalWindow(), "Cancel", [&] { return rig.gone(); })) << "the dialog took no click";
        EXPECT_TRUE (rig.nextClickCounts()) << "the click after the dialog was lost";
    }

    // The question comes once the dialog has gone, so nothing can cover it; it takes the click,
    // and each answer does what it says.
    for (const juce::String answer : { "Cancel", "Overwrite" })
    {
        SCOPED_TRACE (answer);
        DialogRig rig;
        ASSERT_TRUE (clickAt (rig.onSheet (rig.sheet().layout().save)));
        ASSERT_TRUE (until ([] { return modalWindow() != nullptr; })) << "no dialog";
        auto* browser = findIn<juce::FileBrowserComponent> (*modalWindow());
        ASSERT_NE (browser, nullptr);
        const auto target = browser->getSelectedFile (0);
        ASSERT_TRUE (target.getParentDirectory().createDirectory());
        ASSERT_TRUE (target.replaceWithText ("old"));
        ASSERT_NE (buttonOf (*modalWindow(), "Save"), nullptr);
        ASSERT_TRUE (press (*modalWindow(), "Save", [] { return modalWindow() != nullptr && modalWindow()->getName() == "File already exists"; }))
            << "no question";
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1)
            << "the dialog is still up, where it can cover the question";
        const auto* question = modalWindow();
        const int withQuestion = juce::Desktop::getInstance().getNumComponents();
        // A click on the window behind, refused, brings the modal windows to the front in their
        // order: a dialog still up would then cover the question, and every click be refused.
        ASSERT_TRUE (clickAt (rig.onSheet (rig.sheet().layout().formatLeft)));
        ASSERT_TRUE (until ([&] { return modalWindow() == question && rig.sheet().midi; }));
        ASSERT_NE (buttonOf (*modalWindow(), answer), nullptr);
        ASSERT_TRUE (press (*modalWindow(), answer, [&] { return modalWindow() != question && juce::Desktop::getInstance().getNumComponents() < withQuestion; }))
            << "the question took no click";
        ASSERT_TRUE (rig.closed()) << "a window is left after the answer";
        EXPECT_EQ (target.loadFileAsString() == "old", answer == "Cancel");
        EXPECT_TRUE (rig.nextClickCounts()) << "the click after the question was lost";
    }
}
} // namespace

// Run only as a child of the test below, on the display it was given; its job names the window
// manager, if any.
TEST (ExportDialogChild, OnADisplayOfItsOwn)
{
    const auto job = juce::SystemStats::getEnvironmentVariable (childJob, {});
    if (job.isEmpty())
        GTEST_SKIP();
    // Where zenity or kdialog is installed the dialog is their window, which these cases cannot press.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the save dialog is another program's";
    juce::ChildProcess manager;
    if (job == "openbox")
    {
        ASSERT_TRUE (startWindowManager (manager));
    }
    dialogCases();
    if (manager.isRunning())
        manager.kill();
}

TEST (ExportDialog, TheClickAfterTheDialogCountsAndTheQuestionAboutAFileThatExistsIsOnTop)
{
    if (! onPath ("xvfb-run") || ! onPath ("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    juce::StringArray managers { "none" };
    if (onPath ("openbox"))
        managers.add ("openbox");
    // Side by side, each on a display xvfb-run found free.
    std::vector<std::unique_ptr<juce::ChildProcess>> runs;
    for (const auto& manager : managers)
    {
        runs.push_back (std::make_unique<juce::ChildProcess>());
        ASSERT_TRUE (test::startChildTestsOnOwnDisplay (*runs.back(), childJob, manager, "ExportDialogChild.*"));
    }
    for (int i = 0; i < managers.size(); ++i)
    {
        SCOPED_TRACE (managers[i]);
        const auto output = runs[(size_t) i]->readAllProcessOutput();
        ASSERT_TRUE (runs[(size_t) i]->waitForProcessToFinish (120000));
        EXPECT_EQ (runs[(size_t) i]->getExitCode(), 0u) << output;
        EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    }
}

// Last: Xlib's macros would clash with the names above.
#include "../../processor/vst3host/HostedWindow.h"

namespace
{
bool startWindowManager (juce::ChildProcess& manager)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr || ! manager.start ("openbox", 0))
        return false;
    // A window manager redirects the root window's children.
    const bool managed = test::waitFor ([display] {
        XWindowAttributes a {};
        return XGetWindowAttributes (display, DefaultRootWindow (display), &a) != 0
            && (a.all_event_masks & SubstructureRedirectMask) != 0;
    }, 20000);
    XCloseDisplay (display);
    return managed;
}
} // namespace
