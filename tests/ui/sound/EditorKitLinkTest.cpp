// The kit link under a layer row's caption in the real editor: it names the kit the library
// lists the layer's sound under, says "OPEN ITS KIT" when hovered, and a press asks the editor
// for that kit, which fetches it only when the library can download it (the factory kit here
// is on this device, so nothing is fetched).
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (EditorKitLink, ALayersKitIsNamedUnderItsCaptionAndAsked)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.show (0);
    auto& band = rig.band();
    const auto& kit = fieldsOf (rig.p()).library.getKits().front();
    const auto name = (kit.kitName.isNotEmpty() ? kit.kitName : kit.packName).toUpperCase();
    ASSERT_TRUE (name.isNotEmpty());
    const auto link = band.kitLinkBounds (0);
    ASSERT_FALSE (link.isEmpty());
    EXPECT_EQ (link.getY(), SoundBand::layerRowBounds (0).getY() + 15);
    EXPECT_EQ (link.getX(), 66);
    EXPECT_LE (link.getWidth(), 129);

    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    band.mouseMove (rig.at (link.toFloat().getCentre()));
    EXPECT_EQ (help, "OPEN ITS KIT");
    EXPECT_EQ (band.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    ASSERT_TRUE (band.onOpenKit != nullptr) << "the editor answers the link";
    int asked = -1;
    const auto editorHandler = band.onOpenKit;
    band.onOpenKit = [&] (int layer)
    {
        asked = layer;
        editorHandler (layer);
    };
    const int selected = band.shownLayer();
    rig.click (link.toFloat().getCentre());
    EXPECT_EQ (asked, 0);
    EXPECT_EQ (band.shownLayer(), selected) << "the link does not shape the layer";

    // A layer whose sound can't be read has no link.
    auto facts = SoundBand::StatusFacts {};
    facts.failed[0] = true;
    band.setStatusFacts (facts);
    EXPECT_TRUE (band.kitLinkBounds (0).isEmpty());
}
