// The average-cost reset on the real database: the movement pair of a product with and without
// a balance, the products left out, a product the engine cannot post undoing the whole run,
// the form's refusals and authorisation, and two workstations resetting at once.
#include "stock/costs/average_cost_reset.h"

#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/convert.h"
#include "security/pending/PendingDialog.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/costs/frmCusto_Medio_Reset.h"
#include "stock/screens/costs/frmReprocess_Custo.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using namespace stock::costs;

// The supervisor's answer in the authorisation dialog.
class SupervisorDialog : public PendingDialog {
 public:
  explicit SupervisorDialog(bool authorise) : authorise_(authorise) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia&) override {}
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override { authorised_ = authorise_; }
  bool Autorizado() const override { return authorised_; }
  void set_Autorizado(bool v) override { authorised_ = v; }
  std::string ValidateUserPkey() const override { return authorised_ ? "0000000007" : ""; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  bool authorise_;
  bool authorised_ = false;
};

class AverageCostResetTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01RCE', 'RCE', 'Entrada Reset', 'E', 1, 1),"
        " ('01RCS', 'RCS', 'Saída Reset', 'S', 1, 1)");
    for (const char* p : {"P1", "P2", "P3"}) product(p);
    product("SV", "01010101", 1);
    product("DESC", "01999999");
    conn().execute(
        "UPDATE Product SET prod_buy__pric = CASE prod_pkey WHEN 'P1' THEN 7.5 ELSE 3 END");
    move("P1", "01RCE", 10, 5);
    move("P3", "01RCS", 2, 0);
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<SupervisorDialog>(authorise); });
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    StockAreaTest::TearDown();
  }
  void move(const std::string& prod, const std::string& type, double qty, double cost) {
    StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 1, 10);
    m.sMovimentType = type;
    m.sProd_Pkey = prod;
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_double(cost);
    m.sAlmx_Pkey = kMain;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
  }
  // "balance@average" of the product in the main warehouse at the end of the 10th of March.
  std::string position(const std::string& prod) {
    double cost = 0, average = 0;
    const double qty = Cls_Stock().GetTotal_Qty_Retroative(
        prod, vb::DateTime::from_parts(2026, 3, 10), kMain, cost, average, "", "23:59:59");
    return vb::CStr(db::Value(qty)) + "@" + vb::CStr(db::Value(average));
  }
  ResetRequest request(CostSource source = CostSource::Replacement) {
    ResetRequest r;
    r.source = source;
    r.almx_pkey = kMain;
    r.moty_entrada = "01RCE";
    r.moty_saida = "01RCS";
    r.kardex_date = vb::DateTime::from_parts(2026, 3, 5, 23, 59, 58);
    r.server_now = vb::DateTime::from_parts(2026, 3, 20, 8, 30);
    r.documento = "RESET CUSTO MÉDIO";
    r.memo = " Ajuste ";
    return r;
  }
  long kardex_rows() { return std::stol(scalar("SELECT count(*) FROM Kardex")); }

  ui_test::TestHost host;
  bool authorise = true;

 private:
  PendingDialogFactory saved_;
};

TEST_F(AverageCostResetTest, EachProductKeepsItsBalanceAndRestartsAtTheNewCost) {
  const ResetRequest r = request();
  const std::vector<ResetProduct> products = products_to_reset(r);
  std::string listed;
  for (const ResetProduct& p : products) listed += p.prod_pkey + " ";
  EXPECT_EQ(listed, "P1 P2 P3 ");  // no service, no disposable product
  const ResetOutcome outcome = run_reset(r, products, {});
  EXPECT_EQ(outcome.reset, 2);
  EXPECT_EQ(outcome.skipped, 1);  // P3's balance is negative
  EXPECT_EQ(position("P1"), "10@7,5");
  EXPECT_EQ(position("P2"), "0@3");
  EXPECT_EQ(position("P3"), "-2@0");
  EXPECT_EQ(scalar("SELECT string_agg(kard_tipo || trim_scale(kard_qtde)::text || '@' ||"
                   " trim_scale(kard_custo)::text, ' ' ORDER BY kard_orde) FROM Kardex WHERE"
                   " kard_prod_fkey = 'P1' AND kard_docu_numb = 'RESET CUSTO MÉDIO'"),
            "S10@5 E10@7.5");
  EXPECT_EQ(scalar("SELECT kard_memo FROM Kardex WHERE kard_prod_fkey = 'P2' AND kard_tipo = 'S'"),
            "Ajuste Nota Entrada: CUSTO DE REPOSIÇÃO DO CADASTRO EM 20/03/2026 08:30:00 = 3");
}

TEST_F(AverageCostResetTest, AProductTheEngineCannotPostUndoesTheWholeRun) {
  conn().execute_script(
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_custo) VALUES"
      " ('##00000000001', 'P1', 9), ('##00000000001', 'SV', 1);");
  ResetRequest r = request(CostSource::Inventory);
  r.inve_pkey = "##00000000001";
  const long before = kardex_rows();
  EXPECT_FALSE(voq::test::error_of([&] { run_reset(r, products_to_reset(r), {}); }).nothing());
  EXPECT_EQ(kardex_rows(), before);
  EXPECT_EQ(position("P1"), "10@5");
}

