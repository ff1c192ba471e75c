#pragma once
// The band where the selected lane's sound is shaped: the lane header and layer rows, the wave
// with its trim, the blend, and the "SHAPE" frame's three sections (envelope dials, EQ, hit
// response); an ambiance lane without a sound shows the ambiance well instead of the wave. It
// copies what it shows of the lane at setLane and keeps only the lane's index, and reports
// every change through its on... members; the editor edits the model and feeds the band
// again. Laid out in the editor's design space: the band subtracts its own position.
#include "core/Lane.h"
#include "core/SampleData.h"
#include "ui/sound/KitBandState.h"
#include "ui/shared/WavePeaks.h"
#include "ui/toolkit/Motion.h"
#include <functional>
#include <memory>

namespace dusker
{
// Milliseconds as the band writes them: one decimal below 10 MS, else whole (halves to even).
juce::String formatMs (double seconds);

class SoundBand : public juce::Component
{
public:
    SoundBand();

    // Setters: each compares before it stores and repaints only what changed.
    void setLane (const Lane* lane, int index, const juce::String& label);
    void setHasSound (bool b);
    void setSample (std::shared_ptr<const SampleData> s);
    void setLayerSample (int layer, std::shared_ptr<const SampleData> s);
    void selectLayer (int layer);
    void setTrimRange (float start, float end);
    void flashLayer (int layer);
    bool tick (int elapsedMs);

    // The layers shown as rows, in order; their count.
    int visibleLayers (int out[3]) const;
    juce::String layerCaption (int layer) const;
    juce::String legendText() const;
    // The value text under a sound dial (0 LEVEL .. 5 NUDGE) for a 0..1 position.
    juce::String paramValueText (int param, float value) const;
    // The well's readout (SoundBandWaveLabel.cpp): the handle dragged or under the pointer, the
    // EQ band edited, the zoom, else the played length. A parameter read, 0..1, or the fallback
    // without a sound, a lane or a getter.
    juce::String waveLabel() const;
    float paramValueOr (int param, float fallback) const;

    // Where the wave lies and how a fraction of the shown sound maps to x, in editor space.
    juce::Rectangle<float> waveRect() const;
    float xOfFraction (double fraction) const;
    double fractionAtX (float x) const;

    int shownLaneIndex() const noexcept { return laneIndex; }
    int shownLayer() const noexcept { return selectedLayer; }
    // The layer row lit by flashLayer while its light lasts, -1 otherwise.
    int flashingLayer() const noexcept { return flashElapsed < flashMs ? flashedLayer : -1; }
    float shownTrimStart() const noexcept { return trimStart; }
    float shownTrimEnd() const noexcept { return trimEnd; }
    double shownViewStart() const noexcept { return viewStart; }
    double shownViewWidth() const noexcept { return viewWidth; }
    // The zoom bar under the wave (SoundBandZoomBar.cpp): the grab boxes of the visible
    // window's two ends, and the bar itself.
    juce::Rectangle<float> zoomBarHandle (bool end) const;
    static juce::Rectangle<float> zoomBarBounds();
    const WavePeaks& wavePeaks() const noexcept { return peaks; }
    bool waveFading() const noexcept { return fadeElapsed < fadeMs; }
    int paintedRegions() const noexcept { return repaints; }

