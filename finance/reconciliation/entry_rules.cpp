#include "finance/reconciliation/entry_rules.h"

#include "platform/vb/strings.h"

namespace finance::reconciliation {
namespace {

const std::string& first_of(const std::string& a, const std::string& b) {
  return a.empty() ? b : a;
}
const std::string& first_of(const std::string& a, const std::string& b, const std::string& c) {
  return !a.empty() ? a : first_of(b, c);
}

bool positive(vb::Currency v) { return v > vb::Currency(); }

core::AccountingEntry entry(EntryRun& run, vb::DateTime date, const std::string& debit,
                            const std::string& credit, vb::Currency value,
                            const std::string& history_code, const std::string& complement) {
  core::AccountingEntry e;
  e.number = std::to_string(run.number++);
  e.date = date.date_part();
  e.debit = debit;
  e.credit = credit;
  e.value = value.to_double();
  e.history_code = history_code;
  e.complement = complement;
  return e;
}

std::string complement(EntryRun& run, const std::string& code, vb::DateTime date,
                       const std::string& tore, const std::string& topa) {
  return run.complement ? run.complement(code, date, tore, topa) : std::string();
}

void payable(EntryRun& run, const ExportRow& r, vb::DateTime issue) {
  const AccountingSettings& s = run.settings;
  const bool dominio = run.model == ExportModel::Dominio;
  const vb::DateTime dated = dominio ? issue : r.reference;
  const vb::Currency paid = -r.value;
  const std::string& debit = first_of(r.topa_cc, r.dist_ledger, s.pagar_conta_debito);
  const std::string& code = first_of(r.history_code, s.pagar_hist_debito);
  run.entries.push_back(entry(run, dated, debit, r.bank_ledger, paid - (r.fine + r.interest), code,
                              complement(run, code, issue, {}, r.topa_key)));
  if (positive(r.fine))
    run.entries.push_back(entry(run, r.reference, s.pagar_conta_multa, r.bank_ledger, r.fine,
                                s.pagar_hist_multa,
                                complement(run, s.pagar_hist_multa, r.reference, {}, r.topa_key)));
  if (positive(r.interest))
    run.entries.push_back(entry(run, dated, s.pagar_conta_juros, r.bank_ledger, r.interest,
                                s.pagar_hist_juros,
                                complement(run, s.pagar_hist_juros, r.reference, {}, r.topa_key)));
  // The discount is credited against the payable's own account, also when a fine or an
  // interest entry came before it.
  if (positive(r.discount))
    run.entries.push_back(
        entry(run, dated, debit, s.pagar_conta_desconto, r.discount, s.pagar_hist_desconto,
              complement(run, s.pagar_hist_desconto, r.reference, {}, r.topa_key)));
}

void receivable(EntryRun& run, const ExportRow& r, vb::DateTime issue) {
  const AccountingSettings& s = run.settings;
  const vb::DateTime dated = run.model == ExportModel::Dominio ? issue : r.reference;
  const std::string& credit = first_of(r.tore_cc, r.cust_ledger, s.receber_conta_credito);
  const std::string& code = first_of(r.history_code, s.receber_hist_credito);
  run.entries.push_back(entry(run, dated, r.bank_ledger, credit, r.value - (r.fine + r.interest),
                              code, complement(run, code, issue, r.tore_key, {})));
  if (positive(r.fine))
    run.entries.push_back(
        entry(run, dated, r.bank_ledger, s.receber_conta_multa, r.fine, s.receber_hist_multa,
              complement(run, s.receber_hist_multa, r.reference, r.tore_key, {})));
  if (positive(r.interest))
    run.entries.push_back(
        entry(run, dated, r.bank_ledger, s.receber_conta_juros, r.interest, s.receber_hist_juros,
              complement(run, s.receber_hist_juros, r.reference, r.tore_key, {})));
}

void transfer(EntryRun& run, const ExportRow& r) {
  // Money in debits this bank; money out debits the other leg's bank. A leg of zero is
  // written as money in, never with the accounts of the entry before it.
  const bool out = r.value < vb::Currency();
  run.entries.push_back(entry(run, r.reference, out ? r.transfer_ledger : r.bank_ledger,
                              out ? r.bank_ledger : r.transfer_ledger, out ? -r.value : r.value,
                              run.settings.hist_transf, r.history));
}

void cash_book(EntryRun& run, const ExportRow& r) {
  const bool credit = positive(r.value);
  core::AccountingEntry e;
  e.date = r.reference.date_part();
  e.debit = r.bank_ledger;
  e.history_code = first_of(
      r.history_code, credit ? run.settings.receber_hist_credito : run.settings.pagar_hist_debito);
  e.complement = r.history;
  e.side = credit ? "C" : "D";
  e.value = (credit ? r.value : -r.value).to_double();
  run.entries.push_back(std::move(e));
}

}  // namespace

bool is_transfer_key(const std::string& key) {
  const std::string k = vb::Trim(key);
  return !k.empty() && k != "00000000-0000-0000-0000-000000000000";
}

void add_row_entries(EntryRun& run, const ExportRow& r) {
  if (run.model == ExportModel::MyExpress) return cash_book(run, r);
  if (run.model == ExportModel::Statement) return;
  const vb::DateTime issue = run.model == ExportModel::Dominio && run.dominio_issue_date
                                 ? (!r.topa_key.empty() ? r.topa_issue : r.tore_issue)
                                 : r.reference;
  if (!r.topa_key.empty()) return payable(run, r, issue);
  if (!r.tore_key.empty()) return receivable(run, r, issue);
  if (is_transfer_key(r.transfer_key)) return transfer(run, r);
}

void add_francesinha_groups(EntryRun& run, const std::vector<ExportRow>& rows) {
  for (std::size_t from = 0; from < rows.size();) {
    std::size_t to = from;
    vb::Currency total;
    while (to < rows.size() && rows[to].francesinha == rows[from].francesinha)
      total = total + rows[to++].value;
    const ExportRow& first = rows[from];
    const vb::DateTime date = first.reference.date_part();
    core::MultipleEntry m;
    core::AccountingEntry& parent = m.parent;
    parent.number = std::to_string(run.number++);
    parent.date = date;
    if (!first.topa_key.empty()) {
      parent.debit = "M";
      parent.credit = first.bank_ledger_stored;
      parent.value = (-total).to_double();
      parent.history_code = first_of(first.history_code, "8");
      parent.complement = " DIVERSOS";
    } else if (!first.tore_key.empty()) {
      parent.debit = first.bank_ledger_stored;
      parent.credit = "M";
      parent.value = total.to_double();
      parent.history_code = first_of(first.history_code, "1");
      parent.complement = " DIVERSOS";
    }
    const auto child = [&](const std::string& debit, const std::string& credit, vb::Currency v,
                           const std::string& code, const std::string& tore,
                           const std::string& topa) {
      core::AccountingEntry c;
      c.number = parent.number;
      c.date = date;
      c.debit = debit;
      c.credit = credit;
      c.value = v.to_double();
      c.history_code = code;
      c.complement = complement(run, code, date, tore, topa);
      m.children.push_back(std::move(c));
    };
    for (std::size_t i = from; i < to; ++i) {
      const ExportRow& r = rows[i];
      if (!r.topa_key.empty()) {
        const std::string debit = first_of(r.topa_cc, r.dist_ledger, std::string("2001"));
        child(debit, parent.credit, -r.value - (r.fine + r.interest), parent.history_code, {},
              r.topa_key);
        if (positive(r.fine)) child("4200", parent.credit, r.fine, "89", {}, r.topa_key);
        if (positive(r.interest)) child("4095", parent.credit, r.interest, "88", {}, r.topa_key);
        // A discount obtained on the payable is booked as in the simple entries.
        if (positive(r.discount))
          child(debit, run.settings.pagar_conta_desconto, r.discount,
                run.settings.pagar_hist_desconto, {}, r.topa_key);
      } else if (!r.tore_key.empty()) {
        child(parent.debit, first_of(r.tore_cc, r.cust_ledger, std::string("1001")),
              r.value - (r.fine + r.interest), parent.history_code, r.tore_key, {});
        if (positive(r.fine)) child(parent.debit, "3021", r.fine, "89", r.tore_key, {});
        if (positive(r.interest)) child(parent.debit, "3018", r.interest, "88", r.tore_key, {});
      }
    }
    run.multiple.push_back(std::move(m));
    from = to;
  }
}

}  // namespace finance::reconciliation
