// The inbound document form through the headless Host: its empty state and grid, starting a
// document (refusals, reservation, drafts), adding and removing items, the model's footer tab,
// the grid's checks, the withheld total, loading a saved document and the menu command.
#include <gtest/gtest.h>

#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_CTE_Ref.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item_Grade.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Request.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_ToPay.h"
#include "purchasing/screens/inbound/form/inbound_form_commands.h"
#include "purchasing/screens/inbound/save/inbound_save.h"
#include "purchasing/tests/inbound_save_fixture.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "shell/commands/command_registry.h"
#include "stock/posting/Cls_Stock.h"

namespace purchasing {
namespace {

using inbound::frm_Fiscal_Document_In;
using F = frm_Fiscal_Document_In;

class InboundFormTest : public test::InboundSaveTest {
 protected:
  void SetUp() override {
    InboundSaveTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000007', '000007', 'CLIENTE SETE');
INSERT INTO Distributor_Product (disp_dist_fkey, disp_prod_fkey, disp_refe)
  VALUES ('01000001', 'P1', ' AB-10 ');
)");
  }

  // The form open on the supplier 000001, series 1 and the number typed.
  void open(F& f, const std::string& number = "123") {
    f.Show();
    f.perDist.SetCode("000001");
    f.perDist.RaiseLookup(ui::kLookupCode);
    f.txtType.SetText("1");
    f.txtCode.SetText(number);
  }
  void start(F& f, const std::string& number = "123") {
    open(f, number);
    host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
                ui::vbYes);
    f.cmdNovo.user_click();
  }
  std::string reservations() {
    return scalar(
        "SELECT string_agg(coda_tabl || ':' || coda_code || '@' || coda_comp_name, ',' ORDER BY"
        " coda_tabl, coda_code) FROM VOQ_CodeAllocation");
  }
  // Save rights on the form, and a document being typed: 10 × P1 at 12,50 and 4 × P2 at 5,00
  // under model 1, the first item linked to the order item given.
  void type_document(F& f, const std::string& order_item = "") {
    grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In", "HIEDP"});
    start(f);
    f.Selecionar_Modelo("1");
    inbound::InboundItemValues first = item("P1", 10, 12.5);
    inbound::InsertItemOptions options;
    if (!order_item.empty()) {
      first.pedidos.push_back({"PO1", order_item, money("10")});
      options.pedido_compra = "SIM";
    }
    inbound::InboundItemValues second = item("P2", 4, 5);
    f.Insert_Item(first, options);
    f.Insert_Item(second);
    f.Calcula_Total();
    f.Formata_Itens();
    f.mvarCodFin_Fkey = "010001";
  }
  long count(const std::string& sql) { return std::stol(scalar(sql)); }
  static std::string cell(const F& f, int row, int column) {
    return const_cast<F&>(f).rptItens.Records().Record(row).Item(column).display_text();
  }

  ui_test::TestHost host;
};

TEST_F(InboundFormTest, AnOpenedFormIsEmptyWithItsGridBuiltAndOnlyTheKeyFieldsOpen) {
  F f;
  f.Show();
  EXPECT_EQ(f.Caption(), "Entrada de Documentos (Emitido por Terceiros)");
  EXPECT_EQ(f.CurrentKey(), "");
  ASSERT_EQ(f.rptItens.Columns().Count(), 68);
  int visible = 0, editable = 0;
  for (int c = 0; c < 68; ++c) {
    visible += f.rptItens.Columns().Column(c).Visible();
    editable += f.rptItens.Columns().Column(c).Editable();
  }
  EXPECT_EQ(visible, 47);
  EXPECT_EQ(editable, 17);  // CFOP, weights, CSTs, NCM, rates, ICMS-ST, %IVA, % Acresc, FCI
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
  // The one warehouse is proposed; model "0" is listed first, none chosen.
  EXPECT_EQ(f.cboAlmoxarifado.ListIndex(), 0);
  ASSERT_GT(f.cboModelo.ListCount(), 1);
  EXPECT_EQ(f.cboModelo.List(0), "0 - Sem Modelo [-]");
  EXPECT_EQ(f.cboModelo.ListIndex(), -1);
  for (int page : {F::kDevolucao, F::kRetencoesPage, F::kEnergia, F::kCTe})
    EXPECT_FALSE(f.tabRodape.TabVisible(page)) << page;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&f.perDist, &f.txtType, &f.txtCode,
                                                            &f.optFornecedor, &f.optCliente})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&f.cboModelo, &f.cmdSalvar, &f.cmdAdicionar, &f.rptItens,
                                           &f.txtTran_Valu, &f.cmdDuplicatas, &f.cmdModelo_Nfe})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_EQ(f.txtFiin_Valu.Text(), "0,00");
  EXPECT_EQ(f.panTotal_Retido.Caption(), "0,00");
  f.Unload();
}

