// The account panel's form look: which fields draw their box, and that a disabled send key
// carries no red.
#include "../UiTestSupport.h"
#include "TempDataRoot.h"
#include "ui/settings/AccountFormLook.h"
#include "ui/settings/AccountPanel.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Counts the pixels that pass as red: fairly opaque, with strong red and low green and blue.
// White, for example, fails on its green of 255.
int redPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The conditional takes in the whole chain of tests, so a pixel adds 1 when all four
            // limits hold and 0 otherwise.
            n += c.getAlpha() > 100 && c.getRed() > 170 && c.getGreen() < 130 && c.getBlue() < 110 ? 1 : 0;
        }
    return n;
}

TEST (AccountFormLook, FieldsDrawTheirBoxAsTheirKindSays)
{
    struct Case
    {
        const char* name;
        bool bare, readOnly;
        bool box;
    };
    const Case cases[] = {
        { "field", false, false, true },
        { "read-only viewer", false, true, true },
        { "bare field", true, false, false },
    };
    AccountFormLook look;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::TextEditor field;
        field.setLookAndFeel (&look);
        field.setBounds (0, 0, 200, 44);
        field.setReadOnly (c.readOnly);
        field.getProperties().set ("bare", c.bare);
        // The two drawing calls are made directly, without text or caret, so the alpha at the
        // centre (100, 22) tells whether the box was filled.
        const auto image = test::paintInto (200, 44, [&] (juce::Graphics& g)
        {
            look.fillTextEditorBackground (g, 200, 44, field);
            look.drawTextEditorOutline (g, 200, 44, field);
        });
        EXPECT_EQ (image.getPixelAt (100, 22).getAlpha() > 0, c.box);
        EXPECT_EQ (redPixels (image), 0) << "no focus, no outline";
        field.setLookAndFeel (nullptr);
    }
}

TEST (AccountFormLook, ADisabledSendKeyShowsNoRed)
{
    // Declared first and so destroyed last, after the session and the panel.
    const test::TempDataRoot root;
    BackendSession::Options options;
    options.scannerHost = true;
    BackendSession session (options);
    AccountPanel panel (session);
    panel.setBounds (0, 0, 1100, 668);
    panel.open();
    panel.handle ("support");
    auto* send = panel.findControl ("send");
    ASSERT_NE (send, nullptr);
    ASSERT_FALSE (send->isEnabled());
    EXPECT_EQ (redPixels (test::snapshot (*send)), 0);
    // The false suppresses the field's change message, so the test calls handle and resized itself
    // before expecting the key enabled.
    panel.messageField().setText ("hello", false);
    panel.handle ("support");
    panel.resized();
    ASSERT_TRUE (send->isEnabled());
    // This count shows that redPixels does recognise the key's red, so the zero above comes from
    // the disabled look and not from limits that are too strict.
    EXPECT_GT (redPixels (test::snapshot (*send)), 1000);
}
} // namespace
} // namespace dusker
