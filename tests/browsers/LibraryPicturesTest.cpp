// The library's covers: a pack's own cover and a catalogue entry's are read and decoded on the
// picture thread, within the size their header gives and kept at 512 px; a user kit brings its
// cover look.
#include <gtest/gtest.h>
#include "TempFolder.h"
#include "library/LibraryIndex.h"
#include "OneKitPack.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/toolkit/CoverLooks.h"
#include "ui/toolkit/Pictures.h"

using namespace dusker;

namespace
{
// Makes a real encoded picture of the given size, the left half teal and the rest black; the tests
// look at its dimensions, not its colours.
juce::MemoryBlock png (int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, true);
    image.clear ({ 0, 0, w / 2, h }, juce::Colours::teal);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    return out.getMemoryBlock();
}

// A PNG signature and header claiming a size, with no picture data behind it.
juce::MemoryBlock pngClaiming (juce::uint32 w, juce::uint32 h)
{
    // These 16 bytes and the two sizes make 24, the number copied into the oversized cover below.
    const juce::uint8 head[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    juce::MemoryBlock block (head, sizeof (head));
    for (auto v : { w, h })
    {
        // PNG stores its sizes with the highest byte first: 9000 is 0x2328 and becomes 00 00 23
        // 28.
        const juce::uint8 be[] = { (juce::uint8) (v >> 24), (juce::uint8) (v >> 16), (juce::uint8) (v >> 8), (juce::uint8) v };
        block.append (be, 4);
    }
    return block;
}

// A null cover writes a pack with no cover chunk at all, which is a different case from a chunk
// holding something unreadable.
juce::File writePack (const juce::File& folder, const juce::String& id, const juce::MemoryBlock* cover)
{
    return test::writeOneKitPack (folder.getChildFile (id + ".pack"), id, "Pack " + id, "Kit " + id, cover);
}
} // namespace

TEST (LibraryPictures, PackCoversDecodeOffTheMessageThreadOnlyWithinTheirBudget)
{
    testsupport::TempFolder folder;
    struct Case
    {
        const char* name;
        juce::MemoryBlock cover;
        bool hasCover;
        int width, height; // 0: no picture
    };
    // One byte over the limit, the smallest size that must be refused.
    juce::MemoryBlock huge (pictures::maxEncodedBytes + 1, true);
    // A header claiming a modest 64 x 64 goes in front, so the picture's claimed size is fine and
    // the byte count is the reason left for refusing it.
    huge.copyFrom (pngClaiming (64, 64).getData(), 0, 24);
    // The large cover is halved on both sides, 1024 x 256 to 512 x 128, so its proportions stay.
    const Case cases[] = {
        { "small", png (64, 48), true, 64, 48 },
        { "large, kept at 512", png (1024, 256), true, 512, 128 },
        { "header claims 9000 a side", pngClaiming (9000, 9000), true, 0, 0 },
        { "more bytes than a cover may hold", huge, true, 0, 0 },
        { "not a picture", juce::MemoryBlock ("cover?", 6), true, 0, 0 },
        { "no cover chunk", {}, false, 0, 0 },
    };
    // Shared by all the cases, so packs of earlier cases are still in it when a later one
    // registers its pictures.
    LibraryIndex index;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Keeps just the lower-case letters, so "large, kept at 512" gives "cover.largekeptat".
        // The ids must differ between cases because the index and the cover cache outlive one
        // round.
        const auto id = "cover." + juce::String (c.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz");
        const auto file = writePack (folder.path(), id, c.hasCover ? &c.cover : nullptr);
        ASSERT_TRUE (index.addPack (file, PackSource::legacy));
        int ready = 0;
        librarypictures::registerPictures (index, nullptr, [&] { ++ready; });
        const auto key = librarypictures::packCoverKey (id, file);
        auto& map = packCoverCache();
        // Registered at once, decoded later: nothing of the picture is read on this thread.
        ASSERT_EQ (map.count (key), 1u);
        // The count was asserted first because [] on a map inserts a missing key and would hide
        // that nothing was registered.
        EXPECT_TRUE (map[key].decoding);
        EXPECT_FALSE (map[key].image.isValid());
        // Waits for the picture thread; until then the entry may still be marked as decoding.
        finishPictureDecodes();
        // The callback comes for refused and missing covers too, so whoever waits for it is not
        // left waiting.
        EXPECT_GE (ready, 1);
        EXPECT_FALSE (map[key].decoding);
        // An invalid juce::Image reports 0 for both sides, which is how the cases without a
        // picture are told.
        EXPECT_EQ (map[key].image.getWidth(), c.width);
        EXPECT_EQ (map[key].image.getHeight(), c.height);
    }
}

