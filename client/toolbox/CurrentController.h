#pragma once

#include <memory>

#include "kit/services/ImagePickerController.h"
#include "kit/ui/ViewController.h"

namespace qb {

// The page on top: of the key window, or of the first normal-level window when the key window is
// above that level; the page behind the window's first view, else the window's root page.
std::shared_ptr<kit::ViewController> currentController();

// Present an image picker (animated, editing allowed) over the page, which handles its cancel. The
// album and the library are used only when available; the album's picker otherwise keeps the
// picker's default source.
void openCamer(kit::ViewController& page);
void openPhoto(kit::ViewController& page);
void openPhotoLibry(kit::ViewController& page);
// Dismisses the picker the page presents, animated.
void imagePickerControllerDidCancel(kit::ViewController& page, kit::ImagePickerController& picker);

}  // namespace qb
