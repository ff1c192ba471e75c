// The roll-with shelf: its size for the lists it holds, chosen entries first, the hover lines
// and what a press reports.
#include "../UiTestSupport.h"
#include "ui/generator/RollWithShelf.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// With n = 2 and prefix "kit" this gives kit0 "Name 0" with a first count of 1 and kit1 "Name 1"
// with a first count of 2, so the expected ids and hover lines below can be read off the index.
std::vector<RollWithItem> itemsOf (int n, const char* prefix, bool collection)
{
    std::vector<RollWithItem> out;
    for (int i = 0; i < n; ++i)
    {
        RollWithItem item;
        item.id = juce::String (prefix) + juce::String (i);
        item.name = "Name " + juce::String (i);
        item.isCollection = collection;
        item.counts[0] = i + 1;
        out.push_back (item);
    }
    return out;
}

// The callbacks capture this, so a rig must stay where it was built and not be copied or moved.
// The page is declared before the shelf, so the shelf is destroyed first, while its parent still
// exists.
struct ShelfRig
{
    ShelfRig()
    {
        page.setSize (1100, 668);
        // addChildComponent adds the shelf without showing it; a test opens it itself with
        // openBelow.
        page.addChildComponent (shelf);
        shelf.onHover = [this] (const juce::String& t) { hovers.add (t); };
        shelf.onToggle = [this] (const juce::String& id) { calls.add ("toggle " + id); };
        shelf.onAnyKit = [this] { calls.add ("any"); };
        shelf.onAllKits = [this] { calls.add ("all"); };
    }
    void move (juce::Point<int> p) { shelf.panelMouseMove (test::mouseAt (shelf, p.x, p.y)); }

    test::Page page;
    RollWithShelf shelf;
    juce::StringArray hovers, calls;
};
} // namespace

TEST (RollWithShelf, ItsSizeFollowsTheCollectionsAndKits)
{
    struct Case
    {
        int collections, kits, width, height, firstKitY;
    };
    // A seventh kit starts another row, which adds 108 to the height (158 to 266). Two collections
    // get a row of their own above the kits, which adds 144 both to the height (158 to 302) and to
    // the first kit's offset (46 to 190).
    const Case cases[] { { 0, 6, 648, 158, 46 }, { 0, 7, 648, 266, 46 }, { 0, 0, 300, 158, 46 }, { 2, 3, 304, 302, 190 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.collections) + " " + juce::String (c.kits));
        ShelfRig rig;
        rig.shelf.setContent (itemsOf (c.kits, "kit", false), {}, juce::Colours::red, "ANY KIT",
                              itemsOf (c.collections, "collection:", true));
        rig.shelf.openBelow ({ 169, 184, 60, 20 });
        EXPECT_EQ (rig.shelf.getSlab().getWidth(), c.width);
        EXPECT_EQ (rig.shelf.getSlab().getHeight(), c.height);
        // Tile 0 is the ANY KIT tile, then come the collections, then the kits: with 2 collections
        // the first kit is tile 3. The offset is taken from the slab's top, so it doesn't depend
        // on where the shelf opens. Without kits there is no such tile to ask for.
        if (c.kits > 0)
            EXPECT_EQ (rig.shelf.tileBounds (1 + c.collections).getY() - rig.shelf.getSlab().getY(), c.firstKitY);
    }
}

TEST (RollWithShelf, ChosenEntriesComeFirstAndListsAreCut)
{
    ShelfRig rig;
    auto kits = itemsOf (20, "kit", false);
    // The chosen kits lead in the order of the chosen list, kit19 before kit3, and the others
    // follow in their own order from kit0. Of 20 kits 13 stay, which with the ANY KIT tile makes
    // 14 tiles.
    rig.shelf.setContent (kits, { "kit19", "kit3" }, juce::Colours::red, "ANY KIT", {});
    ASSERT_EQ (rig.shelf.kits.size(), 13u);
    EXPECT_EQ (rig.shelf.kits[0].id, "kit19");
    EXPECT_EQ (rig.shelf.kits[1].id, "kit3");
    EXPECT_EQ (rig.shelf.kits[2].id, "kit0");
    rig.shelf.setContent (kits, {}, juce::Colours::red, "ANY KIT", itemsOf (9, "collection:", true));
    EXPECT_EQ (rig.shelf.kits.size(), 14u);
    EXPECT_EQ (rig.shelf.collections.size(), 5u);

    // The badge of the first chosen kit reads 1: its tile is painted with the accent ring.
    rig.shelf.setContent (kits, { "kit19" }, juce::Colour (0xff2050e0), "ANY KIT", {});
    rig.shelf.openBelow ({ 169, 184, 60, 20 });
    // The timer is stepped by hand, 21 ticks in all, because no message loop runs here; the
    // picture is taken only after that.
    rig.shelf.timerCallback();
    for (int i = 0; i < 20; ++i)
        rig.shelf.timerCallback();
    const auto image = test::snapshot (rig.page);
    const auto tile = rig.shelf.tileBounds (1);
    // Three pixels left of the tile at half its height lies outside the tile but inside its ring.
    // The tolerance of 30 leaves room for blending at the edge.
    EXPECT_TRUE (test::near (image.getPixelAt (tile.getX() - 3, tile.getCentreY()), juce::Colour (0xff2050e0), 30))
        << image.getPixelAt (tile.getX() - 3, tile.getCentreY()).toString();
}

TEST (RollWithShelf, HoverLinesAndPresses)
{
    ShelfRig rig;
    rig.shelf.setContent (itemsOf (2, "kit", false), { "collection:0" }, juce::Colours::red, "ANY KIT AT ALL",
                          itemsOf (2, "collection:", true));
    rig.shelf.openBelow ({ 169, 184, 60, 20 });
    struct Case
    {
        int tile;
        const char* hover;
        const char* call;
    };
    // With two collections, tiles 1 and 2 are collections and tile 3 is the first kit.
    // collection:0 is the chosen one, so its line offers to take it out. A tile of -1 stands for
    // the all-kits area, which has no tile index.
    const Case cases[] { { 0, "ANY KIT AT ALL", "any" },
                         { 1, "TAKE OUT OF THE ROLL", "toggle collection:0" },
                         { 2, "ROLL WITH NAME 1", "toggle collection:1" },
                         { 3, "ROLL WITH THIS KIT", "toggle kit0" },
                         { -1, "PICK FROM EVERY KIT", "all" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hover);
        const auto p = c.tile >= 0 ? rig.shelf.tileBounds (c.tile).getCentre() : rig.shelf.allKitsBounds().getCentre();
        rig.move (p);
        EXPECT_EQ (rig.hovers[rig.hovers.size() - 1], c.hover);
        const auto sent = rig.hovers.size();
        rig.move (p.translated (3, 3)); // within the same tile: nothing
        EXPECT_EQ (rig.hovers.size(), sent);
        rig.shelf.panelMouseDown (test::mouseAt (rig.shelf, p.x, p.y));
        EXPECT_EQ (rig.calls[rig.calls.size() - 1], c.call);
    }
    // Leaving twice sends one empty line: the last entry is empty and the one before it is still a
    // hover text.
    rig.shelf.panelMouseExit();
    rig.shelf.panelMouseExit();
    EXPECT_EQ (rig.hovers[rig.hovers.size() - 1], "");
    EXPECT_NE (rig.hovers[rig.hovers.size() - 2], "");
}
} // namespace dusker
