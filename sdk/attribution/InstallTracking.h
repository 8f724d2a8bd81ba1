#pragma once

#include <memory>
#include <string>

namespace sdk {

enum class AppStoreType { Unspecified, GooglePlay, Amazon, Other };

// One client of the install-tracking SDK, for one SDK key. Until it is connected it records
// nothing; purchases and the mediation SDK's impression revenue land in the event journal.
class InstallTrackingClient {
public:
    explicit InstallTrackingClient(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    void SetAppStoreType(AppStoreType type) { storeType_ = type; }
    AppStoreType appStoreType() const { return storeType_; }
    // False (and an error logged) without a key.
    bool Connect();
    bool connected() const { return connected_; }
    // From now on every paid impression of the mediation SDK in this world is recorded.
    void SubscribeMediationImpressions();
    bool subscribed() const { return subscribed_; }

    void Transaction(const std::string& productId, const std::string& currencyCode, int quantity,
                     double unitPrice, const std::string& transactionId, const std::string& receipt,
                     const std::string& signature);

private:
    std::string key_;
    AppStoreType storeType_ = AppStoreType::Unspecified;
    bool connected_ = false;
    bool subscribed_ = false;
};

class InstallTracking {
public:
    // The one client for `key` (made on first use).
    static std::shared_ptr<InstallTrackingClient> GetInstance(const std::string& key);
    static void Reset();
};

}  // namespace sdk
