#pragma once

#include "client/catalog/Shop.h"
#include "client/location/Map.h"
