// The production order form's lists and commands around its components: the ABC view and its
// bands, the dependency dialog and the dependents list with the critical-order banner, the
// order type's suggestions, the warehouse of third parties, the manual component dialog and
// the manual addition and removal of components.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "production/orders/order_form_store.h"
#include "production/orders/order_posting.h"
#include "production/production_services.h"
#include "production/screens/orders/frmOP_Add_Detail.h"
#include "production/screens/orders/frmOP_Add_Product.h"
#include "production/screens/orders/frmOP_Dependency.h"
#include "production/screens/orders/frmOP_Detalhes.h"
#include "production/screens/orders/frmOP_Lote.h"
#include "production/screens/orders/frmOP_Service_Cust.h"
#include "production/screens/orders/frmSell_Order_OP.h"
#include "production/tests/order_form_fixture.h"

namespace production::test {
namespace {

// Sales orders made here share one shape: a single line for 8 of S, with keys derived from the
// order's key. PV1, for example, gives customer CLI-PV1 and item IT-PV1.
class OrderCommandsTest : public OrderFormTest {
 protected:
  void SetUp() override {
    OrderFormTest::SetUp();
    // S is made of 1 Q and 3 R; replacement costs 10 and 2.
    product("R", 2);
    product("S");
    conn().execute("UPDATE Product SET prod_buy__pric = 10 WHERE prod_pkey = 'Q'");
    sheet("S", {{"Q", 1}, {"R", 3}});
  }
  void sales_order(const std::string& key, const std::string& number, double criticality) {
    // The customer insert tolerates a row that is already there, but the sales order insert does
    // not, so each key can be used once in a test.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('CLI-" + key + "', 'Cliente " + key +
        "') ON CONFLICT DO NOTHING;"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES ('" +
        key + "', '" + number + "', 'CLI-" + key + "');");
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
        " seli_prod_desc, seli_qty_total, seli_criticidade) VALUES ($1, $2, 1, 'S', 'Produto S',"
        " 8, $3)",
        {db::Value("IT-" + key), db::Value(key), db::Value(criticality)});
  }
};

TEST_F(OrderCommandsTest, TheAbcViewRanksTheLinesAndItsBandsNeverGoBelowZero) {
  // Together the two bands exceed 100, which is the case under test: B can't have its full 20 once
  // A has taken 90.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('PCP_CURVA_ABC_A', '90'),"
      " ('PCP_CURVA_ABC_B', '20')");
  const std::string order = add(request("S", 10));
  frmOP f;
  open(f, order);
  ASSERT_EQ(f.rptABC.Records().Count(), 2);
  const auto cells = [&](int r) {
    std::string out;
    for (int c = 0; c < 8; ++c)
      out += (c ? "|" : "") + f.rptABC.Records().Record(r).Item(c).display_text();
    return out;
  };
  // Ten S need 10 Q at 10.00 and 30 R at 2.00, so the costs are 100 and 60 out of 160, or 62.5%
  // and 37.5%. Both are above the 10% limit, so both lines are class A.
  EXPECT_EQ(cells(0), "C-Q|Produto Q|10.0000|R$ 10.00|R$ 100.00|62.50%|37.50%|A");
  EXPECT_EQ(cells(1), "C-R|Produto R|30.0000|R$ 2.00|R$ 60.00|37.50%|62.50%|A");
  // B is cut to the 100 - 90 = 10 that A leaves, and C gets the rest, which is 0 and not -10.
  EXPECT_EQ(f.panMontante_A.Caption(), "90.00%");
  EXPECT_EQ(f.panMontante_B.Caption(), "10.00%");
  EXPECT_EQ(f.panMontante_C.Caption(), "0.00%");
  EXPECT_EQ(f.panFaixa_C.Caption(), "De 0.00% a 0%");  // a share above 10% is an "A"
}

