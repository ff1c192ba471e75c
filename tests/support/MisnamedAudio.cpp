/*
 * Runs sox with an explicit output type, which wins over what the file name's extension would
 * choose, then compares the type soxi reports with the one asked for.
 */
#include "MisnamedAudio.h"
#include "OutsideReader.h"

namespace dusker::test
{
bool writeAudioAs (const juce::File& file, const char* soxType, double seconds)
{
    // The fade ends with the tone: 0.2 s gives a 0.15 s fade-out that begins at 0.05 s.
    const auto length = juce::String (seconds);
    if (! file.getParentDirectory().createDirectory()
        || testsupport::runTool ("sox", { "-n", "-r", "44100", "-c", "1", "-b", "16", "-t", soxType, file.getFullPathName(), "synth",
                                          length, "sine", "60", "fade", "0", length, juce::String (seconds * 0.75) }).exitCode != 0)
        return false;
    return testsupport::runTool ("soxi", { "-t", file.getFullPathName() }, testsupport::ToolOutput::printedOnly).output.trim() == soxType;
}
} // namespace dusker::test
