// Kits of the built-kits folder in the library rows: one the index already lists stays one row,
// a folder not indexed yet adds a row of its own with its picture and cover look.
#include <gtest/gtest.h>
#include "TempFolder.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/toolkit/CoverLooks.h"
#include "ui/toolkit/Pictures.h"

using namespace dusker;

TEST (BuiltKitRows, AnIndexedBuiltKitIsOneRowAndANewFolderAddsOne)
{
    testsupport::TempFolder folder;
    const auto art = folder.path().getChildFile ("art.png");
    {
        // The width of 40 is what the picture check at the end recognises this image by.
        juce::Image image (juce::Image::RGB, 40, 20, true);
        juce::MemoryOutputStream out;
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        ASSERT_TRUE (art.replaceWithData (out.getData(), out.getDataSize()));
    }
    LibraryRows rows;
    SoundBrowserModel::Kit indexed;
    indexed.key = "user.built.a:user.built.a";
    indexed.packId = "user.built.a";
    indexed.libraryIndex = 3;
    // Differs from "Folder A", the name its folder gives, so the surviving row shows which source
    // won.
    indexed.name = "Indexed";
    rows.kits.push_back (indexed);

    kit::BuiltKitPeek a, b, unnamed;
    a.id = "user.built.a";
    a.name = "Folder A";
    b.id = "user.built.b";
    b.name = "Folder B";
    b.art = art;
    b.cover = { "swiss", 0.5f, 2 };
    // Four peeks lead to one new row: a is already listed under its id, the second b repeats the
    // first, and the one with neither id nor name is passed over.
    libraryview::appendBuiltKits (rows, { a, b, b, unnamed });
    // Pictures may still be decoding when the rows are done; the cache is read only after this
    // wait.
    finishPictureDecodes();

    struct Case
    {
        const char* key;
        const char* name;
        int libraryIndex;
    };
    // The indexed row keeps its place, name and index 3; the folder's row follows it with -1, as
    // it has no place in the index.
    const Case cases[] = {
        { "user.built.a:user.built.a", "Indexed", 3 },
        { "user.built.b:user.built.b", "Folder B", -1 },
    };
    // Stops the test on a wrong count, since the loop and the checks after it index into the rows.
    ASSERT_EQ (rows.kits.size(), std::size (cases));
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].key);
        EXPECT_EQ (rows.kits[i].key, cases[i].key);
        EXPECT_EQ (rows.kits[i].name, cases[i].name);
        EXPECT_EQ (rows.kits[i].libraryIndex, cases[i].libraryIndex);
    }
    EXPECT_TRUE (rows.kits[1].isUser);
    EXPECT_TRUE (rows.kits[1].isBuilt);
    // The picture is filed under the pack id alone, the cover look under the full kit key.
    EXPECT_EQ (coverPictureCache()["user.built.b"].image.getWidth(), 40);
    EXPECT_EQ (coverLookFor ("user.built.b:user.built.b").design, "swiss");
    EXPECT_EQ (coverLookFor ("user.built.b:user.built.b").variant, 2);
}
