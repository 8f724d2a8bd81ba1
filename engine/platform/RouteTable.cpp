/*
 * Picks the interfaces with a live default route out of the two kernel tables, passed in as text.
 * Both are split into whitespace fields and filtered by the same helpers, but their column
 * positions differ. The names share one list without duplicates, IPv4 finds first, and empty
 * tables give an empty list.
 */
#include "engine/platform/RouteTable.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/SystemFile.h"

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// "00000000" qualifies and "0000000A" does not; empty text is refused explicitly, since the search
// alone would accept it.
bool AllZeros(const std::string& text) {
    return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

// Flags 0003 are live, whereas 0201 is up but rejecting.
bool Live(unsigned long flags) {
    return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0;
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

std::vector<std::string> RouteTable::DefaultRouteInterfaces(std::string_view ipv4Table,
                                                            std::string_view ipv6Table) {
    std::vector<std::string> names;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ..., after one header line.
    std::istringstream ipv4{std::string(ipv4Table)};
    std::string line;
    std::getline(ipv4, line);
    while (std::getline(ipv4, line)) {
        std::vector<std::string> f = Fields(line);
        if (f.size() >= 8 && AllZeros(f[1]) && AllZeros(f[7]) && Live(SystemFile::Number(f[3], 16)))
            AddOnce(names, f[0]);
    }
    // Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCnt Use Flags Iface.
    std::istringstream ipv6{std::string(ipv6Table)};
    while (std::getline(ipv6, line)) {
        std::vector<std::string> f = Fields(line);
        // This table has no header, so its first line counts. Its prefix length, "00" for a
        // default route, does the mask's job.
        if (f.size() >= 10 && AllZeros(f[0]) && AllZeros(f[1]) &&
            Live(SystemFile::Number(f[8], 16)))
            AddOnce(names, f[9]);
    }
    return names;
}

}  // namespace engine
