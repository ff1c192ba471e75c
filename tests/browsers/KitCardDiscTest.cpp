// The record disc of a download started from the browser: how it opens, when it closes.
#include <gtest/gtest.h>

#include "ui/browsers/KitCardDisc.h"
#include "ui/browsers/KitCardPaint.h"

using namespace dusker;
using namespace dusker::soundbrowser;
using Kit = SoundBrowserModel::Kit;

namespace
{
// Listed in the catalogue but not installed; the key doubles as the pack id.
Kit catalogueKit (const char* key)
{
    Kit k;
    k.key = key;
    k.packId = key;
    k.availability = 1;
    return k;
}

// Steps the disc in 16 ms ticks from `from` for `ms`; the time reached.
double run (KitCardDisc& disc, std::vector<Kit>& kits, double from, double ms)
{
    double t = from;
    // The disc is given the time at the end of each tick, and the value returned is the last time
    // it saw, so a later call can carry on from there. It can overshoot: 4900 ms takes 307 ticks
    // and returns 4912.
    for (; t < from + ms; t += 16.0)
        disc.step (16.0f, t + 16.0, kits);
    return t;
}
} // namespace

TEST (KitCardDisc, opensWithTheProgress)
{
    struct Case { float progress; float target; };
    // The target rises in a straight line from 0.22 to 0.90: half way it is 0.22 + 0.5 x 0.68 =
    // 0.56. Two seconds let the disc settle and stay short of the 5 s limit for a silent download.
    for (const auto c : { Case { 0.0f, 0.22f }, Case { 0.5f, 0.56f }, Case { 1.0f, 0.90f } })
    {
        SCOPED_TRACE (c.progress);
        std::vector<Kit> kits { catalogueKit ("a") };
        kits[0].progress = c.progress;
        KitCardDisc disc;
        disc.start ("a", 0.0);
        run (disc, kits, 0.0, 2000.0);
        EXPECT_EQ (disc.kitKey, "a");
        EXPECT_NEAR (disc.open, c.target, 0.005f);
        EXPECT_NEAR (disc.openAmount (kits[0], 2000.0), c.target, 0.005f);
    }
}

TEST (KitCardDisc, closes)
{
    // A download that never reports anything closes its disc 5 s after the click.
    std::vector<Kit> kits { catalogueKit ("a"), catalogueKit ("b") };
    KitCardDisc disc;
    disc.start ("a", 0.0);
    double t = run (disc, kits, 0.0, 4900.0);
    EXPECT_EQ (disc.kitKey, "a");
    // These ticks run from 4912 to 5120. The first one past 5000 is at 5008, so at t the disc has
    // been closing for 112 of its 380 ms and is still partly open.
    t = run (disc, kits, t, 200.0);
    EXPECT_TRUE (disc.kitKey.isEmpty());
    EXPECT_EQ (disc.closingKey, "a");
    EXPECT_GT (disc.openAmount (kits[0], t), 0.0f);
    EXPECT_FALSE (disc.step (16.0f, t + 400.0, kits)) << "a closing disc lives 380 ms";
    EXPECT_EQ (disc.openAmount (kits[0], t + 400.0), 0.0f);

    // Installed: the disc stays until it is open past 0.86, then closes.
    disc = {};
    kits[0].progress = 1.0f;
    disc.start ("a", 0.0);
    t = run (disc, kits, 0.0, 3000.0);
    EXPECT_EQ (disc.kitKey, "a") << "a running download at 100% holds at 0.90";
    kits[0].availability = 0;
    // -1 stands for no running download. Two ticks are enough, because 0.90 is already past 0.86.
    kits[0].progress = -1.0f;
    t = run (disc, kits, t, 32.0);
    EXPECT_TRUE (disc.kitKey.isEmpty());
    EXPECT_GT (disc.closingFrom, 0.86f);

    // A failure closes it at once.
    disc = {};
    kits[1].progress = 0.3f;
    disc.start ("b", 0.0);
    run (disc, kits, 0.0, 500.0);
    // The progress stays at 0.3, so the error alone has to close the disc.
    kits[1].installError = "The download stopped.";
    disc.step (16.0f, 600.0, kits);
    EXPECT_TRUE (disc.kitKey.isEmpty());
    EXPECT_EQ (disc.closingKey, "b");
}

TEST (KitCardDisc, aSecondDownloadClosesTheFirst)
{
    std::vector<Kit> kits { catalogueKit ("a"), catalogueKit ("b") };
    kits[0].progress = 0.5f;
    KitCardDisc disc;
    disc.start ("a", 0.0);
    run (disc, kits, 0.0, 1000.0);
    const float was = disc.open;
    disc.start ("b", 1000.0);
    EXPECT_EQ (disc.kitKey, "b");
    EXPECT_EQ (disc.open, 0.0f);
    EXPECT_EQ (disc.closingKey, "a");
    // The first disc closes from where it stood, without a jump, and is shut by 340 ms, before its
    // 380 ms are over.
    EXPECT_FLOAT_EQ (disc.openAmount (kits[0], 1000.0), was);
    EXPECT_EQ (disc.openAmount (kits[0], 1340.0), 0.0f);
}

TEST (KitCards, actionsAndRoom)
{
    SoundBrowserModel model;
    Kit own;
    own.key = "own:k";
    own.libraryIndex = 3;
    Kit lanes = own;
    lanes.key = "lanes:k";
    model.lanesKitKey = "lanes:k";
    Kit remote = catalogueKit ("remote");
    Kit failed = catalogueKit ("failed");
    failed.installError = "stopped";
    Kit busy = catalogueKit ("busy");
    busy.progress = 0.2f;
    struct Case { const char* name; Kit kit; const char* label; };
    const Case cases[] = { { "own", own, "USE KIT" }, { "on the lanes", lanes, "" }, { "catalogue", remote, "DOWNLOAD" },
                           { "failed", failed, "TRY AGAIN" }, { "downloading", busy, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (cardActionLabel (model, c.kit), c.label);
    }
    Kit big = remote;
    big.bytes = 100 * 1024 * 1024;
    EXPECT_TRUE (hasRoomFor (big, 0)) << "unknown free space";
    // Free space has to cover the pack plus 16 MiB, exact to the byte.
    EXPECT_TRUE (hasRoomFor (big, big.bytes + 16 * 1024 * 1024));
    EXPECT_FALSE (hasRoomFor (big, big.bytes + 16 * 1024 * 1024 - 1));
    EXPECT_EQ (kitSizeText (big), "100 MB");
    EXPECT_EQ (kitSizeText (remote), "");

    Kit built = own;
    built.isBuilt = true;
    built.creator = "  Hazel ";
    EXPECT_EQ (bylineOf (model, built), "BY HAZEL");
    // A built kit prefers the user's artist name to its creator; without one, the creator is
    // trimmed and put in capitals. Once isBuilt is false the artist name is ignored, so a blank
    // creator gives no byline.
    model.userArtistName = "Mo";
    EXPECT_EQ (bylineOf (model, built), "BY MO");
    built.isBuilt = false;
    built.creator = " ";
    EXPECT_EQ (bylineOf (model, built), "");
}