TEST_F(OrderCommandsTest, LinksAreWrittenWholeAndTheBannerFollowsTheLinksOfEachLoad) {
  // A criticality of 1 on the sales line is what brings up the banner later in the test.
  sales_order("PV1", "0000000123", 1);
  const std::string order = add(request("S", 10));
  const std::string other = add(request("S", 4));

  frmOP_Dependency d;
  d.Load();
  d.Prod_Pkey("S");
  d.Prod_Desc("Produto S");
  d.Pror_Pkey(order);
  d.Qtde(10);
  // Leaving the field pads the number with zeros to ten digits, the form in which the sales order
  // stores it. The search that follows depends on this.
  d.txtNossoPedido.SetText("123");
  d.txtNossoPedido_LostFocus();
  EXPECT_EQ(d.txtNossoPedido.Text(), "0000000123");
  d.cmdBuscar_Click(0);
  ASSERT_EQ(d.rptItens.Records().Count(), 1);
  // Finding the item is not enough: with no row ticked, saving gives this message and writes no
  // link.
  host.answer("O item relacionado não foi marcado. Marque-o primeiro e confirme em seguida.",
              ui::vbOK);
  d.cmdSalvar_Click();
  d.rptItens.Records().Record(0).Item(0).SetChecked(true);
  // The order makes 10 while the sales line asks for 8, so the form wants a confirmation before it
  // links them.
  host.answer(
      "A quantidade do pedido está diferente da quantidade lançada na Ordem de Produção. "
      "Confirma atrelamento?",
      ui::vbYes);
  d.cmdSalvar_Click();
  EXPECT_TRUE(d.Sucess());
  // The other order's page refuses the order itself.
  frmOP_Dependency self;
  self.Load();
  self.Pror_Pkey(other);
  // The tab decides which kind of link is saved, so it is chosen before the search. The order
  // numbered 0000000002 is the second one created above, the same order this dialog was opened
  // for.
  self.tabDep.SetTab(1);
  self.txtOP.SetText("0000000002");
  self.cmdBuscar_OP_Click();
  host.answer(
      "Não é possível atrelar uma OP a ela mesma. Verifique a OP selecionada e tente novamente.",
      ui::vbOK);
  self.cmdSalvar_Click();
  EXPECT_FALSE(self.Sucess());
  // The link holds the item, its sales order and the quantity of the sales line, 8, not the 10 of
  // the production order.
  EXPECT_EQ(scalar("SELECT string_agg(podp_seli_fkey || '/' || podp_vivi_fkey || '/' ||"
                   " trim_scale(podp_qty)::text, ',') FROM Production_Order_Dependency WHERE"
                   " podp_pror_fkey = $1",
                   {db::Value(order)}),
            "IT-PV1/PV1/8");

  frmOP f;
  open(f, order);
  ASSERT_EQ(f.lvwDep.ItemCount(), 1);
  EXPECT_EQ(f.lvwDep.Item(1).Text(), "PEDIDO DE VENDA");
  EXPECT_EQ(f.lvwDep.Item(1).SubItems(1), "0000000123 | IT: 1");
  EXPECT_EQ(f.lvwDep.Item(1).SubItems(5), "Cliente PV1");
  EXPECT_TRUE(f.lblMsg_Urgencia.Visible());
  EXPECT_EQ(f.lblMsg_Urgencia.Caption(), "PEDIDO DE VENDA 0000000123 CLASSIFICADO COMO CRÍTICO");
  // An order that already has a link is refused a second one, so the existing link must be removed
  // first.
  host.answer("Esta ordem de produção já está atrelada a uma entidade.", ui::vbOK);
  f.cmdAtrelar_Click();
  // Removal works on the selected row. Once it is confirmed, the list and the banner must both
  // reflect the deleted link without the form being opened again.
  f.lvwDep.Item(1).SetSelected(true);
  host.answer("Deseja remover o relacionamento?", ui::vbYes);
  f.cmdRemover_Click();
  EXPECT_EQ(f.lvwDep.ItemCount(), 0);
  EXPECT_FALSE(f.lblMsg_Urgencia.Visible());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Dependency"), "0");
}

TEST_F(OrderCommandsTest, TheOrderTypeSuggestsWarehousesOfANewOrderOnly) {
  conn().execute(
      "INSERT INTO Production_Order_Type (poty_pkey, poty_desc, poty_sugerir_almx_wip) VALUES"
      " ('001', 'Usinagem', 'ALMX-WIP')");
  frmOP f;
  f.Load();
  // The field is emptied first, so that the warehouse found afterwards can only have come from the
  // order type.
  f.cboAlmo_WIP.SetListIndex(-1);
  f.cboTipoOP.SetListIndex(ui::find_key(f.cboTipoOP, "001"));
  EXPECT_EQ(ui::selected_key(f.cboAlmo_WIP), kWIP);
  // The type names no warehouse for raw material, so that field keeps its empty selection.
  EXPECT_EQ(f.cboAlmo_Materia_Prima.ListIndex(), -1);
}

