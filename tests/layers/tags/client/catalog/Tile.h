#pragma once

#include "kit/ui/View.h"
