// The export sheet's layout, states and input; its painting is in ExportSheetPaint.cpp.
#include "ui/takes/ExportSheet.h"
#include "ui/toolkit/Fonts.h"
#include <utility>

namespace dusker
{
namespace
{
// Cuts a choice row into its label column and its two halves.
void splitRow (juce::Rectangle<int> row, juce::Rectangle<int>& label, juce::Rectangle<int>& left,
               juce::Rectangle<int>& right)
{
    // With a row 268 wide, 56 and the gap of 8 leave 204, so each half gets 102. An odd pixel goes
    // to the right half.
    label = row.removeFromLeft (56);
    row.removeFromLeft (8);
    left = row.removeFromLeft (row.getWidth() / 2);
    right = row;
}

// The height is limited to what is left, so in a slab that is too low the later rows shrink to
// nothing instead of overlapping.
juce::Rectangle<int> cutTop (juce::Rectangle<int>& r, int h) { return r.removeFromTop (juce::jmin (h, r.getHeight())); }
juce::Rectangle<int> cutBottom (juce::Rectangle<int>& r, int h) { return r.removeFromBottom (juce::jmin (h, r.getHeight())); }

bool defaultFileDrag (const juce::StringArray& paths)
{
    return juce::DragAndDropContainer::performExternalDragDropOfFiles (paths, false);
}
} // namespace

ExportSheet::ExportSheet()
{
    arrowSide = arrowNone;
    startFileDrag = defaultFileDrag;
}

// States 1 and 4 share a text, but phoneKeyEnabled tells them apart. A state outside 1 to 8 has no
// text.
juce::String ExportSheet::phoneKeyText (int state)
{
    switch (state)
    {
        case 1: return "SEND TO PHONE";
        case 2: return "SET UP BREVANE";
        case 3: return "OPEN BREVANE";
        case 4: return "SEND TO PHONE";
        case 5: return juce::String::fromUTF8 ("SENDING\xe2\x80\xa6");
        case 6: return "WAITING FOR YOUR PHONE";
        case 7: return "ON YOUR PHONE";
        case 8: return "SEND AGAIN";
        default: return {};
    }
}

juce::String ExportSheet::phoneHint (int state)
{
    switch (state)
    {
        case 1: return "SIGN IN TO TOLVA TO USE IT";
        case 2: return "GET BREVANE ON YOUR PHONE";
        case 3: return "OPEN BREVANE ON YOUR PHONE TO SEND";
        case 4: return "SEND THIS LOOP TO YOUR PHONE";
        case 5: return "SENDING THIS LOOP TO YOUR PHONE";
        case 6: return "OPEN BREVANE TO GET IT";
        case 7: return "THIS LOOP IS ON YOUR PHONE";
        case 8: return "SEND THIS LOOP AGAIN";
        default: return {};
    }
}

// Only states 1 and 8 can have a note. A failure with an empty message has none, and then no room
// is reserved for it.
juce::String ExportSheet::phoneNoteText (const PhoneFace& face)
{
    if (face.state == 1)
        return "SIGN IN TO TOLVA TO USE IT";
    if (face.state == 8)
        return face.message.toUpperCase();
    return {};
}

// States 5 to 7 count as enabled, though a press starts something only in 2, 4 and 8.
bool ExportSheet::phoneKeyEnabled (int state)
{
    return state != 1 && state != 3;
}

// Without a callback the default face is used. State 0 means that layout and preferredHeight leave
// the phone row out.
ExportSheet::PhoneFace ExportSheet::currentPhoneFace() const
{
    return phoneFace ? phoneFace() : PhoneFace {};
}

// A note set by showResult comes before the audio's own error, which is not asked for while MIDI
// is chosen.
juce::String ExportSheet::errorText() const
{
    if (errorNote.isNotEmpty())
        return errorNote;
    if (! midi && audioError)
        return audioError();
    return {};
}

// MIDI never waits; audio without a readiness callback counts as ready.
bool ExportSheet::isReady() const
{
    return midi || ! isAudioReady || isAudioReady();
}

juce::String ExportSheet::dragKeyText() const
{
    // Audio that is not ready reads as still preparing unless there is an error to show.
    if (! isReady())
        return errorText().isNotEmpty() ? "UNAVAILABLE" : juce::String::fromUTF8 ("PREPARING\xe2\x80\xa6");
    return midi ? "DRAG MIDI" : stems ? "DRAG STEMS" : "DRAG MIX";
}

int ExportSheet::noteHeight() const
{
    auto text = errorText();
    if (text.isEmpty())
        text = infoNote;
    if (text.isEmpty())
        return 0;
    juce::AttributedString s;
    s.append (text.toUpperCase(), fonts::boldCaption (10.0f));
    s.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout textLayout;
    // 268 is the width the note wraps to, and it has to match the inner width of the slab for the
    // height to be right.
    textLayout.createLayout (s, 268.0f);
    const int h = (int) std::ceil (textLayout.getHeight());
    // Text under 16 high gets a row of 20, taller text gets 4 extra, and the row stops at 60.
    return h < 16 ? 20 : juce::jmin (h + 4, 60);
}

// Must add up to what layout cuts. The 196 is 32 of margins, 112 for the header, format and output
// rows with their gaps, 36 for the actions and 16 around the note. The effects row adds 8 + 32,
// the phone key 36 + 8 and its note 18, so audio with a phone note and no other note needs 196 +
// 40 + 62 = 298.
int ExportSheet::preferredHeight() const
{
    const auto face = currentPhoneFace();
    const int phone = face.state == 0 ? 0 : phoneNoteText (face).isNotEmpty() ? 62 : 44;
    return 196 + (midi ? 0 : 40) + noteHeight() + phone;
}

// Computed afresh from the slab at each call. Rows are cut from the top and then from the bottom,
// and the note gets what remains between them. Areas that do not apply stay empty and so contain
// no point. A change to a size here needs the same change in preferredHeight.
ExportSheet::Areas ExportSheet::layout() const
{
    Areas a;
    auto inner = slab.reduced (16);
    inner.setSize (juce::jmax (0, inner.getWidth()), juce::jmax (0, inner.getHeight()));

    auto header = cutTop (inner, 24);
    a.close = header.removeFromRight (juce::jmin (24, header.getWidth())).withSizeKeepingCentre (24, 24);
    header.removeFromRight (juce::jmin (8, header.getWidth()));
    a.title = header;
    cutTop (inner, 16);
    splitRow (cutTop (inner, 32), a.formatLabel, a.formatLeft, a.formatRight);
    cutTop (inner, 8);
    splitRow (cutTop (inner, 32), a.outputLabel, a.outputLeft, a.outputRight);
    if (! midi)
    {
        cutTop (inner, 8);
        splitRow (cutTop (inner, 32), a.effectsLabel, a.effectsLeft, a.effectsRight);
    }

    const auto face = currentPhoneFace();
    if (face.state != 0)
    {
        // Cutting from the bottom goes upwards, so the note comes first to end up below the key.
        if (phoneNoteText (face).isNotEmpty())
            a.phoneNote = cutBottom (inner, 18);
        a.phoneKey = cutBottom (inner, 36);
        cutBottom (inner, 8);
    }
    auto actions = cutBottom (inner, 36);
    a.save = actions.removeFromLeft (juce::jmin (96, actions.getWidth()));
    actions.removeFromLeft (juce::jmin (8, actions.getWidth()));
    a.drag = actions;

    inner.removeFromTop (juce::jmin (8, inner.getHeight()));
    inner.removeFromBottom (juce::jmin (8, inner.getHeight()));
    a.note = inner;
    return a;
}

// Keeps the bottom edge and moves the top. A slab at y 100 and 236 high ends at 336; after a
// switch to MIDI without notes it is 196 high and starts at 140.
void ExportSheet::fitHeight()
{
    if (isVisible())
    {
        const int bottom = slab.getBottom();
        const int h = juce::jmax (0, preferredHeight());
        slab = { slab.getX(), bottom - h, slab.getWidth(), h };
    }
    repaint();
}

void ExportSheet::updatePhoneFace()
{
    const auto face = currentPhoneFace();
    // shownProgress changes only when the face is taken over, so steps below 0.004 add up until
    // they are shown.
    if (face.state != shownState || std::abs (face.progress - shownProgress) >= 0.004f || face.message != shownMessage)
    {
        shownState = face.state;
        shownProgress = face.progress;
        shownMessage = face.message;
        fitHeight();
    }
}

// One of the two notes takes the text and the other is cleared, so an old error cannot hide a new
// success.
void ExportSheet::showResult (bool ok, const juce::String& text)
{
    (ok ? infoNote : errorNote) = text;
    (ok ? errorNote : infoNote).clear();
    fitHeight();
}

bool ExportSheet::isAnimating()
{
    // Reads the state last taken by updatePhoneFace, not the current one, so that method has to
    // run for this to follow a sending phone.
    return (! midi && isAudioReady && ! isAudioReady()) || shownState == 5;
}

juce::String ExportSheet::hintAt (juce::Point<int> p) const
{
    const auto a = layout();
    if (a.title.contains (p) && loopName)
        return "EXPORT " + loopName();
    if (a.note.contains (p))
    {
        const auto error = errorText();
        return error.isNotEmpty() ? error : infoNote;
    }
    // From here on the areas are tested one by one, and a hint describes what a press would
    // choose, not what is chosen now.
    if (a.close.contains (p)) return "CLOSE EXPORT";
    if (a.save.contains (p)) return "SAVE EXPORTED FILE";
    if (a.drag.contains (p))
        return midi ? "DRAG ONE MIDI FILE TO YOUR DAW"
                    : stems ? "DRAG SEPARATE WAV FILES TO YOUR DAW" : "DRAG ONE MIX FILE TO YOUR DAW";
    if (a.formatLeft.contains (p)) return "EXPORT WAV AUDIO";
    if (a.formatRight.contains (p)) return "EXPORT MIDI NOTES";
    if (a.outputLeft.contains (p)) return "EXPORT ALL LANES TOGETHER";
    if (a.outputRight.contains (p)) return "EXPORT EACH LANE SEPARATELY";
    if (! midi && a.effectsLeft.contains (p)) return "INCLUDE EFFECTS";
    if (! midi && a.effectsRight.contains (p)) return "EXPORT WITHOUT EFFECTS";
    if (a.phoneKey.contains (p) || a.phoneNote.contains (p))
        return phoneHint (currentPhoneFace().state);
    return {};
}

juce::MouseCursor ExportSheet::cursorAt (juce::Point<int> p) const
{
    const auto a = layout();
    const bool ready = isReady();
    // While the export is not ready the drag key falls through to the normal cursor, as it is not
    // among the pointing areas below.
    if (a.drag.contains (p) && ready)
        return juce::MouseCursor::DraggingHandCursor;
    const int state = currentPhoneFace().state;
    const bool pointing = a.close.contains (p) || (a.save.contains (p) && ready) || a.formatLeft.contains (p)
                          || a.formatRight.contains (p) || a.outputLeft.contains (p) || a.outputRight.contains (p)
                          || (! midi && (a.effectsLeft.contains (p) || a.effectsRight.contains (p)))
                          || (a.phoneKey.contains (p) && (state == 2 || state == 4 || state == 8));
    return pointing ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor;
}

void ExportSheet::panelMouseMove (const juce::MouseEvent& e)
{
    hoverPoint = e.getPosition();
    if (onHint)
        onHint (hintAt (hoverPoint));
    setMouseCursor (cursorAt (hoverPoint));
    repaint();
}

void ExportSheet::panelMouseExit()
{
    if (onHint)
        onHint ({});
    hoverPoint = {};
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

// Each press starts clean, then acts on the one area it hit. The output row sets perLane for MIDI
// and stems for audio, so each format keeps its own choice when the user switches between them.
void ExportSheet::panelMouseDown (const juce::MouseEvent& e)
{
    dragArmed = dragStarted = saveArmed = false;
    errorNote.clear();
    infoNote.clear();
    const auto p = e.getPosition();
    // Clearing the notes has not changed the slab yet; it keeps its height until fitHeight, so
    // these areas still match where the keys were drawn.
    const auto a = layout();
    if (a.close.contains (p))
    {
        dismiss();
        return;
    }
    if (a.formatLeft.contains (p) || a.formatRight.contains (p))
        midi = a.formatRight.contains (p);
    else if (a.outputLeft.contains (p) || a.outputRight.contains (p))
    {
        (midi ? perLane : stems) = a.outputRight.contains (p);
        fitHeight();
        return;
    }
    else if (! midi && (a.effectsLeft.contains (p) || a.effectsRight.contains (p)))
    {
        dry = a.effectsRight.contains (p);
        fitHeight();
        return;
    }
    else if (a.phoneKey.contains (p))
    {
        const int state = currentPhoneFace().state;
        if (state == 2 && onSetUpPhone)
            onSetUpPhone();
        else if ((state == 4 || state == 8) && onSendToPhone)
            onSendToPhone();
        // Takes over the new state at once if the callback changed it.
        updatePhoneFace();
        return;
    }
    else if (a.save.contains (p) && isReady() && onSave)
    {
        // The dialog opens on the release: opened under a held button, it could take the
        // release and leave the window waiting for it.
        saveArmed = true;
        return;
    }
    else if (a.drag.contains (p))
        dragArmed = isReady();
    if (isVisible())
        fitHeight();
    repaint();
}

// Gathers only files that exist, so an empty list means nothing can be dragged. midiFileFor, which
// knows the per-lane choice, comes before midiFile; stems without a stemFiles callback fall back
// to the mix.
juce::StringArray ExportSheet::dragPaths() const
{
    juce::StringArray paths;
    auto take = [&paths] (const juce::File& f)
    {
        if (f.existsAsFile())
            paths.add (f.getFullPathName());
    };
    if (midi)
    {
        if (midiFileFor)
            take (midiFileFor (perLane));
        else if (midiFile)
            take (midiFile());
    }
    else if (stems && stemFiles)
    {
        for (const auto& f : stemFiles())
            take (f);
    }
    else if (audioFile)
        take (audioFile());
    return paths;
}

void ExportSheet::panelMouseDrag (const juce::MouseEvent& e)
{
    // Moving 5 or less still counts as a click.
    if (! dragArmed || dragStarted || e.getDistanceFromDragStart() <= 5)
        return;
    const auto paths = dragPaths();
    if (paths.isEmpty())
    {
        showResult (false, "COULD NOT PREPARE THE EXPORT / TRY SAVING TO A FILE");
        return;
    }
    // Set before the attempt, so a refused drag shows its error once and is not tried again until
    // the next press.
    dragStarted = true;
    if (! startFileDrag || ! startFileDrag (paths))
        showResult (false, "DRAGGING DOES NOT WORK HERE / SAVE THE FILE INSTEAD");
}

void ExportSheet::panelMouseUp (const juce::MouseEvent& e)
{
    // The exchange disarms the save wherever the release falls, so letting go outside the key
    // cancels it. Readiness is asked again, as it may have changed while the button was held.
    if (std::exchange (saveArmed, false) && layout().save.contains (e.getPosition()) && isReady() && onSave)
    {
        // The press cleared the notes but returned without resizing, so the slab is fitted here
        // before the save begins.
        fitHeight();
        // The second argument says whether effects are included, hence the negated dry.
        onSave (midi, ! dry, stems, perLane);
        return;
    }
    if (dragArmed && ! dragStarted)
    {
        // A plain click on the drag key explains its use. If the drag found no files, errorNote is
        // still set and is shown instead.
        infoNote = "HOLD AND DRAG INTO YOUR DAW";
        fitHeight();
    }
    dragArmed = dragStarted = false;
}
} // namespace dusker
