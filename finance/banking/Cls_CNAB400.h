// The CNAB 400 collection remittance writer: the text of a remittance file for the bank of an
// account, from the titles and the account's header data and CNAB parameters. Fields are
// fixed-width (numbers zero-filled on the left and cut to their rightmost digits, texts
// blank-filled on the right and cut to their leftmost characters); records are 400 characters
// joined by CR LF. The layouts of Itaú, Bradesco, Banco do Brasil, HSBC and Santander are written
// here; Sicoob, Sicredi, Sofisa, Daycoval and Caixa have theirs made by the connector companion
// program, asked with the titles' keys; any other bank gives the empty text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "finance/banking/remittance_store.h"
#include "platform/db/connection.h"

namespace finance::banking {

class Cls_CNAB400 {
 public:
  explicit Cls_CNAB400(db::Connection& conn) : conn_(&conn) {}

  std::vector<cls_Bank_Services_Tore> mvarAccountToReceive;
  std::string mvarBankCode;
  std::string mvarEnterprise_Desc;
  std::string mvarEnterprise_Numb;
  std::string mvarEnterprise_Type = "2";
  std::string mvarEnterprise_AVALISTA_Desc;
  std::string mvarEnterprise_AVALISTA_CNPJ;
  std::string mvarBankAccount;
  std::string mvarBankAccount_DV;
  std::string mvarBankAccountPKEY;
  std::string mvarBankAgencia;
  std::string mvarBankAgencia_DV;
  std::string mvarFile_Date;  // DDMMYY

  // The whole file (no line end after the trailer); empty for a bank without a layout. For a
  // connector bank the request blocks until the connector ends, and a failure is told in a
  // message box: call it outside any transaction.
  std::string MakeFile();

  // The connector's request subject for the remittances of `bank_code`; null for the banks
  // laid out here.
  static const char* connector_subject(const std::string& bank_code);

  // One field of exactly `width` characters: kind 1 a number, kind 0 a text.
  static std::string Formatar_Campo(const std::string& value, int width, int kind);

 private:
  // The account's next remittance number (Bradesco's header), under the numbering lock of the
  // caller's transaction, in which the file is then recorded with the same number.
  std::string Proxima_Sequencia(const std::string& bacc_pkey);
  std::string Gerar_Arquivo_Bradesco();
  std::string Gerar_Arquivo_BB();
  std::string Gerar_Arquivo_HSBC();
  std::string Gerar_Arquivo_Santander();
  std::string Gerar_Arquivo_Itau();
  // The remittance the connector makes for the titles, asked with `subject`; empty on failure.
  std::string Gerar_Arquivo_Conector(const char* subject);
  std::string Gerar_Arquivo_Conector_SICOOB() {
    return Gerar_Arquivo_Conector("SICOOB_REMESSA_240");
  }
  std::string Gerar_Arquivo_Conector_SICREDI() {
    return Gerar_Arquivo_Conector("SICREDI_REMESSA_240");
  }
  std::string Gerar_Arquivo_Conector_SOFISA() {
    return Gerar_Arquivo_Conector("SOFISA_REMESSA_240");
  }
  std::string Gerar_Arquivo_Conector_DAYCOVAL() {
    return Gerar_Arquivo_Conector("DAYCOVAL_REMESSA_400");
  }
  std::string Gerar_Arquivo_Conector_CAIXA() { return Gerar_Arquivo_Conector("CAIXA_REMESSA_240"); }
  std::string Gerar_Header_Itau();
  std::string Gerar_Detalhe_Itau(int& counter);
  std::string Gerar_Trailer_Itau(int counter);
  const std::string& parameter(const std::string& key) const;

  db::Connection* conn_;
  std::map<std::string, std::string> parameters_;
};

}  // namespace finance::banking
