// The fixture of the entry form's tests: a signed-in session at branch 001 with one series, a
// selling movement type, a customer with its delivery address, a seller, a cash-flow account,
// a 30/60/90 payment condition, a warehouse and products; the test Host; and a stand-in for the
// pending-authorisation dialog that records what it was asked and answers as told.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "security/pending/PendingDialog.h"

namespace sales::test {

// What the stand-in dialog was shown; it authorises when told to.
struct PendingLog {
  bool shown = false;
  bool authorise = false;
  std::vector<std::string> texts;
  std::vector<int> kinds;
};

class StandInPendingDialog : public PendingDialog {
 public:
  explicit StandInPendingDialog(PendingLog& log) : log_(log) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia& item) override {
    log_.texts.push_back(item.Descricao);
    log_.kinds.push_back(item.Especie);
  }
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override {
    log_.shown = true;
    authorised_ = log_.authorise;
  }
  bool Autorizado() const override { return authorised_; }
  void set_Autorizado(bool v) override { authorised_ = v; }
  std::string ValidateUserPkey() const override { return "0000000001"; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  PendingLog& log_;
  bool authorised_ = false;
};

class OrderEntryTest : public voq::test::SessionTest {
 protected:
  static constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    Session().UserLogin = "ANA";
    saved_factory_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<StandInPendingDialog>(pending); });
    conn().execute_script(
        "INSERT INTO Site (site_pkey, site_code, site_alia, site_stat, site_city)"
        " VALUES ('001', '001', 'MATRIZ', 'SP', 'Campinas');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)"
        " VALUES ('1', 'SERIE UM', 0, 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('01VEND', 'VEND', 'VENDA', 'S', 1, 1, 1, "
        "0);"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
        " cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat, cust_deli_coun)"
        " VALUES ('01000001', 'Cliente Um', '2', 'SP', 'BRASIL', 'Rua A', '10', 'Campinas', 'SP',"
        " 'BRASIL');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'VENDEDOR UM');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc, cafl_natu) VALUES ('01001100', 'RECEITAS',"
        " 'I');"
        "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day) VALUES"
        " ('01030', '30/60/90', 1);"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) VALUES ('D1', '01030', '1', 30, 33.3333), ('D2', '01030', '2', 60, 33.3333),"
        " ('D3', '01030', '3', 90, 33.3333);");
    conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ($1, 'Principal')",
                   {db::Value(kWarehouse)});
    product("P1", 100);
    product("P2", 50, 10);
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_factory_));
    SessionTest::TearDown();
  }

  void setting(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }
  void product(const std::string& code, double price, double ipi = 0) {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
        " prod_sell_price, prod_defa_tax2, prod_fal3_fkey, prod_type) VALUES ($1::text, $1::text,"
        " 'Produto ' || $1::text, 'UN', 0, $2, $3, '01010101', '1')",
        {db::Value(code), db::Value(price), db::Value(ipi)});
  }
  // A new form of the type, loaded.
  std::unique_ptr<frmPedVenda> open_form(long type) {
    auto f = std::make_unique<frmPedVenda>();
    f->SetTipoDocumento(type);
    if (type == 1) f->SetStatusOrcamento(1);
    return f;
  }
  // The entry form a command left open as a window beside the menu (the test fails when none).
  frmPedVenda& entry_window() {
    for (ui::Form* f : host.forms()) {
      if (auto* entry = dynamic_cast<frmPedVenda*>(f); entry != nullptr && entry->Visible())
        return *entry;
    }
    ADD_FAILURE() << "no entry window is open";
    throw std::logic_error("no entry window");
  }
  // Fills the header of a new document: customer, seller, condition (empty: custom plan),
  // freight mode and cash-flow account.
  void fill_header(frmPedVenda& f, const std::string& condition = "030") {
    f.VoqNew();
    f.perCustomer.SetCode("000001");
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    f.perSeller_1.SetCode("001");
    f.perSeller_1.RaiseLookup(ui::kLookupCode);
    f.perFluxoCaixa.SetCode("100");
    f.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
    f.cboTipoMovimento.SetListIndex(0);
    f.cboModalidade_Frete.SetListIndex(0);
    if (!condition.empty()) {
      f.perInstallmenting.SetCode(condition);
      f.perInstallmenting.RaiseLookup(ui::kLookupCode);
    }
  }
  // Adds a line through the item entry fields.
  void add_line(frmPedVenda& f, const std::string& code, double qty, double price) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
    f.txtQty.SetText(std::to_string(qty));
    f.txtProd_SellPrice.SetText(std::to_string(price));
    f.cmdAdicionar_Click();
  }
  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  ui_test::TestHost host;
  PendingLog pending;

 private:
  PendingDialogFactory saved_factory_;
};

}  // namespace sales::test
