// What the SISPAG return needs from the database: a payable named by a return line, its
// payment data for the registration (locked), the bank's occurrence texts, and the return rows
// of `Account_ToPay_Sispag_Remessa`.
#pragma once

#include <array>
#include <optional>
#include <string>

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

class SispagReturnStore {
 public:
  explicit SispagReturnStore(db::Connection& conn) : conn_(&conn) {}

  // Key, document and supplier alias of the payable.
  std::optional<std::array<std::string, 3>> listed(const std::string& topa_pkey);
  std::string occurrence_text(const std::string& code);
  // The payable with its SISPAG data and supplier, locked for the registration.
  std::optional<SispagTitle> lock(const std::string& topa_pkey);
  // Whether a return already reported the title's payment as made.
  bool paid_before(const std::string& topa_pkey);
  void add_return(const SispagTitle& t, vb::DateTime pay_date, const std::string& occurrence);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking
