// The hosting test cannot link the plug-in's code, so this program makes its state block: it
// writes the loop's lane sounds as WAV files, "state.bin" and each lane's pad note ("notes.txt")
// into the folder it is given.
#include "../../AudioRig.h"
#include "../LoopScript.h"
#include "processor/PadMap.h"
#include <iostream>
#include "ProcessorFields.h"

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
    juce::String notes;
    for (int lane = 0; lane < hostloop::laneCount; ++lane)
        notes << laneMidiNote (fieldsOf (*p).pattern, fieldsOf (*p).padMap, lane) << ' ';
    if (state.isEmpty() || ! folder.getChildFile ("state.bin").replaceWithData (state.getData(), state.getSize())
        || ! folder.getChildFile ("notes.txt").replaceWithText (notes))
    {
        std::cerr << "could not write the state block or the notes\n";
        return 1;
    }
    return 0;
}
