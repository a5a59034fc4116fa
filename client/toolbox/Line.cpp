/*
 * Adds, hides and colours a cell's head and foot separators. Each is found by its tag, so a reused
 * cell gets its existing line back rather than a second one.
 */
#include "client/toolbox/Line.h"

#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kLineHeight = 0.5;
constexpr double kHeadLineY = 0.5;
constexpr double kFootLineY = 50;

void showLine(kit::TableViewCell& cell, int tag, double y) {
    if (auto line = cell.viewWithTag(tag)) {
        line->setHidden(false);
        return;
    }
    // The width is the main screen's at creation and is not updated afterwards.
    auto line =
        std::make_shared<kit::View>(kit::Rect(0, y, kit::Screen::main().bounds().width(), kLineHeight));
    // The tag is how later show, hide and colour calls find this line.
    line->setTag(tag);
    cell.addSubview(line);
}

void hideLine(kit::TableViewCell& cell, int tag) {
    // Hiding keeps the view in the cell, so a later add only unhides it.
    if (auto line = cell.viewWithTag(tag)) line->setHidden(true);
}

}  // namespace

void addHeadLine(kit::TableViewCell& cell) {
    showLine(cell, kHeadLineTag, kHeadLineY);
}

void addFootLine(kit::TableViewCell& cell) {
    showLine(cell, kFootLineTag, kFootLineY);
}

void deleteHeadLine(kit::TableViewCell& cell) {
    hideLine(cell, kHeadLineTag);
}

void deleteFootLine(kit::TableViewCell& cell) {
    hideLine(cell, kFootLineTag);
}

void setLineColor(kit::TableViewCell& cell, const kit::Color& color) {
    for (int tag : {kHeadLineTag, kFootLineTag})
        if (auto line = cell.viewWithTag(tag)) line->setBackgroundColor(color);
}

}  // namespace qb
