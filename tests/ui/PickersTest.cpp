/*
 * Checks the rows that the two picker builders produce, without opening a menu. The builders turn
 * a current choice and a callback into a list of items, and the tests compare labels, separators
 * and selection, then call a row's action to see what reaches the callback. Rows are found by
 * position where order matters and by label otherwise.
 */
#include "core/RoleTables.h"
#include "ui/toolkit/Pickers.h"
#include <gtest/gtest.h>

using namespace dusker;
using Item = InkMenu::Item;

namespace
{
// Joining the labels into one string lets a single comparison cover both the texts and their
// order.
juce::StringArray labels (const std::vector<Item>& items)
{
    juce::StringArray out;
    for (const auto& i : items) out.add (i.text);
    return out;
}

// Returns a reference into the caller's list, so the list must outlive it.
const Item& rowNamed (const std::vector<Item>& items, const juce::String& text)
{
    for (const auto& i : items)
        if (i.text == text) return i;
    // Static, so that the reference stays valid after the return. The failure is recorded, but the
    // test goes on with this empty row.
    static const Item none;
    ADD_FAILURE() << "no row " << text;
    return none;
}
} // namespace

TEST (Pickers, DrumPartsInTheirGroups)
{
    // Starts as a different role from the one picked below, so an action that did nothing would
    // show.
    Role picked = Role::kick;
    const auto items = partItems (Role::closedHat, [&] (Role r) { picked = r; });
    EXPECT_EQ (labels (items).joinIntoString (","),
               "KICK,SNARE,CLOSED HAT,OPEN HAT,RIDE,CRASH,TOM,SHAKER,PERCUSSION,RIM,CLAP,COWBELL,FX,AMBIANCE");
    std::vector<int> separators;
    for (int i = 0; i < (int) items.size(); ++i)
        if (items[(size_t) i].separatorBefore) separators.push_back (i);
    // Lines are drawn before SHAKER, FX and AMBIANCE.
    EXPECT_EQ (separators, std::vector<int> ({ 7, 12, 13 }));
    EXPECT_TRUE (items[2].selected);
    EXPECT_FALSE (items[0].selected);
    EXPECT_EQ (items[8].colour.getARGB(), roleColour (Role::perc));
    items[9].action();
    EXPECT_EQ (picked, Role::rim);
}

TEST (Pickers, SoundKindsUnderTheirParts)
{
    int picked = -1;
    // The kind 12 is the pedal hat, and the flag adds the final row that leaves the choice open.
    const auto items = kindItems (12, true, [&] (int k) { picked = k; });
    EXPECT_EQ (labels (items).joinIntoString (","),
               "KICK,SNARE,CLOSED HAT,OPEN HAT,RIDE,CRASH,TOM,SHAKER,PERCUSSION,RIM,CLAP,COWBELL,FX,AMBIANCE,NOT A HIT,LET TOLVA DECIDE");
    struct Case { const char* part; const char* kinds; };
    // A part's own name needn't come first among its kinds: PERCUSSION is last in its list, and
    // NOT A HIT has no kind of that name.
    const Case cases[] = { { "KICK", "KICK,808" }, { "SNARE", "SNARE,GHOST SNARE,BRUSH SNARE,SNARE ROLL" },
                           { "CLOSED HAT", "CLOSED HAT,PEDAL HAT" }, { "OPEN HAT", "OPEN HAT" }, { "RIDE", "RIDE,RIDE BELL" },
                           { "CRASH", "CRASH,SPLASH,CHINA" }, { "TOM", "TOM,FLOOR TOM" },
                           { "SHAKER", "SHAKER,MARACAS,CABASA,TAMBOURINE,GUIRO,RATTLE" },
                           { "PERCUSSION", "CONGA,BONGO,DJEMBE,TIMBALE,TABLA,CAJON,PERCUSSION" }, { "RIM", "RIM,STICK" },
                           { "CLAP", "CLAP,SNAP" }, { "COWBELL", "COWBELL,WOODBLOCK,CLAVE,AGOGO,TRIANGLE,BELL" },
                           { "FX", "CHIMES,RISER,REVERSE,IMPACT,FX,TEXTURE,VINYL,VOX" }, { "AMBIANCE", "AMBIANCE" },
                           { "NOT A HIT", "LOOP,MELODIC" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.part);
        EXPECT_EQ (labels (rowNamed (items, c.part).children).joinIntoString (","), c.kinds);
        EXPECT_TRUE (rowNamed (items, c.part).isSubmenuRow());
    }
    // Pedal hat: its part and its row are both selected.
    EXPECT_TRUE (rowNamed (items, "CLOSED HAT").selected);
    EXPECT_TRUE (rowNamed (items, "CLOSED HAT").children[1].selected);
    EXPECT_FALSE (rowNamed (items, "KICK").selected);
    EXPECT_TRUE (rowNamed (items, "SHAKER").separatorBefore);
    EXPECT_TRUE (rowNamed (items, "NOT A HIT").separatorBefore);
    EXPECT_TRUE (items.back().separatorBefore);
    EXPECT_FALSE (items.back().selected);
    // Row 6 is the PERCUSSION kind inside the part of the same name, and it reports the kind's
    // number, not its position.
    rowNamed (items, "PERCUSSION").children[6].action();
    EXPECT_EQ (picked, 33);
    items.back().action();
    // The final row reports 0, the value used for an undecided kind.
    EXPECT_EQ (picked, 0);
}

TEST (Pickers, LoopAndUnknownSelectNoPart)
{
    for (int kind : { 0, 48 })
    {
        SCOPED_TRACE (kind);
        // No action is called in this test, so an empty callback will do.
        const auto items = kindItems (kind, false, {});
        for (const auto& row : items)
            if (row.text != "NOT A HIT") EXPECT_FALSE (row.selected) << row.text;
        // 48 is LOOP, the first child; 0 must not select it.
        EXPECT_EQ (rowNamed (items, "NOT A HIT").children[0].selected, kind == 48);
        // Without the flag, the open choice is missing and the list ends here.
        EXPECT_EQ (items.back().text, "NOT A HIT");
    }
}
