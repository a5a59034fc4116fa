#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/RequestFields.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/View.h"

namespace qb {

// What the three application forms share: their text fields with the request key of each and
// whether it is required, their photo slots (a button tagged with the slot number and a picture)
// in the order their parts are sent, the submit button, and the slot being picked. Each form lays
// itself out from top to bottom with the builders below.
class JoinForm : public kit::View {
public:
    struct Field {
        std::string key;
        std::shared_ptr<kit::TextField> textField;
        bool required = false;
    };
    struct PhotoSlot {
        int slot = 0;
        std::shared_ptr<kit::ImageView> image;
        std::shared_ptr<kit::Button> button;
        std::string fileName;
        std::string partName;
    };

    JoinForm(double formHeight, const std::string& heading);

    // Every required field holds at least one character; nothing else is checked.
    bool validInformation() const;
    // The text of every field under its key, an empty text for a field left empty.
    FormTexts information() const;
    std::optional<std::string> imageNameWithImageType(int slot) const;
    std::optional<std::string> localImageName() const { return imageNameWithImageType(imageType_); }
    int imageType() const { return imageType_; }
    void setImageType(int slot) { imageType_ = slot; }
    // The picture of a slot; nothing for a slot the form does not have.
    std::shared_ptr<kit::ImageView> imageOfSlot(int slot) const;

    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<PhotoSlot>& photoSlots() const { return photoSlots_; }
    const std::shared_ptr<kit::Button>& submitButton() const { return submitButton_; }
    double formHeight() const { return formHeight_; }

    // A touch outside the fields closes the keyboard.
    void touchesBegan(const kit::Touch& touch) override;

protected:
    std::shared_ptr<kit::TextField> addField(const std::string& key, const std::string& text, bool required);
    std::shared_ptr<kit::Button> addButtonBesideLastField(const std::string& title);
    // A slot laid out now, its picture and button put into the outlets; the part order is the order
    // of the calls.
    void addPhotoSlot(int slot, const std::string& text, std::string fileName, std::string partName,
                      std::shared_ptr<kit::ImageView>& image, std::shared_ptr<kit::Button>& button);
    void addSubmitButton();

private:
    double nextTop_;
    double formHeight_;
    int imageType_ = 0;
    std::vector<Field> fields_;
    std::vector<PhotoSlot> photoSlots_;
    std::shared_ptr<kit::Button> submitButton_;
};

}  // namespace qb
