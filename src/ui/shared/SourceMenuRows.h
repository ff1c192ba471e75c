#pragma once
// The rows of every recording source menu (the workbench's MIC menu, the break's and the
// ambiance's input menus): one row per input device, a submenu of channels where a device has
// several, the host's side-chain input and the phone; and the host's side-chain hint.
#include "kitbuilder/DeviceCapture.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker
{
// The recording source as the menus show it.
struct MicSource
{
    juce::String input;        // the input device chosen; empty when none is remembered
    int channel = 0;           // 0-based
    bool hostInput = false;    // the host's side-chain input is the source
    bool phone = false;        // the phone is the source
    juce::String runningLabel; // the running capture's label; empty when none runs
};

// What the rows offer besides the input devices.
struct SourceChoices
{
    std::vector<kit::InputDevice> inputs;
    bool hostInputUsable = false;
    juce::String hostName, sidechainHint;
    bool phoneConnected = false, phoneUsable = false;
};

struct SourcePicks
{
    std::function<void (const juce::String& input, int channel)> input;
    std::function<void()> hostInput, phone;
};

namespace sources
{
// The input and channel the menu ticks: the running capture's, else the remembered one when the
// device is still there, else the preferred device's first channel.
std::pair<juce::String, int> shownChoice (const std::vector<kit::InputDevice>& inputs, const MicSource& current);

std::vector<InkMenu::Item> rows (const SourceChoices& choices, const MicSource& current, const SourcePicks& picks);

// Which family of hosts the plug-in runs in, for the words its side-chain routing uses.
struct HostFamily
{
    bool live = false, apple = false, steinberg = false;
};
HostFamily currentHostFamily();
juce::String sidechainHint (HostFamily host);
} // namespace sources
} // namespace dusker
