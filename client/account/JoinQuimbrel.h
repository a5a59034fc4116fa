#pragma once

#include <memory>
#include <string>

#include "client/core/BaseViewController.h"

namespace qb {

// The join pages' scene book: the conditions, agreement and form pages made by their identifiers.
class JoinQuimbrel {
public:
    static constexpr const char* kStatementScene = "JoinStatementViewController";
    static constexpr const char* kProtocolScene = "WangDianProrocolVC";
    static constexpr const char* kEditScene = "JoinInformationEditVC";

    // A new page of the scene; nothing for an identifier the book does not have.
    static std::shared_ptr<BaseViewController> instantiateViewControllerWithIdentifier(
        const std::string& identifier);

    template <typename Page>
    static std::shared_ptr<Page> instantiate(const std::string& identifier) {
        return std::dynamic_pointer_cast<Page>(instantiateViewControllerWithIdentifier(identifier));
    }
};

}  // namespace qb
