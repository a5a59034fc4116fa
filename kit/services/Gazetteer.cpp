/*
 * Serves a fixed atlas of cities, each with districts and named places, from one instance built on
 * the first call to shared(). A point is matched to a city by the nearest centre within
 * kCityRadius, and to districts and places by the nearest coordinate. Besides the named places,
 * the plane is cut into a grid of kBlockStep squares. blockPlace() derives each square's name,
 * street, number and shifted position from its row and column alone, and placesAround() merges
 * those with the atlas's places by distance.
 */
#include "kit/services/Gazetteer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace kit {

namespace {

// Each column of blocks takes a street name, each block a kind: within a few blocks around a
// point no two places share a name.
constexpr std::array<const char*, 16> kStreets{"和平", "建国", "光明", "幸福", "新华", "长青",
                                               "文化", "育才", "春晓", "锦绣", "东风", "友谊",
                                               "青年", "团结", "振兴", "丰收"};
constexpr std::array<const char*, 8> kKinds{"小区", "大厦", "花园",   "便利店",
                                            "公寓", "中学", "菜市场", "写字楼"};
// How many blocks each way from the point's own block are looked at.
constexpr long kBlockReach = 3;

// A remainder that is never negative, so negative rows or columns still index the tables: wrap(-1,
// 16) = (-1 + 16) % 16 = 15.
long wrap(long value, long size) {
    return ((value % size) + size) % size;
}

// A block's place depends only on its row, column and city, never on the point asked about. Its
// district is the district whose centre is nearest the shifted position, which is why the atlas is
// passed in.
Gazetteer::Place blockPlace(const Gazetteer& atlas, const Gazetteer::City& city, long row, long column) {
    std::uint32_t hash = 2166136261u;
    // Mixes row and column into a 32-bit multiply-xor hash; each long is cut to its low 32 bits
    // first.
    for (long part : {row, column}) hash = (hash ^ std::uint32_t(part)) * 16777619u;
    // A little offset from the exact grid, so the places do not stand in ranks.
    double northward = (double(hash % 61) / 60 - 0.5) * Gazetteer::kBlockStep * 0.6;
    double eastward = (double(hash / 61 % 61) / 60 - 0.5) * Gazetteer::kBlockStep * 0.6;
    Coordinate where{double(row) * Gazetteer::kBlockStep + northward,
                     double(column) * Gazetteer::kBlockStep + eastward};
    // Every block of a column gets the same street. The kind steps by 5 down a column and by 3
    // along a row, modulo 8.
    std::string street = kStreets[std::size_t(wrap(column, long(kStreets.size())))];
    std::string kind = kKinds[std::size_t(wrap(5 * row + 3 * column, long(kKinds.size())))];
    // House numbers are odd, from 1 to 399, and repeat every 200 rows: row 199576 gives 199576 mod
    // 200 = 176, so number 353.
    return {street + kind, atlas.nearestDistrict(city, where).name,
            street + "路" + std::to_string(wrap(row, 200) * 2 + 1) + "号", where};
}

}  // namespace

std::string Gazetteer::City::addressOf(const Place& place) const {
    // When the province and the city name match, as for "北京市", the name is written once; otherwise
    // the province comes first, as in "浙江省杭州市".
    std::string prefix = province == name ? name : province + name;
    return prefix + place.district + place.street;
}

const Gazetteer& Gazetteer::shared() {
    static const Gazetteer kGazetteer;
    return kGazetteer;
}

