// The settings window's painting: the frame, the side bar, the sub-view header, each page,
// the phone page and the two forms.
#include "diagnostics/ReportSending.h"
#include "ui/settings/AccountFormLook.h"
#include "ui/settings/SettingsDrawing.h"
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/PathText.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Surfaces.h"
#include "ui/toolkit/Wordmark.h"

namespace dusker
{
using namespace settings::colours;
using settings::paintSettingsButton;
using settings::paintSettingsRow;

namespace
{
// The glyph beside a row of the keys page, in a 25 x 25 box.
void paintShortcutGlyph (juce::Graphics& g, int tab, int row, juce::Rectangle<float> box)
{
    // The tab and row numbers are positions in the lists settings::shortcutsOf returns, which
    // paintKeysPage walks in order. Reordering or inserting a shortcut there without changing the
    // branches below puts a glyph beside the wrong action.
    const auto shade = ink.withAlpha (0.6f);
    const auto pads = [&]
    {
        // Four small pads of a 16-unit box scaled to the 25-pixel one.
        const float k = box.getWidth() / 16.0f;
        // Only the positions scale with the box; pad side and corner radius are already in pixels
        // for a 25-pixel box. With k = 25 / 16 = 1.5625, the pads start at about 2.3 and 13.6 and
        // are 9.06 wide, which leaves a gap of about 2.2 between them. A box of another size would
        // need the side and radius scaled as well.
        g.setColour (shade);
        for (const auto at : { juce::Point<float> (1.5f, 1.5f), { 8.7f, 1.5f }, { 1.5f, 8.7f }, { 8.7f, 8.7f } })
            g.fillRoundedRectangle (box.getX() + at.x * k, box.getY() + at.y * k, 9.0625f, 9.0625f, 2.1875f);
    };
    // Both branches return void, so the conditional can be returned directly. On this tab rows 0
    // to 3 share the pads and later rows get the reset glyph.
    if (tab == 2)
        return row < 4 ? pads() : paintResetGlyph (g, box, shade, true);
    if (tab == 1)
    {
        // Indexed by row - 2, so rows 2 to 5 take 34, 35, 44 and 37. The row < 6 test below keeps
        // the index inside the array, and a seventh row would simply have no glyph.
        static constexpr int icons[] = { 34, 35, 44, 37 };
        if (row < 2)
            paintResetGlyph (g, box, shade, row == 1);
        else if (row < 6)
            paintIcon (g, icons[row - 2], box, shade);
        // Without this return the second tab would go on into the switch meant for the first one
        // and paint two glyphs in the same box.
        return;
    }
    switch (row)
    {
        case 0: paintPlayGlyph (g, box, shade); break;
        case 1: paintDie (g, box, red); break;
        case 2:
            g.setColour (shade);
            g.fillEllipse (juce::Rectangle<float> (15.625f, 15.625f).withCentre (box.getCentre()));
            break;
        case 3: settings::paintMetronomeGlyph (g, box, shade, 1.0f, 0.0f); break;
        case 4: paintIcon (g, 39, box, shade); break;
        default: paintResetGlyph (g, box, shade, true); break;
    }
}

void hline (juce::Graphics& g, float y, float x0, float x1, float alpha = 0.16f)
{
    // Leaves the context's colour changed, as text() does, so a caller that fills something
    // afterwards has to set its own colour first.
    g.setColour (ink.withAlpha (alpha));
    // JUCE takes a whole-pixel y for this call, so a fractional y is cut down to the pixel above
    // it, while x0 and x1 stay fractional.
    g.drawHorizontalLine ((int) y, x0, x1);
}

// Draws one line in the given area. Headings pass false for ellipsis because their wording is
// fixed and their areas were chosen for it; names, paths and other values that vary in length keep
// the default, so a long one ends in dots.
void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<int> area, const juce::Font& font, juce::Colour colour,
           juce::Justification j = juce::Justification::centredLeft, bool ellipsis = true)
{
    g.setFont (font);
    g.setColour (colour);
    g.drawText (s, area, j, ellipsis);
}

juce::Rectangle<float> glyphBox (juce::Rectangle<int> row)
{
    // The height difference is halved as a float, so a 44-pixel row puts the glyph 9.5 pixels
    // down. Pages that build their glyph boxes by hand use the same 9.5, and the two must stay
    // equal for glyphs to line up from page to page.
    return { (float) row.getX(), (float) row.getY() + (float) (row.getHeight() - 25) / 2.0f, 25.0f, 25.0f };
}

} // namespace

