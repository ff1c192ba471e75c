// The whole window on a fresh data root with the factory pack: the pattern page with the
// generator band after a roll, and the genre picker opened from the band's chip.
#include "Gallery.h"
#include "TempDataRoot.h"
#include "ui/editor/DuskerEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace dusker::gallery
{
namespace
{
// The built factory content: resources/factory in the build folder above the program.
juce::File factoryContent()
{
    auto dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    for (int i = 0; i < 4; ++i, dir = dir.getParentDirectory())
        if (dir.getChildFile ("resources/factory").isDirectory())
            return dir.getChildFile ("resources/factory");
    return {};
}

juce::MouseEvent at (juce::Component& c, int x, int y)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> pos ((float) (x - c.getX()), (float) (y - c.getY()));
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos,
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f,
                             0.0f, 0.0f, 0.0f, &c, &c, now, pos, now, 1, false);
}

void click (juce::Component& c, int x, int y)
{
    c.mouseDown (at (c, x, y));
    c.mouseUp (at (c, x, y));
}
} // namespace

void addEditorShots (Gallery& gallery)
{
    // The processor and the window write their files below a temporary root, never the real home.
    test::TempDataRoot root;
    delete createPluginFilter(); // the plug-in's entry registers how the window is made
    auto processor = std::make_unique<DuskerProcessor> (factoryContent());
    processor->setRateAndBufferSizeDetails (48000.0, 480);
    processor->prepareToPlay (48000.0, 480);
    std::unique_ptr<DuskerEditor> editor (dynamic_cast<DuskerEditor*> (processor->createEditor()));
    if (editor == nullptr)
        return;
    double now = 1000.0;
    editor->hiResMs = [&now] { return now; };
    const auto settle = [&] {
        for (int i = 0; i < 90; ++i)
        {
            now += 16.0;
            editor->timerCallback();
        }
    };
    settle();

    auto& band = editor->patternSection().machineBand();
    click (band, 70, 114); // the roll button
    settle();
    gallery.add ("editor", componentShot (*editor));

    // The genre chip, at its place in the window (the clicks take the editor's coordinates).
    const auto chip = band.genreChipBounds().getCentre() + band.getPosition();
    click (band, chip.x, chip.y);
    settle();
    // The picker fades in on its own clock, which the editor's ticks do not step.
    editor->patternSection().genrePicker().tick (500.0f);
    // Only a shot that shows the picker carries its name; the gallery test misses it otherwise.
    if (editor->patternSection().genrePicker().isVisible())
        gallery.add ("editor-genre-picker", componentShot (*editor));
    editor->closeTopOverlay();
    addEditorSoundBrowserShots (gallery, *editor, settle);
    addEditorBandDropShots (gallery, *editor, settle);
    addEditorChopShots (gallery, *editor, settle);

    editor.reset();
    processor->releaseResources();
}
} // namespace dusker::gallery
