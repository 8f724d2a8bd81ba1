/*
 * Passes event names to the registered manager; the log line appears even when sendAnalytics then
 * drops the event.
 */
#include "services/analytics/FBAnalytics.h"

#include "engine/core/Log.h"
#include "services/analytics/KorvuAnalysisManager.h"

void FBAnalytics::CustomEvent(const std::string& name) {
    KorvuAnalysisManager* manager = KorvuAnalysisManager::instance();
    if (manager == nullptr) return;
    engine::Log::Info("Korvu_" + name);
    manager->CustomEvent(name);
}
