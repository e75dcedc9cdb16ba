// A formula evaluated on leaving a field of the product card's price tab: leaving the table
// price with a cost formula of four parameters (one computed) while the cost sync box is
// ticked, so that the sale-price formula and ten synchronised lists follow, against its bare
// statements (the two formula reads, the cost formula's computed parameters and the setting) sent
// through the same connection. Goal: within 2x of the bare statements, p95 under 50 ms. The case
// keeps the program's own session connection aside and works on a database of its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/form/frmProduct_New.h"

namespace {

constexpr const char* kPad = "                                                  ";

// Gives the session a database with the two formulas for the length of a case.
class FormulaDatabase {
 public:
  FormulaDatabase() : saved_(Session().release_connection()) {
    bench_support::use_database(bench_support::new_database());
    Session().UserKey = "0000000001";
    Session().Connection().execute_script(
        "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula,"
        " prpf_formula) VALUES ('CR1', 'Custo', 'CR',"
        " '@PRECO_TABELA * (1 + @IPI / 100) * (1 + @FRETE / 100) + @SEGURO - @DESCONTO'),"
        " ('PV1', 'Venda', 'PV', '@CUSTO_REPOSICAO * (1 + @DESPESAS / 100) / (1 - @IMPOSTOS / "
        "100)');"
        "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_name, prpr_formula_name,"
        " prpr_format, prpr_order, prpr_formula_auto_calc, prpr_format_auto_calc) VALUES"
        " ('K1', 'CR1', 'IPI', '@IPI', '0.00', 1, NULL, NULL),"
        " ('K2', 'CR1', 'Frete', '@FRETE', '0.00', 2, NULL, NULL),"
        " ('K3', 'CR1', 'Seguro', '@SEGURO', '0.00', 3, '@IPI * 2 + @FRETE', '0.00'),"
        " ('K4', 'CR1', 'Desconto', '@DESCONTO', '0.00', 4, NULL, NULL),"
        " ('K5', 'PV1', 'Despesas', '@DESPESAS', '0.00', 1, NULL, NULL),"
        " ('K6', 'PV1', 'Impostos', '@IMPOSTOS', '0.00', 2, NULL, NULL);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'P' || n, 'P' || n,"
        " 'Produto ' || n FROM generate_series(1, 200000) n;"
        "ANALYZE;");
  }
  ~FormulaDatabase() { Session().set_connection(std::move(saved_)); }

 private:
  std::unique_ptr<db::Connection> saved_;
};

void BM_FormulaOnLeavingAField_BareStatements(benchmark::State& state) {
  FormulaDatabase database;
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.open(
        "SELECT prpr_pkey, prpr_formula_auto_calc, prpr_format_auto_calc FROM Price_Parameters"
        " WHERE prpr_prpf_fkey = $1",
        {db::Value("CR1")});
    c.open("SELECT prpf_formula FROM Price_Parameters_Formula WHERE prpf_pkey = $1",
           {db::Value("CR1")});
    c.open("SELECT prpf_formula FROM Price_Parameters_Formula WHERE prpf_pkey = $1",
           {db::Value("PV1")});
    c.open("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1 LIMIT 1",
           {db::Value("PROD_IGNORAR_PV_SYNC")});
  }
}
BENCHMARK(BM_FormulaOnLeavingAField_BareStatements)->Unit(benchmark::kMillisecond);

void BM_FormulaOnLeavingAField(benchmark::State& state) {
  FormulaDatabase database;
  ui_test::TestHost host;
  products::frmProduct_New f;
  f.cboFormulaCR.Clear();
  f.cboFormulaPV.Clear();
  ui::add_keyed(f.cboFormulaCR, std::string("<NÃO UTILIZAR>") + kPad, "");
  ui::add_keyed(f.cboFormulaCR, std::string("Custo") + kPad + "CR1", "CR1");
  ui::add_keyed(f.cboFormulaPV, std::string("<NÃO UTILIZAR>") + kPad, "");
  ui::add_keyed(f.cboFormulaPV, std::string("Venda") + kPad + "PV1", "PV1");
  f.iFormMode = products::frmProduct_New::kModeNew;
  f.cboFormulaCR.SetListIndex(1);
  f.cboFormulaPV.SetListIndex(1);
  f.Carregar_Parametros_CR({});
  f.Carregar_Parametros_PV({});
  for (int r = 1; r < f.grd_Formacao_Custo.Rows(); ++r)
    f.grd_Formacao_Custo.SetTextMatrix(r, 4, std::to_string(r * 3));
  for (int r = 1; r < f.grd_Formacao_Preco.Rows(); ++r)
    f.grd_Formacao_Preco.SetTextMatrix(r, 4, std::to_string(r * 5));
  f.bRefreshingSyncBoxes = true;
  f.chkFormacao_Sincronizar_Custo.SetValue(1);
  for (int n = 1; n <= 10; ++n) {
    f.mark_up(n).SetText(std::to_string(n * 10));
    f.sync_box(n).SetValue(1);
  }
  f.bRefreshingSyncBoxes = false;
  int price = 100;
  for (auto _ : state) {
    f.txtPreco_Tabela.SetText(std::to_string(++price % 1000 + 1));
    f.txtPreco_Tabela_LostFocus();
  }
  if (f.txtPreco_Venda_10.Text().empty()) state.SkipWithError("no price was set");
}
BENCHMARK(BM_FormulaOnLeavingAField)->Unit(benchmark::kMillisecond);

}  // namespace