TEST_F(InboundFormTest, BadHeadersAreRefusedWithTheirMessageAndNothingIsReserved) {
  struct Case {
    const char* issuer;
    const char* number;
    const char* message;
    int answer;
  };
  const Case cases[] = {
      {"999999", "123", "Especifique corretamente o fornecedor primeiro.", ui::vbOK},
      {"000001", "  ", "Especifique corretamente o número do documento primeiro.", ui::vbOK},
      {"000001", "12A", "ATENÇÃO! A informação digitada não é numérica. Confirma esta posição?",
       ui::vbNo},
      {"000001", "1234567",
       "ATENÇÃO! O número inserido é superior a 6 dígitos. Confirma esta posição?", ui::vbNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    F f;
    f.Show();
    f.perDist.SetCode(c.issuer);
    f.perDist.RaiseLookup(ui::kLookupCode);
    f.txtCode.SetText(c.number);
    host.answer(c.message, c.answer);
    f.cmdNovo.user_click();
    EXPECT_FALSE(f.editing());
    EXPECT_TRUE(f.txtCode.Enabled());
    EXPECT_EQ(reservations(), "<null>");
    f.Unload();
  }
}

TEST_F(InboundFormTest, ANewDocumentIsZeroFilledReservedAndRefusedToASecondWorkstation) {
  // Another form's open record on this workstation keeps its reservation.
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey)"
      " VALUES ('Product', '0100009', 'ESTACAO1', $1)",
      {db::Value(Session().UserKey)});
  F f;
  start(f);
  EXPECT_EQ(f.txtCode.Text(), "0000000123");
  EXPECT_TRUE(f.editing());
  EXPECT_FALSE(f.txtCode.Enabled());
  EXPECT_FALSE(f.perDist.Enabled());
  EXPECT_TRUE(f.cmdSalvar.Enabled());
  EXPECT_TRUE(f.cmdDuplicatas.Enabled());
  EXPECT_EQ(reservations(),
            "fiscal_document_in:0100100000110000000123@ESTACAO1,Product:0100009@ESTACAO1");

  // The same document typed at another workstation.
  Marn_Generic::CodeHolder other;
  other.user_key = Session().UserKey;
  other.workstation = "ESTACAO2";
  other.company = "01";
  EXPECT_FALSE(Marn_Generic::ReserveCode(F::kReservationTable, "0100100000110000000123", other));
  f.SetCurrentKey("");  // emptying releases only this workstation's reservation
  EXPECT_EQ(reservations(), "Product:0100009@ESTACAO1");
  EXPECT_TRUE(f.txtCode.Enabled());
  EXPECT_EQ(f.txtCode.Text(), "0000000123");  // the header stays for the next document
  f.Unload();

  ASSERT_TRUE(Marn_Generic::ReserveCode(F::kReservationTable, "0100100000110000000123", other));
  F g;
  open(g);
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  host.answer("Este código já está reservado para outro usuário!", ui::vbOK);
  g.cmdNovo.user_click();
  EXPECT_FALSE(g.editing());
  g.Unload();
}

TEST_F(InboundFormTest, HandTypedItemsKeepADraftThatTheNextStartOffersToRestore) {
  {
    F f;
    start(f);
    inbound::InboundItemValues typed = item("P1", 3, 2.5);
    typed.valor_ipi = money("1.5");
    inbound::InboundItemValues linked = item("P2", 1, 1);
    linked.pedidos.push_back({"PO1", "POI1", money("1")});
    inbound::InsertItemOptions options;
    options.dist_pkey = "01000001";
    f.Insert_Item(typed, options);
    f.Insert_Item(linked, {.pedido_compra = "SIM"});
    ASSERT_EQ(f.item_count(), 2);
    EXPECT_EQ(f.rptItens.Records().Record(0).PreviewText(), "Item: 001 | Referência: AB-10");
    EXPECT_EQ(f.rptItens.Records().Record(1).PreviewText(), "Item: 002");
    EXPECT_EQ(cell(f, 0, F::kQtde), "3,000");
    EXPECT_EQ(cell(f, 0, F::kUnitario), "2,500000");
    EXPECT_EQ(cell(f, 0, F::kTipoMovimento), "COMPRA");  // a type without code shows its key
    EXPECT_EQ(f.item_values(1).pedidos.size(), 1u);
    int row = 0;
    EXPECT_TRUE(f.Localiza_Item_Produto("P2", row));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(f.Localiza_Item_Produto("P9", row));
    EXPECT_EQ(row, -1);
    f.Unload();
  }
  // Only the hand-typed row became a draft; its credit rates repeat the rates.
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_In_Item_Draft"), "1");
  EXPECT_EQ(scalar("SELECT fitdr_dist_fkey || '/' || fitdr_numero || '/' || fitdr_prod_fkey ||"
                   " '/' || (fitdr_cust_fkey IS NULL) || '/' || (fitdr_numero_fci IS NULL) || '/'"
                   " || fitdr_ipi_valor FROM Fiscal_Document_In_Item_Draft"),
            "01000001/0000000123/P1/true/true/1.5000");

  F g;
  open(g);
  host.answer(ui::vbYes);  // restore the draft
  g.cmdNovo.user_click();
  ASSERT_EQ(host.dialogs().back().text.rfind("Existe um rascunho salvo por [", 0), 0u);
  ASSERT_EQ(g.item_count(), 1);
  const inbound::InboundItemValues restored = g.item_values(0);
  EXPECT_EQ(restored.produto, "P1");
  EXPECT_EQ(restored.codigo, "7890001");
  EXPECT_EQ(restored.qtde, 3);
  EXPECT_EQ(restored.total, money("7.5"));
  EXPECT_EQ(restored.ncm, "7318.15.00");
  // Restoring writes no second draft, and restoring again does not bring the rows twice.
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_In_Item_Draft"), "1");
  host.answer(ui::vbYes);
  g.cmdNovo.user_click();
  EXPECT_EQ(g.item_count(), 1);
  g.Unload();
}

