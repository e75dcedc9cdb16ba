// What a collection remittance reads: each title with its payer in the texts the layouts take,
// the header data of the bank account, the accounts that send remittances, the state of a title
// against an account, and the account's folder for remittance files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

// One title of a remittance (`cls_Bank_Services_Tore`): texts as the layouts take them.
struct cls_Bank_Services_Tore {
  std::string Tore_Pkey;
  std::string Docu_numb;
  std::string Value;           // net value, two decimals, decimal comma, no thousands separator
  std::string ExpireDate;      // DDMMYY
  std::string Emissao_Titulo;  // DDMMYY
  std::string Customer_Type;   // "1" person, "2" company
  std::string Customer_Docu;
  std::string Customer_Desc;
  std::string Customer_Adrr;
  std::string Customer_Compl;
  std::string Customer_Neib;
  std::string Customer_Zip;
  std::string Customer_City;
  std::string Customer_Stat;
  std::string Tore_Year;
  std::string Tore_Code;
  std::string Nosso_Numero;
  // Not in the file: the exact net value and due date, for the screen's checks and totals.
  vb::Currency net;
  std::optional<vb::DateTime> due;
};

struct AccountHeader {
  std::string key;
  std::string bank_code;
  std::string enterprise_numb;
  std::string enterprise_desc;
  std::string agency, agency_dv;
  std::string account, account_dv;
  std::string assignee_desc, assignee_cnpj;
  std::string prefix;
  std::string path;
};

struct SendAccount {
  std::string key;
  std::string bank_code;
  std::string bank_desc;
  std::string code;
  std::string owner;
};

// What the remittance screen judges a title by, against the chosen account.
struct TitleCheck {
  bool collection = true;  // bank collection by its payment type
  std::string our_number;
  std::string boleto_account;
  bool awaiting_return = false;  // its latest file is a remittance
};

class RemittanceStore {
 public:
  explicit RemittanceStore(db::Connection& conn) : conn_(&conn) {}

  std::optional<cls_Bank_Services_Tore> title(const std::string& tore_pkey);
  std::optional<AccountHeader> account(const std::string& bacc_pkey);
  std::vector<SendAccount> send_accounts();
  TitleCheck check(const std::string& tore_pkey);
  std::string collection_email(const std::string& tore_pkey);
  void save_path(const std::string& bacc_pkey, const std::string& path);
  // The text the connector answered to message `msg_id`, exactly as it stored it.
  std::string connector_response(const std::string& msg_id);

 private:
  db::Connection* conn_;
};

// "12345-6" as 12345 and 6, split at the last "-"; a code without "-" is the number alone.
void Split_Number_Digit(const std::string& code, std::string& number, std::string& digit);

}  // namespace finance::banking
