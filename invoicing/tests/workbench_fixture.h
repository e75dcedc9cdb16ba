// The fixture of the invoicing workbench's tests: the invoicing run's registers plus a seller,
// the workbench's menu row and the user's rights on it, released orders and pending documents
// of every kind, and the workbench form opened through the headless Host.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/interop/mod_api.h"
#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "fiscal/nfe/transmitter_files.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"

namespace invoicing::test {

class WorkbenchTest : public InvoicingTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    conn().execute(
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('010010000001', ' Vera ', "
        "0)"
        " ON CONFLICT DO NOTHING");
    conn().execute("UPDATE Customer SET cust_alia = cust_desc, cust_code = cust_pkey");
    conn().execute("UPDATE Moviment_Type SET moty_venda = 1, moty_code = moty_pkey");
    grant_form_rights({.menu = "MNU_FAT_PRINT_NF", .form = "frmFaturamento"});
    // A customer the order checks let through.
    conn().execute_script(
        "UPDATE Customer SET cust_status = '2', cust_is___ente = '0',"
        " cust_docu_01 = '529.982.247-25', cust_coun = 'BRASIL', cust_city = 'Campinas',"
        " cust_stat = 'SP', cust_neib = 'Centro', cust_numb = '10' WHERE cust_pkey = 'C1';");
    if (scalar("SELECT 1 FROM Cities c JOIN State_Province p ON c.city_uf_ibge_code ="
               " p.stap_ibge_code WHERE c.city_desc = 'Campinas' AND p.stap_alia = 'SP'") ==
        "<none>") {
      conn().execute(
          "INSERT INTO Cities (city_ibge_code, city_desc, city_uf_ibge_code) SELECT '9999999',"
          " 'Campinas', stap_ibge_code FROM State_Province WHERE stap_alia = 'SP' LIMIT 1");
    }
  }
  void TearDown() override {
    Forms().unload<frmFaturamento>();
    InvoicingTest::TearDown();
  }

  frmFaturamento& open() {
    Forms().unload<frmFaturamento>();
    frmFaturamento& form = Forms().get<frmFaturamento>();
    form.Show();
    return form;
  }
  // A released order of C1 with the seller.
  std::string sold(const std::vector<Line>& lines, const std::string& customer = "C1") {
    const std::string key = released_order(lines, {{30, 100}}, customer);
    conn().execute("UPDATE Sell_Order SET vivi_sell_fkey = '010010000001' WHERE vivi_pkey = $1",
                   {db::Value(key)});
    return key;
  }
  // A pending outgoing document of the series `series` (model `model`).
  void document(const std::string& key, const std::string& series, const std::string& model,
                const std::string& stat = "2", const std::string& number = "") {
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo) VALUES ($1, $1, $2) ON"
        " CONFLICT (seri_pkey) DO UPDATE SET seri_modelo = excluded.seri_modelo, seri_name ="
        " excluded.seri_name",
        {db::Value(series), db::Value(model)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date, fiou_stat,"
        " fiou_valu, fiou_docu_numb, fiou_cust_fkey, fiou_cust_desc, fiou_sell_fkey,"
        " fiou_nfe_email, fiou_nfe_danfe) VALUES ($1, '001', $2, '2024-03-05 10:00', $3, 100,"
        " NULLIF($4, ''), 'C1', 'Cliente Um', '010010000001', 0, 0)",
        {db::Value(key), db::Value(series), db::Value(stat), db::Value(number)});
    conn().execute("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ($1)",
                   {db::Value(key)});
  }

  // A release request of the order's first item for `qty`, in situation `situation`.
  void request(long id, const std::string& order, double qty, int situation = 2) {
    conn().execute(
        "INSERT INTO Solicitacao_Liberacao (solbp_pkey, solbp_id, solbp_situacao, solbp_vivi_fkey)"
        " VALUES ('R' || $1::text, $1::bigint, $2::int, $3)",
        {db::Value(id), db::Value(situation), db::Value(order)});
    conn().execute(
        "INSERT INTO Solicitacao_Liberacao_Itens (solbi_solbp_fkey, solbi_seli_fkey, solbi_qtde)"
        " SELECT 'R' || $1::text, seli_pkey, $2::numeric FROM Sell_Order_Iten WHERE"
        " seli_vivi_fkey = $3 ORDER BY seli_orde LIMIT 1",
        {db::Value(id), db::Value(qty), db::Value(order)});
  }
  // The grid's record whose key is `key`; fails the test when there is none.
  ui::ReportRecord& row(frmFaturamento& form, const std::string& key) {
    ui::ReportRecords& records = form.rptFaturamento.Records();
    for (int i = 0; i < records.Count(); ++i)
      if (records.Record(i).Item(kColPkey).Value().text_or_empty() == key) return records.Record(i);
    ADD_FAILURE() << "no grid row " << key;
    return records.Add();
  }
  static std::string text(ui::ReportRecord& r, int column) { return r.Item(column).display_text(); }
  void select(frmFaturamento& form, const std::string& key) {
    form.rptFaturamento.user_select(*form.rptFaturamento.row_of(row(form, key)));
  }
  static ui::CommandBarControl& command(ui::CommandBars& bars, int id) {
    ui::CommandBarControl* c = bars.FindControl(0, id);
    if (c == nullptr) throw std::runtime_error("no command " + std::to_string(id));
    return *c;
  }
  static bool enabled(ui::CommandBars& bars, int id) { return command(bars, id).Enabled(); }
};

