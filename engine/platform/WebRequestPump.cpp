/*
 * Asks the platform's web client, before each frame, to deliver finished answers.
 */
#include "engine/platform/WebRequestPump.h"

#include "engine/platform/Platform.h"

namespace engine {

void WebRequestPump::PreFrame() {
    Platform::web().DeliverFinished();
}

}  // namespace engine
