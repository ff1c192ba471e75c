#pragma once
// The roll's auto ducking lives with the roll in the processor.
#include "processor/AutoDucking.h"
