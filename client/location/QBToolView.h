#pragma once

#include <memory>

#include "client/location/QBButtonPickerView.h"
#include "client/location/QBToolViewDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Window.h"

namespace qb {

// The area sheet: the lower half of the screen in a window of its own at alert level, with "取消",
// "确定" and a scrollable grid of areas. Showing it selects the first area.
// Its delegate may let the last owner go while a button of the sheet is being handled (the page
// that owns it pops itself): the sheet keeps itself alive for the call, so it is only made shared.
class QBToolView : public std::enable_shared_from_this<QBToolView> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<QBToolView> make();
    explicit QBToolView(Passkey);
    ~QBToolView();
    QBToolView(const QBToolView&) = delete;
    QBToolView& operator=(const QBToolView&) = delete;

    void showToolViewWithDataArray(QBButtonPickerView::Records dataArray);
    void hiddenToolView();

    std::shared_ptr<QBToolViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QBToolViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // An area has been tapped (or selected by default) since the sheet was shown.
    bool btnSelected() const { return btnSelected_; }
    const QBButtonPickerView::Records& dataArray() const { return dataArray_; }

    const std::shared_ptr<kit::Window>& window() const { return window_; }
    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<kit::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<QBButtonPickerView>& btnPickerView() const { return btnPickerView_; }

private:
    static std::shared_ptr<kit::Button> makeBarButton(const char* title);
    void connectControls();
    void p_layoutSubViews();
    void cancelButtonClick();
    void doneButtonClick();

    bool btnSelected_ = false;
    std::weak_ptr<QBToolViewDelegate> delegate_;
    std::shared_ptr<kit::Window> window_;
    QBButtonPickerView::Records dataArray_;
    std::shared_ptr<kit::View> bgView_;
    std::shared_ptr<kit::Button> cancelButton_;
    std::shared_ptr<kit::Button> doneButton_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<QBButtonPickerView> btnPickerView_;
};

}  // namespace qb
