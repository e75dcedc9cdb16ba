// The referencing dialog through the headless Host: each source's search and the items it loads
// with what is still open, the refusals of the searches, the checked edits of the grid, the IVA
// and IPI buttons, referencing all that is pending and the confirmation's limits.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

using Ref = frmManual_Document_Ref;

// Each test starts from the notes seeded here and opens the dialog afresh. Prompts and nested
// dialogs are scripted on the host before the click that raises them. The seeded quantities are
// chained (items, their returns, cancelled notes), so changing one of them shifts the pending
// figures expected in several tests.
class ReferenceDialogTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // The pin takes the session's connection, so it can only be set once the base SetUp has run.
    // TearDown releases it before the base class tears down.
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    // The products' own tax data differ from those of the source items (CST 00 against 10, ICMS 12
    // % against 18 %), so an expected text shows which of the two a cell was filled from.
    conn().execute(
        "UPDATE Product SET prod_unit = 'UN', prod_trib_situ = '00', prod_defa_tax1 = 12,"
        " prod_defa_tax1_base = 100, prod_defa_tax2 = 5");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat) VALUES"
        " ('01000001', '000001', 'Comercial Alfa', 'MG');"
        " INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_stat) VALUES"
        " ('01000009', '000009', 'Fornecedor Beta Ltda', 'BETA', 'PR')");
    // An own note of P1 (10, 3 of them returned on a cancelled note) and P2 without ICMS.
    note("N1", "0000000123", "VENDA", "4");
    // Every tax value here is set explicitly because the helper fills only product, quantity,
    // price and return link. The CST 10, IVA 40 and ST base 70 reach the grid only when the copy
    // box is checked.
    out_item("O1", "N1", "P1", 10, 5, "",
             "fiot_tax1_rate = 18, fiot_tax2_rate = 10,"
             " fiot_perc_iva = 40, fiot_icms_valor_base_subst_trib = 70,"
             " fiot_icms_valor_subst_trib = 3, fiot_prod_trib_situ = '10', fiot_clas_fkey ="
             " '5102', fiot_cust_invo = 'PC-9', fiot_num_item_pc = '3'");
    // The reduction of 20 goes with a zero rate, so the expected base is 0,00% and not a reduced
    // percentage.
    out_item("O2", "N1", "P2", 4, 2.5, "", "fiot_tax1_rate = 0, fiot_tax1_redu = 20");
    note("N2", "0000000124", "VENDA", "6");
    // Status 6 is the cancelled one. This return of 3 still lowers O1, leaving 10 - 3 = 7 pending.
    out_item("R1", "N2", "P1", 3, 5, "O1");
    // A demonstration: P1 returned in full, P2 returned only on a cancelled note.
    note("D1", "0000000200", "010015", "4");
    out_item("DI1", "D1", "P1", 5, 8);
    out_item("DI2", "D1", "P2", 2, 9);
    note("D2", "0000000201", "VENDA", "4");
    // Returns all 5 of DI1 on a valid note, so nothing of P1 is left to come back.
    out_item("DR1", "D2", "P1", 5, 8, "DI1");
    note("D3", "0000000202", "VENDA", "6");
    // This return of both units sits on a cancelled note and does not count for a demonstration,
    // so DI2 stays open with 2. For the own note N1 a cancelled return does count.
    out_item("DR2", "D3", "P2", 2, 9, "DI2");
    // An incoming note of the supplier: 10 × 10,00 at 10 % IPI, ST base 82,50 on 5 pending.
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_type, fiin_code,"
        " fiin_date, fiin_valu, fiin_nfe_chave_acesso) VALUES ('F1', '01000009', '1',"
        " '0000000077', '2024-03-01', 110, '35240311222333000181550010000000771000000771')");
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_pric, fiit_tax1_rate,"
        " fiit_tax2_rate, fiit_valor_base_icms_st, fiit_prod_trib_situ, fiit_clas_fkey) VALUES"
        " ('FI1', 'F1', 'P1', 'P1', 'Produto P1', 10, 10, 18, 10, 82.5, '10', '5102'),"
        " ('FI2', 'F1', 'P2', 'P2', 'Produto P2', 4, 10, 18, 0, 82.5, '00', '5102')");
    // The 5 units returned here leave 10 - 5 = 5 of FI1 pending. The helper can link a return only
    // to an outgoing item, so the link to the incoming item is written by the update that follows.
    out_item("FR1", "N2", "P1", 5, 10, "");
    conn().execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_retorno_remessa_fiit_fkey = 'FI1' WHERE"
        " fiot_pkey = 'FR1'");
  }
  // Undoes SetUp in reverse: the dialog goes while the session is still there, then the clock,
  // then the base fixture.
  void TearDown() override {
    Forms().unload<Ref>();
    clock.reset();
    InvoicingTest::TearDown();
  }

  // Date, value and customer are the same for each note, so a test that must tell two notes apart
  // changes them afterwards. The description is padded with blanks on purpose of the captions,
  // which are expected trimmed. The key is cast because the same parameter is used both as a
  // column value and in a concatenation.
  void note(const std::string& key, const std::string& number, const std::string& moty,
            const std::string& stat) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_seri, fiou_docu_numb,"
        " fiou_date, fiou_moty_fkey, fiou_valu, fiou_cust_desc, fiou_deli_stat,"
        " fiou_nfe_chave_acesso) VALUES ($1::text, $2, '1', $3, '2024-03-05 09:00', $4, 62.5,"
        " ' Comercial Alfa ', 'MG', 'CHAVE-' || $1::text)",
        {db::Value(key), db::Value(stat), db::Value(number), db::Value(moty)});
  }
  // The product key also serves as bar code and as part of the description. An empty returns
  // becomes NULL, meaning the item returns nothing. The extra text is pasted into the SET clause
  // as it is, so it must be valid SQL assignments with their literals quoted.
  void out_item(const std::string& key, const std::string& document, const std::string& product,
                double qty, double price, const std::string& returns = "",
                const std::string& extra = "") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric,"
        " fiot_retorno_remessa_fiot_fkey) VALUES ($1, $2, $3::text, $3::text, 'Produto ' ||"
        " $3::text, $4, $5, $6)",
        {db::Value(key), db::Value(document), db::Value(product), db::Value(qty), db::Value(price),
         returns.empty() ? db::Value::null() : db::Value(returns)});
    if (!extra.empty())
      conn().execute("UPDATE Fiscal_Document_Out_Item SET " + extra + " WHERE fiot_pkey = $1",
                     {db::Value(key)});
  }

  // Unloading first gives a form without the state of an earlier call. A reference obtained from a
  // previous call must therefore not be used after the next one.
  Ref& dialog() {
    Forms().unload<Ref>();
    Ref& f = Forms().get<Ref>();
    f.Show();  // modeless: the test acts on it as the user would
    return f;
  }
  // The shown texts of some cells of every row, "|"-joined.
  static std::vector<std::string> rows(Ref& f, std::initializer_list<int> cells) {
    // An empty cell at the end still leaves its separator, which is why some expected texts end in
    // "|".
    std::vector<std::string> out;
    for (const ui::ReportRow* row : f.rptProdutos.Rows()) {
      std::string line;
      for (int c : cells) line += (line.empty() ? "" : "|") + row->Record()->Item(c).display_text();
      out.push_back(line);
    }
    return out;
  }
  static ui::ReportRow& row(Ref& f, int i) { return f.rptProdutos.Rows().Row(i); }
  // Goes through the grid's user edit, so the dialog's checks run as they do for typing. The
  // result tells whether the text was accepted; a refusal also raises a message that has to be
  // answered beforehand.
  static bool edit(Ref& f, int r, int cell, const std::string& text) {
    return f.rptProdutos.user_edit(row(f, r), *f.rptProdutos.Columns().Find(cell), text);
  }
  static std::string footer(Ref& f, int cell) {
    return f.rptProdutos.FooterRecords().Record(0).Item(cell).display_text();
  }
  // Works on the tab the dialog opens with. The number may be typed short: 123 finds the note
  // stored as 0000000123.
  static void own_note(Ref& f, const std::string& number) {
    f.cboSerie.user_select(0);
    f.txtSaida_Docu_Numb.SetText(number);
    f.cmdBuscar_Nossa.user_click();
  }
  // The tab is chosen first because switching tabs forgets the loaded source. The lookup raised
  // after the code resolves 9 to 000009, and the search refuses to run without a resolved party.
  void incoming(Ref& f) {
    f.tabNF.user_select_tab(Ref::kIncoming);
    f.perDist.SetCode("9");
    f.perDist.RaiseLookup(ui::kLookupCode);
    f.txtType.SetText("1");
    f.txtCode.SetText("0000000077");
    f.cmdBuscar_Terceiros.user_click();
  }

  ui_test::TestHost host;
  // Optional so that it can be created after the base SetUp and released before the base TearDown,
  // instead of living as long as the fixture.
  std::optional<voq::test::ClockPin> clock;
};

