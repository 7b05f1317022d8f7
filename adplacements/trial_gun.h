// The airdrop's trial gun in stored progress: lent with a note of which gun it is, so the loan
// can be taken back even after a run that never returned it (the app died mid-battle).
#pragma once

#include <vector>

#include "platform/prefs/prefs_store.h"

namespace placements {

// The stored note: the number (2..4) of the gun on loan, 0 when none.
inline constexpr const char* kTrialGunKey = "KongTouTrialGun";

// The gun on loan now, 0 when none.
int trialGun();
// Lends a gun that is not owned: stores it owned and notes the loan, both or neither. False
// (and nothing stored) when the gun is owned already, another loan is open or the number is
// not 2..4.
bool lendTrialGun(int gun);
// Takes the loan back if `gun` is the gun on loan: stores it not owned and clears the note.
// False when that gun is not on loan (never lent, returned already, or kept for good).
bool returnTrialGun(int gun);
// Takes back whatever loan is open; the gun returned, 0 when none.
int returnAnyTrialGun();
// The gun becomes owned for good (a reward): stored owned, and a loan of it is closed so that
// returning the trial leaves it owned. `alsoStore` goes into the same transaction.
void keepGunForGood(int gun, const std::vector<engine::PrefsEntry>& alsoStore = {});

}  // namespace placements
