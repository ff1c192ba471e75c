// Gallery shots of the saved takes and the new take: the saved-takes browser inside the groove
// browser of the real window, opening, compact and expanded, over takes saved in My takes and two crates, one crate's place with its send key, and the
// new-take popover's two pages.
#include "Gallery.h"
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "export/SavedTakes.h"

namespace dusker::gallery
{
void addSavedTakesShots (Gallery& gallery)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    const auto settle = [&rig] { rig.settle(); };
    settle();
    const struct
    {
        const char* name;
        const char* crate;
    } saved[] = { { "Dust Road", "TAKES" }, { "Night Ride", "Lo Fi" }, { "Cold Brew", "Lo Fi" }, { "Boom Room", "Boom Bap" },
                  { "Late Bus", "TAKES" }, { "Rain Check", "Boom Bap" }, { "Halfway", "TAKES" } };
    int minutes = 60;
    for (const auto& s : saved)
    {
        test::clickBand (ed, { 70, 114 }); // a new roll
        settle();
        juce::File written;
        const auto tree = rig.p().writeTake (ed.patternSection().takeRowOps().captureTake(), s.name);
        if (takes::saveTake (presetsFolder(), s.name, s.crate, tree, &written).wasOk())
            written.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (minutes -= 5));
    }

    ed.librarySection().toggleSavedTakes();
    // Midway the take slots are on their way from the band's discs to the head.
    ed.librarySection().grooveBrowser().stepAnimation (0.0f);
    ed.librarySection().grooveBrowser().stepAnimation (110.0f);
    gallery.add ("editor-saved-takes-opening", componentShot (ed));
    settle();
    ed.librarySection().grooveBrowser().finishAnimations();
    gallery.add ("editor-saved-takes-grid", componentShot (ed));
    ed.librarySection().grooveBrowser().setExpanded (true);
    ed.librarySection().grooveBrowser().finishAnimations();
    gallery.add ("editor-saved-takes-expanded", componentShot (ed));
    auto& browser = ed.librarySection().savedTakesBrowser();
    const auto crateRow = browser.sidebarRow (4).getCentre(); // Lo Fi
    browser.mouseDown (test::mouseAt (browser, crateRow.x, crateRow.y));
    const auto tile = browser.tileBounds (1).getCentre();
    browser.mouseMove (test::mouseAt (browser, tile.x, tile.y));
    gallery.add ("editor-saved-takes-crate", componentShot (ed));
    ed.setPanel (editor::Panel::none);
    settle();

    test::clickBand (ed, { 672, 142 }); // the empty slot asks what to copy
    auto& popover = ed.patternSection().newTakeOptions();
    for (int i = 0; i < 20; ++i)
        popover.timerCallback();
    popover.mouseMove (test::mouseAt (popover, popover.card (1).getCentreX(), popover.card (1).getCentreY()));
    gallery.add ("editor-new-take-popover", componentShot (ed));
    popover.showPage (true);
    popover.toggleCopyPart (1);
    popover.toggleCopyPart (4);
    for (int i = 0; i < 20; ++i)
        popover.timerCallback();
    gallery.add ("editor-new-take-popover-custom", componentShot (ed));
    popover.dismiss();
}
} // namespace dusker::gallery