// Paints from back to front: shadow, paper, header, side bar, then exactly one page or sub-view.
// Nothing is laid out here; the control rectangles in r must already be filled in for the current
// state, and the hover point decides which of them light up.
void SettingsOverlay::paint (juce::Graphics& g)
{
    const auto inner = getLocalBounds().toFloat().reduced (4.0f);
    // Three copies of the panel shape, moved down by 3, 2 and 1 pixels with alphas of about 0.15,
    // 0.21 and 0.26, build a shadow that is darkest next to the panel. They reach below the panel
    // into the 4-pixel margin, so they must be drawn before the clip is set.
    for (int n = 3; n >= 1; --n)
    {
        g.setColour (ink.withAlpha ((1.0f - ((float) n / 3.0f - 1.0f / 3.0f) * 0.62f) * 0.26f));
        g.fillRoundedRectangle (inner.translated (0.0f, (float) n), 12.0f);
    }
    g.setColour (paper);
    g.fillRoundedRectangle (inner, 12.0f);
    juce::Path clip;
    clip.addRoundedRectangle (inner, 12.0f);
    // The clip stays in force for the rest of paint, including the page painters. It is what gives
    // the square header band rounded top corners.
    g.reduceClipRegion (clip);

    const int width = getWidth();
    g.setColour (light);
    g.fillRect (4, 4, width - 8, 68);
    hline (g, 72.0f, 4.0f, (float) width - 4.0f);
    paintWordmark (g, { 28.0f, 25.0f, 126.0f, 26.0f }, ink);
    g.setColour (ink.withAlpha (0.16f));
    g.drawVerticalLine (178, 4.0f, 72.0f);
    settings::paintSlidersGlyph (g, { 200.0f, 26.0f, 22.0f, 22.0f }, red);
    text (g, "SETTINGS", { 234, 18, 150, 36 }, fonts::display (30.0f), ink, juce::Justification::centredLeft, false);
    settings::paintKeyCaps (g, { 795, 21, 49, 32 }, "Esc", false);
    // An empty rectangle contains no point, so a control that is not shown never counts as hovered
    // and needs no separate test.
    if (hovered (r.close))
    {
        g.setColour (ink.withAlpha (0.07f));
        g.fillRoundedRectangle (r.close.toFloat(), 3.0f);
    }
    paintCrossGlyph (g, juce::Rectangle<float> (18.0f, 18.0f).withCentre (r.close.toFloat().getCentre()), ink.withAlpha (0.75f));

    paintSideBar (g);
    // An open sub-view wins over the page, which keeps its value underneath. The side bar is
    // painted before this choice, so it goes on marking the page the sub-view was opened over.
    switch (subView)
    {
        case SubView::phone: return paintPhonePage (g);
        case SubView::messageForm: return paintMessageForm (g);
        case SubView::reportForm: return paintReportForm (g);
        case SubView::none: break;
    }
    switch (page)
    {
        case you: return paintYouPage (g);
        case general: return paintGeneralPage (g);
        case files: return paintFilesPage (g);
        case keys: return paintKeysPage (g);
        case help: return paintHelpPage (g);
        case about: return paintAboutPage (g);
    }
}

void SettingsOverlay::paintSideBar (juce::Graphics& g)
{
    g.setColour (ink.withAlpha (0.15f));
    g.drawVerticalLine (232, 84.0f, (float) getHeight() - 16.0f);

    const auto card = r.youCard;
    // Selection outranks hover: a selected card keeps the stronger 0.08 wash under the mouse, and
    // only an unselected one gets 0.045.
    if (page == you || hovered (card))
    {
        g.setColour (ink.withAlpha (page == you ? 0.08f : 0.045f));
        g.fillRoundedRectangle (card.toFloat(), 10.0f);
    }
    // Read from the editor and not from the committed artistName, so the avatar and the name here
    // follow each keystroke before the name is committed.
    const auto typed = artistEditor.getText().trim();
    settings::paintAvatar (g, { (float) card.getX() + 10.0f, (float) card.getY() + 10.0f, 48.0f, 48.0f }, typed);
    const auto name = typed.isEmpty() ? juce::String ("YOU") : typed.toUpperCase();
    float size = 16.0f;
    // Tries 24 down to 17 and keeps the first size whose measured width fits, so a short name is
    // shown at 24. If even 17 is too wide, size stays at 16 and text() shortens the name with an
    // ellipsis. The 74 is the 68-pixel text offset plus 6 pixels at the right edge.
    for (int s = 24; s >= 17; --s)
        if (fonts::textWidth (fonts::display ((float) s), name) <= card.getWidth() - 74)
        {
            size = (float) s;
            break;
        }
    text (g, name, { card.getX() + 68, card.getY() + 10, card.getWidth() - 74, 26 }, fonts::display (size), ink);
    // Before the editor has pushed a known account, neither state is shown, so someone who is
    // signed in does not see "Not signed in" at first.
    if (account.known)
    {
        const auto status = fonts::untracked (13.0f, 600);
        if (account.signedIn)
            text (g, "Signed in", { card.getX() + 68, card.getY() + 36, card.getWidth() - 74, 20 }, status, ink.withAlpha (0.6f));
        else
        {
            settings::paintStatusDot (g, { (float) card.getX() + 73.0f, (float) card.getY() + 46.0f }, red);
            text (g, "Not signed in", { card.getX() + 82, card.getY() + 36, juce::jmax (0, card.getWidth() - 88), 20 }, status,
                  ink.withAlpha (0.6f));
        }
    }

    static const char* const labels[5] = { "General", "Files", "Keys", "Help", "About" };
    for (int i = 0; i < 5; ++i)
    {
        const auto tab = r.tabs[i];
        // The You page is 0 in the Page enum and has the card instead of a tab, so tab i stands
        // for page i + 1: tab 0 is General, tab 4 is About. The labels, the glyph switch and the
        // enum have to keep the same order.
        const bool selected = (int) page == i + 1;
        if (i == 3)
        {
            // The rule sits in the gap above the Help tab, 10 pixels over its top edge, and sets
            // Help and About apart from the three pages before them.
            g.setColour (ink.withAlpha (0.12f));
            g.fillRect (tab.getX() + 12, tab.getY() - 10, tab.getWidth() - 24, 1);
        }
        if (selected || hovered (tab))
        {
            g.setColour (ink.withAlpha (selected ? 0.08f : 0.045f));
            g.fillRoundedRectangle (tab.toFloat(), 8.0f);
        }
        const auto glyph = juce::Rectangle<float> (21.0f, 21.0f).withCentre ({ (float) tab.getX() + 22.0f, (float) tab.getCentreY() });
        const auto colour = ink.withAlpha (selected ? 1.0f : 0.62f);
        switch (i)
        {
            case 0: settings::paintSlidersGlyph (g, glyph, selected ? red : colour); break;
            case 1: settings::paintFolderOutline (g, glyph, colour); break;
            case 2: settings::paintKeyboardGlyph (g, glyph, colour); break;
            case 3: settings::paintBookGlyph (g, glyph, colour); break;
            default: settings::paintRecordGlyph (g, glyph); break;
        }
        const auto font = fonts::untracked (17.0f, 700);
        text (g, labels[i], { tab.getX() + 60, tab.getY(), juce::jmax (0, tab.getWidth() - 60), tab.getHeight() }, font,
              ink.withAlpha (selected ? 1.0f : 0.78f));
        // The dot on About tells of a waiting update from any page. It is placed 12 pixels after
        // the measured label, so it follows the label's real width, and turns red for a critical
        // update. An empty update version means there is nothing to announce.
        if (i == 4 && update.version.isNotEmpty())
            settings::paintStatusDot (g, { (float) (tab.getX() + 60 + fonts::textWidth (font, labels[i]) + 12), (float) tab.getCentreY() },
                                      update.critical ? red : gold);
    }
}

