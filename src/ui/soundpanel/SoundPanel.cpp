/*
 * Works out which effect modules a lane has as a bit mask, lays their panels out as up to two open
 * slots plus tabs, and carries edits between them. One root panel owns seven child panels of the
 * same class, told apart by a non-null parent, and each holds its own controls on the same lane.
 * An edit in a child runs through the callbacks set in ensureRack to the root's own callbacks.
 * Lane, reverb settings, tempo and ticks travel the other way, from root to children. The slots
 * and tabs are worked out in layoutRack, so it has to run after the module set changes.
 */
#include "ui/soundpanel/SoundPanel.h"
#include "ui/soundpanel/EqView.h"
#include "ui/soundpanel/SoundPanelTables.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Left-to-right order of the open panels and of the tabs. The value sound is left out because it
// marks an empty slot in the rack.
constexpr std::array<int, 7> panelOrder { SoundPanel::eq, SoundPanel::boom, SoundPanel::saturation, SoundPanel::chorus,
                                          SoundPanel::pitch, SoundPanel::effects, SoundPanel::reverb };
// Order in which present modules claim empty slots once some must become tabs. With EQ, Boom and
// Reverb present and both slots empty, EQ and Reverb open and Boom becomes a tab.
constexpr std::array<int, 7> fillOrder { SoundPanel::eq, SoundPanel::reverb, SoundPanel::boom, SoundPanel::saturation,
                                         SoundPanel::chorus, SoundPanel::pitch, SoundPanel::effects };
} // namespace

// Each row gives name, size, damp, preDelay and width. The table is a function-local static, so
// the returned reference stays valid, and menu entries refer to a row by its index.
const std::array<SoundPanel::RoomPreset, 6>& SoundPanel::roomPresets() noexcept
{
    static const std::array<RoomPreset, 6> presets { { { "Tight room", 0.22f, 0.62f, 4.0f, 0.62f },
                                                       { "Drum plate", 0.62f, 0.45f, 18.0f, 1.0f },
                                                       { "Dark chamber", 0.70f, 0.82f, 28.0f, 0.78f },
                                                       { "Bright hall", 0.86f, 0.20f, 42.0f, 1.0f },
                                                       { "Distant air", 0.93f, 0.52f, 95.0f, 1.0f },
                                                       { "Mono booth", 0.16f, 0.72f, 0.0f, 0.0f } } };
    return presets;
}

// The names follow the values of the Module enum, not the panel order, so a new enum value needs
// its name at the same index.
const char* SoundPanel::moduleName (int m) noexcept
{
    static const char* const names[] = { "EQ", "Sound", "Saturation", "Boom", "Effects", "Reverb", "Chorus", "Pitch" };
    return m >= 0 && m < moduleCount ? names[m] : "";
}

// The final setSize calls resized while rack and compact are both still false, so nothing is laid
// out or built yet. The child panels depend on this, as they are made with this same constructor.
SoundPanel::SoundPanel()
{
    for (auto& g : shown)
        g.rate = 0.35f;
    controls.onSoundEdited = [this] { soundEdited(); };
    controls.onReverbEdited = [this] (const PadReverbSettings&) { reverbEdited(); };
    setSize (980, 482);
}

SoundPanel::~SoundPanel() = default;

// The size does not change here, so resized is called by hand to run the layout of the newly
// chosen face.
void SoundPanel::setRack (bool on)
{
    if (rack == on)
        return;
    rack = on;
    resized();
    repaint();
}

void SoundPanel::setRackOption (bool on)
{
    if (rackOption == on)
        return;
    rackOption = on;
    resized();
    repaint();
}

// Gives null for sound, for an unknown id, on a child panel, and on a root whose panels have not
// been built yet.
SoundPanel* SoundPanel::modulePanel (int module) const noexcept
{
    for (const auto& m : modules)
        if (m->moduleId == module)
            return m.get();
    return nullptr;
}

const Spectrum& SoundPanel::rackSpectrum() const noexcept
{
    return parent != nullptr ? parent->spectrum : spectrum;
}

