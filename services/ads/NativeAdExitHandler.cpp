/*
 * Connects the ad board on its own object to the log and the revenue reports, and re-arms the
 * board's collider-triggered fetch some time after the player leaves.
 */
#include "services/ads/NativeAdExitHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "services/ads/AdReports.h"

void NativeAdExitHandler::Awake() {
    nativeAdHolder = GetComponent<sdk::nativeads::NativeAdBoard>();
}

void NativeAdExitHandler::Start() {
    if (!nativeAdHolder) return;
    engine::Ref<engine::Object> owner(this);
    nativeAdHolder->OnImpression.Add([] { engine::Log::Info("Ad impression event received!"); },
                                     owner);
    nativeAdHolder->OnPaid.Add(
        [](int64_t valueMicros, const std::string& currency) {
            engine::Log::Info("Immersive view paid {} {}.", valueMicros, currency);
            AdReports::ReportAdRevenue(valueMicros, currency);
        },
        owner);
}

void NativeAdExitHandler::OnTriggerExit(engine::Collider& other) {
    // Each exit starts its own wait and a return does not cancel it: exits at 0 s and 5 s reset
    // the board at 15 s and 20 s.
    if (other.gameObject().CompareTag("Player")) StartCoroutine(ResetFetchConditionLater());
}

engine::Coroutine NativeAdExitHandler::ResetFetchConditionLater() {
    co_await engine::WaitForSeconds(kResetSeconds);
    engine::Log::Info("ResetTriggerByColliderAdFetchCondition");
    // Tested again because the board may have been destroyed during the wait.
    if (nativeAdHolder) nativeAdHolder->ResetTriggerByColliderAdFetchCondition();
}