TEST_F(OrderCommandsTest, ASuppliersWarehouseOfThirdPartiesIsOpenedOnceWithItsBalances) {
  // The alias has blanks and lower case to show how it is cleaned, and the product of type 4
  // should get no balance row.
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_alia) VALUES ('01000042', ' acme  ');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES ('INATIVO',"
      " 'I', 'Inativo', '4');");
  const std::string key = order_form::open_supplier_warehouse(Session().Connection(), "01000042");
  // The second call finds the warehouse already opened and returns its key instead of making
  // another.
  EXPECT_EQ(order_form::open_supplier_warehouse(Session().Connection(), "01000042"), key);
  // The document number is the supplier key padded to ten digits. The description takes the last
  // six digits of that key and the alias, trimmed and in capitals.
  EXPECT_EQ(scalar("SELECT almx_docu_numb || '|' || almx_desc || '|' || almx_wip ||"
                   " almx_terceiros FROM Almoxarifados WHERE almx_pkey = $1",
                   {db::Value(key)}),
            "0001000042|TERCEIROS | 000042 - ACME|truetrue");
  // P, Q, R and S each get a balance row in the new warehouse, while INATIVO is left out.
  EXPECT_EQ(scalar("SELECT string_agg(stoc_prod_fkey || ':' || stoc_ente || stoc_site, ','"
                   " ORDER BY stoc_prod_fkey) FROM Stock WHERE stoc_almx_fkey = $1",
                   {db::Value(key)}),
            "P:01001,Q:01001,R:01001,S:01001");
}

TEST_F(OrderCommandsTest, TheManualComponentDialogRefusesTheFinishedProductAndCutsTheQuantity) {
  frmOP_Add_Product d;
  d.Load();
  d.Prod_Fabricado_Pkey("P");
  host.answer("O produto fabricado não pode ser relacionado como componente de si mesmo!",
              ui::vbOK);
  // Setting the code does not search by itself; the lookup event does, and it is there that the
  // finished product is refused and the field cleared.
  d.perProduto.SetCode("C-P");
  d.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(d.perProduto.Code(), "");
  host.answer("Selecione um componente primeiro.", ui::vbOK);
  d.cmdSalvar_Click();
  d.perProduto.SetCode("C-R");
  d.perProduto.RaiseLookup(ui::kLookupCode);
  // The quantity is cut to two decimals before it is tested, so 0.004 becomes 0 and is refused
  // although it was typed as more than zero.
  d.txtQtde.SetValue(0.004);
  host.answer("A quantidade deve ser superior a zero.", ui::vbOK);
  d.cmdSalvar_Click();
  d.txtQtde.SetValue(1.239);
  host.answer("Confirma inclusão do componente e conseqüente empenho em estoque?", ui::vbYes);
  d.cmdSalvar_Click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_EQ(d.Prod_Pkey(), "R");
  // 1.239 is cut and not rounded, which would have given 1.24.
  EXPECT_DOUBLE_EQ(d.Qtde(), 1.23);
}

