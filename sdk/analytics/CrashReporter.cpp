/*
 * Holds one process-wide switch, off at launch; setting it writes a journal line even when the
 * value is unchanged, while Reset writes none.
 */
#include "sdk/analytics/CrashReporter.h"

#include "sdk/analytics/EventJournal.h"

namespace sdk {

namespace {

bool& Enabled() {
    static bool enabled = false;
    return enabled;
}

}  // namespace

bool CrashReporter::collectionEnabled() {
    return Enabled();
}

void CrashReporter::setCollectionEnabled(bool enabled) {
    Enabled() = enabled;
    EventJournal::Append("crash_reporter", "collection", {{"enabled", enabled}});
}

void CrashReporter::Reset() {
    Enabled() = false;
}

}  // namespace sdk
