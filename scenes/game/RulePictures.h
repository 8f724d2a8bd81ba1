#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

// One rule of assets/rules/rules.json with its three pictures: plain, and marked with a tick
// (allowed) or a prohibition ring (forbidden).
struct RulePicture {
    std::string id;
    engine::Sprite* plain = nullptr;
    engine::Sprite* allowed = nullptr;
    engine::Sprite* forbidden = nullptr;
};

// The rules table; a missing or broken table gives no rules, with an error in the log.
std::vector<RulePicture> LoadRulePictures();