// Switches the lane in this panel first and then in its children, and lays the rack out last,
// because ensureRack copies the lane from this panel's controls.
void SoundPanel::setLane (PatternModel* p, int index, const juce::String& key)
{
    // An index outside the pattern becomes -1, no lane. For a pattern of 8 lanes, 8 and -3 both
    // end up as -1.
    if (p != nullptr && (index < 0 || index >= (int) p->lanes.size()))
        index = -1;
    // The lane may have gained or lost modules since the last call, so even an unchanged lane has
    // its rack laid out again, while glides, spectrum and playhead keep their state.
    if (p == pattern && index == controls.laneIndex() && key == laneKey)
    {
        if (parent == nullptr && rack)
            layoutRack();
        if (compact)
            showLaneInEditor();
        return;
    }
    // Has to run before controls.setLane, while the controls still point at the lane the gesture
    // began on. A change of key alone leaves a gesture running.
    if (p != pattern || index != controls.laneIndex())
        cancelLaneGestures();
    pattern = p;
    controls.setLane (p, index);
    laneKey = key;
    snapGlides();
    spectrum.clear();
    eqCurve.valid = false;
    for (auto& m : modules)
        m->setLane (p, index, key);
    if (parent == nullptr && rack)
        layoutRack();
    playhead = -1.0f;
    if (compact)
        showLaneInEditor();
    repaint();
}

// Sets value and target together, so the controls of a new lane appear in place instead of
// sweeping over from the old lane. Id 0 means no control and is skipped.
void SoundPanel::snapGlides()
{
    for (int id = 1; id < (int) shown.size(); ++id)
    {
        const float v = lane() != nullptr ? controlValue (id) : 0.0f;
        shown[(size_t) id].value = shown[(size_t) id].target = v;
    }
}

// Returns early when these six fields are equal. ensureRack sends an edit back to all children, so
// the panel that made it arrives here with nothing to do.
void SoundPanel::setReverbSettings (const PadReverbSettings& s)
{
    const auto& r = controls.reverbSettings();
    if (r.size == s.size && r.damp == s.damp && r.preDelay == s.preDelay && r.width == s.width && r.sync == s.sync
        && r.division == s.division)
        return;
    controls.setReverbSettings (s);
    for (auto& m : modules)
        m->setReverbSettings (s);
    repaint();
}

void SoundPanel::propagateTempo (double bpm)
{
    // The finite check comes first because clamp would let a NaN through. A tempo of 5 becomes 20,
    // while NaN or infinity becomes 90.
    tempo = std::isfinite (bpm) ? std::clamp (bpm, 20.0, 999.0) : 90.0;
    for (auto& m : modules)
        m->propagateTempo (tempo);
}

void SoundPanel::takeSpectrum (const AnalysisBlock& block)
{
    // A block without a usable rate keeps the last rate, so no curve is ever designed at 0 Hz.
    if (std::isfinite (block.sampleRate) && block.sampleRate > 0.0)
        analysisRate = block.sampleRate;
    spectrum.take (block);
}

// On a child this eases the glides of its laid-out controls. On the root it advances the spectrum
// and ticks the visible children, repainting those that changed.
bool SoundPanel::tick (int elapsedMs)
{
    if (! rack || lane() == nullptr)
        return false;
    if (parent != nullptr)
    {
        bool moved = false;
        for (int id = 1; id < (int) shown.size(); ++id)
        {
            // Controls without a rectangle, such as rows beyond the collapsed three, are neither
            // read nor eased.
            if (rects[(size_t) id].isEmpty())
                continue;
            shown[(size_t) id].target = controlValue (id);
            // step stands left of the || so that it runs for each control, even after an earlier
            // one has moved.
            moved = shown[(size_t) id].step() || moved;
        }
        return moved;
    }
    bool moved = spectrum.advance (elapsedMs);
    for (auto& m : modules)
    {
        // Handed over before the child ticks, since blocks arrive at the root and the children
        // would otherwise keep their default rate.
        m->analysisRate = analysisRate;
        // The child's tick is evaluated before moved for the same reason: its glides must step
        // even when the spectrum alone would cause the repaint.
        if (m->isVisible() && (m->tick (elapsedMs) || moved))
            m->repaint();
    }
    return moved;
}

