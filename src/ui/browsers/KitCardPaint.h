#pragma once
// The kit cards of the sound browser's grid in every state (on this device, installing, failed,
// not downloaded, needs room, chosen for a roll, starred, new, being identified), the record disc
// of a download started here, and where a card's buttons sit. Stateless; called inside paint().
#include "ui/browsers/KitCardDisc.h"

namespace dusker::soundbrowser
{
juce::String artistOf (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit);
// "BY " and the artist in upper case, or nothing.
juce::String bylineOf (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit);
// A collab kit's maker with the house ("MAKER × TOLVA"); any other kit's byline.
juce::String makerCredit (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit);
// Unknown free space (0 or less) always has room; otherwise the kit plus 16 MiB must fit.
bool hasRoomFor (const SoundBrowserModel::Kit& kit, juce::int64 freeBytes);
juce::String kitSizeText (const SoundBrowserModel::Kit& kit);
bool canStar (const SoundBrowserModel::Kit& kit);

// The label of a hovered card's action strip: "TRY AGAIN", "DOWNLOAD", "USE KIT" or nothing.
juce::String cardActionLabel (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit);
// The featured card's key: WAITING or ADDING n% while its download runs, DOWNLOAD, IN YOUR
// LIBRARY for the lanes' kit, else USE KIT.
juce::String featuredButtonLabel (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit);

// The download's ring over a kit cover: a dark veil inside the rounded cover, a pale ring with
// the gold share done from the top clockwise, and the label in its middle.
void paintDownloadRing (juce::Graphics&, juce::Rectangle<float> r, float cornerRadius, float progress, const juce::String& label);

// A card's buttons within its cover square.
struct CardButtons
{
    juce::Rectangle<int> menu, star, action;
};
CardButtons cardButtons (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit, juce::Rectangle<int> cover);
// How far a card's chips and keys reach into its cover: from the top the star and menu keys with
// their shadow, from the foot the download key and the install bar.
struct CardKeyRows
{
    float top, bottom;
};
inline constexpr CardKeyRows cardKeyRows { 31.0f, 36.0f };

struct CardPaint
{
    const SoundBrowserModel& model;
    const KitCardDisc& disc;
    double now = 0.0;
    int hoverRegion = 0; // the page's hovered region, for the hovered card's buttons
};

// One card: the square cover in area and its caption below it.
void paintCover (juce::Graphics&, const CardPaint&, const SoundBrowserModel::Kit& kit, juce::Rectangle<int> area, bool hovered);
void paintNotOnDevice (juce::Graphics&, const CardPaint&, const SoundBrowserModel::Kit& kit, juce::Rectangle<float> area,
                       bool hovered);
// onCard: the cover of a kit card, whose chips and keys lie over its top and foot; a drawn
// cover keeps its title clear of them.
void paintThumb (juce::Graphics&, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit,
                 juce::Rectangle<float> area, float corner, bool onCard = false);
// The disc: grooves cut from the rim inwards as progress runs 0..1, turned to angle radians.
void paintDisc (juce::Graphics&, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit, juce::Point<float> centre,
                float radius, float progress, float angle);
} // namespace dusker::soundbrowser
