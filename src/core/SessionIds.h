/*
 * Defines each node type and property key once, so that code which reads, writes and cleans a
 * session shares the same spelling. Two short-lived macros do the defining: one takes the key's
 * text from the constant's own name, the other takes it separately, and both are undefined at the
 * end. The texts are part of the saved format, so changing one makes existing sessions lose that
 * value on reading.
 */
#pragma once
// The identifiers of the saved state: node types and property keys of the "DUSKER_SESSION"
// tree. Built once during static initialisation.
#include <juce_core/juce_core.h>

namespace dusker::ids
{
// The constant's name becomes the saved text, so renaming a constant made this way also changes
// the format. Being inline, it is one object shared by every file that includes this header.
#define DUSKER_ID(name) inline const juce::Identifier name { #name }
// For texts that differ from the constant's name, as the node types do.
#define DUSKER_NAMED_ID(name, text) inline const juce::Identifier name { text }

// Node types.
DUSKER_NAMED_ID (sessionType, "DUSKER_SESSION");
// The reader keeps this subtree whole as a copy, and the cleaner applies fewer tests inside it.
DUSKER_NAMED_ID (userKitsType, "USER_KITS");
// Required: a session without this node is refused, even when emptyRack is set.
DUSKER_NAMED_ID (lanesType, "LANES");
DUSKER_NAMED_ID (laneType, "LANE");
DUSKER_NAMED_ID (matchType, "MATCH");
DUSKER_NAMED_ID (stepType, "STEP");
DUSKER_NAMED_ID (noteType, "NOTE");
DUSKER_NAMED_ID (feelType, "FEEL");
DUSKER_NAMED_ID (rollType, "ROLL");
DUSKER_NAMED_ID (colourType, "COLOUR");
DUSKER_NAMED_ID (busType, "BUS");
DUSKER_NAMED_ID (patternsType, "PATTERNS");
DUSKER_NAMED_ID (patType, "PAT");
DUSKER_NAMED_ID (midiMapType, "MIDIMAP");
DUSKER_NAMED_ID (linkType, "LINK");
DUSKER_NAMED_ID (favType, "FAV");
// Holds the kept takes as REC children and the current one in its "on" property.
DUSKER_NAMED_ID (shelfType, "SHELF");
// One kept take. Its pattern, reverb and seeds sit in a nested DUSKER_SESSION, without which the
// take is dropped.
DUSKER_NAMED_ID (recType, "REC");
// Its property names are not fixed here: the reader takes over each one it finds, with the value
// limited to 0 to 1.
DUSKER_NAMED_ID (takeMixerType, "TakeMixer");
DUSKER_NAMED_ID (rollWithType, "ROLLWITH");
DUSKER_NAMED_ID (poolType, "POOL");
DUSKER_NAMED_ID (kitType, "KIT");
DUSKER_NAMED_ID (recipeType, "RECIPE");
DUSKER_NAMED_ID (soundModulesType, "SoundModules");
DUSKER_NAMED_ID (dressType, "DRESS");

// Root of the session.
DUSKER_ID (version);
DUSKER_ID (handFeel);
DUSKER_ID (flatHats);
DUSKER_ID (seatsOnly);
// Lets a session whose LANES node gives no lane still be read; otherwise that is a failure.
DUSKER_ID (emptyRack);
DUSKER_ID (packId);
DUSKER_ID (kitId);
DUSKER_ID (grooveIndex);
DUSKER_ID (grooveName);
// The seeds are hex text, not decimal numbers; a new seed key must also join the cleaner's seed
// list, or some of its values would be removed as out of range.
DUSKER_ID (masterSeed);
DUSKER_ID (humanizeSeed);
DUSKER_ID (probSeed);
DUSKER_ID (snap);
DUSKER_ID (countIn);
DUSKER_ID (recReplace);
DUSKER_ID (recStrength);
DUSKER_ID (syncTempo);
DUSKER_ID (clickOn);
DUSKER_ID (clickLevel);
DUSKER_ID (clickDiv);
DUSKER_ID (padFixedVel);
DUSKER_ID (padVel);
DUSKER_ID (repeatRate);
DUSKER_ID (midiChannel);
DUSKER_ID (velCurve);
DUSKER_ID (numBars);
DUSKER_ID (fxAmount);
DUSKER_ID (removedParts);
// Only 0.25, 0.5, 2 and 4 are taken; anything else reads as 1.
DUSKER_ID (timeMultiplier);
// Never read as less than numBars.
DUSKER_ID (retainedBars);
DUSKER_ID (uiScale);
DUSKER_ID (pageBars);
DUSKER_ID (copyImportedSamples);
DUSKER_ID (verbSize);
DUSKER_ID (verbDamp);
DUSKER_ID (verbPreDelay);
DUSKER_ID (verbWidth);
DUSKER_ID (verbSync);
DUSKER_ID (verbDivision);
DUSKER_ID (activeVariation);
DUSKER_ID (fillEvery);
DUSKER_ID (followChain);
DUSKER_ID (chain);
DUSKER_ID (rollNumber);
DUSKER_ID (varyPercent);
DUSKER_ID (varySounds);
DUSKER_ID (genStyle);
DUSKER_ID (padMap);

// Master bus and lanes.
DUSKER_ID (presetName);
DUSKER_ID (presetColour);
DUSKER_ID (role);
// Keys containing "name" in any case are exempt from cleaning, so a lane called "inf" keeps its
// name.
DUSKER_ID (name);
DUSKER_ID (humanizeOverride);
DUSKER_ID (customName);
DUSKER_ID (locked);
DUSKER_ID (muted);
DUSKER_ID (solo);
DUSKER_ID (lockPattern);
DUSKER_ID (lockSound);
DUSKER_ID (genSeed);
DUSKER_ID (band);
DUSKER_ID (assist);
DUSKER_ID (fxOff);
DUSKER_ID (traits);
DUSKER_ID (swingOff);
DUSKER_ID (nudge);
DUSKER_ID (humTime);
DUSKER_ID (humVel);
DUSKER_ID (pitch);
DUSKER_ID (attack);
DUSKER_ID (release);
DUSKER_ID (trimStart);
DUSKER_ID (reverse);
DUSKER_ID (trimEnd);
DUSKER_ID (level);
DUSKER_ID (pan);
DUSKER_ID (duckSrc);
DUSKER_ID (duckAmt);
DUSKER_ID (duckRel);
DUSKER_ID (duckAtk);
DUSKER_ID (duckOn);
DUSKER_ID (saturate);
DUSKER_ID (attackCurve);
DUSKER_ID (releaseCurve);
DUSKER_ID (nudgeMs);
DUSKER_ID (cutLo);
DUSKER_ID (cutHi);
DUSKER_ID (cutLoSlope);
DUSKER_ID (cutHiSlope);
DUSKER_ID (peakF1);
DUSKER_ID (peakG1);
DUSKER_ID (peakQ1);
DUSKER_ID (peakF2);
DUSKER_ID (peakG2);
DUSKER_ID (peakQ2);
DUSKER_ID (reverb);
DUSKER_ID (dust);
DUSKER_ID (choke);
DUSKER_ID (midiNote);
DUSKER_ID (duck);
DUSKER_ID (sampleId);
DUSKER_ID (ns);
DUSKER_ID (externalPath);
// A list of numbers in one text; a single non-finite part makes the cleaner drop it all.
DUSKER_ID (hand);
DUSKER_ID (handTouched);
DUSKER_ID (retrig);
DUSKER_ID (fadeMs);
DUSKER_ID (masterAttack);
DUSKER_ID (masterRelease);
DUSKER_ID (masterTrimStart);
DUSKER_ID (masterTrimEnd);
DUSKER_ID (masterReverse);
DUSKER_ID (layerAEq);
DUSKER_ID (layerBEq);
DUSKER_ID (layerCEq);
DUSKER_ID (layerAShape);
DUSKER_ID (layerBShape);
DUSKER_ID (layerCShape);
DUSKER_ID (norm);
DUSKER_ID (layerOn);
DUSKER_ID (layerMute);
DUSKER_ID (layerMix);
DUSKER_ID (layerBPack);
DUSKER_ID (layerBId);
DUSKER_ID (layerBPath);
DUSKER_ID (layerCPack);
DUSKER_ID (layerCId);
DUSKER_ID (layerCPath);
DUSKER_ID (decay);      // older sessions only
DUSKER_ID (filter);     // older sessions only
DUSKER_ID (filterFreq); // older sessions only

// Layer matches, steps and hits.
DUSKER_ID (layer);
// On COLOUR this is "tape", "sp" or "vinyl", and anything else means none.
DUSKER_ID (kind);
DUSKER_ID (print);
DUSKER_ID (own);
DUSKER_ID (pack);
DUSKER_ID (sample);
DUSKER_ID (index);
DUSKER_ID (t);
DUSKER_ID (pinnedOffset);
DUSKER_ID (feelIndex);
DUSKER_ID (d);
DUSKER_ID (g);
DUSKER_ID (v);
DUSKER_ID (ly);
DUSKER_ID (p);
DUSKER_ID (cond);
DUSKER_ID (followsFeel);

// Pages, links, favourites, kept takes and colour.
DUSKER_ID (slot);
DUSKER_ID (param);
DUSKER_ID (cc);
DUSKER_ID (id);
DUSKER_ID (on);
// A take without it is numbered by its place on the shelf, counted from 1.
DUSKER_ID (number);
DUSKER_ID (density);
DUSKER_ID (ghosts);
DUSKER_ID (swing);
DUSKER_ID (humanize);
DUSKER_ID (weird);
// Accepted from 20 to 999; a take with any other value gets 0.
DUSKER_ID (bpm);
DUSKER_ID (amount);

// Feel, roll settings, roll origin and roll-with choices.
DUSKER_ID (slots);
DUSKER_ID (timing);
DUSKER_ID (velocity);
DUSKER_ID (ref);
DUSKER_ID (grid);
DUSKER_ID (dt);
DUSKER_ID (vs);
DUSKER_ID (style);
DUSKER_ID (fills);
DUSKER_ID (bars);
DUSKER_ID (leanSwing);
DUSKER_ID (leanTolva);
DUSKER_ID (leanLoose);
DUSKER_ID (hit);
DUSKER_ID (colour);
DUSKER_ID (tempoLock);
DUSKER_ID (autoDucking);
DUSKER_ID (generationMode);
DUSKER_ID (percussionStyle);
DUSKER_ID (genre);
DUSKER_ID (key);

// Module racks and dressings.
DUSKER_ID (insertedMask);
DUSKER_ID (insertedHi);
DUSKER_ID (fxs);
DUSKER_ID (sound);
DUSKER_ID (mix);

#undef DUSKER_ID
#undef DUSKER_NAMED_ID
} // namespace dusker::ids
