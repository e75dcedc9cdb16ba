// The SISPAG payments in the database: for the remittance, a payable as its form lists it, the
// data its check reads, its payment data for the file (locked) and its sent row; the company
// data of a branch; the bank and the company account debited. For the return, a payable named
// by a return line, its payment data for the registration (locked), the bank's occurrence texts
// and the return rows. `Account_ToPay_Sispag_Remessa` is written only here.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "finance/banking/Cls_CNAB_Sispag_Itau.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

struct SispagTitle {
  std::string key;
  std::string document;
  std::string supplier_code;
  std::string supplier_alias;
  long payment_type = 0;
  long payment_form = 0;
  vb::Currency net;
  vb::Currency discounts;
  vb::Currency additions;
};

// A payable as the remittance form lists it.
struct SispagListed {
  std::string key, document, supplier;
  vb::Currency net;
};

// What the remittance form's check of a payable reads.
struct SispagCheckData {
  vb::Currency net;
  bool has_sispag = false;
  long payment_type = 0, payment_form = 0;
  std::optional<vb::DateTime> scheduled;
  long sent_rows = 0;  // rows of either kind in Account_ToPay_Sispag_Remessa
};

// A payable with its supplier, SISPAG data, payment form and type, as the file takes it. Texts
// are trimmed; the ids are their stored text ("" for none).
struct SispagSendTitle {
  std::string key, site, supplier_document, supplier_name;
  vb::Currency net, discounts, additions;
  std::optional<vb::DateTime> due, scheduled;
  std::string type_id, form_id, doc_id, ted_id;
  std::string payee_bank, payee_agency, payee_account, payee_dac, bar_code;
  std::string form_code, segment, type_code;
  vb::Currency payment() const { return net - discounts + additions; }
};

// A row of a code-and-description field: key, code and description.
struct SispagCoded {
  std::string key, code, desc, agency;  // agency: the account's `bacc_site`
};

class SispagStore {
 public:
  explicit SispagStore(db::Connection& conn) : conn_(&conn) {}

  // Key, document and supplier alias of the payable.
  std::optional<std::array<std::string, 3>> listed(const std::string& topa_pkey);
  std::string occurrence_text(const std::string& code);
  // The payable with its SISPAG data and supplier, locked for the registration.
  std::optional<SispagTitle> lock(const std::string& topa_pkey);
  // Whether a return already reported the title's payment as made.
  bool paid_before(const std::string& topa_pkey);
  void add_return(const SispagTitle& t, vb::DateTime pay_date, const std::string& occurrence);

  // Remittance.
  std::optional<SispagListed> send_listed(const std::string& topa_pkey);
  SispagCheckData check_data(const std::string& topa_pkey);
  // The payable for the file, its row locked; none without SISPAG data.
  std::optional<SispagSendTitle> lock_for_sending(const std::string& topa_pkey);
  void add_sent(const SispagSendTitle& t, int batch);
  SispagCompany company(const std::string& branch);
  std::optional<SispagCoded> bank(const std::string& key);
  std::optional<SispagCoded> bank_by_code(const std::string& code);
  std::optional<SispagCoded> account(const std::string& key);
  // An account of any bank by its code; the blanks a code box pads it with do not count.
  std::optional<SispagCoded> account_by_code(const std::string& code);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking
