#pragma once

// The plain phone screen the drawing benchmarks measure against: a window of 200 subtitle rows.
#include <memory>
#include <string>

#include "kit/base/Device.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace qbbench {

inline constexpr kit::Size kScreenSize{375, 667};
inline constexpr double kScreenScale = 2;
inline constexpr int kRowCount = 200;

class SnackRows : public kit::TableViewDataSource {
public:
    int numberOfRows(kit::TableView&, int) override { return kRowCount; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override {
        auto cell = table.dequeueReusableCell("row");
        cell->textLabel()->setText("Row " + std::to_string(indexPath.row + 1) + " 香辣牛肉干 Beef jerky");
        cell->detailTextLabel()->setText("¥" + std::to_string(12 + indexPath.row % 30) + ".50 · 库存充足");
        cell->setAccessoryType(kit::TableViewCellAccessory::DisclosureIndicator);
        return cell;
    }
};

// Sets the device to a 375 x 667 point screen at 2x.
inline void usePhoneScreen() {
    kit::Device::current().setScreenSize({kScreenSize.width, kScreenSize.height});
    kit::Device::current().setScale(kScreenScale);
}

struct TableScreen {
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::TableView> table;
    std::shared_ptr<SnackRows> rows = std::make_shared<SnackRows>();

    TableScreen() {
        usePhoneScreen();
        window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, kScreenSize});
        window->setBackgroundColor(kit::Color::whiteColor());
        table = kit::View::make<kit::TableView>(window->bounds(), kit::TableViewStyle::Plain);
        table->registerClass("row", [] {
            return std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle, "row");
        });
        table->setDataSource(rows);
        window->addSubview(table);
        window->setHidden(false);  // a hidden window draws nothing
        window->layoutIfNeeded();  // the table learns its content size
    }
};

}  // namespace qbbench
