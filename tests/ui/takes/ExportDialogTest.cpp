// The export sheet's SAVE… on the real window with the real save dialog, driven by the display's
// pointer as a hand drives it: the dialog opens on the release, the click after it closes counts,
// and the question about a file that exists is asked where it can be answered.
#include "../editor/EditorOnScreen.h"
#include "../editor/WindowPointer.h"
#include "PlainKitLoop.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace dusker::hosttest
{
bool pointer (const juce::StringArray& steps);
}

namespace
{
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

bool clickAt (juce::Point<int> screen)
{
    const juce::String x (screen.x), y (screen.y);
    // The pointer is over the point before the press, as a hand's is.
    return hosttest::pointer ({ "mousemove", x, y }) && hosttest::pointer ({ "click", "1" });
}

bool click (juce::Component& c) { return clickAt (c.localPointToGlobal (c.getLocalBounds().getCentre())); }

struct DialogRig : test::EditorRig
{
    DialogRig()
    {
        test::passFirstStart (ed(), noticeDone);
        test::plainKitLoop (*this, { { 0, 4, 8, 12 } });
        window = std::make_unique<test::EditorOnScreen> (ed());
        auto& bar = ed().chromeSection().transportBarComponent();
        EXPECT_TRUE (clickAt (bar.localPointToGlobal (bar.getLayout().exportKey.getCentre())));
        settle();
        for (int i = 0; i < 60; ++i)
            tick();
        EXPECT_TRUE (sheet().isShowing());
        sheet().midi = true; // its file is made at once
    }
    ExportSheet& sheet() { return ed().takesSection().exportSheetComponent(); }
    juce::Point<int> onSheet (juce::Rectangle<int> r) { return sheet().localPointToGlobal (r.getCentre()); }
    void settle() { testsupport::runMessageLoopUntil ([] { return false; }, 150); }
    // SAVE… clicked, and the dialog's browser once it shows.
    juce::FileBrowserComponent* openDialog()
    {
        if (! clickAt (onSheet (sheet().layout().save))
            || ! testsupport::runMessageLoopUntil ([] { return modalWindow() != nullptr; }, 3000))
            return nullptr;
        settle();
        return findIn<juce::FileBrowserComponent> (*modalWindow());
    }

    editor::SettingsSection::BetaNotice noticeDone = editor::SettingsSection::BetaNotice::finished;
    std::unique_ptr<test::EditorOnScreen> window;
};
} // namespace

// One test, since its windows and the pointer are the display's: two at once would click each
// other's windows.
TEST (ExportDialog, OpensOnTheReleaseTheClickAfterCountsAndReplacingIsAskedAfterItCloses)
{
    {
        DialogRig rig;
        test::WindowPointer hand (rig.ed());
        const auto save = rig.ed().getLocalPoint (&rig.sheet(), rig.sheet().layout().save.getCentre());
        hand.press (save);
        rig.settle();
        EXPECT_EQ (modalWindow(), nullptr) << "the dialog opened under the held button";
        hand.release (save);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return modalWindow() != nullptr; }, 3000));
        rig.settle();

        auto* cancel = buttonOf (*modalWindow(), "Cancel");
        ASSERT_NE (cancel, nullptr);
        ASSERT_TRUE (click (*cancel));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return modalWindow() == nullptr; }, 3000));
        rig.settle();
        ASSERT_TRUE (clickAt (rig.onSheet (rig.sheet().layout().formatLeft)));
        rig.settle();
        EXPECT_FALSE (rig.sheet().midi) << "the click after the dialog was lost";
    }

    // The question comes once the dialog has gone, so nothing covers it; each answer does what it says.
    for (const juce::String answer : { "Cancel", "Overwrite" })
    {
        SCOPED_TRACE (answer);
        DialogRig rig;
        auto* browser = rig.openDialog();
        ASSERT_NE (browser, nullptr);
        const auto target = browser->getSelectedFile (0);
        ASSERT_TRUE (target.getParentDirectory().createDirectory());
        ASSERT_TRUE (target.replaceWithText ("old"));
        auto* saveKey = buttonOf (*modalWindow(), "Save");
        ASSERT_NE (saveKey, nullptr);
        ASSERT_TRUE (click (*saveKey));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return modalWindow() != nullptr && findIn<juce::FileBrowserComponent> (*modalWindow()) == nullptr; }, 3000));
        rig.settle();
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1) << "the dialog is still open";
        EXPECT_EQ (modalWindow()->getName(), "File already exists");
        auto* key = buttonOf (*modalWindow(), answer);
        ASSERT_NE (key, nullptr);
        ASSERT_TRUE (click (*key));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return modalWindow() == nullptr; }, 3000)) << "the question took no click";
        rig.settle();
        EXPECT_EQ (target.loadFileAsString() == "old", answer == "Cancel");
        ASSERT_TRUE (clickAt (rig.onSheet (rig.sheet().layout().formatLeft)));
        rig.settle();
        EXPECT_FALSE (rig.sheet().midi) << "the click after the question was lost";
    }
}

// Last: Xlib's macros would clash with the names above.
#include "../../processor/vst3host/HostedWindow.h"
