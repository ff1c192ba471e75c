#pragma once
// The snap menu of the page's note grid and the actions of the record options menus: note
// repeat rate, count-in, click, MIDI channel, velocity curve and how far recorded hits are
// pulled to the grid. Each action stores its value limited to its range and pushes an undo step.
#include "ui/toolkit/InkMenu.h"

namespace dusker
{
class DuskerProcessor;
class SequencerPanel;

namespace recordoptions
{
// The snap menu's rows for the panel's grid; with the pads face also "Recorded hits pull".
std::vector<InkMenu::Item> snapMenu (DuskerProcessor& p, SequencerPanel& panel, bool padsView);

void setRecordStrength (DuskerProcessor& p, int percent);
void setRepeatRate (DuskerProcessor& p, float steps);
void setCountIn (DuskerProcessor& p, int bars);
void setClickDivision (DuskerProcessor& p, int division);
void setClickLevel (DuskerProcessor& p, int percent);
void setMidiChannel (DuskerProcessor& p, int channel);
void setVelocityCurve (DuskerProcessor& p, int curve);
} // namespace recordoptions
} // namespace dusker