// Each version of a pack file is decoded once: an unchanged file is not read again, a rewritten
// one is registered under its new time.
TEST (LibraryPictures, APackCoverIsDecodedOncePerFileVersion)
{
    testsupport::TempFolder folder;
    const auto cover = png (32, 32);
    const auto file = writePack (folder.path(), "cover.again", &cover);
    LibraryIndex index;
    ASSERT_TRUE (index.addPack (file, PackSource::legacy));
    int ready = 0;
    librarypictures::registerPictures (index, nullptr, [&] { ++ready; });
    finishPictureDecodes();
    // The second registration finds the same key and starts no decode, so ready stays at 1.
    librarypictures::registerPictures (index, nullptr, [&] { ++ready; });
    finishPictureDecodes();
    EXPECT_EQ (ready, 1);

    const auto before = librarypictures::packCoverKey ("cover.again", file);
    // Moves the time alone and leaves the bytes as they were: the time in the key is what brings
    // about a new decode.
    ASSERT_TRUE (file.setLastModificationTime (file.getLastModificationTime() + juce::RelativeTime::seconds (30)));
    const auto after = librarypictures::packCoverKey ("cover.again", file);
    EXPECT_NE (before, after);
    librarypictures::registerPictures (index, nullptr, [&] { ++ready; });
    finishPictureDecodes();
    EXPECT_EQ (ready, 2);
    EXPECT_EQ (packCoverCache()[after].image.getWidth(), 32);
}

TEST (LibraryPictures, AUserKitBringsItsCoverFileAndLook)
{
    testsupport::TempFolder folder;
    const auto picture = folder.path().getChildFile ("art.png");
    const auto bytes = png (800, 800);
    ASSERT_TRUE (picture.replaceWithData (bytes.getData(), bytes.getSize()));
    const auto sound = folder.path().getChildFile ("a.wav");
    {
        // The inner block ends the writer's life before the kit is stored, as the WAV header is
        // completed when the writer is destroyed.
        juce::AudioBuffer<float> audio (1, 4800);
        audio.clear();
        audio.setSample (0, 10, 0.9f);
        std::unique_ptr<juce::OutputStream> out (sound.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> w (juce::WavAudioFormat().createWriterFor (out.get(), 48000.0, 1, 24, {}, 0));
        ASSERT_NE (w, nullptr);
        // The writer owns the stream once it has been created, so the pointer is let go here to
        // avoid a double delete. Had creation failed, out would still own the stream and free it.
        out.release();
        ASSERT_TRUE (w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
    }
    UserKit kit;
    kit.id = "user.0123456789abcdef0123456789abcdef";
    kit.name = "Own";
    kit.artwork = picture.getFullPathName();
    kit.coverDesign = "halftone";
    kit.coverHue = 0.25f;
    kit.coverRoll = 3;
    UserSample s;
    s.id = "a";
    s.name = "A";
    s.path = sound.getFullPathName();
    kit.samples.push_back (s);
    LibraryIndex index;
    index.loadUserKits (folder.path().getChildFile ("Kits"));
    ASSERT_TRUE (index.putUserKit (kit));

    // The ready callback may be empty; the test waits through finishPictureDecodes instead.
    librarypictures::registerPictures (index, nullptr, {});
    finishPictureDecodes();
    auto& map = coverPictureCache();
    // User kits are cached under their id alone, without the file time that pack covers carry in
    // their key.
    ASSERT_EQ (map.count (kit.id), 1u);
    EXPECT_EQ (map[kit.id].image.getWidth(), 512);
    // Looks are found by "pack:kit", and a user kit's id fills both halves.
    const auto look = coverLookFor (kit.id + ":" + kit.id);
    EXPECT_EQ (look.design, "halftone");
    EXPECT_FLOAT_EQ (look.hue, 0.25f);
    EXPECT_EQ (look.variant, 3);
}