Gazetteer::Gazetteer()
    : cities_{
          {"北京市",
           "北京",
           "北京市",
           1101,
           {39.915119, 116.403963},
           {{"东城区", {39.934827, 116.422401}},
            {"西城区", {39.918560, 116.372476}},
            {"朝阳区", {39.927474, 116.449440}},
            {"海淀区", {39.965376, 116.305142}}},
           {{"天安门广场", "东城区", "东长安街1号", {39.909604, 116.403972}},
            {"王府井百货大楼", "东城区", "王府井大街255号", {39.920011, 116.417848}},
            {"西单大悦城", "西城区", "西单北大街131号", {39.916548, 116.380122}},
            {"三里屯太古里", "朝阳区", "三里屯路19号", {39.940120, 116.461211}},
            {"中关村广场超市", "海淀区", "中关村大街15号", {39.989340, 116.317411}}}},
          {"上海市",
           "上海",
           "上海市",
           3101,
           {31.236305, 121.480237},
           {{"黄浦区", {31.237015, 121.490317}},
            {"浦东新区", {31.228109, 121.550838}},
            {"徐汇区", {31.194557, 121.443413}}},
           {{"人民广场", "黄浦区", "人民大道120号", {31.235929, 121.481165}},
            {"陆家嘴中心超市", "浦东新区", "陆家嘴环路1000号", {31.241803, 121.514505}},
            {"徐家汇港汇广场", "徐汇区", "虹桥路1号", {31.200963, 121.443963}}}},
          {"广州市",
           "广州",
           "广东省",
           4401,
           {23.135308, 113.270790},
           {{"越秀区", {23.135364, 113.273289}}, {"天河区", {23.130278, 113.367200}}},
           {{"北京路步行街", "越秀区", "北京路288号", {23.131190, 113.275200}},
            {"天河城广场", "天河区", "天河路208号", {23.138930, 113.330510}}}},
          {"深圳市",
           "深圳",
           "广东省",
           4403,
           {22.548515, 114.066112},
           {{"福田区", {22.547010, 114.061940}}, {"南山区", {22.539010, 113.936800}}},
           {{"市民中心", "福田区", "福中三路1号", {22.549210, 114.065210}},
            {"海岸城超市", "南山区", "文心五路33号", {22.523010, 113.943610}}}},
          {"杭州市",
           "杭州",
           "浙江省",
           3301,
           {30.280059, 120.161693},
           {{"西湖区", {30.265220, 120.136490}}, {"上城区", {30.248520, 120.176080}}},
           {{"西湖文化广场", "西湖区", "环城北路1号", {30.282740, 120.169710}},
            {"湖滨银泰超市", "上城区", "延安路258号", {30.261730, 120.170560}}}},
          {"成都市",
           "成都",
           "四川省",
           5101,
           {30.659462, 104.071022},
           {{"锦江区", {30.663620, 104.088590}}, {"武侯区", {30.648710, 104.049770}}},
           {{"春熙路", "锦江区", "春熙路1号", {30.660520, 104.084360}},
            {"武侯祠大街超市", "武侯区", "武侯祠大街231号", {30.652060, 104.053490}}}},
          {"武汉市",
           "武汉",
           "湖北省",
           4201,
           {30.598467, 114.311582},
           {{"江汉区", {30.607380, 114.276320}}, {"武昌区", {30.560190, 114.323600}}},
           {{"江汉路步行街", "江汉区", "江汉路118号", {30.585530, 114.293400}},
            {"武昌火车站", "武昌区", "中山路1号", {30.534960, 114.324110}}}},
          {"南京市",
           "南京",
           "江苏省",
           3201,
           {32.063097, 118.803300},
           {{"玄武区", {32.054590, 118.803740}}, {"鼓楼区", {32.072000, 118.776900}}},
           {{"新街口广场", "玄武区", "中山路18号", {32.047650, 118.790380}},
            {"鼓楼超市", "鼓楼区", "中央路1号", {32.066420, 118.787470}}}},
          {"天津市",
           "天津",
           "天津市",
           1201,
           {39.141290, 117.216230},
           {{"和平区", {39.124190, 117.221200}}, {"南开区", {39.144080, 117.157670}}},
           {{"滨江道步行街", "和平区", "滨江道200号", {39.124410, 117.207950}},
            {"南开大学超市", "南开区", "卫津路94号", {39.109560, 117.177170}}}},
          {"重庆市",
           "重庆",
           "重庆市",
           5001,
           {29.568996, 106.557978},
           {{"渝中区", {29.559430, 106.575610}}, {"江北区", {29.612300, 106.580540}}},
           {{"解放碑", "渝中区", "民族路177号", {29.563010, 106.583990}},
            {"观音桥广场", "江北区", "建新北路1号", {29.581710, 106.539350}}}},
          {"西安市",
           "西安",
           "陕西省",
           6101,
           {34.347269, 108.946466},
           {{"雁塔区", {34.229420, 108.954340}}, {"碑林区", {34.258400, 108.946700}}},
           {{"大雁塔广场", "雁塔区", "雁塔路1号", {34.225400, 108.970620}},
            {"钟楼超市", "碑林区", "东大街1号", {34.267120, 108.953090}}}},
      } {}

