#include "server/DemoServer.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "kit/base/Log.h"
#include "kit/base/ProgramFolder.h"
#include "server/AdService.h"
#include "server/AddressService.h"
#include "server/AnswerScript.h"
#include "server/CartService.h"
#include "server/CategoryService.h"
#include "server/CityService.h"
#include "server/CouponService.h"
#include "server/Envelope.h"
#include "server/GoodsService.h"
#include "server/GrowingThreadPool.h"
#include "server/JoinService.h"
#include "server/MessageService.h"
#include "server/OrderService.h"
#include "server/PayService.h"
#include "server/PictureFolder.h"
#include "server/RequestRecord.h"
#include "server/RequestSignature.h"
#include "server/SessionService.h"
#include "server/ShopService.h"
#include "server/SitePages.h"
#include "server/StateStore.h"

namespace demo {

static constexpr const char* kApiPrefix = "/rest_2/";
static constexpr const char* kJsonType = "application/json; charset=utf-8";
static constexpr const char* kBadBodyMessage = "请求格式错误";
static constexpr const char* kUnknownPathMessage = "接口不存在";
static constexpr const char* kNotKeptMessage = "保存失败，请稍后再试";
static constexpr const char* kServerFaultMessage = "服务器错误";
// A burst from one client (a page opening, a test firing hundreds of calls) must neither overflow
// the accept queue nor wait for threads held by idle keep-alive connections: the workers grow to
// kServerThreads as connections come.
static constexpr int kListenBacklog = SOMAXCONN;
static constexpr std::size_t kServerThreads = 32;
static constexpr std::size_t kRequestsPerConnection = 1000;

// The given upload folder, the one beside the state file, or a new private one under the system's
// temporary folder.
static kit::Result<std::filesystem::path> uploadFolder(const DemoServerOptions& options) {
    if (!options.uploadDir.empty()) return options.uploadDir;
    const auto& state = options.stateFile;
    if (!state.empty()) return state.parent_path() / (state.stem().string() + "-uploads");
    std::string pattern = (std::filesystem::temp_directory_path() / "quimbrel-uploads-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return kit::Error("cannot make a folder for uploads");
    return std::filesystem::path(pattern);
}

struct DemoServer::Impl {
    // Reads the data; open() then takes the state file: only then is anything made (the file, the
    // folder for uploads).
    explicit Impl(DemoServerOptions givenOptions)
        : options(std::move(givenOptions)),
          ownsUploads(options.uploadDir.empty() && options.stateFile.empty()),
          signature(options.salt),
          cities(options.dataDir),
          addresses(options.dataDir, cities, store),
          shops(options.dataDir, store),
          categories(options.dataDir),
          goods(options.dataDir, shops, categories),
          carts(options.dataDir, shops, goods, store),
          coupons(options.dataDir, store),
          orders(options.dataDir, shops, goods, carts, coupons, addresses, store),
          pay(orders),
          ads(options.dataDir),
          messages(options.dataDir),
          joins(options.dataDir, store),
          site(options.dataDir, shops, goods),
          pictures(options.pictureDir),
          sessions(clock, store),
          record(options.recordedRequests) {}

    kit::Result<void> open() {
        KIT_TRY(store.open(options.stateFile));
        return joins.setUploadDir(KIT_TRY(uploadFolder(options)));
    }

    ~Impl() {
        if (!ownsUploads) return;
        std::error_code ignored;  // a folder left in the temporary folder harms nobody
        std::filesystem::remove_all(joins.uploadDir(), ignored);
    }

    void setUpHttp();
    void serveCall(const httplib::Request& http, httplib::Response& response,
                   const httplib::ContentReader& body);
    void servePicture(const httplib::Request& http, httplib::Response& response) const;
    void serveSitePage(const httplib::Request& http, httplib::Response& response) const;
    void servePaymentNotice(const httplib::Request& http, httplib::Response& response,
                            const httplib::ContentReader& body);
    nlohmann::json answer(const ReceivedRequest& request, bool isForm);
    FieldListener fieldListenerNow() {
        std::lock_guard lock(fieldListenerMutex);
        return fieldListener;
    }
    [[nodiscard]] bool waitUnlessStopping(std::chrono::milliseconds delay);
    // Answers with `ownAnswer` (which does the path's work and writes its answer) unless a scripted
    // answer takes its place.
    void respond(const std::optional<ScriptedAnswer>& scripted, httplib::Response& response,
                 const std::function<void()>& ownAnswer);
    // Runs a change as one transaction of the store: kept when `change` says so, undone otherwise.
    // False when it could not be kept, or what it read could not be read.
    [[nodiscard]] bool keep(const std::function<bool()>& change) {
        return store.transact(change) == StateStore::Transaction::Ended;
    }
    // Reads records in a transaction of its own.
    void read(const std::function<void()>& reading) {
        (void)store.transact([&] {
            reading();
            return false;
        });
    }

    DemoServerOptions options;
    bool ownsUploads;
    StateStore store;  // the services' records
    ServerClock clock;
    RequestSignature signature;
    CityService cities;
    AddressService addresses;
    ShopService shops;
    CategoryService categories;
    GoodsService goods;
    CartService carts;
    CouponService coupons;
    OrderService orders;
    PayService pay;
    AdService ads;
    MessageService messages;
    JoinService joins;
    SitePages site;
    PictureFolder pictures;
    SessionService sessions;
    RouteTable routes;
    AnswerScript script;
    RequestRecord record;
    std::mutex fieldListenerMutex;
    FieldListener fieldListener;

    httplib::Server http;
    socket_t listenSocket = INVALID_SOCKET;  // set while binding
    std::thread thread;
    int port = -1;
    std::mutex stopMutex;
    std::condition_variable stopCondition;
    bool stopping = false;
};

static void writeEnvelope(httplib::Response& response, const nlohmann::json& envelope) {
    response.set_content(envelope.dump(), kJsonType);
}

// A request as the handlers see it, before its body: the path, the query's fields and the headers.
static ReceivedRequest receivedFrom(const httplib::Request& http, std::string path) {
    ReceivedRequest request;
    request.path = std::move(path);
    for (const auto& [name, value] : http.params) request.fields.emplace(name, value);
    for (const auto& [name, value] : http.headers) request.headers.emplace(name, value);
    return request;
}

// Reads the body and keeps nothing of it, so that the connection can serve the next request. The
// library reads a multipart body only part by part (the plain reader throws on it); a broken body
// ends the connection anyway.
static void discardBody(const httplib::Request& http, const httplib::ContentReader& body) {
    auto drop = [](const char*, std::size_t) { return true; };
    if (http.is_multipart_form_data())
        (void)body([](const httplib::MultipartFormData&) { return true; }, drop);
    else
        (void)body(drop);
}

static bool readMultipart(const httplib::ContentReader& body, ReceivedRequest& request) {
    std::vector<httplib::MultipartFormData> parts;
    bool read = body(
        [&](const httplib::MultipartFormData& part) {
            parts.push_back(part);
            return true;
        },
        [&](const char* data, std::size_t size) {
            if (parts.empty()) return false;  // content before any part's head: a broken form
            parts.back().content.append(data, size);
            return true;
        });
    for (auto& part : parts) {
        if (part.filename.empty())
            request.fields.emplace(part.name, std::move(part.content));
        else
            request.files.push_back(
                {part.name, part.filename, part.content_type, part.content.size(), std::move(part.content)});
    }
    return read;
}

// Reads the form into `request` (after the query's fields): the text fields and file parts of a
// multipart form, or the fields of a URL-encoded one, up to maxBodyBytes. The server reads it itself
// because the library caps URL-encoded forms at 8 KB. `isForm` is false for a body of another kind.
// False when the body could not be read; the library has then set the answer's status.
static bool readForm(const httplib::Request& http, const httplib::ContentReader& body,
                     ReceivedRequest& request, bool& isForm) {
    if (http.is_multipart_form_data()) return readMultipart(body, request);
    std::string text;
    if (!body([&](const char* data, std::size_t size) {
            text.append(data, size);
            return true;
        }))
        return false;
    isForm = text.empty() ||
             http.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded");
    if (!isForm) return true;
    httplib::Params params;
    httplib::detail::parse_query_text(text, params);
    for (auto& [name, value] : params) request.fields.emplace(name, std::move(value));
    return true;
}

// Error pages of the HTTP layer itself (oversized or broken bodies, unknown addresses) still carry
// an envelope, so a client reading JSON sees a message.
static nlohmann::json envelopeForStatus(int status) {
    switch (status) {
        case 400:
        case 413:
            return Envelope::error(EnvelopeCode::BadBody, status == 413 ? "请求内容过大" : kBadBodyMessage);
        case 403:
            return Envelope::error(EnvelopeCode::UnknownPath, "禁止访问");
        case 404:
            return Envelope::error(EnvelopeCode::UnknownPath, kUnknownPathMessage);
        default:
            return Envelope::error(EnvelopeCode::ServerFault, kServerFaultMessage);
    }
}

void DemoServer::Impl::setUpHttp() {
    http.set_payload_max_length(options.maxBodyBytes);
    http.set_keep_alive_timeout(1);  // idle connections must not hold stop() up for long
    http.set_keep_alive_max_count(kRequestsPerConnection);
    http.new_task_queue = [] { return new GrowingThreadPool(kServerThreads); };
    http.set_socket_options([this](socket_t socket) {
        // Not the library's default, whose SO_REUSEPORT lets a second server listen on the same
        // port and take half of the calls: a port in use stays refused.
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket = socket;
    });
    // Without it an answer's head and body wait for the peer's delayed acknowledgement (~40 ms a call).
    http.set_tcp_nodelay(true);
    // Every POST is read by its handler, which knows the path before the body.
    http.Post(R"(/rest_2/(.*))", [this](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& body) { serveCall(req, res, body); });
    http.Post(PayService::kNoticePath,
              [this](const httplib::Request& req, httplib::Response& res,
                     const httplib::ContentReader& body) { servePaymentNotice(req, res, body); });
    http.Post(".*",
              [](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body) {
                  discardBody(req, body);
                  res.status = 404;
              });
    http.Get(R"(/rest_2/(.*))", [](const httplib::Request&, httplib::Response& res) {
        writeEnvelope(res, Envelope::error(EnvelopeCode::WrongMethod, "请使用POST请求"));
    });
    http.Get(R"(/pic/(.*))",
             [this](const httplib::Request& req, httplib::Response& res) { servePicture(req, res); });
    // Any other address is a page of the site, or its "not found" page: web views never see JSON.
    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveSitePage(req, res); });
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            writeEnvelope(res, envelopeForStatus(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // A fault of the server's own: answered as one, and logged, so that it is looked into.
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, const std::exception_ptr& fault) {
            std::string what = "an exception of no known kind";
            try {
                std::rethrow_exception(fault);
            } catch (const std::exception& thrown) {
                what = thrown.what();
            } catch (...) {  // NOLINT(bugprone-empty-catch): the text above says it
            }
            kit::log("demo server: " + req.method + " " + req.path + " failed: " + what);
            res.status = 500;
            writeEnvelope(res, envelopeForStatus(500));
        });
}

