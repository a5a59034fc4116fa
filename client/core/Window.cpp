/*
 * Finds the app's windows: the key window through the application, the root window through the
 * weak registry under kWindowName.
 */
#include "client/core/Window.h"

#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "kit/ui/Application.h"

namespace qb {

std::shared_ptr<kit::Window> usableWindow() {
    return kit::Application::shared().keyWindow();
}

std::shared_ptr<kit::Window> rootWindow() {
    return WeakDictionary::objectForKey<kit::Window>(kWindowName);
}

}  // namespace qb
