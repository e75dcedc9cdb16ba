// The manual fiscal document through the headless Host on the test database: the header and
// recipient, the item commands with the item dialog stood in for by the test, the instalments,
// the save with its stock and receivables, and the faults the save must not repeat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/rounding.h"
#include "security/tests/listed_pending_items.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {
namespace {

using namespace manual;

// The first question comes before anything is written, the second after a successful save; the
// tests answer No to the second so that no new entry is begun.
constexpr const char* kConfirm = "Confirma lançamento do documento?";
constexpr const char* kDone = "Documento gerado com sucesso. Deseja efetuar novo lançamento?";

// Prepares a database in which a manual document can be saved, with a fixed clock, movement types,
// parties and instalment terms. It replaces two dialogs: the list of pending findings, which fills
// `pending`, and the item dialog, which hands out the rows waiting in `dialog_rows`. Most tests go
// through document() and add(), then save or inspect the form; message answers are queued ahead of
// the action that asks for them.
class ManualDocumentTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // The pin takes the session's connection, so the base SetUp has to come first.
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    // The sale moves stock and generates receivables; the two returns do neither, so saving a
    // return raises no question about missing instalments. The keys carry the prefix 01, while the
    // tests choose by VEND or DEVC.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_stat,"
        " moty_gera_nota, moty_inclusao_manual, moty_gera_dupl, moty_cfop_code) VALUES"
        " ('01VEND', 'VENDA MANUAL', 'S', 1, 0, 1, 1, 1, '5102'),"
        " ('01DEVC', 'DEVOLUCAO DE COMPRA', 'S', 0, 0, 1, 1, 0, '5202'),"
        " ('01DEVV', 'DEVOLUCAO DE VENDA', 'E', 0, 0, 1, 1, 0, '1202')");
    // Separate flags mark the two returns: one for goods going back to a supplier, one for goods
    // coming back from a customer.
    conn().execute(
        "UPDATE Moviment_Type SET moty_devo_compra = 1 WHERE moty_pkey = '01DEVC';"
        " UPDATE Moviment_Type SET moty_devo = 1 WHERE moty_pkey = '01DEVV'");
    // The two customers are opposites: the first has a CNPJ and a billing address of its own, the
    // second is a final consumer with neither, which makes labels, operation and address change
    // between them.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_adrr, cust_numb, cust_neib,"
        " cust_city, cust_coun, cust_stat, cust_zip, cust_bill_adrr, cust_bill_numb,"
        " cust_bill_neib, cust_bill_city, cust_bill_coun, cust_bill_stat, cust_docu_01,"
        " cust_docu_02, cust_is___ente, cust_consumidor_final, cust_status) VALUES ('01000001',"
        " '000001', 'Comercial Alfa', 'Rua A', '10', 'Centro', 'Campinas', 'BRASIL', 'SP',"
        " '13010000', 'Rua B', '20', 'Vila', 'Campinas', 'BRASIL', 'SP', '11222333000181', '',"
        " 1, 0, '2'), ('01000002', '000002', 'Maria Final', 'Rua C', '1', 'Bairro', 'Campinas',"
        " 'BRASIL', 'SP', '', '', '', '', '', '', '', '', '', 0, 1, '2')");
    // The supplier has the same document number as customer 000001; the purchase return relies on
    // this to find its counterpart.
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_adrr, dist_numb,"
        " dist_neib, dist_city, dist_coun, dist_stat, dist_zip, dist_docu_01, dist_is___ente)"
        " VALUES ('01000009', '000009', 'Fornecedor Beta', 'Av F', '99', 'Distrito', 'Campinas',"
        " 'BRASIL', 'SP', '13020000', '11222333000181', 1)");
    // These rows may be in the database already, so each is added when absent.
    conn().execute(
        "INSERT INTO Cities (city_desc, city_ibge_code) VALUES ('Campinas', '3509502') ON"
        " CONFLICT DO NOTHING; INSERT INTO Country (coun_desc, coun_codigo_bacen) SELECT"
        " 'BRASIL', '1058' WHERE NOT EXISTS (SELECT 1 FROM Country WHERE coun_desc = 'BRASIL');"
        " INSERT INTO State_Province (stap_alia) SELECT 'SP' WHERE NOT EXISTS (SELECT 1 FROM"
        " State_Province WHERE stap_alia = 'SP')");
    // The tests look this seller up as 0000001, the key without its leading 01001; the cash-flow
    // entry below is likewise looked up as 001.
    conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO')");
    conn().execute("INSERT INTO Cash_Flow (cafl_pkey, cafl_desc) VALUES ('01001', 'RECEITAS')");
    // Neither set of terms adds up to 100 %: three times 33,33 leaves 0,01 short and twice 60 goes
    // 20 over. The last instalment has to make up for both.
    conn().execute(
        "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day, tall_inativo) VALUES"
        " ('01000030', '30/60/90', 1, 0), ('01000060', '60+60', 1, 0);"
        " INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) VALUES ('D1', '01000030', 1, 30, 33.33), ('D2', '01000030', 2, 60, 33.33),"
        " ('D3', '01000030', 3, 90, 33.33), ('E1', '01000060', 1, 30, 60),"
        " ('E2', '01000060', 2, 60, 60)");
    conn().execute(
        "UPDATE Fiscal_Classification SET clas_faturamento = 1 WHERE clas_pkey = '5102'");
    // A third product beside P1 and P2, which come from the base fixture.
    stocked_product("P3");
    setting("SELLER_CODFIN_EMISSAO", "EMIS");
    setting("ACCOUNT_DEFAULT", "01ACC");
    // Setting a factory returns the former one, which TearDown puts back. The new one captures
    // this fixture, so it must not outlive the test.
    saved_pending_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    // The dialog hooks are shared by all tests, and some tests replace them; clearing them first
    // keeps one test's dialog out of the next. It also leaves the XML import without a dialog,
    // which one test depends on.
    manual_document_dialogs() = {};
    // Each call takes the first waiting row. With none waiting it returns nothing, which the form
    // treats as a cancelled dialog.
    manual_document_dialogs().item = [this](frmManual_Document&, const ItemDialogRequest& r) {
      requests.push_back(r);
      std::optional<ItemRow> row;
      if (!dialog_rows.empty()) {
        row = dialog_rows.front();
        dialog_rows.erase(dialog_rows.begin());
      }
      return row;
    };
  }
  void TearDown() override {
    // The form goes first, while the clock, the dialogs and the base fixture it was opened with
    // are still in place.
    Forms().unload<frmManual_Document>();
    clock.reset();
    security::set_pending_dialog_factory(std::move(saved_pending_));
    InvoicingTest::TearDown();
  }

  // The form opened from its menu command.
  frmManual_Document& open() {
    shell::CommandRegistry registry;
    add_manual_document_commands(registry);
    (*registry.find("CALL_Fat_Inclusao_Manual"))();
    // The form opened by the command is the one the registry holds. Calling open() again does not
    // give a fresh form unless the old one was unloaded.
    return Forms().get<frmManual_Document>();
  }
  // Takes the first entry whose text begins with the code. Section lines are entries too, so an
  // index cannot be fixed in advance. FAIL leaves this helper only; the calling test runs on with
  // the failure recorded.
  static void choose_type(frmManual_Document& f, const std::string& code) {
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
      if (f.cboTipoMovimento.List(i).rfind(code, 0) == 0) return f.cboTipoMovimento.user_select(i);
    FAIL() << "no movement type " << code;
  }
  // The same field serves customers and suppliers, so a test wanting a supplier has to click
  // optFornecedor before calling this.
  static void recipient(frmManual_Document& f, const std::string& code) {
    lookup(f.perCliente, code);
  }
  // A code typed into a code-and-description field and confirmed.
  static void lookup(ui::CodeDescription& field, const std::string& code) {
    field.SetCode(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  // A document of customer 000001 under VEND, warehouse and seller chosen.
  frmManual_Document& document() {
    // Chooses the type before the recipient and brings tab 5 forward for the purpose field, then
    // returns to tab 0. Neither items nor instalments are set: saving such a document with items
    // but no terms makes the form ask whether that is intended.
    frmManual_Document& f = open();
    choose_type(f, "VEND");
    recipient(f, "000001");
    f.cboAlmoxarifado.user_select("Principal");
    f.TabNota.user_select_tab(5);
    f.cboFinalidade.user_select(0);
    f.TabNota.user_select_tab(0);
    lookup(f.perSeller, "0000001");
    lookup(f.perSellerEfet, "0000001");
    lookup(f.perFluxoCaixa, "001");
    return f;
  }
  // A row of product `p` with typed taxes: ICMS 18 % and IPI 10 % on the total.
  static ItemRow taxed(const std::string& p, double qty, double price) {
    ItemLine l;
    l.product = p;
    l.code = p;
    l.description = "Produto " + p;
    l.unit = "UN";
    l.cfop = "5102";
    l.quantity = qty;
    l.unit_price = price;
    l.list_price = price;
    l.moves_stock = true;
    // The row is built from the line first and the taxes are laid over it; each cell has a value
    // to calculate with and a caption to show.
    ItemRow row = item_row(l);
    const vb::Currency total = vb::Currency::from_double(qty * price);
    set_cell(row, kICMS, 18.0, "18,00%");
    set_cell(row, kValorBCICMS, total, "");
    set_cell(row, kValorICMS, vb::Round(total * vb::Currency::from_double(0.18), 2), "");
    set_cell(row, kIPI, 10.0, "10,00%");
    set_cell(row, kValorBCIPI, total, "");
    set_cell(row, kValorIPI, vb::Round(total * vb::Currency::from_double(0.10), 2), "");
    return row;
  }
  // Adds rows through the item dialog.
  void add(frmManual_Document& f, std::vector<ItemRow> rows) {
    if (f.TabNota.Tab() != 2) f.TabNota.user_select_tab(2);
    for (ItemRow& r : rows) {
      dialog_rows.push_back(std::move(r));
      f.cmdAdd_Item.user_click();
    }
  }
  // Reads cell values, not captions, top to bottom; an empty value gives an empty string, so the
  // result has one entry for each row.
  static std::vector<std::string> column(frmManual_Document& f, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < f.rptItens.Records().Count(); ++r)
      out.push_back(f.rptItens.Records().Record(r).Item(c).Value().text_or_empty());
    return out;
  }
  // Reads the captions of column 2, so the expected amounts include the currency sign, as in R$
  // 33,33.
  static std::vector<std::string> installments(frmManual_Document& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.rptDuplicatas.Records().Count(); ++r)
      out.push_back(f.rptDuplicatas.Records().Record(r).Item(2).Caption());
    return out;
  }
  // Counts documents, items, stock movements and receivables and appends the stock quantities by
  // product. Comparing the text before and after an action shows whether it wrote to these tables.
  // Stock must have a row, since string_agg over none gives null and would make the whole text
  // null.
  std::string footprint() {
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out) || '/' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Item) || '/' || (SELECT count(*) FROM Kardex) || '/' ||"
        " (SELECT count(*) FROM Account_ToReceive) || '/' || (SELECT string_agg("
        "trim_scale(stoc_actu_qty)::text, ',' ORDER BY stoc_prod_fkey) FROM Stock)");
  }

  ui_test::TestHost host;
  // Optional so that the pin can start after the base SetUp and end before the base TearDown.
  std::optional<voq::test::ClockPin> clock;
  std::vector<std::string> pending;  // the findings the validation listed
  PendingDialogFactory saved_pending_;
  std::vector<ItemRow> dialog_rows;
  std::vector<ItemDialogRequest> requests;
};

