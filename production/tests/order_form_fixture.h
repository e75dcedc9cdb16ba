// The production order form's fixture: the production fixture with production movement types
// and a work-in-process warehouse, products P (made of 2.5 Q) and Q, the form's user, and the
// steps a user takes on the form.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/orders/frmOP.h"
#include "production/tests/production_fixture.h"

namespace production::test {

class OrderFormTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    conn().execute_script(
        "UPDATE Moviment_Type SET moty_producao = 1 WHERE moty_pkey IN ('ENT', 'SAI');"
        "UPDATE Almoxarifados SET almx_wip = true WHERE almx_pkey = 'ALMX-WIP';"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000007', 'ANA',"
        " 'Ana Souza');");
    grant_form_rights(
        {.menu = "MNU_PRODUCAO_OP", .form = "frmOP_Maintenance", .user = "0000000007"});
    product("P");
    product("Q");
    sheet("P", {{"Q", 2.5}});
  }
  std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
    return out;
  }
  // A new order typed in completely (product P, 10 units, the fixture's types and warehouses).
  void type_new_order(frmOP& f, double qty = 10) {
    f.perProduto.SetCode("C-P");
    f.perProduto.RaiseLookup(ui::kLookupCode);
    f.txtQtde.SetValue(qty);
    f.cboCusto.SetListIndex(0);
    f.cboMoty_Entrada.SetListIndex(ui::find_key(f.cboMoty_Entrada, "ENT"));
    f.cboMoty_Saida.SetListIndex(ui::find_key(f.cboMoty_Saida, "SAI"));
    f.cboAlmo_Materia_Prima.SetListIndex(ui::find_key(f.cboAlmo_Materia_Prima, kMP));
    f.cboAlmo_Produto_Acabado.SetListIndex(ui::find_key(f.cboAlmo_Produto_Acabado, kPA));
    f.cboAlmo_WIP.SetListIndex(ui::find_key(f.cboAlmo_WIP, kWIP));
  }
  void open(frmOP& f, const std::string& order, bool updatable = true) {
    f.Load();
    f.CurrentKey(order);
    f.VoqLoad(updatable);
  }
  std::string programming(const std::string& order, double qty, const std::string& when,
                          int kind = 1) {
    return scalar(
        "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_regi_date,"
        " prom_tipo) VALUES ($1, $2, $3::timestamp, $4) RETURNING prom_pkey",
        {db::Value(order), db::Value(qty), db::Value(when), db::Value(kind)});
  }
  void edit_cell(frmOP& f, int row, int col, const std::string& text) {
    f.grdItens.SetRow(row);
    f.grdItens.SetCol(col);
    f.grdItens_DblClick();
    f.TxtCell.SetText(text);
    int enter = ui::vbKeyReturn;
    f.TxtCell_KeyPress(enter);
  }
  ui_test::TestHost host;
};

}  // namespace production::test
