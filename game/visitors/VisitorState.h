#pragma once

// Where a visitor is on its road; stamps, punches and most props act only on `Checking`.
enum class VisitorState : int {
    Spawning = -1,  // in the pool, or walking from the spawn point to the waiting place
    Waiting = 0,    // at the waiting place, or walking from it to the stand position
    VipOffer = 1,   // at the stand position while the VIP offer is open
    Checking = 2,   // at the stand position, being inspected
    Approved = 3,   // walking into the venue
    Declined = 4,   // walking away, or carried off
};

const char* VisitorStateName(VisitorState state);