TEST_F(ReferenceDialogTest, AnOwnNoteListsWhatIsStillOpenWithTheProductsTaxCodes) {
  Ref& f = dialog();
  // Confirming is closed until a search has loaded something, and closes again once the source is
  // forgotten.
  EXPECT_FALSE(f.cmdSave.Enabled());
  own_note(f, "123");
  EXPECT_EQ(f.Fiou_Pkey(), "N1");
  EXPECT_EQ(f.panCust_Desc.Caption(), "Comercial Alfa");
  EXPECT_EQ(f.panEmissao.Caption(), "05/03/2024");
  EXPECT_EQ(f.panChave.Caption(), "CHAVE-N1");
  EXPECT_EQ(f.panUF_Destino.Caption(), "MG");
  EXPECT_TRUE(f.cmdSave.Enabled());
  // A return on a cancelled note still counts; no ICMS shows no base; without the copy the
  // ST cells are empty and the CST is the product's.
  EXPECT_EQ(rows(f, {Ref::kCodigo, Ref::kICMS, Ref::kBaseICMS, Ref::kPendente, Ref::kIVA, Ref::kCST,
                     Ref::kPedido}),
            (std::vector<std::string>{"P1|18,00%|100,00%|7,00|0,00|00|PC-9",
                                      "P2|0,00%|0,00%|4,00|0,00|00|"}));
  // The pending quantity is the limit that typed quantities are checked against, so the user must
  // not change it.
  EXPECT_FALSE(row(f, 0).Record()->Item(Ref::kPendente).Editable());
  // Switching tabs forgets the source.
  f.tabNF.user_select_tab(Ref::kReports);
  EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);
  EXPECT_EQ(f.panCust_Desc.Caption(), "");
  EXPECT_FALSE(f.cmdSave.Enabled());
}

