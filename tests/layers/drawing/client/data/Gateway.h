#pragma once

#include "kit/base/Log.h"
#include "kit/gfx/Color.h"
#include "kit/ui/Alert.h"
#include "kit/services/Share.h"
#include "kit/services/Place.h"
