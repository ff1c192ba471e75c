/*
 * Draws a pattern as a record with one ring per lane and a mark per hit, and turns presses and
 * drags into callbacks. setPattern builds the rings and, when lanes come, go or change places,
 * starts a transition that advance moves on. Drawing uses a 200 by 200 space centred on 100,
 * scaled to the component. At rest the rings are kept as an unrotated picture that each frame just
 * turns, so a change to how a ring looks must call dropPictures. Changes made from outside ask for
 * no repaint while the disc is covered.
 */
#include "ui/sequencer/VinylDisc.h"
#include "ui/shared/StepFeelOffset.h"
#include "ui/toolkit/ChildGround.h"
#include "ui/toolkit/ImageTurn.h"
#include "ui/toolkit/RendererTarget.h"
#include "ui/toolkit/Palette.h"
#include <cmath>
#include <utility>

namespace dusker
{
namespace
{
const juce::Colour record { 0xff77705b }, ringBase { 0xff191714 };
// Radii in the 200-unit drawing space. The rings share the 74 units between them, and that 74 is
// written out in ringSlot and setPattern, so it must change along with these.
constexpr float labelRadius = 26.0f, outerRadius = 100.0f;
constexpr int transitionMs = 220;
constexpr float flashLife = 240.0f;
constexpr size_t maxFlashes = 256;

// A filled segment of the ring between two radii and two clockwise angles from 12 o'clock.
void fillSegment (juce::Graphics& g, float r0, float r1, float from, float to)
{
    // Returns before r0 / r1 could divide by zero, and skips rings that have shrunk to a line.
    if (r1 <= 0.0f || r1 - r0 <= 0.001f)
        return;
    juce::Path p;
    p.addPieSegment (100.0f - r1, 100.0f - r1, 2.0f * r1, 2.0f * r1, from, to, r0 / r1);
    g.fillPath (p);
}

// A hit's flash over its step of a ring, fading out over its life.
void paintFlash (juce::Graphics& g, const VinylDisc::Flash& f, VinylDisc::Radii r, float stepAngle, float rotation)
{
    // Squared, so a flash drops quickly at first: at 120 ms the fade is 0.5 and its strength a
    // quarter. An age past flashLife would brighten again through the square, which is why noteHit
    // refuses such hits and advance removes them.
    const float fade = 1.0f - f.age / flashLife;
    g.setColour (palette::paper.withAlpha ((0.45f + 0.45f * f.velocity) * fade * fade));
    fillSegment (g, r.inner, r.outer, (f.step - 0.5f) * stepAngle + rotation, (f.step + 0.5f) * stepAngle + rotation);
}

// fmod keeps the sign, so negatives are lifted by one length: -1 in 16 becomes 15. length must not
// be zero.
float wrap (float v, float length)
{
    v = std::fmod (v, length);
    return v < 0.0f ? v + length : v;
}
} // namespace

// position is left out because placeMarks derives it. setPattern can so tell an edited hit from
// one that is unchanged, and floats are compared exactly so that the smallest edit counts.
bool VinylDisc::Mark::operator== (const Mark& o) const noexcept
{
    return step == o.step && hit == o.hit && t == o.t && velocity == o.velocity && followsFeel == o.followsFeel
           && pinned == o.pinned && pinnedOffset == o.pinnedOffset && length == o.length;
}

VinylDisc::VinylDisc (int s) : size (s)
{
    setSize (s, s);
    // A disc that is not interactive lets clicks through to what lies behind it.
    setInterceptsMouseClicks (interactive(), false);
}

// Rebuilds a bare Lane from the timing fields the ring has kept, so that setFeel can move the
// marks again without the pattern at hand.
void VinylDisc::placeMarks (Ring& ring, int index) const
{
    Lane lane;
    lane.role = (Role) ring.role;
    lane.swingOff = ring.swingOff;
    lane.nudge = ring.nudge;
    lane.humTime = ring.humTime;
    lane.humanizeOverride = ring.humanizeOverride;
    for (auto& m : ring.marks)
    {
        auto in = feelInputsFor (lane, index, m.step, m.hit, m.followsFeel, swing, humanize, 0, &feel);
        in.pinned = m.pinned;
        in.pinnedOffset = m.pinnedOffset;
        // In steps, not angles: step 4 with t 0.25 and an offset of 0.1 lands at 4.35. A value
        // below 0 or past the end does no harm, since it becomes an angle on a closed ring.
        m.position = (float) m.step + m.t + stepFeelOffset (in);
    }
}

// Builds the new rings aside, compares them with the shown ones and, if they differ, records where
// everything stands on screen before swapping them in. A transition can so start from the present
// picture, even when it interrupts another.
void VinylDisc::setPattern (const PatternModel& pattern)
{
    const auto ids = laneIdentities (pattern);
    const int newSteps = juce::jlimit (1, maxBars, (int) pattern.bars) * stepsPerBar;
    std::vector<Ring> made;
    for (int i = 0; i < (int) pattern.lanes.size(); ++i)
    {
        const auto& lane = pattern.lanes[(size_t) i];
        Ring ring;
        ring.colour = lane.colour;
        ring.role = (int) lane.role;
        ring.swingOff = lane.swingOff;
        ring.nudge = lane.nudge;
        ring.humTime = lane.humTime;
        ring.humanizeOverride = lane.humanizeOverride;
        ring.bed = lane.role == Role::ambiance;
        for (int s = 0; s < newSteps; ++s)
        {
            const auto& hits = lane.steps[(size_t) s];
            for (int j = 0; j < (int) hits.size(); ++j)
            {
                const auto& h = hits[(size_t) j];
                Mark m;
                m.step = s;
                // A stored feel index wins over the place in the list; a negative one means none
                // is set.
                m.hit = h.feelIndex >= 0 ? h.feelIndex : j;
                m.t = h.t;
                m.velocity = h.v;
                m.followsFeel = h.followsFeel;
                m.pinned = h.pinned;
                m.pinnedOffset = h.pinnedOffset;
                // A hit of the ambiance lane with a negative gate is drawn up to the lane's next
                // hit, or to the end of the pattern: from step 4 to a hit at 12 it is 8 long, and
                // from 12 in 16 steps 4. The scan covers all hits, so their order within a step
                // does not matter, and the small margin keeps a hit from finding itself. One step
                // is the least.
                if (ring.bed && h.gate < 0.0f)
                {
                    const float start = (float) s + h.t;
                    float next = (float) newSteps;
                    for (int k = 0; k < newSteps; ++k)
                        for (const auto& other : lane.steps[(size_t) k])
                        {
                            const float at = (float) k + other.t;
                            if (at > start + 0.0001f && at < next)
                                next = at;
                        }
                    m.length = std::max (next - start, 1.0f);
                }
                ring.marks.push_back (m);
            }
        }
        made.push_back (std::move (ring));
    }
    for (int i = 0; i < (int) made.size(); ++i)
        placeMarks (made[(size_t) i], i);

    // match gives for each new ring the index of the old ring of the same lane, negative if there
    // was none. Any ring not at its old index makes the change structural: swapping the first two
    // lanes gives 1, 0.
    const auto match = matchLaneIdentities (identities, ids);
    bool structural = made.size() != rings.size();
    for (size_t i = 0; i < match.size() && ! structural; ++i)
        structural = match[i] != (int) i;
    // The loop reads rings[i] without a bounds check, which holds because a difference in size is
    // structural and has already set content.
    bool content = structural || newSteps != steps;
    for (size_t i = 0; i < made.size() && ! content; ++i)
    {
        const auto& a = made[i];
        const auto& b = rings[i];
        content = a.colour != b.colour || a.role != b.role || a.swingOff != b.swingOff || a.nudge != b.nudge
                  || a.humTime != b.humTime || a.humanizeOverride != b.humanizeOverride || a.marks != b.marks;
    }
    // Nothing visible has changed, so a running transition and the kept pictures stay as they are,
    // and just the identities are refreshed.
    if (! content)
    {
        identities = ids;
        return;
    }

    // From here to the moves below, ringRadii, bandRadii and bandColour still read the old rings
    // and start values. Swapping anything in earlier would mix old and new geometry.
    const float p = transitionProgress();
    const int oldCount = (int) rings.size();
    std::vector<Radii> starts;
    for (int i = 0; i < (int) made.size(); ++i)
    {
        const int from = i < (int) match.size() ? match[(size_t) i] : -1;
        if (from >= 0)
            starts.push_back (ringRadii (from, p));
        else
        {
            // A new ring opens from a line of no width at the border of the old slots: with 4 old
            // rings, index 2 starts at 26 + 2 * 18.5 = 63. Indices past the old count open from
            // the rim.
            const float r = oldCount == 0 ? outerRadius
                                          : labelRadius + (float) juce::jlimit (0, oldCount, i) * 74.0f / (float) oldCount;
            starts.push_back ({ r, r });
        }
    }
    // Bands belong to slots and not to lanes. They form the backdrop while rings cross over, so
    // those of an unfinished transition are carried on as well.
    const int bands = std::max (oldCount, (int) bandStart.size());
    std::vector<Radii> bandFrom;
    std::vector<juce::Colour> bandFromColour;
    for (int i = 0; i < bands; ++i)
    {
        bandFrom.push_back (bandRadii (i, p));
        bandFromColour.push_back (bandColour (i, p));
    }
    // Old rings that no new ring has claimed are copied, as they still have to be drawn while they
    // shrink away.
    std::vector<Ring> leaving;
    std::vector<Radii> leavingFrom;
    for (int j = 0; j < oldCount; ++j)
        if (std::find (match.begin(), match.end(), j) == match.end())
        {
            leaving.push_back (rings[(size_t) j]);
            leavingFrom.push_back (ringRadii (j, p));
        }

    const bool wasRunning = transitioning;
    // Rings that leave keep their marks in the old step count, so paintRecord needs it for their
    // angles.
    previousSteps = steps;
    steps = newSteps;
    rings = std::move (made);
    identities = ids;
    startRadii = std::move (starts);
    bandStart = std::move (bandFrom);
    bandColours = std::move (bandFromColour);
    outgoing = std::move (leaving);
    outgoingStart = std::move (leavingFrom);
    // The first pattern appears at once. A change of content alone animates just when a transition
    // was already running, which then starts over from the radii captured above instead of jumping
    // to its end.
    if (oldCount > 0 && (structural || wasRunning))
    {
        duration = transitionMs;
        elapsed = 0;
        transitioning = true;
    }
    else
    {
        elapsed = duration;
        transitioning = false;
    }
    // A shorter pattern may leave the position past its end: 40 in 32 steps becomes 8.
    position = wrap (position, (float) steps);
    dropPictures();
    if (! covered) // uncovering repaints it whole
        repaint();
}

// Returns whether anything differed. The rings are moved in place and without a transition, as
// their order and radii do not depend on the feel.
bool VinylDisc::setFeel (float newSwing, float newHumanize, const Feel& newFeel)
{
    const bool same = juce::approximatelyEqual (swing, newSwing) && juce::approximatelyEqual (humanize, newHumanize)
                      && feel.on == newFeel.on && feel.grid == newFeel.grid && feel.slots == newFeel.slots
                      && juce::approximatelyEqual (feel.timing, newFeel.timing)
                      && juce::approximatelyEqual (feel.ref, newFeel.ref) && feel.dt == newFeel.dt;
    if (same)
        return false;
    swing = newSwing;
    humanize = newHumanize;
    feel = newFeel;
    for (int i = 0; i < (int) rings.size(); ++i)
        placeMarks (rings[(size_t) i], i);
    dropPictures();
    if (! covered) // uncovering repaints it whole
        repaint();
    return true;
}

// A position that movesTo turns down is not stored either. With repaintNow false the value is kept
// and the repaint is left to the caller.
void VinylDisc::setPlayPosition (float steps_, bool repaintNow)
{
    if (! movesTo (steps_))
        return;
    position = steps_;
    if (interactive() && repaintNow)
        repaintRecord();
}

// The comparison is written so that a NaN velocity fails it too. A negative age is accepted: the
// painters skip the flash until advance has brought it to 0, so -50 shows after 50 ms.
void VinylDisc::noteHit (int ring, float step, float velocity, float ageMs)
{
    if (ring < 0 || ring >= (int) rings.size() || ageMs >= flashLife || ! (velocity > 0.0f))
        return;
    // New hits go to the back, so a full trail loses the one added first.
    if (hitTrail.size() >= maxFlashes)
        hitTrail.erase (hitTrail.begin());
    hitTrail.push_back ({ ring, step, std::min (velocity, 1.0f), ageMs });
    repaintRecord();
}

// The symbol on the label is drawn afresh each time and is not part of the kept pictures, so they
// need not be dropped here.
void VinylDisc::startOrStop (bool on)
{
    playing = on;
    if (! on)
        hitTrail.clear();
    if (! covered) // uncovering repaints it whole
        repaint();
}

void VinylDisc::setSelectedRing (int ring)
{
    if (ring != selectedRing)
    {
        selectedRing = ring;
        // The highlight is painted into the kept picture by paintRing, so a repaint alone would
        // show the old selection.
        dropPictures();
        if (! covered) // uncovering repaints it whole
            repaint();
    }
}

void VinylDisc::advance (float elapsedMs)
{
    if (transitioning)
    {
        elapsed = std::min (duration, elapsed + (int) elapsedMs);
        if (elapsed >= duration)
            transitioning = false;
        repaintRecord();
    }
    const auto before = hitTrail.size();
    for (auto& f : hitTrail)
        f.age += elapsedMs;
    hitTrail.erase (std::remove_if (hitTrail.begin(), hitTrail.end(), [] (const Flash& f) { return f.age >= flashLife; }),
                   hitTrail.end());
    // The size test catches the frame in which the last flash expires: it needs one more repaint
    // to vanish from the screen.
    if (hitTrail.size() != before || ! hitTrail.empty())
        repaintRecord();
}

// The turn, the hitTrail and the rings' moves change only the round record. An opaque record
// fills its corners from its parent's picture in the same copy, so it repaints as one area:
// each area costs the window a clear and a blit. Any other leaves the corners of the square and
// what lies under them alone, in strips that follow the rim.
void VinylDisc::repaintRecord()
{
    if (covered)
        return;
    if (isOpaque())
    {
        repaint();
        return;
    }
    constexpr int strips = 8;
    const float side = (float) getWidth(), r = side / 2.0f + 1.0f;
    for (int i = 0; i < strips; ++i)
    {
        const int y0 = getHeight() * i / strips, y1 = getHeight() * (i + 1) / strips;
        // Distance from the centre to the strip's nearest row, 0 for one that touches the middle.
        // On a side of 80 the top strip, rows 0 to 10, has a gap of 30; with r = 41 its half width
        // is 27.95, so it covers x from 12 to 68.
        const float gap = std::max ({ 0.0f, (float) y0 - side / 2.0f, side / 2.0f - (float) y1 });
        const float half = std::sqrt (std::max (0.0f, r * r - gap * gap));
        const int x0 = (int) std::floor (side / 2.0f - half), x1 = (int) std::ceil (side / 2.0f + half);
        repaint (x0, y0, x1 - x0, y1 - y0);
    }
}

// Eases out with an overshoot: 0 at the start, 1.025 halfway, a peak near 1.05 and then back to 1.
// Users that must not pass their target have to clamp it, as the widths and bands do.
float VinylDisc::transitionProgress() const noexcept
{
    if (! transitioning)
        return 1.0f;
    const float c = juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) std::max (duration, 1));
    if (c <= 0.0f)
        return 0.0f;
    if (c >= 1.0f)
        return 1.0f;
    const float u = c - 1.0f;
    return 2.2f * u * u * u + 1.2f * u * u + 1.0f;
}