TEST_F(InboundFormTest, TheItemDialogAddsATypedItemAndReplacesTheRowOfTheSameProduct) {
  registers::install_movement_type_services();
  Session().BranchState = "SP";
  conn().execute_script(R"(
UPDATE Moviment_Type SET moty_code = '0001', moty_entrada_notas = true, moty_cfop_code = '1.102',
  moty_cfop_oust = '2.102', moty_sitr_fkey = '00', moty_cstp_fkey = '50' WHERE moty_pkey = 'COMPRA';
UPDATE Distributor SET dist_stat = 'RJ' WHERE dist_pkey = '01000001';
)");
  F f;
  start(f);
  auto type_item = [&](const char* qty, const char* price) {
    host.on_modal<inbound::frm_Fiscal_Document_In_Item>(
        [&, qty, price](inbound::frm_Fiscal_Document_In_Item& d) {
          ASSERT_TRUE(d.select_moviment_type("COMPRA"));
          // A supplier of another state: the movement type's other-state CFOP.
          EXPECT_EQ(d.perCFOP.Code(), "2.102");
          d.perProduto.SetCode("7890001");
          d.perProduto.RaiseLookup(ui::kLookupCode);
          d.txtQty.SetText(qty);
          d.txtUnitPric.SetText(price);
          d.txtICMS.SetText("12");
          d.cmdOk.user_click();
        });
    f.cmdAdicionar.user_click();
  };
  // A quantity of zero is refused and the dialog stays open until cancelled.
  host.on_modal<inbound::frm_Fiscal_Document_In_Item>([&](inbound::frm_Fiscal_Document_In_Item& d) {
    d.select_moviment_type("COMPRA");
    d.perProduto.SetCode("7890001");
    d.perProduto.RaiseLookup(ui::kLookupCode);
    d.txtQty.SetText("0");
    host.answer("A quantidade deve ser maior que zero.", ui::vbOK);
    d.cmdOk.user_click();
    EXPECT_TRUE(d.Visible());
    d.cmdCancelar.user_click();
  });
  f.cmdAdicionar.user_click();
  EXPECT_EQ(f.item_count(), 0);

  type_item("10", "12,50");
  ASSERT_EQ(f.item_count(), 1);
  inbound::InboundItemValues added = f.item_values(0);
  EXPECT_EQ(added.produto, "P1");
  EXPECT_EQ(added.cfop, "2.102");
  EXPECT_EQ(added.cst_b, "00");
  EXPECT_EQ(added.cst_pis, "50");
  EXPECT_EQ(added.total, money("125"));
  EXPECT_EQ(added.icms_rate, 12);
  EXPECT_EQ(f.txtFiin_Prod_Valu.Text(), "125,00");

  host.answer("Este produto já consta na relação. Substituir?", ui::vbYes);
  type_item("4", "12,50");
  ASSERT_EQ(f.item_count(), 1);
  EXPECT_EQ(f.item_values(0).qtde, 4);
  EXPECT_EQ(f.txtFiin_Prod_Valu.Text(), "50,00");
  f.Unload();
}

TEST_F(InboundFormTest, RemovingTheLastItemOfANewDocumentLeavesTheFormOpen) {
  F f;
  start(f);
  inbound::InboundItemValues one = item("P1", 10, 12.5);
  f.Insert_Item(one);
  f.Formata_Itens();
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  host.answer("Confirma remoção deste item da nota fiscal ?", ui::vbYes);
  f.cmdRemover.user_click();
  EXPECT_EQ(f.item_count(), 0);
  EXPECT_TRUE(f.editing());
  EXPECT_EQ(f.CurrentKey(), "");
  f.Unload();
}

TEST_F(InboundFormTest, ACustomersReturnShowsTheRefundTabWithTheSupplierOfTheSameDocument) {
  conn().execute_script(R"(
UPDATE Customer SET cust_docu_01 = '12.345.678/0001-90' WHERE cust_pkey = '01000007';
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_docu_01) VALUES
  ('01000020', '000020', 'CLIENTE SETE COMO FORNECEDOR', 'SETE', '12345678000190'),
  ('01000021', '000021', 'OUTRO FORNECEDOR', 'OUTRO', '99999999000199');
UPDATE Moviment_Type SET moty_devo = 1 WHERE moty_pkey = 'REMESSA';
)");
  F f;
  f.Show();
  f.optCliente.SetValue(true);
  f.perDist.SetCode("7");
  f.perDist.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perDist.Code(), "000007");  // zero-filled to the field's width
  EXPECT_EQ(f.perDist.Description(), "CLIENTE SETE");
  f.txtCode.SetText("55");
  host.answer(ui::vbYes);
  f.cmdNovo.user_click();
  EXPECT_FALSE(f.cmdDuplicatas.Enabled());  // a customer's document has no payables
  EXPECT_FALSE(f.tabRodape.TabVisible(F::kDevolucao));
  inbound::InboundItemValues returned = item("P1", 1, 10, "REMESSA");
  f.Insert_Item(returned);
  f.Verifica_Devolucao_Venda();
  EXPECT_TRUE(f.tabRodape.TabVisible(F::kDevolucao));
  EXPECT_EQ(f.txtDesc.Text(), "DEVOLUÇÃO DE VENDA REF NF:");
  EXPECT_EQ(f.txtDocu_Numb.Text(), "DEV. VENDA");
  EXPECT_EQ(f.perDevolucaoFornecedor.Code(), "000020");
  EXPECT_EQ(f.perDevolucaoFornecedor.Description(), "CLIENTE SETE COMO FORNECEDOR");

  // Another supplier's document is refused and its code emptied.
  f.perDevolucaoFornecedor.SetCode("000021");
  host.answer("Referência Incorreta", Voq_Proc::kTaskOk);
  f.perDevolucaoFornecedor.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perDevolucaoFornecedor.Code(), "");
  f.Unload();
}

