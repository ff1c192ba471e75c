// The lane editor: no lane, a lane's sample fitted, with fades, curves and reverse, zoomed in
// to single samples with the nudge before the sound, and a knob and a handle in use.
#include "Gallery.h"
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/soundpanel/SoundPanel.h"
#include <cmath>

namespace dusker::gallery
{
namespace
{
// Makes half a second of a 90 Hz sine in mono: 24000 samples at 48000 a second, or 45 cycles. The
// level falls by a factor of e every 5000 samples and ends below one hundredth, so the waveform
// has a clear loud start and a quiet tail.
std::shared_ptr<const SampleData> decayingTone()
{
    auto s = std::make_shared<SampleData>();
    s->sampleRate = 48000.0;
    s->buffer.setSize (1, 24000);
    for (int i = 0; i < 24000; ++i)
        s->buffer.setSample (0, i, (float) (std::exp (-i / 5000.0) * std::sin (2.0 * juce::MathConstants<double>::pi * 90.0 * i / 48000.0)));
    return s;
}
} // namespace

void addLaneEditorShots (Gallery& gallery)
{
    // The panel receives this pattern's address, so the pattern is declared first and outlives it.
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    pattern.lanes[0].colour = 0xffe04a30;
    SoundPanel panel;
    panel.setCompact (true);
    panel.setBounds (0, 0, 1100, 176);
    panel.setLane (nullptr, -1, {});
    gallery.add ("lane-editor-no-lane", componentShot (panel));

    panel.setLane (&pattern, 0, "kick");
    panel.setSample (decayingTone());
    gallery.add ("lane-editor-fitted", componentShot (panel));

    // The reference edits the lane inside the pattern the panel already has. It stays valid only
    // while no lane is added or removed. After each batch of edits setLane is called again with
    // the new values in place.
    auto& lane = pattern.lanes[0];
    lane.trimStart = 0.1f;
    lane.trimEnd = 0.8f;
    lane.attack = 0.15f;
    lane.release = 0.4f;
    lane.attackCurve = 0.3f;
    lane.releaseCurve = 0.8f;
    lane.reverse = true;
    panel.setLane (&pattern, 0, "kick shaped");
    gallery.add ("lane-editor-fades-reversed", componentShot (panel));

    lane.reverse = false;
    lane.nudgeMs = 60.0f;
    panel.setLane (&pattern, 0, "kick nudged");
    gallery.add ("lane-editor-nudged", componentShot (panel));
    panel.zoomView (600.0f, 0.1f);
    gallery.add ("lane-editor-samples", componentShot (panel));

    // Undoes the zoom of the shot before, so the handle's position is asked for in the fitted
    // view.
    panel.fitView();
    const auto knob = panel.knobCell (SoundControls::pitch).getCentre();
    panel.mouseMove (test::mouseAt (panel, knob.x, knob.y, {}));
    gallery.add ("lane-editor-knob-hover", componentShot (panel));
    const auto handle = *panel.handlePoint (44);
    panel.mouseDown (test::mouseAt (panel, handle));
    panel.mouseDrag (test::mouseAt (panel, handle.translated (-30.0f, 0.0f)));
    // Taken between the drag and the release of the button, while the handle is still held.
    gallery.add ("lane-editor-release-drag", componentShot (panel));
    panel.mouseUp (test::mouseAt (panel, handle.translated (-30.0f, 0.0f)));
}
} // namespace dusker::gallery
