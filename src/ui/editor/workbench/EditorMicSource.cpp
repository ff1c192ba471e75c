// The recording source of the workbench and of the break and ambiance recorders: which source
// the menus show, the MIC menu, listening to the chosen source, the record control, the mic
// permission and the hint for feeding the host's side chain.
#include "ui/editor/workbench/WorkbenchSection.h"

#include "diagnostics/DiagnosticsLog.h"
#include "kitbuilder/DawCapture.h"
#include "kitbuilder/DeviceCapture.h"
#include "kitbuilder/MicAccess.h"
#include "online/PhoneInbox.h"
#include "processor/HostName.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
bool editor::WorkbenchSection::hostInputUsable() const
{
    // FL Studio shows an input bus but never feeds it to an instrument. The host is the same
    // for the whole process: asked once.
    static const bool flStudio = juce::PluginHostType().isFruityLoops();
    // The source shown by currentMicSource, the permission test in micAllowed and the capture
    // opened by makeMicCapture all rest on this answer, so they agree with each other.
    return dusker.getTotalNumInputChannels() > 0 && ! flStudio;
}

bool editor::WorkbenchSection::hasHostInput() const
{
    const auto* bus = dusker.getBus (true, 0);
    return bus != nullptr && bus->isEnabled() && bus->getNumberOfChannels() > 0;
}

// Goes through kitBuilderIfMade, so asking for the source does not make a builder; without one the
// default MicSource comes back. A host input that is chosen but unusable falls through to the
// stored mic and channel, which is also what makeMicCapture would open.
MicSource editor::WorkbenchSection::currentMicSource() const
{
    MicSource s;
    const auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr)
        return s;
    if (service->usesDaw() && hostInputUsable())
    {
        s.hostInput = true;
        return s;
    }
    s.input = service->getMicInput();
    s.channel = service->getMicChannel();
    if (service->isListening())
        s.runningLabel = service->sourceLabel();
    return s;
}

// The host's side chain needs no microphone permission, so the system's answer counts only when a
// device would be opened.
bool editor::WorkbenchSection::micAllowed() const
{
    const auto* service = dusker.kitBuilderIfMade();
    if (service != nullptr && service->usesDaw() && hostInputUsable())
        return true;
    return kit::mic::status() == kit::mic::allowed;
}

// True means go ahead now, and afterGrant is not called. False means the caller must stop: either
// the system is asking and afterGrant runs later if the user agrees, or access is refused and a
// caption says so.
bool editor::WorkbenchSection::micReady (std::function<void()> afterGrant)
{
    if (micAllowed())
        return true;
    const int state = kit::mic::status();
    if (state == kit::mic::notDecided && kit::mic::canAsk())
    {
        // The answer can come after the window has closed, so the callback tests this handle
        // before it touches the section.
        auto safe = shell.window().watch();
        kit::mic::request ([safe, this, afterGrant = std::move (afterGrant)] (bool granted) {
            if (safe == nullptr)
                return;
            if (! granted)
                shell.showCaption (kit::mic::deniedHint());
            else if (afterGrant != nullptr)
                afterGrant();
        });
        return false;
    }
    shell.showCaption (kit::mic::deniedHint());
    if (state == kit::mic::denied)
        kit::mic::openSettings();
    return false;
}

std::vector<kit::InputDevice> editor::WorkbenchSection::micInputs() const
{
    return kit::listInputs (true, workbench.inputDevices);
}

// Building the rows also clears the host tap's peak, so call this right when a menu opens.
std::vector<InkMenu::Item> editor::WorkbenchSection::micSourceRows (const SourcePicks& picks, const MicSource& current)
{
    SourceChoices choices;
    choices.inputs = micInputs();
    choices.hostInputUsable = hostInputUsable();
    choices.hostName = hostDisplayName();
    choices.sidechainHint = sidechainHintText();
    const auto* inbox = dusker.getPhoneInbox();
    choices.phoneConnected = inbox != nullptr && inbox->isConnected();
    choices.phoneUsable = shell.libraryDesk().canUsePhone();
    auto rows = sources::rows (choices, current, picks);
    // A later hint judges only what came in after the menu opened.
    dusker.getHostTap().peak.exchange (0.0f);
    return rows;
}

juce::String editor::WorkbenchSection::sidechainHintText() const
{
    return sources::sidechainHint (sources::currentHostFamily());
}