TEST_F(InboundFormTest, TheModelShowsItsFooterTabAndOpensOnlyItsConsumptionLists) {
  struct Case {
    const char* model;
    int tab;  // -1: none
    bool energy, gas, water;
  };
  const Case cases[] = {
      {"6", F::kEnergia, true, false, false},        {"28", F::kEnergia, false, true, false},
      {"29", F::kEnergia, false, false, true},       {"SV", F::kRetencoesPage, false, false, false},
      {"7", F::kRetencoesPage, false, false, false}, {"57", F::kCTe, false, false, false},
      {"67", F::kCTe, false, false, false},          {"55", -1, false, false, false}};
  F f;
  start(f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    f.tabRodape.SetTab(F::kObservacoes);
    f.Selecionar_Modelo(c.model);
    EXPECT_EQ(f.tabRodape.Tab(), F::kImpostos);
    for (int page : {F::kRetencoesPage, F::kEnergia, F::kCTe})
      EXPECT_EQ(f.tabRodape.TabVisible(page), page == c.tab) << page;
    EXPECT_EQ(f.cboClasse_Consumo_Energia.Enabled(), c.energy);
    EXPECT_EQ(f.cboEnergia_Tipo_Ligacao.Enabled(), c.energy);
    EXPECT_EQ(f.cboClasse_Consumo_Gas.Enabled(), c.gas);
    EXPECT_EQ(f.cboClasse_Consumo_Agua.Enabled(), c.water);
  }
  // An unknown code leaves the choice as it was.
  const int chosen = f.cboModelo.ListIndex();
  f.Selecionar_Modelo("XX");
  EXPECT_EQ(f.cboModelo.ListIndex(), chosen);
  f.Unload();
}

TEST_F(InboundFormTest, GridCellsAreCheckedBeforeTheGridTakesThem) {
  struct Case {
    int column;
    const char* typed;
    const char* refused;  // null: accepted
    const char* shown;
  };
  const Case cases[] = {
      {F::kAliqICMS, "5,5", nullptr, "5,50"},
      {F::kAliqICMS, "150", "O conteúdo do campo deve ser numérico e estar entre 0 e 100!", ""},
      {F::kAliqIPI, "abc", "O valor preenchido é inválido para este campo.", ""},
      {F::kBaseICMSST, "-1", "O valor deve ser maior ou igual a zero.", ""},
      {F::kCFOP, "9.999", "O CFOP informado não foi localizado na relação de CFOP's válidos!", ""},
      {F::kCFOP, " 1.102 ", nullptr, "1.102"},
      {F::kCstB, "99", "Código de Situação Tributária (Tabela B - Tributação pelo ICMS) inválido!",
       ""},
      {F::kNCM, "73181500", "O NCM deve ser informado no formato \"0000.00.00\" !", ""},
      {F::kNCM, "7318.15.00", nullptr, "7318.15.00"},
      {F::kPesoUnit, "-2", "O peso deve ser maior ou igual a zero.", ""},
      {F::kFCI, "", nullptr, ""},
      {F::kFCI, "12345",
       "O Nº da FCI informado não está no formato correto. Verifique cada dígito e informe "
       "inclusive os hífens.",
       ""},
      {F::kFCI, "b01a8f0e-3c6d-4e3b-9d0a-12ab34cd56ef", nullptr,
       "b01a8f0e-3c6d-4e3b-9d0a-12ab34cd56ef"},
  };
  F f;
  start(f);
  inbound::InboundItemValues one = item("P1", 3, 2);
  f.Insert_Item(one);
  f.Formata_Itens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::ReportRow& row = f.rptItens.Rows().Row(0);
    ui::ReportColumn& column = *f.rptItens.Columns().Find(c.column);
    const std::string before = cell(f, 0, c.column);
    if (c.refused) host.answer(c.refused, ui::vbOK);
    const bool stored = f.rptItens.user_edit(row, column, vb::Variant(std::string(c.typed)));
    EXPECT_EQ(stored, c.refused == nullptr);
    EXPECT_EQ(cell(f, 0, c.column), c.refused ? before : c.shown);
  }
  // A changed unit weight gives the quantity's weight.
  f.rptItens.user_edit(f.rptItens.Rows().Row(0), *f.rptItens.Columns().Find(F::kPesoUnit),
                       vb::Variant(std::string("2")));
  EXPECT_EQ(cell(f, 0, F::kPesoTotal), "6,000");
  f.Unload();
}

TEST_F(InboundFormTest, TheWithheldTotalComesOffTheDocumentTotal) {
  F f;
  start(f);
  f.Selecionar_Modelo("SV");
  inbound::InboundItemValues one = item("P1", 10, 10);
  f.Insert_Item(one);
  f.Calcula_Total();
  EXPECT_EQ(f.txtFiin_Valu.Text(), "100,00");
  f.txtRetencao_Fonte[0].SetText("10,00");  // COFINS
  f.txtRetencao_Fonte[5].SetText("2,50");   // PIS
  f.txtRetencao_Fonte[5].LostFocus();
  EXPECT_EQ(f.panTotal_Retido.Caption(), "12,50");
  EXPECT_EQ(f.txtFiin_Valu.Text(), "87,50");
  f.Unload();
}

