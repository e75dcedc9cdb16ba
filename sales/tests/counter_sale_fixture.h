// The fixture of the counter-sale tests: a signed-in seller at branch 001 (its default
// warehouse), one series, a counter movement type that moves stock and forbids negative stock,
// the consumer customer and another one, a 30/60/90 condition with a price increase, products
// of a manufacturer with prices and stock, the counter prefixes, the real pending-authorisation
// dialog and the test Host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace sales::test {

class CounterSaleTest : public voq::test::SessionTest {
 protected:
  static constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";
  using Form = counter_sale::frmPedVenda_Balcao;
  using Closing = counter_sale::frmPedVenda_Balcao_Fechamento;

  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    Session().UserLogin = "ANA";
    Session().EmployeeKey = "01001001";
    security::register_pending_dialog();
    // Both clocks held mid-morning of an ordinary day: no test depends on the hour or the day.
    clock = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 10, 10, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ($1, 'Principal')",
                   {db::Value(kWarehouse)});
    conn().execute_script(
        "UPDATE Site SET site_almx_padrao = '" + std::string(kWarehouse) +
        "', site_stat = 'SP' WHERE site_code = '001';"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)"
        " VALUES ('1', 'SERIE UM', 0, 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto, moty_stock_negative, moty_balcao) VALUES"
        " ('01VEND', 'VEND', 'VENDA BALCAO', 'S', 1, 1, 1, 1, 0, 1);"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
        " cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat, cust_deli_coun) VALUES"
        " ('01000000', 'CONSUMIDOR', '2', 'SP', 'BRASIL', 'Rua A', '1', 'Campinas', 'SP',"
        " 'BRASIL'),"
        " ('01000001', 'Cliente Um', '2', 'SP', 'BRASIL', 'Rua B', '2', 'Campinas', 'SP',"
        " 'BRASIL');"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_free_balcao, sell_balcao_venda_livre)"
        " VALUES ('01001001', 'VENDEDOR UM', 1, 1);"
        "UPDATE VOQ_User SET cuse_empl_fkey = '01001001', cuse_filial_default = '001'"
        " WHERE cuse_pkey = '0000000001';"
        "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day,"
        " tall_acrescimo_preco_perc) VALUES ('01030', '30/60/90', 1, 5);"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) VALUES ('D1', '01030', '1', 30, 33.3333), ('D2', '01030', '2', 60, 33.3333),"
        " ('D3', '01030', '3', 90, 33.3333);"
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'FABRICANTE');");
    setting("ERP_FL_PREFIXO_DOC_PV", "PVB");
    setting("ERP_FL_PREFIXO_DOC_ORC", "ORB");
    setting("ERP_FL_SERIE_DEFAULT", "1");
    // The counter sells to the consumer customer.
    setting("ERP_FL_CUST_CONSUMIDOR", "1");
  }

  void setting(const std::string& key, const std::string& value, const std::string& site = "") {
    conn().execute(
        "DELETE FROM VOQ_Setting WHERE upper(sett_pkey::text) = upper($1) AND"
        " btrim(coalesce(sett_site::text, '')) = $2",
        {db::Value(key), db::Value(site)});
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ($1, $2, NULLIF($3, ''))",
        {db::Value(key), db::Value(value), db::Value(site)});
  }
  // A product of the manufacturer with its list 1 and 2 prices and its free stock.
  void product(const std::string& code, double list1, double list2 = 0, double stock = 100,
               bool service = false) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
        " prod_sell_price, prod_sell_pric2, prod_fact_fkey, prod_fal3_fkey, prod_type,"
        " prod_defa_tax1, prod_defa_tax1_base) VALUES ($1::text, $1::text, 'Produto ' ||"
        " $1::text, 'UN', $4::int, $2, $3, 'F1', '01010101', '1', 18, 100)",
        {db::Value(code), db::Value(list1), db::Value(list2), db::Value(service ? 1 : 0)});
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) VALUES ($1, $2, '0', $3::numeric, 0)",
        {db::Value(code), db::Value(kWarehouse), db::Value(stock)});
  }
  // The counter, open in its free position.
  Form& open() {
    Form& f = Forms().renew<Form>();
    f.Show();
    return f;
  }
  // Reads the product into the editor, with the quantity and (when given) the unit price.
  void key_item(Form& f, const std::string& code, const std::string& qty,
                const std::string& unit = {}) {
    f.perDET_Produto.SetCode(code);
    f.perDET_Produto.RaiseLookup(ui::kLookupCode);
    f.txtDET_Qtde.SetText(qty);
    if (!unit.empty()) {
      f.txtDET_Unitario.SetText(unit);
      f.Calcular_Preco_Item(f.perDET_Produto.Key(), f.customer_key(), Form::PriceSource::Unit);
    }
  }
  void add_item(Form& f, const std::string& code, const std::string& qty,
                const std::string& unit = {}) {
    key_item(f, code, qty, unit);
    f.cmdDET_Adicionar_Click();
  }
  // What the pending-authorisation dialog listed (it is closed without a release).
  std::vector<std::string>& watch_pendencies() {
    host.on_modal<frmSecurity_Pendencias>([this](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        pendencies.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.Hide();
    });
    return pendencies;
  }
  // The maintenance list: how many documents it lists, the text a cell shows (rows from 0, as
  // listed) and the choice of a row, as the user clicks it.
  static int list_count(Form& f) { return f.rptPedidos.Records().Count(); }
  static std::string list_text(Form& f, int row, int item) {
    return f.rptPedidos.Records().Record(row).Item(item).display_text();
  }
  static void select_row(Form& f, int row) {
    if (f.tabBalcao.Tab() != Form::kManutencao) f.tabBalcao.SetTab(Form::kManutencao);
    f.rptPedidos.user_select(f.rptPedidos.Rows().Row(row));
  }
  // A command of the maintenance position's bar, as the user clicks it.
  static void run_command(Form& f, int id) {
    if (f.tabBalcao.Tab() != Form::kManutencao) f.tabBalcao.SetTab(Form::kManutencao);
    f.CommandBars.user_execute(id);
  }
  // Confirms the closing dialog with its save button.
  void close_with_save() {
    host.on_modal<Closing>([](Closing& d) { d.cmdSalvar_Click(); });
  }
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  void TearDown() override {
    clock.reset();
    SessionTest::TearDown();
  }

  std::unique_ptr<voq::test::ClockPin> clock;
  ui_test::TestHost host;
  std::vector<std::string> pendencies;
};

}  // namespace sales::test
