#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "client/data/AnswerValue.h"
#include "client/data/CallResult.h"
#include "client/data/MultipartFormData.h"
#include "client/data/RecordReader.h"
#include "client/data/RequestFields.h"
#include "client/data/ServerCall.h"
#include "kit/net/HttpClient.h"

namespace qb {

using NetWorkBodyBlock = std::function<void(MultipartFormData& formData)>;
// The download's blocks: its end with the answer (status and headers; the body is in the file),
// its failure with the error (no answer, a status outside 200 to 299, or a file that could not be
// kept), and the fraction of the body read so far.
using NetWorkDownloadSuccessBlock = std::function<void(kit::RequestId task, const kit::HttpResult& answer)>;
using NetWorkFailureBlock = std::function<void(kit::RequestId task, const std::string& error)>;
using NetWorkProgressBlock = std::function<void(double fraction)>;

// How a call ended, before its answer is read into the caller's type.
using CallEndBlock = std::function<void(const CallResult<AnswerValue>& end)>;

// The single door to the chain's REST server: signs forms, shows the loading HUD, unwraps the answer
// envelope and acts on its codes (toasts, update alert, expired session), and broadcasts whether the
// network answered. What the customer sees of a call the client's views show (GatewayFeedback). An HTTP
// refusal (status 400 and up, but a proxy's 502 to 504) is an answer that refuses: shown as the server's
// error, not as a lost network. Callers give a call of the table and its request, and learn how the call
// ended from one typed result.
class NetWork {
public:
    // What learns how a call ended (not deduced, so that a lambda for an unread answer needs no type).
    template <typename Answer>
    using Done = std::type_identity_t<std::function<void(const CallResult<Answer>&)>>;

    // The shared HTTP session.
    static kit::HttpClient& shareInstance();
    // Sets the seven request headers from the session (launch, login, logout).
    static void upLoadUrlHead();
    static const kit::HttpHeaders& requestHeaders();
    // The full address of a call: the server address from the settings, api::kRestBase, then the path.
    static std::string requestAddress(const std::string& path);

    // A call of the table (ServerCalls.h) with its request; `done` learns how it ended, the answer
    // read into the entry's answer type where it arrives. Answers the running request, or nothing
    // when nothing was sent.
    template <typename Request, typename Answer>
    static std::optional<kit::RequestId> call(const Call<Request, Answer>& call,
                                              const std::type_identity_t<Request>& request,
                                              Done<Answer> done = nullptr) {
        return send(call.how, formOf(request), nullptr, endOf<Answer>(std::move(done)));
    }
    // The multipart call of the uploads: signed text fields, then the parts the body block appends;
    // made as the table says, as every call is.
    template <typename Request, typename Answer>
    static std::optional<kit::RequestId> upload(const Call<Request, Answer>& call,
                                                const std::type_identity_t<Request>& request,
                                                const NetWorkBodyBlock& constructingBodyWithBlock,
                                                Done<Answer> done) {
        return send(call.how, formOf(request), constructingBodyWithBlock, endOf<Answer>(std::move(done)));
    }

    // The "sign" field: MD5 of the canonical text of the fields followed by the salt.
    static std::string md5_signWithDic(const nlohmann::json& fields);
    // The canonical text of a dictionary or a list, with enclosing brackets when asked.
    static std::string signWithDic(const nlohmann::json& value, bool isBraces);

    // A plain POST of form fields to a full address (no session headers, no signature, no HUD) whose
    // body streams into a file beside `savedPath`, which replaces it once the whole body has come
    // with a status of 200 to 299; on a failure the file at `savedPath` stays as it was.
    static void downloadFileWithOption(const nlohmann::json& fields, const std::string& withInferface,
                                       const std::string& savedPath,
                                       const NetWorkDownloadSuccessBlock& downloadSuccess,
                                       const NetWorkFailureBlock& downloadFailure,
                                       const NetWorkProgressBlock& progress);

private:
    static std::optional<kit::RequestId> send(const ServerCall& call,
                                              const std::optional<nlohmann::json>& fields,
                                              const NetWorkBodyBlock& constructingBodyWithBlock,
                                              CallEndBlock ended);

    template <typename Answer>
    static CallEndBlock endOf(std::function<void(const CallResult<Answer>&)> done) {
        if (!done) return nullptr;
        return [done = std::move(done)](const CallResult<AnswerValue>& end) {
            if (auto* data = end.answer()) return done(CallResult<Answer>(readAnswer<Answer>(*data)));
            if (auto* refusal = end.refusal()) return done(CallResult<Answer>(*refusal));
            done(CallResult<Answer>(*end.noAnswer()));
        };
    }
};

}  // namespace qb