TEST_F(OrderCommandsTest, AManualComponentIsAddedOrExplodedWholeAndRemovedWhole) {
  product("K");
  // K is marked as a phantom: adding it must list what its sheet contains and not K itself.
  sheet("K", {{"R", 2}}, /*phantom=*/true);
  const std::string order = add(request("P", 10));
  order_form::ManualComponent c;
  c.order = order;
  c.product = "R";
  c.per_unit = 1.5;
  c.order_qty = 10;
  c.wip = kWIP;
  c.mp = kMP;
  c.pa = kPA;
  c.valuation = 2;
  EXPECT_EQ(order_form::add_manual_component(Session().Connection(), c),
            order_form::ManualOutcome::Added);
  // Adding the same product again changes nothing: R stays at 1.5 x 10 = 15 and is not raised to
  // 30.
  EXPECT_EQ(order_form::add_manual_component(Session().Connection(), c),
            order_form::ManualOutcome::AlreadyListed);
  EXPECT_EQ(lines(order), "Q:25:2.5 R:15:1.5");
  // A kit whose sheet uses its children is added as them: 2 R per kit, 0.5 kit per unit.
  const std::string kit_order = add(request("P", 10));
  // Half a kit per unit with 2 R in each kit makes 1 R per unit, so the order of 10 needs 10.
  c.order = kit_order;
  c.product = "K";
  c.per_unit = 0.5;
  EXPECT_EQ(order_form::add_manual_component(Session().Connection(), c),
            order_form::ManualOutcome::Added);
  EXPECT_EQ(lines(kit_order), "Q:25:2.5 R:10:1");

  const std::string line = scalar(
      "SELECT poit_pkey FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1 AND"
      " poit_prod_fkey = 'R'",
      {db::Value(order)});
  // The first removal takes the whole line, so the same line key finds nothing the second time and
  // the call returns false.
  EXPECT_TRUE(order_form::remove_component(Session().Connection(), order, line, "R"));
  EXPECT_FALSE(order_form::remove_component(Session().Connection(), order, line, "R"));
  EXPECT_EQ(lines(order), "Q:25:2.5");

  // On the form, a component already listed is refused before any authorisation.
  frmOP f;
  open(f, order);
  // The refusal comes after the dialog has confirmed and closed, so its answer is queued after the
  // one for the confirmation. The list must stay unchanged.
  host.on_modal<frmOP_Add_Product>([&](frmOP_Add_Product& d) {
    d.perProduto.SetCode("C-Q");
    d.perProduto.RaiseLookup(ui::kLookupCode);
    d.txtQtde.SetValue(1);
    host.answer("Confirma inclusão do componente e conseqüente empenho em estoque?", ui::vbYes);
    d.cmdSalvar_Click();
    host.answer(
        "Este produto já consta na relação. Para alterar o seu saldo primeiro remova-o e em "
        "seguida proceda com a inserção.",
        ui::vbOK);
  });
  f.tbrItens_ButtonClick("Incluir");
  EXPECT_EQ(lines(order), "Q:25:2.5");
}

TEST_F(OrderCommandsTest, TheQualityReportsOfAProgrammingShowOneRowPerDispositionStep) {
  const std::string order = add(request("P", 10));
  const std::string prom = programming(order, 10, "2024-03-05 08:00");
  // R1 has two dispositions and gives two rows: one with a return order, shown as rework, and one
  // with an outgoing warehouse and movement type, shown as scrap. R2 has none and gives a single
  // row as an occurrence record.
  conn().execute_script(
      "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('E1', 'Inspetor');"
      "INSERT INTO Nao_Conformidades (ncon_pkey, ncon_desc) VALUES ('N1', 'Risco');"
      "INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb, rrqd_qtde, rrqd_origem_prom_fkey,"
      " rrqd_abertura_empl_fkey, rrqd_ncon_fkey, rrqd_registro_ocorrencia) VALUES"
      " ('R1', '0001', 2, '" +
      prom +
      "', 'E1', 'N1', 0),"
      " ('R2', '0002', 1, '" +
      prom +
      "', 'E1', NULL, 1),"
      " ('R3', '0003', 1, '" +
      prom +
      "', 'SEM', NULL, 0);"
      "UPDATE RQD SET rrqd_problema_detectado = 'Amassado' WHERE rrqd_pkey = 'R2';"
      "INSERT INTO RQD_Disposicao (rqdd_pkey, rqdd_rrqd_fkey, rqdd_pror_fkey) VALUES ('D1', 'R1',"
      " 'OP-RET');"
      "INSERT INTO RQD_Disposicao (rqdd_pkey, rqdd_rrqd_fkey, rqdd_almx_saida_fkey,"
      " rqdd_moty_saida_fkey) VALUES ('D2', 'R1', 'SUC', 'SAI');");
  frmOP f;
  open(f, order);
  // Selecting the programming is not enough; the click handler is what fills the list of quality
  // reports.
  f.lvwOP_Moviment.Item(1).SetSelected(true);
  f.lvwOP_Moviment_Click();
  std::vector<std::string> rows;
  // The report number, the problem and the disposition are compared. R1 shows the code and name of
  // its non-conformity, while R2 has none and shows its own problem text.
  for (int r = 0; r < f.rptRQD.Records().Count(); ++r) {
    const ui::ReportRecord& rec = f.rptRQD.Records().Record(r);
    rows.push_back(rec.Item(0).display_text() + " " + rec.Item(3).display_text() + " " +
                   rec.Item(4).display_text());
  }
  // R3's opening employee does not exist: it is not listed.
  EXPECT_EQ(rows, (std::vector<std::string>{"0001 N1-Risco OP RETRABALHO", "0001 N1-Risco SUCATA",
                                            "0002 Amassado REGISTRO DE OCORRÊCIA"}));
}

