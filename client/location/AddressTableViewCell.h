#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/data/AddressModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// One saved address as a white card on the grey list: name and phone, the address line, and either
// the edit and delete bar (the address book) or the round default dot (a chooser, `mainAddress`).
class AddressTableViewCell : public kit::TableViewCell {
public:
    using EditBlock = std::function<void()>;
    using AddressIdBlock = std::function<void(const std::string& addressId)>;

    static constexpr const char* kEditTitle = "  编辑";
    static constexpr const char* kDeleteTitle = "  删除";
    static constexpr const char* kDeleteQuestion = "确定删除该地址?";
    static constexpr const char* kDefaultText = "默认地址";
    static constexpr const char* kSetDefaultText = "设为默认";
    // What a chooser's first address row leaves free above the name for its caption.
    static constexpr double kFirstRowShift = 30;

    explicit AddressTableViewCell(std::string reuseIdentifier = {});

    bool mainAddress() const { return mainAddress_; }
    void setMainAddress(bool mainAddress);

    // Keeps the record and the blocks, fills the texts and the default marker, lays the row out.
    void setLayoutWithModel(std::shared_ptr<AddressModel> model, EditBlock editAddress,
                            AddressIdBlock deleteAddress);
    // In a chooser: moves the texts and the dot down to make room for the caption (yes) or back.
    void setCellFirst(bool first);
    void setAddressDefault(AddressIdBlock block) { defaultBlock_ = std::move(block); }

    void layoutSubviews() override;

    const std::shared_ptr<AddressModel>& addressModel() const { return addressModel_; }
    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<kit::View>& editView() const { return editView_; }
    const std::shared_ptr<kit::Button>& editButton() const { return editButton_; }
    const std::shared_ptr<kit::Button>& deleteButton() const { return deleteButton_; }
    const std::shared_ptr<kit::View>& defaultView() const { return defaultView_; }
    const std::shared_ptr<kit::View>& defaultLogo() const { return defaultLogo_; }
    const std::shared_ptr<kit::Label>& defaultLabel() const { return defaultLabel_; }

private:
    std::shared_ptr<kit::Button> makeBarButton(const char* title, const char* image);
    void fillDefaultMarker(bool isDefault);
    void relayout();
    double addressHeight(double textWidth) const;
    void layoutForBook(double cardWidth, double cardHeight);
    void layoutForChooser(double cardWidth);
    void deleteButtonClick();

    bool mainAddress_ = false;
    bool cellFirst_ = false;
    std::shared_ptr<AddressModel> addressModel_;
    std::shared_ptr<kit::View> bgView_;
    std::shared_ptr<kit::Label> nameLabel_, phoneLabel_, addressLabel_;
    std::shared_ptr<kit::View> editView_;
    std::shared_ptr<kit::Button> editButton_, deleteButton_;
    std::shared_ptr<kit::View> lineView_, defaultView_, defaultLogo_;
    std::shared_ptr<kit::Label> defaultLabel_;
    EditBlock editBlock_;
    AddressIdBlock deleteBlock_, defaultBlock_;
};

}  // namespace qb
