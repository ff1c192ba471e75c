#pragma once
// The session's short row of takes as operations on the live processor: switching, new and
// duplicated takes, renaming, reordering, deleting, the step-page versions and keeping a take
// of a received take pack. The current take always mirrors the live session; each operation
// leaves one labelled undo step. The widgets only call these and the editor refreshes them.
#include "core/Take.h"
#include "core/TakeCopyOptions.h"
#include "processor/TakeNumbers.h"
#include "ui/toolkit/InkMenu.h"
#include <functional>
#include <memory>

namespace dusker
{
class DuskerProcessor;


// The new take from the current one: keeping nothing gives no lanes; without notes every lane
// keeps its sound but no hit and the loop is one bar of the first page; without feel the
// loop's feel is the default. Only a full copy keeps a name (the title + " copy").
Take composeNewTake (const Take& current, const TakeCopyOptions& options);

class TakeRowOps
{
public:
    static constexpr int rowLimit = 4;

    explicit TakeRowOps (DuskerProcessor& processor) : p (processor) {}

    // What the operations need of the editor; each is called only when set.
    struct Hooks
    {
        std::function<void()> refreshMachineBand;
        std::function<void()> sessionChanged; // a take became the live session
        std::function<void()> closeNoteEditor;
        std::function<void()> rememberRollKnobs;
        std::function<void (const juce::String&)> caption;
        std::function<void()> remix; // rerolls a share of the live loop's steps
        std::function<void (int take)> saveToCrate;
        // Asks what a new take copies of the current one (its pattern and title); the answer
        // comes back through newTake.
        std::function<void (std::shared_ptr<const PatternModel>, const juce::String&)> askNewTakeOptions;
    } hooks;

    Take captureTake() const;
    bool hasCurrent() const noexcept;
    void selectTake (int index, bool storeFirst);
    // index -1 auditions the take without putting it into the row.
    // ownTempo: the take brings its tempo whatever the tempo lock says (a groove used from the
    // browser plays as it was saved); a host's tempo still leads.
    void loadTake (Take take, int index, const juce::String& caption, bool ownTempo = false);
    void newTake (const TakeCopyOptions& options);
    // The band's empty slot; "THE ROW IS FULL" with four takes.
    void requestNewTake();
    void duplicateTake (int index);
    void deleteTake (int index);
    void renameTake (int index, const juce::String& name);
    void reorderTakes (int from, int to);
    void cycleTake (int delta);
    void selectVersion (int version);
    void setVaryPercent (int percent);
    // The take into the row at slot, with that take's number, or appended with a new number
    // (slot -1 or past the row); the index it took. Not yet loaded.
    int putInRow (Take& take, int slot);
    // A take of a kept take pack into the row at slot (replacing that take) or appended (-1).
    bool keepPackTake (const juce::String& packId, int packTake, int slot);

    // The take menu's rows for take index; each action runs, then done (the editor closes or
    // re-opens its menu there).
    std::vector<InkMenu::Item> takeMenuItems (int index, std::function<void()> done);

    bool auditioning = false;

private:
    void commitAs (const juce::String& label);
    DuskerProcessor& p;
};
} // namespace dusker
