#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"
#include "server/StateStore.h"

namespace demo {

// One accepted application to join the chain.
struct JoinApplication {
    long long id = 0;
    std::string path;  // "join/shop", "join/dealer" or "join/sale"
    FieldMap fields;   // the text fields as sent, "sign" left out
    // The stored photos by part name: <uploads>/join/<id>/<part name>.jpg
    std::map<std::string, std::filesystem::path> photos;
};

// Applications to join the chain: "join/config" (which kinds are open, from join.json) and the
// three application paths. An application needs its kind's required fields; its photos may only
// come under the kind's part names, one each, as JPEG within the size cap. The server names the
// stored files itself, so nothing the client sends reaches a path. Each application is a record of
// the store, its photos lie in the upload folder; every submission is a new one.
class JoinService {
public:
    // Throws std::runtime_error when join.json is missing or not a JSON object.
    JoinService(const std::filesystem::path& dataDir, StateStore& store);

    // Where the photos go, made (with its "join" folder) when missing: the owner's alone, as the
    // photos are of identity cards and licences. Fails when it cannot be made.
    kit::Result<void> setUploadDir(std::filesystem::path uploadDir);
    void addRoutes(RouteTable& routes);

    std::vector<JoinApplication> applicationsOf(const std::string& userId);
    const std::filesystem::path& uploadDir() const { return uploadDir_; }

private:
    struct Form {
        std::vector<std::string> required;
        std::vector<std::string> photos;
    };

    nlohmann::json apply(const Call& call, const Form& form);
    void checkPhotos(const Call& call, const Form& form) const;
    std::map<std::string, std::filesystem::path> storePhotos(const Call& call, long long id) const;

    nlohmann::json config_;
    std::map<std::string, Form> forms_;
    std::size_t maxPhotoBytes_ = 0;
    std::filesystem::path uploadDir_;
    StateStore& store_;
};

}  // namespace demo
