// The fixture of the kardex screen's tests: a signed-in session with two warehouses, entry and
// exit movement types, a product with its code, rows posted through the stock engine, and the
// screen opened on the product.
#pragma once

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_record.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/datetime.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/kardex/frmKardex.h"

namespace stock::test {

class KardexTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_terceiros) VALUES"
        " ('W1', 'Principal', false), ('W2', 'Filial', false);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative, moty_producao) VALUES"
        " ('010001', '0001', 'Compra', 'E', 1, 1, 0), ('010002', '0002', 'Venda', 'S', 1, 1, 0);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_localizacao)"
        " VALUES ('P1', '789001', 'Parafuso', 'UN', 'A-01')");
  }
  void TearDown() override {
    if (frmKardex* f = Forms().find<frmKardex>()) f->Unload();
    SessionTest::TearDown();
  }

  static vb::DateTime at(int day, int hour = 10) {
    return vb::DateTime::from_parts(2026, 3, day, hour, 0, 0);
  }
  // Posts through the stock engine; returns the kardex key.
  std::string post(const std::string& type, double qty, vb::DateTime when,
                   const std::string& warehouse = "W1") {
    StockMovement m;
    m.dData_Movimento = when;
    m.sMovimentType = type;
    m.sProd_Pkey = "P1";
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse("2.5");
    m.sAlmx_Pkey = warehouse;
    EXPECT_TRUE(Cls_Stock().Make_Moviment_New(m));
    return m.sKardPkey;
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }

  // The screen, loaded, with the product typed in and the warehouse chosen.
  frmKardex& open(const std::string& warehouse_text = "Principal") {
    frmKardex& f = Forms().get<frmKardex>();
    f.Show();
    f.cboAlmoxarifado.user_select(warehouse_text);
    f.perProduct.SetCode("789001");
    f.perProduct.RaiseLookup(ui::kLookupCode);
    f.cmdRefreshGrid_Click();
    return f;
  }
  // Row r's shown texts of the cells, joined by "|".
  static std::string shown(const ui::ReportRecord& record, std::initializer_list<int> cells) {
    std::string out;
    for (int c : cells) out += (out.empty() ? "" : "|") + record.Item(c).display_text();
    return out;
  }

  ui_test::TestHost host;
};

}  // namespace stock::test
