#pragma once

// The built-in player's own clock: game time less the frames in which something on top of the
// game (a full-screen ad, an offer, an alert) kept it from its moves. The moves' patience runs on
// it, so that an ad break does not use it up.
class PlayClock {
public:
    float Now() const;
    // This frame the moves were held up (called once a frame at most).
    void HoldUp();

private:
    float heldUp_ = 0.0f;
};
