#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/gfx/AttributedString.h"

namespace qb {

// One message of api::kMessageList. The shown text and the height of the expanded row are worked
// out once, when the message is built.
class MessageModel {
public:
    static constexpr double kFontSize = 14;
    static constexpr double kCollapsedHeight = 140;
    // Texts no higher than this fit the collapsed row.
    static constexpr double kFittingTextHeight = 55;
    // Head, margins and the gap under the row around the text.
    static constexpr double kRowChrome = 85;
    // The text's margins within the screen width.
    static constexpr double kTextInset = 30;

    // The expanded row's height for a text of that height: a text that fits keeps the collapsed row.
    static double expandedHeight(double textHeight);

    // A key missing, null or not a text reads as "".
    static std::shared_ptr<MessageModel> initWithNSDictionary(const AnswerValue& dictionary);

    std::string messageid;
    std::string title;
    std::string content;
    std::string sendtime;
    std::string sendtype;
    std::string messagetype;
    std::string userid;
    std::string isread;

    const kit::AttributedString& attributeString() const { return attributeString_; }
    // The row height while expanded.
    double height() const { return height_; }
    bool isDisplayAll() const { return displayAll_; }
    void setDisplayAll(bool displayAll) { displayAll_ = displayAll; }

    static const RecordFields<MessageModel> kFields;

private:
    kit::AttributedString attributeString_;
    double height_ = kCollapsedHeight;
    bool displayAll_ = false;
};

// A message of a list answer is made by its own reader, which works out what the row shows.
inline void readInto(std::shared_ptr<MessageModel>& member, const AnswerValue& value) {
    member = MessageModel::initWithNSDictionary(value);
}

}  // namespace qb
