// What the title console hands to finance features that live outside it: boletos, bank files,
// commission release, payment borderôs, consecutive-title templates and CRM events. The owner of
// each feature installs its service with the program's start; the console has checked its
// titles (marked, of the right nature, open) before it calls one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace finance::title_console {

struct TitleConsoleServices {
  // Prints the boletos of the receivables and, with `by_mail`, mails them to their customers.
  std::function<void(const std::vector<std::string>& keys, bool by_mail)> boletos;
  // The CNAB remittance of the marked receivables, the SISPAG remittance of the marked payables.
  std::function<void(const std::vector<std::string>& keys)> cnab_remittance;
  std::function<void(const std::vector<std::string>& keys)> sispag_remittance;
  // Reads a bank return file (SISPAG payments, or CNAB receivables).
  std::function<void(bool sispag)> bank_return_file;
  std::function<void()> bank_file_settings;
  std::function<void()> bank_file_reports;
  // Releases the receivables for commission; the console refreshes afterwards.
  std::function<void(const std::vector<std::string>& keys)> commission_release;
  // Generates the payment borderô of the payables; its number, none when not generated.
  std::function<std::optional<std::string>(const std::vector<std::string>& keys)> payment_bordero;
  std::function<void()> settle_bordero;
  // Opens a consecutive-title template (empty key: a new one); true when it was saved.
  std::function<bool(const std::string& prac_pkey)> consecutive_template;
  // Generates titles from the templates, in order.
  std::function<void(const std::vector<std::string>& prac_pkeys)> generate_consecutive;
  // The cash-flow detail of a cost centre (its key, or its classification and those below it)
  // for the period: settled (settlement movements) or issued (issue movements).
  std::function<void(const std::string& centre, const std::string& classification,
                     vb::DateTime from, vb::DateTime to, bool settled)>
      cash_flow_detail;
  // The CRM events of a title: mode 10 payable, 11 receivable.
  std::function<void(int mode, const std::string& key)> crm_events;
};

// The session's services (empty until the program's start installs them).
TitleConsoleServices& title_console_services();

}  // namespace finance::title_console
