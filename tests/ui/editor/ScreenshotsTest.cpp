// scripts/screenshots: the standalone program under a virtual display, rolled and playing,
// pictured at both interface scales; the pictures must exist and show more than one colour, and
// the ones of an overlay, page or card show it in its place (its title read back by OCR where
// tesseract is installed).
#include "ChildTests.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

namespace
{
juce::File sourceDir()
{
    auto dir = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
    if (dir == juce::File())
        dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory().getParentDirectory();
    return dir;
}

using dusker::test::onPath;

int distinctColours (const juce::Image& image)
{
    std::set<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            if (seen.insert (image.getPixelAt (x, y).getARGB()).second && seen.size() > 500)
                return (int) seen.size();
    return (int) seen.size();
}
} // namespace

TEST (Screenshots, BothScalesAreWrittenAndShowTheWindow)
{
    const auto source = sourceDir();
    const auto app = source.getChildFile ("build/plugin/Tolva_artefacts/Release/Standalone/Tolva");
    if (! app.existsAsFile() || ! onPath ("xvfb-run") || ! onPath ("xdotool") || ! onPath ("import") || ! onPath ("sox")
        || ! onPath ("python3"))
        GTEST_SKIP() << "needs the built standalone program, xvfb-run, xdotool, ImageMagick, sox and python3";

    juce::ChildProcess run;
    ASSERT_TRUE (run.start (juce::StringArray { "env", "TOLVA_SKIP_BUILD=1",
                                                source.getChildFile ("scripts/screenshots").getFullPathName() }));
    const auto output = run.readAllProcessOutput();
    ASSERT_TRUE (run.waitForProcessToFinish (300000)); // the walk takes about three minutes
    ASSERT_EQ (run.getExitCode(), 0u) << output;

    // Every picture the walk names, each at the scale it was taken at (the last ones after the
    // corner grip halved the step).
    const auto script = source.getChildFile ("scripts/screenshots").loadFileAsString();
    juce::StringArray files;
    for (int at = script.indexOf ("$out/tolva-"); at >= 0; at = script.indexOf (at + 1, "$out/tolva-"))
    {
        const auto name = script.substring (at + 5).upToFirstOccurrenceOf (".png", true, false);
        if (name.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789-.") && name.endsWith (".png"))
            files.addIfNotAlreadyThere (name);
    }
    files.addArray ({ "tolva-band-1.png", "tolva-band-2.png", "tolva-band-3.png" }); // named by their genre's number
    for (const char* page : { "general", "files", "keys", "help", "about" })                 // named by the settings' page
        files.add ("tolva-settings-" + juce::String (page) + ".png");
    EXPECT_GE (files.size(), 58);
    for (const auto& file : files)
    {
        const float scale = file == "tolva-scale-1.0.png" || file == "tolva-tour.png" ? 1.0f : 1.5f;
        SCOPED_TRACE (file);
        const auto png = source.getChildFile ("build/screenshots").getChildFile (file);
        ASSERT_TRUE (png.existsAsFile());
        const auto image = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (image.isValid());
        // The window is the editor at that scale (with the standalone's own title strip and,
        // as the window can be resized, its border of 4 px).
        EXPECT_GE (image.getWidth(), juce::roundToInt (1100.0f * scale));
        EXPECT_LE (image.getWidth(), juce::roundToInt (1100.0f * scale) + 10);
        EXPECT_GE (image.getHeight(), juce::roundToInt (668.0f * scale));
        EXPECT_GT (distinctColours (image), 20) << "a blank picture";
    }

    // Each genre's roll shows its own band (genre, colour and knobs) and its own lanes: the
    // pictures differ in the band and in the lanes' steps, picture to picture.
    const auto picture = [&] (const juce::String& file) {
        return juce::ImageFileFormat::loadFrom (source.getChildFile ("build/screenshots").getChildFile (file));
    };
    // How many points of an area of the editor (in its logical units, sampled every 4) differ.
    const auto differing = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, float scale = 1.5f) {
        int n = 0;
        const int topA = a.getHeight() - juce::roundToInt (668.0f * scale), topB = b.getHeight() - juce::roundToInt (668.0f * scale);
        for (int y = area.getY(); y < area.getBottom(); y += 4)
            for (int x = area.getX(); x < area.getRight(); x += 4)
            {
                const int px = juce::roundToInt (x * scale), py = juce::roundToInt (y * scale);
                n += a.getPixelAt (px, topA + py) != b.getPixelAt (px, topB + py) ? 1 : 0;
            }
        return n;
    };
    struct Pair
    {
        const char* first;
        const char* second;
    };
    for (const auto& pair : { Pair { "tolva-band-1.png", "tolva-band-2.png" }, Pair { "tolva-band-2.png", "tolva-band-3.png" },
                              Pair { "tolva-band-3.png", "tolva-band-1.png" }, Pair { "tolva-band-3.png", "tolva-take-row.png" } })
    {
        SCOPED_TRACE (juce::String (pair.first) + " and " + pair.second);
        const auto a = picture (pair.first), b = picture (pair.second);
        ASSERT_TRUE (a.isValid() && b.isValid());
        if (juce::String (pair.second) != "tolva-take-row.png")
        {
            EXPECT_GT (differing (a, b, { 0, 44, 1100, 140 }), 200) << "the same band";
        }
        // The lanes' steps: the same lanes with three steps changed and the play line moved
        // differ in about three hundred points, two rolls in well over a thousand.
        EXPECT_GT (differing (a, b, { 240, 245, 820, 170 }), 800) << "the same lanes";
    }

    // The lane menu and the note editor are dark slabs over the cream band and the lanes: the
    // share of dark points in each one's place (logical units) against the picture before it.
    const auto darkShare = [] (const juce::Image& image, juce::Rectangle<int> area) {
        int dark = 0, all = 0;
        const int top = image.getHeight() - juce::roundToInt (668.0f * 1.5f);
        for (int y = area.getY(); y < area.getBottom(); y += 4)
            for (int x = area.getX(); x < area.getRight(); x += 4, ++all)
                dark += image.getPixelAt (juce::roundToInt (x * 1.5f), top + juce::roundToInt (y * 1.5f)).getBrightness() < 0.25f ? 1 : 0;
        return all > 0 ? (float) dark / (float) all : 0.0f;
    };
    struct Overlay
    {
        const char* file;
        juce::Rectangle<int> area;
    };
    const auto before = picture ("tolva-sequencer-edits.png");
    ASSERT_TRUE (before.isValid());
    for (const auto& o : { Overlay { "tolva-lane-menu.png", { 70, 30, 200, 110 } },
                           Overlay { "tolva-note-editor.png", { 320, 480, 220, 40 } } })
    {
        SCOPED_TRACE (o.file);
        const auto shot = picture (o.file);
        ASSERT_TRUE (shot.isValid());
        EXPECT_GT (darkShare (shot, o.area), 0.7f) << "no overlay in its place";
        EXPECT_LT (darkShare (before, o.area), 0.3f);
    }

    // The chop panel in the band's wave well (its record button where the workbench showed no
    // sound), the kit card over the library (its cover, fields and DONE where the browser was
    // empty), and each popover, menu and card the walk opens: each picture differs from the one
    // before it in the overlay's place.
    struct Shown
    {
        const char* file;
        const char* before;
        juce::Rectangle<int> area;
        int atLeast;
        float scale = 1.5f;
    };
    for (const auto& o : { Shown { "tolva-chop-panel.png", "tolva-workbench-new-kit.png", { 570, 515, 80, 45 }, 40 },
                           Shown { "tolva-kit-card.png", "tolva-sound-browser.png", { 420, 110, 420, 180 }, 500 },
                           Shown { "tolva-lane-feel.png", "tolva-lane-menu.png", { 300, 220, 220, 150 }, 500 },
                           Shown { "tolva-clear-menu.png", "tolva-chop-strip.png", { 345, 40, 100, 50 }, 100 },
                           Shown { "tolva-midi-link-menu.png", "tolva-clear-menu.png", { 245, 568, 100, 30 }, 100 },
                           Shown { "tolva-genre-picker.png", "tolva-midi-link-menu.png", { 160, 100, 340, 280 }, 1500 },
                           Shown { "tolva-roll-with.png", "tolva-kit-card.png", { 180, 215, 220, 70 }, 400 },
                           Shown { "tolva-feedback-notice.png", "tolva-scale-1.5.png", { 300, 240, 500, 180 }, 3000 },
                           Shown { "tolva-midi-learn.png", "tolva-midi-link-menu.png", { 515, 2, 200, 40 }, 250 },
                           Shown { "tolva-take-packs.png", "tolva-saved-takes.png", { 220, 60, 520, 220 }, 1500 },
                           Shown { "tolva-groove-browser.png", "tolva-take-row.png", { 220, 60, 520, 220 }, 2500 },
                           Shown { "tolva-groove-browser-family.png", "tolva-groove-browser.png", { 220, 60, 520, 220 }, 1500 },
                           Shown { "tolva-workbench-kit.png", "tolva-chop-panel.png", { 465, 150, 360, 60 }, 300 },
                           Shown { "tolva-kit-export.png", "tolva-workbench-kit.png", { 620, 80, 340, 220 }, 2500 },
                           Shown { "tolva-lane-rename.png", "tolva-sequencer-edits.png", { 60, 290, 180, 20 }, 120 },
                           Shown { "tolva-sound-drop-targets.png", "tolva-sound-browser-search.png", { 30, 325, 1030, 100 }, 1000 },
                           Shown { "tolva-chop-strip-break.png", "tolva-chop-strip.png", { 30, 115, 1040, 60 }, 1500 },
                           Shown { "tolva-kit-namer.png", "tolva-chop-strip-break.png", { 545, 95, 230, 115 }, 800 },
                           Shown { "tolva-automix-show.png", "tolva-mixer.png", { 20, 60, 1060, 200 }, 3000 },
                           Shown { "tolva-collection-offer.png", "tolva-sound-band.png", { 40, 532, 185, 36 }, 60 },
                           Shown { "tolva-cover-wheel.png", "tolva-kit-card.png", { 880, 100, 150, 160 }, 800 },
                           Shown { "tolva-ducking-editor.png", "tolva-mixer.png", { 270, 240, 280, 200 }, 2000 },
                           Shown { "tolva-settings-general.png", "tolva-settings.png", { 300, 120, 560, 300 }, 1000 },
                           Shown { "tolva-settings-files.png", "tolva-settings.png", { 300, 120, 560, 300 }, 1000 },
                           Shown { "tolva-settings-keys.png", "tolva-settings.png", { 300, 120, 560, 300 }, 1000 },
                           Shown { "tolva-settings-help.png", "tolva-settings.png", { 300, 120, 560, 300 }, 1000 },
                           Shown { "tolva-settings-about.png", "tolva-settings.png", { 300, 120, 560, 300 }, 1000 },
                           Shown { "tolva-tour.png", "tolva-scale-1.0.png", { 580, 140, 200, 90 }, 400, 1.0f } })
    {
        SCOPED_TRACE (o.file);
        const auto shot = picture (o.file), earlier = picture (o.before);
        ASSERT_TRUE (shot.isValid() && earlier.isValid());
        EXPECT_GT (differing (shot, earlier, o.area, o.scale), o.atLeast) << "no overlay in its place";
    }

    // The add-lane bar is the first row under the lanes (37 apart) without a lane's bright colour
    // strip; in the picker's picture its row holds the kinds' chips.
    {
        const auto edits = picture ("tolva-sequencer-edits.png"), picker = picture ("tolva-add-lane-picker.png");
        ASSERT_TRUE (edits.isValid() && picker.isValid());
        const int top = edits.getHeight() - juce::roundToInt (668.0f * 1.5f);
        int bar = 257;
        for (; bar < 560; bar += 37)
        {
            const auto strip = edits.getPixelAt (juce::roundToInt (39 * 1.5f), top + juce::roundToInt ((float) bar * 1.5f));
            if (strip.getRed() <= 120 && strip.getGreen() <= 120 && strip.getBlue() <= 120)
                break;
        }
        ASSERT_LT (bar, 560) << "no add-lane bar under the lanes";
        EXPECT_GT (differing (picker, edits, { 75, bar - 8, 990, 16 }), 200) << "no picker on the add-lane bar at " << bar;
    }

    // Captions read by an outside OCR program, where one is installed: the first roll on a fresh
    // data root took the factory kit (its chip reads "STARTER KIT"), and each notice, card and
    // settings page shows its own title.
    if (onPath ("tesseract"))
    {
        struct Caption
        {
            const char* file;
            juce::Rectangle<int> area;
            const char* text;
        };
        for (const auto& c : { Caption { "tolva-scale-1.5.png", { 97, 12, 133, 30 }, "STARTERKIT" },
                               Caption { "tolva-feedback-notice.png", { 455, 268, 220, 48 }, "GOTFEEDBACK" },
                               Caption { "tolva-kit-export.png", { 610, 18, 110, 28 }, "EXPORTKIT" },
                               Caption { "tolva-kit-namer.png", { 700, 184, 70, 16 }, "SAVEKIT" },
                               Caption { "tolva-collection-offer.png", { 52, 543, 110, 16 }, "SAVETOCOLLECTION" },
                               Caption { "tolva-settings-general.png", { 518, 410, 80, 24 }, "CHROMATIC" },
                               Caption { "tolva-settings-files.png", { 395, 142, 110, 22 }, "LIBRARYFOLDER" },
                               Caption { "tolva-settings-keys.png", { 470, 160, 100, 25 }, "EDITING" },
                               Caption { "tolva-settings-help.png", { 395, 142, 100, 22 }, "GUIDEDTOUR" } })
        {
            SCOPED_TRACE (c.file);
            const auto shot = picture (c.file);
            ASSERT_TRUE (shot.isValid());
            const int top = shot.getHeight() - juce::roundToInt (668.0f * 1.5f);
            const auto crop = shot.getClippedImage ({ juce::roundToInt ((float) c.area.getX() * 1.5f), top + juce::roundToInt ((float) c.area.getY() * 1.5f),
                                                      juce::roundToInt ((float) c.area.getWidth() * 1.5f), juce::roundToInt ((float) c.area.getHeight() * 1.5f) });
            juce::TemporaryFile png (".png");
            {
                juce::FileOutputStream out (png.getFile());
                ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (crop, out));
            }
            juce::ChildProcess ocr;
            ASSERT_TRUE (ocr.start (juce::StringArray { "tesseract", png.getFile().getFullPathName(), "-", "--psm", "7" }));
            const auto text = ocr.readAllProcessOutput().toUpperCase().removeCharacters (" \t\r\n");
            ASSERT_TRUE (ocr.waitForProcessToFinish (30000));
            EXPECT_TRUE (text.contains (c.text)) << text;
        }
    }
}
