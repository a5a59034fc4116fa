#pragma once

// A layer above the data side may draw.
#include "client/data/Gateway.h"
#include "kit/ui/Alert.h"
