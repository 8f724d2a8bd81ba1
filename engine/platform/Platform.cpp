/*
 * Keeps one owning slot for each kind of service and fills it lazily. An accessor returns what the
 * slot holds, or first builds the real implementation chosen at compile time for the browser or
 * for Linux. Put swaps in another object and Reset empties the slots, so both end the old service
 * and leave references obtained earlier dangling. No slot is locked, which is why all calls belong
 * on one thread.
 */
#include "engine/platform/Platform.h"

#include <tuple>

#include "engine/platform/WindowLifecycle.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserDeviceInfo.h"
#include "engine/platform/web/BrowserReachability.h"
#include "engine/platform/web/FetchWebClient.h"
#include "engine/platform/web/WindowOpenBrowser.h"
#else
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/LinuxDeviceInfo.h"
#include "engine/platform/LinuxReachability.h"
#include "engine/platform/XdgBrowser.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
using RealDeviceInfo = BrowserDeviceInfo;
using RealReachability = BrowserReachability;
using RealWebClient = FetchWebClient;
using RealBrowser = WindowOpenBrowser;
#else
using RealDeviceInfo = LinuxDeviceInfo;
using RealReachability = LinuxReachability;
using RealWebClient = CurlWebClient;
using RealBrowser = XdgBrowser;
#endif

using Services = std::tuple<std::unique_ptr<DeviceInfo>, std::unique_ptr<Reachability>,
                            std::unique_ptr<WebClient>, std::unique_ptr<Browser>,
                            std::unique_ptr<ApplicationLifecycle>, std::unique_ptr<ScreenState>,
                            std::unique_ptr<DataFolders>>;

// The static belongs to the instantiation, so each service type has its own tuple and uses just
// the element of its type. The order of types in Services therefore does not decide the order in
// which services end at program exit.
template <class Service>
std::unique_ptr<Service>& Slot() {
    static Services services;
    return std::get<std::unique_ptr<Service>>(services);
}

template <class Real, class Service>
Service& OrReal() {
    std::unique_ptr<Service>& slot = Slot<Service>();
    // Real needs a constructor callable without arguments; LinuxReachability meets this through
    // its defaults for root and refresh.
    if (!slot) slot = std::make_unique<Real>();
    return *slot;
}

// The old service ends before the new one starts, so two never share a resource.
template <class Service>
void Replace(std::unique_ptr<Service> service) {
    // Emptying the slot first runs the old destructor now; a move assignment alone would store the
    // new pointer before deleting the old object.
    Slot<Service>().reset();
    Slot<Service>() = std::move(service);
}

}  // namespace

DeviceInfo& Platform::deviceInfo() {
    return OrReal<RealDeviceInfo, DeviceInfo>();
}

Reachability& Platform::reachability() {
    return OrReal<RealReachability, Reachability>();
}

WebClient& Platform::web() {
    return OrReal<RealWebClient, WebClient>();
}

Browser& Platform::browser() {
    return OrReal<RealBrowser, Browser>();
}

ApplicationLifecycle& Platform::application() {
    return OrReal<WindowLifecycle, ApplicationLifecycle>();
}

ScreenState& Platform::screen() {
    // ScreenState is both the interface and the implementation, so the same type fills both
    // parameters; DataFolders works the same way.
    return OrReal<ScreenState, ScreenState>();
}

DataFolders& Platform::folders() {
    return OrReal<DataFolders, DataFolders>();
}

void Platform::Reset() {
    // The workers first: they stop before anything they might report to.
    Slot<WebClient>().reset();
    // On Linux this joins the probing thread, so it can wait for a probe under way.
    Slot<Reachability>().reset();
    Slot<DeviceInfo>().reset();
    Slot<Browser>().reset();
    Slot<ApplicationLifecycle>().reset();
    Slot<ScreenState>().reset();
    Slot<DataFolders>().reset();
}

// Install passes a pointer to a derived type, such as ScriptedDeviceInfo, and its conversion to
// the base pointer selects the overload. Replace then deduces the slot from that base type.
void Platform::Put(std::unique_ptr<DeviceInfo> service) {
    Replace(std::move(service));
}
void Platform::Put(std::unique_ptr<Reachability> service) {
    Replace(std::move(service));
}
void Platform::Put(std::unique_ptr<WebClient> service) {
    Replace(std::move(service));
}
void Platform::Put(std::unique_ptr<Browser> service) {
    Replace(std::move(service));
}
void Platform::Put(std::unique_ptr<ApplicationLifecycle> service) {
    Replace(std::move(service));
}
void Platform::Put(std::unique_ptr<ScreenState> service) {
    Replace(std::move(service));
}
void Platform::Put(std::unique_ptr<DataFolders> service) {
    Replace(std::move(service));
}

}  // namespace engine
