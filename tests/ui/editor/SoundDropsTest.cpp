// Files dropped from the desktop onto the lanes: the kind the drop card names.
#include "ui/sequencer/SoundDropLabel.h"
#include <gtest/gtest.h>

using namespace dusker;

// A reading, once there is one, decides alone; the file name is consulted only while there is
// none. The reading has to be a known kind, not a loop, and at least 0.6 sure, or the card says
// "Sample".
TEST (SoundDrops, TheCardNamesAKindOnlyForASureReading)
{
    const juce::File kickFile ("/nowhere/Kick 01.wav"), plainFile ("/nowhere/take 7.wav");
    auto reading = [] (SoundKind kind, float conf, bool loop) {
        analysis::KindDecision d;
        d.kind = kind;
        d.conf = conf;
        d.loop = loop;
        return std::optional<analysis::KindDecision> (d);
    };
    struct Case
    {
        const char* name;
        std::optional<analysis::KindDecision> reading;
        juce::File file;
        juce::String label;
    };
    // The files are paired against the readings: sure ones come with the plain name, so the label
    // can only stem from the reading, and refused ones with the kick name, so "Sample" shows the
    // name was not used instead.
    const Case cases[] = {
        { "a sure kick", reading (SoundKind::kick, 0.9f, false), plainFile, soundKindLabel (SoundKind::kick) },
        { "just sure", reading (SoundKind::kick, 0.6f, false), plainFile, soundKindLabel (SoundKind::kick) },
        { "below 0.6", reading (SoundKind::kick, 0.59f, false), kickFile, "Sample" },
        { "a loop however sure", reading (SoundKind::kick, 1.0f, true), kickFile, "Sample" },
        { "an unknown kind", reading (SoundKind::unknown, 1.0f, false), kickFile, "Sample" },
        { "no reading yet: the name says kick", std::nullopt, kickFile, soundKindLabel (SoundKind::kick) },
        { "no reading yet: a name that says nothing", std::nullopt, plainFile, "Sample" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (dropKindLabel (c.reading, c.file), c.label);
    }
}
