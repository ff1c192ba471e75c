/*
 * Applies the editor's roll settings to the processor's recipe and tells the editor what to
 * refresh. Setters that take a value leave without a step if it is already in place; otherwise
 * they write the change first and fire the refresh hooks after it, so listeners read the new
 * state. Recipe edits go through commit, while new sounds, colour and the roll-with list have
 * processor calls of their own. Knob moves enter by amountChanged, which picks a plug-in parameter
 * or setRollAmount. The roll-with choice travels as string keys, which rollWithEntries turns into
 * display items.
 */
#include "ui/generator/RollSettingsOps.h"
#include "core/GrooveStyle.h"
#include "core/RoleTables.h"
#include "grooves/StyleCatalogue.h"
#include "processor/GenerationStyleId.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/LoopRoller.h"
#include "core/StyleNames.h"
#include "ui/generator/RollCaptions.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// The tolerance is relative with a floor of 1: between -1 and 1 the allowed gap is about 1.2e-7,
// while around 200 it grows to about 2.4e-5.
bool nearlyEqual (float a, float b) noexcept
{
    return std::abs (a - b) <= 1.1920929e-7f * std::max ({ 1.0f, std::abs (a), std::abs (b) });
}

// Text that is no role id, or a role whose group is negative, adds nothing, so the counts can
// total less than the number of sounds.
void countRole (RollWithItem& item, const juce::String& roleText)
{
    Role role = Role::kick;
    if (roleFromId (roleText, role))
        if (const int slot = roleGroupOf (role); slot >= 0)
            ++item.counts[(size_t) slot];
}

} // namespace

juce::String rollWithKey (const LibraryKit& kit)
{
    return libraryKey (kit.packId, kit.kitId);
}

void RollSettingsOps::commit (const juce::String& label, const std::function<void (RollSettings&)>& change)
{
    p.changeRollRecipe (label, change);
}

// Out-of-range input is repaired, not refused: the family is clamped to the nearest end of the
// list and a variant the family lacks becomes -1. Picking the current genre again does nothing,
// except in percussion mode, where the same family and variant still switch the mode back.
void RollSettingsOps::setGenre (int family, int variant)
{
    family = std::clamp (family, 0, grooveStyleCount - 1);
    if (variant < 0 || variant >= styleCount (family))
        variant = -1;
    const auto& s = p.getRollRecipe();
    const bool percussion = s.generationMode == rolllimit::percussionMode;
    if (! percussion && s.family == family && s.variant == variant)
        return;
    call (hooks.clearEditedMark);
    // Decided while s still holds the old genre. Entering family 6 from another family or from
    // percussion mode sets four bars; changing the variant inside family 6 keeps the current
    // length.
    const bool toTrap = family == 6 && (percussion || s.family != 6);
    // The change is made on a copy because the undo label is built from the finished settings,
    // before they are applied.
    auto next = s;
    next.family = family;
    next.variant = variant;
    next.generationMode = 0;
    if (toTrap)
        next.bars = 4;
    commit (nextRollLine (next), [&next] (RollSettings& r) { r = next; });
    call (hooks.settingsChanged);
    call (hooks.refreshMachineBand);
    call (hooks.refreshPanels);
}

// Mode and style change in one commit, so going from a genre to percussion is a single step.
// Family and variant are left as they were in the recipe.
void RollSettingsOps::setPercussionStyle (int style)
{
    const auto& s = p.getRollRecipe();
    if (s.generationMode == rolllimit::percussionMode && s.percussionStyle == style)
        return;
    call (hooks.clearEditedMark);
    const int stored = style >= 0 && style < rolllimit::percussionStyleCount ? style : rolllimit::percussionStyleCount - 1;
    const auto name = style == 0 ? juce::String ("ANY FEEL")
                                 : juce::String (percussionStyleName (style > 28 ? 0 : style)).toUpperCase();
    commit ("PERCUSSION / " + name, [stored] (RollSettings& r) {
        r.generationMode = rolllimit::percussionMode;
        r.percussionStyle = (std::uint8_t) stored;
    });
    call (hooks.settingsChanged);
    call (hooks.refreshMachineBand);
}

