// The input menus of the break and ambiance recorders: the same source rows as the workbench's
// MIC menu, each choice switching the kit builder's capture for the next recording.
#include "ui/editor/DuskerEditor.h"

#include "online/PhoneInbox.h"
#include "processor/HostName.h"

namespace dusker
{
namespace
{
// What the strip's source row says for the chosen source.
ChopStrip::InputSource breakInput (DuskerEditor& ed, kit::KitBuilderService& builder)
{
    ChopStrip::InputSource input;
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

void DuskerEditor::wireSourceMenus()
{
    breaks.strip().onChooseInput = [this] (juce::Rectangle<int> key) { showBreakMicMenu (key + breaks.strip().getPosition()); };
    breaks.strip().onWaitForPhone = [this] { recordBreakOnPhone(); };
    soundBand.onAmbianceMicMenu = [this] (juce::Rectangle<int> row) { showAmbianceMicMenu (row); };
}

void DuskerEditor::showBreakMicMenu (juce::Rectangle<int> anchor)
{
    auto& strip = breaks.strip();
    if (strip.currentMode() != ChopStrip::phoneWait && strip.currentMode() != ChopStrip::readyToRecord)
        return;
    auto& builder = dusker.getKitBuilder();
    auto current = currentMicSource();
    current.phone = builder.usesPhone();
    // After a mic or host choice the strip records from it, not from the phone.
    auto toDevice = [this] {
        auto& b = dusker.getKitBuilder();
        b.usePhoneSource (false);
        releaseIdleCapture (b);
        if (breaks.strip().currentMode() == ChopStrip::phoneWait)
        {
            breaks.armBreakRecording (false);
            showCaption ({});
        }
        breaks.strip().setInputSource (breakInput (*this, b));
    };
    SourcePicks picks;
    picks.input = [this, toDevice] (const juce::String& input, int channel) {
        if (dusker.getKitBuilder().getRecorder().state() != kit::Recorder::idle)
            return;
        dusker.getKitBuilder().setMicInput (input, channel);
        dusker.getKitBuilder().useDawSource (false);
        toDevice();
        library.refreshPhoneInbox();
    };
    picks.hostInput = [this, toDevice] {
        if (dusker.getKitBuilder().getRecorder().state() != kit::Recorder::idle)
            return;
        dusker.getKitBuilder().useDawSource (true);
        toDevice();
        showSidechainHint();
        library.refreshPhoneInbox();
    };
    picks.phone = [this] {
        auto& b = dusker.getKitBuilder();
        if (b.getRecorder().state() != kit::Recorder::idle)
            return;
        b.usePhoneSource (true);
        releaseIdleCapture (b);
        recordBreakOnPhone();
    };
    menu.showBelow (micSourceRows (picks, current), anchor, 230, {}, "MIC");
}

void DuskerEditor::showAmbianceMicMenu (juce::Rectangle<int> anchor)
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
            showCaption ({});
        if (ambianceArmed)
            armAmbiance (armedAmbianceLane);
        if (host)
            showSidechainHint();
        refreshAmbianceRecording();
        library.refreshPhoneInbox();
    };
    SourcePicks picks;
    picks.input = [this, toDevice] (const juce::String& input, int channel) {
        if (ambianceRecording)
            return;
        dusker.getKitBuilder().setMicInput (input, channel);
        toDevice (false);
    };
    picks.hostInput = [this, toDevice] {
        if (! ambianceRecording)
            toDevice (true);
    };
    picks.phone = [this] {
        auto& b = dusker.getKitBuilder();
        if (ambianceRecording)
            return;
        b.usePhoneSource (true);
        releaseIdleCapture (b);
        recordAmbianceOnPhone();
    };
    menu.showBelow (micSourceRows (picks, current), anchor, 230, {}, "MIC");
}
} // namespace dusker
