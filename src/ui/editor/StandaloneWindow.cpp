#include "ui/editor/StandaloneWindow.h"
#include "core/platform/DisplayEvents.h"
#include "core/platform/SilentAudioDevice.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/shell/EditorLayout.h"
#include <cmath>

namespace dusker
{
namespace standalone
{
juce::Rectangle<int> fitContent (juce::Rectangle<int> area, double aspect, int fixedTop)
{
    const int freeHeight = area.getHeight() - fixedTop;
    if (area.isEmpty() || freeHeight <= 0 || ! (aspect > 0.0))
        return area;
    const double width = std::min ((double) area.getWidth(), freeHeight * aspect);
    const int w = (int) std::lround (width), h = (int) std::lround (width / aspect) + fixedTop;
    if (area.getWidth() - w <= 2 && area.getHeight() - h <= 2)
        return area;
    return juce::Rectangle<int> (w, h).withCentre (area.getCentre());
}
} // namespace standalone

namespace
{
const juce::Colour frameColour { 0xff0d0906 }; // the editor's own frame, around a letterboxed editor

enum MenuItem
{
    audioSettings = 1,
    saveState = 2,
    loadState = 3,
    resetState = 4
};
} // namespace

StandaloneWindow::StandaloneWindow (const juce::String& title, juce::PropertySet* settings, bool systemTitleBar)
    : juce::StandaloneFilterWindow (title, frameColour, settings, false)
{
    if (systemTitleBar)
    {
        const auto content = getContentComponent()->getLocalBounds();
        {
            const juce::ScopedValueSetter<bool> hold (holdContent, true);
            setUsingNativeTitleBar (true);
            setMenuBar (this);
            // The window manager's frame resizes; the editor follows at its own aspect.
            setResizable (true, false);
        }
        setContentComponentSize (content.getWidth(), content.getHeight());
        resized();
    }
    // Without a sound device the play clock would stand: the silent device paces it.
    platform::openSilentDeviceIfNone (getDeviceManager());
    getDeviceManager().addChangeListener (this);
    showOutputState();
    // From its first refresh, so that what the window manager says of a new window is read soon.
    refresh.listen (true);
}

StandaloneWindow::~StandaloneWindow()
{
    getDeviceManager().removeChangeListener (this);
    setMenuBar (nullptr);
    // JUCE's window writes its own corner as the place when it goes: off the desktop, the corner
    // is moved to the frame's, so the next start opens where this one was.
    const auto place = framePosition();
    removeFromDesktop();
    setTopLeftPosition (place);
}

juce::Point<int> StandaloneWindow::framePosition()
{
    const auto frame = getPeer() != nullptr ? getPeer()->getFrameSize() : juce::BorderSize<int>();
    return { getX() - frame.getLeft(), getY() - frame.getTop() };
}

void StandaloneWindow::saveSession()
{
    pluginHolder->savePluginState();
    pluginHolder->saveAudioDeviceState();
    if (auto* settings = pluginHolder->settings.get())
    {
        const auto place = framePosition();
        settings->setValue ("windowX", place.x);
        settings->setValue ("windowY", place.y);
    }
}

void StandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

juce::AudioProcessorEditor* StandaloneWindow::editorInContent()
{
    auto* content = getContentComponent();
    auto* editor = content != nullptr && pluginHolder != nullptr ? getAudioProcessor()->getActiveEditor() : nullptr;
    return editor != nullptr && editor->getParentComponent() == content ? editor : nullptr;
}

void StandaloneWindow::paint (juce::Graphics& g)
{
    // The editor is opaque but drawn scaled, and JUCE does not look into a scaled child for what
    // it covers: without this the frame's ground is filled under every repaint of the editor.
    if (auto* editor = editorInContent(); editor != nullptr && editor->isOpaque() && editor->isVisible())
    {
        const auto covered = getLocalArea (editor, editor->getLocalBounds().toFloat());
        const auto inside = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (covered.getX()), (int) std::ceil (covered.getY()),
                                                                     (int) std::floor (covered.getRight()),
                                                                     (int) std::floor (covered.getBottom()));
        if (! inside.isEmpty())
            g.excludeClipRegion (inside);
        if (g.isClipEmpty())
            return;
    }
    juce::StandaloneFilterWindow::paint (g);
}

