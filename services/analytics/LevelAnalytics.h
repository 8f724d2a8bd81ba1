#pragma once

// The analytics events that carry the level number, each sent through FBAnalytics only up to
// its cap: level and VIP events up to level 50, per-visitor stamp events up to level 30.
// Numbers are decimal without padding; the VIP number is level / 3.
class LevelAnalytics {
public:
    static constexpr int kLevelEventCap = 50;
    static constexpr int kStampEventCap = 30;

    // "Level_L_Completed", then "VIP_Level_(L/3)_Completed" when L is a multiple of 3.
    static void LevelCompleted(int level);
    // "VIP_Level_(L/3)_SKip", when L is a multiple of 3.
    static void VipLevelSkipped(int level);
    // "Person_L_Approved" (green stamp) or "Person_L_ReJected" (red stamp).
    static void VisitorStamped(int level, bool approved);
};