TEST_F(ReferenceDialogTest, CopiedTaxesComeFromTheNoteAndOfferToReferenceAllThatIsPending) {
  Ref& f = dialog();
  f.chkCopiar_CST.SetValue(ui::vbChecked);
  // The offer comes during the search itself, so the answer has to be queued before own_note
  // clicks the button.
  host.answer("Deseja referenciar automaticamente toda a quantidade pendente?", ui::vbYes);
  own_note(f, "123");
  // Yes fills each referenced quantity with the pending one: 7 × 5,00 = 35,00 and 4 × 2,50 =
  // 10,00, hence 45,00 in the footer. The second CST is empty because the note's item has none,
  // and with the copy the product's 00 does not step in.
  EXPECT_EQ(rows(f, {Ref::kReferenciada, Ref::kTotal, Ref::kIVA, Ref::kSTBase, Ref::kCST}),
            (std::vector<std::string>{"7,00|R$ 35,00|40,00|70,00|10", "4,00|R$ 10,00|0,00|0,00|"}));
  EXPECT_EQ(footer(f, Ref::kTotal), "R$ 45,00");
}

TEST_F(ReferenceDialogTest, ADemonstrationListsOnlyWhatIsToComeBack) {
  Ref& f = dialog();
  f.cboSerie.user_select(0);
  f.tabNF.user_select_tab(Ref::kDemo);
  // With no number typed the search stops at this message before looking for a note.
  host.answer("Informe o número da CI de Demo primeiro.", ui::vbOK);
  f.cmdBuscar_Demo.user_click();
  f.txtCI.SetText("123");  // an own note, not a demonstration
  host.answer(
      "A CI não foi encontrada ou não é do tipo 0015-SAÍDA PARA DEMONSTRAÇÃO. Confirme se os "
      "dados foram digitados corretamente.",
      ui::vbOK);
  f.cmdBuscar_Demo.user_click();
  EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);
  f.txtCI.SetText("200");
  f.cmdBuscar_Demo.user_click();
  // P1 is gone because 5 - 5 = 0. P2 keeps its 2, since its only return is on the cancelled D3.
  EXPECT_EQ(rows(f, {Ref::kCodigo, Ref::kPendente}), (std::vector<std::string>{"P2|2,00"}));
  EXPECT_TRUE(f.cmdReceber_Total.Enabled());
}

