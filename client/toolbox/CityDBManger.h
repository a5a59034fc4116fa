#pragma once

#include <filesystem>
#include <string>

namespace qb {

// Reads the package's city database ("city.sql", table "quimbrel_city") and logs its city ids.
// A developer aid: the app's city look-ups go to CityManger.
class CityDBManger {
public:
    // Logs "----------------------<city_id>" for every row, in the table's order. The name is not
    // used. A missing or unreadable database logs nothing and is never created.
    static void getCityIdWithCityName(const std::string& cityName);

    // The database read: the package's resource, else the one the build made. Tests point it
    // elsewhere; an empty path goes back to the default.
    static std::filesystem::path databasePath();
    static void setDatabasePath(std::filesystem::path path);
};

}  // namespace qb
