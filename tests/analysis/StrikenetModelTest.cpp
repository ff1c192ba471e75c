// The onset model's runtime state lasts the whole process, so every case whose outcome depends
// on what was loaded before runs in a child process of its own (StrikenetChild.*), which the
// parent starts with the case's name in TOLVA_STRIKENET_CHILD.
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "core/platform/SharedLibrary.h"
#include "LoopFixtures.h"
#include "TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
juce::File sourceDir() { return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {})); }
juce::File committedModel() { return sourceDir().getChildFile ("resources/models/strikenet.onnx"); }
// In a child this is the program that was started, so a copy in another folder looks for the
// runtime beside the copy.
juce::File ownProgram() { return juce::File::getSpecialLocation (juce::File::currentExecutableFile); }
// The runtime lies beside the test program and the build had its headers (both come from
// scripts/fetch-onnxruntime).
bool runtimeBesideProgram()
{
    return ownProgram().getSiblingFile (platform::inferenceRuntimeFileName().c_str()).existsAsFile()
        && sourceDir().getChildFile ("third_party/onnxruntime/include/onnxruntime_c_api.h").existsAsFile();
}

// Empty in an ordinary run, which makes the StrikenetChild cases skip there; only a process
// started by runChild carries a case's name.
juce::String childCase() { return juce::SystemStats::getEnvironmentVariable ("TOLVA_STRIKENET_CHILD", {}); }

// Runs one StrikenetChild case of the given program in a child process; its output on failure.
void runChild (const juce::File& program, const juce::String& name)
{
    // The name serves twice, as the variable's value that CHILD_ONLY compares and as the test name
    // in the filter, so the two must be spelled alike. A failed start leaves only this function,
    // and the caller goes on to its next case.
    juce::ChildProcess child;
    // ChildProcess::start takes no environment of its own, so env sets both variables before it
    // runs the program.
    ASSERT_TRUE (child.start (juce::StringArray { "/usr/bin/env", "TOLVA_STRIKENET_CHILD=" + name,
                                                  "TOLVA_SOURCE_DIR=" + sourceDir().getFullPathName(),
                                                  program.getFullPathName(), "--gtest_filter=StrikenetChild." + name }));
    // The output is drained before the wait: a child that filled the pipe with nobody reading
    // would block and not come to its end.
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    // The exit code alone would not show that the case ran, since a filter that matches nothing
    // can also end with 0. The count must be one test, passed or skipped.
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test") || output.contains ("[  SKIPPED ] 1 test")) << output;
}

// GTEST_SKIP returns from the function it stands in, so this has to be in the test body itself and
// ahead of anything that could load the runtime.
#define CHILD_ONLY(name) \
    if (childCase() != name) \
        GTEST_SKIP() << "runs in its own process"

// Gives an empty string when the script exits with 0, otherwise what it printed, or "no python"
// when the interpreter cannot be started.
juce::String python (const juce::String& code)
{
    juce::ChildProcess p;
    if (! p.start (juce::StringArray { "/usr/bin/python3", "-c", code }))
        return "no python";
    const auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (30000);
    return p.getExitCode() == 0 ? juce::String() : out;
}

// An onset model with the right input but outputs of frames x 7.
bool writeWrongShapeModel (const juce::File& file)
{
    // Multiplying 1 x frames x 128 by a 128 x 7 matrix of zeros is a valid graph, so the file
    // loads and the wrong width shows only once the model is run.
    return python ("import onnx, numpy as np\n"
                   "from onnx import helper, numpy_helper, TensorProto as T\n"
                   "w = numpy_helper.from_array(np.zeros((128, 7), np.float32), 'w')\n"
                   "g = helper.make_graph([helper.make_node('MatMul', ['mel', 'w'], ['onset']),"
                   " helper.make_node('MatMul', ['mel', 'w'], ['vel'])], 'bad',"
                   " [helper.make_tensor_value_info('mel', T.FLOAT, [1, 'frames', 128])],"
                   " [helper.make_tensor_value_info('onset', T.FLOAT, [1, 'frames', 7]),"
                   "  helper.make_tensor_value_info('vel', T.FLOAT, [1, 'frames', 7])], [w])\n"
                   "m = helper.make_model(g, opset_imports=[helper.make_opsetid('', 13)]); m.ir_version = 8\n"
                   "onnx.save(m, '" + file.getFullPathName() + "')\n").isEmpty();
}

// The loop of LoopSpec's defaults, which MissingRuntime expects to be read as 120 BPM.
juce::AudioBuffer<float> loop120()
{
    test::LoopSpec spec;
    return test::renderLoop (spec).audio;
}
} // namespace

// Checks only the names along the path; the file need not exist.
TEST (StrikenetModel, ModelFileLiesInTheResources)
{
    const auto file = strikenetModelFile();
    EXPECT_EQ (file.getFileName(), "strikenet.onnx");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "Models");
    EXPECT_EQ (file.getParentDirectory().getParentDirectory().getFileName(), "Resources");
}

TEST (StrikenetModel, EachCaseInItsOwnProcess)
{
    if (! runtimeBesideProgram() || ! committedModel().existsAsFile())
        GTEST_SKIP() << "needs the runtime beside the test program (scripts/fetch-onnxruntime) and TOLVA_SOURCE_DIR";
    for (const char* name : { "MissingModel", "RuntimeAndModel", "WrongShape" })
    {
        SCOPED_TRACE (name);
        runChild (ownProgram(), name);
    }
    // The same program in a folder without the runtime.
    testsupport::TempFolder folder;
    const auto copy = folder.path().getChildFile (ownProgram().getFileName());
    ASSERT_TRUE (ownProgram().copyFileTo (copy));
    // The copy has to be startable whether or not copying kept the permission.
    copy.setExecutePermission (true);
    SCOPED_TRACE ("MissingRuntime");
    runChild (copy, "MissingRuntime");
}