TEST_F(AverageCostResetTest, TheFormsRefusalsAuthorisationAndRun) {
  frmCusto_Medio_Reset f;
  f.Load();
  EXPECT_EQ(f.txtDocumento.Text(), "RESET CUSTO MÉDIO");
  f.optProdutos_Especifico.SetValue(true);
  host.answer("Informe o produto específico a ser calculado.", ui::vbOK);
  f.cmdProcessar_Click();
  f.optProdutos_Todos.SetValue(true);
  host.answer("Configure corretamente os Tipos de Movimentos para Entrada e Saída dos produtos.",
              ui::vbOK);
  f.cmdProcessar_Click();
  ASSERT_GE(ui::find_key(f.cboEntrada, "01RCE"), 0);
  f.cboEntrada.SetListIndex(ui::find_key(f.cboEntrada, "01RCE"));
  f.cboSaida.SetListIndex(ui::find_key(f.cboSaida, "01RCS"));
  f.cboAlmoxarifados.SetListIndex(ui::find_key(f.cboAlmoxarifados, kMain));
  f.optCusto_Reposicao.SetValue(true);
  f.dtpDataKardex.SetValue(vb::DateTime::from_parts(2026, 3, 5));
  authorise = false;
  host.answer(ui::vbOK);  // the security service's refusal
  const long before = kardex_rows();
  f.cmdProcessar_Click();
  EXPECT_EQ(kardex_rows(), before);
  authorise = true;
  host.answer("Confirma reset do custo médio conforme os parâmetros acima fornecidos?", ui::vbYes);
  host.answer(ui::vbOK);
  f.cmdProcessar_Click();
  EXPECT_EQ(position("P1"), "10@7,5");
  EXPECT_EQ(kardex_date_for(vb::DateTime::from_parts(2026, 3, 5),
                            vb::DateTime::from_parts(2026, 3, 20, 8, 30, 15)),
            vb::DateTime::from_parts(2026, 3, 5, 23, 59, 58));
  EXPECT_EQ(kardex_date_for(vb::DateTime::from_parts(2026, 3, 20),
                            vb::DateTime::from_parts(2026, 3, 20, 8, 30, 15)),
            vb::DateTime::from_parts(2026, 3, 20, 8, 30, 15));
}

// Two workstations resetting the same products at once both post their pairs; the balances
// stay and the averages end at the new costs.
TEST_F(AverageCostResetTest, TwoWorkstationsResettingAtOnceKeepTheBalances) {
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    const ResetRequest r = request();
    const std::vector<ResetProduct> products = products_to_reset(r);
    together();
    return run_reset(r, products, {}).reset;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{2, 2}));
  EXPECT_EQ(position("P1"), "10@7,5");
  EXPECT_EQ(position("P2"), "0@3");
}

// The cost reprocess recomputes the kits inside other kits by default; a technical sheet that
// holds its own product stops the run, which then says so instead of reporting success.
TEST_F(AverageCostResetTest, TheCostReprocessRollsUpKitsAndNeverReportsAStoppedRun) {
  const auto sheet = [&](const std::string& kit,
                         std::initializer_list<std::pair<const char*, int>> items) {
    conn().execute("INSERT INTO Product_Mount (prmo_pkey) VALUES ($1)", {db::Value("S" + kit)});
    conn().execute("UPDATE Product SET prod_prmo_fkey = $2 WHERE prod_pkey = $1",
                   {db::Value(kit), db::Value("S" + kit)});
    int order = 0;
    for (const auto& [component, qty] : items)
      conn().execute(
          "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
          " prmi_order) VALUES ($1 || '-' || $2, $1, $2, $3::numeric, $4::int)",
          {db::Value("S" + kit), db::Value(component), db::Value(qty), db::Value(++order)});
  };
  product("T");
  product("A");
  sheet("T", {{"A", 2}, {"P1", 1}});
  sheet("A", {{"P2", 3}});
  frmReprocess_Custo f;
  f.Load();
  host.answer(
      "Confirma processamento? ATENÇÃO, antes de usar este recurso, esteja certo sobre "
      "seu funcionamento e impactos. O processamento de custos é um procedimento "
      "irreversível depois de executado.",
      ui::vbYes);
  host.answer("Processamento concluído com sucesso!", ui::vbOK);
  f.cmdProcessar_Click();
  EXPECT_EQ(number("SELECT prod_buy__pric FROM Product WHERE prod_pkey = 'A'"), "9");
  EXPECT_EQ(number("SELECT prod_buy__pric FROM Product WHERE prod_pkey = 'T'"), "0");  // final
  EXPECT_TRUE(f.cmdProcessar.Enabled());

  sheet("P2", {{"T", 1}});  // T > A > P2 > T
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // the cost core's refusal of the sheet
  host.answer(
      "O processamento não foi concluído: a árvore de materiais não pôde ser ordenada. "
      "Nenhum custo foi alterado.",
      ui::vbOK);
  f.cmdProcessar_Click();
}

}  // namespace
}  // namespace stock::test