TEST_F(ReferenceDialogTest, TwoNotesOfOneNumberAreChosenAndACancelledChoiceFindsNothing) {
  note("N3", "0000000123", "VENDA", "4");
  // The helper gives all notes one date. Moving N3 to 1 March makes its label distinct and puts it
  // first in the list, although it was inserted after N1.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_date = '2024-03-01' WHERE fiou_pkey = 'N3'");
  out_item("O3", "N3", "P2", 1, 1);
  Ref& f = dialog();
  // The handler is registered before the search, which opens the chooser from inside the button
  // click and waits for it.
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& c) {
    ASSERT_EQ(c.cboGeneric.ListCount(), 2);
    EXPECT_EQ(c.cboGeneric.List(0), "01/03/2024 - R$ 62,50 - Comercial Alfa");
    c.cboGeneric.user_select(0);
    c.cmdOk.user_click();
  });
  own_note(f, "123");
  EXPECT_EQ(f.Fiou_Pkey(), "N3");
  // Closing the chooser without a choice ends in the same message as a number that matches
  // nothing. The number is still in its field from the first search, so clicking again is enough.
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& c) { c.cmdFechar.user_click(); });
  host.answer(
      "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.",
      ui::vbOK);
  f.cmdBuscar_Nossa.user_click();
}

TEST_F(ReferenceDialogTest, AnIncomingNoteIsFoundByItsPartyKindAndCountsItsReturns) {
  Ref& f = dialog();
  incoming(f);
  EXPECT_EQ(f.perDist.Code(), "000009");
  // The lookup shows the supplier's short name, while the caption filled by the search shows the
  // full one.
  EXPECT_EQ(f.perDist.Description(), "BETA");
  EXPECT_EQ(f.Fiin_Pkey(), "F1");
  EXPECT_EQ(f.panCust_Desc.Caption(), "Fornecedor Beta Ltda");
  EXPECT_EQ(f.panUF_Destino.Caption(), "PR");
  // P1 has 10 - 5 = 5 pending, the return on a cancelled note included. The ST base comes from the
  // incoming item even without the copy box, unlike for an own note.
  EXPECT_EQ(rows(f, {Ref::kCodigo, Ref::kPendente, Ref::kSTBase, Ref::kCFOP}),
            (std::vector<std::string>{"P1|5,00|82,50|5102", "P2|4,00|82,50|5102"}));
  // The same note looked for under the customer option is not found.
  f.optCliente.SetValue(true);
  f.perDist.SetCode("000001");
  f.perDist.RaiseLookup(ui::kLookupCode);
  f.txtCode.SetText("0000000077");
  host.answer(
      "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.",
      ui::vbOK);
  f.cmdBuscar_Terceiros.user_click();
}

TEST_F(ReferenceDialogTest, SearchesRefuseWhatIsMissingAndChangeNothing) {
  struct Case {
    int page;
    std::function<void(Ref&)> set_up;
    const char* message;
  };
  // The three incoming cases follow the order of the checks: party, series, number. Each set-up
  // fills just enough to get past the earlier checks. The message serves both as the expected
  // prompt and as the trace label, so it must match the dialog's text literally.
  const std::vector<Case> cases = {
      {Ref::kIncoming, [](Ref&) {}, "Selecione o destinatário corretamente."},
      {Ref::kIncoming,
       [](Ref& f) {
         f.perDist.SetCode("9");
         f.perDist.RaiseLookup(ui::kLookupCode);
       },
       "Informe a série fiscal corretamente."},
      {Ref::kIncoming,
       [](Ref& f) {
         f.perDist.SetCode("9");
         f.perDist.RaiseLookup(ui::kLookupCode);
         f.txtType.SetText("1");
         f.txtCode.SetText("12A");
       },
       "O número da nota fiscal é inválido."},
      {Ref::kReports, [](Ref&) {}, "Nenhum RQD foi relacionado para importação.."},
      {Ref::kSellOrders, [](Ref&) {}, "Relaciona eo menos um pedido de venda primeiro."},
      {Ref::kInventory, [](Ref&) {}, "Nenhuma listagem de inventário localizada no período."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Ref& f = dialog();
    f.tabNF.user_select_tab(c.page);
    c.set_up(f);
    host.answer(c.message, ui::vbOK);
    switch (c.page) {
      case Ref::kIncoming:
        f.cmdBuscar_Terceiros.user_click();
        break;
      case Ref::kReports:
        f.cmdBuscar_RQD.user_click();
        break;
      case Ref::kSellOrders:
        f.cmdBuscar_PV.user_click();
        break;
      // Stands for the inventory page; a case added for another page needs its own branch, or it
      // would click this button.
      default:
        f.cmdCarregar.user_click();
    }
    EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);
    EXPECT_FALSE(f.cmdSave.Enabled());
  }
}

