/*
 * Makes the join pages by scene identifier. A lookup table maps each identifier to a factory, and
 * a known identifier yields a new page on every call.
 */
#include "client/account/JoinQuimbrel.h"

#include <functional>
#include <map>

#include "client/account/JoinInformationEditVC.h"
#include "client/account/JoinStatementViewController.h"
#include "client/account/WangDianProrocolVC.h"

namespace qb {

std::shared_ptr<BaseViewController> JoinQuimbrel::instantiateViewControllerWithIdentifier(
    const std::string& identifier) {
    using Scene = std::function<std::shared_ptr<BaseViewController>()>;
    // Built on the first call and kept for the run; an identifier that is not in it gives null.
    static const std::map<std::string, Scene> kScenes = {
        {kStatementScene, [] { return std::make_shared<JoinStatementViewController>(); }},
        {kProtocolScene, [] { return std::make_shared<WangDianProrocolVC>(); }},
        {kEditScene, [] { return std::make_shared<JoinInformationEditVC>(); }},
    };
    auto scene = kScenes.find(identifier);
    return scene == kScenes.end() ? nullptr : scene->second();
}

}  // namespace qb
