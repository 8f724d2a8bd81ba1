#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/AlertDialog.h"

// The no-internet watch: asks the device's reachability once per frame and, as soon as there
// is no network path, puts up the native alert; closing it checks again (and shows it again
// while still offline). So the checks form one chain per component: every frame while online,
// paused while the alert is open, resumed when it closes.
class ConnectivityWatch : public engine::Behaviour {
public:
    // The alert while it is open.
    std::shared_ptr<engine::AlertDialog> alert;

    void Start() override;

    void CheckConnection();
    // The next check of the chain.
    void Internet();
    // For a retry button: an extra check outside the chain (online, it starts a second chain).
    void Retry_Btn_Clicked();

private:
    void ScheduleInternet();
    void ShowNoInternetAlert();
};
