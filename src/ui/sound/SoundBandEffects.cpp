// The chop panel's "EFFECTS" tab: the look and its amount, a dial per effect inserted in the
// shown lane's rack (its first value), and the key that adds one. The band only asks: the look
// menu, the amount and opening an effect are the panel owner's to answer.
#include "core/InsertedModules.h"
#include "core/ModuleSlots.h"
#include "mix/MixCharacters.h"
#include "ui/shared/EffectCatalogue.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"

namespace dusker
{
namespace
{
// Keeps a copy of the shown lane's inserted effects and draws, labels and hit-tests the row from
// that copy. readEffects fills a Snapshot and sameEffects compares two of them. Positions run left
// to right: look, amount, the effects in rack order, then one add seat while there is room.
// Painting and hit testing both go through effectBox, effectModuleAt and addEffectPosition, so a
// key is pressed where it is drawn. setLook takes the look in from outside, while dragLookAmount
// changes the amount here first and then reports it.
const juce::Colour ink { 0xff191309 };
// Pointer travel for the full 0 to 1 sweep of the amount; a fine drag needs four times as much,
// 560.
constexpr float amountTravel = 140.0f;
constexpr int lookPosition = 0, amountPosition = 1, firstEffectPosition = 2;

// The 0..1 value of an effect's first parameter as the lane stores it.
float firstValueOf (const Lane& lane, int kind)
{
    // The spec says where the first value lives: in a module field, in a lane field, or in the EQ.
    // For the EQ, index 0 reads the low cut and other indices give 0.
    const auto& p = effectSpec (kind).params[0];
    if (p.moduleField != nullptr)
        return lane.modules.*(p.moduleField);
    if (p.laneField != nullptr)
        return lane.*(p.laneField);
    return p.eqValue == 0 ? lane.eq.cutLo : 0.0f;
}

juce::Rectangle<float> captionBox (int position)
{
    // The cells share the 48 pitch of effectBox: position 0 spans 776 to 824, centred on 800 like
    // its dial, and starts 6 below the dial's bottom edge at 567.
    return { 776.0f + 48.0f * (float) position, 573.0f, 48.0f, 11.0f };
}
} // namespace

// Appends from the count the snapshot already has and does not reset it, so s must come in with
// effectCount at 0 to hold just this lane's effects.
void SoundBand::readEffects (const Lane& lane, Snapshot& s)
{
    const auto seats = moduleSlots (lane.modules);
    const auto inserted = insertedModules (lane);
    for (auto id : seats)
    {
        if (s.effectCount == (int) s.effects.size())
            break;
        // The empty seat is tested first, so effectSpec is not asked about an id that stands for
        // no module. A seated module whose bit is missing from the mask is skipped and leaves no
        // gap in the row.
        if (id == module::emptySeat || (inserted & effectSpec (id).maskBit) == 0)
            continue;
        const auto k = (size_t) s.effectCount++;
        s.effects[k] = id;
        s.effectValues[k] = juce::jlimit (0.0f, 1.0f, firstValueOf (lane, id));
        s.effectOn[k] = moduleOnFlag (lane.modules, id);
    }
}

// Order matters, so the same effects in other seats count as a change. Entries past effectCount
// are leftovers and are not compared.
bool SoundBand::Snapshot::sameEffects (const Snapshot& o) const noexcept
{
    if (effectCount != o.effectCount)
        return false;
    for (size_t k = 0; k < (size_t) effectCount; ++k)
        if (effects[k] != o.effects[k] || effectOn[k] != o.effectOn[k] || ! juce::approximatelyEqual (effectValues[k], o.effectValues[k]))
            return false;
    return true;
}

void SoundBand::setLook (int look, float amount)
{
    // Any negative look becomes -1, so two different negative values do not cause a repaint.
    look = look < 0 ? -1 : look;
    amount = juce::jlimit (0.0f, 1.0f, amount);
    if (look == lookIndex && juce::approximatelyEqual (amount, lookAmount))
        return;
    lookIndex = look;
    lookAmount = amount;
    repaintEditorArea ({ 454, 475, 632, 135 });
}

juce::Rectangle<float> SoundBand::effectBox (int position)
{
    // Position 2, the first effect, is centred on x 896 and spans 876 to 916, which leaves 8
    // between neighbours.
    return juce::Rectangle<float> (40.0f, 40.0f).withCentre ({ 800.0f + 48.0f * (float) position, 547.0f });
}

// Gives -1 for the look, the amount, the add seat and unused positions; callers use the sign to
// tell an effect from the rest.
int SoundBand::effectModuleAt (int position) const noexcept
{
    const int k = position - firstEffectPosition;
    return laneShown && k >= 0 && k < shown.effectCount ? shown.effects[(size_t) k] : -1;
}

int SoundBand::addEffectPosition() const noexcept
{
    // With no lane shown the count is 0, so the add seat stands at position 2. A full rack gives
    // -1 and no seat.
    const int count = laneShown ? shown.effectCount : 0;
    return count < (int) shown.effects.size() ? firstEffectPosition + count : -1;
}

juce::String SoundBand::effectCaption (int position, bool hovered) const
{
    if (position == lookPosition)
        return lookIndex >= 0 ? mixCharacterLabel ((MixCharacter) lookIndex) : juce::String ("LOOK");
    // The percentage shows just while hot and with a look chosen: 0.256 reads "26%".
    if (position == amountPosition)
        return lookIndex >= 0 && hovered ? juce::String (juce::roundToInt (lookAmount * 100.0f)) + "%" : juce::String ("AMOUNT");
    const int id = effectModuleAt (position);
    if (id < 0)
        return {};
    // An effect whose value has no text keeps its short name under the pointer, so the caption
    // does not go blank.
    if (hovered)
        if (auto text = effectValueText (id, 0, shown.effectValues[(size_t) (position - firstEffectPosition)]); text.isNotEmpty())
            return text;
    return effectSpec (id).shortName;
}

SoundBand::Hit SoundBand::effectsHitAt (juce::Point<float> p) const
{
    if (effectBox (lookPosition).contains (p))
        return { lookKey, lookPosition };
    if (effectBox (amountPosition).contains (p))
        return { lookAmountDial, amountPosition };
    const int add = addEffectPosition();
    // Covers positions 2 to 5. The add seat answers with the same zone as an effect, and its
    // position is what tells them apart later.
    for (int i = firstEffectPosition; i < firstEffectPosition + 4; ++i)
        if ((effectModuleAt (i) >= 0 || i == add) && effectBox (i).contains (p))
            return { effectDial, i };
    return {};
}

// A press on the add seat reaches onOpenEffect with module -1, which is the request to add one.
// The amount dial does nothing here, as it answers to dragging.
void SoundBand::pressEffects (const Hit& h)
{
    const auto anchor = (h.zone == lookKey || h.zone == effectDial ? effectBox (h.index) : juce::Rectangle<float>()).toNearestInt();
    if (h.zone == lookKey && onLookMenu)
        onLookMenu (anchor);
    else if (h.zone == effectDial && onOpenEffect)
        onOpenEffect (effectModuleAt (h.index), anchor);
}

void SoundBand::dragLookAmount (float travel, bool fine)
{
    if (lookIndex < 0)
        return;
    // Travel is measured from the press and added to the value held then, so rounding does not
    // build up over a drag. From 0.5, a travel of 35 gives 0.75, or 0.5625 when fine.
    lookAmount = juce::jlimit (0.0f, 1.0f, dragStartValue + travel / amountTravel * (fine ? 0.25f : 1.0f));
    if (onLookAmount)
        onLookAmount (lookAmount);
    repaintEditorArea ({ 762, 479, 322, 131 });
}

void SoundBand::paintEmptySlot (juce::Graphics& g, int position, bool plus) const
{
    const auto box = effectBox (position);
    g.setColour (ink.withAlpha (0.16f));
    g.drawEllipse (box.reduced (2.0f), 1.0f);
    if (plus)
        paintPlusGlyph (g, juce::Rectangle<float> (10.0f, 10.0f).withCentre (box.getCentre()), ink.withAlpha (0.5f));
}

void SoundBand::paintEffectsRow (juce::Graphics& g) const
{
    g.setFont (fonts::tracked (10.0f, 700));
    // The effects share one zone, so the position has to match too or every dial would light at
    // once.
    auto isHot = [&] (Zone zone, int position) { return hover.zone == zone && hover.index == position; };
    auto caption = [&] (int position, float alpha, bool hot)
    {
        g.setColour (ink.withAlpha (alpha * (hot ? 1.0f : 0.72f)));
        g.drawText (effectCaption (position, hot), captionBox (position), juce::Justification::centred, false);
    };

    const bool lookHot = isHot (lookKey, lookPosition);
    if (lookIndex >= 0)
    {
        const auto box = effectBox (lookPosition);
        g.setColour (ink.withAlpha (0.18f));
        g.fillRoundedRectangle (box.translated (0.0f, 2.0f), 4.0f);
        if (paintLookPlate)
            paintLookPlate (g, box, lookIndex);
    }
    else
        paintEmptySlot (g, lookPosition, true);
    caption (lookPosition, 0.62f, lookHot);

    // A held dial stays hot when the pointer slides off it, which keeps the percentage readable
    // during the drag.
    const bool amountHot = isHot (lookAmountDial, amountPosition) || pressed.zone == lookAmountDial;
    if (lookIndex >= 0)
    {
        paintDial (g, effectBox (amountPosition), lookAmount, accent(), false, amountHot ? 1.0f : 0.0f, 0.0f, false, false);
        caption (amountPosition, 0.62f, amountHot);
    }
    else
    {
        // No plus here: without a look there is no amount to set, and dragLookAmount ignores the
        // drag.
        paintEmptySlot (g, amountPosition, false);
        caption (amountPosition, 0.21f, false);
    }

    for (int k = 0; k < (laneShown ? shown.effectCount : 0); ++k)
    {
        const int position = firstEffectPosition + k;
        const bool hot = isHot (effectDial, position);
        const bool on = shown.effectOn[(size_t) k];
        // An effect that is switched off keeps its value and its place; its colour and caption
        // fade.
        paintDial (g, effectBox (position), shown.effectValues[(size_t) k], on ? accent() : ink.withAlpha (0.14f), false,
                   hot ? 1.0f : 0.0f, 0.0f, false, false);
        caption (position, on ? 0.62f : 0.35f, hot);
    }
    if (const int add = addEffectPosition(); add >= 0)
        paintEmptySlot (g, add, true);
}
} // namespace dusker
