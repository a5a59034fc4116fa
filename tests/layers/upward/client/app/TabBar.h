#pragma once

#include "client/core/Shell.h"
#include "client/ui/Badge.h"
