/*
 * Keeps a chain of reachability checks going, in which each check either schedules the next one or
 * opens an alert whose closing runs it.
 */
#include "services/net/ConnectivityWatch.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Alert.h"
#include "sdk/net/NetControls.h"

void ConnectivityWatch::Start() {
    ScheduleInternet();
}

void ConnectivityWatch::CheckConnection() {
    if (sdk::net::NetControls::Reachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("No internet connection");
        ShowNoInternetAlert();
    } else {
        ScheduleInternet();
    }
}

void ConnectivityWatch::Internet() {
    CheckConnection();
}

void ConnectivityWatch::Retry_Btn_Clicked() {
    CheckConnection();
}

void ConnectivityWatch::ScheduleInternet() {
    // A zero delay hands the next check to the tween system instead of calling it directly, which
    // would recurse without end while online. The link ties the pending call to the game object.
    engine::Tween::DelayedCall(0.0f, *this, [this] { Internet(); }).SetLink(gameObject());
}

void ConnectivityWatch::ShowNoInternetAlert() {
    alert = engine::Alert::Show("No Internet Connection",
                                "Check Your Internet Connection And Try Again.");
    // The token exists only once Add returns, yet the handler needs it, so both share this
    // storage.
    auto closing = std::make_shared<engine::EventToken>();
    // The dialog stores the handler, so a strong pointer captured there would keep the dialog
    // alive through itself.
    std::weak_ptr<engine::AlertDialog> shown = alert;
    *closing = alert->onClosed.Add(
        [this, closing, shown] {
            // The handler removes itself before checking again, because that check may replace the
            // alert.
            if (auto dialog = shown.lock()) dialog->onClosed.Remove(*closing);
            CheckConnection();
        },
        engine::Ref<engine::Object>(this));
}
