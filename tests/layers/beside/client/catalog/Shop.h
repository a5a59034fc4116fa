#pragma once

#include "client/toolbox/Dial.h"