TEST_F(InboundFormTest, ASavedDocumentIsOpenedFromTheHeaderAndShownForViewing) {
  inbound::InboundDocument saved = document();
  saved.numero = "0000000123";
  saved.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 15), money("145"), ""}};
  saved.pagamento.fluxo_caixa = "";
  ASSERT_EQ(inbound::save::VoqSave(saved, {.receive = false}).status,
            inbound::save::SaveStatus::Saved);
  F f;
  open(f);
  f.cmdNovo.user_click();  // no question: the saved document is opened
  EXPECT_EQ(f.CurrentKey(), saved.key);
  ASSERT_EQ(f.item_count(), 2);
  EXPECT_EQ(cell(f, 0, F::kPedidoCompra), "NÃO");
  EXPECT_FALSE(f.item_values(0).item_key.empty());
  EXPECT_EQ(f.txtFiin_Valu.Text(), "145,00");
  EXPECT_EQ(f.lvwDuplicatas.ItemCount(), 1);
  EXPECT_EQ(f.lvwDuplicatas.Item(1).SubItems(2), "145,00");
  EXPECT_EQ(f.lvwDuplicatas.Item(1).SubItems(1), "15/04/2024");
  EXPECT_TRUE(f.editing());
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&f.cmdAdicionar, &f.cmdDuplicatas, &f.cboAlmoxarifado,
                                           &f.txtTran_Valu, &f.perDist, &f.txtType, &f.txtCode})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_TRUE(f.cmdSalvar.Enabled());
  EXPECT_TRUE(f.cmdRetorno.Visible());
  EXPECT_EQ(reservations(), "<null>");

  // Changing an item of a saved document is refused.
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  f.cmdAlterar.SetEnabled(true);
  host.answer(ui::vbOK);
  f.cmdAlterar.user_click();
  EXPECT_EQ(host.dialogs().back().text.rfind("Este item já foi salvo na nota fiscal.", 0), 0u);

  // The form's document gives the saved one back for the next save.
  const inbound::InboundDocument again = f.document();
  EXPECT_EQ(again.key, saved.key);
  EXPECT_EQ(again.values.items.size(), 2u);
  EXPECT_EQ(again.values.items[1].item_key, saved.values.items[1].item_key);
  EXPECT_EQ(again.duplicatas.size(), 1u);
  f.Unload();
}

TEST_F(InboundFormTest, ADocumentSavedWithoutReceiptStaysOnTheFormAndSavingAgainUpdatesIt) {
  conn().execute_script(R"(
INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('STOCK_AUTO_RECEIVE', '0');
UPDATE Moviment_Type SET moty_gera_dupl = 0;
)");
  F f;
  type_document(f);
  const char* no_titles = "Duplicatas\n\nNão existem duplicatas definidas. Deseja continuar ?";
  const char* receive = "Deseja realizar o recebimento de todas as mercadorias automaticamente ?";
  host.answer(no_titles, ui::vbYes);
  host.answer("Salvar Nota Fiscal\n\nConfirma a inclusão dos dados ?", ui::vbYes);
  host.answer(receive, ui::vbNo);
  f.cmdSalvar.user_click();
  const std::string key = scalar("SELECT fiin_pkey FROM Fiscal_Document_In");
  ASSERT_NE(key, "<none>");
  // The form shows the saved document under its key; its new document's hold is gone.
  EXPECT_EQ(f.CurrentKey(), key);
  EXPECT_TRUE(f.editing());
  EXPECT_FALSE(f.cmdAdicionar.Enabled());
  EXPECT_FALSE(f.item_values(0).item_key.empty());
  EXPECT_EQ(reservations(), "<null>");
  EXPECT_EQ(count("SELECT count(*) FROM Kardex"), 0);

  host.answer(no_titles, ui::vbYes);
  host.answer("Salvar Nota Fiscal\n\nConfirma a alteração dos dados ?", ui::vbYes);
  host.answer(receive, ui::vbYes);
  f.cmdSalvar.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Kardex"), 2);
  EXPECT_EQ(f.CurrentKey(), "");  // received: the form is emptied for the next document
  EXPECT_FALSE(f.editing());
  f.Unload();
}

TEST_F(InboundFormTest, SavingAReceiptAgainstAPurchaseOrderRaisesStockAverageCostAndPayables) {
  conn().execute_script(R"(
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey)
  VALUES ('PO1', '000777', '01000001');
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty, buoi_deli_qty)
  VALUES ('OI1', 'PO1', 'P1', 10, 0);
)");
  ASSERT_NO_FATAL_FAILURE(stock_at("P1", 10, "2"));  // 10 units already in stock at 2,00
  F f;
  type_document(f, "OI1");
  for (const char* due : {"14/04/2024", "14/05/2024"}) {
    ui::ListItem& title =
        f.lvwDuplicatas.AddItem(-1, "", std::to_string(f.lvwDuplicatas.ItemCount() + 1));
    title.SetSubItems(1, due);
    title.SetSubItems(2, "72,50");
  }
  EXPECT_EQ(f.txtFiin_Valu.Text(), "145,00");
  host.answer("Salvar Nota Fiscal\n\nConfirma a inclusão dos dados ?", ui::vbYes);
  f.cmdSalvar.user_click();
  const std::string key = scalar("SELECT fiin_pkey FROM Fiscal_Document_In");
  ASSERT_NE(key, "<none>");
  EXPECT_EQ(f.CurrentKey(), "");

  expect_received_against_the_order(key, "0000000123/1=72.5,0000000123/2=72.5");
  f.Unload();
}

// Two open orders of the supplier: PO1 (term 30/60 days, its cash-flow account and two cost
// centres) with 10 × P1 at 12,50 carrying 30,00 of ICMS-ST and 4 × P2 at 5,00; PO2, of the
// movement type REMESSA, with 5 × P2.
class InboundOrderReceiptTest : public InboundFormTest {
 protected:
  void SetUp() override {
    InboundFormTest::SetUp();
    conn().execute_script(R"(
UPDATE Moviment_Type SET moty_cfop_code = '1.102', moty_cfop_oust = '2.102',
  moty_cfop_ouco = '3.102', moty_calc_dif_icms = 1 WHERE moty_pkey = 'COMPRA';
UPDATE Moviment_Type SET moty_cfop_code = '1.949', moty_cfop_oust = '2.949'
  WHERE moty_pkey = 'REMESSA';
UPDATE Product SET prod_defa_tax1 = 18 WHERE prod_pkey = 'P1';
INSERT INTO installmenting (tall_pkey, tall_code, tall_desc) VALUES ('010030', '0030', '30/60');
INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days, tald_perc)
  VALUES ('D1', '010030', '1', 30, 50), ('D2', '010030', '2', 60, 50);
INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc) VALUES ('010010001', '0001', 'COMPRAS');
INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao)
  VALUES ('CC1', 'ESTOQUE', '1.01'), ('CC2', 'MANUTENÇÃO', NULL);
INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_regi_date, buyo_moty_fkey,
  buyo_almx_fkey, buyo_tall_fkey, buyo_cafl_fkey)
  VALUES ('PO1', '000777', '01000001', '2024-03-01', 'COMPRA', 'W1', '010030', '010010001'),
         ('PO2', '000778', '01000001', '2024-03-02', 'REMESSA', 'W1', NULL, NULL);
INSERT INTO QIX_Buy_Order_Account (borc_pkey, borc_buyo_fkey, borc_acco_fkey, borc_percent)
  VALUES ('B1', 'PO1', 'CC1', 60), ('B2', 'PO1', 'CC2', 40);
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_sequ, buoi_prod_fkey, buoi_qty,
  buoi_deli_qty, buoi_canc_qty, buoi_unit_pric_final, buoi_tax1_rate, buoi_icms_valor_subst_trib)
  VALUES ('OI1', 'PO1', '1', 'P1', 10, 0, 0, 12.5, 12, 30),
         ('OI2', 'PO1', '2', 'P2', 4, 1, 0, 5, 0, 0),
         ('OI3', 'PO2', '1', 'P2', 5, 0, 0, 5, 0, 0);
)");
  }
};

TEST_F(InboundOrderReceiptTest, TheChoiceDialogReceivesTheMarkedQuantitiesWithTheOrdersTerms) {
  F f;
  start(f);
  inbound::InboundItemValues typed = item("P2", 1, 1);
  f.Insert_Item(typed);
  using R = inbound::frm_Fiscal_Document_In_Request;
  host.answer(
      "Já existem itens lançados na nota fiscal. Acionando esta opção, todos eles serão removidos "
      "e devolvidos para o estoque, caso já tenham sido recebidos. Deseja continuar?",
      ui::vbYes);
  host.on_modal<R>([&](R& d) {
    EXPECT_EQ(d.panFornecedor.Caption(), "AÇOS BRASIL LTDA");
    ASSERT_EQ(d.lvwBuy.ItemCount(), 2);
    EXPECT_EQ(d.lvwBuy.Item(1).Text(), "000777");
    d.lvwBuy.user_check(d.lvwBuy.Item(1), true);
    d.cmdAvancar.user_click();
    ASSERT_EQ(d.Grid.Rows(), 3);
    EXPECT_EQ(d.Grid.TextMatrix(2, R::kQtdePendente), "3,000");  // 4 ordered, 1 delivered
    // Nothing marked with a quantity: refused, the dialog stays.
    host.answer(R::kNothingChosen, ui::vbOK);
    d.cmdConcluir.user_click();
    EXPECT_TRUE(d.Visible());
    d.Grid.user_edit(1, R::kSel, "x");
    d.Grid.user_edit(1, R::kReceber, "4");
    d.Grid.user_edit(2, R::kReceber, "2");  // a quantity on an unmarked row is not received
    d.cmdConcluir.user_click();
  });
  f.cmdPedido.user_click();

  ASSERT_EQ(f.item_count(), 1);
  const inbound::InboundItemValues got = f.item_values(0);
  EXPECT_EQ(got.produto, "P1");
  EXPECT_EQ(got.qtde, 4);
  EXPECT_EQ(got.total, money("50"));
  EXPECT_EQ(got.cfop, "1.102");         // a supplier without country: the own-state CFOP
  EXPECT_EQ(got.icms_st, money("12"));  // 30,00 of 10 units, 4 received
  EXPECT_EQ(got.acrescimo, 6);          // the product's 18 % less the order's 12 %
  ASSERT_EQ(got.pedidos.size(), 1u);
  EXPECT_EQ(got.pedidos[0].Buoi_Pkey, "OI1");
  EXPECT_EQ(got.pedidos[0].buoi_qty, money("4"));
  EXPECT_EQ(cell(f, 0, F::kPedidoCompra), "SIM");
  EXPECT_FALSE(f.cboAlmoxarifado.Enabled());
  // The installments of the order's term over the document total, classified as the order.
  ASSERT_EQ(f.lvwDuplicatas.ItemCount(), 2);
  EXPECT_EQ(f.lvwDuplicatas.Item(1).SubItems(1), "14/04/2024");
  EXPECT_EQ(f.lvwDuplicatas.Item(2).SubItems(1), "14/05/2024");
  // 50,00 of products and 12,00 of ICMS-ST
  EXPECT_EQ(f.lvwDuplicatas.Item(1).SubItems(2), "31,00");
  EXPECT_EQ(f.lvwDuplicatas.Item(2).SubItems(2), "31,00");
  EXPECT_EQ(f.mvarFluxoCaixa_Fkey, "010010001");
  EXPECT_EQ(f.mvarCentroCusto_Acco_Pkey, (std::vector<std::string>{"CC1", "CC2"}));
  EXPECT_EQ(f.mvarCentroCusto_Valor, (std::vector<double>{60, 40}));
  f.Unload();
}