VinylDisc::Radii VinylDisc::ringSlot (int ring) const noexcept
{
    const int n = (int) rings.size();
    if (n == 0 || ring < 0 || ring >= n)
        return {};
    return { labelRadius + (float) ring * 74.0f / (float) n, labelRadius + (float) (ring + 1) * 74.0f / (float) n };
}

// Moves the width and the centre line separately from the captured start to the slot. The width is
// clamped to the target, while the centre may overshoot, which gives the move its spring. At x = 1
// the result is the slot itself.
VinylDisc::Radii VinylDisc::ringRadii (int ring, float x) const noexcept
{
    const auto target = ringSlot (ring);
    const auto start = ring >= 0 && ring < (int) startRadii.size() ? startRadii[(size_t) ring] : Radii {};
    const float w = ((start.outer - start.inner) + ((target.outer - target.inner) - (start.outer - start.inner))
                                                       * juce::jlimit (0.0f, 1.0f, x))
                    / 2.0f;
    const float cs = (start.inner + start.outer) / 2.0f, ct = (target.inner + target.outer) / 2.0f;
    // Past 1 the overshoot is damped by the length of the move: over 24 units it is halved, so x =
    // 1.05 goes 0.6 too far instead of 1.2.
    float centre = x <= 1.0f ? cs + (ct - cs) * x : ct + (x - 1.0f) * (ct - cs) / (std::abs (ct - cs) / 24.0f + 1.0f);
    // Keeps the whole ring between label and rim, so an overshoot cannot push it under the label
    // or off the record.
    centre = std::max (w + labelRadius, std::min (outerRadius - w, centre));
    return { centre - w, centre + w };
}

