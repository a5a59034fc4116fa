#pragma once

namespace kit {

// Dark text for light backgrounds, or light text for dark ones.
enum class StatusBarStyle { Default, LightContent };
// How the status bar changes to a new look.
enum class StatusBarAnimation { None, Fade, Slide };

// The orientations an interface can be shown in.
enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

// Sets of orientations: bit n stands for orientation n, so that masks compare as numbers.
enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1u << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    InterfaceOrientationMaskLandscapeRight = 1u << 3,
    InterfaceOrientationMaskLandscapeLeft = 1u << 4,
    InterfaceOrientationMaskLandscape =
        InterfaceOrientationMaskLandscapeLeft | InterfaceOrientationMaskLandscapeRight,
    InterfaceOrientationMaskAll = InterfaceOrientationMaskPortrait |
                                  InterfaceOrientationMaskPortraitUpsideDown |
                                  InterfaceOrientationMaskLandscape,
    InterfaceOrientationMaskAllButUpsideDown =
        InterfaceOrientationMaskPortrait | InterfaceOrientationMaskLandscape,
};

}  // namespace kit
