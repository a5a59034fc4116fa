#include "client/data/NetWork.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "client/data/AppSettings.h"
#include "client/data/GatewayAnswer.h"
#include "client/data/GatewayFeedback.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerPaths.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "kit/base/Bundle.h"
#include "kit/base/Digest.h"
#include "kit/base/FileManager.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/Object.h"
#include "kit/base/RunLoop.h"

namespace qb {

namespace {

constexpr double kTimeout = 20.0;

kit::HttpHeaders& sessionHeaders() {
    static kit::HttpHeaders headers;
    return headers;
}

template <typename Event>
void post() {
    kit::NotificationCenter::defaultCenter().post(Event{});
}

// What the customer sees of the calls, shown by the client's views above this layer; nothing in a
// program without them.
GatewayFeedback& feedback() {
    static const std::shared_ptr<GatewayFeedback> shown = [] {
        auto views = std::dynamic_pointer_cast<GatewayFeedback>(kit::makeObject(kGatewayFeedbackClass));
        return views ? views : std::make_shared<GatewayFeedback>();
    }();
    return *shown;
}

const char* const kRefusedText = "服务器拒绝了请求(%d)";

// How a call ended, for the customer: the server answered; it refused (an HTTP status of 400 and
// up: the network works, and calling again gets the same); or no answer came, so calling again
// may help (a transport failure, the time-out, or a proxy saying the server was not reached).
enum class Outcome { Answer, Refusal, NoAnswer };

Outcome outcomeOf(const kit::HttpResult& result) {
    if (!result.isAnswer()) return Outcome::NoAnswer;
    int status = result.status;
    if (status >= 200 && status <= 299) return Outcome::Answer;
    if (status == 502 || status == 503 || status == 504) return Outcome::NoAnswer;
    return status >= 400 ? Outcome::Refusal : Outcome::NoAnswer;
}

std::string describeFailure(const kit::HttpResult& result) {
    if (result.isAnswer()) return kit::format("HTTP status %d", result.status);
    return result.failureText;
}

// The form sends every field (empty and null ones too) as text.
kit::HttpRequest::Fields formFields(const nlohmann::json& parameters) {
    kit::HttpRequest::Fields fields;
    if (!parameters.is_object()) return fields;
    for (auto& [key, value] : parameters.items()) fields.emplace_back(key, ServerValue::text(value));
    return fields;
}

kit::HttpRequest::Fields signedFields(const std::optional<nlohmann::json>& parameters) {
    if (!parameters) return {};
    auto fields = formFields(*parameters);
    fields.emplace_back("sign", NetWork::md5_signWithDic(*parameters));
    return fields;
}

// The session's time-out and headers, as every call carries them.
kit::HttpRequest withSessionSettings(kit::HttpRequest request) {
    request.timeout = kTimeout;
    request.headers = NetWork::requestHeaders();
    return request;
}

Refusal refusalOf(const GatewayAnswer& answer) {
    return {answer.code, answer.message()};
}

void showUpdateAlert(const GatewayAnswer& answer) {
    auto message = answer.message();
    if (message.empty()) return;
    auto& user = User::shareInstance();
    user.setUrlString(answer.data["app_url"].text());
    feedback().showUpdateAlert(message);
}

void showErrorToast(const GatewayAnswer& answer) {
    auto message = answer.message();
    if (message.empty()) return;
    feedback().showRefusal(message);
}

// Acts on the envelope's code: the error toast, the update alert, the expired session; nothing more
// for code 0, with or without a payload.
void actOn(const GatewayAnswer& answer) {
    post<RefreshEnded>();
    switch (answer.kind) {
        case GatewayAnswer::Kind::Payload:
        case GatewayAnswer::Kind::Empty:
        case GatewayAnswer::Kind::Unreadable:
            break;
        case GatewayAnswer::Kind::SessionExpired:
            post<LoginNeeded>();
            User::shareInstance().logOut();
            break;
        case GatewayAnswer::Kind::UpdateRequired:
            showUpdateAlert(answer);
            break;
        case GatewayAnswer::Kind::Refused:
            showErrorToast(answer);
            break;
    }
}

// Whether a refusal's body says what went wrong: an expired session, an update, an error message.
bool explainsItself(const GatewayAnswer& answer) {
    switch (answer.kind) {
        case GatewayAnswer::Kind::SessionExpired:
        case GatewayAnswer::Kind::UpdateRequired:
            return true;
        case GatewayAnswer::Kind::Refused:
            return !answer.message().empty();
        default:
            return false;  // unreadable, or a success code under a refusing status
    }
}

// A refusal is acted on as its envelope says when it says why, else shown with its status.
Refusal actOnRefusal(const kit::HttpResult& result) {
    auto answer = GatewayAnswer::unwrap(result.body);
    if (explainsItself(answer)) {
        actOn(answer);
        return refusalOf(answer);
    }
    post<RefreshEnded>();
    feedback().showRefusal(kit::format(kRefusedText, result.status));
    return {result.status, ""};
}

// Acts on an answer and tells the caller how the call ended: with the payload of code 0, or refused.
void endWithAnswer(const kit::HttpResult& result, const CallEndBlock& ended) {
    auto answer = GatewayAnswer::unwrap(result.body);
    actOn(answer);
    if (!ended) return;
    if (answer.kind == GatewayAnswer::Kind::Payload) return ended(answer.data);
    ended(refusalOf(answer));
}

// Acts on how a call ended as every call does, then tells the caller.
void endCall(const kit::HttpResult& result, Outcome outcome, const CallEndBlock& ended) {
    switch (outcome) {
        case Outcome::Answer:
            return endWithAnswer(result, ended);
        case Outcome::Refusal: {
            auto refusal = actOnRefusal(result);
            if (ended) ended(std::move(refusal));
            return;
        }
        case Outcome::NoAnswer:
            if (ended) ended(NoAnswer{describeFailure(result)});
            return;
    }
}

// Sends a request with the loading HUD and the network broadcasts, and handles its answer or failure.
kit::RequestId sendWithHUD(kit::HttpRequest request, CallEndBlock ended) {
    auto& shown = feedback();
    shown.showActivityForAWhile();
    auto hideLoading = shown.showLoading();
    return NetWork::shareInstance().send(
        withSessionSettings(std::move(request)),
        [hideLoading, ended = std::move(ended)](const kit::HttpResult& result) {
            if (hideLoading) hideLoading();
            auto outcome = outcomeOf(result);
            if (outcome == Outcome::NoAnswer) {
                kit::log(kit::format("request failed: %@", describeFailure(result)));
                post<NetWorkNotWork>();
            } else {
                post<NetWorkWorks>();
            }
            endCall(result, outcome, ended);
        });
}

// Sends a request in the background: no HUD, no broadcasts; the envelope is still acted on.
kit::RequestId sendQuietly(kit::HttpRequest request, CallEndBlock ended) {
    return NetWork::shareInstance().send(withSessionSettings(std::move(request)),
                                         [ended = std::move(ended)](const kit::HttpResult& result) {
                                             feedback().hideActivity();
                                             endCall(result, outcomeOf(result), ended);
                                         });
}

// A call that changes a cart marks it for reloading again when it ends, however it ends: a reload
// while the call was on its way may have shown the cart from before the change, and a call without
// an answer may have changed it all the same.
CallEndBlock markingTheCartAtTheEnd(CallEndBlock ended) {
    return [ended = std::move(ended)](const CallResult<AnswerValue>& end) {
        User::shareInstance().setIsRefresh(true);
        if (ended) ended(end);
    };
}

// The multipart form of an upload: the signed text fields, then the parts the body block appends.
kit::HttpRequest multipartRequest(const char* path, const std::optional<nlohmann::json>& fields,
                                  const NetWorkBodyBlock& appendParts) {
    MultipartFormData form;
    for (auto& [name, value] : signedFields(fields)) form.appendPartWithFormData(name, value);
    appendParts(form);
    return kit::HttpRequest::postMultipart(NetWork::requestAddress(path), form.parts());
}

void appendCanonicalValue(std::string& out, const nlohmann::json& value) {
    if (value.is_object() || value.is_array())
        out += NetWork::signWithDic(value, true);
    else
        out += ServerValue::text(value);
}

// The downloaded body replaces the file at `savedPath` only when it came whole in an answer; else
// the reason. Whatever is not kept goes: a temporary the transport removed already is no fault.
kit::Result<void> keepDownload(const kit::HttpResult& result, const kit::FileManager::Path& temporary,
                               const std::string& savedPath) {
    if (outcomeOf(result) != Outcome::Answer) {
        (void)kit::FileManager::remove(temporary);
        return kit::Error(describeFailure(result));
    }
    auto moved = kit::FileManager::move(temporary, savedPath);
    if (!moved.ok()) (void)kit::FileManager::remove(temporary);
    return moved;
}

void reportDownloadFailure(const NetWorkFailureBlock& downloadFailure, kit::RequestId task,
                           const std::string& error) {
    kit::log("下载失败");
    if (downloadFailure) downloadFailure(task, error);
}

bool isLeftOutOfSignature(const nlohmann::json& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

}  // namespace

kit::HttpClient& NetWork::shareInstance() {
    return kit::HttpClient::shared();
}

void NetWork::upLoadUrlHead() {
    auto& user = User::shareInstance();
    bool hasToken = user.token().has_value();
    kit::HttpHeaders headers;
    headers.add("Accept-Encoding", "gzip");
    headers.add("Client-Version", kit::Bundle::main().infoString("CFBundleShortVersionString"));
    headers.add("Lang", "cn");
    headers.add("Os", "iOS");
    headers.add("Utype", "1");
    headers.add("Token", user.token().value_or(""));
    headers.add("Uid", hasToken ? user.user_id() : "");
    sessionHeaders() = std::move(headers);
}

const kit::HttpHeaders& NetWork::requestHeaders() {
    return sessionHeaders();
}

std::string NetWork::requestAddress(const std::string& path) {
    std::string base = AppSettings().serverBase();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + api::kRestBase + "/" + path;
}

std::optional<kit::RequestId> NetWork::send(const ServerCall& call,
                                            const std::optional<nlohmann::json>& fields,
                                            const NetWorkBodyBlock& constructingBodyWithBlock,
                                            CallEndBlock ended) {
    if (!call.sent) return std::nullopt;
    auto request = constructingBodyWithBlock
                       ? multipartRequest(call.path, fields, constructingBodyWithBlock)
                       : kit::HttpRequest::postForm(requestAddress(call.path), signedFields(fields));
    if (!call.resendable) request.resend = kit::HttpRequest::Resend::Never;
    if (call.feedback == CallFeedback::Quiet) return sendQuietly(std::move(request), std::move(ended));
    if (call.reloadsCart) {
        User::shareInstance().setIsRefresh(true);
        ended = markingTheCartAtTheEnd(std::move(ended));
    }
    return sendWithHUD(std::move(request), std::move(ended));
}

std::string NetWork::signWithDic(const nlohmann::json& value, bool isBraces) {
    std::string text;
    if (value.is_object()) {
        std::vector<std::string> keys;
        for (auto& [key, entry] : value.items())
            if (!isLeftOutOfSignature(entry)) keys.push_back(key);
        std::sort(keys.begin(), keys.end());  // byte order: "Z" < "_" < "a"
        for (auto& key : keys) {
            text += key + "=";
            appendCanonicalValue(text, value[key]);
            text += "&";
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            if (element.is_null()) continue;
            appendCanonicalValue(text, element);
            text += "&";
        }
    }
    if (!text.empty()) text.pop_back();
    if (!isBraces) return text;
    return value.is_array() ? "(" + text + ")" : "{" + text + "}";
}

std::string NetWork::md5_signWithDic(const nlohmann::json& fields) {
    return kit::md5Hex(signWithDic(fields, false) + AppSettings().signSalt());
}

void NetWork::downloadFileWithOption(const nlohmann::json& fields, const std::string& withInferface,
                                     const std::string& savedPath,
                                     const NetWorkDownloadSuccessBlock& downloadSuccess,
                                     const NetWorkFailureBlock& downloadFailure,
                                     const NetWorkProgressBlock& progress) {
    auto temporary = kit::FileManager::makeTemporaryFileBeside(savedPath);
    if (!temporary.ok()) {
        // Told later on the main loop, as the end of anything sent is.
        kit::RunLoop::main().post([downloadFailure, error = temporary.error().message] {
            reportDownloadFailure(downloadFailure, 0, error);
        });
        return;
    }
    auto request = kit::HttpRequest::postForm(withInferface, formFields(fields));
    request.bodyFile = temporary.value().string();
    shareInstance().send(
        request,
        [downloadSuccess, downloadFailure, temporary = temporary.value(),
         savedPath](const kit::HttpResult& result) {
            auto kept = keepDownload(result, temporary, savedPath);
            if (!kept.ok())
                return reportDownloadFailure(downloadFailure, result.request, kept.error().message);
            kit::log("下载成功");
            if (downloadSuccess) downloadSuccess(result.request, result);
        },
        [progress](std::int64_t received, std::int64_t expected) {
            if (expected <= 0) return;  // no fraction of a length not announced
            double fraction = double(received) / double(expected);
            kit::log(kit::format("download：%f", fraction));
            if (progress) progress(fraction);
        });
}

}  // namespace qb