TEST_F(OrderCommandsTest, TheDetailDialogAsksEveryAnswerBeforeItConfirms) {
  // This setting supplies the inspection type that is later picked at index 0.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('OP_TIPO_INSPECAO_1',"
      " 'Visual')");
  clsOP_Opcoes options;
  options.Observacoes = "antes";
  host.on_modal<frmOP_Add_Detail>([&](frmOP_Add_Detail& d) {
    EXPECT_EQ(d.panProd_Desc.Caption(), "[C-P] - [Produto P]");
    // Each save stops at the first question still open. The round then answers that question, so
    // the next save reaches the following one. The answer about RQT is given after the loop.
    for (const char* message : {"Informe sobre a existência ou não de INSPEÇÃO.",
                                "Informe sobre a existência ou não de DESENHO.",
                                "Informe sobre a existência ou não de RQT."}) {
      host.answer(message, ui::vbOK);
      d.cmdSalvar_Click(0);
      if (std::string(message).find("INSPEÇÃO") != std::string::npos)
        d.optInspecao_SIM.SetValue(true);
      if (std::string(message).find("DESENHO") != std::string::npos) {
        d.optDesenho_SIM.SetValue(true);
        d.txtDesenho.SetText("DES-1");
        d.chkAprovacao.SetValue(1);
        d.optDesenho_NAO.SetValue(true);  // clears the number and the approval
      }
    }
    d.optRQT_SIM.SetValue(true);
    host.answer("Tipo de Inspeção", ui::vbOK);
    // Answering yes to inspection makes its type mandatory, so this save is still refused and the
    // dialog stays open for the choice below.
    d.cmdSalvar_Click(1);
    d.cboTipoInspecao.SetListIndex(0);
    d.txtMemo.SetText("  urgente ");
    // Saving through button 1 is what sets Aplicar_Para_Todos in the options handed back; the
    // attempts in the loop used button 0.
    d.cmdSalvar_Click(1);
  });
  production_forms().order_detail_dialog("[C-P] - [Produto P]", options);
  EXPECT_TRUE(options.Aplicar_Para_Todos);
  EXPECT_TRUE(options.Inspecao);
  EXPECT_EQ(options.Inspecao_Tipo, "Visual");
  // The drawing number and the approval were filled in and then dropped by answering no, so
  // neither may reach the options.
  EXPECT_EQ(options.Desenho, "");
  EXPECT_FALSE(options.Desenho_Aprovacao_Cliente);
  EXPECT_TRUE(options.RQT);
  // The trimmed new text replaces the note "antes" that was there before.
  EXPECT_EQ(options.Observacoes, "urgente");
}