// Shared by the three sub-views. The rule at 80 pixels closes the header, so what a sub-view
// paints or lays out has to begin below it. The title is moved in by 50 to leave room for the back
// button.
void SettingsOverlay::paintSubViewHeader (juce::Graphics& g, const juce::String& title, const juce::String& subtitle)
{
    const auto c = contentArea();
    const bool over = hovered (r.back);
    g.setColour (ink.withAlpha (over ? 0.1f : 0.055f));
    g.fillRoundedRectangle (r.back.toFloat(), 3.0f);
    paintChevron (g, juce::Rectangle<float> (14.0f, 14.0f).withCentre (r.back.toFloat().getCentre()), ink.withAlpha (over ? 1.0f : 0.75f), 0);
    text (g, title, { c.getX() + 50, c.getY(), c.getWidth() - 50, 36 }, fonts::display (27.0f), ink, juce::Justification::centredLeft, false);
    text (g, subtitle, { c.getX(), c.getY() + 46, c.getWidth(), 22 }, fonts::untracked (15.0f, 600), ink.withAlpha (0.6f));
    hline (g, (float) c.getY() + 80.0f, (float) c.getX(), (float) c.getRight());
}

void SettingsOverlay::paintYouPage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    const auto typed = artistEditor.getText().trim();
    settings::paintAvatar (g, { (float) x, (float) y + 8.0f, 76.0f, 76.0f }, typed);

    const auto field = r.artistField;
    const bool focused = artistEditor.hasKeyboardFocus (true), over = hovered (field);
    // Measured on the raw text, spaces included, because the field shows it that way; only the
    // avatar uses the trimmed name. An empty field is measured by its prompt, so the hover wash
    // and pencil sit correctly around that too.
    const int t = fonts::textWidth (fonts::display (42.0f), artistEditor.getText().isEmpty() ? "ADD YOUR ARTIST NAME" : artistEditor.getText());
    if (focused)
    {
        g.setColour (ink.withAlpha (0.055f));
        g.fillRoundedRectangle (field.toFloat(), 4.0f);
        paintWellEdges (g, field.toFloat(), 4.0f);
    }
    else
    {
        if (over)
        {
            g.setColour (ink.withAlpha (0.035f));
            // The wash covers just the text plus 48 pixels, enough to take in the pencil, and is
            // capped at the field's own width for a long name.
            g.fillRoundedRectangle (field.withWidth (juce::jmin (t + 48, field.getWidth())).toFloat(), 4.0f);
        }
        // The pencil's centre sits 22 pixels after the text but stays at least 20 from the right
        // edge. In a 400-pixel field, text 150 wide puts it at 172, while text 390 wide would ask
        // for 412 and gets 380.
        const float p = (float) juce::jmin (field.getX() + 22 + t, field.getRight() - 20);
        juce::Path pencil;
        // Built around the origin, lying flat with its tip at x = -9, so that it turns about its
        // own middle. The tip ends up pointing down and to the left.
        pencil.addTriangle (-9.0f, 0.0f, -6.0f, -2.475f, -6.0f, 2.475f);
        pencil.addRoundedRectangle (-5.5f, -2.475f, 6.75f, 4.95f, 0.5625f);
        pencil.addRoundedRectangle (6.3f, -2.475f, 2.7f, 4.95f, 1.2375f);
        // Rotation comes first and the move second. In the other order the pencil would swing
        // around the window's top-left corner and land far from the field.
        pencil.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f).translated (p, (float) field.getCentreY()));
        g.setColour (ink.withAlpha (over ? 0.85f : 0.5f));
        g.fillPath (pencil);
    }

    // The avatar and the name field work without an account, but everything below depends on one,
    // so nothing more is drawn until its state is known.
    if (! account.known)
        return;
    const auto lineFont = fonts::untracked (15.0f, 600);
    // A signed-in account can arrive without an email; the plain words then keep the line from
    // being blank.
    if (account.signedIn)
        text (g, account.email.isEmpty() ? juce::String ("Signed in") : account.email, { x + 96, y + 58, w - 96, 22 }, lineFont, ink.withAlpha (0.6f));
    else
    {
        settings::paintStatusDot (g, { (float) x + 101.0f, (float) y + 69.0f }, red);
        text (g, "Not signed in", { x + 112, y + 58, juce::jmax (0, w - 112), 22 }, lineFont, ink.withAlpha (0.6f));
    }
    hline (g, (float) y + 104.0f, (float) x, (float) (x + w));

    const auto rowGlyph = [&] (int top) { return juce::Rectangle<float> ((float) x, (float) top + 9.5f, 25.0f, 25.0f); };
    if (account.signedIn)
    {
        // Row positions are written out here, while the buttons inside them come from the layout
        // in r. Moving a row means moving its button's rectangle too, or the label and the
        // clickable area drift apart.
        const juce::Rectangle<int> phoneRow (x, y + 232, w, 44), accountRow (x, y + 288, w, 44);
        paintIcon (g, 8, rowGlyph (phoneRow.getY()), ink.withAlpha (0.6f));
        // A count of 1 gives "1 sound from your phone" and 2 gives "2 sounds from your phone". At
        // zero the row names the phone app instead, and the button below changes from "Manage" to
        // "Set up" on the same test.
        const auto sub = phoneCount > 0 ? juce::String (phoneCount) + (phoneCount == 1 ? " sound" : " sounds") + " from your phone"
                                        : juce::String ("Brevane for iPhone");
        paintSettingsRow (g, phoneRow, "Phone", sub, 160, false);
        paintSettingsButton (g, r.phoneButton, phoneCount > 0 ? "Manage" : "Set up", hovered (r.phoneButton), true, settings::quiet);
        settings::paintPersonGlyph (g, rowGlyph (accountRow.getY()), ink.withAlpha (0.6f));
        paintSettingsRow (g, accountRow, "Signed in", account.email, 160, false);
        // Signing out in progress outranks the armed state, and the button is disabled for that
        // time so a second press cannot look possible. The ellipsis is given as UTF-8 bytes
        // through CharPointer_UTF8, because a juce::String built from a plain char pointer expects
        // ASCII.
        const auto label = account.signingOut ? juce::String (juce::CharPointer_UTF8 ("Signing out\xe2\x80\xa6"))
                                              : signOutArmed ? juce::String ("Sign out?") : juce::String ("Sign out");
        paintSettingsButton (g, r.signOut, label, hovered (r.signOut), ! account.signingOut, signOutArmed ? settings::redButton : settings::quiet);
        // Ends the signed-in layout; the sign-in row below belongs to a known account that is
        // signed out, and its rectangles are used only in that state.
        return;
    }
    const juce::Rectangle<int> signInRow (x, y + 120, w, 44);
    settings::paintPersonGlyph (g, rowGlyph (signInRow.getY()), ink.withAlpha (0.6f));
    paintSettingsRow (g, signInRow, "Sign in", "With your email" + fonts::captionSeparator() + "no password", 160, false);
    paintSettingsButton (g, r.signIn, "Sign in", hovered (r.signIn), true, settings::redButton);
}

