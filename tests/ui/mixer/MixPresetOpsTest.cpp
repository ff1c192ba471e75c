// The mix preset operations on a live processor: factory presets put on and taken off with
// their undo labels and captions, the amount's rounding, own presets saved, renamed, updated
// and deleted in a store file of their own, and what counts as effects of one's own.
#include "../editor/EditorRig.h"
#include "core/LaneFactory.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/mixer/MixPresetOps.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Ties the operations to a live processor with the first kit loaded. The members are initialised
// in the order they are declared, and each takes what stands above it: the target needs the rig's
// processor, the store its folder, and the operations need both. Moving one up would hand over
// something not yet built.
struct PresetRig
{
    PresetRig()
    {
        EXPECT_TRUE (rig.loadFirstKit());
        ops.onApplied = [this] (const juce::String& c) { caption = c; };
    }
    // Needs at least one recorded step, since the newest entry is dereferenced without a check.
    juce::String newestLabel() const { return fieldsOf (*rig.processor).undoHistory.newest()->label; }
    // Returns copies, so levels taken before an operation can be compared with those after it.
    std::vector<float> levels() const
    {
        std::vector<float> out;
        for (const auto& lane : fieldsOf (*rig.processor).pattern.lanes)
            out.push_back (lane.level);
        return out;
    }
    test::EditorRig rig;
    ProcessorMixTarget target { *rig.processor };
    mixpreset::Store store { rig.root.root().getChildFile ("Mix presets.json") };
    // The loop is stopped: a faded change applies at once.
    MixPresetOps ops { target, store, [] (std::function<void()> action) { action(); } };
    juce::String caption;
};
} // namespace

TEST (MixPresetOps, FactoryPresetOnAndOffKeepsLevels)
{
    PresetRig r;
    auto& p = *r.rig.processor;
    const auto levels = r.levels();
    const auto name = mixCharacterLabel (character::dusty).toUpperCase();
    r.ops.putOnCharacterPreset (character::dusty);
    // The bytes c2 b7 are the UTF-8 form of the middle dot. They go through `fromUTF8` because a
    // plain `juce::String` literal is meant for ASCII.
    EXPECT_EQ (r.newestLabel(), juce::String::fromUTF8 ("MIX PRESET \xc2\xb7 ") + name);
    EXPECT_EQ (r.caption, name + juce::String::fromUTF8 (" ON \xc2\xb7 LEVELS KEPT"));
    EXPECT_EQ (fieldsOf (p).pattern.master.assist.id, mixCharacterId (character::dusty));
    // Compared exactly, without tolerance: putting a preset on must leave the levels untouched,
    // not merely close.
    EXPECT_EQ (r.levels(), levels);
    EXPECT_FALSE (r.ops.presetEdited());
    EXPECT_FALSE (r.ops.ownEffects());

    // The same preset again changes nothing, so it records no step.
    const auto revision = fieldsOf (p).undoHistory.revision;
    r.ops.putOnCharacterPreset (character::dusty);
    EXPECT_EQ (fieldsOf (p).undoHistory.revision, revision);

    // Written past the operations, so the edited state is stale until `refreshPresetState`
    // compares the mix again.
    fieldsOf (p).pattern.lanes[0].saturate = 0.9f;
    r.ops.refreshPresetState();
    EXPECT_TRUE (r.ops.presetEdited());

    r.ops.pickNoPreset();
    EXPECT_EQ (r.newestLabel(), "NO MIX PRESET");
    EXPECT_EQ (r.caption, juce::String::fromUTF8 ("PRESET OFF \xc2\xb7 LEVELS KEPT"));
    EXPECT_TRUE (fieldsOf (p).pattern.master.assist.id.isEmpty());
    EXPECT_EQ (r.levels(), levels);
}

TEST (MixPresetOps, AmountRoundsToHundredthsAndRecordsOnlyChanges)
{
    PresetRig r;
    auto& p = *r.rig.processor;
    // 0.504 is rounded to 0.50 before it is stored, and the label shows the stored value as 50%.
    // The return value tells whether a step was recorded.
    EXPECT_TRUE (r.ops.setPresetAmount (0.504f, false));
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.fxAmount, 0.5f);
    EXPECT_EQ (r.newestLabel(), juce::String::fromUTF8 ("AMOUNT \xc2\xb7 50%"));
    EXPECT_FALSE (r.ops.setPresetAmount (0.5f, false)) << "the same amount during a drag records nothing";
    EXPECT_TRUE (r.ops.setPresetAmount (0.5f, true)) << "the final call records again";
    // 0.333 becomes 0.33, so label and sound agree on 33%.
    EXPECT_TRUE (r.ops.setPresetAmount (0.333f, true));
    EXPECT_EQ (r.newestLabel(), juce::String::fromUTF8 ("AMOUNT \xc2\xb7 33%"));
}