    void paint (juce::Graphics&) override;
    void moved() override { placeChopSeat(); }
    void childBoundsChanged (juce::Component*) override { placeChopSeat(); }
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    std::function<void (int layer)> onSelectLayer;
    std::function<void (int param, float value)> onParamChange;
    std::function<float (int param)> parameterValue;
    std::function<void()> onAudition;
    std::function<void (const juce::String&)> onHoverText;
    std::function<void (float start, float end)> onTrimChange;
    std::function<void (bool on)> onGesture; // a drag begins (true) or ends (false)
    std::function<void (float a, float b, float c)> onBlend;
    std::function<void (const LaneEQ&)> onEqChange;
    std::function<void (bool eqOpen)> onSectionChange;
    std::function<void (const HandSettings&)> onHand;
    std::function<void()> onReverse;
    std::function<void (int layer)> onRemoveLayer;
    std::function<void (int layer)> onMuteLayer;
    // The lane header's mute dot.
    std::function<void()> onMuteLane;
    static juce::Rectangle<float> laneMuteBox() { return { 34.0f, 477.0f, 20.0f, 20.0f }; }
    // A layer row's mute key, its letter badge, for the row's place r in visibleLayers order.
    static juce::Rectangle<float> muteKeyBox (int row);
    // A layer row's remove cross, for the row's place r in visibleLayers order.
    static juce::Rectangle<float> removeButtonBox (int row);
    std::function<void (juce::Rectangle<int> anchor)> onRetriggerMenu;

    // The layer rows' sound keys (SoundBandLayerKeys.cpp): save, randomise, previous and next
    // of a row, the header's randomise of the whole stack and the add-layer row. The editor
    // tells the band each layer's sound key ("pack:sample", empty when it has none) and
    // whether the user saved it.
    enum class LayerKey
    {
        save = 0,
        randomize,
        previous,
        next
    };
    static juce::Rectangle<float> layerKeyBox (LayerKey key, int row);
    static juce::Rectangle<float> randomizeLayersBox();
    void setLayerSounds (const std::array<juce::String, 3>& keys, const std::array<bool, 3>& saved);
    bool isLayerSoundSaved (int layer) const noexcept;
    bool canSaveLayer (int layer) const noexcept;
    bool addRowShown() const noexcept;
    std::function<void (int layer)> onRollLayerSound;
    std::function<void()> onRollSound;
    std::function<void (int layer, int step)> onStepLayerSound;
    // The save key in the band's own coordinates.
    std::function<void (int layer, juce::Rectangle<int> button)> onSaveLayerSound;
    std::function<void (int slot)> onChooseLayerSound;
    // Where each layer's sound comes from (its kit's name, upper case; empty for none), shown
    // under the row's caption as the kit link; a press on it asks for that kit.
    void setLayerOrigins (const std::array<juce::String, 3>& origins);
    juce::Rectangle<int> kitLinkBounds (int layer) const;
    std::function<void (int layer)> onOpenKit;

    // The sound buttons beside the tabs: how a hit ends ("RING", "CUT", "FADE 40") and REVERSE.
    juce::String retriggerCaption() const;
    juce::Rectangle<int> retriggerChipBounds() const;
    static juce::Rectangle<int> reverseButtonBounds();
    // NORMALIZE, on the envelope tab: whether the shaped layer plays normalised (the whole
    // sound: every present layer does).
    static juce::Rectangle<int> normalizeButtonBounds();
    bool shownNormalized() const noexcept;
    std::function<void()> onNormalize;
    bool shownReversed() const noexcept { return shown.reverse; }

    // The status card in the wave well when there is no wave to draw (SoundBandStatus.cpp):
    // why, and the one action that helps. The editor tells the band what it needs to know.
    struct StatusFacts
    {
        int lanesSelected = 0;
        juce::String missingKit; // the kit the lanes ask for that is not on this device
        bool missingKitInLibrary = false;
        bool noKit = false;
        bool laneHasHits = false;
        std::array<bool, 3> failed {}; // a present layer whose sound can't be read
        bool operator== (const StatusFacts& o) const noexcept
        {
            return lanesSelected == o.lanesSelected && missingKit == o.missingKit && missingKitInLibrary == o.missingKitInLibrary
                   && noKit == o.noKit && laneHasHits == o.laneHasHits && failed == o.failed;
        }
    };
    struct StatusCard
    {
        int kind = 0; // 0 none, 1 choose a kit, 2 browse sounds, 3 download the missing kit
        juce::String title, subtitle, action, hint;
        juce::Rectangle<int> titleRect, subtitleRect, buttonRect;
    };
    void setStatusFacts (const StatusFacts& facts);
    StatusCard statusCard() const;
    static juce::String pluralOf (const juce::String& word);
    std::function<void()> onChooseKit, onBrowseSounds, onDownloadMissingKit;

