// Creation of a production order: its number, row, classification, dependency and security
// event, the explosion of its technical sheet, the reservation of its components, their ABC
// classes and the due date from the lead time, all in one transaction level.
#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "security/rights/Cls_Security.h"

namespace production {

using sql::conn;

namespace {

// Writes one production order and the records that hang from it, from the opening of a transaction
// scope to its commit. Add reads the movement type into member flags, inserts the row, and only
// then classifies, links, explodes and reserves, because those steps address the order by its key.
// The request is changed on the way, and later steps read the changed warehouse, post and
// dependency keys. The column list and the value builder also serve batch creation, so their order
// and number have to stay in agreement.
db::Value flag(bool b) { return db::Value(b ? 1 : 0); }

// A date of zero microseconds stands for "not given" and is stored as NULL rather than as a real
// day.
db::Value date_or_null(vb::DateTime d) {
  return d.micros() == 0 ? db::Value::null() : db::Value(d);
}

// Keeps the time of day and accepts fractions: 1.5 days adds 36 hours, cut to whole microseconds.
vb::DateTime plus_days(vb::DateTime d, double days) {
  return vb::DateTime::from_micros(d.micros() +
                                   static_cast<std::int64_t>(days * vb::DateTime::kMicrosPerDay));
}

// The installation-specific adjustments of a new order.
void customer_steps(const OrderRequest& r, const std::string& key) {
  // Both branches update a row that must already exist. On a database with another name neither
  // one runs.
  const std::string database = Session().DatabaseUpper();
  if (database == "RUVO" && !vb::Trim(r.sDEP_Seli_Fkey).empty()) {
    // Braces and letter case are removed from the key so that it can be compared as plain text
    // with the literals below.
    std::string warehouse = vb::UCase(vb::Replace(
        vb::Replace(
            sql::scalar_text("SELECT seli_almx_fkey FROM Sell_Order_Iten WHERE seli_pkey = $1",
                             {db::Value(r.sDEP_Seli_Fkey)}),
            "{", ""),
        "}", ""));
    // Either warehouse leads to the same order type and the same pror_pa_almx_fkey. The explosion
    // has already run with the request's own values, so this update touches only the order's row.
    if (warehouse == "88E6E432-0948-44AF-B028-31535FD77DD0" ||
        warehouse == "6C5067E5-68CF-48C4-92A6-FD0340947F25") {
      conn().execute(
          "UPDATE Production_Order SET pror_poty_fkey = '005',"
          " pror_pa_almx_fkey = '6C5067E5-68CF-48C4-92A6-FD0340947F25' WHERE pror_pkey = $1",
          {db::Value(key)});
    }
  }
  // The sales order is queried only when the other two tests hold, since && stops at the first
  // false one.
  if (database == "GANDREL" && !vb::Trim(r.sDEP_Vivi_Fkey).empty() &&
      sql::scalar_text("SELECT vivi_sopo_fkey FROM Sell_Order WHERE vivi_pkey = $1",
                       {db::Value(r.sDEP_Vivi_Fkey)}) == "01001") {
    conn().execute("UPDATE Production_Order SET pror_poty_fkey = '001' WHERE pror_pkey = $1",
                   {db::Value(key)});
  }
}

}  // namespace

// The list is left without its closing parenthesis so that batch creation can append two more
// columns. It names 31 columns for 30 values, because pror_prev_date and pror_prev_date_original
// take the same one.
const char* const kNewOrderColumns =
    "INSERT INTO Production_Order (pror_pkey, pror_docu_numb_auto, pror_docu_numb,"
    " pror_prod_fkey, pror_regi_date, pror_prev_date, pror_prev_date_original, pror_cuse_fkey,"
    " pror_qty, pror_entrada_moty_fkey, pror_saida_moty_fkey, pror_desc_tecn,"
    " pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey, pror_custo_sugerido, pror_memo,"
    " pror_poty_fkey, pror_post_fkey, pror_inspecao, pror_inspecao_memo,"
    " pror_lead_time_previsto, pror_inspecao_tipo, pror_atende_norma, pror_desenho, pror_rqt,"
    " pror_desenho_aprv_cli, pror_ignorar_quarentena, pror_wip_picking, pror_proj_id,"
    " pror_referencia_memo";

// Appends to out without clearing it, so a batch can collect several orders in one vector. It also
// rewrites the memo and post in r; a second call with the same request would add the product's
// memo again.
void add_new_order_values(std::vector<db::Value>& out, OrderRequest& r,
                          const NewOrderProduct& product, const std::string& key, bool automatic,
                          const std::string& number, bool wip_picking) {
  std::string desc_tecn = vb::Trim(r.sProd_Desc_Tecn);
  if (desc_tecn.empty() && product.found) desc_tecn = product.desc_tecn;
  const std::string product_memo = product.found ? product.memo : "";
  // The request's memo comes first and the product's follows on a new line; a blank request memo
  // is replaced by the product's alone.
  r.sMemo = vb::Trim(r.sMemo).empty() ? product_memo : r.sMemo + "\r\n" + product_memo;
  // The default goes back into the request because Add later hands the same field to the
  // explosion.
  if (vb::Trim(r.sPost_Pkey).empty()) r.sPost_Pkey = product.found ? product.post : "";
  const db::Value custo_sugerido = r.eValorizacao == 1   ? db::Value("M")
                                   : r.eValorizacao == 2 ? db::Value("R")
                                                         : db::Value::null();
  // The place in this list is the parameter number in the INSERT: the due date is sixth and
  // therefore $6. A value inserted in the middle shifts every later one.
  out.insert(out.end(), {db::Value(key),
                         flag(automatic),
                         db::Value(number),
                         db::Value(r.sProdPkey),
                         db::Value(r.dEmissao),
                         date_or_null(r.dtData_Prevista),
                         db::Value(Session().UserKey),
                         db::Value(r.dQtde),
                         sql::key_or_null(r.sMoty_Entrada),
                         sql::key_or_null(r.sMoty_Saida),
                         db::Value(desc_tecn),
                         db::Value(r.sMP_Almx_Fkey),
                         db::Value(r.sWIP_Almx_Fkey),
                         db::Value(r.sPA_Almx_Fkey),
                         custo_sugerido,
                         db::Value(r.sMemo),
                         sql::key_or_null(r.sPoty_Pkey),
                         sql::key_or_null(r.sPost_Pkey),
                         flag(r.bInspecao),
                         db::Value(vb::Trim(r.sInspecaoMemo)),
                         db::Value(r.iLeadTime_Previsto),
                         db::Value(r.sTipoInspecao),
                         db::Value(vb::Trim(r.sNorma)),
                         db::Value(vb::Trim(r.sDesenho)),
                         flag(r.bRQT),
                         flag(r.bDesenho_Aprovado_Cliente),
                         flag(r.bIgnorar_Quarentena),
                         flag(wip_picking),
                         sql::key_or_null(r.sProjeto_ID),
                         db::Value(vb::Trim(r.sReferencia_Memo))});
}

// Returns false, after a rollback, when no row was inserted or the explosion fails. The changes to
// r and to the member flags stay even then.
bool Cls_OP::Add(OrderRequest& r) {
  // 1. The exit movement type decides the cascade and whether stock moves.
  {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(moty_op_cascata, 0), COALESCE(moty_movi_esto, 0) FROM Moviment_Type"
        " WHERE moty_pkey = $1",
        {db::Value(r.sMoty_Saida)});
    // An unknown movement type gives no row and switches off both the cascade and the stock
    // movement.
    gera_cascata_ = !rs.EOF_() && sql::number(rs, 0) != 0;
    movimenta_estoque_ = !rs.EOF_() && sql::number(rs, 1) != 0;
  }
  // Forcing can only switch the cascade on, and it must follow the read above, which would
  // otherwise overwrite it.
  if (r.bForcar_Cascata) gera_cascata_ = true;
  moty_entrada_ = r.sMoty_Entrada;
  moty_saida_ = r.sMoty_Saida;

