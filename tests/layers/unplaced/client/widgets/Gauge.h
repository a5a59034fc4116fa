#pragma once

#include "client/ui/Badge.h"
