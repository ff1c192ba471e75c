/*
 * Loads an onset network through the ONNX Runtime C API and runs it on mono samples, returning
 * timed onsets. The runtime library is opened on first need and shared by the whole process, while
 * the environment and session belong to a StrikenetModel. loadStrikenet must succeed before
 * runStrikenet gives results; the latter passes the output of melFeatures to the session and the
 * session's two outputs to pickPeaks. Failures of runtime calls surface as false or an empty
 * result, and a build without the headers keeps the same functions with those results.
 */
#include "analysis/StrikenetModel.h"
#include "core/ResourcesFolder.h"
#include "core/platform/SharedLibrary.h"

#if TOLVA_HAS_ONNX_HEADERS
 #include <onnxruntime_c_api.h>
#endif

#include <algorithm>
#include <new>

namespace dusker::analysis
{
juce::File strikenetModelFile()
{
    const auto resources = ownResourcesFolder();
    // Without a resources folder the result is an empty File, which loadStrikenet turns down
    // because it does not exist.
    return resources == juce::File() ? juce::File() : resources.getChildFile ("Models/strikenet.onnx");
}

#if TOLVA_HAS_ONNX_HEADERS
namespace
{
// GetApi returns null when the library is too old to offer this version, and callers then treat
// the runtime as absent.
constexpr uint32_t apiVersion = 19;

struct Runtime
{
    const OrtApiBase* base = nullptr;
    const OrtApi* api = nullptr;
};

// Tried once per process; a failed attempt is never repeated and the library is never unloaded.
const Runtime& runtime()
{
    // Initialisation of a function-local static is thread-safe, so concurrent first callers wait
    // for one attempt and share its outcome.
    static const Runtime loaded = [] {
        Runtime r;
        auto* library = platform::openLibraryBesideModule (platform::inferenceRuntimeFileName());
        using GetBase = const OrtApiBase* (ORT_API_CALL*) ();
        if (auto getBase = reinterpret_cast<GetBase> (platform::librarySymbol (library, "OrtGetApiBase")))
            if ((r.base = getBase()) != nullptr)
                r.api = r.base->GetApi (apiVersion);
        return r;
    }();
    return loaded;
}

// True when the call succeeded; a failure's status is released and its message dropped.
bool succeeded (const OrtApi& api, OrtStatus* status)
{
    if (status == nullptr)
        return true;
    api.ReleaseStatus (status);
    return false;
}

// Frees what a run made, whatever path it leaves by.
struct RunResources
{
    // The handles start null and are filled in as the run proceeds, so the destructor frees just
    // those that were made.
    explicit RunResources (const OrtApi& a) : api (a) {}
    ~RunResources()
    {
        for (auto* info : shapes)
            if (info != nullptr)
                api.ReleaseTensorTypeAndShapeInfo (info);
        for (auto* v : outputs)
            if (v != nullptr)
                api.ReleaseValue (v);
        if (input != nullptr)
            api.ReleaseValue (input);
        if (memory != nullptr)
            api.ReleaseMemoryInfo (memory);
    }
    const OrtApi& api;
    OrtMemoryInfo* memory = nullptr;
    OrtValue* input = nullptr;
    OrtValue* outputs[2] = {};
    OrtTensorTypeAndShapeInfo* shapes[2] = {};
};
} // namespace

StrikenetModel::~StrikenetModel()
{
    // The session was created in the environment, so it goes first. A non-null env also implies
    // that the API table was found, since loadStrikenet checks it before creating one.
    releaseSession();
    if (env != nullptr)
        runtime().api->ReleaseEnv (env);
}

void StrikenetModel::releaseSession()
{
    if (session != nullptr)
        runtime().api->ReleaseSession (session);
    // Cleared so that a second release does nothing and runStrikenet sees that there is no
    // session.
    session = nullptr;
}

bool loadStrikenet (StrikenetModel& model, const juce::File& modelFile)
{
    // The old session goes before anything can fail, so a failed load leaves the model empty
    // rather than running the former network.
    model.releaseSession();
    if (! modelFile.existsAsFile())
        return false;
    const auto* api = runtime().api;
    if (api == nullptr)
        return false;

    // The environment survives reloads; later calls replace just the session.
    if (model.env == nullptr)
    {
        OrtEnv* env = nullptr;
        if (! succeeded (*api, api->CreateEnv (ORT_LOGGING_LEVEL_ERROR, "strikenet", &env)))
            return false;
        // Stored before the next call can fail, so that the model's destructor releases it on that
        // path too.
        model.env = env;
        if (! succeeded (*api, api->SetLanguageProjection (env, ORT_PROJECTION_CPLUSPLUS)))
            return false;
    }

    OrtSessionOptions* options = nullptr;
    if (! succeeded (*api, api->CreateSessionOptions (&options)))
        return false;
    OrtSession* session = nullptr;
    bool ok = succeeded (*api, api->SetIntraOpNumThreads (options, 2));
   #if JUCE_WINDOWS
    // The runtime takes wide-character paths on Windows and narrow ones elsewhere. The leading ok
    // skips creation after a failed option call while still reaching the release of the options
    // below.
    ok = ok && succeeded (*api, api->CreateSession (model.env, modelFile.getFullPathName().toWideCharPointer(), options, &session));
   #else
    ok = ok && succeeded (*api, api->CreateSession (model.env, modelFile.getFullPathName().toRawUTF8(), options, &session));
   #endif
    api->ReleaseSessionOptions (options);
    if (! ok)
        return false;
    model.session = session;
    return true;
}

std::vector<ModelOnset> runStrikenet (StrikenetModel& model, const float* samples, int count)
{
    if (model.session == nullptr)
        return {};
    try
    {
        int frames = 0;
        // The input tensor uses this memory without copying it. Being declared before r, the
        // vector is destroyed after the tensor that points into it.
        auto features = melFeatures (samples, count, frames);
        // Fewer than 4 frames means under 1323 samples, or 30 ms; null samples give 0 frames and
        // stop here as well.
        if (frames < 4)
            return {};
        const auto& api = *runtime().api;
        RunResources r (api);
        const int64_t shape[] = { 1, frames, melBands };
        if (! succeeded (api, api.CreateCpuMemoryInfo (OrtArenaAllocator, OrtMemTypeDefault, &r.memory))
            || ! succeeded (api, api.CreateTensorWithDataAsOrtValue (r.memory, features.data(), features.size() * sizeof (float),
                                                                     shape, 3, ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &r.input)))
            return {};
        const char* inputNames[] = { "mel" };
        const char* outputNames[] = { "onset", "vel" };
        const OrtValue* inputs[] = { r.input };
        // The output slots are null on entry, so the runtime allocates both tensors and r releases
        // them.
        if (! succeeded (api, api.Run (model.session, nullptr, inputNames, inputs, 1, outputNames, 2, r.outputs)))
            return {};
        float* data[2] = {};
        for (int i = 0; i < 2; ++i)
        {
            size_t elements = 0;
            if (! succeeded (api, api.GetTensorTypeAndShape (r.outputs[i], &r.shapes[i]))
                || ! succeeded (api, api.GetTensorShapeElementCount (r.shapes[i], &elements))
                || elements != (size_t) frames * onsetClasses)
                return {};
            void* raw = nullptr;
            if (! succeeded (api, api.GetTensorMutableData (r.outputs[i], &raw)))
                return {};
            // Points into the tensor held by r, so it is valid only until r goes out of scope;
            // pickPeaks copies what it needs.
            data[i] = static_cast<float*> (raw);
        }
        // The last frames' windows, and the network's view of its neighbours, reach past the end
        // of the audio, where a sound still ringing stops dead: the model hears that cut as an
        // onset up to 50 ms early, but no hit starts there.
        auto onsets = pickPeaks (data[0], data[1], frames);
        // For one second of audio, onsets later than 0.95 s are dropped.
        const double cutHeardFrom = count / 44100.0 - 0.05;
        onsets.erase (std::remove_if (onsets.begin(), onsets.end(), [cutHeardFrom] (const ModelOnset& o) { return o.time > cutHeardFrom; }),
                      onsets.end());
        return onsets;
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory is treated like a failed run; unwinding has already released what
        // r held.
        return {};
    }
}

juce::String inferenceRuntimeVersion()
{
    const auto& r = runtime();
    // Tests api rather than base, so a library that loads but lacks the requested API version also
    // gives an empty string. Asking for the version triggers the one load attempt if none was
    // made.
    return r.api != nullptr ? juce::String (r.base->GetVersionString()) : juce::String();
}
#else
// Built without the runtime's headers: the analysis always works with the detector alone.
StrikenetModel::~StrikenetModel() = default;
void StrikenetModel::releaseSession() { session = nullptr; }
// Releases the session as the full build does, so a refused load leaves the model in the same
// state.
bool loadStrikenet (StrikenetModel& model, const juce::File&) { model.releaseSession(); return false; }
std::vector<ModelOnset> runStrikenet (StrikenetModel&, const float*, int) { return {}; }
juce::String inferenceRuntimeVersion() { return {}; }
#endif
} // namespace dusker::analysis
