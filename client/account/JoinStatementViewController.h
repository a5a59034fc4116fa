/*
 * Declares the conditions page. The type given by setType drives both what createView shows and
 * where pushProtocolViewController goes; the five views are built by loadLayout and exposed
 * read-only.
 */
#pragma once

#include <memory>

#include "client/account/JoinType.h"
#include "client/core/BaseViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"

namespace qb {

// The conditions of one kind of application, with the button on to its agreement (shop, dealer)
// or straight to its form (sale point).
class JoinStatementViewController : public BaseViewController {
public:
    JoinType type() const { return type_; }
    void setType(JoinType type) { type_ = type; }
    // Pushes the next page for type_; the next button's tap calls it.
    void pushProtocolViewController();

    const std::shared_ptr<kit::ImageView>& joinTypeImage() const { return joinTypeImage_; }
    const std::shared_ptr<kit::ImageView>& characterImage() const { return characterImage_; }
    const std::shared_ptr<kit::Label>& joinTitle() const { return joinTitle_; }
    const std::shared_ptr<kit::TextView>& joinContent() const { return joinContent_; }
    const std::shared_ptr<kit::Button>& nextButton() const { return nextButton_; }

protected:
    void createView() override;
    void viewWillAppear(bool animated) override;

private:
    void loadLayout();

    // createView reads it once to fill the page, and each tap of the next button reads it again;
    // WangDian until set.
    JoinType type_ = JoinType::WangDian;
    std::shared_ptr<kit::ImageView> joinTypeImage_;
    std::shared_ptr<kit::ImageView> characterImage_;
    std::shared_ptr<kit::Label> joinTitle_;
    std::shared_ptr<kit::TextView> joinContent_;
    std::shared_ptr<kit::Button> nextButton_;
};

}  // namespace qb
