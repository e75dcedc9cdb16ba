#include "core/session/mod_shared_routines.h"

#include <chrono>
#include <thread>

#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace mod_Shared {

void Delay(long milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {

struct AccountAllocationRegistration {
  AccountAllocationEditor editor;
};

AccountAllocationEditor& editor() {
  return Session().State<AccountAllocationRegistration>().editor;
}

}  // namespace

void register_account_allocation_editor(AccountAllocationEditor e) { editor() = std::move(e); }

const AccountAllocationEditor& account_allocation_editor() { return editor(); }

std::string account_share_line(const AccountShare& share) {
  const std::string pct = vb::Format(vb::Variant(share.percentage), "Standard");
  return Voq_Proc::PadText(share.description, 35, 1) + " | " + Voq_Proc::PadText(pct, 10, 2) + "%" +
         vb::Space(200) + pct + vb::Space(200) + share.key;
}

AccountShare parse_account_share_line(std::string_view line) {
  AccountShare share;
  share.description = vb::Left(line, 35);
  share.percentage =
      vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(vb::Mid(line, 200, 100))), 2));
  share.key = vb::Trim(vb::Right(line, 10));
  return share;
}

}  // namespace mod_Shared
