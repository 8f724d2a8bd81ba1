#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks the control that backs out of its panel or card (close, no thanks, back): a game
// controller's B or Back presses the one a finger could reach now.
class CancelControl : public Component {};

}  // namespace engine
