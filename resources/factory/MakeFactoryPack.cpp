// Writes the factory content pack: one full kit of synthesised sounds, with the project's
// own pack writer. Run by the build; the argument is the pack file to write.
#include "FactorySounds.h"
#include "library/PackWriter.h"

#include <iostream>

// Exits with 2 for a wrong argument count and 1 when a sound cannot be encoded or the pack cannot
// be written, so the build can tell misuse from failure.
int main (int argc, char** argv)
{
    using namespace dusker;
    if (argc != 2)
    {
        std::cerr << "usage: tolva_factory_pack <output.pack>\n";
        return 2;
    }

    PackWriter writer ("tolva.factory", "TOLVA FACTORY");
    writer.manifest.version = "1.0";
    writer.manifest.creator = "Tolva";
    writer.manifest.publisher = "Quorrel Audio";
    writer.manifest.description = "A starter kit of synthesised drums.";
    writer.manifest.license = "CC0 1.0: the sounds are synthesised by the project and free to use for anything.";

    PackKit kit;
    kit.id = "starter";
    kit.name = "STARTER KIT";
    kit.vibeTag = "CLEAN";
    kit.meta = "Synthesised kick, snare, hats, clap, rim, shaker, cowbell, ride, crash, tom and block";
    kit.swatches = { "E2553D", "3FB6A4", "E0AA3C" };
    kit.creator = "Tolva";
    for (const auto& sound : factory::makeFactorySounds())
    {
        // The || runs describeSample only once addSample has accepted the sound, as both refer to
        // it by the same id. The first refusal ends the run before writeTo is reached, so no
        // partial kit is written.
        if (! writer.addSample (sound.id, sound.role, sound.name, sound.audio, factory::sampleRate, 16)
            || ! writer.describeSample (sound.id, sound.kind, 1.0f, false, 0.0, 0.0f, 0.0f))
        {
            std::cerr << "could not encode " << sound.id << "\n";
            return 1;
        }
        kit.samplesByRole.set (sound.role, sound.id);
    }
    writer.addKit (kit);

    // getChildFile keeps an absolute argument as it is and resolves a relative one against the
    // working directory.
    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    if (! writer.writeTo (target))
    {
        std::cerr << "could not write " << target.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