float SoundPanel::controlValue (int id) const
{
    return controls.controlValue (id);
}

void SoundPanel::setControlValue (int id, float v)
{
    controls.setControlValue (id, v);
}

juce::String SoundPanel::controlReadout (int id) const
{
    // The EQ handles have ids of their own and get their text from the EQ view, straight from the
    // lane's EQ. Other ids go to the controls.
    if (id >= eqview::lowCut && id <= eqview::highCut)
        return lane() != nullptr ? eqview::readout (lane()->eq, (eqview::Handle) id) : juce::String();
    return controls.controlReadout (id);
}

// The common end of a sound edit. The lane editor brings its pre-roll up to date first, so the
// listener is told after that is done.
void SoundPanel::soundEdited()
{
    if (compact)
        syncPreRoll();
    if (onSoundEdited)
        onSoundEdited();
    repaint();
}

void SoundPanel::reverbEdited()
{
    if (onReverbEdited)
        onReverbEdited (controls.reverbSettings());
    repaint();
}

// ---- the rack -------------------------------------------------------------------------------

int SoundPanel::rackMaskOf (const Lane& l) noexcept
{
    const auto& m = l.modules;
    const bool legacy = m.insertedMask < 0;
    // A stored set counts in full, so a module that is switched off stays in the rack. With a
    // stored 5 and both its modules off, the result is still 5.
    int mask = legacy ? 0 : m.insertedMask;
    if ((legacy || m.eqOn) && l.eq.isShaping())
        mask |= 1;
    if ((legacy || m.saturationOn) && (l.saturate > 0.0f || l.dust > 0.0f || m.satCrunch > 0.0f))
        mask |= 2;
    if ((legacy || m.reverbOn) && l.reverb > 0.0f)
        mask |= 64;
    mask |= (m.boomOn ? 4 : 0) | (m.chorusOn ? 8 : 0) | (m.pitchOn ? 16 : 0) | (m.effectsOn ? 32 : 0);
    // Drops bits beyond the seven module kinds.
    return mask & 127;
}

bool SoundPanel::hasChannelEffects (const Lane& l) noexcept
{
    return rackMaskOf (l) != 0 || l.modules.insertedMask > 0;
}

int SoundPanel::rackMask() const
{
    const Lane* l = lane();
    return l != nullptr ? rackMaskOf (*l) : 0;
}

bool SoundPanel::isModuleOn (int module) const
{
    const Lane* l = lane();
    if (l == nullptr)
        return false;
    if (module == sound)
        return true;
    const int kind = soundpanel::moduleKind (module);
    return kind >= 0 && moduleOnFlag (l->modules, kind);
}

// Changes just the flag, with no notification and no layout. The callers store insertedMask and
// call soundEdited themselves.
void SoundPanel::setModuleOn (int module, bool on)
{
    const int kind = soundpanel::moduleKind (module);
    if (Lane* l = lane(); l != nullptr && kind >= 0)
        moduleOnFlag (l->modules, kind) = on;
}

void SoundPanel::insertModule (int module)
{
    const int kind = soundpanel::moduleKind (module);
    Lane* l = lane();
    if (l == nullptr || kind < 0)
        return;
    // Storing rackMask rather than the old insertedMask turns a derived set into an explicit one
    // without losing modules. Adding EQ to 68 stores 69. openModule checks this bit, so it has to
    // be set before that call.
    l->modules.insertedMask = rackMask() | (1 << kind);
    setModuleOn (module, true);
    soundEdited();
    openModule (module);
}

// Clears both the bit and the flag, since either one alone would keep a module such as Boom
// present. The module's amounts stay in the lane. Once a set of zero or more is stored, a reverb
// amount above 0 no longer brings Reverb back while its flag is off.
void SoundPanel::removeModule (int module)
{
    const int kind = soundpanel::moduleKind (module);
    Lane* l = lane();
    if (l == nullptr || kind < 0)
        return;
    l->modules.insertedMask = rackMask() & ~(1 << kind);
    setModuleOn (module, false);
    soundEdited();
    layoutRack();
}

