// The lane menu in the whole window after a roll: its rows, its "Feel" row's panel opened from
// it, and a destructive row armed by its first press.
#include "Gallery.h"
#include "TempDataRoot.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/sequencer/SequencerPanel.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace dusker::gallery
{
namespace
{
// Looks for resources/factory beside the executable, then in up to three folders above it, and
// returns the nearest match. With no match it returns an empty File, which is passed to the
// processor as it is.
juce::File builtFactory()
{
    auto dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    for (int i = 0; i < 4; ++i, dir = dir.getParentDirectory())
        if (dir.getChildFile ("resources/factory").isDirectory())
            return dir.getChildFile ("resources/factory");
    return {};
}

// The point is in the component's own coordinates. It is given both as the current and as the
// pressed position, with a click count of 1 and no drag, so the event reads as a plain single
// press.
juce::MouseEvent pressAt (juce::Component& c, juce::Point<int> p, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p.toFloat(),
                             now, 1, false);
}

// Clicks the first row whose text matches exactly. If the level is not open or no row has that
// text, nothing is pressed and the caller is not told, so a renamed row would leave the next shot
// without its change.
void pressRow (InkMenu& menu, int level, const juce::String& text)
{
    const auto& levels = menu.getLevels();
    if (level >= (int) levels.size())
        return;
    const auto& rows = levels[(size_t) level].items;
    for (int i = 0; i < (int) rows.size(); ++i)
        if (rows[(size_t) i].text == text)
        {
            const auto at = menu.rowBounds (level, i).getCentre();
            menu.mouseDown (pressAt (menu, at, juce::ModifierKeys::leftButtonModifier));
            menu.mouseUp (pressAt (menu, at, juce::ModifierKeys::leftButtonModifier));
            // Leaves at once, because levels and rows refer into the menu and the click may have
            // changed them.
            return;
        }
}
} // namespace

void addLaneMenuShots (Gallery& gallery)
{
    // Declared first, so it is destroyed after the processor and the editor.
    test::TempDataRoot root;
    delete createPluginFilter(); // the plug-in's entry registers how the window is made
    auto processor = std::make_unique<DuskerProcessor> (builtFactory());
    processor->setRateAndBufferSizeDetails (48000.0, 480);
    processor->prepareToPlay (48000.0, 480);
    std::unique_ptr<DuskerEditor> editor (dynamic_cast<DuskerEditor*> (processor->createEditor()));
    if (editor == nullptr)
        return;
    double now = 1000.0;
    // The editor reads its time from this variable, which moves only in settle. One settle is 90
    // steps of 16 ms, or 1440 ms, however long the real run takes.
    editor->hiResMs = [&now] { return now; };
    const auto settle = [&]
    {
        for (int i = 0; i < 90; ++i)
        {
            // The clock moves before the timer callback, so each callback sees 16 ms more than the
            // last.
            now += 16.0;
            editor->timerCallback();
            editor->inkMenu().fadeTick (16.0f);
        }
    };
    editor->patternSection().rollAll();
    settle();

    SequencerPanel* panel = nullptr;
    // The panel is looked up by type among the editor's direct children; a panel nested deeper
    // would not be found.
    for (auto* child : editor->getChildren())
        if (auto* p = dynamic_cast<SequencerPanel*> (child))
            panel = p;
    auto* card = panel != nullptr ? panel->cardOf (1) : nullptr;
    if (card == nullptr)
        return;
    auto& menu = editor->inkMenu();
    card->mouseDown (pressAt (*card, { 30, 40 }, juce::ModifierKeys::rightButtonModifier));
    settle();
    gallery.add ("lane-menu", componentShot (*editor));

    pressRow (menu, 0, "Feel");
    auto& feel = editor->patternSection().feelPopover();
    feel.setRowValue (0, 0.2f); // a lane that plays a little late: the row's badge and gold track
    settle();
    gallery.add ("lane-menu-feel", componentShot (*editor));

    pressRow (menu, 0, "MIDI input");
    settle();
    gallery.add ("lane-menu-midi-input", componentShot (*editor));

    pressRow (menu, 0, "Remove lane");
    settle();
    gallery.add ("lane-menu-remove-armed", componentShot (*editor));

    menu.dismiss();
    // The editor must go before the processor that created it, and while the clock variable it
    // refers to still exists.
    editor.reset();
    processor->releaseResources();
}
} // namespace dusker::gallery
