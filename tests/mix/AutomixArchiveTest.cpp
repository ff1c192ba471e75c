// The saved form of an automatic mix ("autoMixAnalysis"): a finished result and its session
// read back equal, and every damaged form is refused whole.
#include "AllocationWatch.h"
#include "AutomixRig.h"
#include "mix/automix/Archive.h"
#include <juce_data_structures/juce_data_structures.h>
#include <gtest/gtest.h>
#include <zlib.h>
#include <algorithm>

using namespace dusker;

namespace
{
// The mix is run once, on first use, and shared by the tests, so a test that needs a change must
// work on a copy.
const automix::Result& finishedResult()
{
    static const automix::Result result = [] {
        auto request = mixtest::makeRequest ({ { Role::kick, 0, 4, 0.9f, 0 }, { Role::snare, 4, 8, 0.85f, 1 },
                                               { Role::closedHat, 0, 2, 0.6f, 2 } },
                                             1, 44100.0, 21);
        // Adds a further hit to a step of the hat lane, so the saved form has a step with more
        // than one hit; the read-back test expects two there.
        request.pattern.lanes[2].steps[2].push_back (Hit {});
        return automix::run (request);
    }();
    return result;
}

// Deflates edited plain bytes into a complete zlib stream with a valid checksum, so that a refusal
// comes from the archive's content and not from the compression. compressBound gives the
// worst-case size, and compress2 then overwrites bound with the size really used.
juce::MemoryBlock packed (const void* data, size_t size)
{
    auto bound = compressBound ((uLong) size);
    juce::MemoryBlock out ((size_t) bound);
    compress2 (static_cast<Bytef*> (out.getData()), &bound, static_cast<const Bytef*> (data), (uLong) size, 1);
    out.setSize ((size_t) bound);
    return out;
}

// The inflated size is not known beforehand, so the output is collected in 64 KiB chunks. The loop
// ends on any status other than Z_OK: at the stream's end, but also on an error, when the bytes
// inflated so far are returned.
juce::MemoryBlock unpacked (const juce::MemoryBlock& bytes)
{
    juce::MemoryOutputStream out;
    z_stream z {};
    inflateInit (&z);
    z.next_in = static_cast<Bytef*> (const_cast<void*> (bytes.getData()));
    z.avail_in = (uInt) bytes.getSize();
    std::vector<Bytef> chunk (65536);
    for (int status = Z_OK; status == Z_OK;)
    {
        z.next_out = chunk.data();
        z.avail_out = (uInt) chunk.size();
        status = inflate (&z, Z_NO_FLUSH);
        // avail_out is the room left in the chunk, so the difference is what this pass produced.
        out.write (chunk.data(), chunk.size() - z.avail_out);
    }
    inflateEnd (&z);
    return out.getMemoryBlock();
}

// The saved form of a finished result after a change to its session.
juce::MemoryBlock withSession (const std::function<void (automix::Session&)>& change)
{
    auto copy = finishedResult();
    // Copying a Result copies only the pointer to its session. The session itself is duplicated
    // before the change, or the edit would reach the shared result and every later test.
    auto session = std::make_shared<automix::Session> (*copy.session);
    change (*session);
    copy.session = session;
    return automix::encodeResult (copy);
}
} // namespace

