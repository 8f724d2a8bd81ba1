#include "engine/platform/Platform.h"

#include "engine/platform/CurlWebClient.h"
#include "engine/platform/LinuxDeviceInfo.h"
#include "engine/platform/LinuxReachability.h"
#include "engine/platform/WindowLifecycle.h"
#include "engine/platform/XdgBrowser.h"

namespace engine {

namespace {

struct Services {
    std::unique_ptr<DeviceInfo> deviceInfo;
    std::unique_ptr<Reachability> reachability;
    std::unique_ptr<WebClient> web;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<ApplicationLifecycle> application;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<DataFolders> folders;
};

Services& Current() {
    static Services services;
    return services;
}

template <class Real, class T>
T& OrReal(std::unique_ptr<T>& service) {
    if (!service) service = std::make_unique<Real>();
    return *service;
}

// The old service ends before the new one starts, so two never share a resource.
template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service) {
    slot.reset();
    slot = std::move(service);
}

}  // namespace

DeviceInfo& Platform::deviceInfo() {
    return OrReal<LinuxDeviceInfo>(Current().deviceInfo);
}

Reachability& Platform::reachability() {
    return OrReal<LinuxReachability>(Current().reachability);
}

WebClient& Platform::web() {
    return OrReal<CurlWebClient>(Current().web);
}

Browser& Platform::browser() {
    return OrReal<XdgBrowser>(Current().browser);
}

ApplicationLifecycle& Platform::application() {
    return OrReal<WindowLifecycle>(Current().application);
}

Screen& Platform::screen() {
    return OrReal<Screen>(Current().screen);
}

DataFolders& Platform::folders() {
    return OrReal<DataFolders>(Current().folders);
}

void Platform::Reset() {
    Services& services = Current();
    services.web.reset();
    services.reachability.reset();
    services.deviceInfo.reset();
    services.browser.reset();
    services.application.reset();
    services.screen.reset();
    services.folders.reset();
}

void Platform::Put(std::unique_ptr<DeviceInfo> service) {
    Replace(Current().deviceInfo, std::move(service));
}

void Platform::Put(std::unique_ptr<Reachability> service) {
    Replace(Current().reachability, std::move(service));
}

void Platform::Put(std::unique_ptr<WebClient> service) {
    Replace(Current().web, std::move(service));
}

void Platform::Put(std::unique_ptr<Browser> service) {
    Replace(Current().browser, std::move(service));
}

void Platform::Put(std::unique_ptr<ApplicationLifecycle> service) {
    Replace(Current().application, std::move(service));
}

void Platform::Put(std::unique_ptr<Screen> service) {
    Replace(Current().screen, std::move(service));
}

void Platform::Put(std::unique_ptr<DataFolders> service) {
    Replace(Current().folders, std::move(service));
}

}  // namespace engine