void SoundPanel::toggleModule (int module)
{
    Lane* l = lane();
    if (l == nullptr || soundpanel::moduleKind (module) < 0)
        return;
    // Stored before the flag flips. Otherwise a module that was present through its flag alone
    // would vanish from the rack when switched off.
    l->modules.insertedMask = rackMask();
    setModuleOn (module, ! isModuleOn (module));
    // Zero means no control, so none stays held or highlighted across the switch.
    dragId = hoverControl = 0;
    soundEdited();
}

// The stamps live in the root, so a child passes the call up. A higher stamp means more recent
// use, and openModule compares them to pick the slot to give up.
void SoundPanel::touchModule (int module)
{
    if (parent != nullptr)
    {
        parent->touchModule (module);
        return;
    }
    if (module == sound || module < 0 || module >= moduleCount)
        return;
    lastUsed[(size_t) module] = ++stampCounter;
}

// Needs a module that is already present. One that is already open keeps its slot and just gets a
// fresh stamp.
void SoundPanel::openModule (int module)
{
    const int kind = soundpanel::moduleKind (module);
    if (parent != nullptr || kind < 0 || (rackMask() & (1 << kind)) == 0)
        return;
    if (slots[0] != module && slots[1] != module)
    {
        int replace = 0;
        // An empty slot is taken first, otherwise the one used longer ago. With stamps 5 and 3,
        // slot 1 is replaced. Equal stamps also replace slot 1.
        if (slots[0] != sound)
            replace = slots[1] == sound || lastUsed[(size_t) slots[0]] >= lastUsed[(size_t) slots[1]] ? 1 : 0;
        slots[(size_t) replace] = module;
    }
    touchModule (module);
    layoutRack();
}

// Builds the seven children once, on the first rack layout. Later layouts show, hide and move them
// but never destroy them.
void SoundPanel::ensureRack()
{
    if (parent != nullptr || ! modules.empty())
        return;
    for (int id : panelOrder)
    {
        auto m = std::make_unique<SoundPanel>();
        // parent must be set before rack and setLane. A panel with rack set and no parent would
        // lay out a rack of its own and build further children without end.
        m->parent = this;
        m->moduleId = id;
        m->rack = true;
        m->setLane (pattern, controls.laneIndex(), laneKey);
        m->setReverbSettings (controls.reverbSettings());
        m->propagateTempo (tempo);
        // The children read the same lane, so an edit in one may change what the others draw, and
        // all are repainted.
        m->onSoundEdited = [this]
        {
            if (onSoundEdited)
                onSoundEdited();
            for (auto& other : modules)
                other->repaint();
            repaint();
        };
        m->onReverbEdited = [this] (const PadReverbSettings& s)
        {
            // Reverb settings are held per panel, so the root and each child get the new values
            // before the outer listener hears of them.
            controls.setReverbSettings (s);
            for (auto& other : modules)
                other->setReverbSettings (s);
            if (onReverbEdited)
                onReverbEdited (s);
        };
        auto* raw = m.get();
        m->onOverlapMenu = [this, raw] (juce::Rectangle<int> r)
        {
            // The child reports rectangles in its own coordinates, and getLocalArea converts them
            // to the root's.
            if (onOverlapMenu)
                onOverlapMenu (getLocalArea (raw, r));
        };
        m->showMenu = [this, raw] (std::vector<InkMenu::Item> items, juce::Rectangle<int> r)
        {
            if (showMenu)
                showMenu (std::move (items), getLocalArea (raw, r));
        };
        m->chokeLinkText = [this] { return chokeLinkText ? chokeLinkText() : juce::String ("None"); };
        m->onGesture = [this] (bool on)
        {
            if (onGesture)
                onGesture (on);
        };
        m->onWheelTurn = [this]
        {
            if (onWheelTurn)
                onWheelTurn();
        };
        m->onHoverText = [this] (const juce::String& text)
        {
            if (onHoverText)
                onHoverText (text);
        };
        addAndMakeVisible (*m);
        modules.push_back (std::move (m));
    }
}

