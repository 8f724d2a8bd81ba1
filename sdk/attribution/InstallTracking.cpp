/*
 * Keeps one shared client per key and journals purchases and paid ad impressions while that client
 * is connected. Callers take a client from GetInstance and then connect it. Subscribing to
 * impressions may come before or after Connect, because the connection is tested as each
 * impression arrives.
 */
#include "sdk/attribution/InstallTracking.h"

#include <map>

#include "engine/core/Log.h"
#include "sdk/ads/Mediation.h"
#include "sdk/analytics/EventJournal.h"

namespace sdk {

namespace {

std::map<std::string, std::shared_ptr<InstallTrackingClient>>& Clients() {
    static std::map<std::string, std::shared_ptr<InstallTrackingClient>> clients;
    return clients;
}

const char* StoreName(AppStoreType type) {
    switch (type) {
        case AppStoreType::GooglePlay:
            return "googleplay";
        case AppStoreType::Amazon:
            return "amazon";
        case AppStoreType::Other:
            return "other";
        case AppStoreType::Unspecified:
            break;
    }
    return "unspecified";
}

void RecordImpression(const ads::AdInfo& info) {
    EventJournal::Append("installtracking", "impression",
                         {{"network", info.networkName},
                          {"ad_unit", info.adUnitIdentifier},
                          {"ad_format", info.adFormat},
                          {"revenue", info.revenue}});
}

void Subscribe(engine::Event<const std::string&, const ads::AdInfo&>& revenuePaid,
               std::weak_ptr<InstallTrackingClient> client) {
    revenuePaid.Add([client](const std::string&, const ads::AdInfo& info) {
        // The callback holds a weak reference, so it does not keep the client alive; once the
        // client is gone, an impression is ignored.
        auto live = client.lock();
        if (live && live->connected()) RecordImpression(info);
    });
}

}  // namespace

// The store type is journaled as it stands now, so SetAppStoreType has to come first to appear in
// this line.
bool InstallTrackingClient::Connect() {
    if (key_.empty()) {
        engine::Log::Error("Install tracking not connected: the SDK key is empty");
        return false;
    }
    connected_ = true;
    EventJournal::Append("installtracking", "connect", {{"store", StoreName(storeType_)}});
    return true;
}

void InstallTrackingClient::SubscribeMediationImpressions() {
    // A second subscription would record each impression twice.
    if (subscribed_) return;
    subscribed_ = true;
    // The weak reference is looked up by key, so this client must be the one GetInstance holds for
    // that key.
    std::weak_ptr<InstallTrackingClient> self = InstallTracking::GetInstance(key_);
    ads::AdCallbacks& callbacks = ads::Mediation::Callbacks();
    for (auto* events : {&callbacks.interstitial, &callbacks.rewarded, &callbacks.appOpen})
        Subscribe(events->revenuePaid, self);
    for (auto* events : {&callbacks.banner, &callbacks.mrec})
        Subscribe(events->revenuePaid, self);
}

void InstallTrackingClient::Transaction(const std::string& productId,
                                        const std::string& currencyCode, int quantity,
                                        double unitPrice, const std::string& transactionId,
                                        const std::string& receipt, const std::string& signature) {
    if (!connected_) {
        engine::Log::Warning("Install tracking purchase of {} dropped: not connected", productId);
        return;
    }
    // Only the presence of the receipt and signature is written, not their text.
    EventJournal::Append("installtracking", "purchase",
                         {{"product", productId},
                          {"currency", currencyCode},
                          {"quantity", quantity},
                          {"unit_price", unitPrice},
                          {"transaction", transactionId},
                          {"has_receipt", !receipt.empty()},
                          {"has_signature", !signature.empty()}});
}

std::shared_ptr<InstallTrackingClient> InstallTracking::GetInstance(const std::string& key) {
    // Indexing adds an empty slot for a new key, which the next line fills. An empty key gets a
    // client too, but Connect refuses it.
    auto& slot = Clients()[key];
    if (!slot) slot = std::make_shared<InstallTrackingClient>(key);
    return slot;
}

// Clients still held by callers live on, but the next GetInstance for the same key makes a new,
// unconnected one.
void InstallTracking::Reset() {
    Clients().clear();
}

}  // namespace sdk
