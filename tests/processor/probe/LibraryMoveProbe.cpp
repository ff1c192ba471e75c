// Child program of the library folder tests: "CONTENT FOLDER" opens the program's library on the
// data folders it inherits and moves the synced kits to FOLDER; it says "moving" first, so that
// the test can stop it on the way.
#include "processor/DuskerProcessor.h"
#include <cstdio>

int main (int argc, char** argv)
{
    if (argc < 3)
        return 2;
    juce::ScopedJuceInitialiser_GUI gui;
    dusker::DuskerProcessor processor (juce::File (juce::String::fromUTF8 (argv[1])));
    std::printf ("moving\n");
    std::fflush (stdout);
    const auto moved = processor.moveLibraryFolder (juce::File (juce::String::fromUTF8 (argv[2])));
    std::printf ("%s\n", moved.wasOk() ? "moved" : moved.getErrorMessage().toRawUTF8());
    return moved.wasOk() ? 0 : 1;
}
