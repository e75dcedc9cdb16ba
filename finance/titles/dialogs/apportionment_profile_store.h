// The saved cost-centre apportionments ("perfis") the apportionment dialog writes: a profile
// with its name and one item per share. A profile is written whole or not at all, and its ids
// come from the concurrency-safe numbering, so two workstations never take the same id.
#pragma once

#include <string>
#include <vector>

namespace finance::titles {

struct ProfileShare {
  std::string cost_centre;  // `acco_pkey`
  double percentage = 0;
};

// The ids are 16-bit numbers: a profile or an item past 32767 cannot be stored.
inline constexpr long long kLastProfileId = 32767;

enum class ProfileSaved { Saved, IdsExhausted };

// Inserts the profile and its items in one transaction of the session's connection.
ProfileSaved save_apportionment_profile(const std::string& name,
                                        const std::vector<ProfileShare>& shares);

}  // namespace finance::titles
