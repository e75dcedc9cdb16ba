// PaymentTypeStore: the rows of Account_Payment_Type as the payment-type register reads and
// writes them. Payment types are shared by every company: the key is the code itself, zero-filled
// to three digits, so that a typed "7" is stored and found as "007". Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace registers {

// The six exclusive kinds, in the order their columns are written.
enum class PaymentKind { None, ChequePre, Carteira, CobrBancaria, Dinheiro, ChequeAV, Cartao };

struct PaymentType {
  std::string code;
  std::string nome;
  std::string sigla;
  long dias_compensacao = 0;
  bool embute_compensacao = false;
  std::string taxa_percentual = "0";  // number text with "." and two decimals at most
  std::string taxa_mofi_fkey;         // empty: none (NULL)
  int tipo_uso = 0;                   // 1, 2 or 3; 0: none
  std::string cafl_fkey;              // empty: left as stored on update, NULL on insert
  bool inativo = false;
  bool uso_consumidor = false;
  PaymentKind kind = PaymentKind::None;
  std::optional<int> side;  // 0 both, 1 receivables, 2 payables; none: left out
};

// The code as stored and searched: trimmed and zero-filled on the left to three characters.
std::string payment_type_code(const std::string& typed);

// A new database's first payment type, "CARTEIRA" (code 001): receivables the company collects
// itself, so the titles of a payment term that names it are listed in the portfolio console.
// Written only when no payment type exists; true when written.
bool seed_first_payment_type(db::Connection& conn);

class PaymentTypeStore {
 public:
  std::optional<PaymentType> load(const std::string& key);
  // Inserts under the zero-filled code when `key` is empty, else updates the row of `key`;
  // true when a row was written.
  bool save(const std::string& key, const PaymentType& type);
  // Deletes the row unless a term or a title still uses it (the user is told); true when
  // deleted.
  bool remove(const std::string& key);

  // The financial movement types of the fee list: text "code - desc" and key, server order.
  struct Entry {
    std::string text;
    std::string key;
  };
  std::vector<Entry> movement_types();
  // An income cash-flow account: text its description, key its code; nullopt when there is none.
  std::optional<Entry> income_cash_flow(const std::string& key);
};

}  // namespace registers