TEST_F(InboundOrderReceiptTest, TheConnectorsAnswerGivesOneItemForEachPairUpToAnEmptyKey) {
  conn().execute("UPDATE Distributor SET dist_coun = 'BRASIL', dist_stat = 'RJ'");
  struct Case {
    const char* answer;
    const char* items;  // product:quantity:movement type:CFOP, in answer order
  };
  const Case cases[] = {
      {"OI1|2|OI3|3", "P1:2:COMPRA:2.102,P2:3:REMESSA:2.102"},
      {"OI1|2|", "P1:2:COMPRA:2.102"},
      {"OI1|2||OI3|3", "P1:2:COMPRA:2.102"},
      {"XX|1|OI3|0", "P2:0:REMESSA:2.949"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    F f;
    start(f);
    f.Receber_Resposta_Conector(c.answer);
    std::string items;
    for (int r = 0; r < f.item_count(); ++r) {
      const inbound::InboundItemValues i = f.item_values(r);
      items += (r ? "," : "") + i.produto + ":" + vb::Format(i.qtde, "0") + ":" + i.moviment_type +
               ":" + i.cfop;
    }
    EXPECT_EQ(items, c.items);
    f.Unload();
  }
  F f;
  start(f);
  host.answer(
      "Ocorreu um erro na chamada ao conector:\r\n\r\nConector foi acionado mas retornou "
      "resultado vazio",
      ui::vbOK);
  f.Receber_Resposta_Conector("  ");
  EXPECT_EQ(f.item_count(), 0);
  f.Unload();
}

TEST_F(InboundOrderReceiptTest, ACustomerIssuerCannotReceiveOrders) {
  F f;
  f.Show();
  f.optCliente.SetValue(true);
  f.perDist.SetCode("7");
  f.perDist.RaiseLookup(ui::kLookupCode);
  f.txtCode.SetText("55");
  host.answer(ui::vbYes);
  f.cmdNovo.user_click();
  host.answer(
      "A opção de recebimento de pedido só está disponível para emitentes do tipo FORNECEDOR, e "
      "não CLIENTE.",
      ui::vbOK);
  f.cmdPedido.user_click();
  EXPECT_EQ(f.item_count(), 0);
  f.Unload();
}

TEST_F(InboundOrderReceiptTest, TheInstallmentsDialogSplitsTheTotalAndWritesBackItsChoice) {
  F f;
  start(f);
  f.tabRodape.SetTab(F::kDuplicatas);
  host.answer("Preencha corretamente o Total da Nota antes de definir as duplicatas!", ui::vbOK);
  f.cmdDuplicatas.user_click();  // total 0,00: no dialog

  inbound::InboundItemValues one = item("P1", 10, 12);
  f.Insert_Item(one);
  f.Calcula_Total();
  using T = inbound::frm_Fiscal_Document_In_ToPay;
  host.on_modal<T>([&](T& d) {
    EXPECT_EQ(d.panTotal.Caption(), "120,00");
    d.cboOption.SetListIndex(0);  // 30/60
    d.cboOption_Click();
    ASSERT_EQ(d.cefDuplicatas.Rows(), 3);
    EXPECT_EQ(d.cefDuplicatas.TextMatrix(1, 0), "0000000123/1");
    d.cefDuplicatas.user_edit(2, 2, "50");
    EXPECT_EQ(d.panSaldo.Caption(), "10,00");
    // An open balance is asked about; without a cash-flow account nothing is taken.
    host.answer(
        "ATENÇÃO: Ainda existe saldo pendente. Confirma conclusão da definição das duplicatas ?",
        ui::vbYes);
    host.answer("Por favor, selecione uma Conta Fluxo de Caixa para classificar as duplicatas!",
                ui::vbOK);
    d.cmdOk.user_click();
    d.cefDuplicatas.user_edit(2, 2, "60");
    d.set_cash_flow("010010001");
    host.answer("Nenhum Centro de Custo foi definido.", ui::vbOK);
    d.cmdOk.user_click();
    d.add_account("CC1", 100);
    EXPECT_EQ(d.cboAccount.List(0).substr(0, 49),
              "1.01 - ESTOQUE                      |     100,00%");
    d.cmdOk.user_click();
  });
  f.cmdDuplicatas.user_click();
  ASSERT_EQ(f.lvwDuplicatas.ItemCount(), 2);
  EXPECT_EQ(f.lvwDuplicatas.Item(2).SubItems(2), "60,00");
  EXPECT_EQ(f.lvwDuplicatas.Item(2).SubItems(1), "14/05/2024");
  EXPECT_EQ(f.mvarFluxoCaixa_Fkey, "010010001");
  EXPECT_EQ(f.mvarCentroCusto_Acco_Pkey, (std::vector<std::string>{"CC1"}));
  EXPECT_EQ(f.mvarCentroCusto_Valor, (std::vector<double>{100}));
  f.Unload();
}

TEST_F(InboundFormTest, TheReferencePickerFindsAnOwnInvoiceOrAReceivedDocument) {
  inbound::InboundDocument received = document();
  received.numero = "0000000123";
  ASSERT_EQ(inbound::save::VoqSave(received, {.receive = false}).status,
            inbound::save::SaveStatus::Saved);
  conn().execute_script(R"(
INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)
  VALUES ('1', 'Serie Um', 0, 1) ON CONFLICT (seri_pkey) DO NOTHING;
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_cust_desc, fiou_valu,
  fiou_date) VALUES ('FO1', '1', '0000000045', 'CLIENTE SETE', 300, '2024-03-10');
)");
  F f;
  start(f, "900");
  f.Selecionar_Modelo("57");
  f.tabRodape.SetTab(F::kCTe);
  using C = inbound::frm_Fiscal_Document_In_CTE_Ref;
  // An own invoice: a number that is not numeric is refused, then 45 of series 1 is found.
  host.on_modal<C>([&](C& d) {
    d.TabControl1.SetTab(C::kPropria);
    d.txtSaida_Docu_Numb.SetText("12A");
    host.answer("O número da nota fiscal é inválido!", ui::vbOK);
    d.cmdBuscar_Nossa.user_click();
    d.txtSaida_Docu_Numb.SetText("45");
    d.cmdBuscar_Nossa.user_click();
    EXPECT_EQ(d.panCust_Desc.Caption(), "CLIENTE SETE");
    EXPECT_EQ(d.Fiou_Pkey(), "FO1");
    d.cmdSalvar.user_click();
  });
  f.cmdCTE_Adicionar.user_click();
  // A received document of the supplier, found by its number; nothing chosen is refused first.
  host.on_modal<C>([&](C& d) {
    host.answer("Selecione uma nota fiscal primeiro.", ui::vbOK);
    d.cmdSalvar.user_click();
    d.perDist.SetCode("1");
    d.perDist.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(d.perDist.Description(), "AÇOS BRASIL");
    d.txtCode.SetText("0000000123");
    d.cmdBuscar_Terceiros.user_click();
    EXPECT_EQ(d.panCust_Desc.Caption(), "AÇOS BRASIL LTDA");
    EXPECT_EQ(d.Fiin_Pkey(), received.key);
    d.cmdSalvar.user_click();
  });
  f.cmdCTE_Adicionar.user_click();
  // Closed without a choice: nothing added.
  host.on_modal<C>([&](C& d) { d.cmdFechar.user_click(); });
  f.cmdCTE_Adicionar.user_click();
  const inbound::InboundDocument doc = f.document();
  ASSERT_EQ(doc.cte_referencias.size(), 2u);
  EXPECT_EQ(doc.cte_referencias[0].tipo, "NF Própria");
  EXPECT_EQ(doc.cte_referencias[0].fiou_pkey, "FO1");
  EXPECT_EQ(doc.cte_referencias[1].tipo, "NF Terceiros");
  EXPECT_EQ(doc.cte_referencias[1].fiin_pkey, received.key);
  f.Unload();
}