void StandaloneWindow::resized()
{
    if (holdContent)
        return;
    const juce::ScopedValueSetter<bool> following (followingWindow, true);
    juce::StandaloneFilterWindow::resized();
}

void StandaloneWindow::childBoundsChanged (juce::Component* child)
{
    if (followingWindow || child == nullptr || child != getContentComponent())
        return;
    // The editor changed its own size: the window takes it exactly, with no frame beside it.
    const auto border = juce::StandaloneFilterWindow::getContentComponentBorder();
    setSize (child->getWidth() + border.getLeftAndRight(), child->getHeight() + border.getTopAndBottom());
}

juce::BorderSize<int> StandaloneWindow::getContentComponentBorder()
{
    const auto border = juce::StandaloneFilterWindow::getContentComponentBorder();
    auto* editor = holdContent ? nullptr : editorInContent();
    if (editor == nullptr || editor->getHeight() <= 0)
        return border;
    auto* content = getContentComponent();
    // A size the window manager chose keeps the editor's shape: the rest of the window is frame.
    const auto area = border.subtractedFrom (getLocalBounds());
    const int fixedTop = content->getLocalArea (editor, editor->getLocalBounds()).getY();
    const auto fitted = standalone::fitContent (area, editorlayout::width / (double) editorlayout::height, fixedTop);
    return { border.getTop() + fitted.getY() - area.getY(), border.getLeft() + fitted.getX() - area.getX(),
             border.getBottom() + area.getBottom() - fitted.getBottom(),
             border.getRight() + area.getRight() - fitted.getRight() };
}

juce::StringArray StandaloneWindow::getMenuBarNames()
{
    return { TRANS ("Options") };
}

juce::PopupMenu StandaloneWindow::getMenuForIndex (int, const juce::String&)
{
    juce::PopupMenu m;
    m.addItem (audioSettings, TRANS ("Audio/MIDI Settings..."));
    m.addSeparator();
    m.addItem (saveState, TRANS ("Save current state..."));
    m.addItem (loadState, TRANS ("Load a saved state..."));
    m.addSeparator();
    m.addItem (resetState, TRANS ("Reset to default state"));
    return m;
}

void StandaloneWindow::menuItemSelected (int itemId, int)
{
    handleMenuResult (itemId);
    showOutputState(); // a reset makes a new editor
}

void StandaloneWindow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    showOutputState();
}

void StandaloneWindow::displayRefreshed()
{
    const auto now = juce::Time::getMillisecondCounter();
    if (now - lastEventsReadMs >= (juce::uint32) readEventsEveryMs)
    {
        lastEventsReadMs = now;
        platform::readWaitingDisplayEvents();
    }
    if (editorFollowsRefresh())
        return;
    refresh.listen (false);
    startTimer (readEventsEveryMs);
}

void StandaloneWindow::timerCallback()
{
    lastEventsReadMs = juce::Time::getMillisecondCounter();
    platform::readWaitingDisplayEvents();
    if (! editorFollowsRefresh())
        return;
    stopTimer();
    refresh.listen (true);
}

bool StandaloneWindow::editorFollowsRefresh()
{
    auto* editor = dynamic_cast<DuskerEditor*> (editorInContent());
    return editor != nullptr && editor->tickPacer().listensForRefresh();
}

void StandaloneWindow::showOutputState()
{
    auto* device = getDeviceManager().getCurrentAudioDevice();
    const bool silent = platform::isSilentDevice (device);
    const bool missing = device == nullptr || device->getActiveOutputChannels().isZero() || silent;
    if (auto* editor = dynamic_cast<DuskerEditor*> (getAudioProcessor()->getActiveEditor()))
        editor->chromeSection().transportBarComponent().setAudioOutputMissing (missing, silent);
}
} // namespace dusker
