// The kit namer: a trimmed name is saved after the namer has closed, a blank one keeps it open,
// and Escape saves nothing.
#include "../UiTestSupport.h"
#include "ui/takes/KitNamer.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (KitNamer, SavesTheTrimmedNameOnlyWhenThereIsOne)
{
    struct Case
    {
        const char* typed;
        bool viaKey;
        const char* saved;
    };
    // The four rows cross a usable name and a blank one with the two ways to save, the mouse on
    // the save key and a direct commit(). Spaces alone count as blank.
    const Case cases[] = { { "  Dusty Kit  ", true, "Dusty Kit" }, { "Night", false, "Night" }, { "   ", true, "" },
                           { "", false, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        juce::Component parent;
        parent.setBounds (0, 0, 1100, 668);
        KitNamer namer;
        parent.addChildComponent (namer);
        juce::StringArray saved;
        // Starts true, so false can come only from the callback, which reads the visibility while
        // the save is running. The namer must hide before it calls onSave, so that the handler can
        // open something else without the namer in its way.
        bool visibleInCallback = true;
        namer.onSave = [&] (juce::String name) { saved.add (name); visibleInCallback = namer.isVisible(); };
        namer.openNear ({ 500, 400, 60, 24 }, "CHOPS 1");
        EXPECT_EQ (namer.getSlab().getWidth(), 248);
        EXPECT_EQ (namer.getSlab().getHeight(), 130);
        // The suggested name is already in the field, so it can be saved without typing.
        EXPECT_EQ (namer.nameField().getText(), "CHOPS 1");
        EXPECT_TRUE (namer.nameField().isVisible());
        namer.nameField().setText (c.typed);
        if (c.viaKey)
        {
            // The save key is already in the namer's coordinates, so no slab offset is added, and
            // it acts on the press without waiting for a release.
            const auto p = namer.saveKey().getCentre();
            namer.mouseDown (test::mouseAt (namer, p.x, p.y));
        }
        else
            namer.commit();
        if (juce::String (c.saved).isEmpty())
        {
            EXPECT_TRUE (saved.isEmpty());
            EXPECT_TRUE (namer.isVisible());
        }
        else
        {
            EXPECT_EQ (saved, juce::StringArray (c.saved));
            EXPECT_FALSE (namer.isVisible());
            EXPECT_FALSE (visibleInCallback);
            // The text field must be hidden as well, not just the namer around it.
            EXPECT_FALSE (namer.nameField().isVisible());
        }
    }
}

TEST (KitNamer, EscapeClosesWithoutSaving)
{
    juce::Component parent;
    parent.setBounds (0, 0, 1100, 668);
    KitNamer namer;
    parent.addChildComponent (namer);
    int saves = 0;
    namer.onSave = [&] (juce::String) { ++saves; };
    namer.openNear ({ 500, 400, 60, 24 }, "KIT");
    // The true result tells JUCE that the key was used, so Escape is not passed on to the parent,
    // which might close something too.
    EXPECT_TRUE (namer.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (namer.isVisible());
    EXPECT_EQ (saves, 0);
}
