/*
 * Lays out the gallery's first page in fixed frames from the top down and serves its table: 200
 * rows that reuse one subtitle cell kind, each pushing a numbered page when chosen. The page is
 * the table's data source and its delegate, and both the button handlers and the alert's actions
 * report to the one status label.
 */
#include "sim/GalleryPage.h"

#include "kit/ui/Alert.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "sim/GalleryRowPage.h"

namespace sim {

namespace {
constexpr double kMargin = 15;
const char* const kCellIdentifier = "row";
}  // namespace

GalleryPage::GalleryPage() {
    setTitle("Gallery");
}

void GalleryPage::viewDidLoad() {
    auto& page = *view();
    page.setBackgroundColor(kit::Color::whiteColor());
    // Content width inside a 15-point margin on each side: on a view 320 points wide that is 290.
    double width = page.bounds().width() - 2 * kMargin;

    auto heading = kit::View::make<kit::Label>(kit::Rect{kMargin, 10, width, 21});
    heading->setText("Kit controls 控件");
    heading->setFont(kit::Font::boldSystemFont(17));
    page.addSubview(heading);

    field_ = kit::View::make<kit::TextField>(kit::Rect{kMargin, 40, width, 32});
    field_->setPlaceholder("Type here");
    field_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
    field_->setAutoresizingMask(kit::FlexibleWidth);
    page.addSubview(field_);

    // Two buttons side by side with one margin between them: for a width of 290, each is 137.5
    // wide and the second starts at 15 + 15 + 137.5 = 167.5.
    double half = (width - kMargin) / 2;
    addButton("Tap me", {kMargin, 82, half, 36})
        ->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            ++taps_;
            // taps_ counts every tap since the page loaded; the word stays singular only for the
            // first.
            setStatus("Tapped " + std::to_string(taps_) + (taps_ == 1 ? " time" : " times"));
        });
    addButton("Show alert", {2 * kMargin + half, 82, half, 36})
        ->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { showAlert(); });

    status_ = kit::View::make<kit::Label>(kit::Rect{kMargin, 126, width, 21});
    status_->setTextColor(kit::Color::darkGray());
    setStatus("Nothing tapped yet");
    page.addSubview(status_);

    // The table starts just below the status label, which ends at 126 + 21 = 147, and stretches
    // with the view in both directions.
    double top = 155;
    table_ = kit::View::make<kit::TableView>(
        kit::Rect{0, top, page.bounds().width(), page.bounds().height() - top}, kit::TableViewStyle::Plain);
    table_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    table_->registerClass(kCellIdentifier, [] {
        return std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle, kCellIdentifier);
    });
    // The page itself answers the table's row questions and handles its selections.
    table_->setDataSource(sharedAs<kit::TableViewDataSource>());
    table_->setDelegate(sharedAs<kit::TableViewDelegate>());
    page.addSubview(table_);
}

std::shared_ptr<kit::Button> GalleryPage::addButton(const std::string& title, const kit::Rect& frame) {
    auto button = kit::View::make<kit::Button>(frame, kit::ButtonType::System);
    button->setTitle(title);
    button->layer().cornerRadius = 6;
    button->layer().borderWidth = 1;
    button->layer().borderColor = kit::Color::rgb255(0, 122, 255);
    view()->addSubview(button);
    return button;
}

void GalleryPage::showAlert() {
    auto alert = kit::View::make<kit::Alert>("Gallery", "An alert from the gallery");
    // The alert may outlive the page: its buttons hold the page weakly.
    auto report = [self = weakAs<GalleryPage>()](std::string title) {
        return [self, title = std::move(title)] {
            if (auto page = self.lock()) page->setStatus("Alert: " + title);
        };
    };
    alert->addCancelButton("Cancel", report("Cancel"));
    alert->addButton("OK", report("OK"));
    alert->show();
}

int GalleryPage::numberOfRows(kit::TableView&, int) {
    return kRowCount;
}

std::shared_ptr<kit::TableViewCell> GalleryPage::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    // Rows are numbered from one for display, so index 0 reads "Row 1".
    int number = indexPath.row + 1;
    cell->textLabel()->setText("Row " + std::to_string(number));
    cell->detailTextLabel()->setText("Snack no. " + std::to_string(number) + " 零食");
    cell->setAccessoryType(kit::TableViewCellAccessory::DisclosureIndicator);
    return cell;
}

void GalleryPage::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    // The highlight is cleared with animation first; with no navigation controller, a tap only
    // deselects the row.
    table.deselectRow(indexPath, true);
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<GalleryRowPage>(indexPath.row + 1), true);
}

}  // namespace sim
