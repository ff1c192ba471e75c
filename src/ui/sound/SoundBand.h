#pragma once
// The band where the selected lane's sound is shaped: the lane header and layer rows, the wave
// with its trim, the blend and the row of sound dials. It copies what it shows of the lane at
// setLane and keeps only the lane's index, and reports every change through its on... members;
// the editor edits the model and feeds the band again. Laid out in the editor's
// design space: the band subtracts its own position.
#include "core/Lane.h"
#include "core/SampleData.h"
#include "ui/shared/WavePeaks.h"
#include "ui/toolkit/Motion.h"
#include <functional>
#include <memory>

namespace dusker
{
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
    juce::String dialText (int param, float value) const;

    // Where the wave lies and how a fraction of the shown sound maps to x, in editor space.
    juce::Rectangle<float> waveRect() const;
    float xOfFraction (double fraction) const;
    double fractionAtX (float x) const;

    int shownLaneIndex() const noexcept { return laneIndex; }
    int shownLayer() const noexcept { return selectedLayer; }
    float shownTrimStart() const noexcept { return trimStart; }
    float shownTrimEnd() const noexcept { return trimEnd; }
    double shownViewStart() const noexcept { return viewStart; }
    double shownViewWidth() const noexcept { return viewWidth; }
    const WavePeaks& wavePeaks() const noexcept { return peaks; }
    bool waveFading() const noexcept { return fadeElapsed < fadeMs; }
    int paintedRegions() const noexcept { return repaints; }

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    std::function<void (int layer)> onSelectLayer;
    std::function<void (int param, float value)> onParamChange;
    std::function<float (int param)> paramValue;
    std::function<void()> onAudition;
    std::function<void (const juce::String&)> onHoverText;
    std::function<void (float start, float end)> onTrimChange;
    std::function<void (bool on)> onGesture; // a drag begins (true) or ends (false)
    std::function<void (float a, float b, float c)> onBlendChange;

    // The blend of the shown lane (SoundBandBlend.cpp): a corner of each layer, pulled 22 %
    // toward the triangle's centre; the weights a point of the triangle stands for, over the
    // layers that sound; the puck at the weighted mean of their corners; the hover line.
    static juce::Point<float> blendCorner (int slot);
    std::array<float, 3> blendAt (juce::Point<float> editorPoint) const;
    juce::Point<float> puckPosition() const;
    juce::String blendText() const;
    float effectiveLayerWeight (int slot) const;

    // What a point of the band is, in editor space.
    enum Zone
    {
        none = 0,
        laneHeader = 1,
        layerRow = 2,
        blend = 11,
        wave = 10,
        dial = 14,
        trimStartHandle = 17,
        trimEndHandle = 18
    };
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
        bool present[3] {}, muted[3] {};
        float mix[3] {}, level = -6.0f, pitch = 0.0f, pan = 0.0f, nudge = 0.0f;
        float trimStart = 0.0f, trimEnd = 1.0f, attack = 0.0f, release = 0.0f;
        bool reverse = false, laneMuted = false;
        std::uint32_t colour = 0;
        juce::String name, layerNames[2];
        bool sameAs (const Snapshot& o) const noexcept;
    };
    static Snapshot snapshotOf (const Lane* lane);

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
    void paintTrim (juce::Graphics&) const;
    void paintDials (juce::Graphics&) const;
    void paintBlend (juce::Graphics&) const;
    void applyBlend (const std::array<float, 3>& weights);
    void dragBlend (juce::Point<float> editorPoint);

    bool laneShown = false; // the lane is read at setLane only; the band keeps its index
    int laneIndex = -1;
    juce::String laneLabel;
    Snapshot shown;
    bool hasSound = false;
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
    Hit hover;

    // The running drag: what was pressed, where, and the values it started from.
    Hit pressed;
    juce::Point<float> pressPoint;
    bool moved = false;
    float dragStartValue = 0.0f;
    int repaints = 0;
};
} // namespace dusker
