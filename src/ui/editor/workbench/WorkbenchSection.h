#pragma once
// The kit workbench over a built kit of the library: its page and its own sound band, their
// effects, keys and history, publishing built kits, and the recording source the workbench, the
// break and the ambiance share (the MIC menus, listening, the mic permission, the side-chain
// hint, recording on the phone).
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/Section.h"
#include "ui/editor/shell/WorkbenchRole.h"
#include "ui/editor/workbench/EditorPhoneSource.h"
#include "ui/editor/workbench/EditorWorkbench.h"
#include "ui/shared/SourceMenuRows.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/workbench/KitBuilderPage.h"

namespace dusker::editor
{
class WorkbenchSection : public Section, public WorkbenchRole
{
public:
    WorkbenchSection (EditorShell& s, DuskerProcessor& p) : shell (s), dusker (p) {}

    // The kit workbench over a built kit of the library (EditorWorkbench*.cpp).
    KitBuilderPage& kitBuilderPage() noexcept { return kitPage; }
    editor::Workbench& workbenchDesk() noexcept { return workbench; }
    const editor::Workbench& workbenchDesk() const noexcept { return workbench; }
    bool isInWorkbench() const noexcept override { return workbench.in; }
    void followBrowserKit();
    bool enterWorkbench();
    void leaveWorkbench (bool keepPicture);
    // The deferred end of leaving with the picture kept, once the browser is shut.
    void finishLeavingWorkbench();
    // The workbench's page and band painted into one picture from the browser's top-left.
    juce::Image workbenchSnapshot();
    void workbenchTick();
    void startBuiltKit() override;
    void openBuiltKit (const juce::String& id);
    void ensureBuiltKitPublished (const juce::String& soundId);
    kit::BuiltSound* selectedBuiltSound();
    void selectBuiltSound (const juce::String& id, bool hear);
    void kitRecord (bool newSound) override;
    void renameBuiltKit (const juce::String& name);
    void deleteBuiltKit (const juce::String& kitId) override;
    void dropOnWorkbench (const juce::String& columnId, const juce::StringArray& paths);
    void showKitSoundMenu (const juce::String& soundId, juce::Rectangle<int> anchor);
    void showKitCategoryMenu (const juce::String& columnId, juce::Rectangle<int> anchor);
    // The workbench's own sound band (EditorWorkbenchBand.cpp).
    SoundBand& workbenchBand() noexcept { return workbench.band; }
    void refreshKitPage();
    void kitEditSound (const juce::String& label, const std::function<bool (kit::BuiltSound&)>& change, bool publish);
    void armKitLayer (int layer);
    void removeKitLayer (int layer);
    void showKitLookMenu (juce::Rectangle<int> anchor);
    void kitApplyLook (int look);
    void setKitLookAmount (float amount);
    // The band's EFFECTS tab and layer silencing (EditorWorkbenchEffects.cpp).
    void wireWorkbenchEffects();
    void silenceKitLayer (int layer);
    void showKitEffectMenu (juce::Rectangle<int> anchor);
    void openKitEffect (int module, juce::Rectangle<int> anchor);
    void commitKitEffect() override;
    void auditionBuiltSound (const juce::String& soundId, int layer);
    void dropFilesOnSound (const juce::StringArray& files);
    void playAudition (std::shared_ptr<const SampleData> audio, double from, double to, float gain);
    // The workbench's keys, its Escape steps and its own undo history (EditorWorkbenchKeys.cpp);
    // true when they used the key or changed the kit.
    bool workbenchKey (const juce::KeyPress& key);
    bool workbenchEscape();
    bool workbenchHistoryStep (bool forward);
    void startLoopCredits();
    void countLoopCredits();
    bool loopCreditsAreNewest() const;

    // The recording source of the workbench, the break and the ambiance: the MIC menus, listening,
    // the mic permission and the side-chain hint (EditorMicSource.cpp, EditorSourceMenus.cpp).
    MicSource currentMicSource() const;
    bool micAllowed() const;
    // True when the mic may open now; otherwise asks for access (running afterGrant once it is
    // granted) or tells why not.
    bool micReady (std::function<void()> afterGrant) override;
    std::vector<kit::InputDevice> micInputs() const;
    std::vector<InkMenu::Item> micSourceRows (const SourcePicks& picks, const MicSource& current);
    void showKitMicMenu (juce::Rectangle<int> anchor) override;
    void showBreakMicMenu (juce::Rectangle<int> anchor) override;
    void showAmbianceMicMenu (juce::Rectangle<int> anchor) override;
    juce::String kitListen();
    // The chosen source as a capture: the host's input or the remembered input device.
    std::unique_ptr<kit::CaptureSource> makeMicCapture() override;
    bool hostInputUsable() const;
    bool hasHostInput() const;
    juce::String sidechainHintText() const;
    void showSidechainHint();
    // Recording on the phone (EditorPhoneSource.cpp).
    bool phoneReady (bool captionWhenNot) override;
    bool waitsForPhone() override;
    void recordBreakOnPhone() override;
    void recordAmbianceOnPhone() override;
    bool ambianceOnPhone() const noexcept override { return phoneWait.ambianceOnPhone; }
    // Stops waiting for an ambiance from the phone; true when one was awaited.
    bool endAmbianceOnPhone() noexcept override { return std::exchange (phoneWait.ambianceOnPhone, false); }
    bool layerRecordArmed() const noexcept override { return workbench.layerRecordArmed; }
    void revealKitSound (const juce::String& soundId) override { kitPage.revealSound (soundId); }
    // The sound browser's layout moved: the workbench's page follows.
    void browserLayoutChanged (bool moving) override;
    // The phone inbox refresh: a waiting page follows the phone app and, when the landed list
    // changed, takes the new recording.
    void followPhoneWaits (bool landedChanged) override;
    editor::PhoneWait& phoneWaitDesk() noexcept { return phoneWait; }
    const editor::PhoneWait& phoneWaitDesk() const noexcept { return phoneWait; }
    void showPhoneWell (SoundBand::WellState& state) override;
    void takePhoneRecordings();
    bool workbenchWaitsForPhone() const;
    void followWorkbenchPhone();

    void wireKitPage();
    // The editor closing: a running take stops and what was not printed is printed.
    void closeWorkbench();

    // Its share of the window's tick, notices, Escape and keys (EditorWorkbenchShare.cpp).
    TickPoints tickPoints() const noexcept override;
    void tick (TickPoint at, int dt, double now) override;
    bool escape (EscapeRound round) override;
    bool key (const juce::KeyPress& key, KeyRound round) override;

private:
    EditorShell& shell;
    DuskerProcessor& dusker;
    editor::PhoneWait phoneWait;
    KitBuilderPage kitPage;
    editor::Workbench workbench;
    void wireWorkbenchBand();
    void tickWorkbenchPlayhead();
    void attachKitPage();
    void placeWorkbenchHead();
    void refreshBuiltKitCard();
    void kitEdit (const juce::String& label, const std::function<void (kit::KitProject&)>& change,
                  const juce::StringArray& touched, bool publish);

    JUCE_DECLARE_NON_COPYABLE (WorkbenchSection)
};
} // namespace dusker::editor
