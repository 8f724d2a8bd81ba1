#pragma once

#include "engine/core/Transform.h"
#include "game/tools/BreathAnalyzer.h"
#include "game/tools/Scanner.h"
#include "game/tools/TemperatureGun.h"
#include "game/tools/XRayTablet.h"
#include "scenes/game/CounterAndShop.h"

class Visitor;

// The four inspection tools, each resting on its counter spot.
Scanner* BuildScanner(engine::Transform& spot);
XRayTablet* BuildXRayTablet(engine::Transform& spot);
BreathAnalyzer* BuildBreathAnalyzer(engine::Transform& spot);
TemperatureGun* BuildTemperatureGun(engine::Transform& spot);
void BuildInspectionTools(const CounterPoints& counter);

// What the X-ray finds on a visitor body: glowing bones, and the weapons hidden in its hands.
void PrepareForXRay(Visitor& visitor);