VinylDisc::Radii VinylDisc::bandRadii (int band, float x) const noexcept
{
    const auto target = ringSlot (band);
    // A slot with no captured start stands at its final place from the first frame.
    const auto start = band < (int) bandStart.size() ? bandStart[(size_t) band] : target;
    const float k = juce::jlimit (0.0f, 1.0f, x);
    return { start.inner + (target.inner - start.inner) * k, start.outer + (target.outer - start.outer) * k };
}

// Shows the captured colour until the eased progress first reaches 1, which the overshoot brings
// about 100 ms into a transition of 220, and then the colour of the ring that owns the slot.
juce::Colour VinylDisc::bandColour (int band, float x) const noexcept
{
    const bool hasRing = band >= 0 && band < (int) rings.size();
    if (x >= 1.0f && hasRing)
        return juce::Colour (rings[(size_t) band].colour);
    if (band >= 0 && band < (int) bandColours.size())
        return bandColours[(size_t) band];
    return hasRing ? juce::Colour (rings[(size_t) band].colour) : palette::ink;
}

// The swapped arguments put 0 at 12 o'clock and count clockwise, from -pi to pi, as fillSegment
// does: a point straight right of the centre gives pi / 2.
float VinylDisc::angleAt (juce::Point<float> p) const
{
    const float c = (float) getWidth() / 2.0f;
    return std::atan2 (p.x - c, -(p.y - c));
}

