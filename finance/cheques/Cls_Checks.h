// Cls_Checks: a registered cheque (`Checks`) and its links to titles. It reads a cheque's
// magnetic CMC-7 line, registers a new cheque under the next "##" key (numbered safely inside
// the caller's transaction) unless the same bank, agency and number is already registered,
// rewrites a registered cheque, links a cheque to payable and receivable titles, deletes it, and
// reads its custody balance, the party it was passed on to and whether it was ever reversed
// from the bank movements that carried it. It shows nothing: the caller tells the user.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance {

class Cls_Checks {
 public:
  Cls_Checks();  // on the session's connection
  explicit Cls_Checks(db::Connection& conn);

  // Told when Save refuses a cheque already registered.
  static constexpr const char* kDuplicateMessage =
      "Não foi possível cadastrar! Já existe um cheque com mesma numeração para o mesmo banco e "
      "para a mesma agência.";

  // Splits a 34-character CMC-7 line ("<" first, ":", "Ç" or "?" last): bank 2-4, agency 5-8,
  // number 14-19, account 27-32. False, with the four outputs emptied, for a malformed line.
  static bool Ler_Codigo_Barras(const std::string& line, std::string& bank, std::string& agency,
                                std::string& number, std::string& account);

  std::string Bank_Fkey, Agencia, Conta_Corrente, Numero, Sacado, Tipo_Sacado, Docu_01, Docu_02,
      Acer_Fkey;
  vb::DateTime Cred_Date;
  vb::Currency Valor;

  // True when a cheque of the same bank, agency and number is registered.
  bool Exists() const;
  // Registers the cheque; false, writing nothing, when it Exists. Runs inside the caller's
  // transaction (one is opened when none is), so the key's number stays reserved until it ends.
  // With CurrentKey set it rewrites that cheque, keeping its registration date and status.
  bool Save();
  const std::string& CurrentKey() const { return current_key_; }
  // The cheque Save rewrites; empty: Save registers a new one.
  void SetCurrentKey(const std::string& key) { current_key_ = key; }

  // The key of the cheque of that bank code (without the company code), agency, account and
  // number; empty when none is registered.
  bool Exite_Cheque(std::string& sRET_Chec_Pkey, const std::string& sBank_Code,
                    const std::string& sAgencia, const std::string& sConta_Corrente,
                    const std::string& sNumero_Cheque) const;
  // Deletes the cheque row only; its title and bank-movement links stay.
  bool Delete(const std::string& chec_pkey);
  void RemoveAccountsFromCheck(const std::string& chec_pkey);
  // True when a reversal ever moved the cheque.
  bool IsEstornado(const std::string& chec_pkey) const;
  // The cheque's face value for each movement into a cheque-only account, less it for each
  // movement out (a batch of titles settled by one movement counts once); a negative balance
  // is 0 unless asked for.
  vb::Currency Get_Saldo_Custodia(const std::string& chec_pkey, const std::string& sBacc_Pkey,
                                  bool bExibir_Custodia_Negativa) const;
  // The custody balances of many cheques (over every cheque-only account, a negative balance
  // as 0) read at once, by key.
  std::map<std::string, vb::Currency> Saldos_Custodia(const std::vector<std::string>& keys) const;
  // The supplier (code - alias) the cheque last paid, "TRANSFERÊNCIA" when its last movement
  // that is not a receipt belongs to no title, empty when it only came in.
  std::string Get_Cedente_Repassado(const std::string& chec_pkey) const;

  bool AddAccountToPay(const std::string& chec_pkey, const std::string& topa_pkey);
  bool AddAccountToReceive(const std::string& chec_pkey, const std::string& tore_pkey);

 private:
  // Replaces the cheque's link to the title in `column` (one of the two title columns).
  bool AddAccount(const std::string& chec_pkey, const char* column, const std::string& title_pkey);

  db::Connection* conn_;
  std::string current_key_;
};

}  // namespace finance