  // 2. Work-in-process picking: the flagged warehouse replaces the one given.
  const bool wip_picking = Marn_Generic::GetSetting("ERP_WIP_PICKING") == "1";
  if (wip_picking) {
    r.sWIP_Almx_Fkey = sql::scalar_text(
        "SELECT almx_pkey FROM Almoxarifados WHERE almx_wip_picking ORDER BY almx_pkey LIMIT 1");
  }

  Marn_Generic::TransactionScope tx("Cls_OP.Add()");
  // The key is drawn before the insert, so every later step can address the row without reading it
  // back.
  const std::string key = sql::new_key();

  // 5. The row's values.
  const bool automatic = vb::Trim(r.sCustom_Docu_Numb).empty();
  // A number given by the caller is zero-filled to ten places, so "123" becomes "0000000123".
  const std::string number =
      automatic ? next_order_number(conn()) : Voq_Proc::ZeroFill(vb::Trim(r.sCustom_Docu_Numb), 10);

  // MAX keeps the subquery to a single value even if several sheet rows match. A product that is
  // not found does not stop creation here; facts then keeps its defaults.
  db::Recordset product = conn().open(
      "SELECT btrim(COALESCE(p.prod_desc_tecn, '')), btrim(COALESCE(p.prod_memo_producao, '')),"
      " (SELECT MAX(m.prmo_post_fkey) FROM Product_Mount m WHERE m.prmo_pkey = p.prod_prmo_fkey)"
      " FROM Product p WHERE p.prod_pkey = $1",
      {db::Value(r.sProdPkey)});
  NewOrderProduct facts;
  if (!product.EOF_())
    facts = {true, core::text_of(product, 0), core::text_of(product, 1), core::trimmed(product, 2)};
  std::vector<db::Value> values;
  add_new_order_values(values, r, facts, key, automatic, number, wip_picking);
  // $6 appears twice, so the first forecast starts equal to the due date.
  const std::int64_t inserted = conn().execute(
      std::string(kNewOrderColumns) +
          ") VALUES ($1, $2, $3, $4, $5, $6, $6, $7, $8, $9, $10, $11, $12, $13,"
          " $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $30)",
      std::span<const db::Value>(values));
  if (inserted == 0) {
    tx.rollback();
    return false;
  }

