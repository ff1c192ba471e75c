// Gallery shots of the chop strip: every mode, the trim view, a row's drag image, and the strip
// while an audio file is held over it.
#include "Gallery.h"
#include "ui/sound/ChopStrip.h"
#include "ui/toolkit/Fonts.h"

#include <cmath>

namespace dusker::gallery
{
namespace
{
// A made-up two-bar break at 100 BPM: kicks, snares and hats as decaying noise bursts.
ChopStrip::Loop breakLoop()
{
    auto clip = std::make_shared<analysis::LoopImport::Clip>();
    clip->sampleRate = 44100.0;
    // A step is a sixteenth at 100 BPM: 60 / 100 / 4 = 0.15 s, or 6615 samples at 44100 Hz. The 32
    // steps make two bars, 211680 samples or 4.8 s.
    const int step = juce::roundToInt (44100.0 * 0.15);
    clip->audio.setSize (2, step * 32);
    clip->audio.clear();
    // The fixed seed gives the same noise on each run, so the drawn wave doesn't change between
    // runs.
    juce::Random random (7);
    for (int s = 0; s < 32; ++s)
    {
        // Steps 0, 8, 16 and 24 get the loud, long burst, steps 4, 12, 20 and 28 the middle one,
        // and the rest the short, quiet one.
        const float level = s % 8 == 0 ? 0.9f : s % 8 == 4 ? 0.7f : 0.25f;
        const float decay = s % 8 == 0 ? 2500.0f : s % 8 == 4 ? 1800.0f : 500.0f;
        for (int i = 0; i < step; ++i)
        {
            // The decay counts from the step's own start, so each step begins with a fresh attack.
            const float v = level * std::exp (-(float) i / decay) * (random.nextFloat() * 2.0f - 1.0f);
            clip->audio.setSample (0, s * step + i, v);
            clip->audio.setSample (1, s * step + i, v);
        }
    }
    return clip;
}

// The cuts are laid by hand on the steps of breakLoop, with no detection run. The step length here
// must stay equal to the one there, or the cuts slide off the bursts.
chop::Result cutsOf (const ChopStrip::Loop& loop)
{
    chop::Result r;
    const int step = juce::roundToInt (44100.0 * 0.15);
    // Each pair is a kind and the steps filed under it, ten chops in all. Step 20 sounds like
    // steps 4 and 12 but goes under kind 6, which gives the strip a fourth group.
    const std::pair<int, std::vector<int>> kinds[] = { { 0, { 0, 8, 16 } }, { 1, { 4, 12 } }, { 2, { 2, 6, 10, 14 } }, { 6, { 20 } } };
    for (const auto& [kind, steps] : kinds)
    {
        chop::KindGroup g;
        g.kind = kind;
        for (int s : steps)
        {
            chop::Chop c;
            c.kind = kind;
            c.startSample = s * step;
            // A chop ends where the next step starts: step 4 runs from 26460 to 33075 and has a
            // time of 0.6 s. The highest step used is 20, so no cut passes the end of the loop.
            c.endSample = s * step + step;
            c.timeSec = c.startSample / 44100.0;
            c.sound = chop::cutOut (loop->audio, 44100.0, c.startSample, c.endSample);
            g.chops.push_back (c);
        }
        r.groups.push_back (std::move (g));
    }
    return r;
}

struct StripShot
{
    // Ending the animations right after opening lets a shot show the strip at rest instead of
    // partway open. Each scene below makes its own strip, so no mode or held file carries over.
    StripShot()
    {
        strip.setSize (1100, 140);
        strip.setOpen (true);
        strip.endAnimations();
    }
    juce::Image shot() { return componentShot (strip); }
    ChopStrip strip;
};
} // namespace

void addChopShots (Gallery& gallery)
{
    const auto loop = breakLoop();
    {
        StripShot s;
        gallery.add ("chop-strip-0-idle", s.shot());
        s.strip.fileDragEnter ({ "/tmp/amen.wav" }, 500, 80);
        gallery.add ("chop-strip-idle-files-over", s.shot());
    }
    {
        StripShot s;
        s.strip.showRecorded ("amen brother", false);
        s.strip.setResult (loop);
        s.strip.advance (500);
        gallery.add ("chop-strip-1-reading", s.shot());
    }
    {
        StripShot s;
        s.strip.showChops (cutsOf (loop), loop, "amen brother", 100.0, { 0.15, 0.0, 0.0 });
        s.strip.advance (900);
        gallery.add ("chop-strip-2-chopped", s.shot());
        s.strip.fileDragEnter ({ "/tmp/next.wav" }, 500, 80);
        gallery.add ("chop-strip-2-chopped-files-over", s.shot());
        // The held file has to leave first, or its drag would still be in progress in the next
        // shots.
        s.strip.fileDragExit ({ "/tmp/next.wav" });
        s.strip.showLaneConfirmation (false);
        gallery.add ("chop-strip-2-chopped-added", s.shot());
        s.strip.openTrim (s.strip.pickedChop (0));
        // Sixty steps of 16 advance the strip by 960 in small ticks, as a running window would,
        // before the trim view is shot.
        for (int i = 0; i < 60; ++i)
            s.strip.advance (16);
        gallery.add ("chop-strip-2-chopped-trim", s.shot());
        gallery.add ("chop-strip-drag-image", s.strip.chopDragImage (0, 2.0f));
    }
    {
        StripShot s;
        s.strip.showProblem ("amen brother", "NO DRUM HITS IN IT", "TRY A BREAK WITH CLEAR KICKS AND SNARES", 0);
        gallery.add ("chop-strip-3-problem", s.shot());
    }
    {
        StripShot s;
        s.strip.reset (ChopStrip::phoneWait, "BREAK 02");
        s.strip.setInputSource ({ "YOUR PHONE", true, 0.0f, true });
        gallery.add ("chop-strip-4-phone", s.shot());
    }
    {
        StripShot s;
        s.strip.startRecording ("BREAK 02", 20.0);
        std::vector<float> levels (700);
        // The levels stay between 0.15 and 0.75. The i % 9 term restarts the decay every nine
        // entries, so the trace shows repeated hits.
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = 0.15f + 0.6f * std::abs (std::sin ((float) i * 0.21f)) * std::exp (-(float) (i % 9) * 0.3f);
        s.strip.setRecordingMeter (levels, 7.4);
        gallery.add ("chop-strip-5-recording", s.shot());
    }
    {
        StripShot s;
        s.strip.reset (ChopStrip::readyToRecord, "BREAK 02");
        s.strip.setInputSource ({ juce::String ("DESK MIC") + fonts::captionSeparator() + "1", true, 0.4f, false });
        gallery.add ("chop-strip-6-ready", s.shot());
    }
    addChopPanelShots (gallery);
}
} // namespace dusker::gallery

