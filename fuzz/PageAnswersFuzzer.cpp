// Drives every page of the app that shows server answers through its own load path: the page is made
// as the app makes it and shown in the tab shell's stack in a phone-sized window, each of its calls
// is answered in-process with a body of the input, then it is laid out, every list of it is scrolled
// to its end, and it is drawn. Whatever the server answers, no page may crash.
//
// An input is the page (first byte: its place in pages(), modulo their number) followed by the answer
// bodies of the page's paths, in their order, separated by kSeparator. A call without a body of its
// own gets an empty, unreadable answer; pictures are not found.
//
// QB_FUZZ_PAGES (page names separated by commas) keeps a run to those pages: the inputs of the other
// pages are refused and kept out of the corpus. A page's runs differ in cost from another's and the
// corpus grows for the pages that find most, so that in one run over all pages a few of them take
// nearly all of its time: `make fuzz` runs each page on its own for its share of the time
// (QB_FUZZ_LIST_PAGES=1 prints the pages' names, one a line, and ends).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/account/JoinViewController.h"
#include "client/account/MessageViewController.h"
#include "client/app/AppPackage.h"
#include "client/app/VornTabBarController.h"
#include "client/cart/CouponViewController.h"
#include "client/cart/CreateOrderController.h"
#include "client/cart/OrderSucessController.h"
#include "client/cart/ShopCarModel.h"
#include "client/cart/ShoppingCartController.h"
#include "client/catalog/HomePageController.h"
#include "client/catalog/MyShopViewController.h"
#include "client/catalog/SearchGoodController.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopViewController.h"
#include "client/core/QBCache.h"
#include "client/core/QBLocationServie.h"
#include "client/core/WeakDictionary.h"
#include "client/data/GatewayAnswer.h"
#include "client/data/NetWork.h"
#include "client/data/OrderListModel.h"
#include "client/data/ServerPaths.h"
#include "client/data/User.h"
#include "client/location/AddressViewController.h"
#include "client/location/CityListViewController.h"
#include "client/orders/CommendViewController.h"
#include "client/orders/OrderDetailViewController.h"
#include "client/orders/OrderInfoViewController.h"
#include "client/orders/OrderViewController.h"
#include "client/toolbox/StandInPage.h"
#include "kit/base/AppHome.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Settings.h"
#include "kit/base/UserDefaults.h"
#include "kit/gfx/RecordingCanvas.h"
#include "kit/net/HttpClient.h"
#include "kit/net/ImageLoader.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PopupView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Window.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using nlohmann::json;
namespace api = qb::api;

constexpr char kSeparator = '\x1e';
constexpr const char* kOrderNo = "2026121400017";
constexpr const char* kShopId = "101";

// ---- the pages

struct Page {
    const char* name;
    // The calls whose answers the page shows, in the order of the input's bodies. A page opened with a
    // record another page read (an order of the order list) lists that page's call too.
    std::vector<const char*> paths;
    std::function<std::shared_ptr<kit::ViewController>()> make;
    // A tab's own page is the root of its stack; the others are pushed above one.
    bool tabRoot = false;
};

template <typename T>
std::shared_ptr<T> made() {
    return std::make_shared<T>();
}

json answered(const char* path);

// The first order of the order list, as the list hands it to the page it opens.
std::shared_ptr<qb::OrderListModel> listedOrder() {
    const auto& list = answered(api::kOrderList);
    return qb::OrderListModel::initWithDictionary(list.is_array() && !list.empty() ? list[0] : json());
}

