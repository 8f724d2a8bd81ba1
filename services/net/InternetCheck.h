#pragma once

#include "services/net/ConnectivityWatch.h"

// The no-internet watch of a scene.
class InternetCheck : public ConnectivityWatch {};
