#pragma once

namespace qbtest {

// Puts the stand-ins of the outside services back as on a new phone: nothing scripted, recorded or
// lined up (a wallet status, a location, a notification...) is left for the next test of the process.
void resetStandIns();

}  // namespace qbtest
