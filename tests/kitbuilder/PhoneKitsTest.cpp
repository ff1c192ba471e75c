/*
 * Builds kits from recorded takes and checks the folder that results, both through the project
 * handed back and by looking at the files on disk. A request carries an id, takes with their
 * target columns and perhaps a picture; the id decides the folder, so a repeated request finds the
 * kit already there. Later tests feed in awkward take names and requests that must fail, and look
 * for anything left on disk. Real sound files are made by sox, and the real renderer is used.
 */
#include "HostileNames.h"
#include "OutsideReader.h"
#include "core/OutsideNames.h"
#include "TempFolder.h"
#include "kitbuilder/PhoneKits.h"
#include "processor/BuiltSoundRender.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
struct PhoneKits : ::testing::Test
{
    // EXPECT is used because a function that returns a value cannot contain a fatal ASSERT.
    juce::File sox (const juce::String& name, const juce::String& seconds)
    {
        const auto file = temp.path().getChildFile (name);
        const auto run = testsupport::runTool ("sox", { "-n", "-r", "44100", "-b", "16", file.getFullPathName(), "synth",
                                                        seconds, "sine", "80" });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        return file;
    }
    // Working folders start with ".phone-" and lie directly in root. None may be left once a build
    // has returned, whether it worked or not.
    juce::StringArray leftovers() const
    {
        juce::StringArray names;
        for (const auto& f : root.findChildFiles (juce::File::findDirectories, false, ".phone-*"))
            names.add (f.getFileName());
        return names;
    }
    // The list of names is taken at the moment of the call, so it has to be called again for each
    // request; otherwise a kit built in between would not count as taken.
    NameTaken taken()
    {
        const auto names = existingKitNames (temp.path().getChildFile ("Kits"), root, {});
        return [names] (const juce::String& n) { return names.contains (n, true); };
    }

    // temp must stay above root: members are initialised in the order of declaration, and root's
    // path is made from temp's.
    testsupport::TempFolder temp;
    juce::File root { temp.path().getChildFile ("Built Kits") };
};

TEST_F (PhoneKits, TakesBecomeAKitFolderInOneStep)
{
    const auto kick = sox ("kick.wav", "0.3");
    const auto bed = sox ("bed.wav", "30");
    const auto wide = temp.path().getChildFile ("wide.png");
    ASSERT_EQ (testsupport::runTool ("convert", { "-size", "9000x100", "xc:red", wide.getFullPathName() }).exitCode, 0u);

    TakeKitRequest request;
    request.id = "abc-123";
    request.producer = juce::String::repeatedString ("P", 60);
    // The takes for takesId and "nowhere" have no sound column to go to.
    // FailuresLeaveNothingBehind shows that such takes do not count as content. The same file may
    // serve several takes.
    request.takes = { { kick, "Kick", "kicks" }, { kick, "Kick", "kicks" }, { kick, "", "open" },
                      { kick, "x", takesId }, { kick, "y", "nowhere" }, { bed, "", "ambiance" } };
    request.art = wide;
    KitProject built { KitProject::Empty {} };
    ASSERT_TRUE (buildKitFromTakes (root, request, taken(), &built, renderBuiltSound).wasOk());
    EXPECT_EQ (built.id, "user.built.abc-123");
    EXPECT_EQ (built.name, "UNTITLED KIT");
    // The producer's 60 letters are cut to 48 instead of failing the request.
    EXPECT_EQ (built.producer.length(), 48);
    EXPECT_TRUE (built.art.isEmpty()); // 9000 pixels wide: not used, the kit is built all the same
    const auto kicks = built.soundsIn ("kicks");
    ASSERT_EQ (kicks.size(), 2u);
    EXPECT_EQ (kicks[0]->name, "Kick");
    // Two takes with the same label must not share a name, so the second gets the first free
    // number.
    EXPECT_EQ (kicks[1]->name, "Kick 01");
    EXPECT_TRUE (kicks[0]->raw[0].startsWith ("kick-"));
    EXPECT_TRUE (kicks[0]->asIs);
    ASSERT_EQ (built.soundsIn ("open").size(), 1u);
    // With no label the file is named after the column's sound, "open-hat-", not after the column
    // id "open".
    EXPECT_TRUE (built.soundsIn ("open")[0]->raw[0].startsWith ("open-hat-"));
    const auto folder = root.getChildFile ("user.built.abc-123");
    ASSERT_TRUE (folder.getChildFile ("build.xml").existsAsFile());
    // A leftover part file would mean that the project file was not finished and moved into place.
    EXPECT_FALSE (folder.getChildFile ("build.xml.part").exists());
    EXPECT_TRUE (leftovers().isEmpty());
    const auto bedRaw = folder.getChildFile ("raw").getChildFile (built.soundsIn ("ambiance")[0]->raw[0]);
    // soxi's answer is its last line (it warns about the float format's short header first).
    const auto soxi = [&] (const char* what) {
        return testsupport::runTool ("soxi", { what, bedRaw.getFullPathName() }).output.trim().fromLastOccurrenceOf ("\n", false, false);
    };
    // The 30-second take is cut to 20 seconds, and the 16-bit source is stored with 32 bits per
    // sample.
    EXPECT_EQ (soxi ("-D").getDoubleValue(), 20.0);
    EXPECT_EQ (soxi ("-b"), "32");
    // The ambiance column's lanes are normalised, so that sound was printed as well.
    const auto* ambiance = built.soundsIn ("ambiance")[0];
    if (ambiance->lane.norm[0])
    {
        EXPECT_TRUE (folder.getChildFile ("sounds").getChildFile (ambiance->id + ".wav").existsAsFile());
    }

    // Built once: a second request only reads it, whatever its takes.
    request.takes.clear();
    KitProject again { KitProject::Empty {} };
    EXPECT_TRUE (buildKitFromTakes (root, request, taken(), &again, renderBuiltSound).wasOk());
    EXPECT_EQ (again.sounds.size(), built.sounds.size());

    TakeKitRequest next;
    next.id = "second";
    next.takes = { { kick, "", "snares" } };
    KitProject second { KitProject::Empty {} };
    ASSERT_TRUE (buildKitFromTakes (root, next, taken(), &second, renderBuiltSound).wasOk());
    // The first kit already holds "UNTITLED KIT", and taken() has just read it from root. The
    // check after this passes the second kit's own id, which leaves its name out of the list.
    EXPECT_EQ (second.name, "UNTITLED KIT 2");
    EXPECT_EQ (existingKitNames (temp.path().getChildFile ("Kits"), root, "user.built.second"),
               juce::StringArray ({ "UNTITLED KIT" }));
}

