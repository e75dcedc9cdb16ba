// The time entries of a service order: an employee's work or the order's checking, started and
// concluded with the server's time, the hours counted in whole minutes. A start sets the
// order's status the technician names in the same transaction; a conclusion stores the
// description and the hours of that entry alone, and a checking entry is not concluded while
// the order's products are still to be withdrawn. Both lock the order, so two workstations on
// one order take turns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace services::billing {

enum class EntryFilter { All, Open, Concluded };

struct TimeEntry {
  std::string employee, user, memo, osap_pkey;
  std::optional<vb::DateTime> start, end;
  bool checking = false;
};
std::vector<TimeEntry> time_entries(const std::string& oser_pkey, EntryFilter filter);

// The search of the technicians who may start a work or a checking entry.
struct EmployeeSearch {
  std::string table, where;
};
EmployeeSearch technician_search(bool checking);

// Why the order may not start a checking entry ("" when it may): the responsible employee the
// setting demands, and the seals and collection guide the installation demands.
std::string checking_refusal(const std::string& oser_pkey);
// Whether the order still has products to withdraw.
bool pending_withdrawal(const std::string& oser_pkey);

void start_entry(const std::string& oser_pkey, const std::string& empl_pkey,
                 const std::string& memo, bool checking, const std::string& user,
                 const std::string& source);

struct EntryState {
  bool concluded = false, checking = false;
  std::string memo;
};
std::optional<EntryState> entry_state(const std::string& osap_pkey);

enum class Conclusion { Concluded, AlreadyConcluded, PendingWithdrawal, Missing };
Conclusion conclude_entry(const std::string& osap_pkey, const std::string& memo,
                          const std::string& source);

}  // namespace services::billing