// Steps through percussion styles in percussion mode and through genres otherwise, wrapping at
// both ends.
void RollSettingsOps::cyclePercussionStyle (int step)
{
    const auto& s = p.getRollRecipe();
    if (s.generationMode == rolllimit::percussionMode)
    {
        const auto* at = std::find (std::begin (percussionCycle), std::end (percussionCycle), (int) s.percussionStyle);
        // A style that is not in the cycle counts as position 0, so a step of 1 from it lands on
        // style 18.
        const int i = at == std::end (percussionCycle) ? 0 : (int) (at - std::begin (percussionCycle));
        // The second remainder keeps the index from going negative: at position 0 a step of -1
        // gives -1, plus 13 is 12, which is style 28.
        setPercussionStyle (percussionCycle[((i + step) % 13 + 13) % 13]);
        return;
    }
    const int family = genreGroupOf (s.family);
    const auto* at = std::find (std::begin (genreCycle), std::end (genreCycle), family);
    const int i = at == std::end (genreCycle) ? 0 : (int) (at - std::begin (genreCycle));
    setGenre (genreCycle[((i + step) % 5 + 5) % 5], -1);
}

// Handles the amounts stored in the recipe. The three that are plug-in parameters fall to the
// default case and are ignored here; amountChanged routes them elsewhere.
void RollSettingsOps::setRollAmount (int which, float value)
{
    auto next = p.getRollRecipe();
    float* field = nullptr;
    switch (which)
    {
        case rollamount::fills: field = &next.fills; value = std::clamp (value, 0.0f, 1.0f); break;
        case rollamount::leanSwing: field = &next.leanSwing; break;
        case rollamount::leanTolva: field = &next.leanTolva; break;
        case rollamount::leanLoose: field = &next.leanLoose; break;
        case rollamount::hit: field = &next.hit; break;
        default: return;
    }
    if (which != rollamount::fills)
        value = std::clamp (value, -1.0f, 1.0f);
    // Infinities were already clamped to a bound, so the finite test is there for NaN, which
    // std::clamp lets through.
    if (! std::isfinite (value) || nearlyEqual (*field, value))
        return;
    *field = value;
    // The label is empty here, unlike in the other commits.
    commit ({}, [&next] (RollSettings& r) { r = next; });
    call (hooks.settingsChanged);
}

void RollSettingsOps::setRollBars (int bars)
{
    bars = std::clamp (bars, 1, rolllimit::maxBars);
    if (bars == p.getRollRecipe().bars)
        return;
    call (hooks.clearEditedMark);
    commit ("GENERATE " + juce::String (bars) + (bars == 1 ? " BAR" : " BARS"), [bars] (RollSettings& r) { r.bars = bars; });
    call (hooks.settingsChanged);
    call (hooks.refreshMachineBand);
}

// Does nothing while the clock follows the host.
void RollSettingsOps::toggleTempoLock()
{
    if (p.getClock().followHost.load())
        return;
    const bool locked = ! p.getRollRecipe().tempoLock;
    commit (locked ? "KEEP TEMPO" : "VARY TEMPO", [locked] (RollSettings& r) { r.tempoLock = locked; });
    call (hooks.tempoDisplayChanged);
    call (hooks.settingsChanged);
}

void RollSettingsOps::setNewSounds (bool on)
{
    if (p.getVarySounds() == on)
        return;
    p.setVarySounds (on);
    call (hooks.tempoDisplayChanged);
    call (hooks.settingsChanged);
}

void RollSettingsOps::setRollColour (bool on)
{
    if (p.getRollRecipe().colour == on)
        return;
    p.setRollColour (on);
    call (hooks.refreshMixerDeck);
}

void RollSettingsOps::toggleAutoDucking()
{
    const bool on = ! p.getRollRecipe().autoDucking;
    commit (on ? "AUTO DUCKING ON" : "AUTO DUCKING OFF", [on] (RollSettings& r) { r.autoDucking = on; });
    call (hooks.pickerChanged);
    call (hooks.settingsChanged);
}