const std::vector<Page>& pages() {
    static const std::vector<Page> kPages = {
        {"home",
         {api::kAddressLast, api::kCategoryList, api::kShopLoved, api::kShopNearList, api::kShopPromotion,
          api::kAdList},
         made<qb::HomePageController>,
         true},
        {"nearby-shops", {api::kShopNearList}, made<qb::ShopViewController>, true},
        {"shop",
         {api::kShopInfo, api::kShopPromotion, api::kShopGoods, api::kCartCount},
         [] {
             auto page = made<qb::ShopDetailController>();
             page->setShopId(kShopId);
             return page;
         }},
        {"goods-search",
         {api::kShopSearchGoods},
         [] {
             auto page = made<qb::SearchGoodController>();
             page->setSearchString("薯片");
             return page;
         }},
        {"favourites", {api::kShopFavourites}, made<qb::MyShopViewController>},
        {"cart",
         {api::kCartInfo},
         [] {
             auto page = made<qb::ShoppingCartController>();
             page->setIsShowHiddenBu(true);
             page->setShop_id(kShopId);
             return page;
         }},
        {"order-confirmation",
         {api::kCartInfo, api::kOrderConfirm},
         [] {
             auto page = made<qb::CreateOrderController>();
             page->setModel(qb::ShopCarModel::initWithDictionary(answered(api::kCartInfo)));
             page->setCartIds("7,9,12");
             return page;
         }},
        {"order-success",
         {api::kOrderDetail, api::kShopNearList},
         [] {
             auto page = made<qb::OrderSucessController>();
             page->setOrderNo(kOrderNo);
             return page;
         }},
        {"order-list", {api::kOrderList}, made<qb::OrderViewController>},
        {"order-detail",
         {api::kOrderDetail},
         [] {
             auto page = made<qb::OrderDetailViewController>();
             page->setOrder_no(kOrderNo);
             return page;
         }},
        {"order-status",
         {api::kOrderList, api::kOrderStatusLog},
         [] {
             auto page = made<qb::OrderInfoViewController>();
             page->setOrderModel(listedOrder());
             return page;
         }},
        {"rating",
         {api::kOrderList, api::kScoreOptions},
         [] {
             auto page = made<qb::CommendViewController>();
             page->setModel(listedOrder());
             return page;
         }},
        {"coupons", {api::kCouponList}, made<qb::CouponViewController>},
        {"addresses", {api::kAddressList}, made<qb::AddressViewController>},
        {"cities", {api::kCityList}, made<qb::CityListViewController>},
        {"messages", {api::kMessageList}, made<qb::MessageViewController>},
        {"join", {api::kJoinConfig}, made<qb::JoinViewController>},
    };
    return kPages;
}

// ---- the phone

// The input being run: the page and its answer bodies.
struct Exchange {
    const Page* page = nullptr;
    std::vector<std::string_view> bodies;
};
Exchange current;

std::vector<std::string_view> partsOf(std::string_view bytes) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        auto end = bytes.find(kSeparator, start);
        parts.push_back(bytes.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The input's body for a call of the page; empty for any other call.
std::string_view bodyFor(std::string_view path) {
    const auto& paths = current.page->paths;
    auto index = std::size_t(std::find(paths.begin(), paths.end(), path) - paths.begin());
    return index < current.bodies.size() ? current.bodies[index] : std::string_view();
}

json answered(const char* path) {
    return qb::GatewayAnswer::unwrap(bodyFor(path)).data.toJson();
}

kit::HttpResult answer(const kit::HttpRequest& request) {
    static const std::string kRest = std::string("/") + api::kRestBase + "/";
    kit::HttpResult result;
    auto at = request.url.find(kRest);
    if (at == std::string::npos) {
        result.status = 404;
        return result;
    }
    result.status = 200;
    result.body = bodyFor(std::string_view(request.url).substr(at + kRest.size()));
    return result;
}

std::filesystem::path home;
std::string freshDefaults;

// The pages QB_FUZZ_PAGES names, or all.
std::vector<bool> chosen(pages().size(), true);

void choosePages(const char* names) {
    if (!names) return;
    chosen.assign(pages().size(), false);
    std::string_view rest = names;
    while (!rest.empty()) {
        auto name = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        auto found =
            std::find_if(pages().begin(), pages().end(), [&](const Page& page) { return page.name == name; });
        if (found == pages().end()) {
            std::fprintf(stderr, "QB_FUZZ_PAGES: no page \"%.*s\"\n", int(name.size()), name.data());
            std::exit(2);
        }
        chosen[std::size_t(found - pages().begin())] = true;
    }
}

// The runs and the time each page had, for the final statistics.
struct PageShare {
    long runs = 0;
    double seconds = 0;
};
std::vector<PageShare> shares(pages().size());

void printShares() {
    for (std::size_t i = 0; i < pages().size(); ++i)
        if (chosen[i])
            std::fprintf(stderr, "page::%-20s %10ld runs %8.0f s\n", pages()[i].name, shares[i].runs,
                         shares[i].seconds);
}

// Back to the phone as it was before any page ran: no popup, request, task, window or cache left,
// the stored values and the session as they were, the position service started afresh.
void freshPhone() {
    for (const auto& popup : kit::PopupView::visiblePopups())
        popup->dismiss(kit::PopupView::kNoButton, false);
    kit::HttpClient::shared().cancelAll();
    kit::ImageLoader::shared().cancelAll();
    kit::Application::shared().reset();
    qb::WeakDictionary::removeAllObjects();
    kit::RunLoop::main().reset();
    qb::CityListViewController::listCache().removeAllObjects();
    auto& defaults = kit::UserDefaults::standard();
    if (!kit::FileManager::writeAtomically(defaults.filePath(), freshDefaults).ok()) std::abort();
    defaults.reload();
    qb::User::shareInstance().restore();
    qb::NetWork::upLoadUrlHead();
    qb::QBLocationServie::sharedLocationService().reset();
    kit::LocationManager::shared().reset();
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Authorized);
    kit::MapService::shared().reset();
    if (!kit::MapService::shared().start("page-fuzz")) std::abort();
}