    // The kit chips of the layers (SoundBandKitChip.cpp): a layer whose sound stands in for a
    // sound of a kit not on this device names that kit, and whether it can be downloaded (1) or
    // is downloading (3); 0 offers nothing. The chip of one layer shows on the legend line.
    struct LayerKit
    {
        juce::String label;
        int state = 0;
        bool operator== (const LayerKit& o) const noexcept { return label == o.label && state == o.state; }
    };
    void setLayerKits (const std::array<LayerKit, 3>& kits);
    const std::array<LayerKit, 3>& shownLayerKits() const noexcept { return layerKits; }
    // The layer whose chip shows, or -1; its pill (empty while it offers nothing).
    int kitChipLayer() const;
    juce::Rectangle<int> kitChipRect() const;
    bool kitChipAt (juce::Point<float> editorPoint) const;
    std::function<void (int layer)> onDownloadKit;

    // The envelope's attack and release handles on the wave (SoundBandEnvelope.cpp): where
    // each sits (at the wave's top), which one a point grabs (0 attack, 1 release, -1 none).
    juce::Point<float> envelopeHandleAt (bool attack) const;
    int envelopeHandleHit (juce::Point<float> editorPoint) const;
    // The envelope at a fraction of the trimmed sound, the shaped layer's bends included.
    float envelopeAt (float fraction) const;
    // The bend dots, half way along the attack and the release, on the envelope line: shown for
    // a shaped layer whose ramp is at least 14 px wide; which one a point grabs (0, 1, -1).
    bool curveHandleShown (bool attack) const;
    juce::Point<float> curveHandlePoint (bool attack) const;
    int curveHandleHit (juce::Point<float> editorPoint) const;
    // "ATTACK CURVE: 75%": a sound parameter's name and value text, and that line sent to the
    // hover help.
    juce::String paramLine (int param, float value) const;
    void reportParam (int param, float value) const;

    // The sections of the "SHAPE" frame (SoundBandSections.cpp): 0 "ENVELOPE", 1 "EQ",
    // 2 "DYNAMICS" (not for an ambiance lane). The EQ shows one band at a time: 0 "LOW CUT",
    // 1 "LOW MID", 2 "HIGH MID", 3 "HIGH CUT".
    void selectTab (int tab);
    int shownSection() const noexcept { return sectionTab; }
    int shownEqBand() const noexcept { return eqBand; }
    const LaneEQ& shownEq() const noexcept { return shown.eq; }
    const HandSettings& shownHand() const noexcept { return shown.hand; }
    // The tabs; with the chop panel shown the third one is "EFFECTS".
    static juce::Rectangle<int> tabBounds (int tab, bool effects = false);
    static juce::Rectangle<float> eqKeyBox (int band);
    static juce::Rectangle<float> eqDialBox (int dial);
    static juce::Rectangle<float> dynamicDialBox (int dial);
    static juce::Rectangle<int> dynamicToggleBounds();
    static juce::String eqBandName (int band);
    bool eqDialExists (int dial) const noexcept;
    float eqDialPosition (int dial) const;
    juce::String eqDialLabel (int dial) const;
    juce::String eqDialText (int dial, float position) const;
    juce::String eqStatus (const LaneEQ& eq) const;
    // The EQ with dial 0..2 of the shown band set to a 0..1 position.
    LaneEQ eqWithDial (int dial, float position) const;
    float eqGraphY (float db) const noexcept;
    // The graph's handle of a band, in editor space, and the EQ a drag of it to a point, a
    // wheel step over it (its width) or a double click (its defaults) gives.
    juce::Point<float> eqHandleAt (int band) const;
    LaneEQ eqWithHandleAt (int band, juce::Point<float> editorPoint) const;
    LaneEQ eqWithHandleWheel (int band, float deltaY) const;
    LaneEQ eqWithHandleReset (int band) const;
    float dynamicValue (int dial) const;
    juce::String dynamicText (int dial, float value) const;
    static juce::String formatHz (float hz);