TEST (StrikenetChild, MissingModel)
{
    CHILD_ONLY ("MissingModel");
    StrikenetModel model;
    EXPECT_FALSE (loadStrikenet (model, committedModel().getSiblingFile ("absent.onnx")));
    EXPECT_FALSE (model.isLoaded());
    // A missing model file is refused before the runtime is loaded. This can only be seen in a
    // process where no earlier case has loaded the library.
    EXPECT_FALSE (platform::isLibraryBesideModuleLoaded (platform::inferenceRuntimeFileName()));
    // A model that is not loaded may still be passed in; the loop is then read without it.
    EXPECT_FALSE (readLoop (loop120(), 44100.0, "x", {}, &model).usedOnsetModel);
}

TEST (StrikenetChild, RuntimeAndModel)
{
    CHILD_ONLY ("RuntimeAndModel");
    EXPECT_TRUE (inferenceRuntimeVersion().startsWith ("1.")) << inferenceRuntimeVersion();
    {
        StrikenetModel model;
        ASSERT_TRUE (loadStrikenet (model, committedModel()));
        ASSERT_TRUE (model.isLoaded());
        std::vector<float> tooShort (1322, 0.0f);
        // Too few samples give an empty result and leave the model usable, as the full loop run
        // next shows.
        EXPECT_TRUE (runStrikenet (model, tooShort.data(), 1322).empty());
        const auto audio = loop120();
        EXPECT_FALSE (runStrikenet (model, audio.getReadPointer (0), audio.getNumSamples()).empty());
        // A second load reuses the environment and replaces the session; a failed one leaves none.
        EXPECT_TRUE (loadStrikenet (model, committedModel()));
        EXPECT_FALSE (loadStrikenet (model, committedModel().getSiblingFile ("absent.onnx")));
        EXPECT_FALSE (model.isLoaded());
        // The failed load above left the model without a session, and the readings below need one.
        EXPECT_TRUE (loadStrikenet (model, committedModel()));

        // The analysis reads with the model's hits when it is loaded.
        struct Case { double bpm; int bars; float swing; };
        // Tempo, length and swing vary together. The 0.5 BPM tolerance also rules out half and
        // double tempo: 174 passes from 173.5 to 174.5, so a reading of 87 fails.
        for (const auto& c : { Case { 120.0, 2, 50.0f }, Case { 90.0, 2, 60.0f }, Case { 174.0, 4, 50.0f } })
        {
            SCOPED_TRACE (c.bpm);
            test::LoopSpec spec;
            spec.bpm = c.bpm;
            spec.bars = c.bars;
            spec.swing = c.swing;
            const auto r = readLoop (test::renderLoop (spec).audio, 44100.0, "x", {}, &model);
            EXPECT_TRUE (r.usedOnsetModel);
            EXPECT_NEAR (r.bpm, c.bpm, 0.5);
            EXPECT_EQ (r.bars, c.bars);
            EXPECT_NEAR (r.swing, c.swing, 2.0f);
            EXPECT_NE (r.status, failed) << r.message;
        }
    } // the session and environment are released here
    // Releasing the model must not unload the library, hence the inner scope that ends the model's
    // life before this check.
    EXPECT_TRUE (platform::isLibraryBesideModuleLoaded (platform::inferenceRuntimeFileName()));
}

TEST (StrikenetChild, WrongShape)
{
    CHILD_ONLY ("WrongShape");
    testsupport::TempFolder folder;
    const auto bad = folder.path().getChildFile ("bad.onnx");
    if (! writeWrongShapeModel (bad))
        GTEST_SKIP() << "needs python3-onnx";
    StrikenetModel model;
    ASSERT_TRUE (loadStrikenet (model, bad));
    const auto audio = loop120();
    // The load succeeded, so the run itself has to turn the 7 wide outputs away, and readLoop then
    // falls back as if there were no model.
    EXPECT_TRUE (runStrikenet (model, audio.getReadPointer (0), audio.getNumSamples()).empty());
    EXPECT_FALSE (readLoop (audio, 44100.0, "x", {}, &model).usedOnsetModel);

    const auto garbage = folder.path().getChildFile ("garbage.onnx");
    garbage.replaceWithText ("not a model");
    EXPECT_FALSE (loadStrikenet (model, garbage));
    // The model held the wrong-shape session until now; a file that cannot be parsed must not
    // leave that one in place.
    EXPECT_FALSE (model.isLoaded());
}

TEST (StrikenetChild, MissingRuntime)
{
    CHILD_ONLY ("MissingRuntime");
    StrikenetModel model;
    // The parent has checked that the model file exists, so the failure here comes from the
    // missing runtime.
    EXPECT_FALSE (loadStrikenet (model, committedModel()));
    // Only the second attempt is timed: the first may spend time searching for the library, the
    // second has to answer from the remembered failure.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (loadStrikenet (model, committedModel()));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 50.0); // never tried again
    EXPECT_TRUE (inferenceRuntimeVersion().isEmpty());
    const auto r = readLoop (loop120(), 44100.0, "x", {}, &model);
    EXPECT_FALSE (r.usedOnsetModel);
    // Without runtime or model the tempo is still found, within 119.5 to 120.5.
    EXPECT_NEAR (r.bpm, 120.0, 0.5);
}