const char* RollSettingsOps::knobParameter (int index) noexcept
{
    return index == rollamount::density ? paramid::density
         : index == rollamount::ghosts  ? paramid::ghosts
         : index == rollamount::weird   ? paramid::weird
                                        : nullptr;
}

// The value comes in plain units, as the knob shows it. Hosts take parameters as 0 to 1, hence the
// conversion, and the gesture pair lets a host record the move as one complete touch.
void RollSettingsOps::amountChanged (int index, float value)
{
    const char* id = knobParameter (index);
    if (id == nullptr)
    {
        // setRollAmount fires settingsChanged itself, and only on a real change, so this path must
        // return before the calls below.
        setRollAmount (index, value);
        return;
    }
    if (auto* param = p.getParameterState().getParameter (id))
    {
        param->beginChangeGesture();
        param->setValueNotifyingHost (param->convertTo0to1 (value));
        param->endChangeGesture();
    }
    call (rememberRollKnobs);
    call (hooks.settingsChanged);
}

// Returns plain units, matching what amountChanged accepts. A parameter that cannot be found falls
// through to 0.
float RollSettingsOps::amountDefault (int index) const
{
    const char* id = knobParameter (index);
    if (id != nullptr)
        if (auto* param = dynamic_cast<juce::RangedAudioParameter*> (p.getParameterState().getParameter (id)))
            return param->convertFrom0to1 (param->getDefaultValue());
    return index == rollamount::fills ? 0.5f : 0.0f;
}

bool RollSettingsOps::selectKitOfPack (const juce::String& packId)
{
    const auto& kits = p.getLibrary().getKits();
    if (p.currentKitIndex() >= 0 || kits.empty())
        return false;
    const auto row = std::find_if (kits.begin(), kits.end(), [&packId] (const LibraryKit& k) { return k.packId == packId; });
    if (row == kits.end())
        return false;
    // The processor addresses kits by their position in getKits, so the iterator is turned into an
    // index.
    if (! p.chooseKitOnLanes ((int) (row - kits.begin())))
        return false;
    call (hooks.refreshSequencer);
    call (hooks.refreshPanels);
    return true;
}

// The sources in use may be ones the user never picked; those come back as an empty list, which
// the shelf shows as "ANY KIT".
juce::StringArray RollSettingsOps::chosenRollKeys() const
{
    const auto scope = p.soundSourcesFor (p.getRollRecipe());
    return scope.userChosen ? scope.entries : juce::StringArray();
}

// A key can outlive what it names, and collections without sounds are not listed, so both branches
// fall back to the key's own text: "collection:Night" gives "Night".
juce::String RollSettingsOps::displayNameOf (const juce::String& key)
{
    if (key.startsWith ("collection:"))
    {
        for (const auto& c : collectionRollWithEntries())
            if (c.id == key)
                return c.name;
        return key.fromFirstOccurrenceOf ("collection:", false, false);
    }
    for (const auto& kit : p.getLibrary().getKits())
        if (rollWithKey (kit) == key)
            return kit.kitName;
    return key.fromLastOccurrenceOf (":", false, false);
}

void RollSettingsOps::toggleRollWith (const juce::String& key)
{
    auto chosen = chosenRollKeys();
    const auto name = displayNameOf (key);
    // Removal is tested before the limit, so a source can still be taken out when the choice is
    // full.
    if (chosen.contains (key))
    {
        chosen.removeString (key);
        setRollWith (chosen, "TAKE " + name + " OUT OF THE ROLL");
    }
    else if (chosen.size() < rolllimit::maxRollWithSources)
    {
        chosen.add (key);
        setRollWith (chosen, "ROLL WITH " + name);
    }
    else if (hooks.caption)
        hooks.caption ("THREE ALREADY / TAKE ONE OUT FIRST");
}

