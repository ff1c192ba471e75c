/*
 * Feeds hand-built JSON and records to the inbox types and checks which limits they enforce, how
 * they write themselves back, how upload headers are classified and what the inbox without a
 * service answers. The JSON builders start from a record that passes, so a table row alters just
 * what its name speaks of and the verdict follows from that change. Reading and judging are
 * separate steps: a row must first be read by fromJson, and isValid then decides. Nothing is
 * shared between the tests beyond the two id constants and the builders, so they can run in any
 * order.
 */
#include "online/InboxService.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
const char* const kitId = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char* const itemId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// Starts from an item that passes as it stands, with no kind, kit or part, and lets the callback
// edit it before it is wrapped. The returned var holds a counted reference to the object, which is
// why the bare new needs no delete.
juce::var itemJson (const std::function<void (juce::DynamicObject&)>& change)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", itemId);
    o->setProperty ("name", "Clap");
    o->setProperty ("bytes", 1000);
    // Two characters repeated 32 times give 64, the length of a SHA-256 digest in hex.
    o->setProperty ("sha256", juce::String::repeatedString ("ab", 32));
    o->setProperty ("seconds", 1.5);
    o->setProperty ("sample_rate", 48000);
    o->setProperty ("channels", 1);
    o->setProperty ("url", "https://cdn.example/x");
    change (*o);
    return juce::var (o);
}

// Passing a void artist leaves the property out altogether, which differs from writing null or an
// empty text. The blanks around the name are there so that trimming shows when a kit is read.
juce::var kitJson (int parts = 2, bool cover = false, juce::var artist = "Mo")
{
    auto* k = new juce::DynamicObject();
    k->setProperty ("id", kitId);
    k->setProperty ("name", " Street Kit ");
    if (! artist.isVoid())
        k->setProperty ("artist", artist);
    juce::Array<juce::var> list;
    const char* ids[] = { "kicks", "snares", "claps", "hats", "open", "percs", "foley", "vox", "ambiance" };
    // The index wraps after nine names, so 17 parts are the nine names followed by the first eight
    // again.
    for (int i = 0; i < parts; ++i)
        list.add (ids[i % 9]);
    k->setProperty ("parts", list);
    k->setProperty ("cover", cover);
    return juce::var (k);
}
} // namespace