// Counts the present modules, settles which two are open, then places panels and tabs. It may run
// at any time on a root in rack mode, and builds the children if needed.
void SoundPanel::layoutRack()
{
    if (parent != nullptr || ! rack)
        return;
    ensureRack();
    const int m = rackMask();
    auto present = [m] (int module) { return (m & (1 << soundpanel::moduleKind (module))) != 0; };
    int b = 0;
    for (int id : panelOrder)
        b += present (id) ? 1 : 0;
    // Up to two modules fit side by side. From the third on, a tab strip holds the ones that are
    // not open.
    collapsed = b > 2;
    tabs.fill ({});
    tabPowers.fill ({});
    // Frees the slots of modules that have left. The empty marker is tested first, so present is
    // not asked about sound.
    for (auto& s : slots)
        if (s != sound && ! present (s))
            s = sound;
    for (int id : fillOrder)
    {
        if (slots[0] != sound && slots[1] != sound)
            break;
        if (! present (id) || slots[0] == id || slots[1] == id)
            continue;
        slots[slots[0] == sound ? 0 : 1] = id;
    }
    if (slots[0] == sound)
        std::swap (slots[0], slots[1]);
    if (! collapsed)
    {
        // Without tabs the earlier slot choice is dropped and panel order decides. With Boom and
        // Reverb present, Boom is on the left.
        slots = { sound, sound };
        int k = 0;
        for (int id : panelOrder)
            if (present (id) && k < 2)
                slots[(size_t) k++] = id;
    }
    // The height of the open panels and also the top of the 28 px tab strip: 454 in a rack 482
    // high.
    const int c = collapsed ? getHeight() - 28 : getHeight();
    // Seven modules leave five tabs. At a width of 400 each gets 384 / 5 = 76 px, and at 980 the
    // cap of 128 applies. The division is reached just when b exceeds 2, so it never divides by
    // zero.
    const int d = collapsed ? std::min ((getWidth() - 16) / (b - 2), 128) : 0;
    const int n = b == 1 ? 1 : 2;
    const int w = getWidth();
    int e = 8;
    for (auto& panel : modules)
    {
        const int id = panel->moduleId;
        const int s = slots[0] == id ? 0 : (slots[1] == id ? 1 : -1);
        if (present (id) && s >= 0)
        {
            panel->setBounds (s * w / n, 0, w / n, c);
            panel->setVisible (true);
            // setBounds calls resized only when the size changes, so the layout is run directly to
            // cover a panel that keeps its size.
            panel->layoutModule();
            panel->repaint();
            continue;
        }
        panel->setVisible (false);
        panel->setBounds ({});
        if (present (id))
        {
            tabs[(size_t) id] = { e, c, d, 28 };
            // The power area covers the left 26 px of the tab itself, so a hit test has to try it
            // before the tab.
            tabPowers[(size_t) id] = { e, c, 26, 28 };
            e += d;
        }
    }
    repaint();
}

void SoundPanel::resized()
{
    // Tested first because the children have rack set as well.
    if (parent != nullptr)
        layoutModule();
    else if (rack)
        layoutRack();
    else if (compact)
        layoutLaneEditor();
}

bool SoundPanel::isShort() const noexcept
{
    return parent != nullptr && getHeight() < 176;
}

