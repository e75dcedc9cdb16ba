// The fixture of the item dialog's tests: a signed-in session, document "D1" (seller "V1",
// movement type "01VEND", customer "C1", delivery to SP) and product "P1" (code "789", NCM
// "84713012"), items and IBS/CBS rows written with the columns a test names, and the dialog
// opened as its callers open it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "stock/posting/stock_store.h"

namespace invoicing::test {

// Column names (the test's own) and values; "NULL" writes the null.
using Columns = std::vector<std::pair<std::string, std::string>>;

class ItemFixture : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    security::register_pending_dialog();
    stock::install_stock_services();
    // The product search lists products with their manufacturer and family chain, and keeps
    // the user's choices in a folder of this test's own.
    config_ =
        std::filesystem::temp_directory_path() / ("voq-item-dialog-" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    conn().execute(
        "INSERT INTO Factory VALUES ('F1', 'ACME');"
        "INSERT INTO FamilyL1 VALUES ('01', 'GERAL');"
        "INSERT INTO FamilyL2 VALUES ('0101', '01', 'INFORMATICA');"
        "INSERT INTO FamilyL3 VALUES ('01010101', '0101', 'NOTEBOOKS')");
    conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C1', 'Cliente')");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey) VALUES ('01VEND') ON CONFLICT DO NOTHING");
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_sell_fkey, fiou_moty_fkey,"
        " fiou_cust_fkey, fiou_deli_stat, fiou_deli_coun, fiou_site)"
        " VALUES ('D1', '1', 'V1', '01VEND', 'C1', 'SP', 'BRASIL', '001')");
    product("P1", "789", {});
  }

  void TearDown() override {
    std::filesystem::remove_all(config_);
    SessionTest::TearDown();
  }

  // Sets columns of the row found by its key column.
  void update(const std::string& table, const std::string& key_column, const std::string& key,
              const Columns& columns) {
    for (const auto& [column, value] : columns)
      conn().execute("UPDATE " + table + " SET " + column + " = $2 WHERE " + key_column + " = $1",
                     {db::Value(key), value == "NULL" ? db::Value::null() : db::Value(value)});
  }
  void product(const std::string& key, const std::string& code, const Columns& columns) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas,"
        " prod_alia, prod_buy__pric, prod_type, prod_fact_fkey, prod_fal3_fkey, prod_trib_situ_a,"
        " prod_trib_situ, prod_defa_tax1, prod_defa_tax1_base)"
        " VALUES ($1, $2::text, 'Notebook ' || $2::text, 'UN', '84713012', 'NB', 1234.5678, '2',"
        " 'F1', '01010101', '0', '00', 18, 100)",
        {db::Value(key), db::Value(code)});
    update("Product", "prod_pkey", key, columns);
  }
  // An item of D1 of product P1, with valid codes and unit, and the columns given.
  void item(const std::string& key, const Columns& columns = {}) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty,"
        " fiot_unit_pric, fiot_sell_fkey, fiot_prod_trib_situ_a, fiot_prod_trib_situ,"
        " fiot_cstp_fkey, fiot_cstc_fkey)"
        " VALUES ($1, 'D1', '007', 'P1', '789', 'Notebook', 'UN', 3, 50, 'V9', '0', '00', '01',"
        " '01')",
        {db::Value(key)});
    update("Fiscal_Document_Out_Item", "fiot_pkey", key, columns);
  }
  void ibscbs(const std::string& item_key, const Columns& columns) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id)"
        " SELECT fiot_id FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1",
        {db::Value(item_key)});
    for (const auto& [column, value] : columns)
      conn().execute("UPDATE Fiscal_Document_Out_Item_IBSCBS SET " + column +
                         " = $2 WHERE fiotic_fiot_id = (SELECT fiot_id FROM"
                         " Fiscal_Document_Out_Item WHERE fiot_pkey = $1)",
                     {db::Value(item_key), value == "NULL" ? db::Value::null() : db::Value(value)});
  }

  // A dialog as its callers make it: a fresh instance, loaded.
  frm_ConsultaNotaFiscal_Item& fresh() {
    Forms().unload<frm_ConsultaNotaFiscal_Item>();
    return Forms().get<frm_ConsultaNotaFiscal_Item>();
  }
  frm_ConsultaNotaFiscal_Item& open(const std::string& key) {
    frm_ConsultaNotaFiscal_Item& f = fresh();
    f.VoqLoad(key);
    return f;
  }

  // The product search of a new item, choosing the first product described so.
  void choose_product(frm_ConsultaNotaFiscal_Item& f, const std::string& text = "NOTEBOOK") {
    host.on_modal<frmSearch_Product>([text](frmSearch_Product& s) {
      s.txtBusca.user_focus();
      s.txtBusca.user_replace(text);
      s.user_key(ui::vbKeyReturn);
      ASSERT_GT(s.rptProdutos.Rows().Count(), 0);
      s.rptProdutos.user_double_click(s.rptProdutos.Rows().Row(0));
    });
    f.cmdF3.user_click();
  }

  // Brings the tab holding the control to the front, as the user does before touching it.
  static void reach(frm_ConsultaNotaFiscal_Item& f, ui::Control& control) {
    for (ui::Control* c = &control; c != nullptr; c = c->Container())
      if (c->Container() == &f.TabControl1) f.TabControl1.user_select_tab(c->ContainerPage());
  }
  // The user chooses the entry of that code (the empty one for "").
  static void pick(frm_ConsultaNotaFiscal_Item& f, ui::ComboBox& list, const std::string& code) {
    reach(f, list);
    list.user_select(entry_of(list, code));
  }

  static void type_ncm(frm_ConsultaNotaFiscal_Item& f, const std::string& digits) {
    f.mskClass_Fiscal.user_focus();
    f.mskClass_Fiscal.user_clear();
    f.mskClass_Fiscal.user_type(digits);
  }

  // The index of the entry of that code; -1 when none.
  static int entry_of(const ui::ComboBox& list, const std::string& code) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (code_of_entry(list, i) == code) return i;
    return -1;
  }
  static std::string code_of_entry(const ui::ComboBox& list, int i) {
    return vb::Trim(vb::Right(list.List(i), 10));
  }

  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_()                        ? "<none>"
           : rs.Fields(0).Value().is_null() ? "NULL"
                                            : rs.Fields(0).Value().text_or_empty();
  }

  ui_test::TestHost host;

 private:
  std::filesystem::path config_;
};

}  // namespace invoicing::test