// Tests against the radii of the running transition, so a press hits what is on screen. The inner
// edge counts and the outer does not, so a shared border belongs to one ring. Returns -1 over the
// label and outside the rim.
int VinylDisc::ringAt (juce::Point<float> p) const
{
    const float c = (float) getWidth() / 2.0f;
    const float d = p.getDistanceFrom ({ c, c }) * 200.0f / (float) std::max (getWidth(), 1);
    const float x = transitionProgress();
    for (int i = 0; i < (int) rings.size(); ++i)
    {
        const auto r = ringRadii (i, x);
        if (r.inner <= d && d < r.outer)
            return i;
    }
    return -1;
}

// Draws one ring at the radii given, so it serves the kept pictures, the transition and rings on
// their way out, which pass -1 as index. stepCount must be the count the marks were made for.
void VinylDisc::paintRing (juce::Graphics& g, const Ring& ring, int index, Radii r, float rotation, int stepCount)
{
    if (r.outer - r.inner <= 0.001f)
        return;
    const auto colour = juce::Colour (ring.colour);
    const auto band = ringBase.interpolatedWith (colour, 0.38f);
    g.setColour (band);
    // Slightly wider than the ring on both sides, so that no record colour shines through the soft
    // edges between neighbours.
    fillSegment (g, std::max (r.inner - 0.1f, 0.0f), r.outer + 0.1f, 0.0f, juce::MathConstants<float>::twoPi);
    const float a = juce::MathConstants<float>::twoPi / (float) std::max (stepCount, 1);
    for (const auto& m : ring.marks)
    {
        if (m.velocity <= 0.0f)
            continue;
        g.setColour (band.interpolatedWith (colour, 0.45f + 0.55f * juce::jlimit (0.0f, 1.0f, m.velocity)));
        // A mark is centred on its position for its first step: in 16 steps, position 4 with
        // length 1 covers 3.5 to 4.5, or 78.75 to 101.25 degrees. The extra 0.001 closes the seam
        // between adjoining marks.
        fillSegment (g, r.inner, r.outer, (m.position - 0.5f) * a + rotation - 0.001f,
                     (m.position - 0.5f + m.length) * a + rotation + 0.001f);
    }
    // The groove between rings.
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.drawEllipse (100.0f - r.outer, 100.0f - r.outer, 2.0f * r.outer, 2.0f * r.outer, 0.4f);
    if (! interactive())
        return;
    if (index == selectedRing)
    {
        g.setColour (palette::paper.withAlpha (0.065f));
        fillSegment (g, r.inner, r.outer, 0.0f, juce::MathConstants<float>::twoPi);
    }
    for (const auto& f : hitTrail)
        if (f.ring == index && f.age >= 0.0f && f.step >= 0.0f)
            paintFlash (g, f, r, a, rotation);
}

