// Taking items over into the manual document: the referenced rows become item rows after the
// rows already listed, taxed by the invoice model or carrying the source's values for the
// quantity taken, with the return CFOP, the stock flag, the non-conformity report and the
// quarantine warehouse; a row from a note keeps its source item.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {
namespace {

using namespace manual;

// The dialog is replaced by a hook that returns whatever a test puts in answer and notes in copies
// whether it was told to copy the source's taxes. A test fills the header, sets answer, clicks the
// reference button and reads the item rows. The test of the installed dialog overrides that hook
// and drives the real form instead.
class ReferenceTakeOverTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    // The sale moves stock and has CFOP 5102. The return does not move stock and is marked as a
    // return by the update at the end, which is what makes the document use the source's return
    // CFOP.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_stat,"
        " moty_gera_nota, moty_inclusao_manual, moty_cfop_code) VALUES"
        " ('01VEND', 'VENDA MANUAL', 'S', 1, 0, 1, 1, '5102'),"
        " ('01DEVV', 'DEVOLUCAO DE VENDA', 'E', 0, 0, 1, 1, '1202');"
        " UPDATE Moviment_Type SET moty_devo = 1 WHERE moty_pkey = '01DEVV'");
    // The list price, the NCM and the return CFOP 1.202 of 5102 reappear in the expected rows. The
    // insert of 1202 tolerates a classification that is already there.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_status) VALUES"
        " ('01000001', '000001', 'Comercial Alfa', 'SP', '2');"
        " INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES"
        " ('QQ000000-0000-0000-0000-000000000009', 'Quarentena', true);"
        " UPDATE Product SET prod_sell_price = 12.34, prod_fisc_clas = '84719012',"
        " prod_unit = 'UN';"
        " INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES ('1202',"
        " '1202', 'Devolução') ON CONFLICT DO NOTHING;"
        " UPDATE Fiscal_Classification SET cfop_devolucao = '1.202' WHERE clas_pkey = '5102'");
    // Starts from empty hooks so that nothing installed earlier answers. The lambda holds a
    // pointer to this fixture, so TearDown has to clear it again before the fixture goes.
    manual_document_dialogs() = {};
    manual_document_dialogs().reference = [this](frmManual_Document&, bool copy_cst) {
      copies.push_back(copy_cst);
      return answer;
    };
  }
  void TearDown() override {
    // Either form may have been opened, depending on the test, so both are unloaded while the
    // session still exists.
    Forms().unload<frmManual_Document>();
    Forms().unload<frmManual_Document_MDIFree>();
    manual_document_dialogs() = {};
    clock.reset();
    InvoicingTest::TearDown();
  }

  // Opens the document through its registered command, as the menu would, and then fetches the
  // same form from the registry. The command registry is needed only for that call and ends with
  // the function.
  frmManual_Document& document(const std::string& type) {
    shell::CommandRegistry registry;
    add_manual_document_commands(registry);
    (*registry.find("CALL_Fat_Inclusao_Manual"))();
    return header(Forms().get<frmManual_Document>(), type);
  }
  static frmManual_Document& header(frmManual_Document& f, const std::string& type) {
    // The type is matched against the start of the entry's text, without stopping at the first
    // hit, so with several matches the last one stays selected.
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
      if (f.cboTipoMovimento.List(i).rfind(type, 0) == 0) f.cboTipoMovimento.user_select(i);
    f.perCliente.SetCode("000001");
    f.perCliente.RaiseLookup(ui::kLookupCode);
    f.TabNota.user_select_tab(2);
    return f;
  }
  // An item still wholly open: the pending quantity equals the one taken. IPI, ST values and
  // source keys keep their defaults, and a test sets the ones it needs.
  static ReferencedLine line(const std::string& product, double qty, double unit) {
    ReferencedLine l;
    l.product = l.code = product;
    l.description = "Produto " + product;
    l.unit = "UN";
    l.quantity = qty;
    l.pending = qty;
    l.unit_price = unit;
    l.icms = 18;
    l.icms_base = 100;
    return l;
  }
  // Reads the stored value, for keys and codes; shown reads the formatted caption, for amounts and
  // percentages.
  static std::string cell(frmManual_Document& f, int row, int c) {
    return f.rptItens.Records().Record(row).Item(c).Value().text_or_empty();
  }
  static std::string shown(frmManual_Document& f, int row, int c) {
    return f.rptItens.Records().Record(row).Item(c).Caption();
  }

  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock;
  std::optional<ReferenceResult> answer;
  std::vector<bool> copies;
};

