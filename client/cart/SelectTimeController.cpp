/*
 * Before each appearance, puts the chooser and the date sheet on the page if they still exist, and
 * sets the chooser's date action to show the sheet.
 */
#include "client/cart/SelectTimeController.h"

namespace qb {

void SelectTimeController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto chooser = selectTimeView_.lock();
    if (chooser) view()->addSubview(chooser);
    if (auto sheet = datePick_.lock()) view()->addSubview(sheet);
    if (!chooser) return;
    chooser->setSelectDate([weakSheet = datePick_] {
        // The sheet is captured weakly, so the action does nothing after the order page lets it
        // go.
        if (auto sheet = weakSheet.lock()) sheet->showInView(nullptr);
    });
}

}  // namespace qb