std::shared_ptr<kit::Window> show(const Page& page) {
    auto made = page.make();
    auto stack = std::make_shared<kit::NavigationController>();
    if (page.tabRoot)
        stack->setViewControllers({made});
    else
        stack->setViewControllers({std::make_shared<qb::StandInPage>("首页"), made});
    auto tabs = std::make_shared<qb::VornTabBarController>();
    tabs->setViewControllers({stack});
    auto window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    qb::WeakDictionary::addObject(window, "window");
    qb::WeakDictionary::addObject(tabs, "TabBarController");
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    return window;
}

// Lets the answers, the calls they lead to (the home page's chain of position, city and lists) and
// the timers they start run out.
void settle() {
    for (int round = 0; round < 8; ++round) kit::RunLoop::main().advance(0.5);
}

void collectScrollViews(const std::shared_ptr<kit::View>& view,
                        std::vector<std::shared_ptr<kit::ScrollView>>& into) {
    if (auto list = std::dynamic_pointer_cast<kit::ScrollView>(view)) into.push_back(list);
    for (const auto& child : view->subviews()) collectScrollViews(child, into);
}

// Draws the window, then again with every list scrolled to its end, so that the last rows are made too
// (when no list moved, the second drawing would be the first again).
void drawToTheEnd(kit::Window& window) {
    kit::RecordingCanvas canvas;
    window.draw(canvas);
    std::vector<std::shared_ptr<kit::ScrollView>> lists;
    collectScrollViews(window.sharedAs<kit::View>(), lists);
    bool moved = false;
    for (const auto& list : lists) {
        auto content = list->contentSize();
        auto bounds = list->bounds();
        kit::Point end{std::max(0.0, content.width - bounds.width()),
                       std::max(0.0, content.height - bounds.height())};
        moved = moved || end != list->contentOffset();
        list->setContentOffset(end);
    }
    if (!moved) return;
    canvas.clear();
    window.draw(canvas);
}

// ---- structure-aware mutation of the bodies

// Values a reader of counts, sizes, indexes and money must survive, as numbers and as texts.
const std::vector<json>& hostileValues() {
    static const std::vector<json> kValues = [] {
        std::vector<json> values = {nullptr, true, false, "", "文字", json::object(), json::array()};
        for (const char* number :
             {"3e9", "-3e9", "2147483648", "-2147483649", "4294967296", "9223372036854775807",
              "9223372036854775808", "-9223372036854775809", "18446744073709551616", "1e308", "-1e308",
              "5e-324", "0.5", "-1", "-0", "1e20"}) {
            values.push_back(json::parse(number));
            values.emplace_back(number);
        }
        for (const char* text :
             {"1e400", "-1e400", "nan", "inf", "0x7fffffff", " 12", "12abc", "-0.01", "１２"})
            values.emplace_back(text);
        return values;
    }();
    return kValues;
}

void collectNodes(json& node, std::vector<json*>& into, int depth = 0) {
    into.push_back(&node);
    if (depth > 64 || !node.is_structured()) return;
    for (auto& child : node) collectNodes(child, into, depth + 1);
}

template <typename T>
const T& pick(const std::vector<T>& from, std::minstd_rand& random) {
    return from[random() % from.size()];
}

// One change of the kinds a careless or hostile server makes to a value of an answer.
void mutateNode(json& node, const json& spare, std::minstd_rand& random) {
    switch (random() % 6) {
        case 0:
            node = pick(hostileValues(), random);
            break;
        case 1:  // negative counts and prices
            if (node.is_number())
                node = -node.get<double>();
            else if (node.is_string())
                node = "-" + node.get<std::string>();
            else
                node = -1;
            break;
        case 2:  // a key or an element missing
            if (node.is_object() && !node.empty())
                node.erase(std::next(node.begin(), long(random() % node.size())));
            else if (node.is_array() && !node.empty())
                node.erase(random() % node.size());
            else
                node = nullptr;
            break;
        case 3:  // an unknown key, an element of another shape
            if (node.is_object())
                node["unknown_" + std::to_string(random() % 100)] = pick(hostileValues(), random);
            else if (node.is_array())
                node.push_back(pick(hostileValues(), random));
            else
                node = json::array({node});
            break;
        case 4:  // huge arrays, deep nesting
            if (node.is_array() && !node.empty()) {
                json element = node[random() % node.size()];
                for (std::size_t n = 1 + random() % 200; n > 0; --n) node.push_back(element);
            } else {
                for (int depth = 1 + int(random() % 300); depth > 0; --depth) node = json::array({node});
            }
            break;
        default:  // a value from elsewhere in the answers
            node = spare;
            break;
    }
}

