#include "ui/sequencer/PadCard.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
void PadCard::setLane (const PatternModel* p, int index)
{
    pattern = p;
    laneIndex = index;
    repaint();
}

const Lane* PadCard::lane() const noexcept
{
    if (pattern == nullptr || laneIndex < 0 || laneIndex >= (int) pattern->lanes.size())
        return nullptr;
    return &pattern->lanes[(size_t) laneIndex];
}

void PadCard::setSelected (bool on)
{
    if (selected != on)
    {
        selected = on;
        repaint();
    }
}

void PadCard::setSoundMissing (bool missing)
{
    if (soundMissing != missing)
    {
        soundMissing = missing;
        repaint();
    }
}

void PadCard::flash (float velocity)
{
    flashLevel = std::max (flashLevel, juce::jlimit (0.2f, 1.0f, velocity));
    repaint();
}

bool PadCard::fade (float amount)
{
    if (flashLevel <= 0.0f)
        return false;
    flashLevel = std::max (0.0f, flashLevel - amount);
    repaint();
    return true;
}

juce::Rectangle<int> PadCard::keyBounds (Key key) const
{
    const int size = std::min (20, getHeight() - 8);
    const int y = (getHeight() - size) / 2;
    const int index = key == Key::lock ? 2 : key == Key::mute ? 1 : key == Key::solo ? 0 : -1;
    if (index < 0)
        return {};
    return { getWidth() - 6 - (index + 1) * (size + 4) + 4, y, size, size };
}

PadCard::Key PadCard::keyAt (juce::Point<int> p) const
{
    for (auto key : { Key::lock, Key::mute, Key::solo })
        if (keyBounds (key).contains (p))
            return key;
    return Key::none;
}

void PadCard::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto colour = lane() != nullptr ? juce::Colour (lane()->colour) : palette::paper;
    g.setColour (juce::Colour (0xff211a11));
    g.fillRoundedRectangle (bounds, 3.0f);
    if (selected)
    {
        g.setColour (colour.withAlpha (0.18f));
        g.fillRoundedRectangle (bounds, 3.0f);
    }
    if (flashLevel > 0.0f)
    {
        g.setColour (colour.withAlpha (0.35f * flashLevel));
        g.fillRoundedRectangle (bounds, 3.0f);
    }
    g.setColour (colour);
    g.fillRoundedRectangle (bounds.withWidth (4.0f), 2.0f);
    if (lane() == nullptr)
        return;

    const auto keysLeft = (float) keyBounds (Key::solo).getX() - 4.0f;
    g.setColour (soundMissing ? palette::red : palette::paper.withAlpha (lane()->muted ? 0.4f : 0.9f));
    g.setFont (fonts::tracked (11.0f, 700));
    g.drawFittedText (laneTitle (*lane()).toUpperCase(), juce::Rectangle<float> (12.0f, 0.0f, keysLeft - 12.0f, bounds.getHeight()).toNearestInt(),
                      juce::Justification::centredLeft, 1, 0.8f);

    struct KeyLook
    {
        Key key;
        const char* letter;
        bool on;
    };
    const bool locked = lane()->locked || lane()->lockPattern || lane()->lockSound;
    for (const auto& k : { KeyLook { Key::solo, "S", lane()->solo }, KeyLook { Key::mute, "M", lane()->muted },
                           KeyLook { Key::lock, "L", locked } })
    {
        const auto r = keyBounds (k.key).toFloat();
        g.setColour (k.on ? palette::red : palette::paper.withAlpha (0.08f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (k.on ? palette::paper : palette::paper.withAlpha (0.6f));
        g.setFont (fonts::tracked (9.0f, 800));
        g.drawText (k.letter, r, juce::Justification::centred);
    }
}

void PadCard::mouseDown (const juce::MouseEvent& e)
{
    const auto key = keyAt (e.getPosition());
    if (e.mods.isPopupMenu())
    {
        if (key == Key::lock && onLockMenu)
            onLockMenu (laneIndex, keyBounds (Key::lock));
        else if (onLaneMenu)
            onLaneMenu (laneIndex, getLocalBounds());
        return;
    }
    switch (key)
    {
        case Key::lock:
            if (onToggleLock)
                onToggleLock (laneIndex);
            return;
        case Key::mute:
            if (onToggleMute)
                onToggleMute (laneIndex);
            return;
        case Key::solo:
            if (onToggleSolo)
                onToggleSolo (laneIndex, e.mods.isAltDown());
            return;
        case Key::none:
            if (onSelectLane)
                onSelectLane (laneIndex, e.mods);
            return;
    }
}
} // namespace dusker
