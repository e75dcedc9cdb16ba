// InstallmentingStore: a payment term (Installmenting) with its instalments
// (Installmenting_Day) and its maximum product discounts per fiscal series
// (Installmenting_Fiscal_Series). A save or a delete touches the three tables in one
// transaction, so a term is never left without its instalments or with half a plan. Every value
// is bound; numbers reach the statements only as number texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace registers {

struct Installment {
  std::string days;  // number texts as typed; read with the workstation's decimal mark rule
  std::string perc;
  std::string incr;
  bool ipi = false;
  bool icms_st = false;
};

struct SeriesDiscount {
  std::string seri_pkey;
  std::string seri_name;  // read back by load
  std::string discount;
};

struct PaymentTerm {
  std::string code;  // as typed; stored zero-filled to four characters
  std::string desc;
  std::string memo;
  std::string seri;
  int util_day = 2;  // 2 working days, 1 calendar days
  bool security = false;
  std::string discount;   // average-discount threshold, number text
  std::string acrescimo;  // list-price increase, number text
  std::string desvio;     // "DFS1", "DFS2", "DFD", "DFQ", "DFM"; empty: none
  bool embutir_ipi = false;
  bool embutir_icmsst = false;
  bool embutir_frete = false;
  bool inativo = false;
  std::string acpa_fkey;  // empty: none
  std::string regi_date;  // "dd/mm/yyyy", read back by load
  std::vector<Installment> days;
  std::vector<SeriesDiscount> series;
};

// The term's code as stored: trimmed and zero-filled on the left to four characters.
std::string term_code(const std::string& typed);
// The key of a term: the session's company code and the stored code.
std::string term_key(const std::string& typed);

// The payment term of a new database: "À VISTA", one instalment due on the day, collected
// through the first start's payment type. Nothing is written when a term exists already.
bool seed_first_payment_term(db::Connection& conn);

class InstallmentingStore {
 public:
  std::optional<PaymentTerm> load(const std::string& key);
  // Inserts the term when `key` is empty, else updates the row of `key`; then rewrites its
  // instalments and series discounts. All of it or nothing: true when the term's row was
  // written and the whole plan with it.
  bool save(const std::string& key, const PaymentTerm& term);
  // Deletes the instalments, the series discounts and the term, all or nothing; refused (the
  // user told) while customers, suppliers or documents still use the term. True when deleted.
  bool remove(const std::string& key);

  struct Entry {
    std::string text;
    std::string key;
  };
  // The payment types offered as the term's default, "key - name" by key.
  std::vector<Entry> payment_types();
};

}  // namespace registers
