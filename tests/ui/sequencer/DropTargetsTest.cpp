// Where a dragged sound can land: the add-lane target, the targets over each visible lane
// (replace a layer, layer into the lane, load an empty lane) and the sound band's layers,
// laid out from a scene of the window's geometry.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/sequencer/SoundDropTargets.h"

using namespace dusker;
using Mode = SoundPlacement::Mode;

namespace
{
// Which layers of a lane hold a sound: bit 0 = A, 1 = B, 2 = C.
Lane laneWith (Role role, unsigned layers, const juce::String& name)
{
    auto lane = makeLane (role);
    // The target labels quote this name, as in "+ Layer into BOOM", so a test that checks such a
    // label has to pass the same text here.
    lane.customName = name;
    // Bit 0 is stored the other way round from the two others: it clears ns when it is set. So
    // 0b101 gives ns false and layerOn { false, true }, and 0b000 gives ns true with both flags
    // off.
    lane.ns = (layers & 1u) == 0;
    lane.layerOn = { (layers & 2u) != 0, (layers & 4u) != 0 };
    return lane;
}

// Row i starts at 100 + 37 * i. The zone runs from 238 to 238 + 838 = 1076, the same right edge as
// a row (24 + 1052). The literal widths in the expected tables, such as 210, 417 and 277, are
// worked out from these four numbers, so a change here has to be carried through to them.
constexpr int listTop = 100, rowPitch = 37, zoneLeft = 238, zoneWidth = 838;

// Builds the geometry that layout() reads, with one row and one steps zone for each lane of the
// pattern. The scene holds only the pattern's address, so the pattern has to outlive the scene;
// the tests declare it first. Tests that need a scrolled list, a role or a sound band change the
// returned copy before the layout.
SoundDropTargets::Scene sceneOf (const PatternModel& pattern)
{
    SoundDropTargets::Scene s;
    s.pattern = &pattern;
    s.bounds = { 0, 0, 1100, 668 };
    s.topBand = 44;
    s.laneList = { 0, listTop, 1100, 460 };
    const int n = (int) pattern.lanes.size();
    for (int i = 0; i < n; ++i)
    {
        // Rows are 33 px high at a pitch of 37, which leaves a 4 px gap between neighbours.
        s.rowBounds.push_back ({ 24, listTop + i * rowPitch, 1052, 33 });
        s.stepsBounds.push_back ({ zoneLeft, listTop + i * rowPitch, zoneWidth, 33 });
    }
    // The key sits 6 px below the place where the next row would start. With 4 lanes that is y =
    // 100 + 148 + 6 = 254. With 12 lanes it is 550, and its bottom at 572 lies past the list's
    // bottom at 560.
    s.addLaneKey = { 24, listTop + n * rowPitch + 6, 1052, 22 };
    return s;
}

// One expected target, kept flat so the tables stay short; mode, lane and layer are joined into a
// SoundPlacement for the comparison. Empty bounds are skipped only in the test of the lane rows.
// The sound band test compares the bounds in all its cases.
struct Target
{
    Mode mode;
    int lane, layer;
    juce::String label;
    juce::Rectangle<int> bounds; // empty: not checked
};
} // namespace