// Rebuilds all rectangles from the panel's size, expanded and the module id. A control that gets
// no place keeps an empty rectangle, which tick skips and isSlider rejects.
void SoundPanel::layoutModule()
{
    const int w = getWidth(), h = getHeight();
    rects.fill ({});
    modeChip = syncToggle = more = mixRect = eqArea = {};
    power = { 10, 4, 28, 28 };
    actions = { w - 32, 4, 24, 28 };
    // Ends 4 px before the actions button: at a width of 490 it runs from 42 to 454, and the
    // button starts at 458.
    title = { 42, 4, std::max (0, w - 78), 28 };
    if (moduleId == eq)
    {
        eqArea = { 10, 40, w - 20, h - 44 };
        return;
    }
    const bool shortPanel = isShort();
    // The 4 px added in a short panel make up for the higher start, so the content ends at the
    // panel's bottom edge in both cases.
    juce::Rectangle<int> content (12, shortPanel ? 32 : 36, w - 24, h - 36 + (shortPanel ? 4 : 0));
    if (moduleId == effects || moduleId == reverb)
    {
        modeChip = content.removeFromTop (std::min (content.getHeight(), 24));
        content.removeFromTop (std::min (content.getHeight(), shortPanel ? 4 : 6));
    }
    const int toggleHeight = std::min (content.getHeight(), shortPanel ? 18 : 22);
    more = { content.getX(), content.getBottom() - toggleHeight, 54, toggleHeight };
    content.removeFromBottom (toggleHeight);
    const int mixHeight = shortPanel ? 68 : 84;
    mixRect = { content.getRight() - 66, content.getCentreY() - mixHeight / 2, 66, mixHeight };
    auto rowArea = content.withTrimmedRight (66 + 10);
    const int rows = shortPanel ? 3 : (expanded ? 5 : 3);
    const int rowHeight = std::min (rowArea.getHeight() / rows, shortPanel ? 26 : (expanded ? 24 : 34));
    // Centres the rows vertically. In a collapsed, non-short Boom panel 482 high, 424 px remain
    // for rows, three rows of 34 take 102, and the first starts at 36 + 161 = 197.
    const int top = rowArea.getY() + (rowArea.getHeight() - rowHeight * rows) / 2;
    const auto& layout = soundpanel::moduleControls (moduleId);
    const bool twoColumns = shortPanel && expanded;
    const int preDelayRow = 2;
    for (int i = 0; i < 5; ++i)
    {
        const int id = layout[(size_t) i].id;
        juce::Rectangle<int> r;
        if (twoColumns)
        {
            const int colWidth = (rowArea.getWidth() - 12) / 2;
            // Fills the left column with controls 0 to 2 and the right with 3 and 4, so control 4
            // lands in the second row on the right.
            r = { rowArea.getX() + (i / 3) * (colWidth + 12), top + (i % 3) * rowHeight, colWidth, rowHeight };
        }
        else if (i < rows)
            r = { rowArea.getX(), top + i * rowHeight, rowArea.getWidth(), rowHeight };
        // Reverb rows give up 26 px on the right for the sync toggle. In a single column all of
        // them do, so the sliders end at the same x; in two columns just the pre-delay row does.
        if (moduleId == reverb && ! r.isEmpty() && (! twoColumns || i == preDelayRow))
        {
            if (i == preDelayRow)
            {
                const int th = std::min (rowHeight, 20);
                // Taken from the full row, so it must come before the row is shortened.
                syncToggle = { r.getRight() - 21, r.getCentreY() - th / 2, 20, th };
            }
            r.removeFromRight (std::min (r.getWidth(), 26));
        }
        rects[(size_t) id] = r;
    }
    rects[(size_t) mixControl()] = mixRect;
}

int SoundPanel::mixControl() const noexcept
{
    return soundpanel::mixControlOf (moduleId);
}

juce::Colour SoundPanel::moduleColour() const
{
    if (moduleId == eq)
        return lane() != nullptr ? juce::Colour (lane()->colour) : juce::Colour (0xffe04a30);
    return soundpanel::moduleAccent (moduleId);
}

juce::Rectangle<int> SoundPanel::controlRect (int id) const
{
    // Id 0, negative ids and ids past the table give an empty rectangle, so callers can pass a hit
    // result unchecked.
    return id > 0 && id < (int) rects.size() ? rects[(size_t) id] : juce::Rectangle<int>();
}

bool SoundPanel::isSlider (int id) const
{
    const auto r = controlRect (id);
    return rack && ! r.isEmpty() && id != mixControl() && (parent == nullptr || r.getHeight() < 80);
}

// ---- menus and rooms ------------------------------------------------------------------------

void SoundPanel::showAddEffectMenu (juce::Rectangle<int> anchor)
{
    addAnchor = anchor;
    showAddEffectMenu();
}

