// The mixer page: its strips at 3 and 12 lanes under the automatic mix bar, a chain with its
// artwork and a hovered empty slot, a module dragged along a chain, the bar idle and working,
// the automatic mix show at each of its stages, and the channel strip with and without a channel.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "core/LaneRack.h"
#include "mix/RackEdits.h"
#include "../UiTestSupport.h"
#include "processor/LaneNames.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/AutoMixShow.h"
#include "ui/mixer/LaneColours.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/mixer/MixChannelContext.h"
#include "ui/mixer/MixerPanel.h"
#include <cmath>

namespace dusker::gallery
{
namespace
{
const Role roles[] = { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::tom,
                       Role::perc, Role::shaker, Role::rim, Role::cowbell, Role::crash, Role::ride };

PatternModel loop (int lanes)
{
    PatternModel p;
    p.lanes.clear();
    for (int i = 0; i < lanes; ++i)
    {
        auto lane = makeLane (roles[i % 12]);
        lane.level = -6.0f - 2.0f * (float) (i % 5);
        lane.pan = (float) ((i % 3) - 1) * 0.35f;
        lane.muted = i == 3;
        lane.solo = i == 5;
        p.lanes.push_back (lane);
    }
    p.master = makeMasterLane();
    return p;
}

// A picture of n lanes whose hits fall on the beats.
WavePicture picture (int lanes)
{
    WavePicture w;
    w.laneCount = lanes;
    w.gainDb = 0.0f;
    w.values.assign ((size_t) lanes * WavePicture::columns * 2, 0.0f);
    for (int j = 0; j < lanes; ++j)
        for (int c = 0; c < WavePicture::columns; ++c)
        {
            const int beat = (c + j * 7) % (30 + 10 * (j % 3));
            const float v = 0.25f * std::exp (-(float) beat / 6.0f);
            w.values[((size_t) j * WavePicture::columns + (size_t) c) * 2] = v;
            w.values[((size_t) j * WavePicture::columns + (size_t) c) * 2 + 1] = v * 0.8f;
        }
    return w;
}

struct MixerPage : juce::Component
{
    explicit MixerPage (int lanes) : pattern (loop (lanes))
    {
        setSize (1100, 564);
        addAndMakeVisible (bar);
        addAndMakeVisible (mixer);
        bar.setBounds (0, 0, 1100, 84);
        mixer.setBounds (0, 84, 1100, 480);
        mixer.setPattern (&pattern);
        const MasterSettings m;
        mixer.setMasterState (m, masterLookNames(), matchMasterLook (m));
        std::vector<float> levels;
        for (int i = 0; i < lanes; ++i)
            levels.push_back (0.2f + 0.06f * (float) i);
        mixer.setMeterLevels (levels.data(), (int) levels.size(), 0.7f);
        bar.picture = picture (lanes);
        bar.laneColours = laneColours (pattern);
    }
    PatternModel pattern;
    AutoMixBar bar;
    MixerPanel mixer;
};
} // namespace

void addMixerShots (Gallery& gallery)
{
    for (int lanes : { 3, 12 })
    {
        MixerPage page (lanes);
        gallery.add ("mixer-page-" + juce::String (lanes) + "-lanes", componentShot (page));
    }
    {
        // Lane 0 with SAT, EQ, BOOM, CHORUS, ROOM and AGE; the pointer on its first empty slot,
        // then BOOM carried down the chain.
        MixerPage page (5);
        auto& lane = page.pattern.lanes[0];
        lane.modules = emptyRack();
        for (int id : { module::saturation, module::eq, module::boom, module::chorus, module::reverb, module::age })
            insertModule (lane, id, true);
        lane.saturate = 0.6f;
        lane.reverb = 0.3f;
        lane.modules.chorusOn = false;
        page.mixer.setPattern (&page.pattern);
        auto& mixer = page.mixer;
        const auto empty = mixer.stripLayouts()[0].slots[6].getCentre();
        mixer.mouseMove (test::mouseAt (mixer, empty.x, empty.y));
        gallery.add ("mixer-chain-artwork-add", componentShot (page));
        const auto boom = mixer.stripLayouts()[0].slots[2].getCentre();
        mixer.mouseMove (test::mouseAt (mixer, boom.x, boom.y));
        mixer.mouseDown (test::mouseAt (mixer, boom.x, boom.y));
        mixer.mouseDrag (test::mouseAt (mixer, boom.x + 4, boom.y + 33));
        gallery.add ("mixer-chain-drag", componentShot (page));
        mixer.mouseExit (test::mouseAt (mixer, boom.x + 4, boom.y + 33));
    }
    for (int lane : { 2, -1 })
    {
        // Across the top of the sound area, over the lower part of the strips.
        MixerPage page (5);
        MixChannelContext strip;
        page.addAndMakeVisible (strip);
        strip.setBounds (0, 354, 1100, 34);
        strip.setChannel (&page.pattern, lane);
        gallery.add (lane >= 0 ? "mixer-channel-strip" : "mixer-channel-strip-none", componentShot (page));
    }
    {
        MixerPage page (5);
        page.bar.working = true;
        page.bar.progress = 0.55f;
        page.bar.busy = true;
        page.bar.playing = true;
        page.bar.playhead = 0.4f;
        page.bar.setBounds (0, 0, 1100, 84);
        gallery.add ("mixer-automix-bar-working", componentShot (page.bar));
        page.bar.working = page.bar.busy = false;
        page.bar.amount = 0.45f;
        gallery.add ("mixer-automix-bar-idle", componentShot (page.bar));
    }
    // A result whose pictures grow from the loop before to the pushed final mix, in the
    // lo-fi tape look with the dusty one as its other variant; each stage at a time inside it,
    // stage 2 halfway through the morph, then the result compared with the loop as it was and
    // with its other variant chosen.
    auto result = std::make_shared<automix::Result>();
    result->character = 7;
    result->styleCharacter = 2;
    for (size_t k = 0; k < result->waves.size(); ++k)
    {
        const auto w = picture (5);
        auto& out = result->waves[k];
        out.lanes = w.laneCount;
        out.peaks = w.values;
        for (auto& v : out.peaks)
            v *= 1.0f + 0.35f * (float) k;
    }
    struct Step
    {
        int stage;
        float time;
    };
    for (const auto step : { Step { 1, 0.0f }, Step { 2, 0.15f }, Step { 6, 0.8f }, Step { 7, 1.5f }, Step { 8, 2.8f },
                             Step { 9, 4.0f }, Step { 10, 4.0f }, Step { 11, 4.0f } })
    {
        MixerPage page (5);
        AutoMixShow show;
        page.addAndMakeVisible (show);
        show.setBounds (page.getLocalBounds());
        show.livePicture = picture (5);
        show.laneColours = laneColours (page.pattern);
        for (const auto& lane : page.pattern.lanes)
        {
            show.laneLabels.add (laneNameWithNumber (lane).toUpperCase());
            show.laneHasSound.push_back (show.laneLabels.size() != 4);
        }
        show.sweep = 0.4f;
        AutoMixTimeline line;
        line.stage = juce::jmin (step.stage, 9);
        line.heard = step.stage > 1;
        line.running = step.stage > 1;
        line.time = step.time;
        if (step.stage > 1)
            show.setResult (result);
        show.show (line, step.stage > 1, step.stage > 1);
        show.open (true);
        if (step.stage == 10)
            show.setShowingBefore (true);
        if (step.stage == 11)
            show.setVariantChosen (true);
        while (show.tick (16)) {}
        const char* const names[] = { "compare", "variant" };
        gallery.add ("mixer-automix-show-" + (step.stage <= 9 ? "stage-" + juce::String (step.stage) : juce::String (names[step.stage - 10])),
                     componentShot (page));
    }
}
} // namespace dusker::gallery