// The four lanes stand for the four shapes a lane can take here: one sound, all three layers, a
// gap in the middle and no sound. The order of the areas is part of the check: first the one left
// of the zone, then the zone's replace targets in layer order, then the layer target if a layer is
// free. An empty lane has a single load target over the whole row.
TEST (DropTargets, EachLaneGetsTheTargetsItsLayersAllow)
{
    PatternModel pattern;
    pattern.lanes = { laneWith (Role::kick, 0b001, "BOOM"), laneWith (Role::snare, 0b111, "CRACK"),
                      laneWith (Role::clap, 0b101, "SLAP"), laneWith (Role::perc, 0b000, "TICK") };
    SoundDropTargets layer;
    layer.layout (sceneOf (pattern));
    // There is no y for row 2, because the clap lane's targets are checked by placement and label
    // alone. Its layer target must name layer 1, the gap between A and C, and not a layer after C.
    const int y0 = listTop, y1 = listTop + rowPitch, y3 = listTop + 3 * rowPitch;
    // Two zone targets split the zone less the 4 px gap; three split it in thirds.
    const std::vector<std::vector<Target>> expected {
        { { Mode::replace, 0, 0, "Replace sound", { 24, y0, 210, 33 } },
          { Mode::replace, 0, 0, "Replace sound", { zoneLeft, y0, 417, 33 } },
          { Mode::layer, 0, 1, "+ Layer into BOOM", { zoneLeft + 421, y0, 417, 33 } } },
        { { Mode::replace, 1, 0, "Replace A", {} },
          { Mode::replace, 1, 0, "Replace A", { zoneLeft, y1, 276, 33 } },
          { Mode::replace, 1, 1, "Replace B", { zoneLeft + 280, y1, 277, 33 } },
          { Mode::replace, 1, 2, "Replace C", { zoneLeft + 561, y1, 277, 33 } } },
        { { Mode::replace, 2, 0, "Replace A", {} },
          { Mode::replace, 2, 0, "Replace A", {} },
          { Mode::replace, 2, 2, "Replace C", {} },
          { Mode::layer, 2, 1, "+ Layer into SLAP", {} } },
        { { Mode::load, 3, 0, "Load sound", { 24, y3, zoneLeft + zoneWidth - 24, 33 } } },
    };
    // The loop below indexes rows by the position in the expected table, so a wrong count has to
    // end the test here.
    ASSERT_EQ (layer.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE ("lane " + std::to_string (i));
        const auto& areas = layer.rows[i].areas;
        ASSERT_EQ (areas.size(), expected[i].size());
        EXPECT_EQ (layer.rows[i].colour, pattern.lanes[i].colour);
        for (size_t j = 0; j < areas.size(); ++j)
        {
            SCOPED_TRACE ("target " + std::to_string (j));
            const auto& want = expected[i][j];
            // The parentheses around the braces keep the preprocessor from taking the commas
            // inside them as further macro arguments.
            EXPECT_EQ (areas[j].placement, (SoundPlacement { want.mode, want.lane, want.layer }));
            EXPECT_EQ (areas[j].label, want.label);
            EXPECT_TRUE (areas[j].enabled);
            // Targets over the lane rows are not light, while those over the sound band are.
            EXPECT_FALSE (areas[j].light);
            if (! want.bounds.isEmpty())
            {
                EXPECT_EQ (areas[j].bounds, want.bounds);
            }
        }
    }
    // The pointer finds the target it is over; past the last row it is the add-lane target.
    const auto* hit = layer.targetAt ({ zoneLeft + 500, y0 + 10 });
    ASSERT_NE (hit, nullptr);
    EXPECT_EQ (hit->placement, (SoundPlacement { Mode::layer, 0, 1 }));
    ASSERT_NE (layer.targetAt (layer.addLaneArea.bounds.getCentre()), nullptr);
    EXPECT_EQ (layer.targetAt (layer.addLaneArea.bounds.getCentre())->placement.mode, Mode::newLane);
    // This point is left of the rows, which start at x = 24, and above the list, which starts at y
    // = 100, so no target may claim it.
    EXPECT_EQ (layer.targetAt ({ 5, 30 }), nullptr);
}

