// The CUPS connection of the calling thread.
#pragma once

namespace platform {

// Makes the next CUPS call read CUPS_SERVER and the client configuration anew, so a server
// named after the first call (a private daemon of a test, a user's change) is the one asked.
void refreshCupsServer();

} // namespace platform