TEST (InboxRecords, ItemsAreValidOnlyWithinTheirLimits)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::DynamicObject&)> change;
        bool valid;
    };
    // The inner lambda is run long after this call has returned, so it must capture by value;
    // references to w, h and type would dangle. It blanks the name and sets no part, both of which
    // a cover may do and still pass.
    const auto cover = [] (int w, int h, const char* type, bool kitHasCover = true)
    {
        return [=] (juce::DynamicObject& o)
        {
            o.setProperty ("kind", "cover");
            o.setProperty ("name", "");
            o.setProperty ("kit", kitJson (2, kitHasCover));
            o.setProperty ("content_type", type);
            o.setProperty ("width", w);
            o.setProperty ("height", h);
        };
    };
    // Numeric limits are held from both sides: 20.5 seconds pass and 20.51 fail, 45 bytes pass and
    // 44 fail, a 1200 cover passes and 1201 fails. At 800x600 both sides are below 1200, yet the
    // cover is refused because it is not square. Removing four dashes from the id leaves 32
    // characters, and "abcd" brings it back to 36, so the length is right and just the form is
    // wrong. Part names match by case and must be in the kit's own list; kitJson (1) lists kicks
    // alone, so snares fails.
    const Case cases[] = {
        { "a loose recording", [] (juce::DynamicObject&) {}, true },
        { "kind take", [] (juce::DynamicObject& o) { o.setProperty ("kind", "take"); }, true },
        { "kind null", [] (juce::DynamicObject& o) { o.setProperty ("kind", juce::var()); }, true },
        { "kind Cover", [] (juce::DynamicObject& o) { o.setProperty ("kind", "Cover"); }, false },
        { "kind empty", [] (juce::DynamicObject& o) { o.setProperty ("kind", ""); }, false },
        { "20.5 seconds", [] (juce::DynamicObject& o) { o.setProperty ("seconds", 20.5); }, true },
        { "20.51 seconds", [] (juce::DynamicObject& o) { o.setProperty ("seconds", 20.51); }, false },
        { "45 bytes", [] (juce::DynamicObject& o) { o.setProperty ("bytes", 45); }, true },
        { "44 bytes", [] (juce::DynamicObject& o) { o.setProperty ("bytes", 44); }, false },
        { "upper-case id", [] (juce::DynamicObject& o) { o.setProperty ("id", juce::String (itemId).toUpperCase()); }, false },
        { "id without dashes", [] (juce::DynamicObject& o) { o.setProperty ("id", juce::String (itemId).removeCharacters ("-") + "abcd"); }, false },
        { "three channels", [] (juce::DynamicObject& o) { o.setProperty ("channels", 3); }, false },
        { "kit part kicks", [] (juce::DynamicObject& o) { o.setProperty ("kit", kitJson()); o.setProperty ("part", "kicks"); }, true },
        { "kit part Kicks", [] (juce::DynamicObject& o) { o.setProperty ("kit", kitJson()); o.setProperty ("part", "Kicks"); }, false },
        { "kit part not listed", [] (juce::DynamicObject& o) { o.setProperty ("kit", kitJson (1)); o.setProperty ("part", "snares"); }, false },
        { "kit of 17 parts", [] (juce::DynamicObject& o) { o.setProperty ("kit", kitJson (17)); o.setProperty ("part", "kicks"); }, false },
        { "artist of 49", [] (juce::DynamicObject& o) { o.setProperty ("kit", kitJson (2, false, juce::String::repeatedString ("a", 49))); o.setProperty ("part", "kicks"); }, false },
        { "artist not a text", [] (juce::DynamicObject& o) { o.setProperty ("kit", kitJson (2, false, 5)); o.setProperty ("part", "kicks"); }, true },
        { "png cover 1200", cover (1200, 1200, "image/png"), true },
        { "cover 1201", cover (1201, 1201, "image/png"), false },
        { "cover 800x600", cover (800, 600, "image/jpeg"), false },
        { "cover gif", cover (100, 100, "image/gif"), false },
        { "cover of a kit without one", cover (100, 100, "image/png", false), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        InboxService::Item item;
        // Invalid rows must be readable too. This is an ASSERT because a verdict on an item that
        // was never filled would mean nothing.
        ASSERT_TRUE (InboxService::Item::fromJson (itemJson (c.change), item));
        EXPECT_EQ (item.isValid(), c.valid);
    }
    InboxService::Item item;
    // A value that is not an object already fails at the reading step.
    EXPECT_FALSE (InboxService::Item::fromJson (juce::var ("text"), item));
}

TEST (InboxRecords, KitsReadAndWriteBack)
{
    const auto kit = InboxService::Kit::fromJson (kitJson (2, true, juce::var()));
    EXPECT_EQ (kit.name, "Street Kit");
    EXPECT_EQ (kit.artist, "");
    const auto written = kit.toJson();
    // An empty artist is omitted on writing, so a kit without one comes back in the form it had.
    EXPECT_FALSE (written.hasProperty ("artist"));
    // Comparing text instead of properties also fixes the key order; the second argument asks for
    // everything on one line.
    EXPECT_EQ (juce::JSON::toString (written, true), R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "Street Kit", "parts": ["kicks", "snares"], "cover": true})");
    const auto back = InboxService::Kit::fromJson (written);
    EXPECT_EQ (back.parts, kit.parts);
    EXPECT_TRUE (back.isValid());
}

