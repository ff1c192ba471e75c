/*
 * Converts the roll recipe, a pattern's roll origin and the roll-with choices to session nodes and
 * back. Several default values are left out on writing, so the fallbacks in the readers must agree
 * with what the writers omit. The recipe and the roll origin share the same pair of functions for
 * the generation mode and percussion style. Numbers read as doubles pass through finiteClamped
 * before they reach the settings.
 */
#include "core/RollTree.h"
#include "core/GrooveStyle.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include "core/StyleNames.h"
#include <cmath>

namespace dusker
{
namespace
{
using namespace sessionvalue;

const juce::String percussionModeText { "percussion" };
const juce::String anyStyleText { "any" };

// The relative test allows for rounding in values such as 0.5. Against 0 it shrinks with the value
// itself, so there the tiny absolute limit decides. NaN fails both tests and so counts as
// different.
bool nearlyEqual (float a, float b)
{
    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
           || diff <= std::numeric_limits<float>::epsilon() * juce::jmax (std::abs (a), std::abs (b));
}

// These values must equal the initialisers of RollSettings. A recipe that passes is not written at
// all, so a default changed in one place only would come back as the other value.
bool isDefaultRecipe (const RollSettings& r)
{
    return r.family == 0 && r.variant == -1 && nearlyEqual (r.fills, 0.5f) && nearlyEqual (r.leanSwing, 0.0f)
           && nearlyEqual (r.leanTolva, 0.0f) && nearlyEqual (r.leanLoose, 0.0f) && nearlyEqual (r.hit, 0.0f)
           && r.colour && r.tempoLock && r.autoDucking && r.generationMode == 0 && r.percussionStyle == 0 && r.bars == 0;
}

bool hasVariant (int family, int variant)
{
    // The family is checked before styleCount is asked about it. The variant -1, which stands for
    // any style, fails here.
    return family >= 0 && family < grooveStyleCount && variant >= 0 && variant < styleCount (family);
}

StyleKey keyOf (int family, int variant)
{
    // The casts narrow to a byte without a check, so callers bring both numbers into range first.
    return { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (variant) };
}

float finiteClamped (double value, double lo, double hi, float fallback)
{
    // An infinite value gives the fallback and not the nearer limit: infinity for fills becomes
    // 0.5, not 1.
    return std::isfinite (value) ? clampedFloat (value, lo, hi, fallback) : fallback;
}
} // namespace

std::int32_t readGenStyle (const juce::ValueTree& node)
{
    int family = 0;
    return parseGrooveStyle (readText (node, ids::genStyle), family) ? family : 0;
}

void writeRollMode (juce::ValueTree& node, const RollMode& mode)
{
    // Groove mode and percussion style 0 leave no property behind.
    if (mode.generationMode == rolllimit::percussionMode)
        node.setProperty (ids::generationMode, percussionModeText, nullptr);
    if (mode.percussionStyle != 0)
        node.setProperty (ids::percussionStyle, percussionStyleId (mode.percussionStyle), nullptr);
}

RollMode readRollMode (const juce::ValueTree& node)
{
    RollMode mode;
    // Any text other than "percussion" reads as mode 0.
    mode.generationMode = readText (node, ids::generationMode) == percussionModeText ? rolllimit::percussionMode : 0;
    mode.percussionStyle = static_cast<std::uint8_t> (percussionStyleFromId (readText (node, ids::percussionStyle)));
    return mode;
}

void writeRecipe (juce::ValueTree& node, const RollSettings& r)
{
    if (isDefaultRecipe (r))
        return;
    juce::ValueTree recipe (ids::recipeType);
    recipe.setProperty (ids::genStyle, grooveStyleId (r.family), nullptr);
    // A variant the family does not have is saved as "any", just like -1.
    recipe.setProperty (ids::style, hasVariant (r.family, r.variant) ? styleId (keyOf (r.family, r.variant)) : anyStyleText,
                        nullptr);
    recipe.setProperty (ids::fills, (double) r.fills, nullptr);
    // A bar count of 0 is expressed by leaving the property out; 6 would be saved as 4.
    if (r.bars > 0)
        recipe.setProperty (ids::bars, juce::jmin (r.bars, rolllimit::maxBars), nullptr);
    recipe.setProperty (ids::leanSwing, (double) r.leanSwing, nullptr);
    recipe.setProperty (ids::leanTolva, (double) r.leanTolva, nullptr);
    recipe.setProperty (ids::leanLoose, (double) r.leanLoose, nullptr);
    recipe.setProperty (ids::hit, (double) r.hit, nullptr);
    recipe.setProperty (ids::colour, r.colour, nullptr);
    recipe.setProperty (ids::tempoLock, r.tempoLock, nullptr);
    // Saved only when off, which relies on readRecipe taking a missing value as true.
    if (! r.autoDucking)
        recipe.setProperty (ids::autoDucking, false, nullptr);
    writeRollMode (recipe, { r.generationMode, r.percussionStyle });
    node.appendChild (recipe, nullptr);
}

void readRecipe (const juce::ValueTree& node, RollSettings& r)
{
    const auto recipe = node.getChildWithName (ids::recipeType);
    // Without a recipe node the settings stay as the caller passed them, so they should hold the
    // defaults beforehand.
    if (! recipe.isValid())
        return;

    int family = 0;
    if (parseGrooveStyle (readText (recipe, ids::genStyle), family))
        r.family = family;
    // The family has to be settled first, because the style text is looked up among that family's
    // styles. "any", or a text that matches none of them, leaves -1.
    r.variant = -1;
    const auto style = readText (recipe, ids::style, anyStyleText);
    for (int variant = 0; variant < styleCount (r.family); ++variant)
        if (style == styleId (keyOf (r.family, variant)))
            r.variant = variant;

    r.fills = finiteClamped (readDouble (recipe, ids::fills, 0.5), 0.0, 1.0, 0.5f);
    r.leanSwing = finiteClamped (readDouble (recipe, ids::leanSwing, 0.0), -1.0, 1.0, 0.0f);
    r.leanTolva = finiteClamped (readDouble (recipe, ids::leanTolva, 0.0), -1.0, 1.0, 0.0f);
    r.leanLoose = finiteClamped (readDouble (recipe, ids::leanLoose, 0.0), -1.0, 1.0, 0.0f);
    r.hit = finiteClamped (readDouble (recipe, ids::hit, 0.0), -1.0, 1.0, 0.0f);
    r.colour = readBool (recipe, ids::colour, true);
    r.tempoLock = readBool (recipe, ids::tempoLock, true);
    r.autoDucking = readBool (recipe, ids::autoDucking, true);
    r.bars = readInt32 (recipe, ids::bars, 0, 0, rolllimit::maxBars);
    const auto mode = readRollMode (recipe);
    r.generationMode = mode.generationMode;
    r.percussionStyle = mode.percussionStyle;
}

void writeRollOrigin (const PatternModel& pattern, juce::ValueTree& root)
{
    if (! pattern.rollOn)
        return;
    // The stored fields are unsigned bytes, so only the upper end needs a limit. The family is
    // limited first because the number of variants depends on it.
    const int family = juce::jmin<int> (pattern.rollFamily, grooveStyleCount - 1);
    const int variant = juce::jmin<int> (pattern.rollVariant, styleCount (family) - 1);
    juce::ValueTree roll (ids::rollType);
    roll.setProperty (ids::style, styleKeyString (keyOf (family, variant)), nullptr);
    roll.setProperty (ids::fills, (double) pattern.rollFills, nullptr);
    roll.setProperty (ids::hit, (double) pattern.rollHit, nullptr);
    writeRollMode (roll, { pattern.rollMode, pattern.rollPercussion });
    root.appendChild (roll, nullptr);
}

void readRollOrigin (const juce::ValueTree& root, PatternModel& pattern)
{
    const auto roll = root.getChildWithName (ids::rollType);
    if (! roll.isValid())
        return;

    StyleKey key;
    if (! parseStyleKey (readText (roll, ids::style), key))
    {
        // An unreadable style key discards the whole roll origin, except in percussion mode, where
        // the roll is kept with a default key. Nothing in the pattern has been changed at this
        // point.
        if (readText (roll, ids::generationMode) != percussionModeText)
            return;
        key = {};
    }
    pattern.rollOn = true;
    pattern.rollFamily = key.family;
    pattern.rollVariant = key.variant;
    pattern.rollFills = finiteClamped (readDouble (roll, ids::fills, 0.5), 0.0, 1.0, 0.5f);
    pattern.rollHit = finiteClamped (readDouble (roll, ids::hit, 0.0), -1.0, 1.0, 0.0f);
    const auto mode = readRollMode (roll);
    pattern.rollMode = mode.generationMode;
    pattern.rollPercussion = mode.percussionStyle;
}

void writeRollWith (juce::ValueTree& root, const RollWithMap& rollWith)
{
    juce::ValueTree node (ids::rollWithType);
    for (const auto& [genre, keys] : rollWith)
    {
        // An entry with no key or no sources gets no node, and readRollWith would drop it as well.
        if (genre.isEmpty() || keys.isEmpty())
            continue;
        juce::ValueTree pool (ids::poolType);
        pool.setProperty (ids::genre, genre, nullptr);
        for (int i = 0; i < juce::jmin (keys.size(), rolllimit::maxRollWithSources); ++i)
        {
            juce::ValueTree kit (ids::kitType);
            kit.setProperty (ids::key, keys[i], nullptr);
            pool.appendChild (kit, nullptr);
        }
        node.appendChild (pool, nullptr);
    }
    if (node.getNumChildren() > 0)
        root.appendChild (node, nullptr);
}

void readRollWith (const juce::ValueTree& root, RollWithMap& rollWith)
{
    // Cleared before the lookup, so a session without the node ends with no choices instead of the
    // previous ones.
    rollWith.clear();
    for (const auto& pool : root.getChildWithName (ids::rollWithType))
    {
        if (! pool.hasType (ids::poolType))
            continue;
        const auto genre = readText (pool, ids::genre);
        juce::StringArray keys;
        for (const auto& kit : pool)
        {
            // The limit counts accepted keys, not nodes: the keys "a", "a", "", "b", "c", "d" give
            // "a", "b", "c".
            if (keys.size() >= rolllimit::maxRollWithSources)
                break;
            if (! kit.hasType (ids::kitType))
                continue;
            const auto key = readText (kit, ids::key);
            if (key.isNotEmpty() && ! keys.contains (key))
                keys.add (key);
        }
        // If a genre appears in two pools, the later one with usable keys replaces the earlier.
        if (genre.isNotEmpty() && ! keys.isEmpty())
            rollWith[genre] = keys;
    }
}
} // namespace dusker
