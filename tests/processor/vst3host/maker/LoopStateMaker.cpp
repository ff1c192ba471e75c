// The hosting test cannot link the plug-in's code, so this program makes its state block: it
// writes the loop's lane sounds as WAV files and "state.bin" into the folder it is given, and
// prints each lane's pad note on one line.
#include "../../AudioRig.h"
#include "../LoopScript.h"
#include "processor/PadMap.h"
#include <iostream>

using namespace dusker;

int main (int argc, char** argv)
{
    if (argc != 2 || ! juce::File::isAbsolutePath (juce::String::fromUTF8 (argv[1])))
    {
        std::cerr << "usage: tolva_loop_state <absolute folder>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juceRunning;
    const juce::File folder (juce::String::fromUTF8 (argv[1]));

    auto p = std::make_unique<DuskerProcessor>();
    auto pattern = testsupport::plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 1);
    for (const auto& h : hostloop::hits)
        pattern.lanes[(size_t) h.lane].steps[(size_t) h.step].push_back (Hit {});
    testsupport::loadLoop (*p, std::move (pattern), hostloop::rate, folder);

    juce::MemoryBlock state;
    p->getStateInformation (state);
    if (state.isEmpty() || ! folder.getChildFile ("state.bin").replaceWithData (state.getData(), state.getSize()))
    {
        std::cerr << "could not write the state block\n";
        return 1;
    }
    for (int lane = 0; lane < hostloop::laneCount; ++lane)
        std::cout << laneMidiNote (p->pattern, p->padMap, lane) << ' ';
    std::cout << std::endl;
    return 0;
}