TEST_F (PhoneKits, TakesWithHostileNamesAreSavedInsideTheKitAndReadBack)
{
    const auto kick = sox ("kick.wav", "0.2");
    TakeKitRequest request;
    request.id = "hostile";
    for (const auto& c : testsupport::hostileNames())
        request.takes.push_back ({ kick, c.text, "kicks" });
    KitProject built { KitProject::Empty {} };
    const auto made = buildKitFromTakes (root, request, taken(), &built, renderBuiltSound);
    ASSERT_TRUE (made.wasOk()) << made.getErrorMessage();
    const auto raw = root.getChildFile ("user.built.hostile").getChildFile ("raw");
    const auto kicks = built.soundsIn ("kicks");
    // A take with a difficult name must still be kept, not skipped.
    ASSERT_EQ (kicks.size(), request.takes.size());
    for (const auto* sound : kicks)
    {
        SCOPED_TRACE (sound->raw[0]);
        EXPECT_TRUE (outside::isPlainFileName (sound->raw[0]));
        EXPECT_TRUE (outside::fileInside (raw, sound->raw[0]).existsAsFile());
        EXPECT_EQ (sound->lane.sample.externalPath, outside::fileInside (raw, sound->raw[0]).getFullPathName());
    }
    // One file for each take shows that no two names were reduced to the same file, which would
    // have overwritten a sound.
    EXPECT_EQ (raw.getNumberOfChildFiles (juce::File::findFiles), (int) request.takes.size());

    // Read back from the folder: every layer is still followed.
    request.takes.clear();
    KitProject again { KitProject::Empty {} };
    ASSERT_TRUE (buildKitFromTakes (root, request, taken(), &again, renderBuiltSound).wasOk());
    for (const auto* sound : again.soundsIn ("kicks"))
        EXPECT_TRUE (sound->raw[0].isNotEmpty());
    EXPECT_EQ (again.soundsIn ("kicks").size(), kicks.size());
}

TEST_F (PhoneKits, FailuresLeaveNothingBehind)
{
    const auto kick = sox ("kick.wav", "0.3");
    struct Case { const char* name; juce::String id; std::vector<TakeKitRequest::Take> takes; juce::String message; };
    // In the first row the takes are readable but none has a usable column. In the third a single
    // unreadable take fails the whole kit. The last two have good takes, so the id alone is at
    // fault.
    const Case cases[] = {
        { "only recordings and unknown columns", "k1", { { kick, "", takesId }, { kick, "", "toms" } }, "A KIT WITH NO TAKES" },
        { "no takes", "k2", {}, "A KIT WITH NO TAKES" },
        { "unreadable take", "k3", { { temp.path().getChildFile ("missing.wav"), "", "kicks" } }, "COULD NOT READ A TAKE OF THE KIT" },
        { "id that climbs out", "../../evil", { { kick, "", "kicks" } }, "COULD NOT SAVE THE KIT" },
        { "id with a separator", "a/b", { { kick, "", "kicks" } }, "COULD NOT SAVE THE KIT" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TakeKitRequest request;
        request.id = c.id;
        request.takes = c.takes;
        // The name predicate and the project to fill are both optional: an empty function and a
        // null pointer are passed here.
        EXPECT_EQ (buildKitFromTakes (root, request, {}, nullptr, renderBuiltSound).getErrorMessage(), c.message);
        EXPECT_TRUE (leftovers().isEmpty());
        EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findDirectories), 0);
    }
    // Two steps up from root is the folder that holds the temporary one, so an id that climbed out
    // would show up there, where the checks on root cannot see it.
    EXPECT_FALSE (temp.path().getParentDirectory().getChildFile ("evil").exists());
}
} // namespace
} // namespace dusker::kit
