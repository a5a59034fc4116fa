#pragma once

#include "kit/ui/Alert.h"
