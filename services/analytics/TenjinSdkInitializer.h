#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace sdk {
class InstallTrackingClient;
}

// Connects the install-tracking SDK once per run (it then collects the mediation SDK's
// impression revenue by itself), forwards purchases to it, and sends the revenue of the ads the
// mediation SDK does not see (AdReports::ReportAdRevenue of the second network and the in-world
// board) to the attribution SDK.
class TenjinSdkInitializer : public engine::Behaviour {
public:
    static TenjinSdkInitializer* initializer();

    // The install-tracking SDK key; when empty, KeyFromConfiguration().
    std::string tenjinKey;
    std::shared_ptr<sdk::InstallTrackingClient> instance;

    // config/analytics.json "/installTracking/key".
    static std::string KeyFromConfiguration();

    void Awake() override;
    void Start() override;

    void TenjinConnect();
    void CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode,
                                  int quantity, double unitPrice, const std::string& receipt,
                                  const std::string& signature);
    void CompletedIosPurchase(const std::string& productId, const std::string& currencyCode,
                              int quantity, double unitPrice, const std::string& transactionId,
                              const std::string& receipt);

    // Forgets that this run has connected (a fresh launch; tests).
    static void ResetRun();
};
