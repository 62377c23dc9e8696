#pragma once
// The grid texts made once: common/core/shown_texts.h (the core's grid
// models keep them too).
#include "common/core/shown_texts.h"
