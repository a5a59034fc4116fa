#pragma once

#include "kit/gfx/Color.h"