void RollSettingsOps::setRollWith (const juce::StringArray& keys, const juce::String& label)
{
    // Empty keys, repeats and anything past the limit are dropped; the first ones win and their
    // order is kept.
    juce::StringArray kept;
    for (const auto& k : keys)
        if (k.isNotEmpty() && ! kept.contains (k) && kept.size() < rolllimit::maxRollWithSources)
            kept.add (k);
    // The choice is stored for each generation style, so it is compared and written under the
    // current style's id. The comparison includes order, so the same keys rearranged count as a
    // change.
    const auto id = generationStyleId (p.getRollRecipe());
    if (kept == p.rollWithEntries (id))
        return;
    // The entries must be in place before the step is recorded, or the step would hold the old
    // choice.
    p.setRollWithEntries (id, kept);
    p.edit (label.toUpperCase()).record();
    call (hooks.settingsChanged);
    call (hooks.refreshRollWith);
}

RollWithItem RollSettingsOps::rollWithEntryForKit (const LibraryKit& kit) const
{
    RollWithItem item;
    item.id = rollWithKey (kit);
    item.name = kit.kitName;
    int genre = 0;
    // The colour follows the first listed genre only; a kit with no genre, or one that does not
    // parse, gets the accent colour.
    item.colour = ! kit.genres.isEmpty() && parseGrooveStyle (kit.genres[0], genre) ? grooveStyleColour (genre)
                                                                                     : genreAccentColour();
    // Each role key adds one, so roles that share a group add up in one slot.
    if (const auto* packKit = p.getLibrary().findPackKit (kit.packId, kit.kitId))
        for (const auto& role : packKit->samplesByRole.getAllKeys())
            countRole (item, role);
    return item;
}

std::vector<RollWithItem> RollSettingsOps::collectionRollWithEntries()
{
    std::vector<RollWithItem> out;
    p.getSavedSounds().reloadIfChanged();
    const auto collections = p.getSavedSounds().collections;
    for (const auto& c : collections)
    {
        const auto sounds = p.collectionSounds (c.id);
        if (sounds.isEmpty())
            continue;
        RollWithItem item;
        item.id = "collection:" + c.id;
        item.name = c.name;
        item.isCollection = true;
        // A sound is "pack:sample", split at the first colon so the sample part may contain
        // colons: "a:b:c" is sample "b:c" of pack "a". Sounds not found in the library are not
        // counted.
        for (const auto& sound : sounds)
            if (const auto* s = p.getLibrary().findPackSample (sound.upToFirstOccurrenceOf (":", false, false),
                                                          sound.fromFirstOccurrenceOf (":", false, false)))
                countRole (item, s->role);
        // The unsigned cast keeps the remainder in 0 to 3 even for a negative hash; -1 becomes
        // index 3. The same name gives the same colour each time.
        const auto hash = (std::uint64_t) c.name.hashCode64();
        item.colour = grooveStyleColour (genreCycle[hash % 4u]);
        out.push_back (std::move (item));
    }
    return out;
}

// Items follow the order of the keys, and a key that matches nothing is left out.
std::vector<RollWithItem> RollSettingsOps::rollWithEntries (const juce::StringArray& keys)
{
    std::vector<RollWithItem> out;
    std::vector<RollWithItem> collections;
    bool collectionsRead = false;
    for (const auto& key : keys)
    {
        if (key.startsWith ("collection:"))
        {
            // Reading collections reloads saved sounds and looks up their samples, so it happens
            // once, at the first collection key.
            if (! std::exchange (collectionsRead, true))
                collections = collectionRollWithEntries();
            for (const auto& c : collections)
                if (c.id == key)
                    out.push_back (c);
            continue;
        }
        for (const auto& kit : p.getLibrary().getKits())
            if (rollWithKey (kit) == key)
            {
                out.push_back (rollWithEntryForKit (kit));
                break;
            }
    }
    return out;
}

// Chosen keys come first, then the genre's kits that are not among them.
std::vector<RollWithItem> RollSettingsOps::genreKitEntries (const juce::StringArray& chosen)
{
    auto keys = chosen;
    for (const auto& k : p.kitsForGenre (p.getRollRecipe()))
        keys.addIfNotAlreadyThere (k);
    return rollWithEntries (keys);
}
} // namespace dusker
