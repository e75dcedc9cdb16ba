#include "finance/promissory/Cls_Promissory.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace finance::promissory {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, const char* field) {
  return rs.Fields(field).Value().text_or_empty();
}

vb::DateTime date(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::DateTime() : v.to_date();
}

}  // namespace

bool Cls_Promissory::VoqLoad(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT * FROM Promissory_Document WHERE pryd_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return false;
  CurrentKey = text(rs, "pryd_pkey");
  Documento = text(rs, "pryd_document");
  Vencimento = date(rs, "pryd_due__date");
  Emissao = date(rs, "pryd_regi_date");
  Favorecido = text(rs, "pryd_favorecido");
  Cust_Pkey = text(rs, "pryd_cust_fkey");
  Valor = rs.Fields("pryd_value").Value().is_null() ? vb::Currency()
                                                    : rs.Fields("pryd_value").Value().to_currency();
  Avalista_1 = text(rs, "pryd_avalista_1");
  Avalista_2 = text(rs, "pryd_avalista_2");
  Objeto = text(rs, "pryd_objeto");
  Praca_Pagavel = text(rs, "pryd_praca_pagavel");
  Memo = text(rs, "pryd_memo");
  Data_Assinatura = date(rs, "pryd_data_assinatura");
  return true;
}

bool Cls_Promissory::VoqSave() {
  std::vector<db::Value> v{
      db::Value(Documento),     db::Value(Vencimento), db::Value(Emissao),
      db::Value(Favorecido),    db::Value(Cust_Pkey),  db::Value(Valor),
      db::Value(Avalista_1),    db::Value(Avalista_2), db::Value(Objeto),
      db::Value(Praca_Pagavel), db::Value(Memo),       db::Value(Data_Assinatura)};
  if (CurrentKey.empty()) {
    db::Recordset rs = conn().open(
        "INSERT INTO Promissory_Document (pryd_pkey, pryd_document, pryd_due__date,"
        " pryd_regi_date, pryd_favorecido, pryd_cust_fkey, pryd_value, pryd_avalista_1,"
        " pryd_avalista_2, pryd_objeto, pryd_praca_pagavel, pryd_memo, pryd_data_assinatura)"
        " VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) RETURNING pryd_pkey",
        v);
    CurrentKey = rs.Fields(0).Value().text_or_empty();
    return true;
  }
  v.emplace_back(CurrentKey);
  return conn().execute(
             "UPDATE Promissory_Document SET pryd_document = $1, pryd_due__date = $2,"
             " pryd_regi_date = $3, pryd_favorecido = $4, pryd_cust_fkey = $5, pryd_value = $6,"
             " pryd_avalista_1 = $7, pryd_avalista_2 = $8, pryd_objeto = $9,"
             " pryd_praca_pagavel = $10, pryd_memo = $11, pryd_data_assinatura = $12 WHERE"
             " pryd_pkey = $13",
             v) > 0;
}

bool Cls_Promissory::VoqDelete(const std::string& key) {
  return conn().execute("DELETE FROM Promissory_Document WHERE pryd_pkey = $1", {db::Value(key)}) >
         0;
}

}  // namespace finance::promissory
