// Child program of the writer kill loop: "WRITER TARGET" runs one of the program's writers on the
// data folders it inherits, over and over until it is killed, and says "writing" as its first
// write starts, so that the test can kill it part way. "start" starts the program once instead.
//   checked  TARGET  the checked writer replacing a file (a WAV)
//   save     TARGET  a SAVE… of the export sheet: a mix prepared in its staging folder, copied
//   copy     TARGET  a finished file (a kit or take pack) copied where the user chose
//   build    TARGET  a take pack built
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/LaneFactory.h"
#include "core/SessionWriter.h"
#include "export/ExportNames.h"
#include "export/SavedTakes.h"
#include "export/TakePackBuilder.h"
#include "export/WavWriter.h"
#include "processor/DuskerProcessor.h"
#include "ui/takes/ExportSave.h"
#include <cstdio>

using namespace dusker;

namespace
{
// Six seconds of stereo: writes long enough that kills land inside them.
const juce::AudioBuffer<float>& loop()
{
    static const auto buffer = [] {
        juce::AudioBuffer<float> b (2, 6 * 48000);
        juce::Random random (7);
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample (c, i, random.nextFloat() - 0.5f);
        return b;
    }();
    return buffer;
}

bool writeLoop (const juce::File& file) { return writeWav (loop(), 48000.0, file, 120.0, 12, nullptr); }

// The file a finished kit or take pack stands for: made once, beside the data root.
juce::File finishedFile()
{
    const auto file = dataRoot().getSiblingFile ("Finished.zip");
    if (! file.existsAsFile())
        writeLoop (file);
    return file;
}

takepack::BuildRequest packRequest (const juce::File& target)
{
    juce::ValueTree state ("DUSKER_STATE");
    SessionState session;
    session.pattern.lanes = { makeLane (Role::kick) };
    state.appendChild (writeSession (session), nullptr);
    takepack::BuildRequest request;
    request.id = "killed";
    request.name = "Killed";
    request.target = target;
    for (const auto* name : { "A", "B" })
    {
        takepack::BuildTake take;
        take.name = name;
        take.tree = takes::stateTreeFor (name, state);
        take.writeAudio = [] (const juce::File& f, const takepack::CancelTest&) { return writeLoop (f); };
        request.takes.push_back (take);
    }
    return request;
}

void say (const char* line)
{
    std::printf ("%s\n", line);
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const juce::String writer (argv[1]);
    if (writer == "start")
    {
        juce::ScopedJuceInitialiser_GUI gui;
        DuskerProcessor started { juce::File() };
        say ("started");
        return 0;
    }
    if (argc < 3)
        return 2;
    const juce::File target (juce::String::fromUTF8 (argv[2]));
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto source = writer == "copy" ? finishedFile() : juce::File();
    const auto request = packRequest (target);
    for (bool first = true;; first = false)
    {
        if (first)
            say ("writing");
        bool ok = false;
        if (writer == "checked")
            ok = writeLoop (target);
        else if (writer == "save")
        {
            const auto staging = makeSaveStaging();
            juce::File prepared;
            {
                const ExportsInto into (staging);
                prepared = firstFreeExportFile (exportFolder(), "loop_120.000bpm_mix_" + freshExportId(), ".wav");
                ok = writeLoop (prepared);
            }
            ok = ok && exportsave::copyTo ({ prepared }, target, false);
            staging.deleteRecursively();
        }
        else if (writer == "copy")
            ok = exportsave::copyTo ({ source }, target, false);
        else if (writer == "build")
            ok = takepack::build (request, [] { return false; }, {}).wasOk();
        else
            return 2;
        if (! ok)
        {
            say ("failed");
            return 1;
        }
    }
}