void SoundPanel::showAddEffectMenu()
{
    const int mask = rackMask();
    const int index = controls.laneIndex();
    // An entry may be picked after the panel is gone or shows another lane. The safe pointer and
    // the captured index turn such a late pick into a no-op.
    juce::Component::SafePointer<SoundPanel> self (this);
    std::vector<InkMenu::Item> items;
    for (int id : panelOrder)
        if ((mask & (1 << soundpanel::moduleKind (id))) == 0)
            items.emplace_back (moduleName (id), [self, id, index]
                                {
                                    if (self != nullptr && self->lane() != nullptr && self->controls.laneIndex() == index)
                                        self->insertModule (id);
                                });
    if (! items.empty() && showMenu)
        showMenu (std::move (items), addAnchor);
}

void SoundPanel::showModuleMenu (juce::Rectangle<int> anchor)
{
    const Lane* l = lane();
    if (l == nullptr || (moduleId != reverb && moduleId != effects))
        return;
    const int index = controls.laneIndex();
    juce::Component::SafePointer<SoundPanel> self (this);
    // Also requires the module to be on, so a pick that arrives after it was switched off changes
    // nothing.
    auto stillShown = [self, index]
    { return self != nullptr && self->lane() != nullptr && self->controls.laneIndex() == index && self->isModuleOn (self->moduleId); };
    std::vector<InkMenu::Item> items;
    if (moduleId == reverb)
    {
        // When no preset fits, this is "Custom room", which is not the name of any preset, so no
        // entry compares equal.
        const auto current = roomName();
        for (int i = 0; i < (int) roomPresets().size(); ++i)
            items.emplace_back (roomPresets()[(size_t) i].name, [self, i, stillShown]
                                {
                                    if (stillShown())
                                        self->applyRoomPreset (i);
                                },
                                true, current == roomPresets()[(size_t) i].name);
    }
    else
        for (int i = 0; i <= maxEffectMode; ++i)
            items.emplace_back (soundpanel::effectVariantName (i), [self, i, stillShown]
                                {
                                    if (! stillShown())
                                        return;
                                    // Looks the lane up again instead of using the pointer from
                                    // when the menu opened, which may no longer be valid.
                                    self->lane()->modules.effectMode = i;
                                    self->soundEdited();
                                },
                                true, l->modules.effectMode == i);
    if (showMenu)
        showMenu (std::move (items), anchor.isEmpty() ? modeChip : anchor);
}

void SoundPanel::showEffectActions (juce::Rectangle<int> anchor)
{
    const int index = controls.laneIndex();
    const int id = moduleId;
    juce::Component::SafePointer<SoundPanel> self (this);
    std::vector<InkMenu::Item> items;
    items.emplace_back (juce::String ("Remove ") + moduleName (id), [self, id, index]
                        {
                            if (self == nullptr || self->parent == nullptr || self->lane() == nullptr
                                || self->controls.laneIndex() != index || self->parent->lane() == nullptr)
                                return;
                            // Removal goes to the root because it owns the slots and tabs. The
                            // root's lane is checked too, as its controls are separate from the
                            // child's.
                            self->parent->removeModule (id);
                        });
    if (showMenu)
        showMenu (std::move (items), anchor.isEmpty() ? actions : anchor);
}

// Compares with a small tolerance: a size of 0.6205 still counts as "Drum plate". With sync on the
// pre-delay is left out, so a room keeps its name whatever that value is.
juce::String SoundPanel::roomName() const
{
    const auto& r = controls.reverbSettings();
    for (const auto& p : roomPresets())
        if (std::abs (p.size - r.size) <= 0.001f && std::abs (p.damp - r.damp) <= 0.001f
            && std::abs (p.width - r.width) <= 0.001f && (r.sync || std::abs (p.preDelay - r.preDelay) <= 0.1f))
            return p.name;
    return "Custom room";
}

void SoundPanel::applyRoomPreset (int i)
{
    if (i < 0 || i >= (int) roomPresets().size() || lane() == nullptr)
        return;
    const auto& p = roomPresets()[(size_t) i];
    // Starts from a copy of the current settings, so sync and division survive the change of room.
    auto r = controls.reverbSettings();
    r.size = p.size;
    r.damp = p.damp;
    r.preDelay = p.preDelay;
    r.width = p.width;
    controls.setReverbSettings (r);
    reverbEdited();
}
} // namespace dusker
