// The pad cards inside the panel: each card's callbacks carry its lane index to the panel's own,
// and the panel's timer drives the cards' flashes, hover fades and roll dice.
#include "ui/sequencer/SequencerPanel.h"

namespace dusker
{
namespace
{
constexpr float flashFadePerFrame = 0.07272727f;
constexpr float hoverPerFrame = 0.10666667f;
constexpr int frameMs = 16;
} // namespace

// The row must already hold a card, since it is dereferenced unchecked. Most lambdas look up the
// panel's own callback when they fire, so that callback may be set or replaced after wiring. They
// pass on the lane index the card hands them; the lane argument here serves only the missing-sound
// check at the end.
void SequencerPanel::wireCard (Row& row, int lane)
{
    auto& c = *row.card;
    c.setPadsFace (padsFace);
    c.dragInstance = cardDragInstance;
    c.soundCount = cardSounds;
    c.chopCount = cardChops;
    c.onSelectLane = [this] (int l, juce::ModifierKeys mods, bool)
    {
        // The panel updates its own selection first, so a listener told of the click sees the new
        // state.
        clickLane (l, mods);
        if (onLaneClicked)
            onLaneClicked (l);
    };
    c.onCardClick = [this] (int l)
    {
        if (onLaneCardClicked)
            onLaneCardClicked (l);
    };
    c.onToggleLock = [this] (int l)
    {
        if (onToggleLock)
            onToggleLock (l);
    };
    c.onToggleMute = [this] (int l)
    {
        if (onToggleMute)
            onToggleMute (l);
    };
    c.onSolo = [this] (int l, bool exclusive)
    {
        if (onToggleSolo)
            onToggleSolo (l, exclusive);
    };
    c.onRollLane = [this] (int l)
    {
        if (onRollLane)
            onRollLane (l);
    };
    c.onStepSound = [this] (int l, int direction, bool allOfRole)
    {
        if (onStepSound)
            onStepSound (l, direction, allOfRole);
    };
    c.onLevel = [this] (int l, float db)
    {
        if (onLaneGain)
            onLaneGain (l, db);
    };
    c.onLaneFeel = [this] (int l)
    {
        if (onLaneFeel)
            onLaneFeel (l);
    };
    c.onLaneOptions = [this, &c] (int l, juce::Rectangle<int> area)
    {
        // The card reports the area in its own coordinates; getLocalArea turns it into the
        // panel's, which is what the menu callback receives. An index that has no card opens
        // nothing.
        if (onLaneMenu && cardOf (l) != nullptr)
            onLaneMenu (l, getLocalArea (&c, area));
    };
    c.onLockMenu = [this, &c] (int l)
    {
        if (onLockMenu && cardOf (l) != nullptr)
            onLockMenu (l, getLocalArea (&c, c.regionBounds (PadCard::Region::lock)));
    };
    c.onCaption = [this] (const juce::String& text)
    {
        if (onHoverHelp)
            onHoverHelp (text);
    };
    c.onAnimate = [this] { ensureTimer(); };
    c.onToggleLayers = [this] (int l) { toggleLayers (l); };
    // A drop on the card of a lane past the rows places the sound on a new lane.
    c.onSoundDropped = [this] (int l, int sound)
    {
        // With 8 rows, a drop on lane 7 passes 7, while one on lane 8 passes -1.
        if (onPlaceSound)
            onPlaceSound (sound, l < (int) rows.size() ? l : -1);
    };
    c.onChopDropped = [this] (int l, int chop)
    {
        if (onDropKitChop)
            onDropKitChop (l, chop);
    };
    c.onReplaceWithFile = [this] (int l, const juce::String& path)
    {
        if (onFileDroppedOnLane)
            onFileDroppedOnLane (l, path);
    };
    // With no filter set on the panel, each file is accepted.
    c.acceptsFile = [this] (const juce::String& path) { return canDropFile ? canDropFile (path) : true; };
    c.onFileDragHover = [this] (const juce::StringArray& files, bool entering)
    {
        if (onFileDragHover)
            onFileDragHover (files, entering);
    };
    // Unlike the callbacks above, this one and the file drop below are left null on the card when
    // the panel has none at wiring time. The panel's handlers must therefore be set before the
    // card is wired; setting them later does not reach cards already wired. The check inside
    // covers a handler cleared afterwards.
    if (onFileDragMove)
        c.onFileDragMove = [this, &c] (const juce::StringArray& files, juce::Point<int> p)
        {
            if (onFileDragMove)
                onFileDragMove (files, getLocalPoint (&c, p));
        };
    else
        c.onFileDragMove = nullptr;
    if (onFilesDropped)
        c.onFileDrop = [this, &c] (const juce::StringArray& files, juce::Point<int> p)
        { return onFilesDropped ? onFilesDropped (files, getLocalPoint (&c, p)) : false; };
    else
        c.onFileDrop = nullptr;
    c.soundFileForDrag = [this] (int l) { return onLaneAudioFile ? onLaneAudioFile (l) : juce::File(); };
    c.midiFileForDrag = [this] (int l) { return onLaneMidiFile ? onLaneMidiFile (l) : juce::File(); };
    // Asked once, at wiring; this code does not ask again when the lane's sound changes.
    if (isLaneSoundMissing)
        c.setSoundMissing (isLaneSoundMissing (lane));
}

// The values are kept in the panel for cards wired later and also pushed to the cards that exist
// now. Negative counts become 0.
void SequencerPanel::setCardDrops (const juce::String& instance, int sounds, int chops)
{
    cardDragInstance = instance;
    cardSounds = std::max (0, sounds);
    cardChops = std::max (0, chops);
    for (auto& row : rows)
    {
        row->card->dragInstance = cardDragInstance;
        row->card->soundCount = cardSounds;
        row->card->chopCount = cardChops;
    }
}

void SequencerPanel::setPadsFace (bool on)
{
    if (padsFace == on)
        return;
    padsFace = on;
    for (auto& row : rows)
        row->card->setPadsFace (on);
}

void SequencerPanel::flashPad (int lane, float velocity)
{
    if (auto* card = cardOf (lane))
    {
        // The flash is set before the timer is ensured, so the next tick already finds something
        // to animate.
        card->flash (velocity);
        ensureTimer();
    }
}

void SequencerPanel::spinRollDie (int lane)
{
    if (auto* card = cardOf (lane))
    {
        card->showRollDie();
        ensureTimer();
    }
}

bool SequencerPanel::isRollDieSpinning (int lane) const
{
    const auto* card = cardOf (lane);
    return card != nullptr && card->isDieShown();
}

void SequencerPanel::toggleLayers (int lane)
{
    auto* card = cardOf (lane);
    if (card == nullptr)
        return;
    // A lane with fewer than two layers has nothing to unfold, so its flag is forced off and the
    // selection stays.
    if (layerCount (lane) < 2)
    {
        card->layersShown = false;
        return;
    }
    clearSelection();
    // The flag flips before setLane and layoutRows, so both run with the new state.
    card->layersShown = ! card->layersShown;
    card->setLane (pattern, lane);
    card->repaint();
    layoutRows();
}

void SequencerPanel::ensureTimer()
{
    // Starting a running JUCE timer resets its countdown, so a rapid run of flashes could keep
    // pushing the next tick back without this check.
    if (! isTimerRunning())
        startTimerHz (60);
}

void SequencerPanel::scrollToLane (int lane)
{
    if (lane < 0 || lane >= (int) rows.size())
        return;
    // Until rowTops covers this lane, its top is estimated from the uniform row height.
    const int top = (size_t) lane < rowTops.size() ? rowTops[(size_t) lane] : lane * rowHeight;
    const int bottom = top + rowHeightOf (lane);
    const int viewTop = viewport.getViewPositionY(), viewHeight = viewport.getViewHeight();
    // Scrolls by the least amount. A row from 300 to 360 in a 200 high view at 0 moves the view to
    // 160; a row already in full view moves nothing.
    if (top < viewTop)
        viewport.setViewPosition (viewport.getViewPositionX(), top);
    else if (bottom > viewTop + viewHeight)
        viewport.setViewPosition (viewport.getViewPositionX(), bottom - viewHeight);
}

bool SequencerPanel::stepCards()
{
    bool running = false;
    for (auto& row : rows)
    {
        auto& card = *row->card;
        // The call stands left of the || on purpose: with running first, short-circuiting would
        // skip the remaining animations once one was active. The steps are fixed per call rather
        // than measured, so late ticks slow the motion.
        running = card.fade (flashFadePerFrame) || running;
        running = card.stepHoverEmphasis (hoverPerFrame) || running;
        running = card.animateDie (frameMs) || running;
    }
    return running;
}
} // namespace dusker
