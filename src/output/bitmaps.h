// The image store: the screen image (a copy of the main window's client
// area that painting shows instead of drawing again) and the movies'
// off-screen pictures, released together.  Pixels of the window as it is.
#pragma once

#include <memory>

#include "desktop/desktop.h"

namespace obk {

// Slot 0 is the screen image; 1 to 3 hold the movies' off-screen pictures.
inline constexpr int IMAGE_SLOT_COUNT = 4;

// Releases every picture of the store.
void discard_screen_image();

// Discards the store, then copies the main window's client area (pixels)
// into a new screen image.  An empty client area (a minimised window)
// leaves no image.
void capture_screen_image();

// The screen image, or null.
Picture* screen_image();

// Takes the screen image out of the store (null when there is none).
std::unique_ptr<Picture> take_screen_image();

// The picture of slot 1 to 3 (the movies'), or null; and its replacement.
Picture* image_slot(int slot);
void set_image_slot(int slot, std::unique_ptr<Picture> picture);

}  // namespace obk
