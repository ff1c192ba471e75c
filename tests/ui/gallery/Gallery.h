#pragma once
// The gallery: named pictures of every painter, glyph, icon, menu, popover and caption state,
// written as PNG files for review. Each page adds its own shots.
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace dusker::gallery
{
class Gallery
{
public:
    void add (const juce::String& name, juce::Image image) { shots.push_back ({ name, std::move (image) }); }
    // Writes NAME.png for every shot and "gallery.txt" listing "NAME WIDTH HEIGHT"; false on a failure.
    bool write (const juce::File& folder) const;

private:
    struct Shot
    {
        juce::String name;
        juce::Image image;
    };
    std::vector<Shot> shots;
};

// A picture painted by a function on a ground colour.
juce::Image paintShot (int w, int h, juce::Colour ground, const std::function<void (juce::Graphics&)>& painter);
// A component (with its children) painted into a picture.
juce::Image componentShot (juce::Component& c);

void addToolkitShots (Gallery&);
void addMenuShots (Gallery&);
void addChromeShots (Gallery&);
void addGeneratorShots (Gallery&);
void addSequencerShots (Gallery&);
void addEditorShots (Gallery&);
void addTakeRowShots (Gallery&);
void addSavedTakesShots (Gallery&);
void addGrooveBrowserShots (Gallery&);
void addLaneMenuShots (Gallery&);
void addDropShots (Gallery&);
void addPadShots (Gallery&);
void addRowMotionShots (Gallery&);
void addHitFlashShots (Gallery&);
void addTakesShots (Gallery&);
void addPresetShots (Gallery&);
void addMixerShots (Gallery&);
void addSettingsShots (Gallery&);
void addSoundBrowserShots (Gallery&);
void addSoundShots (Gallery&);
void addEffectPanelShots (Gallery&);
void addLaneEditorShots (Gallery&);
void addWorkbenchShots (Gallery&);
void addChopShots (Gallery&);
void addChopPanelShots (Gallery&);
void addSourceShots (Gallery&);
void addDrawerShots (Gallery&);
}
namespace dusker
{
class DuskerEditor;
}
namespace dusker::gallery
{
// The chop strip in the real window, over the band: a sonic-pi loop dropped and chopped.
void addEditorChopShots (Gallery&, DuskerEditor& editor, const std::function<void()>& settle);
// The sound browser as the window's panel over the rolled loop, and picking the roll's kits.
void addEditorSoundBrowserShots (Gallery&, DuskerEditor& editor, const std::function<void()>& settle);
// A library sound dragged over the sound band: its layer targets.
void addEditorBandDropShots (Gallery&, DuskerEditor& editor, const std::function<void()>& settle);
} // namespace dusker::gallery
