#pragma once

// The remotely switched values the ad code reads, with their built-in defaults. The handlers of
// the remote-value fetch store into these; the ad code reads them at the moments that matter
// (arming the ad break, each interstitial check, app-open set-up and requests).
struct AdRemoteValues {
    static inline int timerAdDelay = 60;  // seconds of the ad break; 0 or less switches it off
    static inline int delayBtwAds = 5;    // seconds between interstitials
    static inline bool Use_AppOpen_Ad = true;

    static void RestoreDefaults() {
        timerAdDelay = 60;
        delayBtwAds = 5;
        Use_AppOpen_Ad = true;
    }
};