    // The ambiance well (SoundBandWell.cpp): what it asks the editor for, and what the editor
    // tells it of the recording.
    enum class AmbianceWay
    {
        Browse = 0,
        Arm,
        Record,
        Back,
        Stop
    };
    struct WellState
    {
        bool armed = false, recording = false, sourceReady = false;
        bool onPhone = false, phoneOpen = false; // armed while the phone records for the lane
        juce::String source;
        float level = 0.0f, seconds = 0.0f, maxSeconds = 20.0f;
        std::vector<float> levels;
        bool sameAs (const WellState& o) const noexcept;
    };
    struct WellRegions
    {
        juce::Rectangle<int> title, browseKey, recordKey, sourceRow, stage, stopKey, backKey;
    };
    void setWellState (const WellState& state);
    const WellState& shownWellState() const noexcept { return well; }
    bool showsAmbianceWell() const noexcept;
    WellRegions wellRegions() const;
    std::function<void (AmbianceWay)> onAmbiance;
    // The armed well's source row: the editor's input menu below it.
    std::function<void (juce::Rectangle<int> sourceRow)> onAmbianceMicMenu;

    // The chop panel's "EFFECTS" tab (SoundBandEffects.cpp): the look (a mix character, -1
    // none) with its amount, then one dial per effect inserted in the lane's rack, in seat
    // order and at most four, then the add key; positions 0..5 of one dial row. The look's
    // plate is drawn by whoever shows the panel.
    void setLook (int look, float amount);
    int shownLook() const noexcept { return lookIndex; }
    float shownLookAmount() const noexcept { return lookAmount; }
    bool showsEffects() const noexcept { return chopPanel != nullptr || kitShown.present; }
    static juce::Rectangle<float> effectBox (int position);
    // The module of an effect dial's position; -1 for the look, the amount or the add key.
    int effectModuleAt (int position) const noexcept;
    // Where the add key sits; -1 when four effects fill the row.
    int addEffectPosition() const noexcept;
    juce::String effectCaption (int position, bool hovered) const;
    std::function<void (juce::Rectangle<int> anchor)> onLookMenu;
    std::function<void (float amount)> onLookAmount;
    std::function<void (int module, juce::Rectangle<int> anchor)> onOpenEffect; // module -1: add one
    std::function<void (juce::Graphics&, juce::Rectangle<float>, int look)> paintLookPlate;
    // The EFFECTS tab's well (SoundBandBeforeAfter.cpp): the sound as it came in (the band's
    // sound, else its first layer that has one) over the chop panel's after sound, each a column
    // of peaks per pixel over the longer of the two. Held, the well plays it as it came in.
    std::shared_ptr<const SampleData> beforeSound() const;
    std::shared_ptr<const SampleData> afterSound() const;
    bool hasLookOrEffects() const noexcept;
    juce::String beforeAfterTitle() const;
    juce::String beforeAfterAmount() const;
    // Each column's loudest sample over its share of the span, as a part of the sound's own
    // peak times the scale; 0 past the sound's end and for no sound.
    static std::vector<float> columnPeaks (const SampleData* sound, int columns, double spanSeconds, float scale);
    // The closed shape of those columns mirrored about the wave's middle line.
    juce::Path columnWavePath (const std::vector<float>& columns) const;
    std::function<void (bool held)> onHearAsItCame;

    // The seat of the chop panel: a child the band places over its wave well and shows in
    // place of the wave while it is set. The band does not own it.
    void setChopSeat (juce::Component* panel);
    juce::Component* chopSeat() const noexcept { return chopPanel; }
    // Chops shown on the envelope tab: the panel's wave runs 598 wide over the dials, which
    // step aside. On the other tabs the panel steps aside for their own well.
    bool isWide() const;

