// The fixture of the invoicing run's tests: the sales order fixture's session, customers,
// products with stock and movement types, plus a branch in São Paulo, the CFOPs of a sale, a
// finance type for the titles' issue, and orders entered, saved and released for invoicing
// through the sales order object; readers of what a run left behind.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "invoicing/run/invoicing_run.h"
#include "invoicing/screens/run/run_dialogs_screen.h"
#include "sales/tests/sell_order_fixture.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::test {

struct Line {
  std::string product;
  double qty = 0;
  double price = 10;
};
struct Installment {
  int days = 0;
  double perc = 0;
};

class InvoicingTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    // The run's dialogs and its voucher step, as the program's start installs them.
    install_run_dialogs();
    Session().BranchState = "SP";
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_stat, site_city)"
        " VALUES ('01001', '01', '001', '001', 'SP', 'Campinas')"
        " ON CONFLICT (site_pkey) DO UPDATE SET site_stat = 'SP', site_site = '001'");
    conn().execute(
        "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES"
        " ('5102', '5102', 'Venda'), ('6102', '6102', 'Venda fora do estado')"
        " ON CONFLICT DO NOTHING");
    conn().execute("DELETE FROM Fiscal_Classification WHERE clas_pkey = '5999'");
    conn().execute(
        "UPDATE Moviment_Type SET moty_cfop_code = '5102', moty_cfop_oust = '6102',"
        " moty_cfop_ouco = '7102', moty_cfop_desc = 'VENDA DE MERCADORIA', moty_gera_dupl = 1"
        " WHERE moty_pkey = 'VENDA'");
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid)"
        " VALUES ('EMIS', 1, 1)");
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55') ON CONFLICT"
        " DO NOTHING");
    movement_type("ENTRA", /*moves_stock=*/true);
    conn().execute("UPDATE Moviment_Type SET moty_tipo = 'E' WHERE moty_pkey = 'ENTRA'");
    stocked_product("P1");
    stocked_product("P2");
  }

  // A product with 100 in the main warehouse at a cost of 5, entered through the kardex.
  void stocked_product(const std::string& key) {
    product(key, "0");
    // Taxed in full: the run refuses an item left without its ICMS code.
    conn().execute("UPDATE Product SET prod_trib_situ = '00' WHERE prod_pkey = $1",
                   {db::Value(key)});
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 1, 2, 9, 0, 0);
    m.sMovimentType = "ENTRA";
    m.sProd_Pkey = key;
    m.dQtdeRef = 100;
    m.dCusto = vb::Currency::from_units(5);
    m.sAlmx_Pkey = kWarehouse;
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
  }

  // An order of customer C1 under VENDA, saved and released in full.
  std::string released_order(const std::vector<Line>& lines,
                             const std::vector<Installment>& plan = {{30, 100}},
                             const std::string& customer = "C1") {
    auto o = order(customer, "VENDA");
    o->Seri = "1";
    o->Mofi_Fkey = "EMIS";
    int n = 0;
    for (const Line& l : lines) {
      auto i = line(l.product, l.qty);
      i->Unit_Pric = l.price;
      i->Orde = ++n;
      o->AddItem(i);
    }
    int sequ = 0;
    for (const Installment& p : plan) {
      auto a = std::make_shared<Cls_Sell_Account>();
      a->Sequ = ++sequ;
      a->Days = p.days;
      a->Perc = p.perc;
      a->ToDate = vb::DateTime::from_parts(2024, 4, 1);
      o->AddAccount(a);
    }
    EXPECT_TRUE(o->Save());
    release_all(o->Pkey);
    return o->Pkey;
  }
  void release_all(const std::string& key) {
    std::map<std::string, double> all;
    db::Recordset rs = conn().open(
        "SELECT seli_pkey, seli_qty FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1", {key});
    for (; !rs.EOF_(); rs.MoveNext()) {
      all[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().to_double();
    }
    sales::sell_order_services().release_form = [all](const std::string&) {
      return std::optional<std::map<std::string, double>>(all);
    };
    EXPECT_TRUE(Cls_Sell_Order().Liberate_Sell_Order(key));
  }

  // Runs the invoicing of the orders; the document key in `key`.
  bool invoice(const std::vector<std::string>& orders, std::string& key, bool grouping = true) {
    std::vector<std::string> requests;
    bool more = false;
    return run.Faturar(orders, key, grouping, requests, more);
  }

  // What the run leaves in the tables it writes, to compare before and after a failed run.
  std::string footprint() {
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out) || '/' ||"
        " (SELECT count(*) FROM Fiscal_Document_Out_Item) || '/' ||"
        " (SELECT count(*) FROM Fiscal_Document_Out_Sell_Order) || '/' ||"
        " (SELECT count(*) FROM Kardex) || '/' || (SELECT count(*) FROM Account_ToReceive) ||"
        " '/' || (SELECT count(*) FROM VOQ_CodeAllocation) || '/' ||"
        " (SELECT string_agg(trim_scale(stoc_actu_qty) || ':' || trim_scale(stoc_lock_qty), ','"
        " ORDER BY stoc_prod_fkey) FROM Stock) || '/' ||"
        " (SELECT string_agg(trim_scale(COALESCE(seli_qty_faturar, 0)) || ':' ||"
        " trim_scale(COALESCE(seli_qty_faturado, 0)), ',' ORDER BY seli_pkey) FROM"
        " Sell_Order_Iten)");
  }

  InvoicingRun run;
};

}  // namespace invoicing::test
