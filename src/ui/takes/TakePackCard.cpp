// The take pack card's geometry, states and input; its painting is in TakePackCardPaint.cpp.
#include "ui/takes/TakePackCard.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Pictures.h"

namespace dusker
{
namespace
{
constexpr int width = 300;

bool isPicture (const juce::File& f)
{
    return f.existsAsFile() && f.hasFileExtension ("jpg;jpeg;png");
}
} // namespace

TakePackCard::TakePackCard()
{
    arrowSide = arrowNone;
    startFileDrag = [] (const juce::String& path)
    { return juce::DragAndDropContainer::performExternalDragDropOfFiles ({ path }, false); };
    // The chooser is kept in a member because the dialog outlives this call. The card may be
    // deleted before the answer comes, so the safe pointer is checked first.
    choosePicture = [this] (std::function<void (const juce::File&)> chosen) {
        coverChooser = std::make_unique<juce::FileChooser> (
            "A cover for the pack", juce::File::getSpecialLocation (juce::File::userPicturesDirectory), "*.jpg;*.jpeg;*.png", true);
        juce::Component::SafePointer<TakePackCard> card (this);
        coverChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                   [card, chosen] (const juce::FileChooser& chooser) {
                                       if (card != nullptr)
                                           chosen (chooser.getResult());
                                   });
    };
    nameField.setMultiLine (false);
    nameField.setInputRestrictions (60);
    nameField.setFont (fonts::untracked (12.0f, 700));
    // Hiding the field can take its focus away and call commitName() once more, which then returns
    // because the field is hidden. Escape relies on the same check: it hides the field first, so
    // the typed text is dropped.
    nameField.onReturnKey = [this] { commitName(); };
    nameField.onFocusLost = [this] { commitName(); };
    nameField.onEscapeKey = [this] { nameField.setVisible (false); repaint(); };
    addChildComponent (nameField);
}

// Puts the card back to its starting state for a new set of takes, then places it near the anchor.
// Without a parent it stops after the reset, as the position depends on the parent's size.
void TakePackCard::open (std::vector<SendTake> entries, bool row, const juce::String& packName,
                         const juce::String& artist, juce::Rectangle<int> anchor)
{
    takes = std::move (entries);
    fromRow = row;
    name = packName;
    by = artist;
    message.clear();
    coverFile = juce::File();
    cover = juce::Image();
    state = idle;
    scroll = 0;
    pressedOnSend = dragged = false;
    hoverPos = { -1, -1 };
    nameField.setVisible (false);
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const int t = takesHeight();
    // The card starts 40 pixels left of the anchor and keeps a 10-pixel margin. In a parent 800
    // wide, an anchor at 600 asks for 560 but gets 490, which leaves room for the 300-pixel card.
    const int x = anchor.getX() < 50 ? 10 : juce::jmin (juce::jmax (parent->getWidth() - 310, 10), anchor.getX() - 40);
    const int y0 = anchor.getBottom() + 12;
    // The card is t + 246 high, so subtracting t + 256 keeps 10 pixels free below it. If the
    // parent is too low for that, the top margin wins.
    const int y = y0 < 10 ? 10 : juce::jmin (juce::jmax (parent->getHeight() - t - 256, 10), y0);
    Popover::open ({ x, y, width, t + 246 }, arrowNone, 0);
    progress = 1.0f;
    repaint();
}

std::vector<int> TakePackCard::tickedTakes() const
{
    std::vector<int> out;
    for (int i = 0; i < (int) takes.size(); ++i)
        if (takes[(size_t) i].ticked)
            out.push_back (i);
    return out;
}

// Counts the visible rows of four, rounded up and held between 1 and 3: no takes still give one
// row, 9 give three and 20 also give three, the rest being reached by scrolling.
int TakePackCard::rows() const
{
    const int n = (int) takes.size();
    return juce::jmin (3, juce::jmax (1, (n + 3) / 4));
}

juce::Rectangle<int> TakePackCard::discBox (int i) const
{
    // Discs of 48 pixels repeat every 64, four across. Take 5 is in column 1 of row 1, at x 78 and
    // y 128 less the scroll.
    return { 14 + 64 * (i % 4), 64 + 64 * (i / 4) - scroll, 48, 48 };
}