    // The kit workbench's band (SoundBandKit.cpp): the built sound it shows with its recording,
    // its keys to record into it and choose the mic, and the audition playhead.
    void setKitState (KitBandState state);
    const KitBandState& kitState() const noexcept { return kitShown; }
    bool showsKit() const noexcept { return kitShown.present; }
    void setPlayhead (float fraction);
    float shownPlayhead() const noexcept { return playhead; }
    juce::Rectangle<int> kitRecordKeyBounds() const;
    // The MIC key under the well while it waits for a take; empty otherwise. It asks for the
    // source menu through onMicMenu.
    juce::Rectangle<int> kitMicKeyBounds() const;
    std::function<void (juce::Rectangle<int> anchor)> onMicMenu;
    juce::String kitHoverText (juce::Point<float> editorPoint) const;
    std::function<void()> onRecord, onStopRecording;

    // The blend of the shown lane (SoundBandBlend.cpp): a corner of each layer, pulled 22 %
    // toward the triangle's centre; the weights a point of the triangle stands for, over the
    // layers that sound; the puck at the weighted mean of their corners; the hover line.
    static juce::Point<float> blendCorner (int slot);
    // Whether a dragged sound may land on a layer's slot: any empty layer of a sounding lane,
    // else layer A of a shown lane without any layer; none of a lane that has a layer while
    // the chop panel sorts chops into the workbench's columns.
    bool acceptsLayerDrop (int slot) const;
    // The empty layer whose corner button lies within 13 px of a point, -1 none: a slot that
    // takes a dropped sound.
    int emptySlotAt (juce::Point<float> editorPoint) const;
    std::array<float, 3> blendAt (juce::Point<float> editorPoint) const;
    juce::Point<float> puckPosition() const;
    // Where the puck is drawn: it eases toward puckPosition (32 ms), and a row that changes
    // place slides into it from its old one (SoundBandMotion.cpp); the band's tick steps both.
    juce::Point<float> shownPuck() const noexcept { return puck; }
    float shownPuckGlow() const noexcept { return puckGlow; }
    float rowOffset (int layer) const noexcept { return rowSlide[(size_t) juce::jlimit (0, 2, layer)].value; }
    // The layer rows shown: the present layers with a sound, else the row of layer A while the
    // lane has a layer; none without a lane.
    int layerRowCount() const;
    juce::String blendText() const;
    // The colours of the blend: a layer's corner colour (its own colour, faded toward the
    // well's paper while muted, the paper itself when absent), the OKLab mix of the sounding
    // layers' colours by their weights that fills the puck, and the field of the triangle
    // while three layers sound, rendered again only when a corner colour or the scale changes.
    juce::Colour layerTint (int slot) const;
    juce::Colour blendColour() const;
    const juce::Image& blendFieldImage() const noexcept { return blendField; }
    int blendFieldRenders() const noexcept { return blendFieldRenderCount; }
    float effectiveLayerWeight (int slot) const;

    // What a point of the band is, in editor space.
    enum Zone
    {
        none = 0,
        laneHeader = 1,
        layerRow = 2,
        emptySlot = 4, // the add button on an empty layer's corner of the blend
        randomizeLayers = 3,
        muteKey = 5,
        randomizeKey = 6,
        previousKey = 7,
        nextKey = 8,
        addLayerRow = 12,
        saveKey = 56,
        statusButton = 13,
        attackHandle = 40,
        attackBend = 19,
        releaseBend = 20,
        releaseHandle = 41,
        removeButton = 9,
        blend = 11,
        wave = 10,
        dial = 14,
        trimStartHandle = 17,
        trimEndHandle = 18,
        tabZone = 25,
        retriggerChip = 35,
        reverseKey = 36,
        normalizeKey = 37,
        eqHandle = 28,
        eqKey = 29,
        eqDial = 30,
        dynamicToggle = 32,
        dynamicDial = 33,
        lookKey = 51,
        lookAmountDial = 52,
        effectDial = 53,
        wellKey = 55,
        kitChip = 57,
        laneMute = 34,
        kitLink = 58,
        zoomStart = 21,
        zoomEnd = 22,
        zoomBar = 23
    };
    // The well's index past its ways: the armed source row.
    static constexpr int wellSourceRow = 5;
    struct Hit
    {
        Zone zone = none;
        int index = -1;
    };
    Hit hitAt (juce::Point<float> editorPoint) const;
    juce::String hoverTextFor (const Hit& hit) const;