TEST (MixPresetOps, OwnPresetSavedRenamedUpdatedAndDeleted)
{
    PresetRig r;
    auto& p = *r.rig.processor;
    // Every rack as it was before modules could be inserted, with nothing set.
    for (auto& lane : fieldsOf (p).pattern.lanes)
    {
        // A kit can bring effects of its own, so each lane is emptied first; otherwise there might
        // be something to save from the start.
        lane.modules = SoundModules {};
        lane.eq = LaneEQ {};
        lane.saturate = lane.dust = lane.reverb = 0.0f;
    }
    r.ops.refreshPresetState();
    EXPECT_FALSE (r.ops.canSave()) << "nothing of one's own yet";
    // This single value is what turns the mix from nothing to save into effects of one's own.
    fieldsOf (p).pattern.lanes[0].saturate = 0.4f;
    r.ops.refreshPresetState();
    EXPECT_TRUE (r.ops.ownEffects());

    EXPECT_EQ (r.ops.savePresetAs ("Warm one", 2), "SAVED AS WARM ONE");
    EXPECT_EQ (r.newestLabel(), juce::String::fromUTF8 ("SAVE MIX PRESET \xc2\xb7 WARM ONE"));
    ASSERT_EQ (r.store.presets().size(), 1u);
    // Copied rather than referred to, as the id is still used after the preset has been removed
    // from the list.
    const auto id = r.store.presets()[0].id;
    // The pattern does not hold the store's bare id but the form that `makeUserId` gives it, while
    // the operations below take the bare one.
    EXPECT_EQ (fieldsOf (p).pattern.master.assist.id, mixpreset::makeUserId (id));
    // A second store opened on the same file finds the preset, which shows that saving wrote it to
    // disk and not just to memory.
    EXPECT_EQ (mixpreset::Store (r.rig.root.root().getChildFile ("Mix presets.json")).presets().size(), 1u);

    // The name is trimmed and keeps its case; captions put it in capitals. Colour 9 becomes 7, so
    // it is held at the last colour here, where wrapping would have given 1.
    EXPECT_TRUE (r.ops.renameUserPreset (id, "  Warmer ", 9));
    EXPECT_EQ (fieldsOf (p).pattern.master.assist.name, "Warmer");
    EXPECT_EQ (fieldsOf (p).pattern.master.assist.index, 7);
    EXPECT_EQ (r.newestLabel(), "RENAME MIX PRESET");
    EXPECT_FALSE (r.ops.renameUserPreset ("missing", "X", 1));

    fieldsOf (p).pattern.lanes[0].saturate = 0.8f;
    r.ops.refreshPresetState();
    EXPECT_TRUE (r.ops.presetEdited());
    const auto revision = fieldsOf (p).undoHistory.revision;
    EXPECT_EQ (r.ops.updateUserPreset(), "WARMER UPDATED");
    EXPECT_EQ (fieldsOf (p).undoHistory.revision, revision) << "an update records no step";

    EXPECT_EQ (r.ops.remove (id), "PRESET DELETED");
    EXPECT_TRUE (r.store.presets().empty());
    EXPECT_EQ (fieldsOf (p).pattern.master.assist.id, mixpreset::makeUserId (id)) << "the loop's choice stays";
    // The loop still names the deleted preset, so asking for it must end in a message and not in a
    // lookup that assumes it exists.
    EXPECT_EQ (r.ops.putOnUserPreset (id), "THAT PRESET IS GONE");
}

TEST (MixPresetOps, WhatCountsAsEffectsOfOnesOwn)
{
    struct Case
    {
        const char* name;
        std::function<void (PatternModel&, MasterSettings&)> change;
        bool moves;
    };
    // A change counts when it shapes the sound beyond the defaults: switching tape off or adding a
    // reverb send does. The limiter does not, and neither does the same send of 0.2 once the
    // lane's role is ambiance.
    const Case cases[] = {
        { "every rack at its default", [] (PatternModel&, MasterSettings&) {}, false },
        { "the master reset as shipped", [] (PatternModel&, MasterSettings& m) { m = shippedMaster (m); }, false },
        { "only the limiter changed", [] (PatternModel&, MasterSettings& m) { m.limiterMix = 0.4f; }, false },
        { "tape switched off", [] (PatternModel&, MasterSettings& m) { m.tapeOn = false; }, true },
        { "a lane's reverb send", [] (PatternModel& p, MasterSettings&) { p.lanes[0].reverb = 0.2f; }, true },
        { "an ambiance lane's send", [] (PatternModel& p, MasterSettings&)
          {
              p.lanes[0].role = Role::ambiance;
              p.lanes[0].reverb = 0.2f;
          },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel pattern;
        pattern.lanes = { makeLane (Role::kick) };
        pattern.lanes[0].modules = SoundModules {};
        // The mask is cleared as well, so the lane starts with no module inserted whatever a new
        // `SoundModules` holds.
        pattern.lanes[0].modules.insertedMask = 0;
        pattern.master = makeMasterLane();
        MasterSettings m;
        // The change comes after the neutral mix is complete, so each case differs from it in that
        // one respect. The master settings are passed beside the pattern, which is why a case can
        // alter either.
        c.change (pattern, m);
        EXPECT_EQ (MixPresetOps::mixHasMoves (pattern, m), c.moves);
    }
}
