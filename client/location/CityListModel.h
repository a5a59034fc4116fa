#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// A city of the chain's city list, with the pinyin of its name for the search.
class CityListModel : public kit::Object {
public:
    static std::shared_ptr<CityListModel> initWithDictionary(const AnswerValue& dictionary);
    // The pinyin of a name without blanks or tone marks ("北京" gives "beijing"); Latin letters stay.
    static std::string transformToPinYin(const std::string& name);

    std::string city_ishot;
    std::string city_id;
    std::string city_alpha;
    std::string city_order;
    std::string city_baiducode;
    std::string city_province;

    const std::string& city_name() const { return city_name_; }
    // Also sets the pinyin.
    void setCity_name(std::string name);
    const std::string& city_letter() const { return city_letter_; }

    static const RecordFields<CityListModel> kFields;

private:
    std::string city_name_;
    std::string city_letter_;
};

}  // namespace qb
