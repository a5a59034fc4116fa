#include "client/account/JoinModel.h"

#include "client/ui/StringHeight.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kSideMargins = 50;
constexpr double kTitleRoom = 55;

// Read once: the rows keep the width they were measured at for the whole run.
double joinScreenWidth() {
    static const double kWidth = kit::Screen::main().bounds().width();
    return kWidth;
}

}  // namespace

std::shared_ptr<JoinModel> JoinModel::initWithTitle(std::string title, std::string content) {
    auto model = std::make_shared<JoinModel>();
    model->title_ = std::move(title);
    model->content_ = std::move(content);
    model->cellHeight_ = calculateCellHeightWithContent(model->content_);
    return model;
}

double JoinModel::calculateCellHeightWithContent(const std::string& content) {
    return heightWithLabelFont(content, kit::Font::systemFont(kContentFontSize),
                               joinScreenWidth() - kSideMargins) +
           kTitleRoom;
}

}  // namespace qb
