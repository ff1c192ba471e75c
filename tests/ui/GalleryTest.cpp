/*
 * Runs the gallery program as a child process that draws its pictures into a temporary folder,
 * then judges what it left there. The list it writes, gallery.txt, leads the first pass: each line
 * names a picture whose file, size and content are checked, and its name goes into a set. The
 * later passes look up required names in that set, so they depend on the first having run. The
 * last step compares the brightness of two window shots.
 */
#include "TempFolder.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <set>

namespace
{
// Starts a program, gathers what it prints and hands back its exit code through the reference. A
// program that cannot be started gives -1 and empty text, so a caller that expects 0 fails in that
// case too.
juce::String run (const juce::StringArray& args, int& exitCode)
{
    juce::ChildProcess child;
    if (! child.start (args))
    {
        exitCode = -1;
        return {};
    }
    // Reading comes before waiting: it goes on until the child closes its output, so a child that
    // prints a lot cannot stall on a full pipe. The two minutes below count only from then.
    auto out = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    exitCode = (int) child.getExitCode();
    return out;
}

// Distinct colours in the picture, up to a few.
int distinctColours (const juce::Image& image)
{
    // Looks at every second pixel in both directions and stops at four colours, so the result is 0
    // to 4 and a lower bound for the picture. A flat picture gives 1, an empty one 0; the test
    // asks for at least 3, which a blank or two-colour shot misses.
    std::set<juce::uint32> seen;
    for (int y = 0; y < image.getHeight() && seen.size() < 4; y += 2)
        for (int x = 0; x < image.getWidth() && seen.size() < 4; x += 2)
            seen.insert (image.getPixelAt (x, y).getARGB());
    return (int) seen.size();
}
} // namespace

