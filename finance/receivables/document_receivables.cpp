#include "finance/receivables/document_receivables.h"

#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace finance {
namespace {

db::Value val(const std::string& s) { return db::Value(s); }

std::vector<std::string> column(db::Connection& conn, const std::string& sql,
                                const std::string& key) {
  return core::first_column(conn.open(sql, {val(key)}));
}

// A movement of a title goes with its commission rows; kind 1 a payable movement, 2 a
// receivable movement.
void remove_movement(db::Connection& conn, const std::string& key, int kind) {
  if (kind == 2) {
    conn.execute("DELETE FROM Account_Comission WHERE acom_remo_fkey = $1", {val(key)});
    conn.execute("DELETE FROM Account_ToReceive_Moviment WHERE remo_pkey = $1", {val(key)});
  } else {
    conn.execute("DELETE FROM Account_ToPay_Moviment WHERE pamo_pkey = $1", {val(key)});
  }
}

constexpr const char* kReceivables =
    "(SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1)";

void undo_receivables(db::Connection& conn, const std::string& doc) {
  if (Session().DatabaseUpper() == "QIX_SOVRENA")
    conn.execute(
        "UPDATE Account_ToReceive SET tore_fiou_fkey = NULL WHERE tore_fiou_fkey = $1 AND"
        " tore_desc LIKE '%SINAL PEDIDO%'",
        {val(doc)});
  conn.execute(std::string("DELETE FROM Checks_Account WHERE chac_tore_fkey IN ") + kReceivables,
               {val(doc)});
  conn.execute(
      std::string("DELETE FROM Invoice_Moviment_Day WHERE invd_tore_fkey IN ") + kReceivables,
      {val(doc)});
  const std::vector<std::string> replacements =
      column(conn,
             std::string("SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation WHERE"
                         " rere_old__tore_fkey IN ") +
                 kReceivables + " ORDER BY rere_pkey",
             doc);
  for (const std::string& n : replacements) {
    conn.execute("DELETE FROM Checks_Account WHERE chac_tore_fkey = $1", {val(n)});
    conn.execute("DELETE FROM Invoice_Moviment_Day WHERE invd_tore_fkey = $1", {val(n)});
    for (const std::string& m :
         column(conn,
                "SELECT remo_pkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1"
                " ORDER BY remo_pkey",
                n))
      remove_movement(conn, m, 2);
    for (const std::string& m :
         column(conn,
                "SELECT pamo_pkey FROM Account_ToPay_Moviment WHERE pamo_topa_fkey IN (SELECT"
                " topa_pkey FROM Account_ToPay WHERE topa_taxa_tore_fkey = $1) ORDER BY pamo_pkey",
                n))
      remove_movement(conn, m, 1);
    for (const char* sql :
         {"DELETE FROM Account_ToPay_Account WHERE toac_topa_fkey IN (SELECT topa_pkey FROM"
          " Account_ToPay WHERE topa_taxa_tore_fkey = $1)",
          "DELETE FROM Account_ToPay WHERE topa_taxa_tore_fkey = $1",
          "DELETE FROM Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey = $1",
          "DELETE FROM Account_ToReceive WHERE tore_pkey = $1"})
      conn.execute(sql, {val(n)});
  }
  for (const std::string& m :
       column(conn,
              std::string("SELECT remo_pkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey"
                          " IN ") +
                  kReceivables + " ORDER BY remo_pkey",
              doc))
    remove_movement(conn, m, 2);
  conn.execute(
      std::string("DELETE FROM Report_Account_Retroative WHERE acre_tore_fkey IN ") + kReceivables,
      {val(doc)});
  conn.execute("DELETE FROM Account_ToReceive WHERE tore_fiou_fkey = $1", {val(doc)});
}

}  // namespace

void Undo_Document_Receivables(const std::string& sFiou_Pkey) {
  undo_receivables(Session().Connection(), sFiou_Pkey);
}

void install_document_receivables() {
  stock::outgoing_cancellation_services().undo_receivables = &Undo_Document_Receivables;
}

}  // namespace finance
