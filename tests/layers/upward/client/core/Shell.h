#pragma once

#include "client/app/TabBar.h"
#include "client/ui/Badge.h"
