#include "ui/editor/settings/FirstPressStart.h"
#include "core/PluginScannerHost.h"

namespace dusker
{
FirstPressStart::FirstPressStart (editor::WindowRole& w) : window (w)
{
    window.addPressListeners (*this, *this);
}

FirstPressStart::~FirstPressStart()
{
    window.removePressListeners (*this, *this);
}

void FirstPressStart::mouseDown (const juce::MouseEvent&)
{
    begin();
}

bool FirstPressStart::keyPressed (const juce::KeyPress&, juce::Component*)
{
    begin();
    return false;
}

void FirstPressStart::begin()
{
    // A plug-in scanner opens windows nobody presses in; it never reaches the backend.
    if (started != nullptr || isPluginScannerHost())
        return;
    started = BackendSession::shared();
    started->start();
}
} // namespace dusker
