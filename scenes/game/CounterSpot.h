#pragma once

// The resting places on the counter top, left to right as the player sees them. Two rows of
// five for the props (the near row on the player's side); a row of six for the inspection
// tools and the stamps along the visitor's edge, in the middle of the player's view; three
// places for display stands at the counter's ends. Items are placed by naming a spot.
enum class CounterSpot {
    Near1,
    Near2,
    Near3,
    Near4,
    Near5,
    Far1,
    Far2,
    Far3,
    Far4,
    Far5,
    Tool1,
    Tool2,
    Tool3,
    Tool4,
    Tool5,
    Tool6,
    Stand1,
    Stand2,
    Stand3,
    Count
};

inline constexpr int kCounterRowLength = 5;
inline constexpr int kPropSpotCount = 2 * kCounterRowLength;
inline constexpr int kToolSpotCount = 6;
inline constexpr int kStandSpotCount = 3;

// What rests where.
struct CounterSpots {
    static constexpr CounterSpot XRayTablet = CounterSpot::Tool1;
    static constexpr CounterSpot Scanner = CounterSpot::Tool2;
    static constexpr CounterSpot GreenStamp = CounterSpot::Tool3;
    static constexpr CounterSpot RedStamp = CounterSpot::Tool4;
    static constexpr CounterSpot BreathAnalyzer = CounterSpot::Tool5;
    static constexpr CounterSpot TemperatureGun = CounterSpot::Tool6;
    // The props. Low ones in the middle of both rows, so that the view reaches over them to
    // the row behind and to the tools; the tall ones at the rows' ends, or in the near row
    // where the view to the row behind passes beside them (the flame thrower in the far row
    // hid the X-ray tablet and the scanner).
    static constexpr CounterSpot JetPack = CounterSpot::Near1;
    static constexpr CounterSpot Taser = CounterSpot::Far2;
    static constexpr CounterSpot Hammer = CounterSpot::Near3;
    static constexpr CounterSpot Pistol = CounterSpot::Near4;
    static constexpr CounterSpot WaterGun = CounterSpot::Near5;
    static constexpr CounterSpot Bomb = CounterSpot::Far1;
    static constexpr CounterSpot FlameThrower = CounterSpot::Near2;
    static constexpr CounterSpot BoxingGlove = CounterSpot::Far3;
    static constexpr CounterSpot BaseballBat = CounterSpot::Far4;
    static constexpr CounterSpot Spray = CounterSpot::Far5;
};

static_assert(static_cast<int>(CounterSpot::Count) ==
              kPropSpotCount + kToolSpotCount + kStandSpotCount);