void editor::WorkbenchSection::showSidechainHint()
{
    // A peak of 0.00005 since the last reset counts as silence and shows the hint; 0.01 does not.
    // Without an enabled input bus the hint shows at once and the peak is left as it is.
    if (! hasHostInput() || dusker.getHostTap().peak.exchange (0.0f) < 1.0e-4f)
        shell.showCaption (sidechainHintText());
}

std::unique_ptr<kit::CaptureSource> editor::WorkbenchSection::makeMicCapture()
{
    auto& service = dusker.getKitBuilder();
    if (service.usesDaw() && hostInputUsable())
        return std::make_unique<kit::DawCapture> (dusker.getHostTap(), hostDisplayName());
    return std::make_unique<kit::DeviceCapture> (service.getMicInput(), service.getMicChannel(), workbench.inputDevices);
}

// An empty result means the capture opened; anything else is text for a caption. Permission is not
// checked here, so callers that may open a device check it first.
juce::String editor::WorkbenchSection::kitListen()
{
    return dusker.getKitBuilder().listen (makeMicCapture());
}

void editor::WorkbenchSection::showKitMicMenu (juce::Rectangle<int> anchor)
{
    auto& service = dusker.getKitBuilder();
    auto current = currentMicSource();
    if (service.usesPhone())
        current = { {}, 0, false, true, {} };
    SourcePicks picks;
    picks.input = [this] (const juce::String& input, int channel) {
        auto& s = dusker.getKitBuilder();
        // The choice is stored before kitListen, because makeMicCapture reads it back from the
        // service.
        s.setMicInput (input, channel);
        s.useDawSource (false);
        s.setListening (true);
        s.usePhoneSource (false);
        // The user chose to listen, so a take that fails to start must not close the input;
        // kitRecord closes it only when this flag is set.
        workbench.micStartedForTake = false;
        if (kit::mic::status() != kit::mic::allowed)
            shell.showCaption (kit::mic::deniedHint());
        else if (const auto error = kitListen(); error.isNotEmpty())
            shell.showCaption (error);
        kitPage.refresh (true);
        refreshKitPage();
    };
    picks.hostInput = [this] {
        auto& s = dusker.getKitBuilder();
        s.useDawSource (true);
        s.setListening (true);
        workbench.micStartedForTake = false;
        if (const auto error = kitListen(); error.isNotEmpty())
            shell.showCaption (error);
        else
            showSidechainHint();
        kitPage.refresh (true);
        refreshKitPage();
    };
    picks.phone = [this] {
        auto& s = dusker.getKitBuilder();
        if (s.getRecorder().state() != kit::Recorder::idle)
            s.stopRecording();
        s.usePhoneSource (true);
        workbench.micStartedForTake = false;
        kitPage.refresh (true);
        refreshKitPage();
    };
    auto rows = micSourceRows (picks, current);
    if (! service.usesPhone())
    {
        // Read once as the menu opens, so the row does what its label says even if listening
        // changes meanwhile.
        const bool listening = service.micIsListening();
        rows.emplace_back (listening ? "TURN THE MIC OFF" : "TURN THE MIC ON", [this, listening] {
            auto& s = dusker.getKitBuilder();
            if (listening)
            {
                s.setListening (false);
                // A running take keeps its capture; the mic is closed here only when the recorder
                // is idle.
                if (s.getRecorder().state() == kit::Recorder::idle)
                    s.stopListening();
                shell.showCaption (juce::String::fromUTF8 ("MIC OFF \xe2\x80\x94 IT OPENS ONLY WHILE YOU RECORD"));
            }
            else
            {
                s.setListening (true);
                s.usePhoneSource (false);
                workbench.micStartedForTake = false;
                if (! micAllowed())
                    shell.showCaption (kit::mic::deniedHint());
                else if (! s.isListening())
                    if (const auto error = kitListen(); error.isNotEmpty())
                        shell.showCaption (error);
            }
            kitPage.refresh (true);
            refreshKitPage();
        }, true, false, true);
    }
    shell.overlays().inkMenu().showBelow (std::move (rows), anchor, 230, {}, "MIC");
}

