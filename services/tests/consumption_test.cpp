// The materials a department consumes for a service order: each consumption an order item and
// its stock exit from the chosen warehouse and lot, refused beyond the lot's balance (also when
// two workstations take the last units at once), and its removal returning the quantity to the
// warehouse it came from, the item unlinked from its movements and deleted.
#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "services/screens/billing/frmOS_Consumo.h"
#include "services/screens/billing/frmOS_Consumo_Recargas.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/tests/service_order_fixture.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace services::test {
namespace {

using billing::frmOS_Consumo;

// Each test starts with order O1 and ten units of product P1 (code TUBO, price 12) in lot L1 of
// warehouse ALMX-B.
class ConsumptionTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    // Comes before the entry at the end of SetUp, whose movement carries a lot.
    stock::install_lot_posting();
    conn().execute_script(R"(
INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('ALMX-B', 'Bancada');
INSERT INTO Department (dept_pkey, dept_desc) VALUES ('D1', 'OFICINA');
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES
  ('ENTRA', 'ENTRADA', 'E', 1);
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_producao) VALUES
  ('BXMP', 'BAIXA DE MP', 'S', 1, 1);
INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT '0000000001',
  fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'DETALHAR OS';
)");
    product("P1", false, "01010101", "TUBO", 12);
    order("O1", "0000000001");
    // Entered as a real stock movement instead of a plain insert, so that the stock row and the
    // lot balance both come from the posting. The entry costs 5 and the product sells at 12, which
    // lets a test tell the two prices apart.
    enter("P1", 10, "ALMX-B", "L1");
  }
  void TearDown() override {
    Forms().unload<frmOS_Consumo>();
    ServiceOrderTest::TearDown();
  }
  // Returns nothing because ASSERT_TRUE needs a void function. A failed entry ends only this
  // function, but gtest then skips the test body.
  static void enter(const std::string& product, double qty, const std::string& warehouse,
                    const std::string& lot) {
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 1, 2, 9, 0, 0);
    m.sMovimentType = "ENTRA";
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_units(5);
    m.sAlmx_Pkey = warehouse;
    m.sLote = lot;
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
  }
  // The form of the order from the console's command, with department, product, warehouse B,
  // lot L1 and the quantity chosen.
  static void prepare(frmOS_Consumo& f, double qty, const std::string& code = "TUBO") {
    f.cboDepartamento.user_select("OFICINA");
    // Emptied before typing, so that a second call on the same form does not append to the code
    // already there. Leaving the field afterwards completes the entry as a user would.
    f.perProduto.SetCode("");
    f.perProduto.user_type(code);
    f.perProduto.leaving_focus();
    f.cboAlmoxarifado.user_select("Bancada");
    // Written straight into the panel, with no lot picked from a list; the posted item is expected
    // to carry this text as its lot.
    f.panLote.SetCaption("L1");
    f.txtQtde.SetValue(qty);
  }
  // Adds up every stock row of P1 in the warehouse. Having no row reads as "0", and trailing zeros
  // are dropped, so ten units read as "10" whatever the column's scale.
  std::string stock_of(const std::string& warehouse) {
    return scalar(
        "SELECT trim_scale(COALESCE(SUM(stoc_actu_qty), 0))::text FROM Stock"
        " WHERE stoc_prod_fkey = 'P1' AND stoc_almx_fkey = $1",
        {db::Value(warehouse)});
  }
  // The balance according to the lots, to be compared with stock_of; both must agree after a
  // posting. std::to_string writes six decimals, so the expected value is built the same way.
  std::string lot_of(const std::string& warehouse) {
    return std::to_string(stock::Stock_Lots().GetSaldo_Lote("P1", "L1", warehouse));
  }
};

