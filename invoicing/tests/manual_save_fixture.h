// A manual document ready to save: movement types, a customer in the branch's state and one in
// another, a seller and a cash flow, and rows placed straight into the item list (the item
// dialog plays no part in the save). The clock is pinned.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "security/tests/listed_pending_items.h"
#include "shell/commands/command_registry.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::test {

// A test goes through document(), add() and save(): the form is opened and filled, the rows are
// placed and totalled, and the save is run on its own. To show that a refused save kept nothing,
// it compares footprint() before and after.
class ManualSaveTest : public InvoicingTest {
 protected:
  static constexpr const char* kConfirm = "Confirma lançamento do documento?";
  static constexpr const char* kDone =
      "Documento gerado com sucesso. Deseja efetuar novo lançamento?";
  static constexpr const char* kFailed = "Não foi possível efetuar a operação!";

  void SetUp() override {
    InvoicingTest::SetUp();
    // Follows the base SetUp because the pin also takes the session's connection. The stored year
    // and dates that the tests expect come from this moment.
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    // One type serves the whole fixture. It moves stock without allowing a negative balance,
    // generates titles, and has three CFOP codes, for the branch's state, another state and
    // abroad; the tests of stock, titles and CFOP depend on these.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_stat,"
        " moty_gera_nota, moty_inclusao_manual, moty_gera_dupl, moty_stock_negative,"
        " moty_cfop_code, moty_cfop_oust, moty_cfop_ouco, moty_cfop_desc) VALUES ('01VEND',"
        " 'VENDA MANUAL', 'S', 1, 0, 1, 1, 1, 0, '5102', '6102', '7102', 'VENDA')");
    // The first customer's billing address differs from the main one, so that the two can be told
    // apart in what is saved. The second customer is in RJ, outside the branch's state.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_adrr, cust_numb, cust_neib,"
        " cust_city, cust_coun, cust_stat, cust_bill_adrr, cust_bill_numb, cust_bill_neib,"
        " cust_bill_city, cust_bill_coun, cust_bill_stat, cust_docu_01, cust_is___ente,"
        " cust_status, cust_phon) VALUES ('01000001', '000001', 'Comercial Alfa', 'Rua A', '10',"
        " 'Centro', 'Campinas', 'BRASIL', 'SP', 'Rua B', '20', 'Vila', 'Campinas', 'BRASIL',"
        " 'SP', '11222333000181', 1, '2', '1933330000'), ('01000003', '000003', 'Carioca',"
        " 'Rua R', '3', 'Centro', 'Niterói', 'BRASIL', 'RJ', 'Rua R', '3', 'Centro', 'Niterói',"
        " 'BRASIL', 'RJ', '11222333000181', 1, '2', '')");
    // Country and states are added only where they are not there yet, so rows already seeded are
    // neither doubled nor changed.
    conn().execute_script(
        "INSERT INTO Country (coun_desc, coun_codigo_bacen) SELECT 'BRASIL', '1058' WHERE NOT"
        " EXISTS (SELECT 1 FROM Country WHERE coun_desc = 'BRASIL');"
        "INSERT INTO State_Province (stap_alia) SELECT s FROM (VALUES ('SP'), ('RJ')) v(s)"
        " WHERE NOT EXISTS (SELECT 1 FROM State_Province WHERE stap_alia = s);"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc) VALUES ('01001', 'RECEITAS');"
        "UPDATE Fiscal_Classification SET clas_faturamento = 1 WHERE clas_pkey = '5102';");
    setting("SELLER_CODFIN_EMISSAO", "EMIS");
    setting("ACCOUNT_DEFAULT", "01ACC");
    saved_pending_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    // Starts without any dialog hooks, so none that an earlier test installed takes part.
    manual::manual_document_dialogs() = {};
  }
  // The windows close while the clock and the database are still in place. The factory is put back
  // before the fixture goes, because the installed one points at its pending list.
  void TearDown() override {
    close_windows();
    clock.reset();
    security::set_pending_dialog_factory(std::move(saved_pending_));
    InvoicingTest::TearDown();
  }

  // An empty code clears the field, which the titles test uses to drop the instalment plan.
  static void lookup(ui::CodeDescription& field, const std::string& code) {
    field.SetCode(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  // The form from its menu command, with a sale to `customer`, kept by hand (no recalculation).
  frmManual_Document& document(const std::string& customer = "000001") {
    // The registry is needed just long enough to run the command. The form belongs to Forms(), so
    // the reference returned stays good until the form is unloaded.
    shell::CommandRegistry registry;
    manual::add_manual_document_commands(registry);
    (*registry.find("CALL_Fat_Inclusao_Manual"))();
    frmManual_Document& f = Forms().get<frmManual_Document>();
    fill(f, customer);
    return f;
  }
  // The stand-alone window with the same sale.
  frmManual_Document& standalone_window(const std::string& customer = "000001") {
    // The window's type derives from the manual document's, so the same filling works for both.
    frmManual_Document_MDIFree& f = open_manual_document_window();
    fill(f, customer);
    return f;
  }
  // Unloads both kinds whichever of them a test opened. Tests that save several documents unload
  // between passes to start from a fresh form.
  static void close_windows() {
    Forms().unload<frmManual_Document>();
    Forms().unload<frmManual_Document_MDIFree>();
  }
  // A sale to `customer` from warehouse "Principal", kept by hand, on an opened window.
  static void fill(frmManual_Document& f, const std::string& customer) {
    // Finds the type by the start of its text, not by a fixed position, so other types in the list
    // do not matter.
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
      if (f.cboTipoMovimento.List(i).rfind("VEND", 0) == 0) f.cboTipoMovimento.user_select(i);
    lookup(f.perCliente, customer);
    complete_header(f);
    // With recalculation off, the rows keep the values a test puts in them, such as an ICMS base
    // of 600.
    f.optRecalcular_Itens_NAO.SetValue(true);
  }
  // The warehouse "Principal", the first purpose, the seller and the cash-flow account.
  static void complete_header(frmManual_Document& f) {
    // Each tab is brought up before its controls are used, as a user would have to do.
    f.TabNota.user_select_tab(0);
    f.cboAlmoxarifado.user_select("Principal");
    f.TabNota.user_select_tab(5);
    f.cboFinalidade.user_select(0);
    f.TabNota.user_select_tab(0);
    // The codes are the ends of the seeded keys: 0000001 for seller 010010000001 and 001 for cash
    // flow 01001.
    lookup(f.perSeller, "0000001");
    lookup(f.perSellerEfet, "0000001");
    lookup(f.perFluxoCaixa, "001");
  }
  // Stock entered through the kardex, as the save's postings see it.
  void enter(const std::string& product, double quantity) {
    stock::StockMovement m;
    // Dated before the pinned 11 March, so the quantity is already in stock when a document is
    // saved.
    m.dData_Movimento = vb::DateTime::from_parts(2024, 1, 3, 9, 0, 0);
    m.sMovimentType = "ENTRA";
    m.sProd_Pkey = product;
    m.dQtdeRef = quantity;
    m.dCusto = vb::Currency::from_units(5);
    m.sAlmx_Pkey = kWarehouse;
    // A failed entry ends this helper and marks the test failed, but the calling test still goes
    // on.
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
  }
  // Status "4 - Impressa ou Autorizada" with a typed number, confirmed.
  void printed(frmManual_Document& f, const std::string& number) {
    // Queued before the status is selected, because the question is raised during that selection.
    host.answer(
        "Você escolheu o status \"Impressa ou Autorizada\" para um documento do tipo NF-e ou "
        "NFC-e. Confirma essa posição?",
        ui::vbYes);
    f.cboStatus.user_select(1);
    f.txtNumero.SetText(number);
  }
  static ItemRow row(const std::string& p, double qty, double price) {
    // The product key also serves as the code. The list price is the row's total, 10 x 100 = 1000
    // for example, and the row moves stock, so it takes part in the stock check and the postings.
    return manual::item_row({.product = p,
                             .code = p,
                             .description = "Produto " + p,
                             .unit = "UN",
                             .ncm = "",
                             .cfop = "5102",
                             .quantity = qty,
                             .unit_price = price,
                             .list_price = qty * price,
                             .moves_stock = true,
                             .remittance_item = "",
                             .pending = 0});
  }
  static void add(frmManual_Document& f, const std::vector<ItemRow>& rows) {
    for (const ItemRow& r : rows) f.add_item_row(r);
    // The totals are worked out once, after the last row, since rows placed directly did not go
    // through the item dialog.
    f.CalculaTotais(false);
  }
  // VoqSave alone, after the validation and the questions: the key, or empty when refused.
  static std::string save(frmManual_Document& f) {
    std::string key;
    // Whatever the save may have put into the key is dropped when it refuses, so a test can take
    // an empty text as a refusal.
    return f.VoqSave(key) ? key : std::string();
  }
  std::string footprint() {
    // Gives the row counts of documents, items, stock movements and titles as one text such as
    // "1/2/2/3", so a single comparison covers all four tables.
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out) || '/' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Item) || '/' || (SELECT count(*) FROM Kardex) || '/' ||"
        " (SELECT count(*) FROM Account_ToReceive)");
  }

  ui_test::TestHost host;
  // Optional because the pin can only be made in SetUp, once the session exists, and has to be
  // released in TearDown before the base ends.
  std::optional<voq::test::ClockPin> clock;
  std::vector<std::string> pending;
  PendingDialogFactory saved_pending_;
};

}  // namespace invoicing::test
