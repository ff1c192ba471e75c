// Gallery shots of the groove browser in the real window: closed under the band, open on the
// factory families, expanded into a family's grooves, and with four takes in its slots; and the
// drawer shade below a short drawer.
#include "Gallery.h"
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ProcessorFields.h"

namespace dusker::gallery
{
namespace
{
// The shade over the lanes below a drawer that stops short of the transport bar: the sound
// browser compact.
void addDrawerShadeShot (Gallery& gallery)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    rig.loadFirstKit();
    ed.setPanel (editor::Panel::soundBrowser);
    ed.librarySection().soundBrowserPage().setCompact (true);
    for (int i = 0; i < 20; ++i)
        ed.librarySection().soundBrowserPage().stepSize (100.0f);
    rig.settle();
    gallery.add ("editor-drawer-shade", componentShot (ed));
}
} // namespace

void addGrooveBrowserShots (Gallery& gallery)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& browser = ed.librarySection().grooveBrowser();
    rig.loadFirstKit();
    rig.settle();
    gallery.add ("editor-groove-browser-closed", componentShot (ed));

    test::clickBand (ed, juce::Point<int> (900, 102));
    browser.finishAnimations();
    gallery.add ("editor-groove-browser-open", componentShot (ed));

    // Halfway through growing: the body, its edge and the band below drawn as one frame.
    browser.setExpanded (true);
    browser.stepAnimation (150.0f);
    gallery.add ("editor-groove-browser-expanding", componentShot (ed));
    browser.finishAnimations();
    for (const auto& cell : browser.packCardCells())
        if (browser.shownSections()[(size_t) cell.index].name == "BOOM BAP")
        {
            const auto at = browser.panelBoundsOf (cell).getCentre();
            browser.mouseDown (test::mouseAt (browser, at.x, at.y));
            browser.mouseUp (test::mouseAt (browser, at.x, at.y));
        }
    browser.finishAnimations();
    if (! browser.grooveCardCells().empty())
    {
        const auto card = browser.panelBoundsOf (browser.grooveCardCells()[0]).getCentre();
        browser.mouseDown (test::mouseAt (browser, card.x, card.y));
        browser.mouseUp (test::mouseAt (browser, card.x, card.y));
    }
    gallery.add ("editor-groove-browser-expanded", componentShot (ed));

    browser.setExpanded (false);
    browser.stepAnimation (150.0f);
    gallery.add ("editor-groove-browser-compacting", componentShot (ed));
    browser.finishAnimations();
    std::vector<Take> row;
    for (int i = 0; i < 4; ++i)
    {
        test::clickBand (ed, { 70, 114 }); // a roll, kept as a take of the row
        rig.tick();
        auto take = ed.patternSection().takeRowOps().captureTake();
        take.number = i + 1;
        take.name.clear();
        row.push_back (take);
    }
    fieldsOf (rig.p()).takes = row;
    rig.p().setActiveTakeIndex (3);
    ed.librarySection().refreshGrooveList();
    browser.finishAnimations();
    gallery.add ("editor-groove-browser-four-slots", componentShot (ed));
    ed.setPanel (editor::Panel::none);
    addDrawerShadeShot (gallery);
}
} // namespace dusker::gallery
