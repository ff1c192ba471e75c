// Child program of the interface tests: starts and shuts down the GUI framework many times,
// filling the process caches in between, and prints what the cache reaper did. Run under the
// sanitizers it also shows that nothing of the caches is left behind.
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Pictures.h"
#include "ui/toolkit/ProcessCaches.h"
#include <cstdio>

namespace
{
int clears = 0;
void countClear() { ++clears; }

juce::MemoryBlock smallPng()
{
    juce::Image image (juce::Image::ARGB, 64, 32, true);
    image.clear (image.getBounds(), juce::Colours::orange);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}
} // namespace

int main (int argc, char** argv)
{
    const int cycles = argc > 1 ? juce::String (argv[1]).getIntValue() : 100;
    const auto folder = juce::File::createTempFile ("tolva-cache-probe");
    folder.createDirectory();
    const auto file = folder.getChildFile ("cover.png");
    file.replaceWithData (smallPng().getData(), smallPng().getSize());

    for (int i = 0; i < cycles; ++i)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        dusker::processcaches::registerClear (&countClear);
        dusker::processcaches::registerClear (&countClear);
        auto font = dusker::fonts::bold (12.0f);
        auto width = font.getStringWidthFloat ("KICK");
        dusker::cachedPicture (dusker::coverPictureCache(), "kit", file, 512);
        dusker::finishPictureDecodes();
        dusker::cachePictureBytes ("pack", "1", smallPng());
        {
            juce::Component page;
            page.setSize (400, 300);
            dusker::InkMenu menu;
            page.addChildComponent (menu);
            menu.showAt ({ dusker::InkMenu::Item ("ROW") }, { 10, 10 });
            auto shot = page.createComponentSnapshot (page.getLocalBounds());
            juce::ignoreUnused (shot);
        }
        if (i == 0)
            std::printf ("registered %d width %d picture %d\n", dusker::processcaches::registeredCount(), (int) width,
                         dusker::coverPictureCache()["kit"].image.getWidth());
    }
    // Each shutdown ran the reaper, which called the callback once and emptied the caches.
    std::printf ("clears %d pictures %d\n", clears, (int) dusker::coverPictureCache().size());
    folder.deleteRecursively();
    return 0;
}
