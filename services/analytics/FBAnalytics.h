#pragma once

#include <string>

// The entry point game code uses to send an analytics event by name.
class FBAnalytics {
public:
    // Logs "Korvu_" + name and hands the event to the analysis manager; without a manager it
    // logs the missing-instance error and sends nothing.
    static void CustomEvent(const std::string& name);
};