TEST (AutomixArchive, AFinishedResultReadsBackEqual)
{
    const auto& result = finishedResult();
    ASSERT_TRUE (result.ok) << result.text;
    ASSERT_FALSE (result.analysis.isEmpty());
    // A zlib stream: header byte 0x78, and the best compression marks itself so.
    EXPECT_EQ ((std::uint8_t) result.analysis[0], 0x78);
    EXPECT_EQ ((std::uint8_t) result.analysis[1], 0xda);

    const auto restored = automix::restoreResult (result.analysis);
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (restored->ok);
    EXPECT_TRUE (restored->text.isEmpty()); // the caption is not saved
    EXPECT_EQ (restored->analysis, result.analysis);
    // Everything saved comes back: the restored result saves to the same bytes.
    EXPECT_EQ (automix::encodeResult (*restored), result.analysis);

    const auto& a = *result.session;
    const auto& b = *restored->session;
    EXPECT_EQ (b.laneCount, a.laneCount);
    EXPECT_EQ (b.pattern.lanes.size(), a.pattern.lanes.size());
    EXPECT_EQ (b.pattern.lanes[2].pan, a.pattern.lanes[2].pan);
    EXPECT_EQ (b.pattern.lanes[2].steps[2].size(), 2u);
    EXPECT_EQ (b.capture.totalLength, a.capture.totalLength);
    EXPECT_EQ (b.capture.blocks, a.capture.blocks);
    EXPECT_EQ (b.hits[1].size(), a.hits[1].size());
    // The dry captures and their gain curves stay out of the saved form.
    for (int lane = 0; lane < a.laneCount; ++lane)
    {
        EXPECT_EQ (b.capture.lanes[(size_t) lane].getNumSamples(), 0);
        EXPECT_TRUE (b.capture.gainCurves[(size_t) lane].empty());
    }
    EXPECT_EQ (restored->steps[4].lanes[2].level, result.steps[4].lanes[2].level);
    EXPECT_EQ (restored->waves[3].peaks, result.waves[3].peaks);
    EXPECT_EQ (restored->master.after.integrated, result.master.after.integrated);

    // A result that did not finish has nothing to save: it encodes to an empty block, and an empty
    // block restores to null.
    automix::Result failed;
    failed.text = "CANCELLED";
    EXPECT_TRUE (automix::encodeResult (failed).isEmpty());
    EXPECT_EQ (automix::restoreResult ({}), nullptr);
}

