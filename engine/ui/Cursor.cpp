#include "engine/ui/Cursor.h"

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

}  // namespace engine
