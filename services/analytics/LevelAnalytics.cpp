/*
 * Turns level results into event names and drops those above the caps before anything is
 * formatted. Every third level also counts as a VIP level, numbered by its own sequence.
 */
#include "services/analytics/LevelAnalytics.h"

#include <fmt/format.h>

#include "services/analytics/FBAnalytics.h"

namespace {

bool IsVipLevel(int level) {
    // Level 9 passes and becomes VIP 3; level 10 does not. Zero passes too.
    return level % 3 == 0;
}

}  // namespace

void LevelAnalytics::LevelCompleted(int level) {
    // The cap is inclusive: level 50 is still sent, 51 is not.
    if (level > kLevelEventCap) return;
    FBAnalytics::CustomEvent(fmt::format("Level_{}_Completed", level));
    if (IsVipLevel(level))
        FBAnalytics::CustomEvent(fmt::format("VIP_Level_{}_Completed", level / 3));
}

void LevelAnalytics::VipLevelSkipped(int level) {
    if (level > kLevelEventCap || !IsVipLevel(level)) return;
    FBAnalytics::CustomEvent(fmt::format("VIP_Level_{}_SKip", level / 3));
}

void LevelAnalytics::VisitorStamped(int level, bool approved) {
    if (level > kStampEventCap) return;
    FBAnalytics::CustomEvent(
        fmt::format("Person_{}_{}", level, approved ? "Approved" : "ReJected"));
}