TEST_F(OrderCommandsTest, ABatchCreatesTheTickedRowsInOneTransactionOrNoneOfThem) {
  sales_order("PV1", "0000000123", 0);
  // The product that does not exist is dropped, which leaves S, P and Q as records 0, 1 and 2. The
  // raw-material and finished-goods warehouses are left for each test part to choose.
  const auto fill = [&](frmOP_Lote& f, const std::string& second_order) {
    f.Load();
    f.Add_Product("S", 8, "PV1", "IT-PV1", "");
    f.Add_Product("NÃO-EXISTE", 1, "", "", "");
    f.Add_Product("P", 4, "", "", second_order);
    f.Add_Product("Q", 2, "", "", "");
    f.cboMoty_Entrada.SetListIndex(ui::find_key(f.cboMoty_Entrada, "ENT"));
    f.cboMoty_Saida.SetListIndex(ui::find_key(f.cboMoty_Saida, "SAI"));
    f.Show();
  };
  frmOP_Lote f;
  fill(f, "");
  ASSERT_EQ(f.rptOP.Records().Count(), 3);
  EXPECT_EQ(f.rptOP.Records().Record(0).Item(frmOP_Lote::kColDoc).display_text(), "0000000123");
  EXPECT_EQ(f.rptOP.Records().Record(0).Item(frmOP_Lote::kColKind).display_text(),
            "Pedido de Venda");
  ui::ReportColumn& qty = *f.rptOP.Columns().Find(frmOP_Lote::kColQty);
  // Text, zero and a negative number are each refused with a message while the cell is being
  // edited.
  for (const char* typed : {"abc", "0", "-2"}) {
    host.answer("Valor inválido!", ui::vbOK);
    f.rptOP.user_edit(f.rptOP.Rows().Row(2), qty, vb::Variant(typed));
  }
  // The decimal comma is accepted, so P is ordered at 1.5 in place of 4. Q is then unticked and
  // must give no order.
  f.rptOP.user_edit(f.rptOP.Rows().Row(1), qty, vb::Variant("1,5"));
  f.rptOP.Records().Record(2).Item(frmOP_Lote::kColMark).SetChecked(false);
  host.answer(
      "Selecione corretamente os almoxarifados de matéria-prima, de \"em processo\" e de "
      "produto acabado.",
      ui::vbOK);
  // The first save stops at the missing warehouses, before the question about creating the orders,
  // so nothing has been written yet.
  f.cmdSalvar_Click();
  f.cboAlmo_Materia_Prima.SetListIndex(ui::find_key(f.cboAlmo_Materia_Prima, kMP));
  f.cboAlmo_Produto_Acabado.SetListIndex(ui::find_key(f.cboAlmo_Produto_Acabado, kPA));
  host.answer("Gerar OP em Lote", ui::vbYes);
  host.answer("Ordens de produção geradas com sucesso!", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(scalar("SELECT string_agg(pror_prod_fkey || ':' || trim_scale(pror_qty)::text || ':' ||"
                   " pror_custo_sugerido, ',' ORDER BY pror_docu_numb) FROM Production_Order"),
            "S:8:R,P:1.5:R");
  // S came with a sales item, so it is the one order with a link, for the 8 it was listed with.
  EXPECT_EQ(scalar("SELECT podp_seli_fkey || '/' || trim_scale(podp_qty)::text FROM"
                   " Production_Order_Dependency"),
            "IT-PV1/8");

  // A row the core refuses (a sales order and a production order at once) keeps the whole
  // batch out.
  frmOP_Lote g;
  fill(g, "OUTRA-OP");
  // P already carries a production order from fill; adding a sales order as well makes the row one
  // that can't be created.
  g.rptOP.Records().Record(1).Item(frmOP_Lote::kColOrder).SetValue(vb::Variant("PV1"));
  g.rptOP.Records().Record(1).Item(frmOP_Lote::kColItem).SetValue(vb::Variant("IT-PV1"));
  g.cboAlmo_Materia_Prima.SetListIndex(ui::find_key(g.cboAlmo_Materia_Prima, kMP));
  g.cboAlmo_Produto_Acabado.SetListIndex(ui::find_key(g.cboAlmo_Produto_Acabado, kPA));
  host.answer("Gerar OP em Lote", ui::vbYes);
  host.answer("Gerar OP em Lote", ui::vbOK);
  g.cmdSalvar_Click();
  EXPECT_EQ(host.dialogs().back().icon, Voq_Proc::kTaskIconError);
  // S comes before P and is valid by itself, yet the count stays at the 2 orders of the first
  // batch, so its creation is undone together with the failure of P.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "2");
}

TEST_F(OrderCommandsTest, ASalesOrdersItemListsItsOrdersWithThoseBelowThemAndTheSummaryShowsOne) {
  sales_order("PV1", "0000000123", 0);
  OrderRequest r = request("S", 8);
  r.sDEP_Vivi_Fkey = "PV1";
  r.sDEP_Seli_Fkey = "IT-PV1";
  r.dDep_Qtde = 8;
  r.sMemo = "Urgente";
  const std::string order = add(r);
  OrderRequest child = request("Q", 3);
  // Classified under 1, this order becomes 1.1 and belongs below the first one, although it has no
  // link to the sales item itself.
  child.sClassificacao = "1";
  add(child);
  OrderRequest unrelated = request("Q", 5);
  // 11 begins with the same digit but is not below 1, so comparing only the start of the text
  // would wrongly list this order.
  unrelated.sClassificacao = "11";
  add(unrelated);
  frmSell_Order_OP f;
  f.Load();
  f.VoqLoad("PV1");
  EXPECT_EQ(f.panCodigo.Caption(), "0000000123");
  f.Carregar_OP("IT-PV1");
  std::vector<std::string> rows;
  for (int i = 0; i < f.rptOP.Records().Count(); ++i)
    rows.push_back(f.rptOP.Records().Record(i).Item(0).display_text() + " " +
                   f.rptOP.Records().Record(i).Item(1).display_text() + " " +
                   f.rptOP.Records().Record(i).Item(3).display_text());
  EXPECT_EQ(rows, (std::vector<std::string>{"0000000001 1 MOVIMENTA", "0000000002 1.1 MOVIMENTA"}));

  frmOP_Detalhes d;
  d.Load();
  // With no programming key the summary shows the quantity of the whole order, 8, and leaves the
  // programming blank.
  d.VoqLoad(order, "");
  EXPECT_EQ(d.panDoc_Atrelado.Caption(), "PV: 0000000123 | Cliente PV1");
  EXPECT_EQ(d.panProgramacao.Caption(), "");
  EXPECT_EQ(d.panQuantidade.Caption(), "8.00");
  EXPECT_EQ(d.panProd_Desc.Caption(), "C-S | Produto S");
  const std::string prom = programming(order, 5, "2024-03-05 08:00");
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_qty_sequencia = '1-5/8' WHERE"
      " prom_pkey = $1",
      {db::Value(prom)});
  // With a programming given, the quantity is the 5 programmed and its stored sequence text is
  // shown.
  d.VoqLoad(order, prom);
  EXPECT_EQ(d.panProgramacao.Caption(), "1-5/8");
  EXPECT_EQ(d.panQuantidade.Caption(), "5.00");
  // A key that matches no programming is told apart from an empty one: the caption says so instead
  // of staying blank.
  d.VoqLoad(child.sProdPkey.empty() ? "" : order, "   x");
  EXPECT_EQ(d.panProgramacao.Caption(), "<NÃO PROGRAMADO>");
}

