#pragma once
// The workbench's chop panel and the kit builder's chop session between them: the panel is fed
// the session's take and chops, and each request it makes is applied to the session, so the
// chops that become sounds are one undo step of the kit; a chop is heard through the
// processor's sound preview.
#include "kitbuilder/KitBuilderService.h"
#include "processor/PreviewPlayer.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"

namespace dusker
{
// What the panel shows of a chop session: chopping when the session is active; recording while
// a take runs into the sound; ready to record while the sound is empty or armed for a take;
// else offering to find chops in a sound that holds a take. Sorting while the sound is a take.
ChopPanel::State chopPanelState (kit::KitBuilderService& service, const juce::String& soundId, bool armed);

class ChopPanelLink
{
public:
    ChopPanelLink (ChopPanel& panel, PreviewPlayer& preview);

    // The service and the workbench's selected sound, asked at every request.
    std::function<kit::KitBuilderService*()> service;
    std::function<juce::String()> soundId;
    // The layer the band shows (-1 for the whole sound), and showing the layer chops were found on.
    std::function<int()> layer;
    std::function<void (int layer)> onShowLayer;
    // The sound waits for a take even though it holds audio (a layer is armed).
    std::function<bool()> armed;
    // The editor's answers to the record, stop and mic requests and to the help line.
    std::function<void()> onRecord, onStop;
    std::function<void (juce::Rectangle<int> anchor)> onMicMenu;
    std::function<void (const juce::String&)> onHoverText;
    // The kit changed (chops became sounds or were filed): the workbench refreshes.
    std::function<void()> onKitChanged;
    // What became of chops, for the status caption, and the last sound they made, to show it.
    std::function<void (const juce::String&)> onCaption;
    std::function<void (const juce::String& soundId)> onReveal;
    // A chop dragged out of the band, by its number in the session.
    std::function<void (int chop)> onDragOut;

    // Hands the panel the state of the session now.
    void refresh();
    // Plays a chop of the session by its number.
    void hear (int chop);

private:
    void wire();
    void apply (bool changedKit);
    void tell (const juce::String& caption, const juce::StringArray& ids);

    ChopPanel& panel;
    PreviewPlayer& preview;
    juce::String afterOf; // the sound whose after sound the panel shows
};

// The editor's chop panel: seated in the sound band while the workbench shows a sound, and
// fed again whenever the kit builder changes or another sound is selected.
class WorkbenchChops
{
public:
    explicit WorkbenchChops (PreviewPlayer& preview);
    ~WorkbenchChops();

    // Called by the editor's tick; a chop dragged out starts a drag from the container.
    void follow (SoundBand& band, kit::KitBuilderService* service, const juce::String& soundId, bool inWorkbench,
                 juce::DragAndDropContainer& drags);

    ChopPanel& panel() noexcept { return chops; }
    ChopPanelLink& link() noexcept { return chopLink; }

private:
    ChopPanel chops;
    ChopPanelLink chopLink;
    SoundBand* seat = nullptr;
    kit::KitBuilderService* shownService = nullptr;
    juce::String shownSound;
    std::uint64_t seenRevision = 0;
};
} // namespace dusker
