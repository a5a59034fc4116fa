/*
 * Reads a city record through the kFields table and keeps a search pinyin beside its name. Both
 * initWithDictionary and setCity_name compute city_letter_ with transformToPinYin, which swaps in
 * fixed readings, transliterates Han to Latin, strips accents to ASCII and removes blanks.
 */
#include "client/location/CityListModel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "kit/base/Transliteration.h"

namespace qb {

namespace {

// Words of the shipped city names that the transform reads with the wrong one of their readings.
// They are replaced by their Latin reading first, which the transform leaves alone.
const std::pair<const char*, const char*> kReadingFixes[] = {
    {"长春", "chang chun"}, {"长沙", "chang sha"},       {"长治", "chang zhi"}, {"厦门", "xia men"},
    {"蚌埠", "beng bu"},    {"成都", "cheng du"},        {"昌都", "chang du"},  {"佛山", "fo shan"},
    {"六安", "lu an"},      {"喀什", "ka shi"},          {"藏族", "zang zu"},   {"地区", "di qu"},
    {"阿勒泰", "a le tai"}, {"克孜勒苏", "ke zi le su"}, {"郭勒", "guo le"},
};

void replaceAll(std::string& text, const std::string& word, const std::string& reading) {
    // The next search starts after the inserted reading, so a reading is never scanned again;
    // "长沙市" becomes "chang sha市".
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + reading.size()))
        text.replace(at, word.size(), reading);
}

}  // namespace

// city_name is bound to the private member directly, so reading a record sets the name but not the
// pinyin, which initWithDictionary fills in afterwards.
const RecordFields<CityListModel> CityListModel::kFields{
    QB_FIELD(CityListModel, city_ishot),
    QB_FIELD(CityListModel, city_id),
    QB_FIELD(CityListModel, city_alpha),
    QB_FIELD(CityListModel, city_order),
    QB_FIELD(CityListModel, city_baiducode),
    QB_FIELD(CityListModel, city_province),
    recordField<&CityListModel::city_name_, CityListModel>("city_name"),
};

std::shared_ptr<CityListModel> CityListModel::initWithDictionary(const AnswerValue& dictionary) {
    auto city = readShared<CityListModel>(dictionary);
    city->city_letter_ = transformToPinYin(city->city_name_);
    return city;
}

void CityListModel::setCity_name(std::string name) {
    // The pinyin is computed before the name is moved from.
    city_letter_ = transformToPinYin(name);
    city_name_ = std::move(name);
}

std::string CityListModel::transformToPinYin(const std::string& name) {
    std::string text = name;
    for (auto& [word, reading] : kReadingFixes) replaceAll(text, word, reading);
    text = kit::transliterate(text, "Han-Latin; Latin-ASCII");
    // Removes every blank, so "chang sha" from the fixes ends up as "changsha".
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

}  // namespace qb
