#pragma once
// What the system's account database says about the user running the program.
#include <string>

#include "qel/core/QelExport.h"

namespace qel::platform {

// The home folder the password database gives the running user (as a login would set $HOME);
// empty when there is no entry or it names no absolute path.
QEL_API std::string AccountHomeDirectory();

}  // namespace qel::platform