const Gazetteer::City* Gazetteer::cityNamed(const std::string& name) const {
    // Returns the first city in list order whose full or short name equals the text.
    auto it = std::find_if(cities_.begin(), cities_.end(),
                           [&](const City& city) { return city.name == name || city.shortName == name; });
    return it == cities_.end() ? nullptr : &*it;
}

const Gazetteer::City* Gazetteer::cityAt(const Coordinate& point) const {
    const City* nearest = nullptr;
    // Starting at the radius means only a centre within kCityRadius can win, and nullptr comes
    // back when none is that close.
    double best = kCityRadius;
    for (auto& city : cities_) {
        double distance = city.centre.distanceTo(point);
        // Because the test is <=, a city at exactly the best distance so far replaces it, so ties
        // go to the later city.
        if (distance <= best) best = distance, nearest = &city;
    }
    return nearest;
}

const Gazetteer::District& Gazetteer::nearestDistrict(const City& city, const Coordinate& point) const {
    // Dereferenced without a check, so the city must have at least one district. On equal
    // distances the first in list order wins.
    return *std::min_element(city.districts.begin(), city.districts.end(), [&](auto& a, auto& b) {
        return a.centre.distanceTo(point) < b.centre.distanceTo(point);
    });
}

const Gazetteer::Place* Gazetteer::nearestPlace(const City& city, const Coordinate& point) const {
    auto it = std::min_element(city.places.begin(), city.places.end(), [&](auto& a, auto& b) {
        return a.coordinate.distanceTo(point) < b.coordinate.distanceTo(point);
    });
    return it == city.places.end() ? nullptr : &*it;
}

std::vector<Gazetteer::Place> Gazetteer::placesAround(const City& city, const Coordinate& point,
                                                      std::size_t count) const {
    // The atlas's places go first, so the stable sort keeps them ahead of block places at the same
    // distance.
    std::vector<Place> places = city.places;
    std::ranges::move(blockPlacesAround(city, point), std::back_inserter(places));
    std::stable_sort(places.begin(), places.end(), [&](const Place& a, const Place& b) {
        return a.coordinate.distanceTo(point) < b.coordinate.distanceTo(point);
    });
    // When there are fewer than count places, all of them are returned; a count of 0 returns none.
    if (places.size() > count) places.resize(count);
    return places;
}

std::vector<Gazetteer::Place> Gazetteer::blockPlacesAround(const City& city, const Coordinate& point) const {
    std::vector<Place> places;
    // The point's block is the nearest grid node, found by rounding: latitude 39.915119 / 0.0002 =
    // 199575.6 gives row 199576.
    long row = std::lround(point.latitude / kBlockStep), column = std::lround(point.longitude / kBlockStep);
    // Rows and columns run from 3 below to 3 above the point's block, ends included, so 7 × 7 = 49
    // places.
    for (long r = row - kBlockReach; r <= row + kBlockReach; ++r)
        for (long c = column - kBlockReach; c <= column + kBlockReach; ++c)
            places.push_back(blockPlace(*this, city, r, c));
    return places;
}

}  // namespace kit
