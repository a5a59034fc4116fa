#pragma once

#include <memory>
#include <string>

namespace qb {

// One brand row of the join page: its heading and text, and its height when open.
class JoinModel {
public:
    static constexpr double kContentFontSize = 13;

    // A closed row whose open height is measured once.
    static std::shared_ptr<JoinModel> initWithTitle(std::string title, std::string content);
    // The text's height in the system font of 13 at the screen's width less 50, plus 55.
    static double calculateCellHeightWithContent(const std::string& content);

    const std::string& title() const { return title_; }
    const std::string& content() const { return content_; }
    double cellHeight() const { return cellHeight_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

private:
    std::string title_;
    std::string content_;
    double cellHeight_ = 0;
    bool selected_ = false;
};

}  // namespace qb