// Drops the rings' pictures in both sizes. The composed frames may stay, as the ground they keep
// holds no rings.
void VinylDisc::dropPictures()
{
    cache = {};
    otherSize = {};
}

// The unrotated rings at a side of that many device pixels, drawn only when neither kept
// picture has that size.
const juce::Image& VinylDisc::turnedPicture (int side)
{
    if (cache.isValid() && cache.getWidth() == side)
        return cache;
    // Keeps the previous size as a second picture, so drawing the disc at two sizes in turn does
    // not rebuild the rings each time.
    std::swap (cache, otherSize);
    if (cache.isValid() && cache.getWidth() == side)
        return cache;
    cache = juce::Image (juce::Image::ARGB, side, side, true);
    juce::Graphics cg (cache);
    cg.addTransform (juce::AffineTransform::scale ((float) side / 200.0f));
    // paintRing would draw the current flashes into the picture and they would stay there, so the
    // trail is set aside and put back afterwards.
    const auto held = std::exchange (hitTrail, {});
    // Uses the resting slots, so this picture is right just while no transition runs.
    for (int i = 0; i < (int) rings.size(); ++i)
        paintRing (cg, rings[(size_t) i], i, ringSlot (i), 0.0f, steps);
    hitTrail = held;
    return cache;
}

