#pragma once

#include <string>
#include <string_view>

namespace engine {

// The one check every web address passes before libcurl or the browser sees it: an absolute
// http or https address with a host.
class WebAddress {
public:
    // Empty when the address may be used; otherwise what is wrong with it.
    static std::string Problem(std::string_view url);
};

}  // namespace engine
