#pragma once
// The trained onset model, run through ONNX Runtime's C API. The runtime library is loaded at
// run time from beside the module, once per process; when it, the model file or the runtime's
// answer is missing, everything here answers false or nothing, and the analysis uses the
// three-band detector alone.
#include "analysis/MelFeatures.h"

#include <juce_core/juce_core.h>

#include <vector>

struct OrtEnv;
struct OrtSession;

namespace dusker::analysis
{
// One environment and one session, owned alone; used by one thread at a time.
class StrikenetModel
{
public:
    StrikenetModel() = default;
    ~StrikenetModel();

    bool isLoaded() const noexcept { return session != nullptr; }

private:
    friend bool loadStrikenet (StrikenetModel&, const juce::File&);
    friend std::vector<ModelOnset> runStrikenet (StrikenetModel&, const float*, int);
    void releaseSession();

    OrtEnv* env = nullptr;
    OrtSession* session = nullptr;
    JUCE_DECLARE_NON_COPYABLE (StrikenetModel)
};

// Whether the loop import reads with the onset model's classes. Their names held on the training
// kits but not on kits the model never met, so the import takes them only where the training
// report finds them clearly better than the detector's on every scoring kit and kind (its
// "analysisReadPath", which a test holds this to); otherwise it reads on the detector alone.
constexpr bool importReadsOnTheModel = false;

// "Models/strikenet.onnx" in the program's resources folder.
juce::File strikenetModelFile();

bool loadStrikenet (StrikenetModel& model, const juce::File& modelFile);

// Onsets of mono 44.1 kHz audio, sorted by time; empty without a session, below 1323 samples,
// or when the runtime fails.
std::vector<ModelOnset> runStrikenet (StrikenetModel& model, const float* samples, int count);

// The runtime's version text when the runtime is loaded (loading it when untried); empty else.
juce::String inferenceRuntimeVersion();
} // namespace dusker::analysis
