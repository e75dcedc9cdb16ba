// The commission releases on receivables: the release types, where each title stands (issued,
// settled, already released) and the posting of release movements. A posting locks its titles
// and checks each amount against what is still pending under the lock, so a commission
// released from one workstation is not released again from another.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/commissions/receipt_commission_store.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::commissions {

// The types of financial movement that release commission (`mofi_liberacao_comissao` = 1).
std::vector<KeyedText> release_types();

struct ReleaseTitle {
  std::string key, document, customer;
  std::optional<vb::DateTime> due;
  vb::Currency issued, settled, released;
  // What the base (the settled or the issued value) leaves to release.
  vb::Currency pending(bool issue_base) const { return (issue_base ? issued : settled) - released; }
};
// The titles of those keys that have movements, by due date. Settlements count less their
// reversals; the released value counts the release movements that are no forecast.
std::vector<ReleaseTitle> release_titles(const std::vector<std::string>& keys);

struct Release {
  std::string title;
  vb::Currency value;
};
enum class ReleaseOutcome { Posted, AbovePending, Refused };
// Posts one release movement of the type per release of a positive value, all or none, in the
// caller's transaction when one is open. AbovePending names the title in `title`.
ReleaseOutcome post_releases(const std::string& type, const std::string& memo, bool issue_base,
                             const std::vector<Release>& releases, std::string& title);

}  // namespace finance::commissions
