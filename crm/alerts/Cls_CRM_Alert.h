// Cls_CRM_Alert: the reminders of CRM events (rows of CRM_Follow_Up_Alert, one per event and
// employee). It writes an event's reminders for its owner, responsible and participants,
// finds the reminders due for the user logged in, postpones and discards them.
//
// A reminder is due when the server's clock is at or past its base time plus its current
// offset in minutes; one without a base (an event without dates) is never due.
// Add_Alert replaces the event's rows in one transaction: a failure leaves the old rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace crm {

// One due reminder as the reminders list shows it.
struct DueReminder {
  std::string id;         // crmf_id
  vb::DateTime start;     // crmf_data_inicio
  std::string category;   // the category's name, or "<NÃO CATEGORIZADO>"
  std::string subject;    // crmf_assunto
  std::string document;   // the bound document's number, the party's code, or "N/A"
  std::string relation;   // "ORDEM DE SERVIÇO" ... "FORNECEDOR", or "<EVENTO LIVRE>"
  std::string event_key;  // crmf_pkey
  std::string alert_key;  // crma_pkey
};

}  // namespace crm

class Cls_CRM_Alert {
 public:
  Cls_CRM_Alert();
  explicit Cls_CRM_Alert(db::Connection& conn);

  // Replaces the event's reminders: one row for the owner's employee (not with `wall`), one
  // for the responsible (when not the owner's employee, or with `wall`), one per participant
  // with an employee. An event that does not exist, or whose owner has no user row, keeps
  // none.
  void Add_Alert(const std::string& event_key, int minutes, bool wall);
  void Clear_Alert(const std::string& event_key);

  // The reminders due now for the user logged in (none for a user without employee), by start
  // and number.
  std::vector<crm::DueReminder> due_reminders(const std::string& user_key);
  // How many wall reminders of the employee are due now.
  long due_wall_count(const std::string& employee_key);
  // The reminder becomes due again `minutes` from now; its chosen offset stays.
  void snooze(const std::string& alert_key, int minutes);
  // Deletes the reminders of these keys, in one transaction.
  void discard(const std::vector<std::string>& alert_keys);
  // Deletes one reminder when it is addressed to the employee of the user; false (nothing
  // deleted) for another person's reminder or one already gone.
  bool discard_own(const std::string& alert_key, const std::string& user_key);
  // The offset chosen when the event's reminders were programmed (the same on every row of
  // the event, wall reminders of participants included), or nothing without a reminder.
  std::optional<long> chosen_minutes(const std::string& event_key);

 private:
  db::Connection& conn_;
};
