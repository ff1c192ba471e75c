#pragma once
// The whole session model in one include: the value records everything else reads or edits.
#include "core/Feel.h"
#include "core/GrooveStyle.h"
#include "core/Hit.h"
#include "core/Lane.h"
#include "core/PatternModel.h"
#include "core/RollSettings.h"
#include "core/SessionState.h"
#include "core/SoundKind.h"
#include "core/Take.h"
#include "core/UndoSnapshot.h"
