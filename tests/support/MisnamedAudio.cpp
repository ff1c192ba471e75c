#include "MisnamedAudio.h"
#include "OutsideReader.h"

namespace dusker::test
{
bool writeAudioAs (const juce::File& file, const char* soxType, double seconds)
{
    const auto length = juce::String (seconds);
    juce::ChildProcess sox;
    if (! file.getParentDirectory().createDirectory()
        || ! sox.start (juce::StringArray { "sox", "-n", "-r", "44100", "-c", "1", "-b", "16", "-t", soxType,
                                         file.getFullPathName(), "synth", length, "sine", "60", "fade", "0", length,
                                         juce::String (seconds * 0.75) })
        || ! sox.waitForProcessToFinish (10000) || sox.getExitCode() != 0)
        return false;
    return testsupport::runTool ("soxi", { "-t", file.getFullPathName() }, testsupport::ToolOutput::printedOnly).output.trim() == soxType;
}
} // namespace dusker::test
