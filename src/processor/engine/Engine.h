#pragma once
// The render core: 64 voices, the per-lane path (strip, ducking, pan, nudge delay, reverb
// send), the shared pad reverb and the small outputs the editor polls. The processor and
// every offline render own one each and call render block after block on one thread; after
// prepare it takes no lock and allocates nothing.
#include "core/PadReverbSettings.h"
#include "mix/LaneFx.h"
#include "processor/EngineSnapshot.h"
#include "processor/PlayFeel.h"
#include "processor/SequencerClock.h"
#include "processor/engine/DuckEnvelope.h"
#include "processor/engine/EngineLaneStates.h"
#include "processor/engine/EngineOutputs.h"
#include "processor/engine/HitGrid.h"
#include "processor/engine/HitTimes.h"
#include "processor/engine/LaneDelayLine.h"
#include "processor/engine/LaneLoudness.h"
#include "processor/engine/PadReverb.h"
#include "processor/engine/Voice.h"
#include "processor/engine/VoiceEvent.h"
#include <array>
#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
struct LoadedKit;
struct RenderCapture;

// Everything one render call reads besides the engine itself.
struct RenderInputs
{
    ClockReading clock;
    const EngineSnapshot* snapshot = nullptr;
    const LoadedKit* kit = nullptr;
    PlayFeel feel;
    float duckRelease = 0.12f;                           // seconds, lanes without their own
    juce::AudioBuffer<float>* const* laneOutputs = nullptr;  // 12 entries (each may be null) or null
    int auditionLane = -1;
    bool auditionRestart = false;
    juce::AudioBuffer<float>* reverbReturn = nullptr;    // offline stems: the pad reverb alone
    const LiveHitList* liveHits = nullptr;
    float* lanePeaks = nullptr;                          // 12 entries or null
    float* duckDepths = nullptr;                         // 12 entries or null
};

class Engine
{
public:
    static constexpr int lanes = 12;

    Engine();

    // With the snapshot a render holds from its first block to its last, only the strips it
    // can run are prepared: a lane's strip that rests on the lane's settings from the start and
    // feeds no send is left unprepared and at rest, as are the strips past its lanes.
    void prepare (double newSampleRate, int maxBlockSize, const EngineSnapshot* heldSnapshot = nullptr);
    void reset() noexcept;
    // Adds the block into the output's first two channels (one channel is allowed). A block
    // longer than the prepared size, or empty, renders nothing.
    void render (juce::AudioBuffer<float>& output, const RenderInputs& in) noexcept;
    void setPadReverb (const PadReverbSettings& settings) noexcept;

    // Editor side: names the lane (and layer, 0 = whole lane) to tap as lane + 1 and
    // layer + 1, 0 for nothing; bumps the generation so no half-filled block is delivered.
    void requestAnalysis (int laneField, int layerField) noexcept;
    // Audio side: adds n samples of the source to the analysis block being filled for the
    // request, starting again when the request changed. The render taps lanes itself; the
    // processor taps its master with a lane field above 12.
    void tapAnalysis (std::uint64_t request, const juce::AudioBuffer<float>& source, int n) noexcept;

    bool ambianceEnabled = false;
    bool seamTracking = false;
    bool seamWasPlaying = false;
    double lastLoopPosition = 0.0;
    HitGrid hitGrid;                     // where each hit's sample is fixed across blocks
    HitTimes hitTimes;                   // the pattern's hit positions, kept while they hold
    bool ambianceWasPlaying = false;
    double expectedPosition = 0.0;
    std::array<AmbianceLaneState, lanes> ambianceLanes {};
    double sampleRate = 44100.0;
    std::int32_t manualHitCount = 0;
    std::int32_t blockSize = 0;
    VoicePool voices;                    // holds the serial of the next started voice
    HitEventFifo hitEvents;
    std::atomic<std::int64_t> publishedTimeNs { 0 };
    std::int64_t audioTimeNs = 0;
    const Voice* followedVoice = nullptr;
    std::uint64_t followedSerial = 0;
    std::atomic<std::uint64_t> playheadWord { 0 };
    std::array<LaneFx, lanes> laneFx;
    std::array<StripGate, lanes> stripGates {};
    std::array<LaneDelayLine, lanes> laneDelays;
    bool dryRender = false;
    bool fxBypass = false;
    bool skipSilentStrips = false;
    // A render nobody watches whose snapshot holds from start to end (export, bounce): its
    // lane meters are not kept, a line no nudge moves is not recorded and a strip that rested
    // stays at rest. Its blocks come in holding +0 only.
    bool offline = false;
    RenderCapture* capture = nullptr;    // offline stems and hit log; its owner reserves its room
    juce::AudioBuffer<float> laneBlocks;  // two channels per lane
    std::array<juce::AudioBuffer<float>, lanes> laneViews;  // each lane's first n samples of them
    PadReverb padReverb;
    juce::AudioBuffer<float> reverbSend;
    std::int32_t padReverbDivision = -1;
    float padReverbSize = 0.62f;
    float padReverbDamping = 0.45f;
    float padReverbPreDelayMs = 0.0f;
    float padReverbWidth = 1.0f;
    std::array<DuckState, lanes> ducks {};
    juce::AudioBuffer<float> duckTriggers;
    DuckShare duckShare;  // lanes ducked by one source from one state share its envelope
    std::array<LaneHistory, lanes> laneHistory {};
    AnalysisFifo analysisBlocks;
    AnalysisBlock analysisStaging;
    std::atomic<std::uint64_t> analysisRequest { 0 };
    std::uint64_t analysisLastRequest = 0;
    std::int32_t analysisFill = 0;
    juce::AudioBuffer<float> layerTap;
    LaneLoudness laneLoudness;
    std::array<float, lanes> runningPeaks {};
    std::array<bool, lanes> stripsAtRest {};  // offline: the strip rested with the snapshot's settings
    std::array<bool, lanes> stripsPrepared {};
    std::int32_t historyWindow = 128;
    std::int32_t historyPosition = 0;
    bool mixedIn = false;  // the last block added something to the output
    double historyRate = 344.0;

