/*
 * Shows one gallery row's number: the title reads "Row N", and a centred bold 24-point label sits
 * 40 points from the top, stretching with the view's width.
 */
#include "sim/GalleryRowPage.h"

#include "kit/ui/Label.h"

namespace sim {

GalleryRowPage::GalleryRowPage(int number) : number_(number) {
    setTitle("Row " + std::to_string(number));
}

void GalleryRowPage::viewDidLoad() {
    auto& page = *view();
    page.setBackgroundColor(kit::Color::whiteColor());
    auto label = kit::View::make<kit::Label>(kit::Rect{0, 40, page.bounds().width(), 40});
    label->setText("This is row " + std::to_string(number_));
    label->setFont(kit::Font::boldSystemFont(24));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setAutoresizingMask(kit::FlexibleWidth);
    page.addSubview(label);
}

}  // namespace sim
