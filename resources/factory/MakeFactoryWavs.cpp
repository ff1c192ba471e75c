// Writes each factory sound as "<role>.wav" (16-bit, 44.1 kHz) into the folder given, for the
// onset model's training script, which renders its training loops from them.
#include "FactorySounds.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

int main (int argc, char** argv)
{
    using namespace dusker;
    if (argc != 2)
    {
        std::cerr << "usage: tolva_factory_wavs <folder>\n";
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    if (! folder.createDirectory())
        return 1;
    juce::WavAudioFormat wav;
    for (const auto& sound : factory::makeFactorySounds())
    {
        const auto file = folder.getChildFile (sound.role + ".wav");
        file.deleteFile();
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            stream != nullptr ? wav.createWriterFor (stream.get(), factory::sampleRate, 1, 16, {}, 0) : nullptr);
        if (writer == nullptr)
        {
            std::cerr << "could not write " << file.getFullPathName() << "\n";
            return 1;
        }
        stream.release();
        writer->writeFromAudioSampleBuffer (sound.audio, 0, sound.audio.getNumSamples());
    }
    return 0;
}
