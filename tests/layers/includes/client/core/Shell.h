#pragma once

#include <client/ui/Badge.h>
#include <kit/base/Log.h>
#include <nlohmann/json.hpp>
#include "../ui/Badge.h"
#include "Pill.h"
#include "client/./core/Pill.h"
#include "client/core/Pill.h"
#include "client/ui/Badge.h"
#include "kit/base/Log.h"