#include "MessageLoop.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker::gallery
{
void addEditorChopShots (Gallery& gallery, DuskerEditor& editor, const std::function<void()>& settle)
{
    auto& flow = editor.soundSection().breakFlow();
    flow.pressChopKey();
    flow.strip().endAnimations();
    settle();
    gallery.add ("editor-chop-strip-idle", componentShot (editor));
    // The real break is read from this path. Where it is absent, the idle shot is still added and
    // the chopped one is left out.
    const juce::File amen ("/usr/share/sonic-pi/samples/loop_amen.flac");
    if (! amen.existsAsFile())
        return;
    editor.filesDropped ({ amen.getFullPathName() }, 550, 100);
    // The message loop has to run while the strip reads the file. Any mode but reading ends the
    // wait, and the limit keeps a stuck read from hanging the gallery.
    testsupport::runMessageLoopUntil ([&] { settle(); return flow.strip().currentMode() != ChopStrip::reading; }, 60000);
    flow.strip().endAnimations();
    settle();
    gallery.add ("editor-chop-strip-chopped", componentShot (editor));
    // The editor belongs to the caller, so the strip is closed and settled before later shots use
    // it.
    flow.setChopStripOpen (false);
    flow.strip().endAnimations();
    settle();
}
} // namespace dusker::gallery
