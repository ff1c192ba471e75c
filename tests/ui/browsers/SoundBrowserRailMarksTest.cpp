// The LIBRARY row's mark in the rail: new sounds from the phone, kits installing with their
// progress, and a failed download; and that the mark is painted.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../UiTestSupport.h"
#include "ui/browsers/SoundBrowserRail.h"

using namespace dusker;

namespace
{
struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

soundbrowser::RailItem libraryItem (const SoundBrowserModel& model)
{
    const auto rows = soundbrowser::railRows (model);
    return soundbrowser::railItems (model, rows, false, 0, -1).front();
}
} // namespace

TEST (SoundBrowserRailMarks, theLibraryRowSaysWhatIsGoingOn)
{
    Gui gui;
    struct Case
    {
        const char* name;
        std::function<void (std::vector<SoundBrowserModel::Kit>&, SoundBrowserModel&)> change;
        int status;
        float progress;
    };
    const auto drop = [] (std::vector<SoundBrowserModel::Kit>& kits, const char* name) {
        kits.erase (std::remove_if (kits.begin(), kits.end(), [name] (const auto& k) { return k.name == name; }), kits.end());
    };
    const Case cases[] = {
        { "one kit installing at 40 %", [] (auto&, auto&) {}, 1, 0.4f },
        { "two installing: their mean", [] (auto& kits, auto&) { kits[4].progress = 0.8f; }, 1, 0.6f },
        { "new from the phone goes first", [] (auto&, auto& m) { m.setPhoneCounts (2, 0); }, 2, 0.4f },
        { "only a failed download", [drop] (auto& kits, auto&) { drop (kits, "Installing"); }, 3, -1.0f },
        { "nothing going on", [drop] (auto& kits, auto&) { drop (kits, "Installing"); drop (kits, "Failed"); }, 0, -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::SoundBrowserPageFixture f;
        auto kits = f.model.kits;
        c.change (kits, f.model);
        f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
        const auto item = libraryItem (f.model);
        EXPECT_EQ (item.label, "LIBRARY");
        EXPECT_EQ (item.status, c.status);
        EXPECT_NEAR (item.statusProgress, c.progress, 0.001f);
    }
}

TEST (SoundBrowserRailMarks, thePhonesDotIsPainted)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    const auto row = f.page.railLayout().visible.front();
    const auto before = test::snapshot (f.page);
    f.model.setPhoneCounts (3, 0);
    f.page.resultsChanged();
    const auto after = test::snapshot (f.page);
    int changed = 0;
    for (int y = row.getY(); y < row.getBottom(); ++y)
        for (int x = row.getX(); x < row.getRight(); ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 10) << "the dot shows on the LIBRARY row";
}
