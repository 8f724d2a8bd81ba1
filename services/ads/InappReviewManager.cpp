/*
 * Counts and logs the review prompts raised while the component is enabled; OnDisable needs the
 * token stored by OnEnable to unsubscribe.
 */
#include "services/ads/InappReviewManager.h"

#include "engine/core/Log.h"
#include "services/ads/AdController.h"

void InappReviewManager::OnEnable() {
    prompt_ = AdController::reviewDialogMethod.Add([this] { RequestReview(); }, this);
}

void InappReviewManager::OnDisable() {
    AdController::reviewDialogMethod.Remove(prompt_);
}

void InappReviewManager::RequestReview() {
    ++requests_;
    engine::Log::Info("In-app review requested");
}
