// Sessions with a generator at its factory settings, through the library's C interface
// only, shared by the tests that reach the simulated generator from Linux and from the
// Windows DLL under Wine. Each runs the calls on the port that is open and checks every
// result with GoogleTest; call one as the last step of a test.
#pragma once

#include <functional>
#include <vector>

namespace kt_test {

// `count` RDS groups of recognisable bytes (255, 254, ...).
std::vector<unsigned char> Groups(int count);

// Stores 17 groups as "Demo 1" in slot 5, lists, selects and deletes them, with free
// memory and the directory checked at each step. `checkStored` (if any) runs once the
// listing has been checked, with the bytes sent.
void StoreListSelectDelete(
    const std::function<void(const std::vector<unsigned char>& sent)>& checkStored = {});

// A name sent with a trailing blank is listed without it, and the upload counts as good.
void ANameEndingInABlankIsFoundAsListed();

// Every field of a state set with KT_SetState reads back with KT_GetState.
void SetStateThenGetStateRoundTrip();

// KT_Reset clears the program memory and brings the frequencies back.
void ResetRestoresFactorySettings();

}  // namespace kt_test