TEST_F(ManualDocumentTest, BranchShowsTheEnvironmentItsSettingNames) {
  struct Case {
    const char* value;
    const char* shown;
  };
  for (const Case c :
       {Case{"1", "EM PRODUÇÃO"}, Case{"2", "EM HOMOLOGAÇÃO"}, Case{nullptr, "EM HOMOLOGAÇÃO"}}) {
    // Deleting the row in each round lets the last case run with no setting at all, which has to
    // read as homologation, not production.
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'NFE_MODO_OPERACAO'");
    if (c.value)
      conn().execute(
          "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES"
          " ('NFE_MODO_OPERACAO', $1, '001')",
          {db::Value(c.value)});
    // Without unloading, open() would find the form already filled from the previous setting.
    Forms().unload<frmManual_Document>();
    frmManual_Document& f = open();
    EXPECT_EQ(f.panNFE_Ambiente.Caption(), c.shown) << (c.value ? c.value : "none");
    EXPECT_EQ(f.cboSerie.ListIndex(), 0);  // the branch's only series
  }
}

TEST_F(ManualDocumentTest, ANewMovementTypeKeepsTheItemsAndWarns) {
  frmManual_Document& f = document();
  add(f, {taxed("P1", 1, 10), taxed("P3", 2, 5)});
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  // A section line is no type: nothing is asked and the rows stay.
  f.cboTipoMovimento.user_select(0);
  EXPECT_EQ(f.cboTipoMovimento.ListIndex(), -1);
  EXPECT_EQ(f.rptItens.Records().Count(), 2);
  // A real type change with rows present raises the warning once, and the rows come through in
  // order with their quantities. The column count at the end shows that the grid's columns were
  // not added a second time.
  host.answer(frmManual_Document::kItemsKeptOnTypeChange, ui::vbOK);
  choose_type(f, "DEVC");
  EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"P1", "P3"}));
  EXPECT_EQ(column(f, kQtde), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(f.rptItens.Columns().Count(), kItemColumns);
}

