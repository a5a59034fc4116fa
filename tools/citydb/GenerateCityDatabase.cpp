// Builds the package's city database "city.sql" (table "quimbrel_city") from the city list
// city_id.geojson, at build time: quimbrel-citydb <city_id.geojson> <city.sql>. The file is made
// anew each time, in the list's order. (A .cc file: the client library takes every .cpp below it.)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

constexpr const char* kSchema =
    "CREATE TABLE quimbrel_city (city_id TEXT NOT NULL, city_name TEXT NOT NULL, province_id TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO quimbrel_city (city_id, city_name, province_id) VALUES (?, ?, ?)";

bool fail(sqlite3* db, const std::string& what) {
    std::cerr << "quimbrel-citydb: " << what << ": " << sqlite3_errmsg(db) << "\n";
    return false;
}

bool insertCities(sqlite3* db, const nlohmann::json& cities) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, kInsert, -1, &raw, nullptr) != SQLITE_OK) return fail(db, "prepare");
    Statement insert(raw, &sqlite3_finalize);
    for (const auto& city : cities) {
        const char* columns[] = {"city_id", "city_name", "province_id"};
        for (int i = 0; i < 3; ++i) {
            std::string value = city.value(columns[i], "");
            sqlite3_bind_text(insert.get(), i + 1, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return fail(db, "insert");
        sqlite3_reset(insert.get());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quimbrel-citydb <city_id.geojson> <city.sql>\n";
        return 2;
    }
    auto cities = nlohmann::json::parse(std::ifstream(argv[1]), nullptr, false);
    if (!cities.is_array()) {
        std::cerr << "quimbrel-citydb: " << argv[1] << " is no list of cities\n";
        return 1;
    }
    const std::filesystem::path output = argv[2];
    std::filesystem::create_directories(output.parent_path());
    // Written beside the target and moved over it, so that a reader never sees half a database.
    const auto partial = std::filesystem::path(output).concat(".partial");
    std::filesystem::remove(partial);

    sqlite3* raw = nullptr;
    int opened = sqlite3_open(partial.c_str(), &raw);
    Database db(raw, &sqlite3_close);
    if (opened != SQLITE_OK) {
        fail(db.get(), "open");
        return 1;
    }
    bool written = sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                   sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
                   insertCities(db.get(), cities) &&
                   sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!written) {
        fail(db.get(), "write");
        return 1;
    }
    db.reset();
    std::filesystem::rename(partial, output);
    return 0;
}
