// The QR symbol read back by a real decoder (zbarimg) at each of its three sizes.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/shared/PhoneAppLink.h"
#include "ui/shared/QrCode.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "OutsideReader.h"

namespace dusker
{
namespace
{
// Returns the first of the two usual install paths that exists, or an empty string, which the
// tests take as the sign to skip.
juce::String zbarimg()
{
    for (const auto* path : { "/usr/bin/zbarimg", "/usr/local/bin/zbarimg" })
        if (juce::File (path).existsAsFile())
            return path;
    return {};
}

// A fresh file name is picked for each picture, so the symbols of one test can share a folder. The
// stream is closed when the function returns, which puts the whole PNG on disk before the decoder
// opens it.
juce::File writeImage (const juce::Image& image, const juce::File& folder)
{
    auto file = folder.getNonexistentChildFile ("picture", ".png");
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}

// Four light modules of quiet zone around the symbol, 6 px a module.
juce::File writeSymbol (const QrCode& code, const juce::File& folder)
{
    constexpr int scale = 6, quiet = 4;
    // The quiet zone counts on both sides: a 21-module symbol gives (21 + 8) * 6 = 174 px.
    const int side = (code.size + 2 * quiet) * scale;
    juce::Image image (juce::Image::RGB, side, side, true);
    juce::Graphics g (image);
    // The dark modules alone are drawn below, so the light modules and the quiet zone are whatever
    // this fill leaves.
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.dark (x, y))
                g.fillRect ((x + quiet) * scale, (y + quiet) * scale, scale, scale);
    return writeImage (image, folder);
}

// The raw option prints the text without the symbol type in front, and the quiet option drops the
// summary, so what remains is the text and a line end to trim. A tool that does not start yields a
// text that no case expects, so the comparison fails with a readable reason.
juce::String decode (const juce::String& tool, const juce::File& png)
{
    const auto run = testsupport::runTool (tool, { "--raw", "-q", png.getFullPathName() }, testsupport::ToolOutput::printedOnly);
    if (! run.started)
        return "(did not start)";
    return run.output.trimCharactersAtEnd ("\n");
}
} // namespace

TEST (QrCode, DecodesToTheSameTextAtEverySize)
{
    const auto tool = zbarimg();
    if (tool.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (zbar-tools, scripts/setup installs it)";
    // The temporary file lends its unique name to a folder. The folder is removed with its
    // pictures at the end, since a plain file delete does not remove a folder that still has
    // contents.
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        const char* text;
        int size;
    };
    // The side grows by four modules a version: 21, 25, 29. The first two limits are each tried
    // with a text that just fits and one that is a byte longer, which must move to the next size.
    const Case cases[] = {
        { "", 21 },
        { "x", 21 },
        { "brevane.app/go", 21 },                                  // 14 bytes, the most version 1 holds
        { "brevane.app/go/", 25 },                                 // 15 bytes
        { "https://brevane.app/get", 25 },
        { "https://brevane.app/get?ab", 25 },                      // 26 bytes, the most version 2 holds
        { "https://brevane.app/get?abc", 29 },                     // 27 bytes
        { "https://brevane.app/get?from=tolva", 29 },
        { "https://brevane.app/get?from=tolva&v=1.0", 29 },
        { "https://brevane.app/get?from=tolva&v=1.234", 29 },      // 42 bytes
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto code = makeQrCode (c.text);
        // The size has to be right before the symbol is drawn, as the drawing loops run over it.
        // The modules are stored without the quiet zone, so size 21 means 441 entries.
        ASSERT_EQ (code.size, c.size);
        ASSERT_EQ (code.modules.size(), (size_t) (c.size * c.size));
        if (std::string (c.text).empty())
            continue; // zbar reads no empty symbols; the size is what counts
        EXPECT_EQ (decode (tool, writeSymbol (code, folder)), juce::String (c.text));
    }
    folder.deleteRecursively();
}

TEST (QrCode, TooLongTextGivesNoSymbol)
{
    // One byte more than the 42 that the largest size holds. The refusal is reported as size 0
    // with no modules, which a caller has to check before drawing.
    const auto code = makeQrCode (std::string (43, 'a'));
    EXPECT_EQ (code.size, 0);
    EXPECT_TRUE (code.modules.empty());
}


// The code the window's settings draw on the phone page reads back as the app's store link.
TEST (QrCode, TheSettingsPhonePageShowsTheStoreLink)
{
    const auto tool = zbarimg();
    if (tool.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (zbar-tools, scripts/setup installs it)";
    test::EditorRig rig;
    auto& overlay = rig.ed().settingsSection().settingsOverlay();
    SettingsOverlay::AccountView view;
    // The account state is handed to the overlay directly, so the page can be opened as for a
    // signed-in user without a sign-in.
    view.known = view.signedIn = true;
    view.email = "ada@example.com";
    overlay.setAccount (view);
    overlay.setBounds (0, 0, 1100, 700);
    overlay.setVisible (true);
    overlay.openPhone();
    ASSERT_EQ (overlay.currentSubView(), SettingsOverlay::SubView::phone);
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    // The whole overlay is photographed, not the symbol by itself, so the decoder has to find the
    // code among the rest of the page. This also covers the size, contrast and margin it is drawn
    // with.
    EXPECT_EQ (decode (tool, writeImage (test::snapshot (overlay), folder)), juce::String (phoneAppStoreLink));
    folder.deleteRecursively();
}
} // namespace dusker