TEST_F(OrderCommandsTest, LabourAndGeneralCostsAreReplacedWholeAndTotalsFollowBothFigures) {
  const std::string order = add(request("P", 10));
  conn().execute("INSERT INTO Techinical (tecn_pkey, tecn_desc) VALUES ('T1', 'João')");
  frmOP_Service_Cust f;
  f.Load();
  f.CurrentKey(order);
  f.Voq_Load();
  EXPECT_EQ(f.sspOP.Caption(), "0000000001");
  EXPECT_EQ(f.sspTotService.Caption(), "R$ 0.00");
  f.Show();
  // Columns 1 to 4 take the technician, the date, the hours and the hourly value; column 5 is
  // worked out from the last two.
  f.add_row(f.cpdService);
  ASSERT_TRUE(f.cpdService.user_edit(1, 1, "João"));
  ASSERT_TRUE(f.cpdService.user_edit(1, 2, "05/03/2024"));
  ASSERT_TRUE(f.cpdService.user_edit(1, 3, "2"));
  ASSERT_TRUE(f.cpdService.user_edit(1, 4, "50"));
  EXPECT_EQ(f.cpdService.TextMatrix(1, 5), "100.00");
  // Hours are cut to two decimals, so 3,456 becomes 3.45 and the total is 3.45 x 50 = 172.50.
  // Rounding would have given 3.46 and 173.00.
  ASSERT_TRUE(f.cpdService.user_edit(1, 3, "3,456"));
  EXPECT_EQ(f.cpdService.TextMatrix(1, 5), "172.50");
  EXPECT_FALSE(f.cpdService.user_edit(1, 4, "abc"));
  for (const char* desc : {"Energia", "Frete", "Aluguel"}) {
    f.add_row(f.cpdGeneralCust);
    ASSERT_TRUE(f.cpdGeneralCust.user_edit(f.cpdGeneralCust.Rows() - 1, 1, desc));
  }
  // Row 0 holds the headings, so row 2 is Frete. Once it is removed, Aluguel moves up and takes
  // number 2, leaving no gap in the sequence.
  f.cpdGeneralCust.SetRow(2);
  f.remove_row(f.cpdGeneralCust, f.sspTotGeneralCust);
  EXPECT_EQ(f.cpdGeneralCust.TextMatrix(2, 0), "2");
  host.answer("Confirma lançamento?", ui::vbYes);
  f.cmdSalvar_Click();
  // The technician was chosen by name but is saved by key, and the hours are stored as cut, not as
  // typed.
  EXPECT_EQ(scalar("SELECT prse_sequ || ':' || prse_tecn_fkey || ':' || trim_scale(prse_hour_qty)"
                   " || 'x' || trim_scale(prse_hour_valu) || ':' || prse_date::date FROM"
                   " production_order_service"),
            "1:T1:3.45x50:2024-03-05");
  EXPECT_EQ(scalar("SELECT string_agg(prgc_sequ || ':' || prgc_desc, ',' ORDER BY prgc_sequ) FROM"
                   " production_general_cust"),
            "1:Energia,2:Aluguel");
}