    static constexpr int dialCount = 6;
    static juce::Rectangle<float> dialBox (int dial);
    static juce::Rectangle<int> layerRowBounds (int row);

private:
    // The lane values whose change makes the band repaint.
    struct Snapshot
    {
        bool present[3] {}, muted[3] {}, norm[3] {};
        float mix[3] {}, level = -6.0f, pitch = 0.0f, pan = 0.0f, nudge = 0.0f;
        float trimStart = 0.0f, trimEnd = 1.0f, attack = 0.0f, release = 0.0f; // the shaped layer's, or the lane's
        float attackCurve = 0.5f, releaseCurve = 0.5f;
        bool reverse = false, laneMuted = false, ambiance = false, anyLayer = false;
        int role = 0, retrig = 0, layer = -1; // the shaped layer, -1 the whole sound
        float fadeMs = 0.0f;
        LaneEQ eq; // the shaped layer's, or the whole lane's
        HandSettings hand;
        int effectCount = 0; // the rack's inserted effects: module, first value, on
        std::array<int, 4> effects {};
        std::array<float, 4> effectValues {};
        std::array<bool, 4> effectOn {};
        std::uint32_t colour = 0;
        juce::String name, layerNames[2];
        bool sameAs (const Snapshot& o) const noexcept;
        bool sameEffects (const Snapshot& o) const noexcept;
    };
    static Snapshot snapshotOf (const Lane* lane, int layer);
    static void readEffects (const Lane& lane, Snapshot& into);

    void repaintEditorArea (juce::Rectangle<int> editorArea);
    void repaintWave();
    void repaintLayers();
    void resetView();
    float param (int p) const;
    juce::Colour accent() const;
    void setHover (Hit h);

    void paintSoundWell (juce::Graphics&) const;
    void paintWaveArea (juce::Graphics&) const;
    void paintWave (juce::Graphics&, const WavePeaks&, juce::Colour) const;
    void paintWaveLabel (juce::Graphics&) const;
    void paintTrim (juce::Graphics&) const;
    void paintDials (juce::Graphics&) const;
    void paintBlend (juce::Graphics&) const;
    static void paintAddButton (juce::Graphics&, juce::Point<float> centre, bool hot);
    void paintSectionTabs (juce::Graphics&) const;
    void paintSoundButtons (juce::Graphics&) const;
    void paintEqSection (juce::Graphics&) const;
    void paintEqGraph (juce::Graphics&) const;
    void paintDynamicsSection (juce::Graphics&) const;
    void paintEffectsRow (juce::Graphics&) const;
    void paintEmptySlot (juce::Graphics&, int position, bool plus) const;
    Hit effectsHitAt (juce::Point<float> editorPoint) const;
    Hit layerKeyAt (juce::Point<float> editorPoint, int row, int layer) const;
    bool pressLayerKey (const Hit& hit);
    juce::String layerKeyHelp (const Hit& hit) const;
    void paintLayerKeys (juce::Graphics&, int row, int layer) const;
    void paintLaneKeys (juce::Graphics&) const;
    bool hasWave() const noexcept;
    void paintStatusCard (juce::Graphics&) const;
    void paintKitNotice (juce::Graphics&) const;
    void paintEnvelope (juce::Graphics&) const;
    void dragEnvelope (const Hit& hit, float x, bool fine);
    void dragBend (const Hit& hit, float travel, bool fine);
    Hit zoomBarHit (juce::Point<float> editorPoint) const;
    double minViewWidth() const;
    void setMainViewStart (double start);
    void dragZoomBar (const Hit& hit, float x);
    void paintZoomBar (juce::Graphics&) const;
    bool stepMotion (int elapsedMs);
    void settleRowSlides();
    void jumpPuck();
    void pressEffects (const Hit& hit);
    void dragLookAmount (float travel, bool fine);
    void paintResponseView (juce::Graphics&) const;
    void paintBeforeAfter (juce::Graphics&) const;
    void paintWellCaption (juce::Graphics&, const juce::String& title, juce::Colour titleColour, const juce::String& right,
                           juce::Colour rightColour, float indent) const;
    void paintAmbianceWell (juce::Graphics&) const;
    void paintRecordingTimeline (juce::Graphics&) const;
    void pressSection (const Hit& hit);
    void applyEqHandle (int band, const LaneEQ& eq);
    void dragSection (const Hit& hit, float travel, bool fine);
    void placeChopSeat();
    void applyLayerBlend (const std::array<float, 3>& weights);
    void renderBlendField (float scale) const;
    void dragBlend (juce::Point<float> editorPoint);

