#pragma once

// A value of the services, drawing nothing.
#include "kit/base/Log.h"