void SettingsOverlay::paintGeneralPage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    settings::paintScreenGlyph (g, { (float) x, (float) y + 4.0f, 27.0f, 27.0f }, ink.withAlpha (0.7f));
    text (g, "INTERFACE SIZE", { x + 42, y, 300, 34 }, fonts::display (27.0f), ink, juce::Justification::centredLeft, false);
    static const float scales[4] = { 1.0f, 1.25f, 1.5f, 1.75f };
    for (int i = 0; i < 4; ++i)
    {
        // The scale is a float pushed from outside, so it is compared with a tolerance. The steps
        // are 0.25 apart, so at most one card can match; a scale such as 1.4 leaves all four
        // unselected.
        const bool selected = std::abs (scales[i] - uiScale) < 0.01f;
        settings::paintChoiceCard (g, r.sizeCards[i], juce::String (juce::roundToInt (scales[i] * 100.0f)) + "%", selected, hovered (r.sizeCards[i]));
        settings::paintSizePreview (g, r.sizeCards[i], i, selected);
    }
    paintIcon (g, 40, { (float) x, (float) y + 160.0f, 27.0f, 27.0f }, ink.withAlpha (0.7f));
    text (g, "MIDI PAD LAYOUT", { x + 42, y + 156, 300, 34 }, fonts::display (27.0f), ink, juce::Justification::centredLeft, false);
    static const char* const layouts[3] = { "GM drums", "Chromatic", "MPC" };
    for (int j = 0; j < 3; ++j)
    {
        // The card's index is the stored layout number, so the order of the labels is the meaning
        // of padLayout. A value outside 0 to 2 selects no card.
        settings::paintChoiceCard (g, r.padCards[j], layouts[j], j == padLayout, hovered (r.padCards[j]));
        settings::paintPadLayoutPreview (g, r.padCards[j], j, j == padLayout);
    }
    hline (g, (float) y + 316.0f, (float) x, (float) (x + w));
    settings::paintBookGlyph (g, glyphBox (r.hoverHelpRow), ink.withAlpha (0.6f));
    paintSettingsRow (g, r.hoverHelpRow, "Hover help", {}, 44, false);
    settings::paintToggle (g, r.hoverHelpRow, hoverHelp);
}