// Damage is tried on two layers: on the compressed bytes, where the zlib stream itself breaks, and
// on the inflated bytes packed again, where the stream is intact and only the archive's own checks
// can refuse it.
TEST (AutomixArchive, DamagedFormsAreRefusedWhole)
{
    const auto& bytes = finishedResult().analysis;
    const auto plain = unpacked (bytes);
    ASSERT_GT (plain.getSize(), 1000u);

    // Cut short anywhere, also inside the stream's checksum.
    for (size_t keep : { (size_t) 1, (size_t) 2, bytes.getSize() / 3, bytes.getSize() / 2, bytes.getSize() - 5,
                         bytes.getSize() - 1 })
    {
        SCOPED_TRACE ((int) keep);
        EXPECT_EQ (automix::restoreResult (juce::MemoryBlock (bytes.getData(), keep)), nullptr);
    }
    for (size_t keep : { (size_t) 3, plain.getSize() / 2, plain.getSize() - 1 })
    {
        SCOPED_TRACE ((int) keep);
        EXPECT_EQ (automix::restoreResult (packed (plain.getData(), keep)), nullptr);
    }

    // Trailing bytes: after the archive, or after the zlib stream.
    auto longer = plain;
    // The length is given explicitly, as a zero byte would otherwise end the text and add nothing.
    longer.append ("\0", 1);
    EXPECT_EQ (automix::restoreResult (packed (longer.getData(), longer.getSize())), nullptr);
    auto trailing = bytes;
    trailing.append ("x", 1);
    EXPECT_EQ (automix::restoreResult (trailing), nullptr);
    // The control for the cases above: the untouched bytes, packed the same way, must read, so the
    // refusals are due to the damage and not to packed using another compression level.
    EXPECT_NE (automix::restoreResult (packed (plain.getData(), plain.getSize())), nullptr);

    // A form that holds the last lane's samples (as earlier versions wrote them) reads; its
    // length word must be the render's, without bit 28, and its gain curve of that length.
    const auto total = finishedResult().session->capture.totalLength;
    const auto lanes = finishedResult().session->laneCount;
    // The form ends with the sample length of the last lane, a 4-byte word that is 0 when no
    // samples are stored.
    const auto lengthAt = plain.getSize() - 4;
    std::int32_t saved = -1;
    std::memcpy (&saved, static_cast<const char*> (plain.getData()) + lengthAt, 4);
    ASSERT_EQ (saved, 0);
    // Rebuilds the older form from the current one: n is the length word of the last lane's
    // samples, and curve the number of points in the first gain curve. Both can be set wrong
    // independently of the data around them.
    const auto withLastLane = [&] (std::int32_t n, std::int32_t curve) {
        juce::MemoryOutputStream form;
        // Counts back from the last length word over the sample lengths of the other lanes and
        // then maxLanes gain curve lengths, 4 bytes each. With 3 lanes that is 8 bytes plus 4 *
        // maxLanes. It holds only while all of those entries are empty, so a change to the end of
        // the saved form must be followed here.
        const auto curveAt = lengthAt - 4 * (size_t) (lanes - 1) - 4 * (size_t) automix::maxLanes;
        form.write (plain.getData(), curveAt);
        form.writeInt (curve);
        for (int i = 0; i < curve; ++i)
            form.writeFloat (1.0f);
        // Skips the old 4-byte curve length, already replaced above, and copies the rest up to the
        // last length word.
        form.write (static_cast<const char*> (plain.getData()) + curveAt + 4, lengthAt - curveAt - 4);
        form.writeInt (n);
        // Two channels of total samples are written whatever n says, so the refused cases differ
        // from the accepted one in the length word alone.
        for (std::int64_t i = 0; i < 2 * (std::int64_t) total; ++i)
            form.writeFloat (0.25f);
        return packed (form.getData(), form.getDataSize());
    };
    const auto older = automix::restoreResult (withLastLane (total, total));
    ASSERT_NE (older, nullptr);
    // This is the very last float written, so finding it shows that both channels were read to
    // their end.
    EXPECT_EQ (older->session->capture.lanes[(size_t) lanes - 1].getSample (1, total - 1), 0.25f);
    EXPECT_EQ (older->session->capture.gainCurves[0].size(), (size_t) total);
    for (std::int32_t n : { total - 1, total + 1, total | (1 << 28), -1 })
        EXPECT_EQ (automix::restoreResult (withLastLane (n, total)), nullptr) << n;
    // A curve must not merely be readable: 17 points match their own count but not the render's
    // length.
    EXPECT_EQ (automix::restoreResult (withLastLane (total, 17)), nullptr);

    // A newer version.
    auto newer = plain;
    // The version stands at the start of the form with its low byte first, so this turns it into
    // version 2.
    newer[0] = 2;
    EXPECT_EQ (automix::restoreResult (packed (newer.getData(), newer.getSize())), nullptr);

    // Values out of range, and sizes that do not fit together.
    struct Case
    {
        const char* name;
        std::function<void (automix::Session&)> change;
    };
    // Each change breaks a rule that ties the session together: the pattern has as many lanes as
    // the capture, the blocks add up to the render's length and none exceeds the block size, the
    // loop fits in the render, and rates and tone values are finite and in range.
    const Case cases[] = {
        { "no lanes", [] (automix::Session& s) { s.laneCount = 0; } },
        { "capture lanes differ from the pattern's", [] (automix::Session& s) { s.pattern.lanes.push_back (Lane {}); } },
        { "a NaN tone", [] (automix::Session& s) { s.tone[1][2] = std::numeric_limits<float>::quiet_NaN(); } },
        { "an infinite rate", [] (automix::Session& s) { s.sampleRate = std::numeric_limits<double>::infinity(); } },
        { "blocks one sample short", [] (automix::Session& s) { s.capture.blocks.back() -= 1; } },
        { "a block above the block size", [] (automix::Session& s) { s.capture.blocks.front() = s.capture.blockSize + 1; } },
        { "a loop longer than the render", [] (automix::Session& s) { s.capture.loopLength = s.capture.totalLength + 1; } },
        { "a rate out of range", [] (automix::Session& s) { s.capture.sampleRate = 4000.0; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto damaged = withSession (c.change);
        // Encoding must go through, or the refusal below would only be that of an empty block.
        ASSERT_FALSE (damaged.isEmpty());
        EXPECT_EQ (automix::restoreResult (damaged), nullptr);
    }
    // The character belongs to the result and not to its session, so withSession cannot set it.
    auto badCharacter = finishedResult();
    badCharacter.character = 9;
    EXPECT_EQ (automix::restoreResult (automix::encodeResult (badCharacter)), nullptr);
}

TEST (AutomixArchive, AStreamInflatingPastTheLimitIsRefused)
{
    // 513 MiB of zeros after a valid version word, deflated a chunk at a time.
    z_stream z {};
    ASSERT_EQ (deflateInit (&z, 1), Z_OK);
    std::vector<Bytef> zeros (1 << 20, 0), out (1 << 16);
    // Only the first chunk carries the version; the byte is cleared after the first pass, so the
    // other 512 chunks are all zeros.
    zeros[0] = 1;
    juce::MemoryOutputStream bomb;
    for (int mib = 0; mib < 513; ++mib)
    {
        z.next_in = zeros.data();
        z.avail_in = (uInt) zeros.size();
        // Only the last chunk finishes the stream; ending it earlier would leave the inflated size
        // below the limit.
        const int flush = mib == 512 ? Z_FINISH : Z_NO_FLUSH;
        do
        {
            z.next_out = out.data();
            z.avail_out = (uInt) out.size();
            deflate (&z, flush);
            bomb.write (out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        zeros[0] = 0;
    }
    deflateEnd (&z);
    // Shows that the input is small, under 4 MiB, so its compressed size gives no hint of what it
    // inflates to.
    EXPECT_LT (bomb.getDataSize(), 4u << 20);
    EXPECT_EQ (automix::restoreResult (bomb.getMemoryBlock()), nullptr);
}

TEST (AutomixArchive, TreeCheckRefusesArraysDepthAndOverruns)
{
    juce::ValueTree tree ("A");
    tree.setProperty ("x", 1, nullptr);
    tree.appendChild (juce::ValueTree ("B"), nullptr);
    juce::MemoryOutputStream fine;
    tree.writeToStream (fine);
    EXPECT_TRUE (automix::treeStreamLooksSafe (fine.getData(), fine.getDataSize()));
    // One byte less cuts the last value of the stream, which the check must notice without reading
    // past the given size.
    EXPECT_FALSE (automix::treeStreamLooksSafe (fine.getData(), fine.getDataSize() - 1));

    juce::ValueTree withArray ("A");
    withArray.setProperty ("list", juce::Array<juce::var> { 1, 2 }, nullptr);
    juce::MemoryOutputStream array;
    withArray.writeToStream (array);
    EXPECT_FALSE (automix::treeStreamLooksSafe (array.getData(), array.getDataSize()));

    juce::ValueTree deep ("N");
    // A ValueTree is a handle to shared data, so appending through at grows the tree held by deep.
    // Each pass hangs one child below the last, giving a chain of 70 levels under the root.
    auto at = deep;
    for (int i = 0; i < 70; ++i)
    {
        juce::ValueTree child ("N");
        at.appendChild (child, nullptr);
        at = child;
    }
    juce::MemoryOutputStream nested;
    deep.writeToStream (nested);
    EXPECT_FALSE (automix::treeStreamLooksSafe (nested.getData(), nested.getDataSize()));
}

TEST (AutomixArchive, CutFlippedAndForgedTreesNeverThrowOrOverAllocate)
{
    // The session's tree stream as the archive holds it: a length word, then the bytes.
    const auto plain = unpacked (finishedResult().analysis);
    const juce::String marker ("DUSKER_SESSION");
    const auto* begin = static_cast<const char*> (plain.getData());
    // The tree's type name opens its stream, so the match is the stream's first byte, and the 4
    // bytes before it are the length word.
    const auto* found = std::search (begin, begin + plain.getSize(), marker.toRawUTF8(),
                                     marker.toRawUTF8() + marker.length());
    ASSERT_NE (found, begin + plain.getSize());
    std::int32_t treeLength = 0;
    std::memcpy (&treeLength, found - 4, 4);
    ASSERT_GT (treeLength, 100);
    const std::vector<std::uint8_t> tree (found, found + treeLength);

    // Reads one tree stream; fails when it throws or sizes a block far beyond its bytes.
    const auto readTree = [] (const std::vector<std::uint8_t>& bytes) {
        juce::MemoryOutputStream framed;
        framed.writeInt ((int) bytes.size());
        framed.write (bytes.data(), bytes.size());
        juce::MemoryInputStream in (framed.getData(), framed.getDataSize(), false);
        automix::Archive archive (in);
        PatternModel pattern;
        PadReverbSettings reverb;
        // The largest size is remembered between reads, so it is cleared first. The watch then
        // covers only the read, not the framing above.
        test::resetWatchedAllocations();
        {
            test::WatchAllocations watch;
            EXPECT_NO_THROW (archive.sessionState (pattern, reverb));
        }
        // The allowance is 1 MiB plus 64 times the input: a 13-byte tree may ask for at most
        // 1,049,408 bytes in one block, far below what a forged count of 2^31 - 1 would need.
        EXPECT_LT (test::largestWatchedAllocation(), (size_t) (1 << 20) + 64 * bytes.size());
        return archive.ok;
    };
    // The whole tree must read, or the refusals of its cut forms would prove nothing.
    ASSERT_TRUE (readTree (tree));

    for (size_t keep = 0; keep < tree.size(); ++keep)
    {
        SCOPED_TRACE ("cut to " + std::to_string (keep));
        EXPECT_FALSE (readTree ({ tree.begin(), tree.begin() + (std::ptrdiff_t) keep }));
    }
    for (size_t at = 0; at < tree.size(); ++at)
        for (const std::uint8_t mask : { 0x01, 0x40, 0x80, 0xff })
        {
            SCOPED_TRACE ("byte " + std::to_string (at) + " flipped by " + std::to_string (mask));
            auto flipped = tree;
            flipped[at] ^= mask;
            // The outcome is left open, since a flipped bit in a text or a number can still give a
            // valid tree. What counts are the checks inside readTree: no exception and no
            // oversized block.
            readTree (flipped);
        }

    // Counts the framework's reader would trust: a blob, a list and a child list of 2^31 - 1,
    // and the one count whose negation overflows.
    const auto forged = [] (std::initializer_list<int> bytes) {
        std::vector<std::uint8_t> out = { 'A', 0 };
        for (const auto b : bytes)
            out.push_back ((std::uint8_t) b);
        return out;
    };
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The entries are only a few bytes long, so a claimed count has to be held against the bytes
    // that are left before memory is sized from it.
    const Case cases[] = {
        { "a huge blob", forged ({ 1, 1, 'x', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8, 0 }) },
        { "a huge list", forged ({ 1, 1, 'x', 0, 1, 2, 7, 4, 0xff, 0xff, 0xff, 0x7f, 0 }) },
        { "a huge child count", forged ({ 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "the most negative property count", forged ({ 0x84, 0, 0, 0, 0x80, 0 }) },
        { "the most negative child count", forged ({ 0, 0x84, 0, 0, 0, 0x80 }) },
        { "a type name cut inside a character", { 'A', 0xf0, 0, 0, 0 } },
        { "a text value cut inside a character", forged ({ 1, 1, 'x', 0, 1, 3, 5, 'a', 0xe2, 0 }) },
        { "nothing at all", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (readTree (c.bytes));
    }
}

TEST (AutomixArchive, TheSavedFormOfAFourBarLoopStaysCompact)
{
    // Six lanes over four bars at 48 kHz: their dry captures alone are megabytes.
    const auto result = automix::run (mixtest::makeRequest ({ { Role::kick, 0, 4, 0.9f, 0 }, { Role::snare, 4, 8, 0.85f, 1 },
                                                              { Role::closedHat, 0, 2, 0.6f, 2 }, { Role::clap, 4, 8, 0.7f, 3 },
                                                              { Role::shaker, 1, 2, 0.5f, 4 }, { Role::tom, 6, 16, 0.8f, 5 } },
                                                            4, 48000.0, 5));
    ASSERT_TRUE (result.ok) << result.text;
    // The limit is 512,000 bytes. One second of a single stereo float lane at 48 kHz takes 384,000
    // bytes before deflating, so stored captures would soon exceed it.
    EXPECT_LT (result.analysis.getSize(), 500u * 1024u);
    const auto restored = automix::restoreResult (result.analysis);
    ASSERT_NE (restored, nullptr);
    // Lane 5 is the last of the six, so the small size is not reached by dropping lanes.
    EXPECT_EQ (restored->steps[4].lanes[5].level, result.steps[4].lanes[5].level);
    EXPECT_EQ (restored->waves[5].peaks, result.waves[5].peaks);
    EXPECT_EQ (restored->session->hits[0].size(), result.session->hits[0].size());
}