// A path the server has no answer for is refused before its body is read: the body is let through
// and dropped, so that no upload stays in memory.
void DemoServer::Impl::serveCall(const httplib::Request& http, httplib::Response& response,
                                 const httplib::ContentReader& body) {
    auto request = receivedFrom(http, http.matches[1]);
    if (options.logRequests) {
        std::string line = "demo server: POST ";
        line += kApiPrefix;
        line += request.path;
        kit::log(line);
    }
    auto scripted = script.take(request.path);
    if (!scripted && !routes.find(request.path)) {
        discardBody(http, body);
        return writeEnvelope(response, Envelope::error(EnvelopeCode::UnknownPath, kUnknownPathMessage));
    }
    bool isForm = true;
    if (!readForm(http, body, request, isForm)) return;
    record.add(request);
    respond(scripted, response, [&] {
        // Kept before the answer leaves: what the client saw done is in the file. A refused call
        // keeps nothing.
        nlohmann::json envelope;
        auto ended = store.transact([&] {
            envelope = answer(request, isForm);
            return envelope.value("code", -1) == EnvelopeCode::Ok;
        });
        if (ended == StateStore::Transaction::NotKept)
            envelope = Envelope::error(EnvelopeCode::ServerFault, kNotKeptMessage);
        else if (ended == StateStore::Transaction::NotRead)
            envelope = Envelope::error(EnvelopeCode::ServerFault, kServerFaultMessage);
        writeEnvelope(response, envelope);
    });
}

