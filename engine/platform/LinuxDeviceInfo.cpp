/*
 * Describes a Linux machine from its os-release, /proc and /sys files and from uname. The system
 * name, memory size and model are read once in the constructor and kept, while the battery is read
 * anew on each call. File paths are resolved under root_, so another folder tree can stand in for
 * the real one; uname still reports the running kernel.
 */
#include "engine/platform/LinuxDeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>

#include "engine/platform/SystemFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A value of an os-release line: quoted with " or ' (backslash escapes inside) or bare.
std::string Unquote(std::string_view value) {
    // Text without a matching pair of quotes, a single quote mark included, is returned unchanged.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front())
        return std::string(value);
    std::string text;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // Skips the backslash and keeps the character after it. A backslash right before the
        // closing quote has nothing to escape and stays.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        text += value[i];
    }
    return text;
}

std::string OsReleaseField(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The '=' must follow the key directly, so VERSION does not match a VERSION_ID line. The
        // size check comes first and makes that index valid.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == '=')
            return Unquote(std::string_view(line).substr(key.size() + 1));
    }
    return {};
}

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    // For text of nothing but spaces the search returns npos, and npos + 1 wraps to 0, so
    // everything is erased.
    text.erase(text.find_last_not_of(space) + 1);
    text.erase(0, text.find_first_not_of(space));
    return text;
}

int ToInt(std::string_view text, int fallback) {
    int value = fallback;
    // Reads leading digits and ignores what follows, so "85%" gives 85. Leading spaces are not
    // skipped, so callers trim first. Empty or overflowing text gives the fallback.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : fallback;
}

}  // namespace

// Members are initialised in the order the class declares them, so root_ must be declared before
// the values whose readers use it.
LinuxDeviceInfo::LinuxDeviceInfo(fs::path root)
    : root_(std::move(root)),
      operatingSystem_(ReadOperatingSystem()),
      systemMemorySize_(ReadSystemMemory()),
      deviceModel_(ReadDeviceModel()) {}

// "Debian GNU/Linux 12 (bookworm); Linux 6.1.0-18-amd64 x86_64"
std::string LinuxDeviceInfo::ReadOperatingSystem() const {
    std::optional<std::string> release =
        SystemFile::Read(SystemFile::Under(root_, "/etc/os-release"));
    if (!release) release = SystemFile::Read(SystemFile::Under(root_, "/usr/lib/os-release"));
    std::string name = release ? OsReleaseField(*release, "PRETTY_NAME") : std::string();
    // If one of the two fields is missing, Trimmed removes the space left over from joining them.
    if (name.empty() && release)
        name =
            Trimmed(OsReleaseField(*release, "NAME") + " " + OsReleaseField(*release, "VERSION"));
    if (name.empty()) name = "Linux";
    utsname kernel{};
    if (uname(&kernel) != 0) return name;
    return name + "; " + kernel.sysname + " " + kernel.release + " " + kernel.machine;
}

int LinuxDeviceInfo::ReadSystemMemory() const {
    std::istringstream lines(
        SystemFile::Read(SystemFile::Under(root_, "/proc/meminfo")).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // "MemTotal:" is 9 characters long; the stream skips the spaces before the number.
        std::istringstream fields(line.substr(9));
        long long kilobytes = 0;
        fields >> kilobytes;
        // The kernel counts in units of 1024 bytes: 16384000 gives 16000, rounded down.
        return static_cast<int>(kilobytes / 1024);
    }
    return 0;
}

std::string LinuxDeviceInfo::ReadDeviceModel() const {
    fs::path dmi = SystemFile::Under(root_, "/sys/devices/virtual/dmi/id");
    std::string product = Trimmed(SystemFile::FirstLine(dmi / "product_name"));
    // The vendor is looked up only when there is a product name; alone it would not name a model.
    if (!product.empty()) {
        std::string vendor = Trimmed(SystemFile::FirstLine(dmi / "sys_vendor"));
        return vendor.empty() ? product : vendor + " " + product;
    }
    // Boards without firmware tables name themselves in the device tree (NUL-terminated).
    std::string model =
        SystemFile::Read(SystemFile::Under(root_, "/proc/device-tree/model")).value_or("");
    // Cuts at the first NUL. Without one, find returns npos and the whole text stays.
    model = Trimmed(model.substr(0, model.find('\0')));
    return model.empty() ? "unknown" : model;
}

// The mean charge of the system's batteries; a peripheral's battery (a mouse) does not count.
std::optional<float> LinuxDeviceInfo::batteryLevel() const {
    std::error_code error;
    int count = 0;
    int total = 0;
    for (const auto& supply :
         fs::directory_iterator(SystemFile::Under(root_, "/sys/class/power_supply"), error)) {
        const fs::path& folder = supply.path();
        if (Trimmed(SystemFile::FirstLine(folder / "type")) != "Battery") continue;
        if (Trimmed(SystemFile::FirstLine(folder / "scope")) == "Device") continue;
        if (Trimmed(SystemFile::FirstLine(folder / "present")) == "0") continue;
        int capacity = ToInt(Trimmed(SystemFile::FirstLine(folder / "capacity")), -1);
        // A battery without a readable charge is left out of the mean; counted as 0 it would pull
        // the mean down.
        if (capacity < 0) continue;
        // A reading above 100 is capped, which keeps the result within [0, 1].
        total += std::min(capacity, 100);
        ++count;
    }
    if (count == 0) return std::nullopt;
    // Each battery weighs the same whatever its size: 80 and 50 give 130 / 2 / 100 = 0.65.
    return static_cast<float>(total) / static_cast<float>(count) / 100.0f;
}

}  // namespace engine
