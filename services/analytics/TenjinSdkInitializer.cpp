/*
 * Links the game to install tracking and to ad-revenue attribution. Awake registers the component
 * and subscribes to ad revenue, and Start makes the one connection of the run, which fills the
 * client that the purchase methods use. Purchases reported before that client exists are dropped
 * without a message. The connected flag lives outside the component, so it outlasts a scene
 * change.
 */
#include "services/analytics/TenjinSdkInitializer.h"

#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/InstallTracking.h"
#include "sdk/core/SdkConfig.h"
#include "services/ads/AdReports.h"

namespace {

// Held as a handle and resolved at each use, rather than kept as a raw pointer to the component.
engine::ObjectHandle& InitializerHandle() {
    static engine::ObjectHandle handle;
    return handle;
}

bool& ConnectedThisRun() {
    static bool connected = false;
    return connected;
}

}  // namespace

TenjinSdkInitializer* TenjinSdkInitializer::initializer() {
    return static_cast<TenjinSdkInitializer*>(engine::Object::Resolve(InitializerHandle()));
}

std::string TenjinSdkInitializer::KeyFromConfiguration() {
    return sdk::SdkConfig::String("analytics", "/installTracking/key");
}

void TenjinSdkInitializer::Awake() {
    // The last component to wake becomes the registered one, and the revenue check below follows
    // that change, since it compares at each report and not at subscription.
    InitializerHandle() = handle();
    // Only the registered initializer forwards, so a second one does not double the revenue.
    AdReports::adRevenue.Add(
        [this](const AdRevenueRecord& record) {
            if (initializer() == this)
                sdk::Attribution::TrackAdRevenue({record.source, record.revenue, record.currency});
        },
        engine::Ref<engine::Object>(this));
}

void TenjinSdkInitializer::Start() {
    // A component that starts after the run has connected returns here with its own client still
    // null, so its purchase methods do nothing.
    if (ConnectedThisRun()) return;
    // Set before connecting, so the attempt counts even if it does not succeed.
    ConnectedThisRun() = true;
    TenjinConnect();
}

void TenjinSdkInitializer::TenjinConnect() {
    // A key set on the component takes precedence; the configuration is read only when that is
    // empty.
    if (tenjinKey.empty()) tenjinKey = KeyFromConfiguration();
    instance = sdk::InstallTracking::GetInstance(tenjinKey);
    // The store type is set before Connect so that it is already in place when the connection is
    // made.
    instance->SetAppStoreType(sdk::AppStoreType::GooglePlay);
    instance->Connect();
    instance->SubscribeMediationImpressions();
}

void TenjinSdkInitializer::CompletedAndroidPurchase(const std::string& productId,
                                                    const std::string& currencyCode, int quantity,
                                                    double unitPrice, const std::string& receipt,
                                                    const std::string& signature) {
    // Android purchases carry a receipt and signature; the transaction id argument stays empty.
    if (instance)
        instance->Transaction(productId, currencyCode, quantity, unitPrice, {}, receipt, signature);
}

void TenjinSdkInitializer::CompletedIosPurchase(const std::string& productId,
                                                const std::string& currencyCode, int quantity,
                                                double unitPrice, const std::string& transactionId,
                                                const std::string& receipt) {
    // The iOS form fills the transaction id and leaves the signature, the last argument, empty.
    if (instance)
        instance->Transaction(productId, currencyCode, quantity, unitPrice, transactionId, receipt,
                              {});
}

void TenjinSdkInitializer::ResetRun() {
    ConnectedThisRun() = false;
}