TEST_F(ManualDocumentTest, RecipientFillsDocumentsByPersonTypeAndOperation) {
  frmManual_Document& f = open();
  choose_type(f, "VEND");
  recipient(f, "000001");
  EXPECT_EQ(f.lblDocu_01.Caption(), "CNPJ");
  EXPECT_EQ(f.lblDocu_02.Caption(), "IE");
  // The database holds bare digits; the form adds the punctuation of a CNPJ.
  EXPECT_EQ(f.txtCust_Docu_01.Text(), "11.222.333/0001-81");
  EXPECT_EQ(f.cboOperacao.ListIndex(), 0);
  // The customer's billing street is shown, not the main address Rua A.
  EXPECT_EQ(f.txtBill_Adrr.Text(), "Rua B");
  recipient(f, "000002");
  EXPECT_EQ(f.lblDocu_01.Caption(), "CPF");
  EXPECT_EQ(f.lblDocu_02.Caption(), "RG");
  EXPECT_EQ(f.cboOperacao.ListIndex(), 1);  // a final consumer
  // The option decides where the next code is looked up, so it is clicked before the code is
  // entered.
  f.optFornecedor.user_click();
  recipient(f, "000009");
  EXPECT_EQ(f.txtBill_Adrr.Text(), "Av F");  // a supplier's billing address is its own
  EXPECT_EQ(f.txtCust_IP.Text(), "");
  // The final consumer had set this to 1; a new recipient has to set it back, not inherit it.
  EXPECT_EQ(f.cboOperacao.ListIndex(), 0);
}

