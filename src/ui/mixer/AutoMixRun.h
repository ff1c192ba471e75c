#pragma once
// The editor's side of an automatic mix: starting a run of the live loop, following it on
// the tick (the loop-change test, the processor's listening pass, the result), previewing the stage mixes
// through the output fade, and keeping or cancelling it as the show asks. The solver itself
// runs on the processor's worker; nothing here waits for it.
#include "mix/automix/Dressing.h"
#include "mix/automix/Mix.h"
#include "ui/mixer/AutoMixTimeline.h"
#include "ui/mixer/MixTarget.h"
#include <array>
#include <atomic>
#include <future>

namespace dusker
{
// Lane i is heard in the loop: not muted, with a sound and a hit in its first bars.
bool laneSoundsInLoop (MixTarget& target, int lane);

class AutoMixRun
{
public:
    static constexpr double fadeWaitMs = 180.0;

    explicit AutoMixRun (MixTarget& t) : target (t) {}
    ~AutoMixRun();

    // The caption to show; empty when the run started.
    juce::String start (int character, float amount);
    // One tick of ms while a run is on; the caption of a failure, else empty.
    juce::String tick (int ms, double nowMs);
    void keep();
    // The caption of a run whose solver failed outright.
    static juce::String couldNotFinishText();
    // Puts the loop back; the caption to show (the message).
    juce::String cancel (const juce::String& message);
    // Stops the run, leaving the loop as it is.
    void endAutoMix();
    void skip();
    // What the show's stage lets be heard: 6 to 8 preview the third to fifth stage mixes, 9
    // writes the final mix once the output is silent.
    void autoMixStage (int stage);
    // At the result once its mix is on: lets the loop as it was be heard (false) or the mix
    // that keeping applies (true); false when there is nothing to compare.
    bool compare (bool after);
    // At the result once its mix is on: its own variant (false) or the final mix dressed in the
    // style's character instead (true), dressed in the background the first time; false when
    // the result offers no other.
    bool chooseVariant (bool other);
    // The change waits for the output to be silent (at most 180 ms; none when stopped).
    void runMixFade (std::function<void()> action, double nowMs);
    void completeFade (double nowMs);

    bool running() const noexcept { return isRunning; }
    bool hasResult() const noexcept { return result != nullptr; }
    bool loopHasChanged() const noexcept { return loopChanged; }
    bool fading() const noexcept { return isFading; }
    int stage() const noexcept { return timeline.stage; }
    // The number of the listening pass this run asked the processor for.
    std::int64_t captureRequest() const noexcept { return listenRequest; }
    const AutoMixTimeline& line() const noexcept { return timeline; }
    std::shared_ptr<const automix::Result> runResult() const { return result; }
    // The bar's progress and working flag for the stage.
    float barProgress() const;
    bool barWorking() const;
    bool keptMixCurrent() const;

    // Told after every change the run made to the loop (previews, finish, keep, cancel).
    std::function<void()> onMixChanged;

private:
    void previewMix (const automix::Mix& mix);
    void finishShow();
    void writeMix (const automix::Mix& mix);
    bool loopMoved() const;
    void rebase();
    juce::String takeResult (const juce::String& text);
    void takeDressing();

    MixTarget& target;
    AutoMixTimeline timeline;
    bool isRunning = false, loopChanged = false, keptWasCurrent = false, finalApplied = false, finalRecorded = false;
    std::uint64_t startRevision = 0;
    double startTempo = 0.0;
    std::array<const void*, 12> startSounds {};
    std::shared_ptr<const automix::Result> resultBefore, result;
    automix::Mix beforeMix, shownMix, currentMix;
    std::int64_t listenRequest = 0;
    bool otherChosen = false, comparingBefore = false;
    std::optional<automix::Mix> otherMix;
    std::future<automix::Dressing> dressing;
    std::shared_ptr<std::atomic<bool>> dressCancel;

    bool kept = false;
    std::uint64_t keptEditCount = 0;
    int keptUndoSize = 0;
    std::shared_ptr<const automix::Result> keptResult;

    std::function<void()> pendingAction;
    bool isFading = false;
    double fadeDeadline = 0.0, clockMs = 0.0;
};
} // namespace dusker