// The label comes from the role in the scene and the enabled state from the number of lanes. The
// cases with 11 and 12 lanes stand on either side of the limit: one more lane still fits at 11,
// and at 12 the label gives the reason for the refusal in place of the role.
TEST (DropTargets, TheAddLaneTargetNamesTheKindAndRefusesAFullRack)
{
    struct Case
    {
        const char* name;
        int lanes;
        // Without a value the label falls back to SAMPLE, so an unknown kind still leaves the
        // target enabled.
        std::optional<Role> role;
        const char* label;
        bool enabled;
    };
    const Case cases[] {
        { "a sound of known kind", 3, Role::snare, "+ ADD SNARE LANE", true },
        { "a file the probe could not tell", 3, std::nullopt, "+ ADD SAMPLE LANE", true },
        { "eleven lanes", 11, Role::ride, "+ ADD RIDE LANE", true },
        { "a full rack", 12, Role::snare, "12 lanes / remove a lane to add another", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel pattern;
        pattern.lanes.assign ((size_t) c.lanes, laneWith (Role::perc, 0b001, "P"));
        auto scene = sceneOf (pattern);
        scene.role = c.role;
        SoundDropTargets layer;
        layer.layout (scene);
        EXPECT_EQ (layer.addLaneArea.label, c.label);
        EXPECT_EQ (layer.addLaneArea.enabled, c.enabled);
        // A new lane has no index yet, so the placement carries lane -1 and layer 0. That holds
        // for the disabled target too.
        EXPECT_EQ (layer.addLaneArea.placement, (SoundPlacement { Mode::newLane, -1, 0 }));
        // The lane rows stay, even on a full rack; a disabled target takes no drop.
        EXPECT_FALSE (layer.rows.empty());
        // One line covers both outcomes: the centre of the target finds it when it is enabled and
        // yields nullptr when it is not.
        EXPECT_EQ (layer.targetAt (layer.addLaneArea.bounds.getCentre()) != nullptr, c.enabled);
    }
}

TEST (DropTargets, RowsOutsideTheLaneListGetNoTargets)
{
    PatternModel pattern;
    pattern.lanes.assign (12, laneWith (Role::perc, 0b001, "P"));
    struct Case
    {
        const char* name;
        juce::Rectangle<int> list;
        int firstRow, rowsShown;
    };
    // In the first case the list spans 123 to 323, so the key moves up to 301 and rows must end by
    // 297. Row 5 starts at 285 and keeps 12 px, which gives rows 1 to 5. In the second case the
    // list ends at 321 and the limit is 295, so row 5 keeps only 10 px and rows 0 to 4 remain.
    const Case cases[] {
        // Row 0 shows 10 px, too little; the add-lane key lies below the list and moves up to its bottom.
        { "row 0 shows 10 px", { 0, listTop + 23, 1100, 200 }, 1, 5 },
        { "row 0 shows 12 px", { 0, listTop + 21, 1100, 200 }, 0, 5 },
        { "a list 21 px high", { 0, listTop, 1100, 21 }, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto scene = sceneOf (pattern);
        scene.laneList = c.list;
        SoundDropTargets layer;
        layer.layout (scene);
        ASSERT_EQ ((int) layer.rows.size(), c.rowsShown);
        // front() on an empty vector is undefined, so the case without rows has to leave the loop
        // before the checks below.
        if (c.rowsShown == 0)
        {
            EXPECT_TRUE (layer.addLaneArea.bounds.isEmpty());
            continue;
        }
        // The first entry in rows need not be lane 0, so code that reads rows has to take the lane
        // from the placement and not from the index.
        EXPECT_EQ (layer.rows.front().areas.front().placement.lane, c.firstRow);
        EXPECT_EQ (layer.addLaneArea.bounds.getBottom(), c.list.getBottom());
        for (const auto& row : layer.rows)
        {
            EXPECT_GT (row.visible.getHeight(), 11);
            EXPECT_LE (row.visible.getBottom(), layer.addLaneArea.bounds.getY() - 4);
        }
    }
}

// The band's targets depend on the selected lane. They come in layer order, and for a free layer
// the small square target at its corner comes before the wide row target. Without a selected lane
// the band has no targets at all.
TEST (DropTargets, TheSoundBandOffersTheSelectedLanesLayers)
{
    PatternModel pattern;
    pattern.lanes = { laneWith (Role::kick, 0b101, "BOOM"), laneWith (Role::perc, 0b000, "TICK") };
    SoundDropTargets::BandSpots band;
    // Only the second corner accepts a drop, so a case with a lane selected expects one 26 px
    // target, and it is for layer 1.
    band.acceptsLayerDrop = { false, true, false };
    // The expected row tops 501, 535 and 569 lie 14 px, half of a 28 px row, above the y values
    // 515, 549 and 583. The square target is centred on the second corner rounded to (321, 549):
    // 321 - 13 = 308 and 549 - 13 = 536. The fractions are there so that the rounding is tested
    // too.
    band.blendCorner = { juce::Point<float> (320.4f, 515.0f), { 320.6f, 549.0f }, { 320.0f, 583.0f } };
    band.rowOffset = { 0.0f, 0.0f, 0.4f };
    band.layerRowCount = 2;
    struct Case
    {
        const char* name;
        int selected;
        int topBand;
        std::vector<Target> targets;
    };
    // On the empty lane the corner target reads "+ Layer into TICK", yet its mode is load, since
    // there is no sound to layer onto. With the top band at 560, the row of A ends at 529 and is
    // dropped. The row of C ends at 563 and the corner at 562, so both still show a little and
    // keep their full bounds.
    const Case cases[] {
        { "a lane with A and C",
          0,
          44,
          { { Mode::replace, 0, 0, "Replace BOOM / A", { 36, 501, 266, 28 } },
            { Mode::layer, 0, 1, "+ Layer into BOOM", { 308, 536, 26, 26 } },
            { Mode::layer, 0, 1, "+ Layer into BOOM", { 36, 569, 266, 28 } },
            { Mode::replace, 0, 2, "Replace BOOM / C", { 36, 535, 266, 28 } } } },
        { "an empty lane",
          1,
          44,
          { { Mode::load, 1, 0, "Load sound", { 36, 569, 266, 28 } },
            { Mode::load, 1, 1, "+ Layer into TICK", { 308, 536, 26, 26 } } } },
        // The band's top rows lie under the kept top band.
        { "the band half covered",
          0,
          560,
          { { Mode::layer, 0, 1, "+ Layer into BOOM", { 308, 536, 26, 26 } },
            { Mode::layer, 0, 1, "+ Layer into BOOM", { 36, 569, 266, 28 } },
            { Mode::replace, 0, 2, "Replace BOOM / C", { 36, 535, 266, 28 } } } },
        { "no lane selected", -1, 44, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto scene = sceneOf (pattern);
        scene.band = band;
        scene.selectedLane = c.selected;
        scene.topBand = c.topBand;
        SoundDropTargets layer;
        layer.layout (scene);
        ASSERT_EQ (layer.bandAreas.size(), c.targets.size());
        for (size_t j = 0; j < c.targets.size(); ++j)
        {
            SCOPED_TRACE ("target " + std::to_string (j));
            const auto& a = layer.bandAreas[j];
            const auto& want = c.targets[j];
            EXPECT_EQ (a.placement, (SoundPlacement { want.mode, want.lane, want.layer }));
            EXPECT_EQ (a.label, want.label);
            EXPECT_EQ (a.bounds, want.bounds);
            EXPECT_TRUE (a.light);
            // The 26 px square targets carry a glyph, while the wide row targets must have none.
            EXPECT_EQ (a.glyph.isNotEmpty(), a.bounds.getWidth() == 26);
        }
    }
}

// The card's text follows from its own state and from the target under its pointer, so the pattern
// is laid out once and only the card changes between cases. The table also fixes which state wins
// when several apply: loading and a problem both override the layer target that lies under the
// pointer.
TEST (DropTargets, TheCardSaysWhatADropWillDo)
{
    PatternModel pattern;
    pattern.lanes = { laneWith (Role::kick, 0b001, "BOOM") };
    SoundDropTargets layer;
    layer.layout (sceneOf (pattern));
    // The first point is at x = 838, inside the layer target that starts at 659. The second lies
    // below the list's bottom at 560, and the third is inside the 44 px chop zone.
    const juce::Point<int> overLayer { zoneLeft + 600, listTop + 10 }, nowhere { 600, 620 }, overTop { 600, 20 };
    struct Case
    {
        const char* name;
        SoundDropTargets::Card card;
        const char* title;
        const char* detail;
    };
    // When problem is set, the kind text is the message itself: the card shows it as the detail
    // and the title falls back to plain ONE-SHOT. An empty action lets the card fall back to "Add
    // as a new lane".
    auto card = [] (juce::Point<int> pointer, juce::String kind, bool analysing, bool problem, bool loading = false,
                    juce::String action = {})
    {
        SoundDropTargets::Card c;
        c.showing = true;
        c.pointer = pointer;
        c.kindText = kind;
        c.analysing = analysing;
        c.problem = problem;
        c.loading = loading;
        c.defaultAction = action;
        c.chopZone = { 0, 0, 1100, 44 };
        return c;
    };
    // A known kind is put after "ONE-SHOT / ", but "One-shot hit" already says so and must not get
    // the prefix twice. While the probe runs, LOADING takes the place of the kind, so the passed
    // "Sample" does not appear.
    const Case cases[] {
        { "probing over a layer target", card (overLayer, "Sample", true, false), "ONE-SHOT / LOADING", "+ Layer into BOOM" },
        { "a snare away from the targets", card (nowhere, "Snare", false, false), "ONE-SHOT / SNARE", "Add as a new lane" },
        { "a kind that names itself", card (nowhere, "One-shot hit", false, false), "ONE-SHOT HIT", "Add as a new lane" },
        { "a full rack", card (nowhere, "", false, false, false, "Rack full / replace or layer a sound"), "ONE-SHOT",
          "Rack full / replace or layer a sound" },
        { "the probe's message", card (overLayer, "CAN'T PREPARE THIS AUDIO FILE", false, true), "ONE-SHOT",
          "CAN'T PREPARE THIS AUDIO FILE" },
        { "over the chop zone", card (overTop, "Snare", false, false), "CHOP A BREAK", "Drop to chop this audio" },
        { "loading the dropped sample", card (overLayer, "Snare", false, false, true), "LOADING SAMPLE", "Loading sample" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        layer.card = c.card;
        EXPECT_EQ (layer.cardTitle(), c.title);
        EXPECT_EQ (layer.cardDetail(), c.detail);
    }
}

// An internal drag drops on the layer itself: only its own descriptions, only over the lanes,
// a drop on an enabled target reports its placement, the hint follows the pointer.
TEST (DropTargets, AnInternalDragDropsOnTheTargetUnderThePointer)
{
    PatternModel pattern;
    // The rack is filled to its limit so that the add-lane target is disabled, which one of the
    // cases below depends on.
    for (int i = 0; i < patternlimit::maxLanes; ++i)
        pattern.lanes.push_back (laneWith (Role::kick, 0b001, "BOOM " + juce::String (i)));
    SoundDropTargets layer;
    layer.layout (sceneOf (pattern));
    // Only drags described with this same id are taken, and only sounds with an index below 5:
    // index 2 is accepted and index 5 is refused.
    layer.followInternalDrag ("ed1", 5, 3);
    EXPECT_TRUE (layer.isVisible());
    std::vector<std::pair<int, SoundPlacement>> sounds, chops;
    // The start value is a text the layer would not send, so the first case cannot pass without
    // onHint having been called.
    juce::String hint = "unset";
    layer.onSoundDrop = [&] (int n, SoundPlacement p) { sounds.emplace_back (n, p); };
    layer.onChopDrop = [&] (int n, SoundPlacement p) { chops.emplace_back (n, p); };
    layer.onHint = [&] (const juce::String& text) { hint = text; };

    const auto replaceFirst = layer.rows.front().areas.front().bounds.getCentre();
    // This is x = 236. The row's left target ends at 24 + 210 = 234 and the zone starts at 238, so
    // the point falls in the 4 px between them.
    const auto between = juce::Point<int> (zoneLeft - 2, listTop + 5); // the gap before the zone
    const auto full = layer.addLaneArea.bounds.getCentre();
    ASSERT_FALSE (layer.addLaneArea.enabled);
    using Details = juce::DragAndDropTarget::SourceDetails;
    struct Case
    {
        const char* name;
        juce::String description;
        juce::Point<int> at;
        bool interested;
        juce::String hint;
        int sounds, chops;
    };
    const Case cases[] {
        { "a sound over replace", soundDragDescription (2, "ed1"), replaceFirst, true, "Replace sound", 1, 0 },
        { "a chop over replace", chopDragDescription (1, "ed1"), replaceFirst, true, "Replace sound", 0, 1 },
        { "over no target", soundDragDescription (2, "ed1"), between, true, "CHOOSE REPLACE, LAYER OR NEW LANE", 0, 0 },
        { "the full rack's add-lane target says why and takes nothing", soundDragDescription (2, "ed1"), full, true,
          "12 lanes / remove a lane to add another", 0, 0 },
        { "another editor's sound", soundDragDescription (2, "ed2"), replaceFirst, false, {}, 0, 0 },
        { "a sound past the list", soundDragDescription (5, "ed1"), replaceFirst, false, {}, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        sounds.clear();
        chops.clear();
        const Details details (c.description, nullptr, c.at);
        // JUCE asks this before it sends the other drag callbacks, and a target that declines gets
        // none of them. The loop does the same and goes on to the next case.
        ASSERT_EQ (layer.isInterestedInDragSource (details), c.interested);
        if (! c.interested)
            continue;
        layer.itemDragEnter (details);
        EXPECT_EQ (hint, c.hint);
        // The drop uses the same details as the enter, so the target that was hinted is also the
        // one that must be reported. Over the gap and over the disabled target neither callback
        // may fire.
        layer.itemDropped (details);
        ASSERT_EQ ((int) sounds.size(), c.sounds);
        ASSERT_EQ ((int) chops.size(), c.chops);
        // front() needs a non-empty vector, so the placement is compared only in the cases that
        // expect a drop.
        if (c.sounds + c.chops > 0)
            EXPECT_EQ ((c.sounds > 0 ? sounds : chops).front().second, (SoundPlacement { Mode::replace, 0, 0 }));
        layer.itemDragExit (details);
        EXPECT_EQ (hint, juce::String());
    }
    // The layer catches the pointer over the lanes only, and nothing once dismissed.
    EXPECT_TRUE (layer.hitTest (replaceFirst.x, replaceFirst.y));
    // This point is above the list, at y = 20. Since hitTest refuses it, JUCE passes the pointer
    // on to whatever lies beneath the layer.
    EXPECT_FALSE (layer.hitTest (500, 20));
    // This has to come last: after dismiss() the layer refuses the same point and the same
    // description that it accepted above.
    layer.dismiss();
    EXPECT_FALSE (layer.hitTest (replaceFirst.x, replaceFirst.y));
    EXPECT_FALSE (layer.isInterestedInDragSource (Details (soundDragDescription (2, "ed1"), nullptr, replaceFirst)));
    EXPECT_FALSE (layer.isVisible());
}
