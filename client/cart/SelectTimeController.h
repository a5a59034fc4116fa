#pragma once

#include <memory>

#include "client/cart/DatePick.h"
#include "client/cart/SelectTimeView.h"
#include "client/core/BaseViewController.h"

namespace qb {

// The page "支付和配送" that shows the order page's chooser and date sheet; the order page owns both,
// so the choices are the same on every visit.
class SelectTimeController : public BaseViewController {
public:
    static constexpr const char* kTitle = "支付和配送";

    void setSelectTimeView(const std::shared_ptr<SelectTimeView>& view) { selectTimeView_ = view; }
    void setDatePick(const std::shared_ptr<DatePick>& sheet) { datePick_ = sheet; }

    void createView() override { setTitle(kTitle); }

protected:
    // Puts the chooser and then the sheet on the page; the chooser's date button raises the sheet.
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<SelectTimeView> selectTimeView_;
    std::weak_ptr<DatePick> datePick_;
};

}  // namespace qb
