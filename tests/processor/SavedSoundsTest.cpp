/*
 * Checks how SavedSounds reads its JSON file: the tests write text through the store's own file
 * member, load it and compare the public lists and root. Loading filters and merges entries, text
 * that is no usable object leaves the lists empty, and reloadIfChanged acts only when the file
 * differs from what was last read.
 */
#include <gtest/gtest.h>
#include "PaddedJson.h"
#include "TempDataRoot.h"
#include "processor/SavedSounds.h"

using namespace dusker;

namespace
{
class SavedSoundsTest : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    // Must stay below root, whose folder its initialiser uses; members are built in the order they
    // are declared.
    SavedSounds store { root.root().getChildFile ("Saved sounds.json") };
};
} // namespace

TEST_F (SavedSoundsTest, ReadsSoundsAndCollectionsOnceEach)
{
    ASSERT_TRUE (store.file.replaceWithText (R"({
        "sounds": ["p:a", "p:a", "", 7, "p:b"],
        "collections": [
            { "id": "c1", "name": "  Kicks 10 ", "sounds": ["p:c", "p:c", "p:a"] },
            { "id": "c1", "name": "Second with the same id", "sounds": ["p:x"] },
            { "id": "c2", "name": "kicks 2", "sounds": [] },
            { "id": "c3", "name": "Kicks 2", "sounds": ["p:d"] },
            { "id": "", "name": "No id" },
            { "id": "c4", "name": "   " },
            "not an object"
        ]
    })"));
    store.load();
    // The repeat, the empty text and the 7 are dropped. Sounds found only in collections are
    // appended: p:c from the first c1, p:d from c3. The second c1 is dropped whole, so p:x is not
    // here.
    EXPECT_EQ (store.sounds, juce::StringArray ({ "p:a", "p:b", "p:c", "p:d" }));
    ASSERT_EQ (store.collections.size(), 3u);
    // Names sort without regard to case and with numbers compared by value, so 2 comes before 10.
    EXPECT_EQ (store.collections[0].id, "c2"); // "kicks 2" and "Kicks 2" keep their file order
    EXPECT_EQ (store.collections[1].id, "c3");
    EXPECT_EQ (store.collections[2].name, "Kicks 10");
    EXPECT_EQ (store.collections[2].sounds, juce::StringArray ({ "p:c", "p:a" }));
    EXPECT_TRUE (store.root.isObject());
}

TEST_F (SavedSoundsTest, AnythingButAnObjectGivesEmptyListsAndAChangeIsNoticed)
{
    for (const auto* text : { "[\"p:a\"]", "not json", "{\"sounds\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"deep\"]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}" })
    {
        SCOPED_TRACE (text);
        ASSERT_TRUE (store.file.replaceWithText (text));
        store.load();
        EXPECT_TRUE (store.sounds.isEmpty());
        EXPECT_TRUE (store.collections.empty());
        EXPECT_TRUE (store.root.isVoid());
    }

    ASSERT_TRUE (store.file.replaceWithText ("{\"sounds\": [\"p:a\"]}"));
    EXPECT_TRUE (store.reloadIfChanged());
    EXPECT_EQ (store.sounds.size(), 1);
    EXPECT_FALSE (store.reloadIfChanged());
    ASSERT_TRUE (store.file.deleteFile());
    EXPECT_TRUE (store.reloadIfChanged());
    // A size of -1 stands for a missing file.
    EXPECT_EQ (store.size, -1);
    EXPECT_TRUE (store.sounds.isEmpty());
}

TEST_F (SavedSoundsTest, AStorePast64MiBIsNotRead)
{
    // The JSON itself is fine; one byte over the limit is enough to refuse it.
    ASSERT_TRUE (test::writePaddedJson (store.file, R"({"sounds": ["p:a"]})", 64 * 1024 * 1024 + 1));
    store.load();
    EXPECT_TRUE (store.sounds.isEmpty());
    ASSERT_TRUE (test::writePaddedJson (store.file, R"({"sounds": ["p:a"]})", 4096));
    store.load();
    EXPECT_EQ (store.sounds.size(), 1);
}
