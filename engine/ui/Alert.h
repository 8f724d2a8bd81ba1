#pragma once

#include <memory>
#include <string>

#include "engine/ui/AlertDialog.h"

namespace engine {

// The platform's modal alert with one confirming button.
class Alert {
public:
    static std::shared_ptr<AlertDialog> Show(std::string title, std::string message,
                                             std::string button = "OK");
    // The alert on screen now, or null.
    static AlertDialog* Current();
};

}  // namespace engine
