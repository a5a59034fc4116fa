/*
 * Calls reset on each outside service's shared instance, or on the class for the capture session
 * and image picker. It also gives the navigation bar's appearance a fresh default value, so that
 * no script, record or queued event carries over to the next test.
 */
#include "tests/support/StandIns.h"

#include "kit/services/CaptureSession.h"
#include "kit/services/ChatService.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/InstalledApps.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"
#include "kit/services/MapsApp.h"
#include "kit/services/Pasteboard.h"
#include "kit/services/PhotoAlbum.h"
#include "kit/services/PushService.h"
#include "kit/services/ShareService.h"
#include "kit/services/SystemSounds.h"
#include "kit/services/WalletClient.h"
#include "kit/services/WeChatClient.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationBar.h"

namespace qbtest {

void resetStandIns() {
    kit::LocationManager::shared().reset();
    kit::MapService::shared().reset();
    kit::PushService::shared().reset();
    kit::ChatService::shared().reset();
    kit::ShareService::shared().reset();
    kit::WeChatClient::shared().reset();
    kit::WalletClient::shared().reset();
    kit::SystemSounds::shared().reset();
    kit::Pasteboard::general().reset();
    kit::PhotoAlbum::shared().reset();
    // The appearance is replaced by a default-constructed value instead of having a reset call.
    kit::NavigationBar::appearance() = {};
    kit::CaptureSession::reset();
    kit::ImagePickerController::reset();
    kit::InstalledApps::shared().reset();
    // Attached after its reset, so the reset cannot undo the link to the shared application.
    kit::InstalledApps::shared().attach(kit::Application::shared());
    kit::MapsApp::shared().reset();
}

}  // namespace qbtest