// On the device's pixel grid (a uniform scale without turn and whole-pixel offsets, as the
// window paints the band) the record is composed in a picture of device pixels and copied out
// in one blit: the ground, the rings' picture turned by our own resampler, the hitTrail and the
// label. Anywhere else JUCE turns the picture itself.
bool VinylDisc::paintTurnOnPixelGrid (juce::Graphics& g, float rotation, const juce::Image* corners, std::uint32_t cornersVersion)
{
    const auto device = deviceTransform (g);
    if (! device.has_value() || getWidth() != getHeight())
        return false;
    const auto& t = *device;
    const float s = t.mat00, sideExact = s * (float) getWidth();
    // Scale and offset arrive as floats, so a tiny deviation still counts as a whole pixel.
    const auto whole = [] (float v) { return std::abs (v - std::round (v)) < 0.002f; };
    if (! (s > 0.0f) || t.mat01 != 0.0f || t.mat10 != 0.0f || std::abs (t.mat11 - s) > 1.0e-5f * s || ! whole (sideExact)
        || ! whole (t.mat02) || ! whole (t.mat12))
        return false;
    const int side = juce::roundToInt (sideExact);
    if (side < 2)
        return false;
    const auto& picture = turnedPicture (side);
    // Corners of another size could not be copied pixel for pixel, so the caller takes the slower
    // way.
    if (corners != nullptr && (corners->getWidth() != side || corners->getHeight() != side))
        return false;
    // Two frames without corners are kept, so two sizes in turn do not replace each other. A frame
    // laid on the parent's corners has its own place.
    if (corners == nullptr && turnFrames[0].frame.getWidth() != side)
        std::swap (turnFrames[0], turnFrames[1]);
    auto& turn = corners != nullptr ? laidFrame : turnFrames[0];
    // The ground is rebuilt just when the size or the parent's picture has changed; otherwise a
    // frame costs no more than the turn, the flashes and the label.
    if (turn.frame.getWidth() != side || (corners != nullptr && turn.version != cornersVersion))
    {
        // JUCE images share their pixels when assigned, so without createCopy the record would be
        // painted into the parent's picture.
        turn.ground = corners != nullptr ? corners->createCopy() : juce::Image (juce::Image::ARGB, side, side, true);
        turn.version = cornersVersion;
        juce::Graphics gg (turn.ground);
        gg.addTransform (juce::AffineTransform::scale ((float) side / 200.0f));
        gg.setColour (record);
        gg.fillEllipse (0.0f, 0.0f, 200.0f, 200.0f);
        turn.opaque = opaqueEverywhere (turn.ground);
        turn.frame = turn.ground.createCopy();
    }
    // The turn covers every pixel the hitTrail and the label touch, so the frame outside it
    // keeps the ground it was made with.
    const float c = (float) side / 2.0f;
    // The label covers its middle whole: what lies under it is not turned.
    const float labelHole = labelRadius * (float) side / 200.0f - 1.0f;
    rotateImageBilinear (turn.frame, picture, juce::AffineTransform::rotation (rotation, c, c), { c, c }, c + 1.5f, &turn.ground,
                         labelHole);
    {
        juce::Graphics fg (turn.frame);
        fg.addTransform (juce::AffineTransform::scale ((float) side / 200.0f));
        paintFlashes (fg, rotation);
        paintLabel (fg);
    }
    // Device space: with the offsets whole the blit is a plain copy.
    juce::Graphics::ScopedSaveState save (g);
    // Undoes the scale, so that one pixel of the frame falls on one pixel of the device.
    g.addTransform (juce::AffineTransform::scale (1.0f / s));
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    // Everything drawn over an opaque ground leaves it opaque: its rows are copied into the
    // renderer's picture as they are, where the blit would blend each pixel.
    if (const auto target = turn.opaque ? rendererTarget (g) : std::nullopt; target.has_value())
        if (const auto at = blitOrigin (*target, 0, 0))
        {
            copyOpaque (*target, turn.frame, *at);
            return true;
        }
    g.drawImageAt (turn.frame, 0, 0);
    return true;
}

// Serves the frames whose rings come from the kept picture; during a transition paintRing draws
// the flashes itself. The trail outlives a change of pattern, so a flash may name a ring that is
// gone and is checked here.
void VinylDisc::paintFlashes (juce::Graphics& g, float rotation) const
{
    const float a = juce::MathConstants<float>::twoPi / (float) std::max (steps, 1);
    for (const auto& f : hitTrail)
        if (f.ring >= 0 && f.ring < (int) rings.size() && f.age >= 0.0f && f.step >= 0.0f)
            paintFlash (g, f, ringSlot (f.ring), a, rotation);
}

