#pragma once

#include <optional>
#include <string>

namespace qb {

class QBPickerView;

// Told the title chosen with "确定". A delegate that leaves it out answers nullopt: it is not told.
class QBPickerViewDelegate {
public:
    virtual ~QBPickerViewDelegate() = default;
    virtual std::optional<bool> pickerViewConfirmClickedTitle(QBPickerView&, const std::string&) {
        return std::nullopt;
    }
};

}  // namespace qb
