/*
 * Checks how network reachability is derived from the Linux route tables and interface files. The
 * route parser first picks the interfaces that carry a live default route, and the probe then
 * judges each by its files under sys/class/net. FakeSystem writes those files below a temporary
 * root, which is handed to the probe in place of "/". The later tests cover the cached answer,
 * which must catch up with changed files, and the scripted double that other tests install.
 */
#include "engine/platform/LinuxReachability.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/RouteTable.h"
#include "engine/platform/ScriptedReachability.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using R = NetworkReachability;

const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated row in the layout of /proc/net/route. Addresses are hex in the byte
// order of a little-endian machine, so the mask 00FFFFFF is a 24-bit prefix, and a default route
// has both destination and mask zero.
std::string Ipv4Route(const char* iface, const char* destination, const char* flags,
                      const char* mask) {
    return std::string(iface) + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask +
           "\t0\t0\t0\n";
}

// Builds one row of /proc/net/ipv6_route, which has no header line and puts the interface last.
// The prefix length is hex: "40" means 64 bits, and "00" with an all-zero destination is the
// default route.
std::string Ipv6Route(const char* destination, const char* prefix, const char* flags,
                      const char* iface) {
    return std::string(destination) + " " + prefix +
           " 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 "
           "00000002 00000000 " +
           flags + " " + iface + "\n";
}

const char* kAnyV6 = "00000000000000000000000000000000";

// A stand-in for "/" with the files the probe reads.
class FakeSystem {
public:
    // Parent folders must exist first, since a file stream doesn't create them. Writing the same
    // file again replaces its text, and the temporary stream closes it before the call returns.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file) << text;
    }
    // The type file is the same for each interface, even lo and wwan0, so cases can differ only in
    // name, flags, state and uevent.
    void Interface(const std::string& name, const char* flags, const char* state,
                   const char* uevent = "INTERFACE=x\n") {
        Write("sys/class/net/" + name + "/flags", flags);
        Write("sys/class/net/" + name + "/operstate", state);
        Write("sys/class/net/" + name + "/uevent", uevent);
        Write("sys/class/net/" + name + "/type", "1\n");
    }
    void Routes(const std::string& ipv4, const std::string& ipv6 = {}) {
        Write("proc/net/route", kIpv4Header + ipv4);
        Write("proc/net/ipv6_route", ipv6);
    }
    TempFolder root;
};

TEST(RouteTable, FindsLiveDefaultRoutesOnly) {
    // Route flags are hex bits: 1 is up, 2 is gateway, 200 is reject. Only eth0 qualifies: eth1
    // leads to a subnet, eth2 is up but rejects, and eth3 lacks the up bit.
    std::string ipv4 = kIpv4Header + Ipv4Route("eth0", "00000000", "0003", "00000000") +
                       Ipv4Route("eth1", "000200C0", "0001", "00FFFFFF") +
                       Ipv4Route("eth2", "00000000", "0201", "00000000") +
                       Ipv4Route("eth3", "00000000", "0002", "00000000");
    // Here wlan0 qualifies, while lo has the reject bit without the up bit and eth4 has a 64-bit
    // prefix. The default route of eth0 is already known from the IPv4 table, so its name must not
    // appear twice.
    std::string ipv6 = Ipv6Route(kAnyV6, "00", "00000003", "wlan0") +
                       Ipv6Route(kAnyV6, "00", "00200200", "lo") +
                       Ipv6Route("fd000000000000000000000000000000", "40", "00000001", "eth4") +
                       Ipv6Route(kAnyV6, "00", "00000003", "eth0");
    EXPECT_EQ(RouteTable::DefaultRouteInterfaces(ipv4, ipv6),
              (std::vector<std::string>{"eth0", "wlan0"}));
    // Empty or malformed tables give an empty list instead of an error.
    EXPECT_TRUE(RouteTable::DefaultRouteInterfaces("", "garbage\n\n").empty());
}