int TakePackCard::takeAt (juce::Point<int> p) const
{
    // Discs scrolled out of view still have boxes, which could lie over the card's other parts, so
    // a point outside the visible strip is turned away first.
    if (! juce::Rectangle<int> (8, 62, width - 16, takesHeight()).contains (p))
        return -1;
    for (int i = 0; i < (int) takes.size(); ++i)
        if (discBox (i).contains (p))
            return i;
    return -1;
}

juce::Rectangle<int> TakePackCard::nameZone() const
{
    const int t = takesHeight();
    return juce::Rectangle<int>::leftTopRightBottom (106, t + 98, width - 14, t + 124);
}

juce::Rectangle<int> TakePackCard::saveKey() const
{
    // The width follows the measured label, so the main key, which starts 8 pixels after this one,
    // moves with the font.
    const int w = (int) std::ceil (fonts::textWidth (fonts::bold (12.0f), juce::String::fromUTF8 ("SAVE\xe2\x80\xa6")) + 26.0f) + 8;
    return { 16, takesHeight() + 198, w, 34 };
}

juce::Rectangle<int> TakePackCard::mainKey() const
{
    const int x = saveKey().getRight() + 8;
    // The main key takes what is left up to a 16-pixel margin, and the clamp stops a wide save key
    // from making it negative.
    return { x, takesHeight() + 198, juce::jmax (0, width - 16 - x), 34 };
}

int TakePackCard::maxScroll() const
{
    const int n = (int) takes.size();
    // Each row beyond the third adds 64 pixels: 17 takes make five rows and a limit of 128, while
    // 12 or fewer cannot scroll.
    return juce::jmax (0, (juce::jmax (1, (n + 3) / 4) - 3) * 64);
}

juce::String TakePackCard::mainKeyText() const
{
    const int n = tickedCount();
    // Having nothing ticked outranks the state, so even a failed pack asks for a take first.
    if (n == 0)
        return "TICK A TAKE";
    if (state == failed)
        return "TRY AGAIN";
    if (state == built)
        return "DRAG " + juce::String (n) + (n == 1 ? " TAKE" : " TAKES");
    return juce::String::fromUTF8 ("PREPARING\xe2\x80\xa6");
}

juce::String TakePackCard::hintAt (juce::Point<int> p) const
{
    if (coverSquare().contains (p))
        return coverFile != juce::File() ? "CHANGE THE COVER" : "ADD A COVER PICTURE";
    if (nameZone().contains (p))
        return "RENAME THE PACK";
    if (saveKey().contains (p))
        return "SAVE THE PACK";
    // After a failure the stored message, if there is one, takes the place of the usual drag hint.
    if (mainKey().contains (p))
        return state == failed && message.isNotEmpty() ? message : "DRAG IT INTO A CHAT OR A FOLDER";
    const int take = takeAt (p);
    if (take >= 0)
        return takes[(size_t) take].ticked ? "LEAVE IT OUT" : "PUT IT IN";
    return {};
}

void TakePackCard::chooseCover()
{
    if (! choosePicture)
        return;
    juce::Component::SafePointer<TakePackCard> card (this);
    choosePicture ([card] (const juce::File& file) {
        // A cancelled dialog gives an empty file, which isPicture() turns down, so the present
        // cover stays.
        if (card != nullptr && isPicture (file))
            card->setCover (file);
    });
}

bool TakePackCard::setCover (const juce::File& file)
{
    // The header's size is checked before the picture is decoded: at most 8192 a side.
    juce::MemoryBlock bytes;
    juce::Image picture;
    // The file's size is limited before it is read into memory. A file that is too big, unreadable
    // or not decodable leaves the picture invalid, and the old cover is kept.
    if (file.getSize() <= pictures::maxPixels * 4 && file.loadFileAsData (bytes))
        picture = decodePicture (bytes.getData(), bytes.getSize(), pictures::maxBytesSide, 0);
    if (! picture.isValid())
    {
        hint ("THAT PICTURE WOULD NOT OPEN");
        return false;
    }
    const int s = juce::jmin (picture.getWidth(), picture.getHeight());
    // Crops the middle square: an 800 by 600 picture loses 100 pixels on the left and right. Only
    // squares over 512 are rescaled, so small ones are not blown up.
    picture = picture.getClippedImage ({ (picture.getWidth() - s) / 2, (picture.getHeight() - s) / 2, s, s });
    if (s > 512)
        picture = picture.rescaled (512, 512, juce::Graphics::highResamplingQuality);
    coverFile = file;
    cover = picture;
    repaint();
    if (onChange)
        onChange();
    return true;
}

