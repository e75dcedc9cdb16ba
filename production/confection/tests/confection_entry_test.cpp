// The stock entry by confection on the real database: the composition shown for a product of
// the older model and for one of a confection sheet, the all-or-nothing posting with its
// costs, the movement-type settings, and two workstations entering at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "production/confection/confection_entry_store.h"
#include "production/confection/tests/confection_fixture.h"
#include "production/screens/confection/frmProduct_Compose_In.h"
#include "stock/posting/Cls_Stock.h"

namespace {

namespace cf = production::confection;

// Enters confectioned products into stock through the form, or through cf::post_entry for the
// concurrent case, and compares the balances before and after. SetUp seeds a product of the older
// composition model, the movement types and the two settings that name them. Tests first bring in
// materials with receive, then pick product and quantity with choose, and read the outcome with
// balances. Expected figures follow from the composition: one P-OLD takes 1 x 2 x 3 = 6 of P-TELA
// and 2 x 1.2 = 2.4 of P-TUBO.
class ConfectionEntryTest : public confection_test::ConfectionTest {
 protected:
  void SetUp() override {
    ConfectionTest::SetUp();
    // Both connections get the same pinned time, 10 March, which lies after the receipts dated 2
    // March.
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 10, 9, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Principal') ON CONFLICT DO NOTHING;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01ENT', 'Entrada de confecção', 'E', 1, 0),"
        " ('01SAI', 'Consumo de confecção', 'S', 1, 0), ('01COM', 'Compra', 'E', 1, 0);"
        "INSERT INTO Product_Composition (prco_pkey, prco_prod_fkey, prco_base_qty,"
        " prco_base_comp, prco_base_larg) VALUES ('OLD1', 'P-TELA', 1, 2, 3);"
        "INSERT INTO Product_Composition_Iten (prit_prco_fkey, prit_prod_fkey, prit_orient,"
        " prit_qty, prit_size) VALUES ('OLD1', 'P-TUBO', 'C', 2, 1.2);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prco_fkey) VALUES"
        " ('P-OLD', 'CONF-1', 'Tela confeccionada', 'OLD1');");
    // The settings hold movement-type keys: an entry type of kind E and an exit type of kind S.
    // They must be in place before a test loads the form, which checks them while loading.
    Marn_Generic::SaveSetting("STOCK_CONFEC_ENTR_MOVI_TYPE", "S", "01ENT", "", "VoqMarn");
    Marn_Generic::SaveSetting("STOCK_CONFEC_SAIDA_MOVI_TYPE", "S", "01SAI", "", "VoqMarn");
    grant_form_rights({.menu = "MNU_ESTOQUE_ENTRADA_CONFECCAO", .form = "frmProduct_Compose_In"});
  }
  void TearDown() override {
    // The pin was given pointers to both connections, so it is released before the base class
    // tears down.
    pin_.reset();
    ConfectionTest::TearDown();
  }
  // The receipt lasts only if the commit is reached. A failed ASSERT here returns from this helper
  // and not from the test. The cost of 1 differs from the products' buying prices of 10 and 5, so
  // a cost taken from receipts would show up in the checks.
  void receive(const std::string& product, double qty) {
    Marn_Generic::TransactionScope tx("receive");
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 2, 10, 0, 0);
    m.sMovimentType = "01COM";
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_units(1);
    m.sAlmx_Pkey = cf::kMainWarehouse;
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    tx.commit();
  }
  std::string balances() {
    // Sorting by product key makes the text comparable, and trim_scale drops trailing zeros, so
    // 5.000 reads as 5.
    return text(
        "SELECT string_agg(stoc_prod_fkey || '=' || trim_scale(stoc_actu_qty), ' ' ORDER BY"
        " stoc_prod_fkey) FROM Stock");
  }
  std::unique_ptr<voq::test::ClockPin> pin_;
  void choose(cf::frmProduct_Compose_In& f, const std::string& code, const std::string& qty) {
    f.txtProd_Code.SetText(code);
    f.look_up(false);
    f.txtQtde.SetText(qty);
    f.txtQtde_LostFocus();
  }
};

TEST_F(ConfectionEntryTest, AnEntryIssuesTheBaseAndInputsOrNothingAndCostsWhatItIssued) {
  receive("P-TELA", 20);
  receive("P-TUBO", 4);
  cf::frmProduct_Compose_In f;
  f.Load();
  EXPECT_EQ(f.panEntrada_Code.Caption(), "ENT");
  choose(f, "CONF-1", "2,5");
  EXPECT_EQ(f.panProd_Desc.Caption(), "Tela confeccionada");
  // The panel and the list show what one unit takes, 6,00 and 2,40, not the amounts for the 2,5
  // units entered.
  EXPECT_EQ(f.panQtde_Total_Base.Caption(), "6,00");
  ASSERT_EQ(f.lvwItens.ItemCount(), 1);
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(3), "2,40");
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(2), "-----");
  // Four tubes where six are needed: nothing is posted and the line is marked.
  host.answer(ui::vbYes);
  host.answer(
      "Não foi possível baixar todos os insumos devido à falta de saldo de um ou mais produtos! "
      "Os produtos que foram destacados na lista acima são aqueles que não possuem saldo.",
      ui::vbOK);
  f.cmdForw_Click();
  EXPECT_TRUE(f.lvwItens.Item(1).Bold());
  // The 20 of base would have covered the 15 needed, yet they stay untouched because the tube fell
  // short.
  EXPECT_EQ(balances(), "P-TELA=20 P-TUBO=4");
  receive("P-TUBO", 10);
  host.answer(ui::vbYes);
  host.answer("Entrada por Confecção efetuada com sucesso!", ui::vbOK);
  // The form still holds the product and quantity after the refusal, so the same click works once
  // the stock is there: 20 - 15 = 5 and 4 + 10 - 6 = 8.
  f.cmdForw_Click();
  EXPECT_EQ(balances(), "P-OLD=2.5 P-TELA=5 P-TUBO=8");
  EXPECT_EQ(f.txtProd_Code.Text(), "");
  EXPECT_EQ(f.lvwItens.ItemCount(), 0);
  // The product enters at what one unit took: 6 m2 of base at 10 and 2.4 m of tube at 5.
  EXPECT_EQ(text("SELECT trim_scale(kard_custo)::text FROM Kardex WHERE kard_prod_fkey ="
                 " 'P-OLD'"),
            "72");
}