TEST_F(ManualDocumentTest, PurchaseReturnFindsTheCounterpartByItsDocument) {
  conn().execute(
      "UPDATE Customer SET cust_docu_01 = '11222333000181' WHERE cust_pkey = '01000001'");
  frmManual_Document& f = open();
  // Here the recipient comes before the type, because choosing the type starts the search: it
  // takes the supplier's document and looks for a customer with the same one.
  f.optFornecedor.user_click();
  recipient(f, "000009");
  choose_type(f, "DEVC");
  // The return type also opens tab 6, selects the receivable side and fills in default texts for
  // description and number.
  EXPECT_TRUE(f.TabNota.TabVisible(6));
  EXPECT_TRUE(f.optDevolucao_Receber.Value());
  EXPECT_EQ(f.txtDesc.Text(), "DEVOLUÇÃO DE COMPRA REF NF:");
  EXPECT_EQ(f.txtDocu_Numb.Text(), "DEV. COMPRA");
  EXPECT_EQ(f.perClienteFornecedor.Code(), "000001");
  EXPECT_EQ(f.perClienteFornecedor.Description(), "Comercial Alfa");
}

TEST_F(ManualDocumentTest, InstalmentsFromTermsLetTheLastAbsorbTheDifference) {
  struct Case {
    const char* terms;
    std::vector<std::string> values;
  };
  frmManual_Document& f = document();
  add(f, {taxed("P1", 1, 100)});
  f.txtFrete.SetValue(0);
  // The row is recalculated by its movement type, which sets no IPI: 100,00 to bill.
  for (const Case& c : {Case{"000030", {"R$ 33,33", "R$ 33,33", "R$ 33,34"}},
                        Case{"000060", {"R$ 60,00", "R$ 40,00"}}}) {
    lookup(f.perInstallmenting, c.terms);
    EXPECT_EQ(installments(f), c.values) << c.terms;
    EXPECT_EQ(f.panDiference.Caption(), "0,00");
  }
}

TEST_F(ManualDocumentTest, CustomisedInstalmentsRefuseMoreThanIsPending) {
  frmManual_Document& f = document();
  add(f, {taxed("P1", 1, 100.01)});
  f.TabNota.user_select_tab(3);
  f.optInstCustomizada.user_click();
  host.answer_input("2");
  f.cmdDividir.user_click();
  // An equal split puts the odd cent on the first instalment: 100,01 becomes 50,01 and 50,00.
  // Terms work the other way and leave the difference to the last.
  EXPECT_EQ(installments(f), (std::vector<std::string>{"R$ 50,01", "R$ 50,00"}));
  // Running the option's handler again empties the list, so the whole 100,01 is pending once more
  // and 120,00 exceeds it.
  f.optInstCustomizada_Click();
  f.txtValor.SetValue(120);
  host.answer(
      "O valor excede o valor pendente. O total das duplicatas não pode ser superior ao total da "
      "nota.",
      ui::vbOK);
  f.cmdAdd.user_click();
  EXPECT_TRUE(installments(f).empty());
  // Zero parts are refused with a message before any division takes place.
  host.answer_input("0");
  host.answer("Número de parcelas inválido.", ui::vbOK);
  f.cmdDividir.user_click();
}

// A row's payment types follow its days (terms or cash) and the customer's own list, and the
// chosen entry gives the row its key and name.
TEST_F(ManualDocumentTest, AnInstalmentsPaymentTypesFollowItsDaysAndTheCustomer) {
  // The third column is the kind of use. A row with days to run is offered kinds 1 and 2 but not
  // 3, so DINHEIRO drops out of the list below.
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso) VALUES"
      " ('001', 'DINHEIRO', 3), ('002', 'BOLETO', 2), ('003', 'CARTAO', 1), ('004', 'CHEQUE', 2);");
  frmManual_Document& f = document();
  add(f, {taxed("P1", 1, 100)});
  f.TabNota.user_select_tab(3);
  f.optInstCustomizada.user_click();
  f.txtDias.SetText("30");
  f.cmdAdd.user_click();
  ASSERT_EQ(f.rptDuplicatas.Records().Count(), 1);
  ui::ReportColumn& type = *f.rptDuplicatas.Columns().Find(4);
  ui::ReportRow& row = f.rptDuplicatas.Rows().Row(0);
  // The choices are built when editing is requested, so the lambda raises that request each time;
  // reading the column alone would return the previous list.
  const auto offered = [&] {
    f.rptDuplicatas_RequestEdit(row, type);
    std::vector<std::string> out;
    for (const ui::ReportConstraint& c : type.Constraints()) out.push_back(c.caption);
    return out;
  };
  EXPECT_EQ(offered(), (std::vector<std::string>{"002 - BOLETO", "003 - CARTAO", "004 - CHEQUE"}));
  conn().execute(
      "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey, cupt_acpa_fkey) VALUES"
      " ('C1', '01000001', '004')");
  // Once the customer has a list of its own, the entries outside it are no longer offered, even
  // those that suit the row's days.
  EXPECT_EQ(offered(), (std::vector<std::string>{"004 - CHEQUE"}));
  // The user picks the combined text; the form has to split it, storing 004 as the value and
  // CHEQUE as the caption.
  ASSERT_TRUE(f.rptDuplicatas.user_edit(row, type, std::string("004 - CHEQUE")));
  EXPECT_EQ(row.Record()->Item(4).Value().text_or_empty(), "004");
  EXPECT_EQ(row.Record()->Item(4).Caption(), "CHEQUE");
}

