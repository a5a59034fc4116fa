/*
 * Builds a message from an answer value. Each of the eight keys is read as text only. The content
 * is then styled in grey at the message font and measured against the screen width, which fixes
 * the expanded row's height. The height is set only here, so a later change to content leaves it
 * as it was.
 */
#include "client/account/MessageModel.h"

#include "client/data/ValueShape.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

const kit::Color kContentGrey = kit::Color::rgb255(149, 149, 149);

// The keys are copied as texts: a value of any other kind reads as the empty text.
template <std::string MessageModel::*Member>
RecordField<MessageModel> textOnly(std::string_view key) {
    // Starts from the usual field reader for the member and replaces its read and shape. A number
    // or any other kind under the key gives "" rather than a converted value.
    auto field = recordField<Member, MessageModel>(key);
    field.read = [](MessageModel& model, const AnswerValue& value) {
        model.*Member = value.isText() ? value.text() : std::string();
    };
    field.shape = [] { return ValueShape{ValueShape::Kind::TextOnly}; };
    return field;
}

double textHeight(const std::string& content) {
    kit::TextLayoutOptions options;
    // The text wraps at the screen width less the margins. For example, a 375-wide screen measures
    // at 345.
    options.maxWidth = kit::Screen::main().bounds().width() - MessageModel::kTextInset;
    return kit::measureText(content, kit::Font::systemFont(MessageModel::kFontSize), options).height;
}

}  // namespace

double MessageModel::expandedHeight(double textHeight) {
    // Example: a 40-high text fits (no more than 55) and keeps 140. A 120-high text gives 120 + 85
    // = 205, and a 56-high text gives 141.
    return textHeight > kFittingTextHeight ? textHeight + kRowChrome : kCollapsedHeight;
}

const RecordFields<MessageModel> MessageModel::kFields{
    textOnly<&MessageModel::messageid>("messageid"), textOnly<&MessageModel::title>("title"),
    textOnly<&MessageModel::content>("content"),     textOnly<&MessageModel::sendtime>("sendtime"),
    textOnly<&MessageModel::sendtype>("sendtype"),   textOnly<&MessageModel::messagetype>("messagetype"),
    textOnly<&MessageModel::userid>("userid"),       textOnly<&MessageModel::isread>("isread"),
};

std::shared_ptr<MessageModel> MessageModel::initWithNSDictionary(const AnswerValue& dictionary) {
    // The fields are read first because both the styled text and the height below depend on
    // content.
    auto model = readShared<MessageModel>(dictionary);
    kit::TextAttributes look;
    look.font = kit::Font::systemFont(kFontSize);
    look.foregroundColor = kContentGrey;
    model->attributeString_ = kit::AttributedString(model->content, look);
    model->height_ = expandedHeight(textHeight(model->content));
    return model;
}

}  // namespace qb