namespace
{
// A take that cannot start for want of a usable input says where one is chosen.
juce::String recordRefusal (const juce::String& listenError)
{
    const auto whereToChoose = juce::String::fromUTF8 (" \xe2\x80\x94 CHOOSE ONE UNDER MIC OR DROP A FILE");
    // Both no-mic errors become one text followed by the hint. A device that would not open keeps
    // its own text before the hint, and other errors pass through unchanged.
    if (listenError == kit::DeviceCapture::noMicFound || listenError == kit::DeviceCapture::noMicHere)
        return "NO MIC FOUND" + whereToChoose;
    if (listenError == kit::DeviceCapture::wouldNotOpen)
        return kit::DeviceCapture::wouldNotOpen + whereToChoose;
    return listenError;
}
} // namespace

// One control starts and stops: a press while the recorder is not idle ends the take. When
// starting, the capture is opened before any sound is added, so a missing mic leaves no empty
// sound in the kit.
void editor::WorkbenchSection::kitRecord (bool newSound)
{
    auto& service = dusker.getKitBuilder();
    if (service.getRecorder().state() != kit::Recorder::idle)
    {
        service.stopRecording();
        kitPage.refresh (true);
        return;
    }
    if (service.usesPhone())
    {
        // Nothing is recorded here. The flag makes takePhoneRecordings put the next landed
        // recording into the armed layer of the selected sound.
        workbench.layerRecordArmed = true;
        kitPage.refresh (true);
        refreshKitPage();
        shell.showCaption ("CONTINUE ON YOUR PHONE");
        return;
    }
    const auto* selected = selectedBuiltSound();
    // A filled sound in the takes category is not layered onto unless a layer was armed; the
    // recording becomes a new take instead.
    const bool makeNew = newSound || selected == nullptr
                         || (selected->category == kit::takesId && ! selected->isBlank() && ! workbench.layerRecordArmed);
    if (! service.isListening())
    {
        const bool wasListening = service.isListening();
        // If permission has to be asked, this call ends and the callback starts over once it is
        // granted. By then kitListen has opened the capture, so the second kitRecord skips this
        // block.
        if (! micReady ([this, wasListening, newSound] {
                if (const auto error = kitListen(); error.isNotEmpty())
                {
                    shell.showCaption (recordRefusal (error));
                    return;
                }
                workbench.micStartedForTake = ! wasListening;
                kitRecord (newSound);
            }))
            return;
        if (const auto error = kitListen(); error.isNotEmpty())
        {
            shell.showCaption (recordRefusal (error));
            return;
        }
        workbench.micStartedForTake = ! wasListening;
    }
    int layer = 0;
    if (makeNew)
    {
        const auto id = service.addTake();
        kitPage.refresh (true);
        selectBuiltSound (id, false);
        kitPage.revealSound (id);
    }
    else if (workbench.layerRecordArmed)
        layer = workbench.armedRecordLayer;
    else if (! selected->isBlank())
    {
        // Finds the first empty layer: with layers 0 and 1 filled, the take goes to 2. Reaching 3
        // means none is free.
        while (layer < 3 && selected->raw[(size_t) layer].isNotEmpty())
            ++layer;
        if (layer == 3)
        {
            // All three layers hold audio: the take gets a sound of its own right after this one.
            const auto* column = service.getProject().findCategory (selected->category);
            // Both are read before the edit; the lambda finds the sound again by id in the project
            // it is given and does not rely on selected.
            const auto afterId = selected->id;
            juce::String id;
            kitEdit ("NEW " + (column != nullptr ? column->one : juce::String ("SOUND")), [&] (kit::KitProject& p) {
                const auto* after = p.findSound (afterId);
                if (after == nullptr)
                    return;
                const auto siblings = p.soundsIn (after->category);
                const int at = (int) (std::find (siblings.begin(), siblings.end(), after) - siblings.begin());
                id = p.makeSound (after->category, at + 1)->id;
            }, {}, false);
            selectBuiltSound (id, false);
            layer = 0;
        }
    }
    diagnostics::DiagnosticsLog::instance().write ("kit builder: recording a take");
    kit::Recorder::Options options;
    if (service.recordInto (workbench.selectedSoundId, layer, options))
    {
        // Disarmed only once recording has begun, so a failed start leaves the layer armed for
        // another try.
        workbench.layerRecordArmed = false;
        dusker.getAuditionPlayer().stop();
        kitPage.refresh (true);
        refreshKitPage();
        return;
    }
    shell.showCaption ("THE MIC ISN'T READY");
    // Closes the mic if it was opened just for this take; one the user turned on stays open.
    if (workbench.micStartedForTake)
    {
        service.stopListening();
        workbench.micStartedForTake = false;
    }
}
} // namespace dusker