TEST_F(InboundFormTest, AGradeProductIsEnteredAsItsChildrenOnceTheWholeQuantityIsSplit) {
  registers::install_movement_type_services();
  conn().execute_script(R"(
UPDATE Moviment_Type SET moty_code = '0001', moty_entrada_notas = true, moty_cfop_code = '1.102'
  WHERE moty_pkey = 'COMPRA';
UPDATE Product SET prod_progr_id = 1 WHERE prod_pkey = 'P2';
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,
  prod_grade_pai_prod_fkey, prod_fisc_clas)
  VALUES ('P2A', '7890002A', 'PORCA AZUL', 'UN', '2', 'P2', '7318.16.00'),
         ('P2B', '7890002B', 'PORCA VERDE', 'UN', '2', 'P2', '7318.16.00'),
         ('P2C', '7890002C', 'PORCA LILÁS', 'UN', '2', 'P2', '7318.16.00');
)");
  F f;
  start(f);
  using G = inbound::frm_Fiscal_Document_In_Item_Grade;
  host.on_modal<G>([&](G& g) {
    ASSERT_EQ(g.rptProduto.Rows(), 4);
    EXPECT_EQ(g.panQtde_Pendente.Caption(), "10,00");
    g.rptProduto.user_edit(1, G::kQuantidade, "10");
    // Everything is given: raising another child is refused until the first is lowered.
    host.answer("A quantidade informada excede o total pendente.", ui::vbOK);
    g.rptProduto.user_edit(2, G::kQuantidade, "4");
    host.answer("Quantidade inválida.", ui::vbOK);
    g.rptProduto.user_edit(2, G::kQuantidade, "x");
    g.rptProduto.user_edit(1, G::kQuantidade, "0");
    g.rptProduto.user_edit(1, G::kQuantidade, "6");
    host.answer(G::kPending, ui::vbOK);
    g.cmdOk.user_click();
    EXPECT_TRUE(g.Visible());
    g.rptProduto.user_edit(3, G::kQuantidade, "4");
    EXPECT_EQ(g.panQtde_Pendente.Caption(), "0,00");
    g.cmdOk.user_click();
  });
  host.on_modal<inbound::frm_Fiscal_Document_In_Item>([&](inbound::frm_Fiscal_Document_In_Item& d) {
    ASSERT_TRUE(d.select_moviment_type("COMPRA"));
    d.perProduto.SetCode("7890002");
    d.perProduto.RaiseLookup(ui::kLookupCode);
    d.txtQty.SetText("10");
    d.txtUnitPric.SetText("2");
    d.cmdOk.user_click();
  });
  f.cmdAdicionar.user_click();
  ASSERT_EQ(f.item_count(), 2);
  EXPECT_EQ(f.item_values(0).produto, "P2A");
  EXPECT_EQ(f.item_values(0).qtde, 6);
  EXPECT_EQ(f.item_values(0).total, money("12"));
  EXPECT_EQ(f.item_values(1).produto, "P2C");
  EXPECT_EQ(f.item_values(1).qtde, 4);
  f.Unload();
}

TEST_F(InboundFormTest, TheFormProposesTheNextNumericFileId) {
  F f;
  f.Show();
  EXPECT_EQ(f.txtDocArquivo.Text(), "1");
  f.Unload();
  inbound::InboundDocument saved = document();
  saved.doc_arquivo = "41";
  ASSERT_EQ(inbound::save::VoqSave(saved, {.receive = false}).status,
            inbound::save::SaveStatus::Saved);
  inbound::InboundDocument other = document();
  other.numero = "124";
  other.doc_arquivo = "CX-99";  // not numeric: not counted
  ASSERT_EQ(inbound::save::VoqSave(other, {.receive = false}).status,
            inbound::save::SaveStatus::Saved);
  F g;
  g.Show();
  EXPECT_EQ(g.txtDocArquivo.Text(), "42");
  g.Unload();
}

TEST_F(InboundFormTest, TheMenuCommandShowsTheFormsOneInstance) {
  shell::CommandRegistry registry;
  inbound::add_inbound_form_commands(registry);
  const auto* command = registry.find("CALL_Estoque_Fiin");
  ASSERT_NE(command, nullptr);
  (*command)();
  F* f = Forms().find<F>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  f->Unload();
}

}  // namespace
}  // namespace purchasing