// The label covers the inner 26 units and goes over the rings and flashes. A disc that is not
// interactive shows a spindle hole; the others show bars while playing and a triangle when
// stopped.
void VinylDisc::paintLabel (juce::Graphics& g) const
{
    g.setColour (palette::paper);
    g.fillEllipse (74.0f, 74.0f, 52.0f, 52.0f);
    g.setColour (palette::ink);
    if (! interactive())
        g.fillEllipse (94.15f, 94.15f, 11.7f, 11.7f);
    else if (playing)
    {
        g.fillRect (92.5848f, 91.94f, 4.836f, 16.12f);
        g.fillRect (102.5792f, 91.94f, 4.836f, 16.12f);
    }
    else
    {
        juce::Path play;
        play.addTriangle (94.5192f, 91.6176f, 94.5192f, 108.3824f, 108.7048f, 100.0f);
        g.fillPath (play);
    }
}

void VinylDisc::parentHierarchyChanged()
{
    // JUCE expects an opaque component to fill its whole area, and a round record can do so just
    // with a parent that supplies the picture for the corners.
    setOpaque (interactive() && dynamic_cast<ChildGround*> (getParentComponent()) != nullptr);
}

void VinylDisc::paint (juce::Graphics& g)
{
    if (! (covered && drawnElsewhere))
        paintRecord (g);
}

// elsewhere counts just while covered, and it is updated even when the covered state stays the
// same.
void VinylDisc::setCovered (bool on, bool elsewhere)
{
    drawnElsewhere = on && elsewhere;
    if (on == covered)
        return;
    covered = on;
    if (! on)
        repaint();
}

void VinylDisc::paintRecord (juce::Graphics& g)
{
    // Brings the playing step to 12 o'clock: position 4 of 16 turns the record back by a quarter.
    const float rotation = interactive() ? extraRotation - position * juce::MathConstants<float>::twoPi / (float) steps : 0.0f;
    // The window paints an opaque record inside its bounds, the parent's pixels under it left
    // out; a picture of the record elsewhere (a browser's head) has its own ground.
    ChildGround::Picture corners;
    if (isOpaque() && getLocalBounds().expanded (2).contains (g.getClipBounds()))
        if (auto* parent = dynamic_cast<ChildGround*> (getParentComponent()))
            corners = parent->groundUnder (*this, g.getInternalContext().getPhysicalPixelScaleFactor());
    // A false return leaves the whole drawing to the code below. During a transition this way is
    // closed, because the kept picture shows the rings in their final slots.
    if (interactive() && ! transitioning && paintTurnOnPixelGrid (g, rotation, corners.image, corners.version))
        return;
    if (corners.image != nullptr)
        g.drawImage (*corners.image, getLocalBounds().toFloat());
    const float scale = (float) getWidth() / 200.0f;
    // Drawn once at twice the size, which keeps it sharp on dense displays, and then reused until
    // dropPictures.
    if (! interactive() && ! cache.isValid())
    {
        const int side = std::max (1, 2 * getWidth());
        cache = juce::Image (juce::Image::ARGB, side, side, true);
        juce::Graphics cg (cache);
        cg.addTransform (juce::AffineTransform::scale ((float) side / 200.0f));
        for (int i = 0; i < (int) rings.size(); ++i)
            paintRing (cg, rings[(size_t) i], i, ringSlot (i), 0.0f, steps);
    }
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setColour (record);
    g.fillEllipse (0.0f, 0.0f, 200.0f, 200.0f);

    if (transitioning)
    {
        const float x = transitionProgress();
        // The order matters: bands fill the slots first, so no bare record shows between moving
        // rings, then come the leaving rings, and the current ones lie on top.
        for (int i = 0; i < (int) std::max (bandStart.size(), rings.size()); ++i)
        {
            const auto r = bandRadii (i, x);
            g.setColour (ringBase.interpolatedWith (bandColour (i, x), 0.38f));
            fillSegment (g, r.inner, r.outer, 0.0f, juce::MathConstants<float>::twoPi);
        }
        const float k = juce::jlimit (0.0f, 1.0f, x);
        for (size_t j = 0; j < outgoing.size(); ++j)
        {
            const auto from = outgoingStart[j];
            const float mid = (from.inner + from.outer) / 2.0f;
            // Both edges close on the middle: a ring from 44.5 to 63 is at 49.125 to 58.375 when k
            // is 0.5 and has no width at 1.
            paintRing (g, outgoing[j], -1, { from.inner + (mid - from.inner) * k, from.outer - (from.outer - mid) * k },
                       rotation, previousSteps);
        }
        for (int i = 0; i < (int) rings.size(); ++i)
            paintRing (g, rings[(size_t) i], i, ringRadii (i, x), rotation, steps);
    }
    else if (interactive())
    {
        // The rings turn as one: drawn once at the device's pixels, each frame turns that
        // picture, and only the hitTrail are drawn afresh.
        const auto& picture = turnedPicture (std::max (1, juce::roundToInt (200.0f * g.getInternalContext().getPhysicalPixelScaleFactor())));
        // Scales the picture back to drawing units before turning it about the centre at 100,
        // whatever its size in pixels.
        g.drawImageTransformed (picture, juce::AffineTransform::scale (200.0f / (float) picture.getWidth()).rotated (rotation, 100.0f, 100.0f));
        paintFlashes (g, rotation);
    }
    else
        g.drawImage (cache, juce::Rectangle<float> (0.0f, 0.0f, 200.0f, 200.0f));
    paintLabel (g);
}

