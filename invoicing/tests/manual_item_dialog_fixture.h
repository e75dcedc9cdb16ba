// The fixture of the manual document's item dialog: the document opened from its menu under a
// sale to a customer of São Paulo with a warehouse chosen, products with prices and tax codes,
// the dialog installed into the document's hook; helpers that open the dialog from the add and
// change commands with a callback acting as the user, and read the rows the document lists.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {

class ManualItemDialogTest : public InvoicingTest {
 protected:
  using Dialog = frmManual_Document_Add;

  void SetUp() override {
    InvoicingTest::SetUp();
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_stat,"
        " moty_gera_nota, moty_inclusao_manual, moty_gera_dupl, moty_cfop_code) VALUES"
        " ('01VEND', 'VENDA MANUAL', 'S', 1, 0, 1, 1, 1, '5102'),"
        " ('01ENTR', 'ENTRADA MANUAL', 'E', 1, 0, 1, 1, 0, '1102')");
    conn().execute("UPDATE Moviment_Type SET moty_calc_icms = 1 WHERE moty_pkey LIKE '01%'");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_coun,"
        " cust_docu_01, cust_is___ente, cust_consumidor_final, cust_status, cust_lista_padrao)"
        " VALUES ('01000001', '000001', 'Comercial Alfa', 'SP', 'BRASIL', '11222333000181', 1,"
        " 0, '2', 0)");
    goods("01P5", "P5", "Parafuso", "73181500");
    manual::manual_document_dialogs() = {};
    manual::install_manual_item_dialog();
    saved_pending_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
  }
  void TearDown() override {
    Forms().unload<Dialog>();
    Forms().unload<frmManual_Document>();
    manual::manual_document_dialogs() = {};
    manual::item_dialog_services() = {};
    security::set_pending_dialog_factory(std::move(saved_pending_));
    clock.reset();
    InvoicingTest::TearDown();
  }

  // A goods product with ten list prices (10, 20, … 100), the codes of a taxed sale and its NCM.
  void goods(const std::string& key, const std::string& code, const std::string& desc,
             const std::string& ncm) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fal3_fkey,"
        " prod_service, prod_type, prod_sc_produto, prod_fisc_clas, prod_defa_tax1,"
        " prod_defa_tax1_base, prod_defa_tax2, prod_defa_tax3, Prod_Trib_Situ_A, Prod_Trib_Situ,"
        " prod_sell_price, prod_sell_pric2, prod_sell_pric3, prod_sell_pric4, prod_sell_pric5,"
        " prod_sell_pric6, prod_sell_pric7, prod_sell_pric8, prod_sell_pric9, prod_sell_pric10)"
        " VALUES ($1, $2, $3, 'UN', '01010101', 0, '1', 0, $4, 18, 100, 10, 0, '0', '00', 10, 20,"
        " 30, 40, 50, 60, 70, 80, 90, 100)",
        {db::Value(key), db::Value(code), db::Value(desc), db::Value(ncm)});
  }

  // The document opened from its menu: movement `type` (VEND, a sale; ENTR, an entry) to
  // customer 000001, warehouse Principal.
  frmManual_Document& document(const std::string& type = "VEND") {
    shell::CommandRegistry registry;
    manual::add_manual_document_commands(registry);
    (*registry.find("CALL_Fat_Inclusao_Manual"))();
    return header(Forms().get<frmManual_Document>(), type);
  }
  // The header of a document window chosen as document() chooses it.
  static frmManual_Document& header(frmManual_Document& f, const std::string& type = "VEND") {
    choose_type(f, type);
    f.perCliente.SetCode("000001");
    f.perCliente.RaiseLookup(ui::kLookupCode);
    f.cboAlmoxarifado.user_select("Principal");
    f.TabNota.user_select_tab(2);
    return f;
  }
  static void choose_type(frmManual_Document& f, const std::string& code) {
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
      if (f.cboTipoMovimento.List(i).rfind(code, 0) == 0) return f.cboTipoMovimento.user_select(i);
    FAIL() << "no movement type " << code;
  }

  // The add command with `act` as the user inside the dialog.
  void add(frmManual_Document& f, std::function<void(Dialog&)> act) {
    host.on_modal<Dialog>(std::move(act));
    f.cmdAdd_Item.user_click();
  }
  // The dialog filled with a product typed by its code.
  static void product(Dialog& d, const std::string& code) {
    d.perItem.SetCode(code);
    d.perItem.RaiseLookup(ui::kLookupCode);
  }
  // The codes of a valid item typed over what the fill proposed (the test database has no tax
  // rules to propose them).
  static void valid_codes(Dialog& d) {
    d.txtSit_Trib_A.SetText("0");
    d.txtSit_Trib.SetText("00");
    d.txtCSOSN.SetText("101");
    d.txtCST_IPI.SetText("50");
    d.txtCST_PIS.SetText("01");
    d.txtCST_Cofins.SetText("01");
  }
  // An item of the product saved through the dialog.
  void add_product(frmManual_Document& f, const std::string& code) {
    add(f, [&](Dialog& d) {
      product(d, code);
      valid_codes(d);
      d.cmdSalvar.user_click();
    });
  }

  static std::vector<std::string> column(frmManual_Document& f, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < f.rptItens.Rows().Count(); ++r)
      out.push_back(f.rptItens.Rows().Row(r).Record()->Item(c).Value().text_or_empty());
    return out;
  }

  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock;
  std::vector<std::string> pending;  // the faults the check listed
  PendingDialogFactory saved_pending_;
};

}  // namespace invoicing::test
