/*
 * Builds the rows of a recording source menu and picks the side-chain wording for the host. rows
 * asks shownChoice which device and channel to tick, but only while a device is the source, then
 * adds the device rows, the host input and the phone in that order. currentHostFamily reads the
 * running host, and sidechainHint turns its result into the line shown under the host input.
 */
#include "ui/shared/SourceMenuRows.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker::sources
{
std::pair<juce::String, int> shownChoice (const std::vector<kit::InputDevice>& inputs, const MicSource& current)
{
    // The running label is matched by rebuilding the label of each device and channel. A device
    // that lists no channel names still gets one try, as channel 0.
    if (current.runningLabel.isNotEmpty())
        for (const auto& input : inputs)
            for (int c = 0; c < std::max (1, input.channelNames.size()); ++c)
                if (kit::inputLabel (input.name, input.channelNames, c) == current.runningLabel)
                    return { input.name, c };
    // A remembered device that is unplugged falls through to the preferred one. The remembered
    // channel is returned unchecked, so rows has to bring it into range.
    const bool remembered = current.input.isNotEmpty()
                            && std::any_of (inputs.begin(), inputs.end(), [&] (const auto& i) { return i.name == current.input; });
    if (remembered)
        return { current.input, current.channel };
    return { kit::preferredInput (inputs), 0 };
}

std::vector<InkMenu::Item> rows (const SourceChoices& choices, const MicSource& current, const SourcePicks& picks)
{
    std::vector<InkMenu::Item> out;
    const bool deviceSource = ! current.hostInput && ! current.phone;
    const auto [chosen, chosenChannel] = deviceSource ? shownChoice (choices.inputs, current) : std::pair<juce::String, int> {};
    for (const auto& input : choices.inputs)
    {
        auto text = kit::micLabel (input.name);
        if (input.bluetooth)
            text << juce::String::fromUTF8 ("  \xc2\xb7 CALL QUALITY");
        const bool selected = deviceSource && input.name == chosen;
        const auto name = input.name;
        if (input.channelNames.size() > 1)
        {
            // Channel 3 remembered for a device that now has two channels ticks the first one.
            const int tickedChannel = chosenChannel < input.channelNames.size() ? chosenChannel : 0;
            std::vector<InkMenu::Item> channels;
            // Name, channel and callback are captured by copy, so the action does not depend on
            // choices or picks still existing when it runs.
            for (int c = 0; c < input.channelNames.size(); ++c)
                channels.emplace_back (kit::channelLabel (input.channelNames, c), [pick = picks.input, name, c] { if (pick) pick (name, c); },
                                       true, selected && c == tickedChannel);
            auto row = InkMenu::Item::submenu (text, std::move (channels));
            row.ticked = selected;
            out.push_back (std::move (row));
            continue;
        }
        InkMenu::Item row (text, [pick = picks.input, name] { if (pick) pick (name, 0); }, true, selected);
        if (input.bluetooth)
            row.detail = "HEADPHONES DROP TO CALL QUALITY WHILE IT LISTENS";
        out.push_back (std::move (row));
    }
    // Tested before the host and phone rows join, so the notice appears even when one of those
    // follows it.
    if (out.empty())
        out.emplace_back (kit::DeviceCapture::noMicFound, [] {}, false);
    if (choices.hostInputUsable)
    {
        InkMenu::Item row (choices.hostName, picks.hostInput, true, current.hostInput);
        row.detail = choices.sidechainHint;
        out.push_back (std::move (row));
    }
    if (choices.phoneConnected)
    {
        InkMenu::Item row ("YOUR PHONE", picks.phone, choices.phoneUsable, current.phone);
        if (! choices.phoneUsable)
            row.detail = "SIGN IN TO TOLVA TO USE IT";
        out.push_back (std::move (row));
    }
    return out;
}

HostFamily currentHostFamily()
{
    const juce::PluginHostType host;
    HostFamily f;
    f.live = host.isAbletonLive();
    f.apple = host.isGarageBand() || host.isLogic() || host.isMainStage();
    f.steinberg = host.isCubase() || host.isCubaseBridged() || host.isNuendo();
    return f;
}

juce::String sidechainHint (HostFamily host)
{
    if (host.live)
        return "PICK A TRACK IN TOLVA'S SIDECHAIN";
    if (host.apple)
        return "PICK A TRACK IN TOLVA'S SIDE CHAIN MENU";
    if (host.steinberg)
        return "SEND A TRACK TO TOLVA'S SIDE-CHAIN";
    return "ROUTE A TRACK TO TOLVA'S SIDECHAIN";
}
} // namespace dusker::sources