TEST_F(ManualDocumentTest, RemovingRowsRemovesTheChosenRowsNotShiftedOnes) {
  frmManual_Document& f = document();
  add(f, {taxed("P1", 1, 10), taxed("P2", 2, 10), taxed("P3", 3, 10)});
  ASSERT_EQ(column(f, kProdPkey), (std::vector<std::string>{"P1", "P2", "P3"}));
  f.TabNota.user_select_tab(2);
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  // Extending keeps row 0 selected, so P1 and P3 are chosen with P2 between them. Removing by
  // index from the top would shift P3 to index 1 and leave index 2 pointing past the end.
  f.rptItens.user_select(f.rptItens.Rows().Row(2), nullptr, /*extend=*/true);
  host.answer("Confirma a remoção dos itens selecionados?", ui::vbYes);
  f.cmdAlter_Remove.user_click();
  EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"P2"}));
  // The panel counts rows: P2 has a quantity of 2, yet 1 is shown.
  EXPECT_EQ(f.panQtde.Caption(), "1");
}

TEST_F(ManualDocumentTest, ChangingARowKeepsWhatTheDialogDoesNotEditAndACancelLeaksNothing) {
  frmManual_Document& f = document();
  // The row carries a remittance link, a pending return and a declaration. The rows made by the
  // replaced dialog below contain neither of the first two, so whatever remains of them was
  // carried over by the form.
  ItemRow row = taxed("P1", 5, 10);
  set_cell(row, kRemessaKey, "REM-ITEM-1", "");
  set_cell(row, kPendingReturn, 5.0, "");
  auto di = std::make_shared<Cls_DI>();
  di->Adicionar_DI({"DI-1"});
  row.objects.di = di;
  add(f, {row});
  f.TabNota.user_select_tab(2);
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  // A cancelled change: the dialog edited its declarations and gave nothing back.
  manual_document_dialogs().item = [](frmManual_Document&, const ItemDialogRequest& r) {
    r.di->Adicionar_DI({"DI-CANCELADA"});
    return std::optional<ItemRow>();
  };
  f.cmdAlter_Item.user_click();
  // The count is still 1 although the dialog added to its own declarations, so the request must
  // hold a set separate from the row's. The form's current set has to be dropped as well, or the
  // next item would start with it.
  const ItemObjects& kept = f.objects_of(f.rptItens.Records().Record(0));
  ASSERT_TRUE(kept.di);
  EXPECT_EQ(kept.di->Count(), 1);
  EXPECT_FALSE(f.mvarDI_Atual);
  // A saved change: a whole new row from the dialog, in the changed row's place.
  manual_document_dialogs().item = [](frmManual_Document&, const ItemDialogRequest& r) {
    EXPECT_TRUE(r.alteracao);
    // This row has no remittance key or pending return. The form must copy both from the old row,
    // or saving would lose the link to the remittance item.
    ItemRow changed = taxed("P1", 3, 12);
    changed.objects.di = r.di;
    return std::optional<ItemRow>(changed);
  };
  f.cmdAlter_Item.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(column(f, kQtde), (std::vector<std::string>{"3"}));
  EXPECT_EQ(column(f, kRemessaKey), (std::vector<std::string>{"REM-ITEM-1"}));
  EXPECT_EQ(f.number_of(f.rptItens.Records().Record(0).Item(kPendingReturn).Value()), 5);
}

TEST_F(ManualDocumentTest, SavedFromTheMenuWithStockAndReceivablesThatAgree) {
  frmManual_Document& f = document();
  // With recalculation off the typed IPI stays: 10 % of 150,00 is the 15,00 in the total.
  // Otherwise the movement type would decide the taxes.
  f.optRecalcular_Itens_NAO.SetValue(true);
  add(f, {taxed("P1", 2, 50), taxed("P2", 1, 30), taxed("P3", 1, 20)});
  lookup(f.perInstallmenting, "000030");
  host.answer(kConfirm, ui::vbYes);
  host.answer(kDone, ui::vbNo);
  f.cmdSave[0].user_click();
  EXPECT_TRUE(pending.empty()) << ::testing::PrintToString(pending);
  EXPECT_EQ(host.dialog_texts().back(), kDone);
  // 100 + 30 + 20 of products and 15,00 of IPI; the receivables share the 165,00.
  EXPECT_EQ(scalar("SELECT trim_scale(fiou_valu)::text || '/' || fiou_moty_fkey || '/' ||"
                   " fiou_cust_fkey FROM Fiscal_Document_Out"),
            "165/01VEND/01000001");
  EXPECT_EQ(scalar("SELECT string_agg(fiot_prod_fkey || ':' || trim_scale(fiot_qty), ','"
                   " ORDER BY fiot_sequ) FROM Fiscal_Document_Out_Item"),
            "P1:2,P2:1,P3:1");
  // Each product starts with 100 in stock, so sales of 2, 1 and 1 leave 98, 99 and 99.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(stoc_actu_qty)::text, ',' ORDER BY"
                   " stoc_prod_fkey) FROM Stock WHERE stoc_almx_fkey = $1",
                   {db::Value(kWarehouse)}),
            "98,99,99");
  // Three receivables must add up to the document's value to the cent, although the terms cover
  // 99,99 % of it.
  EXPECT_EQ(scalar("SELECT trim_scale(sum(tore_valu))::text || '/' || count(*) FROM"
                   " Account_ToReceive WHERE tore_fiou_fkey = (SELECT fiou_pkey FROM"
                   " Fiscal_Document_Out)"),
            "165/3");
}

