// The sound browser page's search: the box in the rail's top with its text field and clear key,
// the search head with the matching kits' chips, the section header of each kit whose sounds
// matched, and Ctrl+F.
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"

namespace dusker
{
namespace
{
// Keeps the text field and the model's search in step and paints what a search shows. Typing goes
// from the field to the model, a change made by the model comes back through syncSearchField, and
// searchFollowed holds the last text both sides agreed on, so that neither answers its own change.
// The painted chips and section headers carry indexes into model.kits, while hover counts them by
// their own place in their lists.
const juce::Colour ink { 0xff191309 }, gold { 0xffd2a951 }, red { 0xffe04a30 };
} // namespace

void SoundBrowserPage::setupSearchField()
{
    searchField.setMultiLine (false);
    searchField.setFont (fonts::untracked (12.0f, 600));
    searchField.setJustification (juce::Justification::centredLeft);
    // No indents and no border, so the text starts right at the field's bounds.
    searchField.setIndents (0, 0);
    searchField.setBorder ({});
    searchField.setColour (juce::TextEditor::textColourId, ink);
    searchField.setColour (juce::CaretComponent::caretColourId, ink);
    searchField.setColour (juce::TextEditor::highlightColourId, gold.withAlpha (0.4f));
    searchField.setColour (juce::TextEditor::highlightedTextColourId, ink);
    // The field draws no ground or frame of its own; paintSearchBox draws them behind it.
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                           juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        searchField.setColour (id, juce::Colours::transparentBlack);
    searchField.onTextChange = [this] {
        // Noted before the model is told: if syncSearchField runs because of that call, it finds
        // the same text and leaves the field alone.
        searchFollowed = searchField.getText();
        model.setSearchText (searchFollowed);
    };
    searchField.onEscapeKey = [this] { model.requestDismiss(); };
    searchField.onFocusChange = [this] { repaint (searchBoxBounds()); };
    addAndMakeVisible (searchField);
    // Leaves 30 px on the left for the search glyph and 26 px on the right for the clear key. In a
    // 200 px box the field runs from 30 to 174 and the key starts at 176.
    searchField.setBounds (searchBoxBounds().getX() + 30, searchBoxBounds().getY() + 1, searchBoxBounds().getWidth() - 56,
                           searchBoxBounds().getHeight() - 2);
}

// The model clears its search itself (opening a kit does); the field follows without telling it,
// only when the model's search changed, so that keys typed since are kept.
void SoundBrowserPage::syncSearchField()
{
    if (model.searchText == searchFollowed)
        return;
    searchFollowed = model.searchText;
    if (searchField.getText() != searchFollowed)
        searchField.setText (searchFollowed, false);
}

juce::Rectangle<int> SoundBrowserPage::clearSearchButton() const
{
    // Without a search there is no key: the empty rectangle keeps it from being painted.
    if (! model.isSearching())
        return {};
    const auto box = searchBoxBounds();
    return { box.getRight() - 24, box.getCentreY() - 9, 18, 18 };
}

void SoundBrowserPage::clearSearch()
{
    // The field is emptied without a change message and searchFollowed set to match, so the model
    // hears of it once, from the call below.
    searchField.setText ({}, false);
    searchFollowed = {};
    model.setSearchText ({});
    // JUCE expects a component to be showing when it takes the focus, so a clear while hidden
    // skips this.
    if (isShowing())
        searchField.grabKeyboardFocus();
}

bool SoundBrowserPage::keyPressed (const juce::KeyPress& key)
{
    // isCommandDown means Cmd on macOS and Ctrl elsewhere. Both letter cases are accepted, as a
    // key code may come as either.
    if (key.getModifiers().isCommandDown() && (key.getKeyCode() == 'F' || key.getKeyCode() == 'f'))
    {
        searchField.grabKeyboardFocus();
        return true;
    }
    // Any other key is reported as unused, so JUCE can offer it to the parent components.
    return false;
}

void SoundBrowserPage::paintSearchBox (juce::Graphics& g)
{
    const auto box = searchBoxBounds().toFloat();
    // With true, focus in a child of the field counts too. setupSearchField repaints the box on
    // each focus change, which is what swaps the outline and the underline.
    if (searchField.hasKeyboardFocus (true))
    {
        g.setColour (ink);
        g.drawRoundedRectangle (box.reduced (0.5f), 6.0f, 1.0f);
    }
    else
    {
        g.setColour (ink.withAlpha (0.18f));
        g.fillRect (box.getX() + 4.0f, box.getBottom() - 1.0f, box.getWidth() - 8.0f, 1.0f);
    }
    paintSearchGlyph (g, { box.getX() + 8.0f, box.getCentreY() - 7.0f, 14.0f, 14.0f }, ink.withAlpha (0.7f));
    if (const auto clear = clearSearchButton(); ! clear.isEmpty())
        paintCrossGlyph (g, clear.toFloat().reduced (4.0f),
                         ink.withAlpha (hover.region == SoundBrowserModel::clearSearch ? 1.0f : 0.5f));
}

void SoundBrowserPage::paintSearchHead (juce::Graphics& g)
{
    const auto title = fonts::display (20.0f);
    const int titleWidth = fonts::textWidth (title, model.headTitle);
    g.setColour (ink);
    g.setFont (title);
    g.drawText (model.headTitle, 222, 12, titleWidth + 2, 30, juce::Justification::centredLeft, false);
    g.setColour (ink.withAlpha (0.55f));
    g.setFont (fonts::boldCaption (10.0f));
    // Starts 10 px after the title's measured width: a 100 px title ends at 322 and this begins at
    // 332.
    g.drawText (model.headSubtitle, titleWidth + 232, 14, 260, 30, juce::Justification::centredLeft, false);
    for (int i = 0; i < (int) model.searchKitChips.size(); ++i)
    {
        const auto& chip = model.searchKitChips[(size_t) i];
        // A chip whose kit is no longer in the list is skipped, but i still counts it, so
        // hover.index keeps pointing at the right chip.
        if (! juce::isPositiveAndBelow (chip.index, (int) model.kits.size()))
            continue;
        const auto r = chip.bounds.toFloat();
        const bool hot = hover.region == SoundBrowserModel::searchKitChip && hover.index == i;
        g.setColour (ink.withAlpha (hot ? 0.17f : 0.09f));
        g.fillRoundedRectangle (r, 6.0f);
        const auto& kit = model.kits[(size_t) chip.index];
        soundbrowser::paintThumb (g, model, kit, { r.getX() + 5.0f, r.getY() + 5.0f, 34.0f, 34.0f }, 4.0f);
        g.setColour (ink);
        g.setFont (title);
        // 47 px clears the thumbnail, which takes 5 + 34 px, and an 8 px gap. The last argument
        // lets a name that is too long end in an ellipsis.
        g.drawText (kit.name, r.withTrimmedLeft (47.0f), juce::Justification::centredLeft, true);
    }
}

void SoundBrowserPage::paintSearchSections (juce::Graphics& g)
{
    const auto title = fonts::display (20.0f);
    for (int i = 0; i < (int) model.sectionHeaders.size(); ++i)
    {
        const auto& header = model.sectionHeaders[(size_t) i];
        if (! juce::isPositiveAndBelow (header.index, (int) model.kits.size()))
            continue;
        const auto& kit = model.kits[(size_t) header.index];
        // Header bounds are kept in the list's coordinates; listOnPage gives the place on the page
        // to paint at.
        const auto r = listOnPage (header.bounds);
        const auto name = kit.name.toUpperCase();
        // Measured on the upper case name, as that is what is drawn and what the count and the tag
        // are placed after.
        const int nameWidth = fonts::textWidth (title, name);
        soundbrowser::paintThumb (g, model, kit, { (float) r.getX(), (float) r.getY() + 3.0f, 18.0f, 18.0f }, 3.0f);
        const bool hot = hover.region == SoundBrowserModel::searchHeader && hover.index == i;
        g.setColour (ink.withAlpha (hot ? 1.0f : 0.86f));
        g.setFont (title);
        g.drawText (name, r.getX() + 26, r.getY(), nameWidth + 2, r.getHeight(), juce::Justification::centredLeft, false);
        g.setColour (ink.withAlpha (0.5f));
        g.setFont (fonts::boldCaption (10.0f));
        // The counts are a list of their own beside the headers, so a header without an entry goes
        // without a number.
        if ((size_t) i < model.sectionCounts.size())
            g.drawText (juce::String (model.sectionCounts[(size_t) i]), r.getX() + nameWidth + 34, r.getY() + 1, 30,
                        r.getHeight(), juce::Justification::centredLeft, false);
        // The user's own kits never get the tag, whatever their availability says.
        if (kit.availability != 0 && ! kit.isUser)
        {
            const auto tone = red.darker (0.15f);
            paintDownloadGlyph (g, { (float) (r.getX() + nameWidth + 60), (float) r.getCentreY() - 6.0f, 12.0f, 12.0f }, tone);
            g.setColour (tone);
            // Uses the caption font set for the count above, and starts 4 px after the 12 px
            // glyph.
            g.drawText ("NOT DOWNLOADED", r.getX() + nameWidth + 76, r.getY() + 1, 140, r.getHeight(),
                        juce::Justification::centredLeft, false);
        }
    }
}
} // namespace dusker
