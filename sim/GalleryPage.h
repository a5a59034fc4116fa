#pragma once

#include <memory>

#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"

namespace sim {

// The gallery's first page: a text field, two buttons, a status line and a table of rows that
// each open a page of their own.
class GalleryPage : public kit::ViewController,
                    public kit::TableViewDataSource,
                    public kit::TableViewDelegate {
public:
    static constexpr int kRowCount = 200;

    GalleryPage();

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<kit::Button> addButton(const std::string& title, const kit::Rect& frame);
    void showAlert();
    void setStatus(const std::string& text) { status_->setText(text); }

    std::shared_ptr<kit::TextField> field_;
    std::shared_ptr<kit::Label> status_;
    std::shared_ptr<kit::TableView> table_;
    int taps_ = 0;
};

}  // namespace sim
