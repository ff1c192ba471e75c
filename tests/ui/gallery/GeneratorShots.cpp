// Gallery shots of the generator band (empty and with takes), the genre picker's columns, the
// lane feel popover and the roll-with shelf with its badges.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "ui/generator/FeelPopover.h"
#include "ui/generator/GenrePicker.h"
#include "ui/generator/MachineBand.h"
#include "ui/generator/RollWithShelf.h"

namespace dusker::gallery
{
namespace
{
// An opaque backdrop for the component under test. fillAll covers its whole area, so parts the
// child leaves unpainted show this colour in the shot.
struct Editor : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xfff4ecd8)); }
};

// Builds one bar of 16 steps on three lanes. The lanes are pushed in the order kick, snare, closed
// hat, and the loop below reaches them by index 0, 1 and 2, so the role list and those indices
// must change together.
std::shared_ptr<PatternModel> generatedLoop (int seed)
{
    auto p = std::make_shared<PatternModel>();
    p->bars = 1;
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
        p->lanes.push_back (makeLane (role));
    for (int s = 0; s < 16; ++s)
    {
        // The seed shifts the kick so that takes differ, while step 0 has a kick for any seed.
        // Seed 1 gives steps 0, 4, 9 and 14; seed 2 gives 0, 3, 8 and 13.
        if ((s + seed) % 5 == 0 || s == 0)
            p->lanes[0].steps[(size_t) s].push_back ({});
        if (s % 8 == 4)
            p->lanes[1].steps[(size_t) s].push_back ({});
        if (s % 2 == 0)
            p->lanes[2].steps[(size_t) s].push_back ({});
    }
    return p;
}

RollWithItem item (const char* id, const char* name, std::uint32_t colour, bool collection)
{
    RollWithItem i;
    i.id = id;
    i.name = name;
    i.colour = colour;
    i.isCollection = collection;
    i.counts = { 2, 3, 4, 1, 0, 1, 2, 0, 1, 0, 0, 0 };
    return i;
}

juce::Image bandShot (bool withTakes)
{
    // The editor is declared before the band, so the band is destroyed first and leaves its parent
    // while that still exists. The other scenes here keep the same order.
    Editor editor;
    editor.setBounds (0, 0, 1100, 228);
    MachineBand band;
    editor.addAndMakeVisible (band);
    band.setBounds (0, 44, 1100, 140);
    if (withTakes)
    {
        std::vector<MachineBand::TakeDisc> takes;
        // n serves as label, take number, loop seed and last field, so the three discs carry three
        // different kick patterns.
        for (int n = 1; n <= 3; ++n)
            takes.push_back ({ "TAKE " + juce::String (n), n, generatedLoop (n), (std::uint64_t) n });
        band.setTakes (takes, 1);
        band.setGenre ("TRAP", "DRILL");
        band.setBars (4);
        band.setNewSounds (true);
        band.setRollWith ({ item ("a:k1", "DUSTY", 0xff2a7f76, false), item ("b:k1", "HARD", 0xffb64936, false) });
        band.setAccent (juce::Colour (0xffb64936));
        band.setSettingsChanged (true);
        // The tick follows the setters, so the time it adds applies to the state they have set up.
        band.tick (400);
    }
    else
    {
        band.setEmpty (true);
        band.setKitWait (1, 0.0f, false);
    }
    return componentShot (editor);
}

juce::Image pickerShot (int family, bool percussion)
{
    Editor editor;
    editor.setBounds (0, 0, 760, 520);
    GenrePicker picker;
    // addChildComponent leaves the picker hidden, so showing it is left to showFor. The percussion
    // fields are set before that call.
    editor.addChildComponent (picker);
    picker.percussionOn = percussion;
    picker.percussionStyle = 21;
    picker.showFor ({ 137, 99, 150, 26 }, family, 1);
    picker.tick (500.0f);
    return componentShot (editor);
}
} // namespace

void addGeneratorShots (Gallery& gallery)
{
    gallery.add ("generator-band-empty", bandShot (false));
    gallery.add ("generator-band-takes", bandShot (true));
    gallery.add ("genre-picker-boom-bap", pickerShot (0, false));
    gallery.add ("genre-picker-house", pickerShot (7, false));
    gallery.add ("genre-picker-percussion", pickerShot (0, true));

    {
        Editor editor;
        editor.setBounds (0, 0, 280, 250);
        // The popover is given this lane's address, so the lane is declared first and outlives it.
        Lane lane = makeLane (Role::snare);
        lane.nudge = 0.12f;
        // The lane's own humanize of 0.4 differs from the global 0.1 set below, so the two can be
        // told apart.
        lane.humanizeOverride = 0.4f;
        FeelPopover feel;
        editor.addAndMakeVisible (feel);
        feel.setBounds (18, 14, 244, 222);
        feel.lane = &lane;
        feel.bpm = 92.0;
        feel.globalSwing = 0.2f;
        feel.globalHumanize = 0.1f;
        gallery.add ("feel-popover", componentShot (editor));
    }
    {
        Editor editor;
        editor.setBounds (0, 0, 700, 420);
        RollWithShelf shelf;
        editor.addChildComponent (shelf);
        std::vector<RollWithItem> kits { item ("a:k1", "DUSTY", 0xff2a7f76, false), item ("b:k1", "HARD", 0xffb64936, false),
                                         item ("c:k1", "SMOOTH", 0xff8e4a68, false), item ("d:k1", "TAPE", 0xff5f6f7e, false) };
        // Both chosen ids must match entries passed in the same call: "c:k1" is the SMOOTH kit and
        // "collection:faves" the FAVES collection.
        shelf.setContent (kits, { "c:k1", "collection:faves" }, juce::Colour (0xff2a7f76), "ANY BOOM BAP KIT",
                          { item ("collection:faves", "FAVES", 0, true) });
        shelf.openBelow ({ 169, 20, 60, 20 });
        // The timer steps are run by hand, a fixed twenty, so the picture does not depend on when
        // a real timer would fire.
        for (int i = 0; i < 20; ++i)
            shelf.timerCallback();
        gallery.add ("roll-with-shelf", componentShot (editor));
    }
}
} // namespace dusker::gallery