TEST_F(ConsumptionTest, AConsumptionUpToTheLotBalanceIsPostedAndItsRemovalReturnsIt) {
  // The handler is registered first because detail_view, further down, opens the form modally and
  // the steps run inside that call. An ASSERT in here leaves the handler alone, and the checks
  // after detail_view still run.
  host.on_modal<frmOS_Consumo>([&](frmOS_Consumo& f) {
    prepare(f, 10.011);                    // cut to 10.01
    EXPECT_EQ(f.txtUnitario.Value(), 12);  // the first price list
    // The question comes before the refusal: the lot's balance is checked only once the user has
    // confirmed. The excess is the smallest possible, 10.01 against 10.00.
    host.answer("Confirma movimentação do produto?", ui::vbYes);
    host.answer(
        "O saldo do lote é de 10.00 unidades, não havendo saldo disponível para a quantidade "
        "desejada.",
        ui::vbOK);
    f.cmdCusto_Adicionar.user_click();
    EXPECT_EQ(count("OS_Itens"), 0);
    // Cutting and rounding part ways here: rounded, 10.009 would become 10.01 and be refused like
    // the first attempt.
    f.txtQtde.SetValue(10.009);  // cut to 10.00: the whole lot
    host.answer("Confirma movimentação do produto?", ui::vbYes);
    f.cmdCusto_Adicionar.user_click();
    ASSERT_EQ(f.rptProduto.Records().Count(), 1);
    EXPECT_EQ(
        f.rptProduto.Records().Record(0).Item(frmOS_Consumo::kColLote).Value().text_or_empty(),
        "L1");
    EXPECT_TRUE(f.perProduto.Code().empty());
    // Reads the table without a condition, which works because the refused attempt left no item
    // behind. The price is the 12 of the price list, not the entry's cost of 5.
    EXPECT_EQ(scalar("SELECT trim_scale(osit_qtde) || '/' || osit_consumo || '/' ||"
                     " osit_sai_nota || '/' || osit_sai_impresso || '/' || osit_dept_fkey ||"
                     " '/' || trim_scale(osit_unit_price) FROM OS_Itens"),
              "10/1/0/1/D1/12");
    EXPECT_EQ(stock_of("ALMX-B"), "0");
    // Removed: back into the warehouse it came from, the item gone, its movements kept.
    f.rptProduto.user_select(f.rptProduto.Rows().Row(0));
    host.answer("Confirma remoção do item? Isso fará com que seja devolvido ao estoque.",
                ui::vbYes);
    f.cmdCusto_Remover.user_click();
    EXPECT_EQ(f.rptProduto.Records().Count(), 0);
    f.cmdFechar.user_click();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_CONSUMO", "O1");
  EXPECT_EQ(count("OS_Itens"), 0);
  EXPECT_EQ(stock_of("ALMX-B"), "10");
  // The returned units must not land in this other warehouse; they belong in ALMX-B.
  EXPECT_EQ(stock_of("11111111-1111-1111-1111-111111111111"), "0");
  EXPECT_EQ(lot_of("ALMX-B"), std::to_string(10.0));
  // The movements outlive the item, so their link to it must be cleared when it is deleted.
  EXPECT_EQ(count("Kardex WHERE kard_osit_fkey IS NOT NULL"), 0);
  EXPECT_EQ(count("Kardex WHERE kard_tipo = 'C'"), 1);
}

TEST_F(ConsumptionTest, MissingChoicesAreRefusedWithTheirMessages) {
  host.on_modal<frmOS_Consumo>([&](frmOS_Consumo& f) {
    struct Case {
      const char* message;
      std::function<void()> undo;  // what leaves the choice out
    } cases[] = {
        {"Informe o departamento primeiro.", [&] { f.cboDepartamento.SetListIndex(-1); }},
        {"Selecione o produto consumido primeiro.", [&] { f.perProduto.SetDescription(""); }},
        {"Quantidade inválida.", [&] { f.txtQtde.SetValue(0.004); }},
        {"Selecione corretamente o tipo de movimento que registrará a movimentação na ficha "
         "kardex do produto.",
         [&] { f.cboMoty_Saida.SetListIndex(-1); }},
    };
    // Every pass fills in all the choices and then spoils one, so the message can only be about
    // that one. The quantity 0.004 is cut to 0.00 and counts as none.
    for (const Case& c : cases) {
      prepare(f, 1);
      // prepare does not touch the exit movement type, so it is set here, before the undo step
      // that may clear it.
      f.cboMoty_Saida.SetListIndex(0);
      c.undo();
      // No confirmation is queued: these refusals come before the question, unlike the one for the
      // lot's balance.
      host.answer(c.message, ui::vbOK);
      f.cmdCusto_Adicionar.user_click();
    }
    // No row has been selected, as nothing was posted.
    host.answer("Selecione um item primeiro.", ui::vbOK);
    f.cmdCusto_Remover.user_click();
    f.cmdFechar.user_click();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_CONSUMO", "O1");
  EXPECT_EQ(count("OS_Itens"), 0);
  EXPECT_EQ(stock_of("ALMX-B"), "10");
}

TEST_F(ConsumptionTest, TwoWorkstationsTakingTheLastUnitsOfALotPostOnlyOne) {
  // Each process acts as a workstation of its own, with its own host and form, and both ask for 6
  // of the 10 units left.
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    station.on_modal<frmOS_Consumo>([&](frmOS_Consumo& f) {
      prepare(f, 6);
      station.answer("Confirma movimentação do produto?", ui::vbYes);
      station.answer(ui::vbOK);  // the one that comes second is told the lot's balance
      // Both processes meet here with their forms filled in, so the two postings start as close
      // together as possible. Placed earlier, one could finish before the other was ready.
      together();
      f.cmdCusto_Adicionar.user_click();
      f.cmdFechar.user_click();
    });
    mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_CONSUMO", "O1");
    return 0;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // 6 + 6 would exceed the 10 in the lot, so a single posting goes through and 10 - 6 = 4 units
  // remain. Two items or a balance of -2 would mean that both had read the same balance.
  EXPECT_EQ(count("OS_Itens"), 1);
  EXPECT_EQ(stock_of("ALMX-B"), "4");
}

TEST_F(ConsumptionTest, TheRechargesOfTheWithdrawnUnitsGiveTheirAgentsRawMaterial) {
  setting("EXTIN_N1", "N1");
  setting("EXTIN_N2", "N2");
  // The recharge product EX10-CARGA is not inserted by this test, yet the dialog lists it and the
  // update inside the dialog counts on finding it by its code.
  product("EXT", false, "", "EX10", 70);
  product("SRV", true, "", "MANUT", 0);
  // Five withdrawn units of one product, three under N1 and two under N2. The dialog must merge
  // them into a single row with a planned quantity of 3 + 2 = 5.
  conn().execute_script(R"(
INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_servico_prod_fkey,
  oper_os_extin_gera_produto) VALUES ('N1', 'MANUTENÇÃO NÍVEL 1', 'SRV', 1),
  ('N2', 'MANUTENÇÃO NÍVEL 2', 'SRV', 1);
INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey) VALUES ('R1', 'O1', 'EXT');
INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_osrt_fkey, osrs_oper_fkey) SELECT
  'D' || n, 'R1', CASE WHEN n <= 3 THEN 'N1' ELSE 'N2' END FROM generate_series(1, 5) n;
INSERT INTO Extin_Tipo_Agente_Extintor (tage_pkey, tage_desc, tage_prod_fkey) VALUES
  ('PQS', 'PÓ QUÍMICO', 'P1');
)");
  const auto recharge = [&](const char* typed, bool with_agent) {
    host.on_modal<billing::frmOS_Consumo_Recargas>([&](billing::frmOS_Consumo_Recargas& d) {
      ASSERT_EQ(d.rptRecargas.Records().Count(), 1);  // both operations recharge EX10-CARGA
      ui::ReportRecord& r = d.rptRecargas.Records().Record(0);
      EXPECT_EQ(r.Item(billing::frmOS_Consumo_Recargas::kColPrevista).Caption(), "5.00");
      if (with_agent)
        conn().execute(
            "UPDATE Product SET prod_tage_fkey = 'PQS', prod_extin_carga_nominal_efetiva = 4"
            " WHERE prod_bar__code = 'EX10-CARGA'");
      ui::ReportColumn& real =
          *d.rptRecargas.Columns().Find(billing::frmOS_Consumo_Recargas::kColReal);
      host.answer(
          "Quantidade inválida. Entre com um valor maior que zero e menor igual à quantidade "
          "prevista.",
          ui::vbOK);
      // One more than the 5 planned, so the edit is refused and the message is shown; the quantity
      // typed next lies within the limit.
      EXPECT_FALSE(d.rptRecargas.user_edit(d.rptRecargas.Rows().Row(0), real, vb::Variant("6")));
      EXPECT_TRUE(d.rptRecargas.user_edit(d.rptRecargas.Rows().Row(0), real, vb::Variant(typed)));
      d.cmdSave.user_click();
      if (!with_agent)
        host.answer("Não foi possível localizar a matéria-prima ligada ao agente em questão.",
                    ui::vbOK);
    });
  };
  host.on_modal<frmOS_Consumo>([&](frmOS_Consumo& f) {
    // On the first pass the recharge product has no agent, so no raw material can be found and the
    // consumption form's product stays empty.
    recharge("2", false);
    f.cmdComponentes.user_click();
    EXPECT_TRUE(f.perProduto.Code().empty());
    // On the second pass the product is linked to agent PQS, whose raw material is P1, so the form
    // receives the code TUBO.
    recharge("2", true);
    f.cmdComponentes.user_click();
    EXPECT_EQ(f.perProduto.Code(), "TUBO");
    EXPECT_DOUBLE_EQ(f.txtQtde.Value(), 8);  // 2 recharges of a nominal charge of 4
    f.cmdFechar.user_click();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_CONSUMO", "O1");
}

}  // namespace
}  // namespace services::test
