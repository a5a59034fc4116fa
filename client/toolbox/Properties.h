#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/base/Object.h"

namespace qb {

// Filling an object's described properties (kit::ClassInfo) from a dictionary and reading them back.
// Values are set only through the setters the class describes; keys without one are skipped.

// The key renaming map kept with the object (data key -> property name); null when none is set.
// It is dropped after the object goes.
void setMapDictionary(const std::shared_ptr<kit::Object>& object, nlohmann::json map);
nlohmann::json mapDictionary(const std::shared_ptr<kit::Object>& object);

// Renames the keys through the object's map, then sets every entry through its setter.
void setDataDictionary(const std::shared_ptr<kit::Object>& object, const nlohmann::json& data);
// Each property the object's class itself declares, with its current value.
nlohmann::json dataDictionary(const std::shared_ptr<kit::Object>& object);

// "set" + the name with its first letter upper-cased + ":".
std::string getSetterSelWithAttibuteName(std::string_view name);
// Calls the setter of every key the object has one for (a null value sets nothing) on the main run
// loop: at once on its thread, else queued there and not waited for.
void setAttributes(const nlohmann::json& dictionary, const std::shared_ptr<kit::Object>& obj);
// The names of the properties the class itself declares (not its superclasses').
std::vector<std::string> propertyNames(std::string_view className);
// Each name the object has a getter for, with the getter's value; a null value is stored as "".
nlohmann::json propertiesAndValuesDictionary(const std::shared_ptr<kit::Object>& object,
                                             const std::vector<std::string>& properties);
// A copy of the data with each key the map names replaced by map[key]; the data itself when either
// is not a dictionary.
nlohmann::json mapDictionaryDataDictionary(const nlohmann::json& map, const nlohmann::json& data);

}  // namespace qb
