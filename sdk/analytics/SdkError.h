#pragma once

#include <stdexcept>

namespace sdk {

// What a stand-in throws where the real client library throws: the service code catches it at
// the call and logs its message.
class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sdk
