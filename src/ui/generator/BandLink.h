#pragma once
// What ties the generator band to the roll: the band's state pushed from the processor, and its
// callbacks, the roller's and the settings operations' hooks filled with one another, so the
// editor mounts the band with a few lines.
#include "ui/generator/GenrePicker.h"
#include "ui/generator/LoopRoller.h"
#include "ui/generator/MachineBand.h"
#include "ui/generator/RollSettingsOps.h"
#include "ui/generator/RollWithShelf.h"

namespace dusker
{
// A value over a take's bars, lanes and hits; equal loops give equal values.
std::uint64_t takeFingerprint (const PatternModel& pattern);

// The length a roll makes next with the settings, for the band's length row.
int nextRollBars (const RollSettings& settings, const PatternModel& loop);

// Pushes the processor's roll settings, tempo, takes and loop into the band.
void refreshMachineBand (MachineBand& band, const DuskerProcessor& p);

// Fills the band's roll and settings callbacks and the hooks the roll and the settings use to
// refresh it; rollAll runs the editor's roll (its lock check, then generateLoop).
void linkMachineBand (MachineBand& band, DuskerProcessor& p, LoopRoller& roller, RollSettingsOps& ops,
                      std::function<void()> rollAll);

// The genre picker and the roll-with shelf opened from the band's chips, their choices handed
// to the settings operations; both are children covering the editor, hidden until opened.
void linkRollChoosers (MachineBand& band, GenrePicker& picker, RollWithShelf& shelf, DuskerProcessor& p,
                       RollSettingsOps& ops);

// The shelf's content for the present roll-with choice.
void fillRollWithShelf (RollWithShelf& shelf, const DuskerProcessor& p, RollSettingsOps& ops);
} // namespace dusker