void DemoServer::Impl::servePicture(const httplib::Request& http, httplib::Response& response) const {
    if (options.logRequests) kit::log("demo server: GET " + http.path);
    PictureFolder::Refusal refusal{};
    auto picture = pictures.find(http.matches[1], &refusal);
    if (!picture) {
        response.status = refusal == PictureFolder::Refusal::OutsideFolder ? 403 : 404;
        return;
    }
    response.set_content(picture->bytes, picture->type);
}

void DemoServer::Impl::serveSitePage(const httplib::Request& http, httplib::Response& response) const {
    if (options.logRequests) kit::log("demo server: GET " + http.path);
    auto page = site.page(receivedFrom(http, http.path));
    response.status = page.status;
    response.set_content(page.html, "text/html; charset=utf-8");
}

void DemoServer::Impl::servePaymentNotice(const httplib::Request& http, httplib::Response& response,
                                          const httplib::ContentReader& body) {
    if (options.logRequests) kit::log(std::string("demo server: POST ") + PayService::kNoticePath);
    auto scripted = script.take(PayService::kNoticePath);
    auto notice = receivedFrom(http, PayService::kNoticePath);
    bool isForm = true;
    if (!readForm(http, body, notice, isForm)) return;
    respond(scripted, response, [&] {
        // A notice not taken is sent again by the wallet platform.
        std::string reply;
        if (!keep([&] {
                reply = pay.notice(notice.fields);
                return reply == PayService::kNoticeTaken;
            }))
            reply = PayService::kNoticeRefused;
        response.set_content(reply, "text/plain; charset=utf-8");
    });
}