TEST_F(ManualDocumentTest, ATakenOverRowKeepsItsSourceLinksWhenSaved) {
  frmManual_Document& f = document();
  f.optRecalcular_Itens_NAO.SetValue(true);
  f.optInstCustomizada.SetValue(true);
  ItemRow row = taxed("P1", 2, 10);
  // The link is held twice: in the cell, which becomes a column of the saved item, and in the
  // reference list, which becomes a dependency row with its quantity.
  set_cell(row, kRemessaKey, "REMESSA-IT1", "");
  set_cell(row, kPendingReturn, 2.0, "");
  row.objects.references = std::make_shared<std::vector<Cls_Referencia>>(
      std::vector<Cls_Referencia>{{"", "REMESSA-IT1", 2}});
  auto di = std::make_shared<Cls_DI>();
  Cls_DI_Detail declaration{"DI-9"};
  declaration.Add_Adicoes({1, "FAB", 0, ""});
  di->Adicionar_DI(declaration);
  row.objects.di = di;
  // Puts the row straight into the grid, without the item dialog, as a take-over from another
  // document would.
  f.add_item_row(row);
  ItemRow inbound = taxed("P2", 1, 5);
  // In a reference the first key names an incoming item and the second an outgoing one; here the
  // first is filled, so the saved link goes to a different column.
  inbound.objects.references = std::make_shared<std::vector<Cls_Referencia>>(
      std::vector<Cls_Referencia>{{"ENTRADA-IT7", "", 1}});
  f.add_item_row(inbound);
  // The type generates receivables and the customised list is empty, so this question comes before
  // the usual confirmation.
  host.answer(
      "O tipo de movimento escolhido solicita geração de duplicatas, mas nenhuma foi definida."
      "\r\n\r\nConfirma essa posição?",
      ui::vbYes);
  host.answer(kConfirm, ui::vbYes);
  host.answer(kDone, ui::vbNo);
  f.cmdSave[0].user_click();
  // The pending return of the remittance item counts this row: it cannot be taken twice.
  EXPECT_EQ(scalar("SELECT fiot_retorno_remessa_fiot_fkey || '/' || d.fddp_origem_fiot_fkey ||"
                   " '/' || trim_scale(d.fddp_qtde) FROM Fiscal_Document_Out_Item i JOIN"
                   " Fiscal_Document_Out_Dependency d ON d.fddp_fiot_fkey = i.fiot_pkey"
                   " WHERE fiot_retorno_remessa_fiot_fkey IS NOT NULL"),
            "REMESSA-IT1/REMESSA-IT1/2");
  // So does the open quantity of an incoming-note item a row was taken over from.
  EXPECT_EQ(scalar("SELECT fiot_prod_fkey FROM Fiscal_Document_Out_Item"
                   " WHERE fiot_retorno_remessa_fiit_fkey = 'ENTRADA-IT7'"),
            "P2");
  // The declaration and its addition go to two tables; the join finds them only if the addition
  // was saved with its declaration's key.
  EXPECT_EQ(scalar("SELECT ftdi_numero_di || '/' || a.diad_codigo_fabricante FROM"
                   " Fiscal_Document_Out_Item_DI d JOIN Fiscal_Document_Out_Item_DI_Adicoes a ON"
                   " a.diad_ftdi_fkey = d.ftdi_pkey"),
            "DI-9/FAB");
}

TEST_F(ManualDocumentTest, TheDiscountPanelWeighsTheUnitListPriceByTheQuantity) {
  frmManual_Document& f = document();
  f.optRecalcular_Itens_NAO.SetValue(true);
  ItemRow row = taxed("P1", 2, 90);
  // At list price two units come to 200,00 against 180,00 sold, and the difference of 20,00 is 10
  // % of that. Comparing the 100,00 of a single unit with the 180,00 would give a negative result.
  set_cell(row, kListPrice, 100.0, "");
  f.add_item_row(row);
  f.CalculaTotais(false);
  EXPECT_EQ(f.panDesconto.Caption(), "10,00");
}

TEST_F(ManualDocumentTest, ADeclinedSaveWritesNothing) {
  frmManual_Document& f = document();
  add(f, {taxed("P1", 1, 10)});
  // Taken after the row was added, so any difference afterwards would come from the save.
  const std::string before = footprint();
  host.answer(
      "O tipo de movimento escolhido solicita geração de duplicatas, mas nenhuma foi definida."
      "\r\n\r\nConfirma essa posição?",
      ui::vbYes);
  host.answer(kConfirm, ui::vbNo);
  f.cmdSave[0].user_click();
  EXPECT_EQ(footprint(), before);
  EXPECT_FALSE(f.saved());
  // Closing what was not saved asks; No keeps the form with its rows.
  host.answer("Confirma fechamento da tela? Os dados não salvos serão perdidos.", ui::vbNo);
  f.user_close();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.rptItens.Records().Count(), 1);
}

