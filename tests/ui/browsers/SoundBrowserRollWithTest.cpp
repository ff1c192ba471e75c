// The page picking the kits a roll draws from: DONE in the head with the chosen kits' tiles left
// of it, cards of kits on this device toggling, and nothing else on the cards.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "ui/toolkit/CardGlyphs.h"

using namespace dusker;

namespace
{
// Declared first in each test, so it is destroyed last: the fixture's page and the snapshots need
// JUCE's GUI to be running for their whole life.
struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

// Counts the pixels inside the area that differ in any channel. JUCE gives transparent black for a
// pixel beyond an image's edge, so an area outside both pictures counts 0 and a misplaced
// rectangle fails the checks that expect change.
int changedPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (SoundBrowserRollWith, theHeadShowsDoneAndTheChosenKitsRightToLeft)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    EXPECT_TRUE (f.page.doneButton().isEmpty()) << "no DONE outside picking";
    const auto plain = test::snapshot (f.page);
    f.model.setRollWithPick (true, {}, 0xffc43b22);
    const auto done = f.page.doneButton();
    const int w = chipWidth ("DONE", false);
    EXPECT_EQ (done, juce::Rectangle<int> (1078 - w, 14, w, 26));
    EXPECT_EQ (f.page.regionAt (done.getCentre()).region, SoundBrowserModel::done);
    const auto picking = test::snapshot (f.page);
    EXPECT_GT (changedPixels (plain, picking, done), 100) << "DONE is drawn";
    // Both the label and the tiles keep 16 px clear of DONE. With no kit chosen the label's box
    // ends there, so it spans from 146 to 16 px left of the key.
    const juce::Rectangle<int> label (done.getX() - 16 - 130, 12, 130, 30);
    EXPECT_GT (changedPixels (plain, picking, label), 30) << "ROLL WITH is drawn left of it";

    // Two chosen kits: two 22 px tiles 4 px apart from DONE leftwards, then the label.
    f.model.setRollWithPick (true, { "own-kit:k", "lanes-kit:k" }, 0xffc43b22);
    const auto two = test::snapshot (f.page);
    // The 48 is 22 + 4 + 22: the second tile covers 38 to 16 px left of DONE, the first 64 to 42,
    // which leaves the 4 px gap between them.
    const juce::Rectangle<int> second (done.getX() - 16 - 22, 16, 22, 22), first (done.getX() - 16 - 48, 16, 22, 22);
    EXPECT_GT (changedPixels (picking, two, second), 50) << "the last chosen kit sits next to DONE";
    EXPECT_GT (changedPixels (picking, two, first), 50) << "the first chosen one left of it";

    // A kit open has no DONE.
    f.model.openKit ("own-kit:k", -1, true);
    EXPECT_TRUE (f.page.doneButton().isEmpty());
}

TEST (SoundBrowserRollWith, aCardClickTogglesOnlyAKitOnThisDeviceAndDoneCalls)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    auto kits = f.model.kits;
    for (auto& k : kits)
        if (k.name == "Identifying")
            k.progress = 0.5f; // an update being fetched
    f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
    f.model.setRollWithPick (true, {}, 0xffc43b22);
    f.model.rebuild (true);
    juce::StringArray toggled;
    int dones = 0;
    f.page.onToggleRollWithKit = [&] (const juce::String& key) { toggled.add (key); };
    f.page.onDone = [&] { ++dones; };

    EXPECT_EQ (f.cardOf ("Remote"), -1) << "kits not on this device are not offered";
    struct Case { const char* name; bool toggles; };
    const Case cases[] = { { "Own Kit", true }, { "Lanes Kit", true }, { "Identifying", false } };
    // The toggled list is emptied for each case, so its size is the number of calls from that one
    // click. The kit being fetched is still hit as a card, yet its click must report nothing.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        toggled.clear();
        const int card = f.cardOf (c.name);
        // cardOf gives -1 for a kit without a card, so the test stops here before that index
        // reaches cardOnPage.
        ASSERT_GE (card, 0);
        const auto cover = f.page.cardOnPage (card);
        EXPECT_EQ (f.page.regionAt (cover.getCentre()).region, SoundBrowserModel::kitCard) << "no menu, star or action strip";
        test::clickAt (f.page, cover.getCentre());
        EXPECT_EQ (toggled.size(), c.toggles ? 1 : 0);
        EXPECT_TRUE (f.model.openKitKey.isEmpty()) << "picking never opens the kit";
    }
    test::clickAt (f.page, f.page.doneButton().getCentre());
    EXPECT_EQ (dones, 1);
}
