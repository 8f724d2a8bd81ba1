/*
 * Finds the network state by asking the route tables which interfaces carry a default route and
 * sysfs whether each is usable and of what kind. The constructor probes once on the calling
 * thread, so a first answer exists before the worker starts; the worker then probes again after
 * each refresh interval until the destructor stops it. Results pass to readers through the atomic
 * status alone, while the mutex guards the stop flag.
 */
#include "engine/platform/LinuxReachability.h"

#include <array>
#include <string>

#include "engine/platform/RouteTable.h"
#include "engine/platform/SystemFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kInterfaceUp = 0x1;
constexpr unsigned long kInterfaceLoopback = 0x8;
constexpr int kRawIpType = 519;  // ARPHRD_RAWIP: modems that carry bare IP

enum class Link { Unusable, Carrier, LocalArea };

bool StartsWithAny(const std::string& name, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

Link Classify(const fs::path& root, const std::string& name) {
    // The name becomes a path component, so one that could lead to another folder is turned away
    // before any file is read.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return Link::Unusable;
    fs::path folder = SystemFile::Under(root, "/sys/class/net") / name;
    unsigned long flags = SystemFile::Number(SystemFile::FirstLine(folder / "flags"), 16);
    // Flags of 0x1003 pass, having the up bit without the loopback bit, while 0x9 is an interface
    // that is up but loopback. A missing file reads as 0 and so counts as down.
    if ((flags & kInterfaceUp) == 0 || (flags & kInterfaceLoopback) != 0) return Link::Unusable;
    std::string state = SystemFile::FirstLine(folder / "operstate");
    // Other states pass, including "unknown", which some working drivers report, and the empty
    // text of an unreadable file.
    if (state == "down" || state == "lowerlayerdown" || state == "notpresent" || state == "dormant")
        return Link::Unusable;
    std::string uevent = SystemFile::Read(folder / "uevent").value_or("");
    bool modem = uevent.find("DEVTYPE=wwan") != std::string::npos ||
                 SystemFile::Number(SystemFile::FirstLine(folder / "type"), 10) == kRawIpType ||
                 StartsWithAny(name, {"wwan", "wwp", "rmnet", "ccmni"});
    return modem ? Link::Carrier : Link::LocalArea;
}

}  // namespace

// The probe reads root_, which must therefore stay declared before status_ in the class.
LinuxReachability::LinuxReachability(fs::path root, std::chrono::milliseconds refresh)
    : root_(std::move(root)), refresh_(refresh), status_(Probe(root_)) {
    worker_ = std::thread([this] { Run(); });
}

LinuxReachability::~LinuxReachability() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot check the flag, miss the notification and then
        // sleep a full interval.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

NetworkReachability LinuxReachability::Probe(const fs::path& root) {
    std::string ipv4 = SystemFile::Read(SystemFile::Under(root, "/proc/net/route")).value_or("");
    std::string ipv6 =
        SystemFile::Read(SystemFile::Under(root, "/proc/net/ipv6_route")).value_or("");
    bool carrier = false;
    for (const std::string& name : RouteTable::DefaultRouteInterfaces(ipv4, ipv6)) {
        Link link = Classify(root, name);
        // A local area link settles the answer at once; a carrier link is only remembered, because
        // a later interface may still be a local one.
        if (link == Link::LocalArea) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = carrier || link == Link::Carrier;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::NotReachable;
}

void LinuxReachability::Run() {
    std::unique_lock lock(mutex_);
    // wait_for returns false on a timeout, which leads to a probe, and true once stopping_ is set.
    // The lock is released during the file reads so the destructor can set the flag meanwhile,
    // though its join still waits for that probe.
    while (!wake_.wait_for(lock, refresh_, [this] { return stopping_; })) {
        lock.unlock();
        status_.store(Probe(root_), std::memory_order_relaxed);
        lock.lock();
    }
}

}  // namespace engine