TEST_F(OrderCommandsTest, APostingSetsTheReplacementCostInItsTransactionAndIsNotPostedTwice) {
  // Ten S use 10 Q and 30 R, so 100 of each is ample. The order takes kMP as its work-in-process
  // warehouse too, which is where this stock lies.
  stock_in("Q", kMP, 100, 5);
  stock_in("R", kMP, 100, 7);
  OrderRequest r = request("S", 10);
  r.sWIP_Almx_Fkey = kMP;
  const std::string order = add(r);
  const std::string prom = schedule(order, 10);
  PostingRequest q;
  q.order = order;
  q.programming = prom;
  q.answer = {10, 0, 31.5, 1, day(6)};
  q.finished_goods = kPA;
  q.work_in_process = kMP;
  q.product_code = "C-S";
  db::Connection& c = Session().Connection();
  ASSERT_TRUE(post_programming(c, q));
  // A programming already posted returns false, and the produced quantity stays at 10 instead of
  // doubling.
  EXPECT_FALSE(post_programming(c, q));
  EXPECT_EQ(number("SELECT prom_qty_produzido FROM Production_Order_Moviment"), "10");
  // The 31.5 given in the answer becomes the replacement cost of S, and the cost log records it
  // together with its source.
  EXPECT_EQ(number("SELECT prod_buy__pric FROM Product WHERE prod_pkey = 'S'"), "31.5");
  EXPECT_EQ(scalar("SELECT prclg_fonte || '|' || trim_scale(prclg_custo)::text FROM"
                   " Produto_Custo_Log WHERE prclg_prod_fkey = 'S'"),
            "Ordem de Produção|31.5");

  // The product goes to quarantine only when the order, its type and the warehouse ask for it.
  conn().execute_script(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES ('QUA',"
      " 'Quarentena', true);"
      "UPDATE Almoxarifados SET almx_exige_quarentena = true WHERE almx_pkey = 'ALMX-PA';"
      "INSERT INTO Production_Order_Type (poty_pkey, poty_desc, poty_habilitar_quarentena) VALUES"
      " ('001', 'Com quarentena', 1);");
  // The warehouse already demands quarantine, but an order without a type still goes straight to
  // finished goods.
  EXPECT_EQ(posting_destination(c, order, kPA), kPA);  // no type
  conn().execute("UPDATE Production_Order SET pror_poty_fkey = '001'");
  // With the type set as well, the goods go to the warehouse marked as quarantine. The flag on the
  // order, set next, overrides both and sends them back to finished goods.
  EXPECT_EQ(posting_destination(c, order, kPA), "QUA");
  conn().execute("UPDATE Production_Order SET pror_ignorar_quarentena = 1");
  EXPECT_EQ(posting_destination(c, order, kPA), kPA);
}

TEST_F(OrderCommandsTest, BothProgrammingTemplatesPrintTheSelectedProgramming) {
  const std::string order = add(request("S", 10));
  const std::string prom = schedule(order, 10, "1-10/10");
  // The two templates share the same selection, so either one has to print the order number and
  // the component R of this programming.
  for (const char* file :
       {"Production_Order_Moviment.rpt", "Production_Order_Moviment_Romaneio.rpt"}) {
    Cls_Crystal r;
    r.Report_Directory(voq::test::source_path("production/reports"));
    r.Report_Filename(file);
    r.SelectionFormula("{Production_Order_Moviment.prom_pkey} = '" + prom + "'");
    auto report = r.ShowReport(false, true, false);
    ASSERT_NE(report, nullptr) << file;
    std::string text;
    // The first page is joined into one text, so the checks do not depend on where a template
    // places each line, and a failure can show the whole page.
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    EXPECT_NE(text.find("0000000001"), std::string::npos) << file << "\n" << text;
    EXPECT_NE(text.find("Produto R"), std::string::npos) << file << "\n" << text;
  }
}

}  // namespace
}  // namespace production::test
