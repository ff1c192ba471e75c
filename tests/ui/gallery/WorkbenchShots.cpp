// The kit workbench in the window: a kit with sounds in several of its nine columns, a hovered
// tile, an armed removal, a new sound being named, the strip scrolled, the sound and column
// menus, and the workbench band with its LOOK menu, its EFFECTS tab and a layer armed for recording;
// the still picture of page and band, and the compact browser drawing it during a sound's drag.
#include "BuiltFactoryContent.h"
#include "Gallery.h"
#include "TempDataRoot.h"
#include "workbench/WorkbenchAudio.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/sequencer/DragDescriptions.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace dusker::gallery
{
namespace
{
juce::MouseEvent at (juce::Component& c, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> pos ((float) x, (float) y);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods, juce::MouseInputSource::defaultPressure,
                             0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, pos, now, 1, false);
}

// The picture that stands in for the page and band, and the browser compact under a workbench
// sound's drag: it draws the picture's top, the lanes show below it and the band stays.
void addStillPictureShots (Gallery& gallery, DuskerEditor& editor)
{
    gallery.add ("workbench-still-picture", editor.workbenchSection().workbenchSnapshot());
    const juce::DragAndDropTarget::SourceDetails built (
        soundDragDescription (dragtext::workbenchSound, editor.librarySection().soundBrowserShare().dragInstance()), &editor.librarySection().soundBrowserPage(), {});
    editor.dragOperationStarted (built);
    gallery.add ("editor-workbench-compact", componentShot (editor));
    editor.dragOperationEnded (built);
}
} // namespace

void addWorkbenchShots (Gallery& gallery)
{
    test::TempDataRoot root;
    delete createPluginFilter();
    auto processor = std::make_unique<DuskerProcessor> (test::builtFactoryContent());
    processor->setRateAndBufferSizeDetails (48000.0, 480);
    processor->prepareToPlay (48000.0, 480);
    std::unique_ptr<DuskerEditor> editor (dynamic_cast<DuskerEditor*> (processor->createEditor()));
    if (editor == nullptr)
        return;
    editor->setBounds (0, 0, 1100, 668);
    double now = 1000.0;
    editor->hiResMs = [&now] { return now; };
    const auto settle = [&] {
        for (int i = 0; i < 30; ++i)
        {
            now += 16.0;
            editor->timerCallback();
        }
    };
    editor->workbenchSection().startBuiltKit();
    auto& service = processor->getKitBuilder();
    const auto files = root.root().getChildFile ("sounds");
    const struct { const char* column; const char* name; float hz, decay; } sounds[] {
        { "kicks", "Boom", 55.0f, 3000.0f }, { "kicks", "Thump", 70.0f, 2000.0f }, { "kicks", "Sub", 45.0f, 5000.0f },
        { "snares", "Crack", 220.0f, 900.0f }, { "snares", "Rim", 500.0f, 400.0f }, { "claps", "Room Clap", 900.0f, 700.0f },
        { "hats", "Tick", 6000.0f, 250.0f }, { "percs", "Wood", 800.0f, 600.0f }, { "takes", "Take 01", 180.0f, 9000.0f },
    };
    for (const auto& s : sounds)
        service.dropFiles ({ test::writeHit (files.getChildFile (juce::String (s.name) + ".wav"), s.hz, s.decay, 11025).getFullPathName() },
                           s.column, {}, 0);
    // A sound named but not recorded yet.
    service.edit ("NEW", [] (kit::KitProject& p) { p.makeSound ("open", 0)->name = "Wash"; }, {}, false);
    editor->workbenchSection().renameBuiltKit ("Basement Kit");
    settle();
    auto& page = editor->workbenchSection().kitBuilderPage();
    page.refresh (true);
    gallery.add ("workbench-page", componentShot (page));
    gallery.add ("editor-workbench", componentShot (*editor));
    addStillPictureShots (gallery, *editor);

    const auto* boom = service.getProject().soundsIn ("kicks")[0];
    const auto tile = page.tileBounds (boom->id);
    page.mouseMove (at (page, tile.getX() + 20, tile.getCentreY()));
    gallery.add ("workbench-tile-hover", componentShot (page));
    page.mouseMove (at (page, tile.getRight() - 14, tile.getY() + 13));
    page.mouseDown (at (page, tile.getRight() - 14, tile.getY() + 13));
    for (int i = 0; i < 8; ++i)
        page.tickRemoval();
    gallery.add ("workbench-remove-armed", componentShot (page));
    page.clearHint();

    page.mouseDown (at (page, page.columnBounds (4).getCentreX(), 300));
    gallery.add ("workbench-naming", componentShot (page));
    page.cancelEdit (false);

    page.setScroll (363.0f);
    gallery.add ("workbench-scrolled", componentShot (page));
    page.setScroll (0.0f);

    editor->workbenchSection().showKitSoundMenu (boom->id, page.tileBounds (boom->id) + page.getPosition());
    editor->inkMenu().fadeTick (500.0f);
    gallery.add ("workbench-sound-menu", componentShot (*editor));
    editor->inkMenu().dismiss();
    editor->workbenchSection().showKitCategoryMenu ("snares", juce::Rectangle<int> (page.columnBounds (2).getX(), 50, 117, 24) + page.getPosition());
    editor->inkMenu().fadeTick (500.0f);
    gallery.add ("workbench-column-menu", componentShot (*editor));
    editor->inkMenu().dismiss();

    // The workbench band on the selected sound: its EFFECTS tab with the LOOK menu open under
    // the LOOK key, and a layer armed for recording.
    editor->workbenchSection().selectBuiltSound (boom->id, false);
    editor->workbenchSection().workbenchBand().selectTab (2);
    gallery.add ("workbench-band-effects", componentShot (editor->workbenchSection().workbenchBand()));
    editor->workbenchSection().showKitLookMenu (SoundBand::effectBox (0).toNearestInt());
    editor->inkMenu().fadeTick (500.0f);
    gallery.add ("workbench-look-menu", componentShot (*editor));
    editor->inkMenu().dismiss();
    editor->workbenchSection().workbenchBand().selectTab (0);
    editor->workbenchSection().armKitLayer (1);
    gallery.add ("workbench-band-armed", componentShot (editor->workbenchSection().workbenchBand()));
    editor.reset();
    processor->releaseResources();
}
} // namespace dusker::gallery
