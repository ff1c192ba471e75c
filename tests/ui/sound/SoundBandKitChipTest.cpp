// The kit chips of the band: a layer whose sound stands in for one of a kit not on this device
// says so in amber on the legend line, the chip of the shaped layer (or of the first such layer
// of the whole lane) shows, and while its kit can be downloaded the chip's pill asks for it.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundBandNotices.h"
#include "BandOnPage.h"
#include "BandTone.h"

using namespace dusker;

namespace
{
// Amber letters on the legend line, right of x.
int amberPixels (const juce::Image& image, int fromX)
{
    int n = 0;
    for (int x = fromX; x < 742; ++x)
        for (int y = 569; y < 585; ++y)
            n += test::near (image.getPixelAt (x, y), juce::Colour (0xFFD2A951), 40) ? 1 : 0;
    return n;
}
} // namespace

TEST (SoundBandKitChip, TheShapedLayersKitSpeaksOnTheLegendLineAndItsPillAsksForTheDownload)
{
    juce::ScopedJuceInitialiser_GUI gui;
    using Kits = std::array<SoundBand::LayerKit, 3>;
    struct Case
    {
        const char* name;
        Kits kits;
        int layer; // the shaped layer, -1 the whole lane
        bool wave;
        int chipLayer;
        const char* notice;
        bool pill;
    };
    const Case cases[] = {
        { "layer A's kit can be downloaded", Kits { { { "Night Pack", 1 }, {}, {} } }, -1, true, 0, "STANDS IN FOR NIGHT PACK", true },
        { "it is downloading", Kits { { { "Night Pack", 3 }, {}, {} } }, -1, true, 0,
          "STANDS IN FOR NIGHT PACK \xc2\xb7 ITS KIT IS DOWNLOADING", false },
        { "a kit the library can't fetch", Kits { { { "Gone", 0 }, {}, {} } }, -1, true, 0, "STANDS IN FOR GONE", false },
        { "the whole lane shows its first such layer", Kits { { {}, { "Dusk", 1 }, { "Dawn", 1 } } }, -1, true, 1, "STANDS IN FOR DUSK", true },
        { "the shaped layer has no stand-in", Kits { { {}, { "Dusk", 1 }, {} } }, 0, true, -1, "", false },
        { "the shaped layer's own kit", Kits { { { "Night Pack", 1 }, { "Dusk", 3 }, {} } }, 1, true, 1,
          "STANDS IN FOR DUSK \xc2\xb7 ITS KIT IS DOWNLOADING", false },
        { "no wave, no chip", Kits { { { "Night Pack", 1 }, {}, {} } }, -1, false, -1, "", false },
        { "no stand-in", Kits {}, -1, true, -1, "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::BandOnPage shown;
        auto& band = shown.band;
        int asked = -2;
        band.onDownloadKit = [&asked] (int layer) { asked = layer; };
        juce::String help;
        band.onHoverText = [&help] (const juce::String& t) { help = t; };
        Lane lane = makeLane (Role::kick);
        lane.sample = { "factory", "kick 1", {}, false };
        lane.layerOn = { true, true };
        band.setLane (&lane, 0, "KICK");
        band.setHasSound (c.wave);
        band.setSample (c.wave ? test::bandTone() : nullptr);
        if (c.layer >= 0)
        {
            band.selectLayer (c.layer);
            band.setLayerSample (c.layer, test::bandTone());
        }
        band.setLayerKits (c.kits);

        EXPECT_EQ (band.kitChipLayer(), c.chipLayer);
        const auto image = test::snapshot (shown.page);
        if (c.chipLayer < 0)
        {
            EXPECT_TRUE (band.kitChipRect().isEmpty());
            EXPECT_EQ (amberPixels (image, 474), 0) << "no notice on the legend line";
            continue;
        }
        const auto& kit = c.kits[(size_t) c.chipLayer];
        EXPECT_EQ (soundband::kitNoticeText (kit.label, kit.state), juce::String::fromUTF8 (c.notice));
        EXPECT_EQ (soundband::kitActionText (kit.state), c.pill ? "DOWNLOAD KIT" : "");
        const auto chip = band.kitChipRect();
        EXPECT_EQ (chip.isEmpty(), ! c.pill);
        const int noticeLeft = c.pill ? chip.getRight() + 8 : 474;
        EXPECT_GT (amberPixels (image, noticeLeft), 20) << "the notice is drawn in amber";
        if (! c.pill)
            continue;
        EXPECT_EQ (chip.getPosition(), juce::Point<int> (474, 569));
        EXPECT_EQ (chip.getHeight(), 16);
        EXPECT_EQ (amberPixels (image, 474) - amberPixels (image, chip.getRight()), 0) << "the pill is not amber";

        // Pointing at the pill lights it and names it; a click asks for that layer's kit.
        const auto at = chip.getCentre().toFloat() - band.getPosition().toFloat();
        const auto ground = image.getPixelAt (chip.getX() + 3, chip.getY() + 2);
        band.mouseMove (test::mouseAt (band, at));
        EXPECT_EQ (band.hitAt (chip.getCentre().toFloat()).zone, SoundBand::kitChip);
        EXPECT_EQ (help, "DOWNLOAD ITS KIT");
        const auto lit = test::snapshot (shown.page).getPixelAt (chip.getX() + 3, chip.getY() + 2);
        EXPECT_GT (lit.getBrightness(), ground.getBrightness()) << "lit while hovered";
        band.mouseDown (test::mouseAt (band, at));
        band.mouseUp (test::mouseAt (band, at));
        EXPECT_EQ (asked, c.chipLayer);
    }
}
