// The image store: the screen image (a copy of the main window's client
// area that painting shows instead of drawing again) and the movies'
// off-screen pictures with the movie engine's memory surface, all released
// together.  Pictures in device pixels of the window as it is.
#pragma once

#include <memory>

#include "desktop/desktop.h"

namespace obk {

// Slot 0 is the screen image; 1 holds the Day/Night movie's picture, 2 and 3
// the movie engine's frame and trail pictures.
inline constexpr int IMAGE_SLOT_COUNT = 4;
inline constexpr int SCREEN_IMAGE_SLOT = 0;
inline constexpr int DAY_NIGHT_IMAGE_SLOT = 1;
inline constexpr int FRAME_IMAGE_SLOT = 2;
inline constexpr int TRAIL_IMAGE_SLOT = 3;

// Releases the movie engine's memory surface first (a context never outlives
// the picture it draws on), then the pictures of slots 0 to 3.
void discard_screen_image();

// Discards the store, then copies the main window's client area (pixels)
// into a new screen image, which starts black under the copy.  An empty
// client area (a minimised window) leaves no image.  No main window, no
// window context, no picture or a failed copy is fatal (693 "GDI error").
void capture_screen_image();

// The screen image, or null.
Picture* screen_image();

// Takes the screen image out of the store (null when there is none).
std::unique_ptr<Picture> take_screen_image();

// The picture of slot 1 to 3 (the movies'), or null; and its replacement.
// Any other slot number is ignored.  Replacing the trail picture releases
// the memory surface, which draws on it.
Picture* image_slot(int slot);
void set_image_slot(int slot, std::unique_ptr<Picture> picture);

// The movie engine's off-screen drawing context (on the trail picture), kept
// with the store so that discarding releases it; null when there is none.
DeviceContext* memory_surface();
void set_memory_surface(std::unique_ptr<DeviceContext> context);

}  // namespace obk