TEST (InboxRecords, DropsAreValidOnlyWithinTheirLimits)
{
    // This drop must stay valid, since the rows below each spoil one field of a copy. Its name
    // keeps its outer blanks: isValid accepts them and writeJson trims them.
    InboxService::Drop good;
    good.id = itemId;
    good.name = " Loop ";
    good.bytes = 5000;
    good.sha256 = juce::String::repeatedString ("0f", 32);
    good.seconds = 200.0;
    good.sampleRate = 44100;
    good.channels = 2;
    good.bpm = 90;
    good.bars = 4;
    good.passes = 4;
    struct Case
    {
        const char* name;
        std::function<void (InboxService::Drop&)> change;
        bool valid;
    };
    // The byte count 33554433 is one more than 32 MiB (32 x 1048576 = 33554432). In "Lo\x01op" the
    // hex escape ends at the o because that is not a hex digit; a letter from a to f there would
    // be swallowed into the escape.
    const Case cases[] = {
        { "four bars four passes 200 s", [] (InboxService::Drop&) {}, true },
        { "five passes", [] (InboxService::Drop& d) { d.passes = 5; }, false },
        { "200.5 seconds", [] (InboxService::Drop& d) { d.seconds = 200.5; }, false },
        { "tempo 19", [] (InboxService::Drop& d) { d.bpm = 19; }, false },
        { "name with a control character", [] (InboxService::Drop& d) { d.name = "Lo\x01op"; }, false },
        { "33 MiB", [] (InboxService::Drop& d) { d.bytes = 33554433; }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto d = good;
        c.change (d);
        EXPECT_EQ (d.isValid(), c.valid);
    }
    juce::DynamicObject body;
    good.writeJson (body);
    // The body lives on the stack, while a var deletes its object when the last reference goes, so
    // a heap copy is handed over. The expected 200.0 and 90.0 show that seconds and bpm are
    // written as doubles, the other numbers as integers.
    EXPECT_EQ (juce::JSON::toString (juce::var (new juce::DynamicObject (body)), true),
               R"({"id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "name": "Loop", "bytes": 5000, "sha256": ")" + good.sha256
                   + R"(", "seconds": 200.0, "sample_rate": 44100, "channels": 2, "bpm": 90.0, "bars": 4, "passes": 4})");
}

TEST (InboxRecords, UploadHeadersCannotSmuggleLines)
{
    struct Case
    {
        const char* name;
        juce::String header, value;
        bool safe, transport;
    };
    // The two verdicts are independent: "host" is well formed, hence safe, but is also a transport
    // header. Names of transport headers are matched without regard to case, as the "CONNECTION"
    // row shows.
    const Case cases[] = {
        { "plain", "x-amz-meta-id", "abc", true, false },
        { "content type", "Content-Type", "audio/wav", true, false },
        { "line feed in the value", "x-meta", "a\r\nHost: evil", false, false },
        { "bare line feed", "x-meta", "a\nb", false, false },
        { "space in the name", "x meta", "a", false, false },
        { "colon in the name", "x:meta", "a", false, false },
        { "empty name", "", "a", false, false },
        { "host", "host", "evil.example", true, true },
        { "content length", "Content-Length", "1", true, true },
        { "transfer encoding", "Transfer-Encoding", "chunked", true, true },
        { "connection", "CONNECTION", "close", true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (isSafeUploadHeader (c.header, c.value), c.safe);
        EXPECT_EQ (isTransportHeader (c.header), c.transport);
    }
}

TEST (InboxRecords, TheUnconnectedInboxFailsEverythingAtOnce)
{
    auto inbox = online::makeUnconnectedInbox();
    EXPECT_FALSE (inbox->isConnected());
    // Sign-in is still reported as required here, so isConnected is the one to ask whether a
    // service exists.
    EXPECT_TRUE (inbox->requiresSignIn());
    EXPECT_FALSE (inbox->clone()->isConnected());
    EXPECT_EQ (inbox->list (InboxService::ListMode::focused).status, InboxService::Status::failed);
    juce::String error;
    EXPECT_EQ (inbox->openItem ({}, error), nullptr);
    EXPECT_EQ (error, "THIS BUILD HAS NO ONLINE SERVICE");
    EXPECT_EQ (inbox->acknowledge ({}, {}, false), InboxService::AckResult::failed);
    // Sending a drop and asking for its status answer notFound, whereas listing, acknowledging and
    // uploading answer failed. Callers that branch on these values depend on the difference.
    EXPECT_EQ (inbox->sendDrop ({}).state, InboxService::SendState::notFound);
    EXPECT_EQ (inbox->upload ({}, {}, {}), InboxService::PutResult::failed);
    EXPECT_EQ (inbox->dropStatus ({ itemId }).status, InboxService::Status::notFound);
}