TEST_F(ReferenceDialogTest, ReportsComeWithTheirQuantityAndDisposedOnesNeverDo) {
  // Q1 stems from the incoming item FI1, Q2 has no origin, and Q3 is disposed of by its row in
  // RQD_Disposicao although it has an origin too.
  conn().execute(
      "INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb, rrqd_prod_fkey, rrqd_origem_fiit_fkey,"
      " rrqd_qtde) VALUES ('Q1', '0000000001', 'P1', 'FI1', 2), ('Q2', '0000000002', 'P2', NULL,"
      " 3), ('Q3', '0000000003', 'P1', 'FI2', 1);"
      " INSERT INTO RQD_Disposicao (rqdd_rrqd_fkey) VALUES ('Q3')");
  Ref& f = dialog();
  f.tabNF.user_select_tab(Ref::kReports);
  // The numbers are added in an order different from the expected one, so the result shows that
  // the search sorts them itself.
  for (const char* n : {"0000000002", "0000000003", "0000000001"}) {
    f.txtRQD.SetText(n);
    f.cmdAdd_RQD.user_click();
  }
  f.cmdBuscar_RQD.user_click();
  // The report with an origin comes first and decides the mode: the other is not loaded in it.
  EXPECT_EQ(f.Rqd_Pkey(), "'Q1','Q2'");
  EXPECT_EQ(f.panCust_Desc.Caption(), "Fornecedor Beta Ltda");
  // The column is renamed because it no longer holds an open balance: FI1 has 5 pending, yet the
  // row shows its full 10.
  EXPECT_EQ(f.rptProdutos.Columns().Find(Ref::kPendente)->Caption(), "Qtde");
  // The 10,00 is the origin item's quantity and the 2,00 the report's. The total here is 10 ×
  // 10,00 = 100,00 and does not use the 2.
  EXPECT_EQ(rows(f, {Ref::kCodigo, Ref::kPendente, Ref::kReferenciada, Ref::kTotal, Ref::kRqd}),
            (std::vector<std::string>{"P1|10,00|2,00|R$ 100,00|Q1"}));
  // The report fixes quantity and price, so neither can be typed over.
  EXPECT_FALSE(row(f, 0).Record()->Item(Ref::kReferenciada).Editable());
  EXPECT_FALSE(row(f, 0).Record()->Item(Ref::kUnitario).Editable());
  // Only a report without origin: its product and quantity.
  Ref& g = dialog();
  g.tabNF.user_select_tab(Ref::kReports);
  g.txtRQD.SetText("0000000002");
  g.cmdAdd_RQD.user_click();
  g.cmdBuscar_RQD.user_click();
  EXPECT_EQ(g.panCust_Desc.Caption(), "** RQD SEM DOCUMENTO DE ORIGEM **");
  // Without an origin there is no source item to take a rate from, so the product's own 12 % is
  // shown.
  EXPECT_EQ(rows(g, {Ref::kCodigo, Ref::kICMS, Ref::kReferenciada}),
            (std::vector<std::string>{"P2|12,00%|3,00"}));
}