TEST_F(ReferenceTakeOverTest, KeptValuesFollowTheQuantityTakenAfterTheListedRows) {
  frmManual_Document& f = document("VEND");
  // Choosing not to recalculate makes the document ask the dialog for copied taxes, hence the
  // single true expected in copies.
  f.optRecalcular_Itens_NAO.SetValue(true);
  // A row that is already listed must stay first, so the rows taken over are expected at 1 and 2.
  ItemLine listed;
  listed.product = listed.code = "P2";
  listed.quantity = 1;
  f.add_item_row(item_row(listed));
  ReferencedLine a = line("P1", 2, 50);
  a.cst = "10";
  a.iva = 40;
  a.st_base = 70;
  a.st_value = 3;
  a.fiot_key = "O1";
  a.order_ref = "PC-9";
  a.order_item = "3";
  // A quantity of 0 means the row was not referenced. It is dropped, giving 1 + 2 = 3 rows in all.
  ReferencedLine skipped = line("P2", 0, 1);
  ReferencedLine c = line("P2", 1, 10.05);
  c.ipi = 10;
  c.fiit_key = "FI1";
  answer = ReferenceResult{{a, skipped, c}, ""};
  f.cmdReferenciar.user_click();
  EXPECT_EQ(copies, std::vector<bool>{true});
  EXPECT_EQ(f.TabNota.Tab(), 2);
  ASSERT_EQ(f.rptItens.Records().Count(), 3);
  EXPECT_EQ(cell(f, 1, kProdPkey) + "," + cell(f, 2, kProdPkey), "P1,P2");
  struct Expected {
    int row, column;
    const char* caption;
  };
  // Row 1 is 2 × 50,00 = 100,00 with 18 % ICMS = 18,00; without a rate its IPI base is 0 as well,
  // and the ST figures are carried as given. Row 2 shows the rounding to cents: 10 % of 10,05 is
  // 1,005 and becomes 1,01, and 18 % is 1,809 and becomes 1,81.
  const Expected expected[] = {
      {1, kQtde, "2,0000"},
      {1, kTotal, "R$ 100,00"},
      {1, kValorBCICMS, "R$ 100,00"},
      {1, kValorICMS, "R$ 18,00"},
      {1, kValorBCIPI, "R$ 0,00"},
      {1, kValorIPI, "R$ 0,00"},
      {1, kSTB, "10"},
      {1, kMVA, "40,00%"},
      {1, kBaseST, "R$ 70,00"},
      {1, kValorST, "R$ 3,00"},
      {1, kMovEstoque, "SIM"},
      {1, kDocAtendido, "PC-9"},
      {1, kItemPed, "3"},
      {1, kNCM, "84719012"},
      {1, kPISFontePerc, "0%"},
      {2, kTotal, "R$ 10,05"},
      {2, kValorBCIPI, "R$ 10,05"},
      {2, kValorIPI, "R$ 1,01"},
      {2, kValorBCICMS, "R$ 10,05"},
      {2, kValorICMS, "R$ 1,81"},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(shown(f, e.row, e.column), e.caption) << e.row << " / " << e.column;
  // The unit list price (not times the quantity), the quantity that may come back and the
  // source item it returns.
  EXPECT_DOUBLE_EQ(f.rptItens.Records().Record(1).Item(kListPrice).Value().to_double(), 12.34);
  EXPECT_EQ(cell(f, 1, kPendingReturn), "2");
  EXPECT_EQ(cell(f, 1, kRemessaKey), "O1");
  // An incoming source item is not kept in this column but in the list of references attached to
  // the row, together with the quantity taken from it.
  EXPECT_EQ(cell(f, 2, kRemessaKey), "");
  const auto& refs = f.objects_of(f.rptItens.Records().Record(2)).references;
  ASSERT_TRUE(refs);
  ASSERT_EQ(refs->size(), 1u);
  EXPECT_EQ(refs->front().Fiit_Pkey, "FI1");
  EXPECT_DOUBLE_EQ(refs->front().Quantidade, 1);
}

TEST_F(ReferenceTakeOverTest, PisAndCofinsLeaveOutTheIcmsWhereTheSettingSaysSo) {
  // The setting is written before the document is opened, so it is in place whenever the form
  // reads it.
  setting("ERP_NOT_ICMS_BASE_PIS_COFINS", "1");
  conn().execute(
      "UPDATE Product SET prod_aliquota_pis = 1.65, prod_aliquota_cofins = 7.6;"
      " UPDATE Moviment_Type SET moty_calc_pis = 1, moty_calc_cofins = 1");
  frmManual_Document& f = document("VEND");
  f.optRecalcular_Itens_NAO.SetValue(true);
  answer = ReferenceResult{{line("P1", 2, 50)}, ""};
  f.cmdReferenciar.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  // The ICMS is 18 % of 2 × 50,00 = 18,00, and 100,00 - 18,00 leaves 82,00 as the base of both
  // taxes.
  EXPECT_EQ(shown(f, 0, kValorBCPIS), "R$ 82,00");
  EXPECT_EQ(shown(f, 0, kValorBCCOFINS), "R$ 82,00");
}

TEST_F(ReferenceTakeOverTest, AReturnTakesTheSourcesReturnCfopAndDoesNotMoveStock) {
  frmManual_Document& f = document("DEVV");
  ReferencedLine with_cfop = line("P1", 1, 10);
  with_cfop.cfop = "5102";
  ReferencedLine without = line("P2", 1, 10);
  answer = ReferenceResult{{with_cfop, without}, ""};
  f.cmdReferenciar.user_click();
  // A return keeps the source's values: the dialog was told to copy them.
  EXPECT_EQ(copies, std::vector<bool>{true});
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  // 5102 is translated through its classification's return CFOP. The line without a CFOP has
  // nothing to translate, so it must not end up with the same code.
  EXPECT_EQ(cell(f, 0, kCFOP), "1.202");
  EXPECT_NE(cell(f, 1, kCFOP), "1.202");
  EXPECT_EQ(shown(f, 0, kMovEstoque), "NÃO");
  EXPECT_EQ(shown(f, 1, kMovEstoque), "NÃO");
}

TEST_F(ReferenceTakeOverTest, ReportItemsKeepTheirReportAndChooseTheQuarantineWarehouse) {
  frmManual_Document& f = document("VEND");
  // An ordinary warehouse is chosen first, so that the later check proves the take-over changed
  // the selection.
  f.cboAlmoxarifado.SetListIndex(ui::find_key(f.cboAlmoxarifado, kWarehouse));
  ReferencedLine l = line("P1", 2, 10);
  l.rqd_key = "Q1";
  // The result carries the report keys as a quoted list, while the row keeps its own key without
  // quotes.
  answer = ReferenceResult{{l}, "'Q1'"};
  f.cmdReferenciar.user_click();
  EXPECT_EQ(cell(f, 0, kRqdKey), "Q1");
  EXPECT_FALSE(f.cmdAlter_Item.Enabled());
  // Compared in upper case because the key's letters may come back from the database in lower
  // case.
  EXPECT_EQ(vb::UCase(ui::selected_key(f.cboAlmoxarifado)), "QQ000000-0000-0000-0000-000000000009");
  // A closed dialog changes nothing.
  answer.reset();
  f.cmdReferenciar.user_click();
  EXPECT_EQ(f.rptItens.Records().Count(), 1);
}

TEST_F(ReferenceTakeOverTest, TheInstalledDialogHandsOverTheRowsOfAnOwnNote) {
  // Replaces the fixture's hook with the real dialog, so answer and copies play no part in this
  // test.
  reference::install_reference_dialog();
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_seri, fiou_docu_numb,"
      " fiou_date, fiou_moty_fkey, fiou_valu) VALUES ('N1', '4', '1', '0000000123',"
      " '2024-03-05', 'VENDA', 50);"
      " INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_tax1_rate) VALUES"
      " ('O1', 'N1', 'P1', 'P1', 'Produto P1', 5, 10, 18)");
  frmManual_Document& f = document("VEND");
  // Recalculating means the source's taxes are not wanted, which the handler sees as an unchecked
  // copy box.
  f.optRecalcular_Itens_SIM.SetValue(true);
  host.on_modal<frmManual_Document_Ref>([this](frmManual_Document_Ref& d) {
    EXPECT_EQ(d.chkCopiar_CST.Value(), ui::vbUnchecked);
    EXPECT_EQ(Session().Connection().transaction_depth(), 0) << "no transaction spans the dialog";
    d.cboSerie.user_select(0);
    d.txtSaida_Docu_Numb.SetText("123");
    d.cmdBuscar_Nossa.user_click();
    // Takes 4 of the 5 pending, so the item row must show 4 × 10,00 = 40,00 and not the note's
    // full 50,00.
    d.rptProdutos.user_edit(d.rptProdutos.Rows().Row(0),
                            *d.rptProdutos.Columns().Find(frmManual_Document_Ref::kReferenciada),
                            "4");
    d.cmdSave.user_click();
  });
  f.cmdReferenciar.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(shown(f, 0, kQtde), "4,0000");
  EXPECT_EQ(shown(f, 0, kTotal), "R$ 40,00");
  EXPECT_EQ(cell(f, 0, kRemessaKey), "O1");
}

TEST_F(ReferenceTakeOverTest, TheStandAloneWindowTakesNoCustomersOrderReferences) {
  // Opens the separate window instead of the one behind the command, and fills its header the same
  // way.
  frmManual_Document& f = header(open_manual_document_window(), "VEND");
  f.optRecalcular_Itens_NAO.SetValue(true);
  ReferencedLine l = line("P1", 1, 10);
  l.order_ref = "PC-9";
  l.order_item = "3";
  answer = ReferenceResult{{l}, ""};
  f.cmdReferenciar.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  // The same two references fill their columns in the embedded document. Here they are left out,
  // while the item itself is still taken over with its total.
  EXPECT_EQ(cell(f, 0, kDocAtendido) + cell(f, 0, kItemPed), "");
  EXPECT_EQ(shown(f, 0, kTotal), "R$ 10,00");
}

}  // namespace
}  // namespace invoicing::test
