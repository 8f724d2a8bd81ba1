/*
 * Converts a paid amount from micro-units to whole currency units, so 2500000 becomes 2.5, then
 * publishes and logs it.
 */
#include "services/ads/AdReports.h"

#include "engine/core/Log.h"

void AdReports::ReportAdRevenue(int64_t valueMicros, const std::string& currency) {
    AdRevenueRecord record{"admob_sdk", static_cast<float>(valueMicros) / 1000000.0f, currency};
    adRevenue.Invoke(record);
    engine::Log::Info("AdRevenue Event: Revenue = {}{}", record.revenue, record.currency);
}