TEST_F(ManualDocumentTest, AFailedSavePutsBackTheIpiMovedIntoExpenses) {
  // Built by hand, not with document(), because the recipient has to be a supplier and the type a
  // purchase return.
  frmManual_Document& f = open();
  f.optFornecedor.user_click();
  recipient(f, "000009");
  choose_type(f, "DEVC");
  f.cboAlmoxarifado.user_select("Principal");
  f.TabNota.user_select_tab(5);
  f.cboFinalidade.user_select(0);
  lookup(f.perSeller, "0000001");
  lookup(f.perSellerEfet, "0000001");
  add(f, {taxed("P1", 1, 100)});
  // Without IPI in the document the form would not ask to move it, and the test would prove
  // nothing.
  ASSERT_EQ(f.mvarIPI_Valor(), vb::Currency::from_units(10));
  // The document table refuses the row: the save fails after the move.
  conn().execute(
      "CREATE FUNCTION refuse_document() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION"
      " 'recusado'; END $$ LANGUAGE plpgsql; CREATE TRIGGER refuse BEFORE INSERT ON"
      " Fiscal_Document_Out FOR EACH ROW EXECUTE FUNCTION refuse_document()");
  // The answers follow the order of the save: confirmation, the offer to move the IPI, the error
  // report, then the final refusal. The report is queued without a text, so its wording is not
  // checked.
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "Foi detectado destaque de %IPI em uma nota de devolução. Deseja mover o destaque de IPI "
      "para o campo de Despesas Acessórias?",
      ui::vbYes);
  host.answer(ui::vbOK);  // the error handler's report
  host.answer("Não foi possível efetuar a operação!", ui::vbOK);
  f.cmdSave[0].user_click();
  EXPECT_TRUE(pending.empty()) << ::testing::PrintToString(pending);
  // Three things have to return to their former state: the expenses, the IPI amount and the note
  // to the tax authority. Otherwise a second attempt would start from a document already altered.
  EXPECT_EQ(f.txtDespesas_Acessorias.Value(), 0);
  EXPECT_EQ(f.mvarIPI_Valor(), vb::Currency::from_units(10));
  EXPECT_EQ(f.txtMemo_infAdFisco.Text(), "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "0");
}

TEST_F(ManualDocumentTest, ValidationListsAnImportCfopWithoutDeclarationAsReleasable) {
  frmManual_Document& f = document();
  f.optRecalcular_Itens_NAO.SetValue(true);
  ItemRow row = taxed("P1", 1, 10);
  // A CFOP beginning with 3 is an import, which calls for a declaration. Recalculation is off so
  // that the typed code stays, and the second row with 5102 shows that other items are not listed.
  set_cell(row, kCFOP, "3.102", "3.102");
  add(f, {row, taxed("P2", 1, 10)});
  const std::string refused =
      "Autorização Não Concedida.\r\n\r\nO Acesso foi negado ou a autenticação foi cancelada "
      "pelo usuário! Não houve liberação do recurso. Verifique se o usuário utilizado para a "
      "liberação possui atributos de gerência e demais diretivas que permitam liberar esse "
      "recurso.";
  host.answer(refused, ui::vbOK);
  EXPECT_FALSE(f.ValuesValidation());  // listed, and nobody released it
  EXPECT_EQ(pending, (std::vector<std::string>{
                         "ATENÇÃO! CFOP de Importação e não foi informada DI no item [P1 - "
                         "Produto P1]"}));
  // The findings of the first run are cleared so that index 0 below belongs to the second.
  pending.clear();
  // Without a recipient, the recipient and seller checks are listed in their order.
  f.perCliente.ClearField();
  f.perSeller.ClearField();
  EXPECT_FALSE(f.ValuesValidation());
  // The assertion stops the test before pending[0] is read from an empty list. The seller finding
  // is searched for, as other findings may stand between the two.
  ASSERT_GE(pending.size(), 2u);
  EXPECT_EQ(pending[0], "O campo Cliente não foi preenchido.");
  EXPECT_NE(std::find(pending.begin(), pending.end(), "O campo de Vendedor não foi preenchido."),
            pending.end());
}

}  // namespace
}  // namespace invoicing::test