TEST_F(ConfectionEntryTest, AConfectionOfASheetEntersStockAndBadInputIsRefused) {
  // A confection saved by the wizard, which writes only sheets.
  cf::Confection c;
  // The sheet takes 2 of base and 3 x 1.5 = 4.5 of tube for each unit. As the first product of its
  // schema it gets the code CNF0001, which the cases below type in.
  c.pattern = "CNF";
  c.base_code = "TELA";
  c.base.total = 2;
  c.base.unit_cost = vb::Currency::from_units(10);
  cf::Line line;
  line.product = "P-TUBO";
  line.orientation = "C";
  line.qty = 3;
  line.size = 1.5;
  c.lines = {line};
  c.family = "010101";
  c.description = "Tela nova";
  c.alias = "NOVA";
  c.unit = "PC";
  c.fiscal_class = "73144100";
  ASSERT_EQ(cf::save(conn(), c).outcome, cf::SaveOutcome::Saved);
  receive("P-TELA", 10);
  receive("P-TUBO", 10);
  cf::frmProduct_Compose_In f;
  f.Load();
  struct Refused {
    const char* code;
    const char* qty;
    const char* message;
  };
  // A plain product without a composition is refused first, then a zero and a negative quantity of
  // a valid one.
  for (const Refused& r :
       {Refused{"TELA", "1", "Selecione um produto confeccionado primeiro!"},
        Refused{"CNF0001", "0", "É necessário especificar uma quantidade de entrada!"},
        Refused{"CNF0001", "-2", "É necessário especificar uma quantidade de entrada!"}}) {
    choose(f, r.code, r.qty);
    // The answer is queued after choose, so the refusal is expected from the button and not from
    // the look-up or the quantity box.
    host.answer(r.message, ui::vbOK);
    f.cmdForw_Click();
  }
  choose(f, "CNF0001", "2");
  EXPECT_EQ(f.panQtde_Total_Base.Caption(), "2,00");
  EXPECT_EQ(f.lvwItens.Item(1).SubItems(3), "4,50");
  host.answer(ui::vbYes);
  host.answer("Entrada por Confecção efetuada com sucesso!", ui::vbOK);
  f.cmdForw_Click();
  // Two units take 4 of base and 9 of tube from the 10 of each, and the three refused attempts
  // left nothing behind.
  EXPECT_EQ(balances(), "##00000000000001=2 P-TELA=6 P-TUBO=1");
}

TEST_F(ConfectionEntryTest, WrongMovementTypeSettingsLeaveOnlyTheView) {
  // This replaces the valid setting from SetUp with a type of kind S, which cannot serve as the
  // entry type.
  Marn_Generic::SaveSetting("STOCK_CONFEC_ENTR_MOVI_TYPE", "S", "01SAI", "", "VoqMarn");
  cf::frmProduct_Compose_In f;
  host.answer(
      "Os parâmetros de Movimento de Entrada e Saída para a confecção não estão corretos. Não "
      "será possível utilizar este recurso.",
      ui::vbOK);
  f.Load();
  EXPECT_FALSE(f.cmdForw.Enabled());
  // The exit code stays blank although its own setting is still valid.
  EXPECT_EQ(f.panSaida_Code.Caption(), "");
  choose(f, "CONF-1", "1");
  EXPECT_EQ(f.lvwItens.ItemCount(), 1);
}

TEST_F(ConfectionEntryTest, TwoWorkstationsEnteringWithStockForOneNeverGoNegative) {
  // The 6 of base are enough for exactly one unit, while the 10 of tube would do for four, so the
  // losing process must be stopped by the base.
  receive("P-TELA", 6);
  receive("P-TUBO", 10);
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    // Each process reads the composition before together(), so only the postings compete.
    const std::optional<cf::EntryComposition> c =
        cf::entry_composition(Session().Connection(), "P-OLD", false);
    // A missing composition returns 99 to make the comparison of outcomes fail.
    if (!c) return 99;
    cf::EntryRequest request;
    request.product = "P-OLD";
    request.quantity = 1;
    request.entry_type = "01ENT";
    request.exit_type = "01SAI";
    request.source = "frmProduct_Compose_In.cmdForw_Click()";
    together();
    return static_cast<int>(cf::post_entry(Session().Connection(), *c, request).outcome);
  });
  // Either process may win, so the outcomes are sorted. The expected pair is written in ascending
  // order of the enum values and depends on Posted being lower than BaseShort.
  std::vector<int> sorted = outcomes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{static_cast<int>(cf::EntryOutcome::Posted),
                                      static_cast<int>(cf::EntryOutcome::BaseShort)}));
  // One posting took 6 and 2.4. The refused one must not have kept any tube, or 5.2 would remain
  // instead of 7.6.
  EXPECT_EQ(balances(), "P-OLD=1 P-TELA=0 P-TUBO=7.6");
}

}  // namespace
