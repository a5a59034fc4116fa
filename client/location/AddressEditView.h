#pragma once

#include <memory>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"

namespace qb {

// The address form: city, street (with the locate button), detail, name and phone on a white
// panel, the save button below. The city and street fields lie under transparent buttons: they are
// filled by the city list and the place pickers, never typed into. A touch beside the fields ends
// editing.
class AddressEditView : public kit::View {
public:
    static constexpr double kPanelHeight = 215;

    AddressEditView();

    void layoutSubviews() override;
    void touchesEnded(const kit::Touch& touch) override;

    std::shared_ptr<kit::View> backgroundView;
    std::shared_ptr<kit::Label> cityLabel, addressLabel, detailAddressLabel, nameLabel, phoneLabel;
    std::shared_ptr<kit::TextField> cityTextField, addressTextField, detailAddressTexiField, nameTextField,
        phoneTextField;
    std::shared_ptr<kit::View> line1, line2, line3, line4;
    std::shared_ptr<kit::Button> cityButton, addressButton, locationButton, saveButton;
    std::shared_ptr<kit::ImageView> arrowImage;
};

}  // namespace qb
