/*
 * One program-wide set of picture slots and a drawing context sits behind free functions: raw
 * pointers are for looking, unique_ptrs move ownership in or out. A capture empties the whole set
 * first, copies the window into a new picture and stores it only once the copy has succeeded. A
 * pointer handed out earlier dangles after a discard, a capture or a replacement of its slot.
 */
#include "drawing/image_store.h"

#include <array>

#include "base/errors.h"
#include "drawing/surface.h"

namespace obk {

namespace {

constexpr const char* MODULE = "bitmaps";
constexpr int MSG_GDI_ERROR = 693;

struct BitmapsState {
    std::array<std::unique_ptr<Picture>, IMAGE_SLOT_COUNT> slots;
    // Declared after the slots because members are destroyed in reverse order: at exit the context
    // goes before the picture it draws on.
    std::unique_ptr<DeviceContext> memory_surface;
};

BitmapsState& state() {
    static BitmapsState s;
    return s;
}

}  // namespace

void discard_screen_image() {
    BitmapsState& s = state();
    s.memory_surface.reset();
    for (auto& slot : s.slots) {
        slot.reset();
    }
}

void capture_screen_image() {
    discard_screen_image();
    Window* window = desktop().main_window();
    fail_if(window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    const Size client = window->client_size();
    if (client.width <= 0 || client.height <= 0) {
        return;
    }
    std::unique_ptr<DeviceContext> window_dc = window->context();
    fail_if(window_dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    DrawSurface window_surface{*window_dc};
    map_surface(window_surface, MAP_PIXELS, client.width, client.height, false);

    std::unique_ptr<Picture> image = desktop().create_picture(client.width, client.height);
    fail_if(image == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    std::unique_ptr<DeviceContext> image_dc = image->context();
    fail_if(image_dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    const Rect all{0, 0, client.width, client.height};
    image_dc->fill(all, RasterOp::black);
    fail_if(!image_dc->set_mapping(Mapping{}), MSG_GDI_ERROR, MODULE, __LINE__);
    fail_if(!image_dc->block_copy(all, *window_dc, Point{0, 0}, RasterOp::copy), MSG_GDI_ERROR,
            MODULE, __LINE__);
    // The context goes before its picture enters the store, from where it may be taken or
    // discarded.
    image_dc.reset();
    state().slots[SCREEN_IMAGE_SLOT] = std::move(image);
}

Picture* screen_image() {
    return state().slots[SCREEN_IMAGE_SLOT].get();
}

std::unique_ptr<Picture> take_screen_image() {
    // The move leaves the slot null, so a second call gives null until the next capture.
    return std::move(state().slots[SCREEN_IMAGE_SLOT]);
}

Picture* image_slot(int slot) {
    // Slot 0 is refused, so the screen image is reached only through its own functions; a negative
    // number must stop here, before the cast to an unsigned index.
    if (slot < 1 || slot >= IMAGE_SLOT_COUNT) {
        return nullptr;
    }
    return state().slots[static_cast<std::size_t>(slot)].get();
}

void set_image_slot(int slot, std::unique_ptr<Picture> picture) {
    if (slot < 1 || slot >= IMAGE_SLOT_COUNT) {
        return;
    }
    BitmapsState& s = state();
    // The memory surface draws on the trail picture; it goes first.
    if (slot == TRAIL_IMAGE_SLOT) {
        s.memory_surface.reset();
    }
    s.slots[static_cast<std::size_t>(slot)] = std::move(picture);
}

DeviceContext* memory_surface() {
    return state().memory_surface.get();
}

void set_memory_surface(std::unique_ptr<DeviceContext> context) {
    // Set the trail picture before this context, since set_image_slot on that slot drops the
    // context.
    state().memory_surface = std::move(context);
}

}  // namespace obk
