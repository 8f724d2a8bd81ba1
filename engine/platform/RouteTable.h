#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the kernel's route tables in their /proc text form.
class RouteTable {
public:
    // Interfaces that carry a live default route, IPv4 (/proc/net/route) or IPv6
    // (/proc/net/ipv6_route); reject routes (the kernel's "unreachable") do not count.
    static std::vector<std::string> DefaultRouteInterfaces(std::string_view ipv4Table,
                                                           std::string_view ipv6Table);
};

}  // namespace engine