TEST_F(ReferenceDialogTest, OrdersOfOneNumberInTwoBranchesLoadTogether) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site) VALUES ('V1', '0000000055',"
      " '001'), ('V2', '0000000055', '002');"
      " INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_unit_pric, seli_orde) VALUES ('S1', 'V1', 'P1', 3, 4, 1), ('S2', 'V2', 'P2', 6, 1.5,"
      " 1)");
  Ref& f = dialog();
  f.tabNF.user_select_tab(Ref::kSellOrders);
  f.txtPV.SetText("99");  // matches nothing: nothing changes, nothing is said
  f.cmdAdd_PV.user_click();
  f.cmdBuscar_PV.user_click();
  EXPECT_EQ(f.rptProdutos.Rows().Count(), 0);
  f.txtPV.SetText("55");
  bool cancel = false;
  // The event is raised by hand, since setting the text does not pad the number. It fills 55 up to
  // ten digits.
  f.txtPV.Validate(cancel);
  EXPECT_EQ(f.txtPV.Text(), "0000000055");
  f.cmdAdd_PV.user_click();
  EXPECT_EQ(f.txtPV.Text(), "");
  f.cmdBuscar_PV.user_click();
  // The whole ordered quantity is pending. The rate is 0 although the product has 12 %, so the
  // product's rate is not used for order items.
  EXPECT_EQ(rows(f, {Ref::kCodigo, Ref::kUnitario, Ref::kPendente, Ref::kICMS}),
            (std::vector<std::string>{"P1|R$ 4,00|3,00|0,00%", "P2|R$ 1,50|6,00|0,00%"}));
  // Orders leave no source key behind. Joining the three keys checks in one go that each is empty.
  EXPECT_EQ(f.Fiou_Pkey() + f.Fiin_Pkey() + f.Rqd_Pkey(), "");
}

TEST_F(ReferenceDialogTest, EditsAreCheckedAndTheRowTotalFollowsThem) {
  Ref& f = dialog();
  own_note(f, "123");
  struct Case {
    int cell;
    const char* typed;
    const char* refusal;  // null: accepted
    const char* shown;
  };
  // The cases run in order on the same row. The refusals come first and expect the untouched 0,00,
  // so an accepted quantity moved ahead of them would change what they show. With 7 pending, 7 is
  // still accepted and 7,01 is not.
  const Case cases[] = {
      {Ref::kReferenciada, "7,01", "A quantidade informada é superior à quantidade pendente.",
       "0,00"},
      {Ref::kReferenciada, "-1", "A quantidade informada é inválida.", "0,00"},
      {Ref::kReferenciada, "abc", "A quantidade informada é inválida.", "0,00"},
      {Ref::kIVA, "-2", "A alíquota informada é inválida.", "0,00"},
      {Ref::kSTBase, "x", "o valor informado é inválido.", "0,00"},
      {Ref::kReferenciada, "7", nullptr, "7,00"},
      {Ref::kReferenciada, "2,3456", nullptr, "2,3456"},
      {Ref::kIPI, "12,5", nullptr, "12,50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    // A refused edit must return false and also leave the previous text in the cell, which the
    // next check compares.
    EXPECT_EQ(edit(f, 0, c.cell, c.typed), c.refusal == nullptr);
    EXPECT_EQ(row(f, 0).Record()->Item(c.cell).display_text(), c.shown);
  }
  // The quantity is held with two decimals, the total is the unit price times it.
  EXPECT_DOUBLE_EQ(Ref::cell_number(*row(f, 0).Record(), Ref::kReferenciada), 2.34);
  // 2,3456 is cut to 2,34, not rounded to 2,35, and 2,34 × 5,00 = 11,70. The IPI typed afterwards
  // leaves this total alone.
  EXPECT_EQ(row(f, 0).Record()->Item(Ref::kTotal).display_text(), "R$ 11,70");
  EXPECT_EQ(footer(f, Ref::kTotal), "R$ 11,70");
}

TEST_F(ReferenceDialogTest, TheIvaIsFoundFromTheStBaseAndTheIpiColumnCanBeZeroed) {
  Ref& f = dialog();
  incoming(f);
  // This form of answer gives no text, so only the reply is scripted and the wording is not
  // compared.
  host.answer(ui::vbYes);
  f.cmdDescobrir_IVA.user_click();
  // 10,00 × 5 pending + 10 % IPI = 55,00 → 50 %; 10,00 × 4 without IPI = 40,00 → 106,25 %.
  EXPECT_EQ(rows(f, {Ref::kIVA}), (std::vector<std::string>{"50,00", "106,25"}));
  host.answer("Deseja zerar a coluna de %IPI?", ui::vbYes);
  f.cmdZerar_IPI.user_click();
  host.answer(ui::vbYes);
  f.cmdDescobrir_IVA.user_click();
  // Without IPI the first row's value is 10,00 × 5 = 50,00, and 82,50 / 50,00 gives 65 %. The
  // second row had no IPI before, so its IVA stays.
  EXPECT_EQ(rows(f, {Ref::kIPI, Ref::kIVA}),
            (std::vector<std::string>{"0,00%|65,00", "0,00%|106,25"}));
  host.answer(ui::vbNo);
  f.cmdZerar_IPI.user_click();
}

TEST_F(ReferenceDialogTest, ConfirmingTakesBetweenOneAnd990ReferencedRows) {
  // One order with 991 lines of quantity 1, one more than a note can hold.
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V9', '0000000099');"
      " INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_unit_pric, seli_orde) SELECT 'L' || n, 'V9', 'P1', 1, 2, n FROM"
      " generate_series(1, 991) n");
  // The body runs later, when choose_references opens the dialog modally further down. The steps
  // inside take the dialog through both refusals before the confirmation that closes it.
  host.on_modal<Ref>([this](Ref& f) {
    f.tabNF.user_select_tab(Ref::kSellOrders);
    f.txtPV.SetText("0000000099");
    f.cmdAdd_PV.user_click();
    f.cmdBuscar_PV.user_click();
    host.answer("Nenhum item teve quantidade referenciada informada.", ui::vbOK);
    f.cmdSave.user_click();
    host.answer(ui::vbYes);
    f.cmdReceber_Total.user_click();
    host.answer("A nota fiscal não comporta mais de 990 itens.", ui::vbOK);
    f.cmdSave.user_click();
    // Both refusals leave the dialog open and unsuccessful, so the user can correct the quantities
    // and confirm again.
    EXPECT_FALSE(f.Success());
    // Setting one row back to 0 leaves 990 referenced rows, exactly the limit, and the next
    // confirmation passes. That row is missing from the result.
    EXPECT_TRUE(edit(f, 0, Ref::kReferenciada, "0"));
    f.cmdSave.user_click();
  });
  const std::optional<manual::ReferenceResult> result = reference::choose_references(false);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->lines.size(), 990u);
  EXPECT_EQ(result->lines.front().product, "P1");
  EXPECT_DOUBLE_EQ(result->lines.front().quantity, 1);
  EXPECT_EQ(result->rqd_keys, "");
  // Closing without confirming yields no result at all, which callers can tell apart from a result
  // with lines.
  host.on_modal<Ref>([](Ref& f) { f.cmdFechar.user_click(); });
  EXPECT_EQ(reference::choose_references(false), std::nullopt);
}