void SettingsOverlay::paintFilesPage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int w = c.getWidth();
    const auto small = fonts::untracked (13.0f, 600);

    // The sizes are put together before the path because their width decides how much room the
    // path gets. A size that is zero or negative is left out, and the separator is added only when
    // there is already text before it.
    juce::String sizes;
    if (syncedBytes > 0)
        sizes = settings::formatBytes (syncedBytes) + " synced";
    if (freeBytes >= 1)
        sizes << (sizes.isNotEmpty() ? fonts::captionSeparator() : juce::String()) << settings::formatBytes (freeBytes) << " free";
    juce::String sub;
    if (libraryPath.isNotEmpty())
    {
        // The path gives way, not the sizes. With the content 616 wide the subtitle has 430
        // pixels; if the separator and sizes measure 170, the path is shortened to fit in 260.
        const float room = (float) (w - 186) - (sizes.isNotEmpty() ? (float) fonts::textWidth (small, fonts::captionSeparator() + sizes) : 0.0f);
        sub = elidePath (libraryPath, 13.0f, room);
    }
    if (sizes.isNotEmpty())
        sub << (sub.isNotEmpty() ? fonts::captionSeparator() : juce::String()) << sizes;

    const auto button = [&] (juce::Rectangle<int> row, const juce::String& label)
    {
        const auto b = changeButtonOf (row);
        // Hover is tested on the whole row and not on the button's own rectangle, so pointing
        // anywhere along the row lights the button.
        g.setColour (ink.withAlpha (hovered (row) ? 0.1f : 0.055f));
        g.fillRoundedRectangle (b.toFloat(), 3.0f);
        text (g, label, b, fonts::untracked (17.0f, 700), ink, juce::Justification::centred);
    };
    paintIcon (g, 52, glyphBox (r.libraryRow), ink.withAlpha (0.6f));
    paintSettingsRow (g, r.libraryRow, "Library folder", sub, 132, false);
    button (r.libraryRow, "Change");

    const auto box = glyphBox (r.keepCopyRow);
    const float k = box.getWidth() / 25.0f;
    juce::Path copy;
    copy.addRoundedRectangle (box.getX() + 8.59375f * k, box.getY() + 1.5625f * k, 14.0625f * k, 14.0625f * k, 2.5f * k);
    copy.addRoundedRectangle (box.getX() + 0.46875f * k, box.getY() + 7.5f * k, 17.8125f * k, 17.8125f * k, 3.75f * k);
    copy.setUsingNonZeroWinding (false);
    g.setColour (ink.withAlpha (0.6f));
    g.fillPath (copy);
    g.fillRoundedRectangle (box.getX() + 2.34375f * k, box.getY() + 9.375f * k, 14.0625f * k, 14.0625f * k, 2.5f * k);
    paintSettingsRow (g, r.keepCopyRow, "Keep a copy of sounds you drop in", "So a lane still plays if you move or delete the original", 44, false);
    settings::paintToggle (g, r.keepCopyRow, keepCopy);

    settings::paintFolderOutline (g, glyphBox (r.dataRow), ink.withAlpha (0.6f));
    // An empty folder is passed on as an empty subtitle and is not sent through elidePath.
    paintSettingsRow (g, r.dataRow, "Tolva files", dataFolder.isEmpty() ? juce::String() : elidePath (dataFolder, 13.0f, (float) (w - 186)), 132, false);
    button (r.dataRow, "Open folder");
}

void SettingsOverlay::paintKeysPage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    for (int k = 0; k < 3; ++k)
    {
        const bool selected = k == keysTab;
        // The selected tab is inverted, with light text on ink, and ignores hover; the others keep
        // ink text on a faint wash.
        g.setColour (selected ? ink : ink.withAlpha (hovered (r.keyTabs[k]) ? 0.1f : 0.055f));
        g.fillRoundedRectangle (r.keyTabs[k].toFloat(), 3.0f);
        text (g, settings::keyTabNames()[k], r.keyTabs[k], fonts::untracked (17.0f, 700), selected ? light : ink, juce::Justification::centred);
    }
    hline (g, (float) y + 60.0f, (float) x, (float) (x + w));
    const auto& rows = settings::shortcutsOf (keysTab);
    for (size_t j = 0; j < rows.size(); ++j)
    {
        // Each row is 44 high with a 12-pixel gap. Row 0 starts 72 below the content's top and row
        // 6 at 72 + 336 = 408, ending at 452, exactly the content's height. An eighth shortcut on
        // a tab would run past the bottom.
        const int top = y + 72 + 56 * (int) j;
        paintShortcutGlyph (g, keysTab, (int) j, { (float) x, (float) top + 9.5f, 25.0f, 25.0f });
        text (g, rows[j].action, { x + 42, top, 230, 44 }, fonts::untracked (17.0f, 600), ink);
        settings::paintKeyCaps (g, { x + 272, top, juce::jmax (0, w - 272), 44 }, rows[j].keys, false);
        // The rule falls in the middle of the gap, 6 pixels under the row, and the last row has
        // none.
        if (j + 1 < rows.size())
            hline (g, (float) top + 50.0f, (float) x, (float) (x + w));
    }
}

