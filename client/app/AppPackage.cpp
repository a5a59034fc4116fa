#include "client/app/AppPackage.h"

#include "client/location/BMapNavigateViewController.h"
#include "kit/base/Bundle.h"
#include "kit/base/ProgramFolder.h"
#include "kit/services/InstalledApps.h"
#include "kit/ui/WebEngineModule.h"

namespace qb {

namespace {

// The same folders as the build's and the install rules' (CMakeLists.txt).
const std::filesystem::path kSharedFolder = "share/quimbrel";
const std::filesystem::path kModuleFolder = "lib/quimbrel";

}  // namespace

std::filesystem::path AppPackage::sharedFolder(const std::string& name) {
    return kit::ProgramFolder::path(kSharedFolder / name);
}

std::filesystem::path AppPackage::moduleFolder() {
    return kit::ProgramFolder::path(kModuleFolder);
}

void AppPackage::configure() {
    auto& bundle = kit::Bundle::main();
    bundle.setRootPath(sharedFolder("resources"));
    bundle.addRootPath(sharedFolder("generated"));
    bundle.addRootPath(sharedFolder("artwork"));
    kit::WebEngineModule::setPath(moduleFolder() / kit::kWebEngineModuleFile);
    // The apps the app hands over to, by the names the phone shows them by (the route page offers
    // the maps apps under the same names).
    kit::InstalledApps::shared().setDefaultApps({{"baidumap", BMapNavigateViewController::kBaiduMap},
                                                 {"iosamap", BMapNavigateViewController::kGaodeMap},
                                                 {"weixin", "微信"},
                                                 {"mqq", "QQ"},
                                                 {"alipay", "支付宝"}});
}

}  // namespace qb
