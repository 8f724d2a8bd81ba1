#pragma once

#include <string>

// What the remote values need of the device-settings manager on the analysis manager's object:
// the packaged rule documents as defaults, and a place for the fetched rule document. The
// device-settings manager implements this; analytics finds it among the object's components.
class DeviceSettingsLink {
public:
    // False when the manager has no ads-settings asset.
    virtual bool HasAdsSettings() const = 0;
    // The JSON text of the asset's device rules and of its low-end device list.
    virtual std::string DefaultDeviceSettingsJson() const = 0;
    virtual std::string LowEndDevicesJson() const = 0;
    // The rule document to apply when the ad controller starts.
    virtual void SetDeviceSettingsJson(const std::string& json) = 0;

protected:
    ~DeviceSettingsLink() = default;
};
