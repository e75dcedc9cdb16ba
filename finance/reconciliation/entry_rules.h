// The accounting entries of the bank statement's export: which entries each movement gives for
// the chosen package, with which accounts, values, dates, history codes, complements and entry
// numbers. Payable and receivable settlements split off the fine, interest (and for payables
// the discount) booked with the payment; transfers give one entry by their sign; the cash book
// gives one entry per movement; francesinha groups give one multiple entry each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services/accounting_entry_files.h"
#include "finance/reconciliation/statement_store.h"

namespace finance::reconciliation {

// The fifteen accounting settings the export uses, read when the screen opens.
struct AccountingSettings {
  std::string pagar_conta_debito, pagar_conta_multa, pagar_conta_juros, pagar_conta_desconto;
  std::string pagar_hist_debito, pagar_hist_multa, pagar_hist_juros, pagar_hist_desconto;
  std::string receber_conta_credito, receber_conta_multa, receber_conta_juros;
  std::string receber_hist_credito, receber_hist_multa, receber_hist_juros;
  std::string hist_transf;
};

// The models of the export dialog.
enum class ExportModel { Contmatic = 1, Dominio = 2, Folhamatic = 3, MyExpress = 4, Statement = 9 };

// One run: its model, identification, settings, the complement look-up and what it collected.
struct EntryRun {
  ExportModel model = ExportModel::Contmatic;
  std::string company_code;  // Domínio, MyExpress
  AccountingSettings settings;
  bool dominio_issue_date = false;  // "PALUN_DOMINIO_DATA_EMISSAO" = "1"
  // (history code, date, receivable key, payable key) -> complement.
  std::function<std::string(const std::string&, vb::DateTime, const std::string&,
                            const std::string&)>
      complement;
  long number = 1;  // the next entry number
  std::vector<core::AccountingEntry> entries;
  std::vector<core::MultipleEntry> multiple;
};

// Whether the transfer key marks a transfer: not blank and not the all-zero key.
bool is_transfer_key(const std::string& key);

// The entries of one movement (the row pass).
void add_row_entries(EntryRun& run, const ExportRow& row);
// The multiple entries of the francesinha groups, rows ordered by group then date.
void add_francesinha_groups(EntryRun& run, const std::vector<ExportRow>& rows);

}  // namespace finance::reconciliation