    // The block's sound starts; lives for one block (kept here rather than on the stack).
    EventTable eventTable;

private:
    void bumpAnalysisGeneration() noexcept;
    void setUpEvents (const RenderInputs& in, int n) noexcept;
    void markDuckTriggers (const EngineSnapshot* snapshot, int n) noexcept;
    // Gives the lane its view for the block, its voices not yet rendered.
    void beginLaneVoices (int w, int n) noexcept;
    int tapLayerOf (int w) const noexcept;  // the layer the analysis taps on the lane, -1 for none
    // Renders the lane's voices on to the sample.
    void catchUpLane (int w, int to) noexcept;
    // Starts the block's sounds on their samples, rendering each lane's voices up to a start that
    // reaches them; past the last, the voices of all lanes play on together. Lanes from touched
    // on have no voice.
    void playStarts (const RenderInputs& in, int n, int touched) noexcept;
    void renderWaitingLanes (int n) noexcept;
    // Renders a group of waiting voices on from their places to the block's end.
    void renderGroup (Voice** group, int* from, int size, int n) noexcept;
    void endLaneVoices (int w, int n) noexcept;
    // The rest of a lane's path, from its view into the output and the send (a view of reverbSend):
    // what comes before the strip, the strip, and what comes after it.
    void mixLane (int w, juce::AudioBuffer<float>& output, juce::AudioBuffer<float>& send, const RenderInputs& in,
                  int n) noexcept;
    bool stripRuns (int w, const RenderInputs& in) const noexcept;
    bool sends (const EngineLane& lane) const noexcept;  // the lane feeds the pad reverb
    bool duckActive (const EngineLane& lane) const noexcept;
    // Offline, whether the lane's path after its voices leaves everything as it was this block.
    bool pathIdle (int w, const RenderInputs& in) noexcept;
    // Whether the held snapshot's lane may ever run its strip or send through it.
    bool stripNeeded (int w, const EngineSnapshot& held) const noexcept;
    void noteStripRest (int w) noexcept;
    void beginLane (int w, const RenderInputs& in, int n) noexcept;
    void endLane (int w, juce::AudioBuffer<float>& output, juce::AudioBuffer<float>& send, const RenderInputs& in,
                  int n) noexcept;
    void startEvent (VoiceEvent& event, const RenderInputs& in, int w) noexcept;
    // Moves the lane's strip gate and sets its strip up for the block; the strip's call on the lane's view.
    LaneFx::StripCall stripCall (int w, const EngineLane& lane, const EngineSnapshot& snapshot, bool playing) noexcept;
    void duckLane (int w, const EngineLane& lane, const RenderInputs& in, juce::AudioBuffer<float>& buffer) noexcept;
    // send: the block's view of the reverb send, still marked clear when no lane fed it.
    void finishBlock (juce::AudioBuffer<float>& output, juce::AudioBuffer<float>& send, const RenderInputs& in, int n,
                      int renderedLanes) noexcept;

    std::array<bool, lanes> duckSources {};
    std::uint64_t blockRequest = 0;  // the analysis request, read once per block
    std::array<std::int8_t, lanes> waitingLanes {};
    std::array<int, lanes> laneAt {};  // where each lane's voices go on from (a block may be long)
    std::array<std::int16_t, EventTable::capacity> startOrder {};
    int waitingCount = 0;
};
} // namespace dusker