TEST_F(ReferenceDialogTest, FromASalesOrderOnlyTheOwnNoteTabAndNoTaxButtons) {
  Ref& f = dialog();
  f.Ajustar_Importacao_PV();
  // Page 0 is the own note tab, which must stay usable, so the loop starts at 1.
  for (int page = 1; page < 6; ++page) EXPECT_FALSE(f.tabNF.TabEnabled(page)) << page;
  for (ui::CommandButton* b :
       {&f.cmdZerar_IPI, &f.cmdReceber_Total, &f.cmdDescobrir_IVA, &f.cmdCalcula_ICMS_ST})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  // The customization has to be in the session before the dialog is opened and adjusted. With it
  // the demonstration tab stays open too, while sales orders remain closed.
  Session().CustomizationId = "QUENDA_CAMBUI";
  Ref& g = dialog();
  g.Ajustar_Importacao_PV();
  EXPECT_TRUE(g.tabNF.TabEnabled(Ref::kDemo));
  EXPECT_FALSE(g.tabNF.TabEnabled(Ref::kSellOrders));
}

TEST_F(ReferenceDialogTest, TheDocumentViewerGetsTheReferencedItemsOfTheInstalledDialog) {
  reference::install_reference_dialog();
  host.on_modal<Ref>([this](Ref& f) {
    EXPECT_EQ(f.chkCopiar_CST.Value(), ui::vbUnchecked);
    own_note(f, "123");
    // Only the second row gets a quantity. The first stays at 0 and is therefore not handed over.
    EXPECT_TRUE(edit(f, 1, Ref::kReferenciada, "3"));
    f.cmdSave.user_click();
  });
  const auto items = viewer::viewer_dialogs().reference_items();
  // The hook is global and would outlast this test. It is cleared before the assertions because a
  // failing ASSERT leaves the test at once.
  viewer::viewer_dialogs().reference_items = nullptr;
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().product, "P2");
  EXPECT_EQ(items->front().quantity, vb::Currency::from_units(3));
  EXPECT_EQ(items->front().unit_price, vb::Currency::from_double(2.5));
}

}  // namespace
}  // namespace invoicing::test
