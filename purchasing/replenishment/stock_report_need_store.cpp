#include "purchasing/replenishment/stock_report_need_store.h"

#include "core/data/marn_generic_transaction.h"
#include "purchasing/replenishment/need_store.h"

namespace purchasing::replenishment::store {

namespace {

constexpr const char* kNeed =
    "Necessidade = prod_max__qty - (stoc_actu_qty + Encomendado + em_producao)";

}  // namespace

void prepare_stock_report_need(db::Connection& conn, const std::string& warehouse,
                               const std::function<void(const std::string&)>& stage) {
  const auto say = [&](const char* text) {
    if (stage) stage(text);
  };
  Marn_Generic::TransactionScope tx(conn, "prepare_stock_report_need()");
  say("Preparando...");
  conn.execute(
      "LOCK TABLE Report_Necessidade_Compra, Report_Necessidade_Compra_Empenho_Indireto"
      " IN EXCLUSIVE MODE");
  conn.execute("DELETE FROM Report_Necessidade_Compra_Empenho_Indireto");
  conn.execute("DELETE FROM Report_Necessidade_Compra");
  conn.execute(
      "INSERT INTO Report_Necessidade_Compra (stoc_pkey, prod_pkey, prod_fact_fkey,"
      " prod_fal3_fkey, prod_bar__code, prod_desc, prod_type, prod_prmo_fkey, prod_prco_fkey,"
      " stoc_actu_qty, stoc_lock_qty, Encomendado, prod_min__qty, prod_max__qty, Necessidade,"
      " Prod_Unit, prod_tipr_fkey, em_producao, dist_preferencial_fkey, Empenho_Indireto,"
      " em_quarentena, stoc_almx_fkey) SELECT stoc_pkey, prod_pkey, prod_fact_fkey,"
      " prod_fal3_fkey, prod_bar__code, prod_desc, prod_type, prod_prmo_fkey, prod_prco_fkey,"
      " stoc_actu_qty, stoc_lock_qty, Encomendado, prod_min__qty, prod_max__qty, Necessidade,"
      " Prod_Unit, prod_tipr_fkey, em_producao, dist_preferencial_fkey, Empenho_Indireto,"
      " em_quarentena, stoc_almx_fkey FROM VW_Necessidade_Compra WHERE stoc_almx_fkey = $1",
      {db::Value(warehouse)});

  // What open production orders still have to produce, by the production area's own rule,
  // for every row at once; the rows it changes get their need again.
  say("Apurando ordens de produção em aberto...");
  add_in_production(conn, RunScope{warehouse, {}, false, false, 0}, false);
  conn.execute(std::string("UPDATE Report_Necessidade_Compra SET ") + kNeed +
               " WHERE em_producao <> 0");

  // An intermediate "*X" joins its raw product "X" (the first by key when the code repeats):
  // the raw row takes the sums and the intermediate's minimum and maximum, and the
  // intermediate row goes. An intermediate without its raw product stays as it is.
  say("Consolidando produtos brutos x intermediários...");
  conn.execute(
      "UPDATE Report_Necessidade_Compra R SET stoc_actu_qty = R.stoc_actu_qty + s.a,"
      " Encomendado = R.Encomendado + s.e, em_producao = R.em_producao + s.p,"
      " prod_min__qty = s.mn, prod_max__qty = s.mx, Necessidade = s.mx - (R.stoc_actu_qty + s.a"
      " + R.Encomendado + s.e + R.em_producao + s.p) FROM (SELECT raw, SUM(stoc_actu_qty) AS a,"
      " SUM(Encomendado) AS e, SUM(em_producao) AS p, MAX(prod_min__qty) AS mn,"
      " MAX(prod_max__qty) AS mx FROM (SELECT DISTINCT ON (I.prod_pkey) X.prod_pkey AS raw,"
      " I.stoc_actu_qty, I.Encomendado, I.em_producao, I.prod_min__qty, I.prod_max__qty"
      " FROM Report_Necessidade_Compra I JOIN Report_Necessidade_Compra X ON X.prod_bar__code ="
      " btrim(substr(btrim(I.prod_bar__code), 2))::citext WHERE I.prod_bar__code LIKE '*%'"
      " ORDER BY I.prod_pkey, X.prod_pkey) m GROUP BY raw) s WHERE R.prod_pkey = s.raw");
  conn.execute(
      "DELETE FROM Report_Necessidade_Compra I WHERE I.prod_bar__code LIKE '*%' AND EXISTS"
      " (SELECT 1 FROM Report_Necessidade_Compra X WHERE X.prod_bar__code ="
      " btrim(substr(btrim(I.prod_bar__code), 2))::citext)");

  say("Pesquisando fornecedores preferenciais...");
  name_preferred_supplier(conn);
  tx.commit();
}

}  // namespace purchasing::replenishment::store