// The workbench with the companion simulator as the NF-e module and a UniNFE folder for branch
// 001, answering within two seconds.
class WorkbenchNfeTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    for (const char* v : {"COMPANION_SIM_MODE", "COMPANION_SIM_NFE", "COMPANION_SIM_SIT"})
      ::unsetenv(v);
    const std::filesystem::path sim = voq::test::connector_standin();
    ASSERT_TRUE(std::filesystem::exists(sim)) << "build companion_sim first: " << sim;
    Marn_Generic::SaveSetting("NFE_MODULE", "S", std::filesystem::canonical(sim).string(), "",
                              "VoqMarn");
    // The issuing branch's CNPJ, which the access key carries.
    conn().execute("UPDATE Site SET site_docu_01 = '11222333000181' WHERE site_code = '001'");
    root = std::filesystem::temp_directory_path() / ("workbench_nfe_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    folder = fiscal::nfe::TransmitterFolder{root / "uninfe_001"};
    folder.create(true);
    Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", folder.root.string(), "", "NFe", "", "001");
    Marn_Generic::SaveSetting("NFE_TRANSMISSOR", "S", "UNINFE", "", "NFe", "", "001");
    Marn_Generic::SaveSetting("ERP_FAT_UNINFE_SEND_TIME", "S", "2", "", "NFe");
    conn().execute("UPDATE Fiscal_Series SET seri_name = 'NF-e 1' WHERE seri_pkey = '1'");
    // What the NF-e layout asks of the issuing branch and the customer's address, so that the
    // document passes the schema check before it is sent.
    conn().execute_script(
        "UPDATE Site SET site_desc = 'MINHA EMPRESA LTDA', site_docu_01 = '11222333000181',"
        " site_docu_02 = '110042490114', site_addr = 'Rua das Flores', site_numb = '100',"
        " site_neib = 'Centro', site_city = 'São Paulo', site_zip = '01001-000'"
        " WHERE site_code = '001';"
        "UPDATE Customer SET cust_adrr = 'Rua do Cliente', cust_zip = '13010-000',"
        " cust_deli_adrr = 'Rua do Cliente', cust_deli_numb = '10', cust_deli_neib = 'Centro',"
        " cust_deli_city = 'Campinas', cust_deli_stat = 'SP', cust_deli_zip = '13010-000',"
        " cust_deli_coun = 'BRASIL' WHERE cust_pkey = 'C1';");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    WorkbenchTest::TearDown();
  }
  std::filesystem::path root;
  fiscal::nfe::TransmitterFolder folder{std::filesystem::path()};
};

}  // namespace invoicing::test
