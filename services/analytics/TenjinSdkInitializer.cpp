#include "services/analytics/TenjinSdkInitializer.h"

#include "engine/core/Log.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/InstallTracking.h"
#include "sdk/core/SdkConfig.h"

namespace {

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
    InitializerHandle() = handle();
}

void TenjinSdkInitializer::Start() {
    if (ConnectedThisRun()) return;
    ConnectedThisRun() = true;
    TenjinConnect();
}

void TenjinSdkInitializer::TenjinConnect() {
    if (tenjinKey.empty()) tenjinKey = KeyFromConfiguration();
    instance = sdk::InstallTracking::GetInstance(tenjinKey);
    instance->SetAppStoreType(sdk::AppStoreType::GooglePlay);
    instance->Connect();
    instance->SubscribeMediationImpressions();
}

void TenjinSdkInitializer::CompletedAndroidPurchase(const std::string& productId,
                                                    const std::string& currencyCode, int quantity,
                                                    double unitPrice, const std::string& receipt,
                                                    const std::string& signature) {
    if (instance)
        instance->Transaction(productId, currencyCode, quantity, unitPrice, {}, receipt, signature);
}

void TenjinSdkInitializer::CompletedIosPurchase(const std::string& productId,
                                                const std::string& currencyCode, int quantity,
                                                double unitPrice, const std::string& transactionId,
                                                const std::string& receipt) {
    if (instance)
        instance->Transaction(productId, currencyCode, quantity, unitPrice, transactionId, receipt,
                              {});
}

float TenjinSdkInitializer::RevenueFromMicros(int64_t valueMicros) {
    return static_cast<float>(static_cast<double>(valueMicros) / 1'000'000.0);
}

void TenjinSdkInitializer::ReportAdRevenue(int64_t valueMicros, const std::string& currencyCode) {
    float revenue = RevenueFromMicros(valueMicros);
    sdk::Attribution::TrackAdRevenue({"admob_sdk", revenue, currencyCode});
    engine::Log::Info("AdRevenue Event: Revenue = {}{}", revenue, currencyCode);
}

void TenjinSdkInitializer::ResetRun() {
    ConnectedThisRun() = false;
}