namespace invoicing::test {
namespace {

// Lines of a bar-code text file: the code in 30 columns, the quantity in the last five.
std::string text_line(const std::string& code, const std::string& qty) {
  return code + std::string(30 - code.size(), ' ') + qty;
}

TEST_F(ManualDocumentTest, TextImportAddsFoundLinesAndNamesTheUnknownOnes) {
  frmManual_Document& f = document();
  conn().execute("UPDATE Product SET prod_buy__pric = 7.5 WHERE prod_pkey IN ('P1', 'P2')");
  // The process number in the name keeps test runs going on at the same time from using each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("itens_" + std::to_string(::getpid()) + ".txt");
  {
    // Binary mode keeps the line ends exactly as written on every platform. The block closes the
    // stream, so the text is on disk before the form opens the file.
    std::ofstream out(file, std::ios::binary);
    out << text_line("P1", "00010") << "\r\n"
        << text_line("XX9", "   10") << "\r\n"
        << text_line("P2", " 1,5");
  }
  struct Case {
    int source;
    std::vector<std::string> prices;
  };
  // The chosen price source decides the unit price: entry 0 takes the purchase price of 7,5 set
  // above, entry 2 finds 0 for these products.
  for (const Case& c : {Case{0, {"7,5", "7,5"}}, Case{2, {"0", "0"}}}) {
    // Rebuilding the columns empties the grid, so the second round again ends with two rows and
    // not four.
    f.Criar_Colunas_Itens();
    f.TabNota.user_select_tab(2);
    // The answers are used in turn: the file, the confirmation, the price source and finally the
    // result, which names the unknown code and still keeps the two lines found.
    host.answer_file(file.string());
    host.answer("Confirma a importação do arquivo?", ui::vbYes);
    host.on_modal("frmGeneric_Combo", [&c](ui::Form& dialog) {
      auto& combo = static_cast<frmGeneric_Combo&>(dialog);
      combo.cboGeneric.SetListIndex(c.source);
      combo.cmdOk_Click();
    });
    host.answer(
        "Importação efetuada com ressalvas!\r\n\r\nDo total de 3 produtos, 1 não foram "
        "localizados no sistema e não foram importados.\r\n\r\nNão localizados: XX9",
        ui::vbOK);
    f.cmdImportar_TXT.user_click();
    EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(column(f, kQtde), (std::vector<std::string>{"10", "1,5"}));
    EXPECT_EQ(column(f, kUnitario), c.prices) << c.source;
    // The list price column holds the unit price, whatever the quantity.
    EXPECT_EQ(column(f, kListPrice), c.prices) << c.source;
  }
  std::filesystem::remove(file);
}

// The XML import dialog is not in this version: the command says so before it asks to clear
// the items, and the items stay.
TEST_F(ManualDocumentTest, XmlImportWithoutItsDialogKeepsTheItems) {
  frmManual_Document& f = document();
  f.optRecalcular_Itens_NAO.SetValue(true);
  f.add_item_row(taxed("P1", 2, 10));
  f.TabNota.user_select_tab(2);
  host.answer(kDialogNotAvailable, ui::vbOK);
  f.cmdImportar_XML.user_click();
  EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"P1"}));
}

TEST_F(ManualDocumentTest, XmlFillKeepsTheItemsTotalAndNamesUnlinkedItems) {
  frmManual_Document& f = document();
  f.optRecalcular_Itens_NAO.SetValue(true);
  // The items are stored out of order, one has no matching product, and the note's total of 999
  // disagrees with its items on purpose. Tax data exists for the first item alone and with an
  // empty CST, so the movement type's defaults have to fill the gaps.
  conn().execute(
      "INSERT INTO NFE_IDE (ide_id) VALUES (77);"
      " INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_pkey, prod_CFOP, prod_qCom,"
      " prod_vUnCom, prod_xProd) VALUES (2, 77, 2, 'P2', '6102', 1, 30, 'SEGUNDO'),"
      " (1, 77, 1, 'P1', '5102', 2, 50, 'PRIMEIRO'), (3, 77, 3, 'NAO-EXISTE', '5102', 1, 5,"
      " 'SEM CADASTRO');"
      " INSERT INTO NFE_ICMS (icms_prod_id, icms_orig, icms_cst, icms_vBc, icms_pIcms, icms_vIcms,"
      " icms_vRedBc) VALUES (1, '0', '', 100, 18, 18, 0);"
      " INSERT INTO NFE_DI (di_id, di_prod_id, di_nDI, di_dDI) VALUES (10, 1, 'DI-77',"
      " '2024-03-01');"
      " INSERT INTO NFE_ADI (adi_di_id, adi_nAdicao, adi_cFabricante) VALUES (10, '1', 'FAB'),"
      " (10, '2', 'FAB');"
      " INSERT INTO NFE_Total (total_ide_id, total_vFrete, total_vNF) VALUES (77, 5, 999);"
      " UPDATE Moviment_Type SET moty_sitr_fkey = '00', moty_cstp_fkey = '01' WHERE moty_pkey ="
      " '01VEND'");
  // The dialog's result is the identifier of a note already in the NFE tables; the form reads the
  // items from there.
  manual_document_dialogs().xml_import = [](frmManual_Document&) {
    return std::optional<std::string>("77");
  };
  f.TabNota.user_select_tab(2);
  host.answer(
      "Os itens abaixo da NF-e não estão relacionados a um produto cadastrado e não foram "
      "importados:\r\nSEM CADASTRO",
      ui::vbOK);
  host.answer(
      "O total da NF-e importada (R$ 999,00) difere do total calculado para os itens da nota "
      "(R$ 135,00). O total da nota será o calculado; confira os valores dos itens.",
      ui::vbOK);
  f.cmdImportar_XML.user_click();
  EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"P1", "P2"}));  // by item number
  EXPECT_EQ(column(f, kCFOP), (std::vector<std::string>{"5.102", "6.102"}));
  EXPECT_EQ(column(f, kSTB), (std::vector<std::string>{"00", "00"}));  // the type's default
  EXPECT_EQ(column(f, kCSTPIS), (std::vector<std::string>{"01", "01"}));
  // A reduction of 0 in the note is shown as a base of 100 %, that is, the whole value is taxed.
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(kBC).Caption(), "100,00%");
  const ItemObjects& first = f.objects_of(f.rptItens.Records().Record(0));
  ASSERT_TRUE(first.di);
  ASSERT_EQ(first.di->Count(), 1);
  // Both additions name the same manufacturer and must stay apart under one declaration.
  EXPECT_EQ(first.di->details[0].adicoes.size(), 2u);
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(kDI).Caption(), "SIM");
  EXPECT_EQ(f.document_total(), vb::Currency::from_units(135));  // 100 + 30 + freight 5
}

}  // namespace
}  // namespace invoicing::test
