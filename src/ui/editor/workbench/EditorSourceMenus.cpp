// The input menus of the break and ambiance recorders: the same source rows as the workbench's
// MIC menu, each choice switching the kit builder's capture for the next recording.
#include "ui/editor/workbench/WorkbenchSection.h"

#include "online/PhoneInbox.h"
#include "processor/HostName.h"
#include "ui/sound/ChopStrip.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
namespace
{
// What the strip's source row says for the chosen source.
ChopStripInput breakInput (editor::WorkbenchSection& ed, kit::KitBuilderService& builder)
{
    ChopStripInput input;
    const auto current = ed.currentMicSource();
    if (current.hostInput)
        input.caption = hostDisplayName();
    else
    {
        const auto inputs = ed.micInputs();
        const auto [name, channel] = sources::shownChoice (inputs, current);
        juce::StringArray channels;
        for (const auto& i : inputs)
            if (i.name == name)
                channels = i.channelNames;
        input.caption = name.isNotEmpty() ? kit::inputLabel (name, channels, channel) : juce::String ("THE MIC");
    }
    input.ready = builder.isListening();
    input.level = input.ready ? builder.getRecorder().level() : 0.0f;
    return input;
}

// A capture the recorder no longer needs lets the device go, so the next take opens the new one.
void releaseIdleCapture (kit::KitBuilderService& builder)
{
    if (builder.isListening() && builder.getRecorder().state() == kit::Recorder::idle && ! builder.isRecorderBusy())
        builder.stopListening();
}
} // namespace

void editor::WorkbenchSection::showBreakMicMenu (juce::Rectangle<int> anchor)
{
    if (! shell.sound().isChopStripWaitingForPhone() && ! shell.sound().isChopStripReadyToRecord())
        return;
    auto& builder = dusker.getKitBuilder();
    auto current = currentMicSource();
    current.phone = builder.usesPhone();
    // After a mic or host choice the strip records from it, not from the phone.
    auto toDevice = [this] {
        auto& b = dusker.getKitBuilder();
        b.usePhoneSource (false);
        releaseIdleCapture (b);
        if (shell.sound().isChopStripWaitingForPhone())
        {
            shell.sound().openBreakRecorder (false);
            shell.showCaption ({});
        }
        shell.sound().setChopStripInput (breakInput (*this, b));
    };
    SourcePicks picks;
    picks.input = [this, toDevice] (const juce::String& input, int channel) {
        if (dusker.getKitBuilder().getRecorder().state() != kit::Recorder::idle)
            return;
        dusker.getKitBuilder().setMicInput (input, channel);
        dusker.getKitBuilder().useDawSource (false);
        toDevice();
        shell.libraryDesk().refreshPhoneInbox();
    };
    picks.hostInput = [this, toDevice] {
        if (dusker.getKitBuilder().getRecorder().state() != kit::Recorder::idle)
            return;
        dusker.getKitBuilder().useDawSource (true);
        toDevice();
        showSidechainHint();
        shell.libraryDesk().refreshPhoneInbox();
    };
    picks.phone = [this] {
        auto& b = dusker.getKitBuilder();
        if (b.getRecorder().state() != kit::Recorder::idle)
            return;
        b.usePhoneSource (true);
        releaseIdleCapture (b);
        recordBreakOnPhone();
    };
    shell.overlays().inkMenu().showBelow (micSourceRows (picks, current), anchor, 230, {}, "MIC");
}

void editor::WorkbenchSection::showAmbianceMicMenu (juce::Rectangle<int> anchor)
{
    auto& builder = dusker.getKitBuilder();
    auto current = currentMicSource();
    current.phone = builder.usesPhone();
    // A mic or the host input: the armed well stops waiting for the phone and listens to it.
    auto toDevice = [this] (bool host) {
        auto& b = dusker.getKitBuilder();
        b.useDawSource (host);
        b.usePhoneSource (false);
        releaseIdleCapture (b);
        if (std::exchange (phoneWait.ambianceOnPhone, false))
            shell.showCaption ({});
        if (shell.sound().isAmbianceArmed())
            shell.sound().armAmbiance (shell.sound().armedAmbianceLaneNow());
        if (host)
            showSidechainHint();
        shell.sound().refreshAmbianceRecording();
        shell.libraryDesk().refreshPhoneInbox();
    };
    SourcePicks picks;
    picks.input = [this, toDevice] (const juce::String& input, int channel) {
        if (shell.sound().isAmbianceRecording())
            return;
        dusker.getKitBuilder().setMicInput (input, channel);
        toDevice (false);
    };
    picks.hostInput = [this, toDevice] {
        if (! shell.sound().isAmbianceRecording())
            toDevice (true);
    };
    picks.phone = [this] {
        auto& b = dusker.getKitBuilder();
        if (shell.sound().isAmbianceRecording())
            return;
        b.usePhoneSource (true);
        releaseIdleCapture (b);
        recordAmbianceOnPhone();
    };
    shell.overlays().inkMenu().showBelow (micSourceRows (picks, current), anchor, 230, {}, "MIC");
}
} // namespace dusker