TEST(LinuxReachability, ProbeJudgesTheInterfacesOfTheDefaultRoutes) {
    struct Case {
        const char* name;
        std::function<void(FakeSystem&)> make;
        R expected;
    };
    const Case cases[] = {
        {"no files at all", [](FakeSystem&) {}, R::NotReachable},
        {"no default route",
         [](FakeSystem& s) {
             s.Interface("eth0", "0x1003", "up");
             s.Routes(Ipv4Route("eth0", "000200C0", "0001", "00FFFFFF"));
         },
         R::NotReachable},
        {"cable up",
         [](FakeSystem& s) {
             s.Interface("eth0", "0x1003", "up");
             s.Routes(Ipv4Route("eth0", "00000000", "0003", "00000000"));
         },
         R::ReachableViaLocalAreaNetwork},
        {"interface administratively down",
         [](FakeSystem& s) {
             // 0x1002 lacks the up bit that 0x1003 has, so the route still listed in the table
             // doesn't count.
             s.Interface("eth0", "0x1002", "down");
             s.Routes(Ipv4Route("eth0", "00000000", "0003", "00000000"));
         },
         R::NotReachable},
        {"cable unplugged",
         [](FakeSystem& s) {
             // The flags still say up here; the operstate file alone shows that the link has no
             // carrier.
             s.Interface("eth0", "0x1003", "lowerlayerdown");
             s.Routes(Ipv4Route("eth0", "00000000", "0003", "00000000"));
         },
         R::NotReachable},
        {"loopback only",
         [](FakeSystem& s) {
             // 0x9 is up plus loopback. The default route is live, yet it leads nowhere outside
             // the machine.
             s.Interface("lo", "0x9", "unknown");
             s.Routes("", Ipv6Route(kAnyV6, "00", "00000001", "lo"));
         },
         R::NotReachable},
        {"mobile broadband",
         [](FakeSystem& s) {
             // An operstate of "unknown" must not count as down, because some working drivers
             // never report a state.
             s.Interface("wwan0", "0x1091", "unknown", "DEVTYPE=wwan\nINTERFACE=wwan0\n");
             s.Routes(Ipv4Route("wwan0", "00000000", "0003", "00000000"));
         },
         R::ReachableViaCarrierDataNetwork},
        {"mobile broadband and wifi",
         [](FakeSystem& s) {
             // With both kinds of interface usable, the local network wins although the carrier's
             // route comes first in the table.
             s.Interface("rmnet0", "0x1091", "unknown");
             s.Interface("wlan0", "0x1003", "up", "DEVTYPE=wlan\n");
             s.Routes(Ipv4Route("rmnet0", "00000000", "0003", "00000000") +
                      Ipv4Route("wlan0", "00000000", "0003", "00000000"));
         },
         R::ReachableViaLocalAreaNetwork},
        {"IPv6 only",
         [](FakeSystem& s) {
             s.Interface("eth0", "0x1003", "up");
             s.Routes("", Ipv6Route(kAnyV6, "00", "00000003", "eth0"));
         },
         R::ReachableViaLocalAreaNetwork},
        {"route through an interface that is gone",
         [](FakeSystem& s) { s.Routes(Ipv4Route("eth9", "00000000", "0003", "00000000")); },
         R::NotReachable},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh root for each case keeps the files of one case from showing up in the next.
        FakeSystem system;
        each.make(system);
        // Comparing names makes a failure readable, and the std::string on one side forces a
        // comparison of text instead of pointers.
        EXPECT_EQ(NetworkReachabilityName(LinuxReachability::Probe(system.root.path())),
                  std::string(NetworkReachabilityName(each.expected)));
    }
}

TEST(LinuxReachability, TheCachedAnswerFollowsTheSystem) {
    FakeSystem system;
    system.Interface("eth0", "0x1003", "up");
    system.Routes(Ipv4Route("eth0", "00000000", "0003", "00000000"));
    // The short refresh interval lets the test see a change quickly. The first status must already
    // be right, before one interval has been waited out.
    LinuxReachability reachability(system.root.path(), std::chrono::milliseconds(5));
    EXPECT_EQ(reachability.status(), R::ReachableViaLocalAreaNetwork);

    system.Write("sys/class/net/eth0/operstate", "down");
    bool followed = false;
    // The refresh happens on its own schedule, so the test polls: it leaves the loop at the first
    // matching answer and gives up after 2000 sleeps of 1 ms, at least two seconds.
    for (int attempt = 0; attempt < 2000 && !followed; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        followed = reachability.status() == R::NotReachable;
    }
    EXPECT_TRUE(followed);
}

TEST(ScriptedReachability, AnswersWhatItIsToldAndCountsQuestions) {
    ScriptedReachability reachability(R::NotReachable);
    EXPECT_EQ(reachability.status(), R::NotReachable);
    reachability.setStatus(R::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(reachability.status(), R::ReachableViaCarrierDataNetwork);
    // The two status() calls are counted; setStatus is not a question and adds nothing.
    EXPECT_EQ(reachability.queries(), 2);
}

}  // namespace
}  // namespace engine::testing
