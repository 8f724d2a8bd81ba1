#pragma once

namespace sdk {

// Stand-in for the crash reporter that comes with the analytics SDK: the collection switch.
class CrashReporter {
public:
    static bool collectionEnabled();
    static void setCollectionEnabled(bool enabled);
    static void Reset();
};

}  // namespace sdk
