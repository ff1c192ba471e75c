// Gallery shots of the take row: a band paging five takes, the reorder mode with its badges and
// a disc being dragged, and in the real window two rolls kept as takes, the take menu open on a
// disc, the remix control after two wheel steps with its caption, and the current take being
// renamed.
#include "Gallery.h"
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "core/LaneFactory.h"
#include "ui/generator/MachineBand.h"

namespace dusker::gallery
{
namespace
{
struct RowGround : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xfff4ecd8)); }
};

std::shared_ptr<PatternModel> loopWith (int seed)
{
    auto p = std::make_shared<PatternModel>();
    for (auto role : { Role::kick, Role::snare, Role::closedHat, Role::openHat })
        p->lanes.push_back (makeLane (role));
    for (int s = 0; s < 16; ++s)
    {
        if ((s * 3 + seed) % 7 == 0)
            p->lanes[0].steps[(size_t) s].push_back ({});
        if (s % 8 == 4 || (s + seed) % 11 == 0)
            p->lanes[1].steps[(size_t) s].push_back ({});
        if ((s + seed) % 3 != 0)
            p->lanes[2].steps[(size_t) s].push_back ({});
        if (s % 4 == 2 && seed % 2 == 0)
            p->lanes[3].steps[(size_t) s].push_back ({});
    }
    return p;
}

juce::Image bandWithTakes (int count, int current, bool reorder)
{
    RowGround ground;
    ground.setBounds (0, 0, 1100, 228);
    MachineBand band;
    ground.addAndMakeVisible (band);
    band.setBounds (0, 44, 1100, 140);
    std::vector<MachineBand::TakeDisc> takes;
    for (int n = 1; n <= count; ++n)
        takes.push_back ({ n == 2 ? juce::String ("VERSE") : "TAKE " + juce::String (n), n, loopWith (n), (std::uint64_t) n });
    band.setTakes (takes, current);
    band.setTakeName (takes[(size_t) current].name);
    band.setVersion (1);
    band.tick (400);
    if (reorder)
    {
        band.setReordering (true);
        for (int i = 0; i < 30; ++i)
            band.tick (16);
        // Take 1 picked up and carried over the third slot.
        band.pressTake (0, { 616, 142 });
        for (int x = 616; x <= 728; x += 8)
            band.dragTake ({ x, 146 });
        for (int i = 0; i < 12; ++i)
            band.tick (16);
    }
    return componentShot (ground);
}

void clickBand (MachineBand& band, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    band.mouseDown (test::mouseAt (band, x - band.getX(), y - band.getY(), mods));
    band.mouseUp (test::mouseAt (band, x - band.getX(), y - band.getY(), mods));
}
} // namespace

void addTakeRowShots (Gallery& gallery)
{
    gallery.add ("take-row-five-takes", bandWithTakes (5, 4, false));
    gallery.add ("take-row-reordering", bandWithTakes (4, 1, true));

    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& band = ed.patternSection().machineBand();
    const auto settle = [&rig] { rig.settle(); };
    settle();
    clickBand (band, 70, 114); // roll: take 1
    settle();
    clickBand (band, 672, 142); // the empty slot: take 2 of the same kit
    ed.patternSection().newTakeOptions().choose (TakeCopyOptions::sameKit());
    settle();
    clickBand (band, 70, 114); // roll again into take 2
    settle();
    gallery.add ("editor-take-row-two-rolls", componentShot (ed));

    clickBand (band, 616, 142, juce::ModifierKeys::rightButtonModifier);
    settle();
    ed.inkMenu().fadeTick (500.0f);
    gallery.add ("editor-take-menu", componentShot (ed));
    ed.inkMenu().dismiss();
    settle();

    // Two wheel steps up over the remix control: its amount and the caption that explains it.
    const auto remix = MachineBand::remixAmountValue().getCentre() - band.getPosition();
    for (int i = 0; i < 2; ++i)
        band.mouseWheelMove (test::mouseAt (band, remix.x, remix.y), test::wheel (1.0f));
    settle();
    gallery.add ("editor-remix-key-wheel", componentShot (ed));

    clickBand (band, 640, 68); // the take chip
    settle();
    gallery.add ("editor-take-rename", componentShot (ed));
}
} // namespace dusker::gallery