TEST (Gallery, WritesEveryShotWithItsSizeAndContent)
{
    dusker::testsupport::TempFolder folder;
    const auto out = folder.path().getChildFile ("gallery");
    int code = 0;
    // The build supplies the program's path as a macro; the output folder is its only argument.
    const auto log = run ({ TOLVA_GALLERY, out.getFullPathName() }, code);
    // Stops here on failure and shows the program's own output, since the checks below would only
    // report missing files.
    ASSERT_EQ (code, 0) << log;

    // One line for each picture. Blank lines are dropped, as they would fail the three-part check
    // below.
    juce::StringArray lines;
    lines.addLines (out.getChildFile ("gallery.txt").loadFileAsString());
    lines.removeEmptyStrings();
    std::set<juce::String> names;
    // A second opinion on the files from a reader other than JUCE's, taken only where the tool is
    // installed; elsewhere the test passes without it.
    const bool haveIdentify = juce::File ("/usr/bin/identify").existsAsFile();
    for (const auto& line : lines)
    {
        // Name, width and height parted by single spaces, as in "icons 640 480", so a picture's
        // name cannot hold a space.
        const auto parts = juce::StringArray::fromTokens (line, " ", "");
        ASSERT_EQ (parts.size(), 3) << line;
        const auto& name = parts[0];
        SCOPED_TRACE (name);
        // Noted before the file is checked. As this is a set, a name listed twice still counts
        // once, so the lookups below tell whether a name is present, not whether it is unique.
        names.insert (name);
        const auto file = out.getChildFile (name + ".png");
        ASSERT_TRUE (file.existsAsFile());
        const auto image = juce::ImageFileFormat::loadFrom (file);
        // An unreadable picture ends the whole test here, before its pixels are used.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), parts[1].getIntValue());
        EXPECT_EQ (image.getHeight(), parts[2].getIntValue());
        // Catches a shot of the right size on which nothing was drawn.
        EXPECT_GE (distinctColours (image), 3);
        if (haveIdentify)
        {
            int identifyCode = 0;
            // Prints the format, width and height, so a good file gives "PNG 640 480" for the line
            // "icons 640 480". The format is part of the check, as the .png ending alone proves
            // nothing.
            const auto dims = run ({ "/usr/bin/identify", "-format", "%m %w %h", file.getFullPathName() }, identifyCode);
            EXPECT_EQ (identifyCode, 0);
            EXPECT_EQ (dims.trim(), "PNG " + parts[1] + " " + parts[2]);
        }
    }
    // The numbers are padded to two digits: icon-00 to icon-53.
    for (int i = 0; i < 54; ++i)
        EXPECT_EQ (names.count ("icon-" + juce::String (i).paddedLeft ('0', 2)), 1u) << i;
    // The lists from here on name the shots that must exist. Each lookup is an EXPECT, so one run
    // reports all missing names. A shot that is in none of the lists is still checked for size and
    // content above, but its disappearance goes unnoticed until its name is added here.
    for (const char* state : { "fonts", "glyphs-light", "glyphs-dark", "icons", "surfaces", "dials-light", "dials-dark", "wordmark",
                               "menu-light", "menu-dark", "menu-title-chips", "menu-submenu", "menu-marks-light", "menu-marks-dark",
                               "menu-value-rows", "menu-scrolled", "menu-edge", "menu-component-submenu", "popover-above",
                               "popover-below", "popover-right", "popover-left", "popover-opening", "caption-bottom",
                               "caption-anchored", "caption-two-lines", "halftone", "transition-mid", "editor",
                               "editor-genre-picker", "take-row-five-takes", "take-row-reordering",
                               "editor-take-row-two-rolls", "editor-take-menu", "editor-take-rename", "settings-you", "settings-you-150",
                               "settings-about-150", "settings-keys-editing", "settings-keys-pads", "settings-metronome-glyph", "settings-phone", "settings-report-offered", "settings-report-sent",
                               "tour-intro", "tour-die", "tour-done", "feedback-notice", "account-panel",
                               "account-panel-support", "account-panel-diagnostics", "account-panel-code",
                               "account-panel-signed-in", "settings-phone-150", "settings-support-failed",
                               "sound-panel-no-channel",
                               "sound-panel-eq", "sound-panel-reverb", "sound-panel-rack-with-tab", "effect-panel-eq",
                               "effect-panel-master-room", "ducking-editor-ducking", "ducking-editor-no-source",
                               "workbench-page", "editor-workbench", "workbench-tile-hover", "workbench-remove-armed",
                               "workbench-naming", "workbench-scrolled", "workbench-sound-menu", "workbench-column-menu" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // The sound browser's pages, cards and empty states.
    for (const char* state : { "sound-browser-roll-with", "editor-sound-browser", "editor-sound-browser-roll-with",
                               "sound-browser-library", "sound-browser-search", "sound-browser-open-kit", "sound-browser-explore",
                               "sound-browser-about", "sound-browser-card-hover-own", "sound-browser-card-hover-download",
                               "sound-browser-card-disc", "sound-browser-empty", "sound-browser-search-empty",
                               "sound-browser-explore-empty", "sound-browser-deal", "sound-browser-explore-playing",
                               "workbench-still-picture", "editor-workbench-compact" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // The export sheet, the take packs, the kit cards of every cover design and the kit export card.
    for (const char* state : { "export-sheet-wav", "export-sheet-midi", "export-sheet-stems-dry", "export-sheet-saved",
                               "export-sheet-on-phone", "take-pack-card", "take-packs-grid", "take-packs-page", "take-packs-empty",
                               "kit-card-block", "kit-card-brevane", "kit-card-contour", "kit-card-foot", "kit-card-halftone",
                               "kit-card-ridgeline", "kit-card-swiss", "kit-card-wave", "cover-colour-wheel", "kit-export-ready",
                               "kit-export-making", "kit-export-saved", "kit-export-failed" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // Workbench states beyond those in the first list; the lists are only grouped for reading, and
    // each is checked in the same way.
    for (const char* state : { "workbench-look-menu", "workbench-band-armed", "workbench-band-effects" })
        EXPECT_EQ (names.count (state), 1u) << state;
    for (const char* state : { "editor-saved-takes-grid", "editor-saved-takes-crate", "editor-new-take-popover",
                               "editor-new-take-popover-custom" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // Besides the resting states this asks for two shots taken during a change of size, expanding
    // and compacting.
    for (const char* state : { "editor-groove-browser-closed", "editor-groove-browser-open", "editor-groove-browser-expanded",
                               "editor-groove-browser-four-slots",
                               "editor-groove-browser-expanding", "editor-groove-browser-compacting" })
        EXPECT_EQ (names.count (state), 1u) << state;
    for (const char* state : { "editor-drawer-shade", "export-sheet-preparing", "export-sheet-unavailable" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // The drawers with the strips and lanes they leave in view.
    for (const char* state : { "editor-takes-drawer-lanes", "editor-takes-drawer-lanes-1.5", "editor-mixer-drawer-rack",
                               "editor-mixer-drawer-rack-1.5", "editor-mixer-drawer-lane-editor" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // The chop strip in each of its modes, its trim view and under a held audio file.
    for (const char* state : { "chop-strip-0-idle", "chop-strip-1-reading", "chop-strip-2-chopped", "chop-strip-3-problem",
                               "chop-strip-4-phone", "chop-strip-5-recording", "chop-strip-6-ready", "chop-strip-2-chopped-trim",
                               "chop-strip-2-chopped-files-over", "chop-strip-idle-files-over", "chop-strip-drag-image",
                               "editor-chop-strip-idle" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // The band's chop panel in its stages.
    for (const char* state : { "chop-panel-0-find-chops", "chop-panel-1-ready", "chop-panel-2-recording", "chop-panel-3-chopped",
                               "chop-panel-3-left-out-and-focused", "chop-panel-3-sorting", "sound-band-wide",
                               "sound-band-before-after", "sound-band-as-it-came-in" })
        EXPECT_EQ (names.count (state), 1u) << state;
    // The recording source menus and the phone waiting pages.
    for (const char* state : { "workbench-mic-menu", "chop-strip-mic-menu", "editor-chop-strip-phone-wait", "sound-well-mic-menu",
                               "sound-well-phone-wait", "editor-workbench-phone-wait" })
        EXPECT_EQ (names.count (state), 1u) << state;

    // The window's genre picker is the light card over the dark lanes: the share of light points
    // in its place, against the window before it opened.
    const auto lightShare = [&] (const char* name) {
        // Reads the file again by name, so both shots must have been written by the run above.
        const auto image = juce::ImageFileFormat::loadFrom (out.getChildFile (juce::String (name) + ".png"));
        int light = 0, all = 0;
        // Samples every fourth pixel of the area x 160 to 499, y 200 to 379: 45 rows of 85, or
        // 3825 points. The shots must be larger than this area, since points outside a picture do
        // not count as light. The inner loop's header counts each point in "all".
        for (int y = 200; y < 380; y += 4)
            for (int x = 160; x < 500; x += 4, ++all)
                light += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
        // Cast before dividing, as a whole-number division would give 0 for any share below 1.
        return (float) light / (float) all;
    };
    // The two limits work as a pair: more than 60 % light with the picker open, and less than 20 %
    // without it, which proves that the light comes from the card and not from the window behind.
    // The space between them leaves room for text and colour on the card.
    EXPECT_GT (lightShare ("editor-genre-picker"), 0.6f);
    EXPECT_LT (lightShare ("editor"), 0.2f);
}
