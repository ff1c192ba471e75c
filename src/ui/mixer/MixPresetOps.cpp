/*
 * Puts mix presets on and off the loop, stores the current mix as a user preset, and keeps the
 * edited and own flags in step. Putting on and taking off run inside the fade callback and report
 * through onApplied; the store operations run at once and answer with their return value. The loop
 * remembers its preset only by the id in master.assist. Changes to the loop are committed before
 * the take is stored, and refreshPresetState comes last because it compares the state they leave.
 */
#include "ui/mixer/MixPresetOps.h"
#include "core/LaneFactory.h"
#include "ui/mixer/MasterLooks.h"
#include <cmath>

namespace dusker
{
namespace
{
bool near (float a, float b) noexcept
{
    return std::abs (a - b) <= 0.0001f;
}
} // namespace

// Returns a copy. Nothing comes back both when no preset is on and when the loop names a user
// preset the store no longer holds.
std::optional<mixpreset::Preset> MixPresetOps::currentPreset() const
{
    const auto& id = target.pattern().master.assist.id;
    if (id.isEmpty())
        return std::nullopt;
    if (mixpreset::isUserId (id))
    {
        if (const auto* p = store.find (mixpreset::userIdPart (id)))
            return *p;
        return std::nullopt;
    }
    const int c = juce::jlimit (0, 8, (int) mixCharacterFromId (id));
    return mixpreset::presetForCharacter ((MixCharacter) c);
}

bool MixPresetOps::mixHasMoves (const PatternModel& pattern, const MasterSettings& m)
{
    for (const auto& lane : pattern.lanes)
    {
        if (lane.role == Role::ambiance)
            continue;
        // A negative mask marks a lane whose values count without their switches. With reverb 0.3
        // and reverbOn false, a mask of -1 counts as a move, while 0 does not. A mask above 0
        // settles it at once.
        const auto& r = lane.modules;
        const bool legacy = r.insertedMask < 0;
        if (r.insertedMask > 0)
            return true;
        if ((legacy || r.eqOn)
            && (lane.eq.cutLo > 0.005f || lane.eq.cutHi > 0.005f || std::abs (lane.eq.peakG[0]) > 0.05f
                || std::abs (lane.eq.peakG[1]) > 0.05f))
            return true;
        if ((legacy || r.saturationOn) && (lane.saturate > 0.0f || lane.dust > 0.0f))
            return true;
        if ((legacy || r.reverbOn) && lane.reverb > 0.0f)
            return true;
        // These four count by their switch alone, whatever their values are.
        if (r.effectsOn || r.boomOn || r.chorusOn || r.pitchOn)
            return true;
    }
    // Bit 0x400 is cleared on both sides, so a master that differs only there counts as unchanged.
    const auto shippedMask = makeMasterLane().modules.insertedMask & ~0x400;
    if ((pattern.master.modules.insertedMask & ~0x400) != shippedMask)
        return true;
    // The master as it ships is the one the reset gives back, so a reset master has no moves.
    const auto s = shippedMaster (m);
    // Mix values count even when their switch is off, but differences up to 0.0001 are ignored.
    return m.ageOn != s.ageOn || m.glueOn != s.glueOn || m.tapeOn != s.tapeOn || m.reverbOn != s.reverbOn
           || ! near (m.ageMix, s.ageMix) || ! near (m.glueMix, s.glueMix) || ! near (m.tapeMix, s.tapeMix)
           || ! near (m.reverbMix, s.reverbMix);
}

// At most one flag ends up true: edited when the preset on no longer matches, own when no preset
// is found but the mix has moves. A matching preset clears both.
void MixPresetOps::refreshPresetState()
{
    const auto current = currentPreset();
    if (current.has_value() && ! current->matchesMix (target.pattern(), target.master()))
    {
        edited = true;
        own = false;
        return;
    }
    edited = false;
    own = ! current.has_value() && mixHasMoves (target.pattern(), target.master());
}

void MixPresetOps::putOnCharacterPreset (int character)
{
    putOnPreset (mixpreset::presetForCharacter ((MixCharacter) juce::jlimit (0, 8, character)));
}

juce::String MixPresetOps::putOnUserPreset (const juce::String& storeId)
{
    // Loads the store before looking, so the answer rests on its fresh content. An empty return
    // means the change was handed to the fade; its caption follows through onApplied.
    store.load();
    const auto* p = store.find (storeId);
    if (p == nullptr)
        return "THAT PRESET IS GONE";
    putOnPreset (*p);
    return {};
}

void MixPresetOps::putOnPreset (const mixpreset::Preset& preset)
{
    const auto name = preset.name.toUpperCase();
    // The preset is captured by value because the fade may run this after the caller's reference
    // or store pointer has gone. This object itself must still exist then.
    fade ([this, preset, name]
          {
              auto ms = target.master();
              // Works on a copy of the master, which setMaster hands back before the commit, so
              // one undo step covers lanes and master. Reaching no lane changes only the caption;
              // the step is still committed.
              const int reached = preset.applyTo (target.pattern(), ms);
              target.setMaster (ms);
              target.dropPendingPreview();
              target.commit (juce::String::fromUTF8 ("MIX PRESET \xc2\xb7 ") + name);
              target.storeCurrentTake();
              refreshPresetState();
              if (onApplied)
                  onApplied (reached <= 0 ? juce::String ("NO LANE OF THIS LOOP IT CAN REACH")
                                          : name + juce::String::fromUTF8 (" ON \xc2\xb7 LEVELS KEPT"));
          });
}

void MixPresetOps::pickNoPreset()
{
    // With no preset on there is no fade, undo step or caption.
    if (target.pattern().master.assist.id.isEmpty())
        return;
    fade ([this]
          {
              auto ms = target.master();
              mixpreset::applyNoPreset (target.pattern(), ms);
              target.setMaster (ms);
              target.dropPendingPreview();
              target.commit ("NO MIX PRESET");
              target.storeCurrentTake();
              refreshPresetState();
              if (onApplied)
                  onApplied (juce::String::fromUTF8 ("PRESET OFF \xc2\xb7 LEVELS KEPT"));
          });
}

bool MixPresetOps::setPresetAmount (float x, bool final)
{
    // Rounds to whole percent, so 0.463 becomes 0.46. While dragging, a value that rounds to the
    // current amount commits nothing; final commits regardless.
    const float amount = std::round (juce::jlimit (0.0f, 1.0f, x) * 100.0f) / 100.0f;
    auto& pattern = target.pattern();
    if (std::abs (amount - pattern.fxAmount) < 0.0001f && ! final)
        return false;
    pattern.fxAmount = amount;
    target.commit (juce::String::fromUTF8 ("AMOUNT \xc2\xb7 ") + juce::String (juce::roundToInt (amount * 100.0f)) + "%");
    return true;
}

juce::String MixPresetOps::savePresetAs (const juce::String& name, int colour)
{
    const auto* stored = store.add (mixpreset::capture (target.pattern(), target.master(), name, colour));
    if (stored == nullptr)
        return {};
    const auto upper = stored->name.toUpperCase();
    // Id, name and colour are taken from the stored entry, so the loop refers to what the store
    // really holds. A failed add has returned before the loop is touched.
    auto& choice = target.pattern().master.assist;
    choice.id = mixpreset::makeUserId (stored->id);
    choice.name = stored->name;
    choice.index = stored->colour;
    target.commit (juce::String::fromUTF8 ("SAVE MIX PRESET \xc2\xb7 ") + upper);
    target.storeCurrentTake();
    refreshPresetState();
    return "SAVED AS " + upper;
}

juce::String MixPresetOps::updateUserPreset()
{
    const auto& id = target.pattern().master.assist.id;
    if (! mixpreset::isUserId (id))
        return {};
    store.load();
    const auto part = mixpreset::userIdPart (id);
    const auto* p = store.find (part);
    if (p == nullptr)
        return {};
    // A copy, so the caption does not read through p after the overwrite. The loop itself is not
    // changed, hence no commit, but the flags must be compared with the new content.
    const auto name = p->name;
    const auto captured = mixpreset::capture (target.pattern(), target.master(), name, p->colour);
    if (store.overwrite (part, captured) != mixpreset::StoreChange::saved)
        return {};
    refreshPresetState();
    return name.toUpperCase() + " UPDATED";
}

bool MixPresetOps::renameUserPreset (const juce::String& storeId, const juce::String& name, int colour)
{
    if (store.rename (storeId, name, colour) != mixpreset::StoreChange::saved)
        return false;
    auto& choice = target.pattern().master.assist;
    // Only the preset that is on has its name and colour held in the loop; renaming another one
    // makes no undo step.
    if (choice.id == mixpreset::makeUserId (storeId))
    {
        // A blank name keeps the old one in the loop, while the colour still changes, held to 0 to
        // 7.
        if (name.trim().isNotEmpty())
            choice.name = name.trim();
        choice.index = juce::jlimit (0, 7, colour);
        target.commit ("RENAME MIX PRESET");
        target.storeCurrentTake();
        refreshPresetState();
    }
    return true;
}

juce::String MixPresetOps::remove (const juce::String& storeId)
{
    if (store.remove (storeId) != mixpreset::StoreChange::saved)
        return {};
    // The loop keeps the deleted preset's id. If it was the one on, currentPreset now finds
    // nothing and own depends on mixHasMoves.
    refreshPresetState();
    return "PRESET DELETED";
}
} // namespace dusker