void VinylDisc::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        // Clears the press state, so the mouseUp that follows neither selects a ring nor counts as
        // a click on the label.
        dragging = pressedLabel = false;
        pressedRing = -1;
        if (onRightClick)
            onRightClick();
        return;
    }
    dragging = false;
    pressPoint = e.position;
    pressedRing = ringAt (e.position);
    const float c = (float) getWidth() / 2.0f;
    pressedLabel = e.position.getDistanceFrom ({ c, c }) <= labelRadius * (float) getWidth() / 200.0f;
    if (! pressedLabel && pressedRing >= 0)
        pressAngle = angleAt (e.position);
}

void VinylDisc::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedLabel || pressedRing < 0)
        return;
    if (! dragging)
    {
        // Below 6 px the press still counts as a click, so a slightly shaky hand selects the ring
        // instead of scrubbing.
        if (e.position.getDistanceFrom (pressPoint) < 6.0f)
            return;
        dragging = true;
        dragStartPosition = position;
    }
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    float delta = angleAt (e.position) - pressAngle;
    // The angle jumps between pi and -pi at 6 o'clock. Bringing the difference back into that
    // range keeps the turn steady: from 170 to -170 degrees is -340, which becomes 20.
    while (delta > juce::MathConstants<float>::pi)
        delta -= juce::MathConstants<float>::twoPi;
    while (delta < -juce::MathConstants<float>::pi)
        delta += juce::MathConstants<float>::twoPi;
    // Turning clockwise runs the pattern backwards, as rotation is minus the position: a quarter
    // turn in 16 steps takes position 2 to -2, which wraps to 14.
    position = wrap (dragStartPosition - delta / (juce::MathConstants<float>::twoPi / (float) steps), (float) steps);
    if (onScrub)
        onScrub (position);
    repaint();
}

void VinylDisc::mouseUp (const juce::MouseEvent& e)
{
    if (pressedLabel)
    {
        pressedLabel = false;
        const float c = (float) getWidth() / 2.0f;
        // A press that slides off the label before release is dropped.
        if (e.position.getDistanceFrom ({ c, c }) <= labelRadius * (float) getWidth() / 200.0f && onLabelClick)
            onLabelClick();
        return;
    }
    if (pressedRing < 0)
        return;
    // The press state is cleared before any callback runs, and mouseMove then replaces the
    // dragging cursor by the one that fits the spot.
    const int pressed = pressedRing;
    pressedRing = -1;
    const bool wasDragging = std::exchange (dragging, false);
    mouseMove (e);
    if (wasDragging)
    {
        // Letting go snaps to the nearest whole step. Rounding may reach the end, hence the wrap:
        // 15.6 of 16 becomes 16 and then 0.
        position = wrap (std::round (position), (float) steps);
        if (onScrub)
            onScrub (position);
        repaint();
        return;
    }
    // A click needs press and release on the same ring. The selection is set first, so onRingClick
    // already finds it in place.
    if (ringAt (e.position) == pressed)
    {
        setSelectedRing (pressed);
        if (onRingClick)
            onRingClick (pressed);
    }
}

void VinylDisc::mouseMove (const juce::MouseEvent& e)
{
    const float c = (float) getWidth() / 2.0f;
    const bool overLabel = e.position.getDistanceFrom ({ c, c }) <= labelRadius * (float) getWidth() / 200.0f;
    setMouseCursor (overLabel || ringAt (e.position) >= 0 ? juce::MouseCursor::PointingHandCursor
                                                          : juce::MouseCursor::NormalCursor);
}
} // namespace dusker