  // 7. The place in the tree of orders; two creators under one parent wait for each other.
  lock_classification(conn());
  int position = 0;
  // The call also fills position, so it has to come before the update. It must stay behind the
  // lock, or two creators could work out the same place.
  const std::string classification = GetNewClassification(number, r.sClassificacao, position);
  conn().execute(
      "UPDATE Production_Order SET pror_classificacao = $2, pror_classificacao_ordem = $3"
      " WHERE pror_pkey = $1",
      {db::Value(key), db::Value(classification), db::Value(position)});

  // 8. The security event of the creation.
  if (!r.sLOG_Mensagem.empty()) {
    std::string event;
    Cls_Security().Add_Evento(event, number, true, Session().UserKey, Session().UserKey,
                              vb::Trim(r.sDEP_Vivi_Fkey), r.sLOG_Mensagem,
                              Marn_Generic::GetServerDate().to_sql_text().substr(0, 10),
                              Session().Computer);
  }

  // 9. What the order is made for.
  r.sDEP_Vivi_Fkey = vb::Trim(r.sDEP_Vivi_Fkey);
  // Trimmed in place, so that a key of blanks counts as empty in the test below.
  r.sDEP_Seli_Fkey = vb::Trim(r.sDEP_Seli_Fkey);
  r.sDEP_Pror_Fkey = vb::Trim(r.sDEP_Pror_Fkey);
  if (!r.sDEP_Vivi_Fkey.empty() || !r.sDEP_Seli_Fkey.empty() || !r.sDEP_Pror_Fkey.empty())
    Add_Dependency(key, r.sDEP_Seli_Fkey, r.sDEP_Pror_Fkey, r.sDEP_Vivi_Fkey, r.dDep_Qtde);

  // 10. The component lines and child orders.
  ExplosionRequest x;
  // The new order is the root of the explosion, hence a multiplier of 1 with the full order
  // quantity. The warehouses and post are copied from r after the steps above may have replaced
  // them.
  x.sProrPkey = key;
  x.sProd_Pkey = r.sProdPkey;
  x.sOP_Cascata_DEP_Vivi_Fkey = r.sDEP_Vivi_Fkey;
  x.dQtde = r.dQtde;
  x.dMultiplicador = 1;
  x.sWIP_Almx_Pkey = r.sWIP_Almx_Fkey;
  x.sMP_Almx_Pkey = r.sMP_Almx_Fkey;
  x.sPA_Almx_Pkey = r.sPA_Almx_Fkey;
  x.eValorizacao = r.eValorizacao;
  x.sPoty_Pkey = r.sPoty_Pkey;
  x.sPost_Pkey = r.sPost_Pkey;
  x.sNew_Classificacao = classification;
  x.bPrev_Date_Baseado_Lead_Time = r.bPrev_Date_Baseado_Lead_Time;
  x.bIgnorar_Quarentena = r.bIgnorar_Quarentena;
  x.sProjeto_ID = r.sProjeto_ID;
  x.sLOG_Mensagem = r.sLOG_Mensagem;
  // The order's row and classification are already written at this point, so a failure has to roll
  // them back.
  if (!Add_Itens_Recursive(x)) {
    tx.rollback();
    return false;
  }

  // 12 to 16: reservation, ABC classes, the installations' steps and the due date from the
  // lead time, all inside the order's transaction so that nothing is half-applied.
  Ajustar_Empenho(key, "");
  customer_steps(r, key);
  if (!lines_classified_) Calcula_ABC(key);
  if (r.bPrev_Date_Baseado_Lead_Time) {
    // The days count from the server's present time, not from the issue date: 12 days from the 5th
    // at 14:00 gives the 17th at 14:00. Only pror_prev_date changes; pror_prev_date_original keeps
    // the requested date.
    const int days = Get_Lead_Time_Total(key);
    conn().execute("UPDATE Production_Order SET pror_prev_date = $2 WHERE pror_pkey = $1",
                   {db::Value(key), db::Value(plus_days(Marn_Generic::GetServerDate(), days))});
  }
  tx.commit();
  // Loading comes last so that the object takes up the row as the updates above left it.
  Load(key);
  return true;
}

}  // namespace production
