// FinanceCodeStore: the financial codes (`Moviment_Finance_Type`), keyed by the company code
// and a four-digit code: the four signed operations a movement of the code makes on a title's
// values and the switches of its special roles. Every value is bound; the default amount goes
// in as an exact decimal.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace registers {

struct FinanceCode {
  std::string code;
  std::string desc;
  bool inativo = false;
  bool print_dupl = false;
  bool gera_banco = false;
  bool quitacao = false;
  bool estorno = false;
  bool gera_comissao = false;
  std::string comissao_tipo;  // "C", "D" or empty (none chosen)
  bool emissao = false;
  bool renegociacao = false;
  bool liberacao_comissao = false;
  bool devolucao_cheque = false;
  bool credito = false;
  bool estorno_fluxo_caixa = false;
  int valor_nominal = 0;  // -1 subtracts, 0 neutral, 1 adds
  int valor_liquido = 0;
  int acrescimo = 0;
  int desconto = 0;
  std::string memo;
  std::string valor_default = "0";  // a decimal text with "." as the mark
  bool juros = false;
};

// The key of a typed code: company code + the code trimmed and zero-filled to four digits.
std::string finance_code_key(const std::string& code);

// A typed amount ("1.234,56", "1234.56", "-1") as a decimal text with "." as the mark, the
// right-most "," or "." taken as the decimal mark and the other mark dropped; nullopt when the
// text is no number.
std::optional<std::string> finance_code_amount(const std::string& typed);

// On a database without any financial code, writes the codes of company "01" that the first
// titles need (the issue of a title, its settlement with and without a bank movement, interest,
// fine and discount) and names them in the settings that are still empty:
// "SELLER_CODFIN_EMISSAO", "SELLER_CODFIN_EMISSAO_TOPA", "FINA_MOFI_BAIXA_BANCO",
// "FINA_MOFI_BAIXA_SEM_BANCO", "FINA_MOFI_JUROS", "FINA_MOFI_MULTA", "FINA_MOFI_DESCONTO".
// Returns true when the codes were written.
bool seed_first_finance_codes(db::Connection& conn);

class FinanceCodeStore {
 public:
  std::optional<FinanceCode> load(const std::string& key);
  // Inserts when `key` is empty (key, company and code from the typed code), else rewrites the
  // row of `key` but its key, company and code. Returns the key written; empty when no row was.
  std::string save(const std::string& key, const FinanceCode& code);
  // True when the row was deleted; the server refuses a code that titles or movements carry.
  bool remove(const std::string& key);
};

}  // namespace registers