void SettingsOverlay::paintHelpPage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    struct Row
    {
        juce::String title, subtitle, button;
        bool enabled;
    };
    // Rebuilt on each paint so the texts and enabled states follow the current values. Entry k
    // shares its index with r.helpButtons[k] and the glyph switch below, so the three must be
    // reordered together. The help centre reads "Soon" and is disabled while its callback is
    // unset, and Copy needs a device id to copy.
    const Row rows[5] = {
        { "Guided tour", "A 30-second walk through Tolva", "Take the tour", true },
        { "Help centre", "Guides for every part of Tolva", onHelpCentre ? "Open" : "Soon", onHelpCentre != nullptr },
        { "Contact support", "Questions, problems or ideas", "Write to us", true },
        { "Diagnostic report", askAfterCrash ? "Tolva asks after a crash" : "Tolva won't ask after a crash", "Review", true },
        { "Device ID", settings::shownDeviceId (account.deviceId), "Copy", account.deviceId.isNotEmpty() },
    };
    for (int k = 0; k < 5; ++k)
    {
        const juce::Rectangle<int> row (x, y + 56 * k, w, 44);
        const juce::Rectangle<float> glyph ((float) x, (float) row.getY() + 9.5f, 25.0f, 25.0f);
        switch (k)
        {
            case 0: paintIcon (g, 39, glyph, red); break;
            case 1: settings::paintBookGlyph (g, glyph, gold); break;
            case 2: paintIcon (g, 5, glyph, teal); break;
            case 3: paintResetGlyph (g, glyph, ink.withAlpha (0.6f), false); break;
            default: settings::paintScreenGlyph (g, glyph, ink.withAlpha (0.6f)); break;
        }
        paintSettingsRow (g, row, rows[k].title, rows[k].subtitle, 150, false);
        paintSettingsButton (g, r.helpButtons[k], rows[k].button, hovered (r.helpButtons[k]), rows[k].enabled, settings::quiet);
    }
}

