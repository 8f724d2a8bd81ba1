/*
 * Keeps the player's ad, rating and session entries in the stored preferences and answers
 * questions about them and about the network. Removing ads or rating the app saves the new value
 * at once and also hides the banner if an AdController exists.
 */
#include "services/ads/AdConstants.h"

#include <limits>

#include "engine/storage/Prefs.h"
#include "sdk/net/NetControls.h"
#include "services/ads/AdController.h"

namespace {

void HideBannerIfControllerExists() {
    // The stored switches can be changed before any controller has been created.
    if (AdController::instance) AdController::instance->HideBanner();
}

}  // namespace

bool AdConstants::shouldDisplayAds() {
    // A missing entry reads as 1, so ads are on until disableAds stores 0.
    return engine::Prefs::GetInt("ADS_KEY", 1) == 1;
}

void AdConstants::disableAds() {
    engine::Prefs::SetInt("ADS_KEY", 0);
    engine::Prefs::Save();
    HideBannerIfControllerExists();
}

void AdConstants::EnableAds() {
    engine::Prefs::SetInt("ADS_KEY", 1);
    engine::Prefs::Save();
}

bool AdConstants::shouldDisplayRateMenu() {
    return engine::Prefs::GetInt("RATE_KEY", 1) == 1;
}

void AdConstants::userHasRatedApp() {
    engine::Prefs::SetInt("RATE_KEY", 0);
    engine::Prefs::Save();
    HideBannerIfControllerExists();
}

bool AdConstants::shouldDisplayCPMenu() {
    return engine::Prefs::GetInt("CP_Menu", 1) == 1;
}

void AdConstants::CountGameSession() {
    int session = getGameSession();
    // The count stops at the largest int, because adding one more would overflow.
    if (session < std::numeric_limits<int>::max())
        engine::Prefs::SetInt("GameSession", session + 1);
}

int AdConstants::getGameSession() {
    return engine::Prefs::GetInt("GameSession", 0);
}

bool AdConstants::CanShowFirstAppOpen() {
    int session = getGameSession();
    // Zero is handled before the remainder below, which would otherwise divide by zero. It allows
    // session 0 only, and -1 allows each session. With 2, sessions 2 and 4 pass and session 3 does
    // not.
    if (firstAppOpenSession == 0) return session == 0;
    if (firstAppOpenSession == -1) return true;
    return session % firstAppOpenSession == 0;
}

bool AdConstants::GetInternetStatus() {
    engine::NetworkReachability status = sdk::net::NetControls::Reachability();
    return status == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           status == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool AdConstants::isInternetReachable() {
    return GetInternetStatus();
}

std::string AdConstants::Colorize(const std::string& text, const std::string& color, bool bold) {
    // The bold tags sit inside the colour tags: "Hi", "red" and true give
    // "<color=red><b>Hi</b></color>".
    return "<color=" + color + ">" + (bold ? "<b>" : "") + text + (bold ? "</b>" : "") + "</color>";
}