nlohmann::json DemoServer::Impl::answer(const ReceivedRequest& request, bool isForm) {
    if (!isForm) return Envelope::error(EnvelopeCode::BadBody, kBadBodyMessage);
    auto route = routes.find(request.path);
    if (!route) return Envelope::error(EnvelopeCode::UnknownPath, kUnknownPathMessage);
    if (!signature.accepts(request.fields)) return Envelope::error(EnvelopeCode::BadSignature, "签名错误");
    // Public paths see the caller too, for answers that differ per customer.
    auto user = sessions.userFor(request.header("Token"), request.header("Uid"));
    if (!user && route->access == Access::LoggedIn)
        return Envelope::error(EnvelopeCode::SessionExpired, "登录已过期，请重新登录");
    Call call{request, user.value_or("")};
    if (auto listener = fieldListenerNow())
        call.fieldRead = [listener, &request](const std::string& name) { listener(request.path, name); };
    try {
        return route->handler(call);
    } catch (const CallError& refusal) {
        return Envelope::error(refusal.code(), refusal.what());
    }
}

bool DemoServer::Impl::waitUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(stopMutex);
    return !stopCondition.wait_for(lock, delay, [this] { return stopping; });
}

// The headers promise a body that never comes; the server then closes the connection.
static void dropConnection(httplib::Response& response) {
    response = httplib::Response();
    response.set_content_provider(1, kJsonType,
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

void DemoServer::Impl::respond(const std::optional<ScriptedAnswer>& scripted, httplib::Response& response,
                               const std::function<void()>& ownAnswer) {
    using Kind = ScriptedAnswer::Kind;
    if (scripted && !waitUnlessStopping(scripted->delay)) return;
    switch (scripted ? scripted->kind : Kind::Normal) {
        case Kind::Normal:
            ownAnswer();
            break;
        case Kind::Envelope:
            writeEnvelope(response, scripted->envelope);
            break;
        case Kind::RawBody:
            response.set_content(scripted->body, kJsonType);
            break;
        case Kind::HttpStatus:
            response.status = scripted->status;
            if (!scripted->body.empty()) response.set_content(scripted->body, kJsonType);
            break;
        case Kind::DropConnection:
            dropConnection(response);
            break;
        case Kind::LoseAnswer:
            ownAnswer();
            dropConnection(response);
            break;
    }
}

std::filesystem::path shippedDataDir() {
    return kit::ProgramFolder::path("share/quimbrel/server-data");
}

std::filesystem::path shippedPictureDir() {
    return kit::ProgramFolder::path("share/quimbrel/server-pictures");
}

// The data files and the salt are checked as the services are made (they throw: a server without its
// data is of no use); the state file and the uploads' folder are taken after.
kit::Result<std::unique_ptr<DemoServer::Impl>> DemoServer::makeImpl(DemoServerOptions options) {
    std::unique_ptr<Impl> impl;
    try {
        impl = std::make_unique<Impl>(std::move(options));
    } catch (const std::exception& failure) {
        return kit::Error(failure.what());
    }
    KIT_TRY(impl->open());
    return impl;
}

kit::Result<std::unique_ptr<DemoServer>> DemoServer::make(DemoServerOptions options) {
    auto impl = KIT_TRY(makeImpl(std::move(options)));
    return std::unique_ptr<DemoServer>(new DemoServer(std::move(impl)));
}

std::unique_ptr<DemoServer::Impl> DemoServer::makeImplOrThrow(DemoServerOptions options) {
    auto impl = makeImpl(std::move(options));
    if (!impl.ok()) throw std::runtime_error(impl.error().message);
    return std::move(impl).value();
}

DemoServer::DemoServer(DemoServerOptions options) : DemoServer(makeImplOrThrow(std::move(options))) {}

DemoServer::DemoServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->sessions.addRoutes(impl_->routes);
    impl_->cities.addRoutes(impl_->routes);
    impl_->addresses.addRoutes(impl_->routes);
    impl_->shops.addRoutes(impl_->routes);
    impl_->categories.addRoutes(impl_->routes);
    impl_->goods.addRoutes(impl_->routes);
    impl_->carts.addRoutes(impl_->routes);
    impl_->coupons.addRoutes(impl_->routes);
    impl_->orders.addRoutes(impl_->routes);
    impl_->pay.addRoutes(impl_->routes);
    impl_->ads.addRoutes(impl_->routes);
    impl_->messages.addRoutes(impl_->routes);
    impl_->joins.addRoutes(impl_->routes);
    impl_->setUpHttp();
}

DemoServer::~DemoServer() {
    stop();
}

kit::Result<void> DemoServer::start() {
    auto& impl = *impl_;
    if (impl.thread.joinable()) return {};
    {
        std::lock_guard lock(impl.stopMutex);
        impl.stopping = false;
    }
    // Started again after stop(), the server comes back where its clients know it.
    int port = impl.options.port != 0 ? impl.options.port : impl.port;
    errno = 0;
    if (port <= 0)
        impl.port = impl.http.bind_to_any_port(impl.options.host);
    else
        impl.port = impl.http.bind_to_port(impl.options.host, port) ? port : -1;
    if (impl.port <= 0)
        return kit::Error("cannot listen on " + impl.options.host + ":" + std::to_string(port) + ": " +
                          (errno ? std::strerror(errno) : "refused"));
    // The library listens with a backlog of 5; listening again on the bound socket widens it.
    ::listen(impl.listenSocket, kListenBacklog);
    impl.thread = std::thread([&impl] { impl.http.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    while (!impl.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

void DemoServer::stop() {
    auto& impl = *impl_;
    if (!impl.thread.joinable()) return;
    {
        std::lock_guard lock(impl.stopMutex);
        impl.stopping = true;
    }
    impl.stopCondition.notify_all();
    impl.http.stop();
    impl.thread.join();
}

int DemoServer::port() const {
    return impl_->port;
}

std::string DemoServer::baseUrl() const {
    return address() + kApiPrefix;
}

std::string DemoServer::address() const {
    return "http://" + impl_->options.host + ":" + std::to_string(impl_->port);
}

const std::string& DemoServer::salt() const {
    return impl_->signature.salt();
}

// The changes below come from the tests and the host, not from calls: one the state file could not
// keep is logged and undone, which is all they need to know.
void DemoServer::reset() {
    auto& impl = *impl_;
    (void)impl.keep([&impl] {
        impl.store.clear();
        return true;
    });
    impl.sessions.forgetCodes();
    impl.script.clear();
    impl.record.clear();
}

void DemoServer::addRoute(std::string path, Access access, RouteHandler handler) {
    impl_->routes.add(std::move(path), access, std::move(handler));
}

std::set<std::string> DemoServer::favouriteShopsOf(const std::string& userId) const {
    std::set<std::string> held;
    impl_->read([&] { held = impl_->shops.favouritesOf(userId); });
    return held;
}

std::vector<JoinApplication> DemoServer::joinApplicationsOf(const std::string& userId) const {
    std::vector<JoinApplication> applications;
    impl_->read([&] { applications = impl_->joins.applicationsOf(userId); });
    return applications;
}

const std::filesystem::path& DemoServer::uploadDir() const {
    return impl_->joins.uploadDir();
}

std::optional<std::string> DemoServer::lastCodeFor(const std::string& phone) const {
    return impl_->sessions.lastCodeFor(phone);
}

void DemoServer::setCodeListener(SessionService::CodeListener listener) {
    impl_->sessions.setCodeListener(std::move(listener));
}

void DemoServer::setFieldListener(FieldListener listener) {
    std::lock_guard lock(impl_->fieldListenerMutex);
    impl_->fieldListener = std::move(listener);
}

void DemoServer::expireSessions() {
    (void)impl_->keep([this] {
        impl_->sessions.expireSessions();
        return true;
    });
}

void DemoServer::advanceClock(std::chrono::seconds by) {
    impl_->clock.advance(by);
}

bool DemoServer::setOrderStatus(const std::string& userId, const std::string& orderNo, int status) {
    bool changed = false;
    bool kept = impl_->keep([&] { return changed = impl_->orders.setStatus(userId, orderNo, status); });
    return kept && changed;
}

void DemoServer::seedOrders(const std::string& userId, int count) {
    (void)impl_->keep([&] {
        impl_->orders.seedOrders(userId, count);
        return true;
    });
}

void DemoServer::setWalletPublicKey(std::string pem) {
    impl_->pay.setWalletPublicKey(std::move(pem));
}

void DemoServer::script(const std::string& path, const ScriptedAnswer& answer, int times) {
    impl_->script.add(path, answer, times);
}

std::vector<ReceivedRequest> DemoServer::requests() const {
    return impl_->record.all();
}

std::vector<ReceivedRequest> DemoServer::requestsTo(const std::string& path) const {
    return impl_->record.to(path);
}

void DemoServer::clearRequests() {
    impl_->record.clear();
}

std::size_t DemoServer::recordedBytes() const {
    return impl_->record.bytes();
}

}  // namespace demo
