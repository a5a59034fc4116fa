/*
 * Reads join.json once into the open-kinds config, the photo size cap and, for each application
 * path, its required fields and photo part names, then serves one route per path. apply checks the
 * fields, checkPhotos vets every uploaded part before any id is taken, and storePhotos writes the
 * files before the application is inserted as a JSON record under a fresh store id. The photo
 * folder is built from uploadDir_, which setUploadDir sets; left empty, the folder is the relative
 * join/<id>.
 */
#include "server/JoinService.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "kit/base/FileManager.h"
#include "server/Call.h"
#include "server/DataFile.h"
#include "server/Envelope.h"

namespace demo {

namespace {

// The refusal texts of the application routes, carried by CallError.
constexpr const char* kMissingField = "请填写完整信息";
constexpr const char* kUnknownPart = "不支持的图片";
constexpr const char* kNotJpeg = "图片格式错误";
constexpr const char* kTooLarge = "图片过大";
constexpr const char* kNotStored = "图片保存失败";

// A JPEG file opens with the bytes FF D8 FF; more than three bytes are required, so a bare
// three-byte header is refused.
bool isJpeg(const std::string& bytes) {
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

// The photos are of identity cards and licences: the folders that hold them are the owner's alone.
kit::Result<void> makePrivateFolder(const std::filesystem::path& folder) {
    KIT_TRY(kit::FileManager::createDirectories(folder));
    std::error_code error;
    // Set on `folder` itself whether it was just made or already there: owner_all replaces its
    // whole mode, so group and others lose every access.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (error) return kit::Error::from(error);
    return {};
}

std::vector<std::string> texts(const nlohmann::json& list) {
    std::vector<std::string> result;
    // get<std::string> throws on any item that is not a JSON string, so a bad form list makes the
    // constructor throw.
    for (const auto& item : list) result.push_back(item.get<std::string>());
    return result;
}

}  // namespace

// Lets nlohmann convert a JoinApplication to and from an object with the keys id, path, fields and
// photos.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(JoinApplication, id, path, fields, photos)

JoinService::JoinService(const std::filesystem::path& dataDir, StateStore& store) : store_(store) {
    auto data = DataFile::sharedObject(dataDir / "join.json");
    // Missing keys fall back: no config answers {}, and no cap gives 0, which refuses every photo
    // in checkPhotos because any JPEG passing isJpeg is larger.
    config_ = data->value("config", nlohmann::json::object());
    maxPhotoBytes_ = data->value("max_photo_bytes", std::size_t{0});
    auto forms = data->value("forms", nlohmann::json::object());
    // Each key of forms is a route path; its required and photos lists become that path's Form.
    for (const auto& [path, form] : forms.items())
        forms_[path] = {texts(form.value("required", nlohmann::json::array())),
                        texts(form.value("photos", nlohmann::json::array()))};
    // Registers the join_applications table, its JSON column application and the id at /id; the
    // callback only tries the conversion to JoinApplication, so a stored record that no longer
    // converts throws.
    store_.readRecordsWith(
        {"join_applications", "application", {{"id", "/id"}}, [](const nlohmann::json& stored) {
             (void)stored.get<JoinApplication>();
         }});
}

kit::Result<void> JoinService::setUploadDir(std::filesystem::path uploadDir) {
    uploadDir_ = std::move(uploadDir);
    // The root is made and locked down before its join folder; the first failure returns with the
    // folder's path as prefix, and uploadDir_ stays set even then.
    for (const auto& folder : {uploadDir_, uploadDir_ / "join"})
        if (auto made = makePrivateFolder(folder); !made.ok())
            return made.error().prefixed("join uploads " + folder.string() + ": ");
    return {};
}

void JoinService::addRoutes(RouteTable& routes) {
    routes.add("join/config", Access::LoggedIn, [this](const Call&) { return Envelope::ok(config_); });
    for (const auto& [path, form] : forms_)
        routes.add(path, Access::LoggedIn,
                   [this, form = form](const Call& call) { return apply(call, form); });
}

std::vector<JoinApplication> JoinService::applicationsOf(const std::string& userId) {
    std::vector<JoinApplication> applications;
    // Rows come back in id order, the order the applications took their ids.
    auto rows =
        store_.query("SELECT application FROM join_applications WHERE user_id = ?1 ORDER BY id", userId);
    while (rows.next()) applications.push_back(rows.json(0).get<JoinApplication>());
    return applications;
}

nlohmann::json JoinService::apply(const Call& call, const Form& form) {
    // Required keys are checked in the form's order for an empty value only; the first empty one
    // refuses the call.
    for (const auto& key : form.required)
        if (call.field(key).empty()) throw CallError(EnvelopeCode::BadField, kMissingField);
    // All photos are vetted before an id is taken or a file written, so a refused photo leaves
    // nothing behind.
    checkPhotos(call, form);
    JoinApplication application;
    // The id is taken before the photos are stored because it names their folder.
    application.id = store_.nextId("join applications");
    application.path = call.request.path;
    application.fields = call.allFields();
    application.fields.erase("sign");
    application.photos = storePhotos(call, application.id);
    store_
        .query("INSERT INTO join_applications (id, user_id, application) VALUES (?1, ?2, ?3)", application.id,
               call.userId, nlohmann::json(application))
        .run();
    return Envelope::ok({{"msg", "ok"}});
}

// Each part needs one of the form's photo names, that name at most once, JPEG content and no more
// than maxPhotoBytes_ bytes. Example: two parts under the same listed name: the second fails
// seen.insert and is refused as unknown.
void JoinService::checkPhotos(const Call& call, const Form& form) const {
    std::set<std::string> seen;
    for (const auto& file : call.request.files) {
        bool known = std::find(form.photos.begin(), form.photos.end(), file.fieldName) != form.photos.end();
        if (!known || !seen.insert(file.fieldName).second)
            throw CallError(EnvelopeCode::BadField, kUnknownPart);
        if (!isJpeg(file.content)) throw CallError(EnvelopeCode::BadField, kNotJpeg);
        if (file.content.size() > maxPhotoBytes_) throw CallError(EnvelopeCode::BadField, kTooLarge);
    }
}

std::map<std::string, std::filesystem::path> JoinService::storePhotos(const Call& call, long long id) const {
    std::map<std::string, std::filesystem::path> stored;
    auto folder = uploadDir_ / "join" / std::to_string(id);
    // The folder is made only when the call carries parts, so an application without photos makes
    // no folder and gets an empty map.
    if (!call.request.files.empty() && !makePrivateFolder(folder).ok())
        throw CallError(EnvelopeCode::ServerFault, kNotStored);
    for (const auto& file : call.request.files) {
        // The part name was checked against the kind's list: it is one of our own names.
        auto path = folder / (file.fieldName + ".jpg");
        if (!kit::FileManager::writeAtomically(path, file.content).ok())
            throw CallError(EnvelopeCode::ServerFault, kNotStored);
        stored[file.fieldName] = path;
    }
    return stored;
}

}  // namespace demo
