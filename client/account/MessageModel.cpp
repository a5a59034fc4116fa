#include "client/account/MessageModel.h"

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

const kit::Color kTextGrey = kit::Color::rgb255(149, 149, 149);

std::string textOf(const nlohmann::json& dictionary, const char* key) {
    const auto& value = ServerValue::member(dictionary, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

double textHeight(const std::string& content) {
    kit::TextLayoutOptions options;
    options.maxWidth = kit::Screen::main().bounds().width() - MessageModel::kTextInset;
    return kit::measureText(content, kit::Font::systemFont(MessageModel::kFontSize), options).height;
}

}  // namespace

double MessageModel::expandedHeight(double textHeight) {
    return textHeight > kFittingTextHeight ? textHeight + kRowChrome : kCollapsedHeight;
}

std::shared_ptr<MessageModel> MessageModel::initWithNSDictionary(const nlohmann::json& dictionary) {
    auto model = std::make_shared<MessageModel>();
    model->messageid = textOf(dictionary, "messageid");
    model->title = textOf(dictionary, "title");
    model->content = textOf(dictionary, "content");
    model->sendtime = textOf(dictionary, "sendtime");
    model->sendtype = textOf(dictionary, "sendtype");
    model->messagetype = textOf(dictionary, "messagetype");
    model->userid = textOf(dictionary, "userid");
    model->isread = textOf(dictionary, "isread");
    kit::TextAttributes look;
    look.font = kit::Font::systemFont(kFontSize);
    look.foregroundColor = kTextGrey;
    model->attributeString_ = kit::AttributedString(model->content, look);
    model->height_ = expandedHeight(textHeight(model->content));
    return model;
}

}  // namespace qb
