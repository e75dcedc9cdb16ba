#include "forms/search/tax_document_store.h"

#include "core/data/marn_generic_data.h"

namespace forms::search {
namespace {

std::string list_statement(bool linked_to_document) {
  return std::string(
             "SELECT"
             "    CASE"
             "        WHEN topa_doc_arrecadacao_codigo = '0' THEN "
             "'0 - Documento Estadual de Arrecadação'"
             "        WHEN topa_doc_arrecadacao_codigo = '1' THEN '1 - GNRE'"
             "    END AS \"Tipo\","
             "    topa_doc_arrecadacao_uf AS \"UF\","
             "    topa_doc_arrecadacao_documento AS \"Documento\","
             "    topa_due__date AS \"Vencimento\","
             "    topa_valu As \"Valor\","
             "    topa_pkey "
             "FROM Account_ToPay ") +
         (linked_to_document ? "WHERE topa_fiou_fkey = $1" : "WHERE topa_fiou_fkey IS NULL") +
         "    AND COALESCE(topa_doc_arrecadacao_codigo, '') <> ''"
         " ORDER BY topa_due__date, topa_pkey";
}

}  // namespace

db::Recordset free_tax_documents() { return Marn_Generic::ExecuteSQL(list_statement(false)); }

db::Recordset tax_documents_of(const std::string& fiou_pkey) {
  return Marn_Generic::ExecuteSQL(list_statement(true), {db::Value(fiou_pkey)});
}

bool link_tax_document(const std::string& topa_pkey, const std::string& fiou_pkey) {
  long affected = 0;
  Marn_Generic::ExecuteSQL(
      "UPDATE Account_ToPay SET topa_fiou_fkey = $1 WHERE topa_pkey = $2"
      " AND topa_fiou_fkey IS NULL",
      {db::Value(fiou_pkey), db::Value(topa_pkey)}, &affected);
  return affected > 0;
}

bool unlink_tax_document(const std::string& topa_pkey, const std::string& fiou_pkey) {
  long affected = 0;
  Marn_Generic::ExecuteSQL(
      "UPDATE Account_ToPay SET topa_fiou_fkey = NULL WHERE topa_pkey = $1"
      " AND topa_fiou_fkey = $2",
      {db::Value(topa_pkey), db::Value(fiou_pkey)}, &affected);
  return affected > 0;
}

}  // namespace forms::search
