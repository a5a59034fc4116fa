#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"
#include "kit/services/Location.h"

namespace qb {

// One delivery address of the customer. Every field is text; a field the server left out or sent
// as null reads as the empty text, but for the coordinate, which the editor sends back only when
// the address has one.
class AddressModel : public kit::Object {
public:
    // Reads the record from a server dictionary, then marks it default exactly when it is the
    // session's current delivery address (compared by the integer value of `addressid`).
    static std::shared_ptr<AddressModel> initWithDictionary(const AnswerValue& dictionary);

    // Whether two address ids name one address: compared by their integer values, so 12 and "012"
    // are the same and an id without leading digits counts as 0.
    static bool isSameAddressId(const std::string& one, const std::string& other);

    // The position `lat` and `lng` give (0 for an unset one); a latitude below 1 means none yet.
    kit::Coordinate coordinate() const;
    bool hasCoordinate() const { return coordinate().latitude >= 1; }
    // Places the address, each coordinate kept as its "%lf" text.
    void setCoordinate(kit::Coordinate coordinate);

    std::string phone;
    std::string provinceid;
    std::string userid;
    // Whether this is the session's current delivery address, worked out when the record is read.
    bool default_add = false;
    std::string cityname;
    std::string addressid;
    std::string address;
    std::string cityid;
    std::string username;
    std::string areaid;
    std::string provincename;
    std::string areaname;
    std::string district;
    std::optional<std::string> lat;
    std::optional<std::string> lng;

    static const RecordFields<AddressModel> kFields;
};

}  // namespace qb
