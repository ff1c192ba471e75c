// Writes the gallery: tolva_gallery OUTPUT_FOLDER
#include "Gallery.h"
#include <cstdio>

namespace dusker::gallery
{
// Stops at the first failure, leaving the pictures written so far. Shot names must be unique: a
// repeated name would replace the earlier picture while the list still named both.
bool Gallery::write (const juce::File& folder) const
{
    // An existing folder counts as success, so the gallery can be written over an earlier one.
    if (! folder.createDirectory())
        return false;
    juce::String manifest;
    for (const auto& shot : shots)
    {
        const auto file = folder.getChildFile (shot.name + ".png");
        // A JUCE file stream opens an existing file at its end, so without this the new picture
        // would be appended to the old one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (shot.image, out))
            return false;
        // A line reads like "chrome-top-bar 1100 44"; a 1100 by 668 window taken at scale 1.5 is
        // listed as 1650 1002.
        manifest << shot.name << " " << shot.image.getWidth() << " " << shot.image.getHeight() << "\n";
    }
    // Written last, so a new list appears only after the pictures have succeeded.
    return folder.getChildFile ("gallery.txt").replaceWithText (manifest);
}

// Calls the painter once before returning, so it may capture the caller's locals by reference.
juce::Image paintShot (int w, int h, juce::Colour ground, const std::function<void (juce::Graphics&)>& painter)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (ground);
    painter (g);
    return image;
}

// Needs no window on screen, but the component must already have its size. At scale 1 a pixel
// equals one component unit.
juce::Image componentShot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
} // namespace dusker::gallery

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: tolva_gallery OUTPUT_FOLDER\n");
        return 2;
    }
    // JUCE's GUI must be up before components are made. Declared ahead of the gallery, it is also
    // shut down after the images are gone.
    const juce::ScopedJuceInitialiser_GUI gui;
    dusker::gallery::Gallery gallery;
    // The call order is the order of the list. Shots stay in memory until the final write.
    dusker::gallery::addToolkitShots (gallery);
    dusker::gallery::addMenuShots (gallery);
    dusker::gallery::addChromeShots (gallery);
    dusker::gallery::addGeneratorShots (gallery);
    dusker::gallery::addSequencerShots (gallery);
    dusker::gallery::addEditorShots (gallery);
    dusker::gallery::addTakeRowShots (gallery);
    dusker::gallery::addSavedTakesShots (gallery);
    dusker::gallery::addGrooveBrowserShots (gallery);
    dusker::gallery::addDrawerShots (gallery);
    dusker::gallery::addLaneMenuShots (gallery);
    dusker::gallery::addDropShots (gallery);
    dusker::gallery::addPadShots (gallery);
    dusker::gallery::addRowMotionShots (gallery);
    dusker::gallery::addHitFlashShots (gallery);
    dusker::gallery::addTakesShots (gallery);
    dusker::gallery::addMixerShots (gallery);
    dusker::gallery::addPresetShots (gallery);
    dusker::gallery::addSettingsShots (gallery);
    dusker::gallery::addSoundBrowserShots (gallery);
    dusker::gallery::addSoundShots (gallery);
    dusker::gallery::addEffectPanelShots (gallery);
    dusker::gallery::addLaneEditorShots (gallery);
    dusker::gallery::addWorkbenchShots (gallery);
    dusker::gallery::addChopShots (gallery);
    dusker::gallery::addSourceShots (gallery);
    // A relative argument is resolved against the working directory; an absolute path is taken as
    // it is.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! gallery.write (folder))
    {
        std::fprintf (stderr, "could not write the gallery to %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }
    std::printf ("gallery written to %s\n", folder.getFullPathName().toRawUTF8());
    return 0;
}
