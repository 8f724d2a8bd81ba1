/*
 * Holds one shared lock wish, Locked at start and after Reset(); it takes effect only while a look
 * area is open.
 */
#include "engine/ui/Cursor.h"

#include "engine/ui/LookArea.h"

namespace engine {

namespace {
CursorLockMode mode = CursorLockMode::Locked;
}

CursorLockMode Cursor::lockState() {
    return mode;
}

void Cursor::setLockState(CursorLockMode value) {
    mode = value;
}

void Cursor::Reset() {
    mode = CursorLockMode::Locked;
}

bool Cursor::MayHold() {
    return mode == CursorLockMode::Locked && LookArea::AnyOpen();
}

}  // namespace engine