void SettingsOverlay::paintAboutPage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int x = c.getX(), y = c.getY(), w = c.getWidth();
    paintWordmark (g, { (float) x, (float) y + 6.0f, 230.0f, 46.0f }, ink);
    text (g, "Version " + version, { x, y + 60, 300, 22 }, fonts::untracked (16.0f, 600), ink.withAlpha (0.7f));
    // The card's bounds come from the same function the header makes public, and everything lower
    // on the page hangs from the card's bottom edge, so a change in its height moves the details
    // with it.
    const auto card = updateCardBounds();
    settings::paintSettingsCard (g, card);
    const auto title = fonts::untracked (17.0f, 600);
    if (update.version.isNotEmpty())
    {
        settings::paintStatusDot (g, { (float) card.getX() + 28.0f, (float) card.getY() + 30.0f }, update.critical ? red : gold);
        text (g, "Tolva " + update.version + " is ready", { card.getX() + 48, card.getY() + 18, card.getWidth() - 264, 24 }, title, ink);
        auto lines = releaseNoteLines();
        // An update without usable notes still gets one general line, so the card does not show a
        // heading with nothing under it.
        if (lines.isEmpty())
            lines.add (update.critical ? "An important update for this version" : "Fixes and improvements");
        for (int i = 0; i < lines.size(); ++i)
        {
            g.setColour (ink.withAlpha (0.45f));
            // The bullet is 4 pixels high and starts 8 below its line's top, which centres both on
            // the same height: 52 + 2 and 44 + 10 are both 54. Each further note adds 22 to both.
            g.fillEllipse ((float) card.getX() + 48.0f, (float) (card.getY() + 52 + 22 * i), 4.0f, 4.0f);
            text (g, lines[i], { card.getX() + 60, card.getY() + 44 + 22 * i, juce::jmax (0, card.getWidth() - 276), 20 },
                  fonts::untracked (14.0f, 600), ink.withAlpha (0.72f));
        }
        paintSettingsButton (g, r.updateButton, "Download update", hovered (r.updateButton), true, settings::goldButton);
    }
    else
    {
        // A time of zero, the default, means no check has been completed yet. It is kept apart
        // from "up to date", which may only be claimed after a check.
        const bool never = update.lastChecked <= 0;
        const juce::Rectangle<float> glyph ((float) card.getX() + 18.0f, (float) card.getY() + 20.0f, 20.0f, 20.0f);
        if (update.checking || never)
            paintDownloadGlyph (g, glyph, ink.withAlpha (0.55f));
        else
        {
            juce::Path tick;
            const float k = 20.0f / 20.0f;
            tick.startNewSubPath (glyph.getX() + 3.75f * k, glyph.getY() + 10.625f * k);
            tick.lineTo (glyph.getX() + 8.125f * k, glyph.getY() + 15.0f * k);
            tick.lineTo (glyph.getX() + 16.25f * k, glyph.getY() + 5.625f * k);
            g.setColour (green);
            g.strokePath (tick, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        // Checking is tested first, so the very first check reads "Checking" even though no
        // earlier time exists. The button's label below uses the same order and has to agree with
        // this heading.
        const auto heading = update.checking ? juce::String (juce::CharPointer_UTF8 ("Checking for updates\xe2\x80\xa6"))
                             : never         ? juce::String ("Tolva looks for updates when it opens")
                                             : juce::String ("Tolva is up to date");
        text (g, heading, { card.getX() + 48, card.getY() + 18, card.getWidth() - 264, 24 }, title, ink);
        text (g, lastCheckedText(), { card.getX() + 48, card.getY() + 44, card.getWidth() - 264, 20 }, fonts::untracked (14.0f, 600),
              ink.withAlpha (0.55f));
        const auto label = update.checking ? juce::String (juce::CharPointer_UTF8 ("Checking\xe2\x80\xa6"))
                           : never         ? juce::String ("Check for updates")
                                           : juce::String ("Check again");
        // Disabled during a check, so the button does not offer to start another one while the
        // first is running.
        paintSettingsButton (g, r.updateButton, label, hovered (r.updateButton), ! update.checking, settings::quiet);
    }
    const auto details = aboutDetails();
    for (size_t i = 0; i < details.size(); ++i)
    {
        // Rows are 40 high on a 46-pixel step, starting 22 below the card: with the card's bottom
        // at B they begin at B + 22, B + 68 and so on. The rule at 43 is the middle of the 6-pixel
        // gap and is skipped after the last row.
        const int top = card.getBottom() + 22 + 46 * (int) i;
        text (g, details[i].first, { x, top, 130, 40 }, fonts::untracked (14.0f, 600), ink.withAlpha (0.55f));
        text (g, details[i].second, { x + 130, top, juce::jmax (0, w - 130), 40 }, fonts::untracked (16.0f, 600), ink.withAlpha (0.88f));
        if (i + 1 < details.size())
            hline (g, (float) top + 43.0f, (float) x, (float) (x + w));
    }
}

void SettingsOverlay::paintPhonePage (juce::Graphics& g)
{
    const auto c = contentArea();
    const int x = c.getX(), w = c.getWidth();
    paintSubViewHeader (g, "YOUR PHONE", "Find your Brevane recordings in LIBRARY, in the PHONE kit.");
    const auto card = r.codeCard;
    settings::paintSettingsCard (g, card);
    const int side = phoneCodeSide();
    const juce::Rectangle<int> box (card.getX() + card.getWidth() / 2 - side / 2, card.getY() + 18, side, side);
    // A side of zero means no code has been set, and an empty well holds its place so the captions
    // below do not move.
    if (codeSide == 0)
        paintWellInset (g, box.toFloat(), 3.0f);
    else
    {
        // Eight extra modules give the code a blank margin of four on each side, which scanners
        // need to find it. A 25-module code in 165 pixels gets m = 165 / 33 = 5 and starts 20
        // pixels in. The division is whole so modules meet on pixel edges; any remainder widens
        // the margin on the right and bottom.
        const int m = side / (codeSide + 8);
        g.setColour (light);
        g.fillRoundedRectangle (box.toFloat(), 3.0f);
        g.setColour (ink);
        // The bits are stored row by row, so row 2, column 3 of a 25-module code is entry 53. The
        // vector must hold codeSide * codeSide entries, since the index is not checked here.
        for (int row = 0; row < codeSide; ++row)
            for (int col = 0; col < codeSide; ++col)
                if (codeBits[(size_t) (row * codeSide + col)])
                    g.fillRect (box.getX() + 4 * m + col * m, box.getY() + 4 * m + row * m, m, m);
    }
    text (g, "BREVANE", { card.getX(), card.getY() + side + 32, card.getWidth(), 28 }, fonts::display (26.0f), ink, juce::Justification::centred, false);
    text (g, "For iPhone", { card.getX(), card.getY() + side + 60, card.getWidth(), 18 }, fonts::untracked (13.0f, 600), ink.withAlpha (0.55f),
          juce::Justification::centred);

    const int v = card.getRight() + 28, width = x + w - v;
    text (g, "Sign in on your phone with", { v, card.getY() + 4, width, 22 }, fonts::untracked (15.0f, 600), ink.withAlpha (0.62f));
    text (g, account.email, { v, card.getY() + 28, width, 26 }, fonts::untracked (18.0f, 700), ink);
    hline (g, (float) card.getY() + 76.0f, (float) v, (float) (x + w));
    text (g, "From your phone", { v, card.getY() + 92, width, 24 }, fonts::untracked (17.0f, 600), ink);
    // Three slots with two 10-pixel gaps fill the column. A width of 300 gives (300 - 20) / 3 = 93
    // for each, and the pixel lost in the division stays empty at the right.
    const int slotWidth = (width - 20) / 3;
    for (int i = 0; i < 3; ++i)
    {
        const juce::Rectangle<int> slot (v + i * (slotWidth + 10), card.getY() + 126, slotWidth, 40);
        // Slots without a sound are drawn as empty wells, so the row keeps its shape with none,
        // one or two sounds. Entries past the third are not shown.
        if (i >= (int) phoneSounds.size())
        {
            paintWellInset (g, slot.toFloat(), 3.0f);
            continue;
        }
        g.setColour (ink.withAlpha (0.13f));
        g.fillRoundedRectangle (slot.toFloat().translated (0.0f, 1.0f), 3.0f);
        g.setColour (paper.interpolatedWith (juce::Colours::white, 0.34f));
        g.fillRoundedRectangle (slot.toFloat(), 3.0f);
        {
            // The clip is needed only for the square strips in this block. It has to be undone at
            // the closing brace: clips can only shrink, so a clip left on this slot would hide the
            // next slots and the summary.
            juce::Graphics::ScopedSaveState save (g);
            juce::Path clip;
            clip.addRoundedRectangle (slot.toFloat(), 3.0f);
            g.reduceClipRegion (clip);
            g.setColour (phoneSounds[(size_t) i].colour);
            // Drawn in this order so the light top edge and the dark bottom edge run across the
            // coloured strip as well, which makes it look like part of the slot.
            g.fillRect (slot.withWidth (3));
            g.setColour (juce::Colours::white.withAlpha (0.62f));
            g.fillRect (slot.withHeight (1));
            g.setColour (ink.withAlpha (0.1f));
            g.fillRect (slot.withTop (slot.getBottom() - 1));
        }
        text (g, phoneSounds[(size_t) i].name.toUpperCase(), { slot.getX() + 12, slot.getY(), juce::jmax (0, slotWidth - 20), 40 },
              fonts::untracked (12.0f, 700), ink);
    }
    // phoneCount is the total and is kept separately from the list of newest sounds, so "12
    // sounds" above only three filled slots is correct.
    const auto summary = phoneCount > 0 ? juce::String (phoneCount) + (phoneCount == 1 ? " sound" : " sounds") + " in LIBRARY" + fonts::captionSeparator() + "PHONE"
                                        : juce::String ("Nothing from your phone yet.");
    text (g, summary, { v, card.getY() + 178, width, 22 }, fonts::untracked (15.0f, 600), ink.withAlpha (0.55f));
}

void SettingsOverlay::paintMessageForm (juce::Graphics& g)
{
    const bool signedIn = account.signedIn;
    // Signed-out users are asked for an email in the text, because there is no account address to
    // reply to.
    if (feedbackMode)
        paintSubViewHeader (g, "BETA FEEDBACK", signedIn ? "What works, what breaks, what you'd change."
                                                         : "What works, what breaks, what you'd change. Add your email for a reply.");
    else
        paintSubViewHeader (g, "CONTACT SUPPORT", signedIn ? "Tell us what happened. We'll reply by email." : "Include a reply email in your message.");

    const auto names = diagnostics::supportTopicNames();
    for (size_t i = 0; i < r.topicChips.size(); ++i)
    {
        // A chip's index is the topic number and the index into the names, so all three follow the
        // order of supportTopicNames.
        const bool selected = (int) i == topic;
        g.setColour (selected ? ink : ink.withAlpha (hovered (r.topicChips[i]) ? 0.1f : 0.055f));
        g.fillRoundedRectangle (r.topicChips[i].toFloat(), 3.0f);
        text (g, names[(int) i], r.topicChips[i], fonts::untracked (15.0f, 700), selected ? light : ink, juce::Justification::centred, false);
    }
    // The frame is taken from the editor's own bounds, so it follows the editor wherever the
    // layout puts it.
    paintFormField (g, messageEditor.getBounds().toFloat());
    settings::paintScreenGlyph (g, glyphBox (r.detailsRow), ink.withAlpha (0.6f));
    paintSettingsRow (g, r.detailsRow, "Include app and operating-system details", {}, 44, false);
    settings::paintToggle (g, r.detailsRow, includeDetails);
    // Label and enabled state come from sendLabel and sendEnabled, which answer for whichever form
    // is open; the report form uses the same pair, so the wording is decided in one place.
    paintSettingsButton (g, r.sendButton, sendLabel(), hovered (r.sendButton), sendEnabled(), settings::redButton);
    if (messageStatus.isNotEmpty())
        text (g, messageStatus, { contentArea().getX(), r.sendButton.getY(), r.sendButton.getX() - contentArea().getX() - 16, r.sendButton.getHeight() },
              fonts::untracked (15.0f, 600), ink.withAlpha (0.72f));
}

void SettingsOverlay::paintReportForm (juce::Graphics& g)
{
    // After a crash the wording arrives with the report; a report the user opens has fixed texts.
    if (report.afterCrash)
        paintSubViewHeader (g, report.title, report.subtitle);
    else
        paintSubViewHeader (g, "DIAGNOSTIC REPORT", "App details and Tolva's log. No audio or project files.");
    paintFormField (g, noteEditor.getBounds().toFloat());
    paintFormField (g, reportPreview.getBounds().toFloat());

    const int x = contentArea().getX();
    // Finds where the status text must stop. The last shown button in the list wins, not the
    // smallest x, so the list has to run from right to left. With Send at 740 and "Not now" at
    // 620, left is 620 and the text gets 620 - 256 - 16 = 348 pixels.
    int left = r.sendButton.getX();
    for (auto b : { r.writeToUsButton, r.notNowButton })
        if (! b.isEmpty())
            left = b.getX();
    // The consent toggle outranks the status: while its row is laid out, no status text is drawn,
    // even if one is set.
    if (! r.consentRow.isEmpty())
    {
        const auto row = r.consentRow;
        // This row has no glyph, so the rectangle begins 42 pixels further left, the width the
        // pages keep for the glyph column, and is widened by the same amount to hold its right
        // edge. The toggle is given the unwidened row.
        paintSettingsRow (g, { row.getX() - 42, row.getY(), row.getWidth() + 42, row.getHeight() }, "Ask after a crash", {}, 44, false);
        settings::paintToggle (g, row, askAfterCrash);
    }
    else if (reportStatus.isNotEmpty())
    {
        const auto colour = reportState == ReportState::failed ? red.darker (0.25f) : ink.withAlpha (0.72f);
        text (g, reportStatus, { x, r.sendButton.getY(), left - x - 16, r.sendButton.getHeight() }, fonts::untracked (15.0f, 600), colour);
    }
    // Declining is disabled while the report is on its way, and possible again once sending has
    // ended if the button is still laid out.
    if (! r.notNowButton.isEmpty())
        paintSettingsButton (g, r.notNowButton, "Not now", hovered (r.notNowButton), reportState != ReportState::sending, settings::quiet);
    if (! r.writeToUsButton.isEmpty())
    {
        g.setColour (ink.withAlpha (hovered (r.writeToUsButton) ? 0.1f : 0.055f));
        g.fillRoundedRectangle (r.writeToUsButton.toFloat(), 3.0f);
        text (g, "Write to us", r.writeToUsButton, fonts::untracked (17.0f, 700), ink, juce::Justification::centred);
    }
    // After a successful send the button turns quiet, since the main action is done; idle, sending
    // and failed keep the red one, so a failed send still stands out as the thing to press.
    paintSettingsButton (g, r.sendButton, sendLabel(), hovered (r.sendButton), sendEnabled(),
                         reportState == ReportState::sent ? settings::quiet : settings::redButton);
}
} // namespace dusker