// One picture among the files is enough to accept the drag; filesDropped() then uses the first one
// it finds and ignores the rest.
bool TakePackCard::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& path : files)
        if (isPicture (juce::File (path)))
            return true;
    return false;
}

void TakePackCard::filesDropped (const juce::StringArray& files, int, int)
{
    for (const auto& path : files)
        if (isPicture (juce::File (path)))
        {
            setCover (juce::File (path));
            return;
        }
}

void TakePackCard::startRenaming()
{
    const int t = takesHeight();
    // The card's zones are relative to the slab, but the field is a child of the component, so the
    // slab's origin is added.
    nameField.setBounds (slab.getX() + 106, slab.getY() + t + 99, juce::jmax (width - 124, 0), 24);
    nameField.setText (name, false);
    nameField.setVisible (true);
    // JUCE expects a component to be on screen when it takes the keyboard focus.
    if (isShowing())
        nameField.grabKeyboardFocus();
    nameField.selectAll();
}

void TakePackCard::commitName()
{
    if (! nameField.isVisible())
        return;
    nameField.setVisible (false);
    const auto text = nameField.getText().trim();
    // Blank or unchanged text keeps the old name and reports nothing.
    if (text.isNotEmpty() && text != name)
    {
        name = text;
        if (onChange)
            onChange();
    }
    repaint();
}

void TakePackCard::panelMouseDown (const juce::MouseEvent& e)
{
    pressedOnSend = dragged = false;
    const auto p = local (e);
    const int take = takeAt (p);
    if (take >= 0)
    {
        takes[(size_t) take].ticked = ! takes[(size_t) take].ticked;
        repaint();
        if (onChange)
            onChange();
    }
    else if (coverSquare().contains (p))
        chooseCover();
    else if (nameZone().contains (p))
        startRenaming();
    else if (saveKey().contains (p))
    {
        if (canHandOut() && onSave)
            onSave();
    }
    else if (mainKey().contains (p))
    {
        // After a failure a press on this key only reports a change again. Otherwise it arms a
        // drag, and only if the pack can be handed out.
        if (state == failed)
        {
            if (onChange)
                onChange();
        }
        else
            pressedOnSend = canHandOut();
    }
}

void TakePackCard::panelMouseDrag (const juce::MouseEvent& e)
{
    // A drag starts once per press and only after more than 5 pixels, so a slightly shaky click
    // does not count.
    if (! pressedOnSend || dragged || e.getDistanceFromDragStart() <= 5)
        return;
    const juce::File file (builtFile ? builtFile() : juce::String());
    // Here dragged stays false, so moving on with the button held tries again and can succeed once
    // the file exists.
    if (builtFile == nullptr || ! file.existsAsFile())
    {
        hint ("STILL MAKING IT");
        return;
    }
    // Set before the drag starts and kept even if it fails, so the same press cannot start another
    // and panelMouseUp() does not replace the failure hint.
    dragged = true;
    if (! startFileDrag || ! startFileDrag (file.getFullPathName()))
        hint ("DRAGGING DOES NOT WORK HERE / SAVE IT INSTEAD");
}

void TakePackCard::panelMouseUp (const juce::MouseEvent&)
{
    if (pressedOnSend && ! dragged)
        hint ("HOLD AND DRAG IT OUT");
    pressedOnSend = dragged = false;
}

void TakePackCard::panelMouseMove (const juce::MouseEvent& e)
{
    hoverPos = local (e);
    repaint();
    hint (hintAt (hoverPos));
}

void TakePackCard::panelMouseExit()
{
    hoverPos = { -1, -1 };
    repaint();
    hint ({});
}

void TakePackCard::panelWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Turning the wheel up lowers the scroll: a deltaY of 0.1 moves the discs by 18 pixels, held
    // between 0 and maxScroll().
    scroll = juce::jlimit (0, maxScroll(), scroll - juce::roundToInt (wheel.deltaY * 180.0f));
    repaint();
}
} // namespace dusker
