// A kit started on the workbench and named on its card by typing, in the real editor: the name
// stays, in the browser's head, the library, the kit's own file and what its export is called.
#include "WorkbenchAudio.h"
#include "WorkbenchRig.h"
#include "../editor/EditorOnScreen.h"
#include "ui/browsers/SoundBrowserPage.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct KitNameBench : test::WorkbenchRig
{
    SoundBrowserPage& browser() { return rig.ed().librarySection().soundBrowserPage(); }
    void click (juce::Component& c, juce::Point<int> at)
    {
        c.mouseMove (test::mouseAt (c, at.x, at.y, {}));
        c.mouseDown (test::mouseAt (c, at.x, at.y));
        c.mouseUp (test::mouseAt (c, at.x, at.y, {}));
    }
    // Keys as the window's peer hands them on, to the focused field first.
    void type (test::EditorOnScreen& screen, const juce::String& text)
    {
        for (auto c : text)
            screen.press (juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (c),
                                          juce::CharacterFunctions::isUpperCase (c) ? juce::ModifierKeys::shiftModifier : 0, c));
    }
};
} // namespace

TEST_F (KitNameBench, ANameTypedOnTheCardIsTheKitsNameEverywhere)
{
    struct Case
    {
        const char* name;
        bool byReturn, withSound;
    };
    editor::SettingsSection::BetaNotice finished;
    test::passFirstStart (rig.ed(), finished);
    test::EditorOnScreen screen (rig.ed());
    for (const Case c : { Case { "empty, closed with Return", true, false }, Case { "empty, closed with DONE", false, false },
                          Case { "in the library, closed with Return", true, true } })
    {
        SCOPED_TRACE (c.name);
        auto& ed = rig.ed();
        ed.workbenchSection().startBuiltKit();
        ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
        rig.tick();
        const auto id = service().getProject().id;
        ASSERT_EQ (service().getProject().name.upToLastOccurrenceOf ("KIT", true, false), "UNTITLED KIT");
        if (c.withSound)
        {
            // A sound dropped on a column: the kit goes to the library.
            const auto kick = test::writeHit (rig.root.root().getChildFile ("drops/kick.wav"), 70.0f);
            const auto column = page().columnBounds (1).getCentre();
            page().filesDropped ({ kick.getFullPathName() }, column.x, 300);
            ASSERT_TRUE (tickUntil ([&] { return fieldsOf (rig.p()).library.findUserKit (id) != nullptr && ! service().isPrinting(); }));
        }

        auto& card = ed.takesSection().kitCardComponent();
        // The browser's opening comes to rest before the user presses the kit's name in its head.
        ASSERT_TRUE (tickUntil ([&] {
            return browser().regionAt (browser().headKeys().name.getCentre()).region == SoundBrowserModel::kitNameButton;
        }));
        click (browser(), browser().headKeys().name.getCentre());
        ASSERT_TRUE (card.isVisible());
        auto& field = card.nameEditor();
        ASSERT_TRUE (field.hasKeyboardFocus (true));
        const juce::String typed = juce::String ("UX") + juce::String (c.byReturn ? 3 : 4) + (c.withSound ? " Heavy" : " Dusty");
        type (screen, typed);
        EXPECT_EQ (field.getText(), typed);
        if (c.byReturn)
            screen.press (juce::KeyPress (juce::KeyPress::returnKey));
        else
            click (card, card.doneArea().getCentre() + card.getSlab().getPosition());
        // The field tells its Return through the message loop.
        ASSERT_TRUE (tickUntil ([&] { return ! card.isVisible(); }, 4000));
        EXPECT_TRUE (tickUntil ([&] { return ed.libraryDesk().browser().headTitle == typed.toUpperCase(); }))
            << ed.libraryDesk().browser().headTitle;

        EXPECT_EQ (service().getProject().name, typed);
        if (c.withSound)
        {
            ASSERT_TRUE (tickUntil ([&] { return fieldsOf (rig.p()).library.findUserKit (id)->name == typed; }))
                << fieldsOf (rig.p()).library.findUserKit (id)->name;
            EXPECT_GE (libraryKitIndex (typed), 0);
        }
        service().saveIfDirty();
        const auto build = juce::parseXML (service().folderOf (id).getChildFile ("build.xml"));
        ASSERT_NE (build, nullptr);
        EXPECT_EQ (build->getStringAttribute ("name"), typed);
        ed.libraryDesk().browser().openShelf (SoundBrowserModel::libraryShelf);
        rig.tick();
    }
}
