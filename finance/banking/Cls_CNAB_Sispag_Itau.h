// The SISPAG (Itaú supplier payments) return: the listing of a return file's payments by
// segment (J, a boleto paid by its bar code; A, a transfer) and the registration of one
// payable's answer. A payment reported as made ("00") is posted once: a title already settled,
// or listed twice, is recorded no further; the return row keeps the bank's occurrence.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

struct SispagLine {
  std::string title_key;
  std::string document;
  std::string supplier;
  std::string pay_date;    // "yyyy-mm-dd"; empty when the file's date is not a date
  std::string occurrence;  // the first two-character code
  std::string occurrence_text;
};

enum class SispagResult { Recorded, Paid, AlreadyPaid, Failed };

class Cls_CNAB_Sispag_Itau {
 public:
  Cls_CNAB_Sispag_Itau();
  explicit Cls_CNAB_Sispag_Itau(db::Connection& conn) : conn_(&conn) {}

  // The payments of a return file whose title the system knows, in file order.
  std::vector<SispagLine> list_content(const std::string& content);

  // Records the bank's answer for the title and, for "00", posts the payment out of the
  // account and the title's settlement, in one transaction. `error` says why it failed.
  SispagResult Registrar_Retorno(const std::string& topa_pkey, const std::string& pay_date,
                                 const std::string& mofi_pkey, const std::string& occurrence,
                                 const std::string& bacc_pkey, std::string& error);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking
