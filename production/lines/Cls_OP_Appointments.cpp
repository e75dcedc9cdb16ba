/*
 * Inserts and removes rows of Production_Order_Moviment_Detail, the appointments of a programming.
 * Adicionar writes the values the object holds at that moment, so they must be set before the
 * call; Delete works from the key it is given and uses none of them. Both return true once their
 * statements have run, so the result does not tell whether a row was affected.
 */
#include "production/lines/Cls_OP_Appointments.h"

#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"

namespace production {

using sql::conn;

bool Cls_OP_Appointments::Adicionar(std::string& sRET_Prmd_Pkey) {
  // Blank text becomes NULL, so an appointment that uses no other one's partial quantity stores no
  // reference. Only the test trims: a value with content is stored with its spaces.
  const auto text_or_null = [](const std::string& v) {
    return vb::Trim(v).empty() ? db::Value::null() : db::Value(v);
  };
  // The key is made by the server in the same statement: one round trip per appointment,
  // which matters to the batches that record a hundred at once.
  db::Recordset rs = conn().open(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_ouqu_fkey, prmd_oper_fkey, prmd_oper_code, prmd_tempo_producao_padrao,"
      " prmd_tempo_producao, prmd_tempo_setup, prmd_prod_fkey, prmd_regi_date, prmd_apon_date,"
      " prmd_qtde, prmd_qtde_parcial_deixada, prmd_qtde_parcial_continuada,"
      " prmd_qtde_parcial_usada_em_prmd_fkey, prmd_tempo_retrabalho, prmd_sequencia,"
      " prmd_tempo_nao_produtivo, prmd_id, prmd_concluido) VALUES (NEWID(), $1, $2, $3, $4, $5, $6,"
      " $7, $8, $9, GETDATE(), $10, $11, $12, $13, $14, $15, $16, $17, $18, $19) RETURNING"
      " prmd_pkey",
      {db::Value(prom_pkey_), db::Value(tcpr_pkey_), db::Value(ouqu_pkey_), db::Value(oper_pkey_),
       db::Value(oper_code_), db::Value(tempo_padrao_), db::Value(tempo_), db::Value(setup_),
       db::Value(prod_pkey_), db::Value(apon_date_), db::Value(qtde_),
       db::Value(Prmd_qtde_parcial_deixada), db::Value(Prmd_qtde_parcial_continuada),
       text_or_null(Prmd_qtde_parcial_usada_em_prmd_fkey), db::Value(Prmd_tempo_retrabalho),
       db::Value(Prmd_sequencia), db::Value(Prmd_tempo_nao_produtivo), text_or_null(Prmd_id),
       db::Value(Prmd_concluido ? 1 : 0)});
  // A single-row INSERT with RETURNING gives one row, so the key is read without an end-of-set
  // test.
  sRET_Prmd_Pkey = rs.Fields(0).Value().text_or_empty();
  return true;
}

bool Cls_OP_Appointments::Delete(const std::string& sPrmd_Pkey) {
  // Attribute values and times refer to the appointment by its key, so they go first; with the
  // appointment deleted before them they would be left pointing at nothing, or a foreign key would
  // stop the delete.
  conn().execute("DELETE FROM Custom_Attributes_Values WHERE catv_prmd_fkey = $1",
                 {db::Value(sPrmd_Pkey)});
  conn().execute("DELETE FROM Production_Order_Moviment_Detail_Times WHERE pmdt_prmd_fkey = $1",
                 {db::Value(sPrmd_Pkey)});
  conn().execute("DELETE FROM Production_Order_Moviment_Detail WHERE prmd_pkey = $1",
                 {db::Value(sPrmd_Pkey)});
  return true;
}

}  // namespace production