    bool kitPress (juce::Point<float> editorPoint);
    bool paintKitWell (juce::Graphics&) const;
    void paintKitPlayhead (juce::Graphics&) const;
    void paintKitSourceRow (juce::Graphics&) const;
    KitBandState kitShown;
    float playhead = -1.0f;
    double chopViewStart = 0.0, chopViewEnd = 1.0;
    int selectedChop = -1;

    bool laneShown = false; // the lane is read at setLane only; the band keeps its index
    int sectionTab = 0, eqBand = 1;
    WellState well;
    juce::Component* chopPanel = nullptr;
    int lookIndex = -1;
    float lookAmount = 0.7f;
    int laneIndex = -1;
    juce::String laneLabel;
    Snapshot shown;
    bool hasSound = false;
    std::array<juce::String, 3> layerSoundKeys;
    std::array<bool, 3> layerSaved {};
    std::array<juce::String, 3> layerOrigins;
    StatusFacts facts;
    std::array<LayerKit, 3> layerKits;
    int selectedLayer = -1;
    std::shared_ptr<const SampleData> sample;
    std::array<std::shared_ptr<const SampleData>, 3> layerSamples;
    WavePeaks peaks;
    std::array<WavePeaks, 3> layerPeaks;
    float trimStart = 0.0f, trimEnd = 1.0f;
    double viewStart = 0.0, viewWidth = 1.0;

    int fadeMs = 1, fadeElapsed = 1;
    int flashedLayer = -1, flashMs = 1, flashElapsed = 1;
    Glide hoverGlide { 0.0f, 0.0f, 0.25f };
    juce::Point<float> puck;
    float puckGlow = 0.0f;
    std::array<Glide, 3> rowSlide { Glide { 0.0f, 0.0f, 0.26f }, Glide { 0.0f, 0.0f, 0.26f }, Glide { 0.0f, 0.0f, 0.26f } };
    std::array<int, 3> rowOrder { -1, -1, -1 };
    Hit hover;

    // The running drag: what was pressed, where, and the values it started from.
    Hit pressed;
    juce::Point<float> pressPoint;
    bool dragMoved = false;
    bool holdingAsItCame = false;
    float dragStartValue = 0.0f;
    float dragAnchor = 0.0f; // where in the played region an envelope handle was grabbed
    double zoomAnchor = 0.0; // the view's start when the zoom bar was grabbed
    float zoomGrab = 0.0f;   // the press x, less the grabbed end's centre for a zoom handle
    int repaints = 0;

    // The blend field's cache: painting is const, the cache is not what it shows.
    mutable juce::Image blendField;
    mutable juce::Rectangle<float> blendFieldBounds;
    mutable std::array<juce::uint32, 3> blendFieldCorners {};
    mutable float blendFieldScale = 1.0f;
    mutable int blendFieldRenderCount = 0;
};
} // namespace dusker
