#pragma once

// Draws through the sheet it includes.
#include "kit/services/ShareSheet.h"
