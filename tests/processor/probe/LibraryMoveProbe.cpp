// Child program of the library folder tests: "CONTENT FOLDER" opens the program's library on the
// data folders it inherits and moves the synced kits to FOLDER, its message loop running while
// the kits are copied; it says "moving" first, so that the test can stop it on the way.
#include "processor/DuskerProcessor.h"
#include "../../support/MessageLoop.h"
#include <cstdio>

int main (int argc, char** argv)
{
    if (argc < 3)
        return 2;
    juce::ScopedJuceInitialiser_GUI gui;
    dusker::DuskerProcessor processor (juce::File (juce::String::fromUTF8 (argv[1])));
    std::printf ("moving\n");
    std::fflush (stdout);
    auto moved = processor.moveLibraryFolder (juce::File (juce::String::fromUTF8 (argv[2])));
    if (moved.wasOk())
    {
        dusker::testsupport::runMessageLoopUntil ([&] { return processor.libraryMoveProgress() < 0.0f; }, 600000);
        moved = processor.takeLibraryMoveResult().value_or (juce::Result::fail ("still moving"));
    }
    std::printf ("%s\n", moved.wasOk() ? "moved" : moved.getErrorMessage().toRawUTF8());
    return moved.wasOk() ? 0 : 1;
}