std::size_t mutateStructure(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                            std::minstd_rand& random) {
    if (size < 2) return 0;
    auto parts = partsOf({reinterpret_cast<const char*>(data) + 1, size - 1});
    auto chosen = random() % parts.size();
    auto document = json::parse(parts[chosen], nullptr, false);
    if (document.is_discarded()) return 0;
    std::vector<json*> nodes;
    collectNodes(document, nodes);
    json spare = *pick(nodes, random);
    for (auto changes = 1 + random() % 3; changes > 0; --changes) {
        nodes.clear();
        collectNodes(document, nodes);
        mutateNode(*pick(nodes, random), spare, random);
    }
    std::string out(1, char(data[0]));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += kSeparator;
        out += i == chosen ? document.dump(-1, ' ', false, json::error_handler_t::replace)
                           : std::string(parts[i]);
    }
    if (out.size() > maxSize) return 0;
    std::copy(out.begin(), out.end(), data);
    return out.size();
}

// libFuzzer's defaults for this target, put before the command line's flags (which win). Every run
// reaches tens of thousands of edges, and the entropic schedule's bookkeeping of them would take
// more time than the run itself. Every run also leaves entries in the kit's caches (text, pictures),
// so that nearly every run would look like a leak and be checked for one.
// The default length lets a list grow to a few hundred records; a page that takes seconds over an
// answer is a fault too.
void addDefaultFlags(int& argc, char**& argv) {
    static std::vector<char*> arguments;
    static char kEntropicOff[] = "-entropic=0";
    static char kNoLeakChecks[] = "-detect_leaks=0";
    static char kMaxLength[] = "-max_len=32768";
    static char kTimeout[] = "-timeout=25";
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {kEntropicOff, kNoLeakChecks, kMaxLength, kTimeout});
    arguments.push_back(nullptr);
    argc = int(arguments.size() - 1);
    argv = arguments.data();
}

// The stored values are written at every change: a folder in memory keeps that cheap.
std::filesystem::path tempFolder() {
    const std::filesystem::path memory = "/dev/shm";
    return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
}

}  // namespace

// A page run allocates a great deal, and most of its time went to AddressSanitizer's bookkeeping of
// it: no filling of new blocks, a smaller quarantine (still more than a run frees), shorter stacks.
// ASAN_OPTIONS still has the last word.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (std::getenv("QB_FUZZ_LIST_PAGES")) {
        for (const auto& page : pages()) std::printf("%s\n", page.name);
        std::exit(0);
    }
    addDefaultFlags(*argc, *argv);
    if (std::find(*argv, *argv + *argc, std::string_view("-print_final_stats=1")) != *argv + *argc)
        std::atexit(printShares);
    choosePages(std::getenv("QB_FUZZ_PAGES"));
    kit::setLogToStandardError(false);
    qb::AppPackage::configure();
    // A home of its own for each process: -jobs runs several side by side.
    std::string folder = (tempFolder() / "quimbrel-page-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    home = folder;
    std::atexit([] { std::filesystem::remove_all(home); });
    kit::AppHome::setRoot(home);
    kit::RunLoop::main().useVirtualClock(true);
    auto& settings = kit::Settings::current();
    settings.set("server_base", "http://quimbrel.invalid");
    settings.set("site_host", "http://quimbrel.invalid");
    settings.set("sign_salt", "page-fuzz");
    // A customer logged in, as most of these pages are only reached by one.
    kit::UserDefaults::standard().setObject("UserInfo", {{"token", "page-fuzz-token"}, {"user_id", "5"}});
    freshDefaults = kit::FileManager::readFile(kit::UserDefaults::standard().filePath()).valueOr("{}");
    kit::HttpClient::shared().setResponder(answer);
    freshPhone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto start = std::chrono::steady_clock::now();
    auto index = data[0] % pages().size();
    if (!chosen[index]) return -1;
    current.page = &pages()[index];
    current.bodies = partsOf({reinterpret_cast<const char*>(data) + 1, size - 1});
    {
        auto window = show(*current.page);
        settle();
        drawToTheEnd(*window);
    }
    freshPhone();
    shares[index].runs += 1;
    shares[index].seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    if (random() % 2 == 0)
        if (auto changed = mutateStructure(data, size, maxSize, random)) return changed;
    return LLVMFuzzerMutate(data, size, maxSize);
}
