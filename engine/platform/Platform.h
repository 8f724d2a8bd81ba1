#pragma once

#include <memory>

#include "engine/platform/ApplicationLifecycle.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenState.h"
#include "engine/platform/WebClient.h"

namespace engine {

// Where engine and game code find the platform's services. Each is made on first use with its
// real implementation (Linux, libcurl, xdg-open, the window's lifecycle) unless one was
// installed before; tests install scripted ones. Main thread only.
class Platform {
public:
    static DeviceInfo& deviceInfo();
    static Reachability& reachability();
    static WebClient& web();
    static Browser& browser();
    static ApplicationLifecycle& application();
    static ScreenState& screen();
    static DataFolders& folders();

    // Replaces the service of that kind (the old one ends here) and returns the new one.
    template <class T>
    static T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        Put(std::move(service));
        return installed;
    }
    // Ends every service; the next use makes the real ones again.
    static void Reset();

private:
    static void Put(std::unique_ptr<DeviceInfo> service);
    static void Put(std::unique_ptr<Reachability> service);
    static void Put(std::unique_ptr<WebClient> service);
    static void Put(std::unique_ptr<Browser> service);
    static void Put(std::unique_ptr<ApplicationLifecycle> service);
    static void Put(std::unique_ptr<ScreenState> service);
    static void Put(std::unique_ptr<DataFolders> service);
};

}  // namespace engine
