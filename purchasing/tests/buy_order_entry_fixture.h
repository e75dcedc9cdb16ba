#pragma once

// The purchase order entry form opened on a small register of suppliers, products and codes,
// with the helpers that type items and the header as a buyer would.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/unsaved_input.h"
#include "core/services/hook_registry.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_PV_Dependency.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_Preco.h"
#include "purchasing/screens/requisitions/frmRequisition_PC.h"
#include "purchasing/tests/buy_order_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace purchasing::test {

namespace c = request_col;
using Strings = std::vector<std::string>;

class BuyOrderEntryTest : public BuyOrderTest {
 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
    grant_form_rights({.menu = "MNU_COMPRAS_PEDIDOS", .form = "frmProduct_Request_Maintenance"});
    conn().execute(
        "UPDATE Distributor SET dist_status = '2', dist_carr_fkey = '010007',"
        " dist_tall_fkey = '01030', dist_tran_desc = 'fob' WHERE dist_pkey = '01000001'");
    conn().execute(
        "INSERT INTO Contact (cont_pkey, cont_tabl, cont_fkey, cont_desc) VALUES"
        " ('C1', 'Distributor', '01000001', 'MARIA DAS COMPRAS')");
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES"
        " ('010010000007', '0000007', 'BRUNO COMPRADOR')");
    conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = '010010000007'");
    conn().execute(
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc) VALUES ('010007', '0007',"
        " 'RODOVIA CARGAS')");
    conn().execute(
        "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc) VALUES ('01030', '030',"
        " '30 DIAS')");
    conn().execute(
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc) VALUES ('010010042',"
        " '0042', 'COMPRAS')");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_pedido_compra)"
        " VALUES ('010101', '0101', 'COMPRA', 1)");
    conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'CENTRAL')");
    conn().execute(
        "INSERT INTO Account (acco_pkey, acco_desc, acco_default) VALUES ('CC1', 'ADMINISTRATIVO',"
        " 1)");
    conn().execute(
        "UPDATE Site SET site_addr = 'RUA DAS FLORES', site_numb = '10', site_neib = 'CENTRO',"
        " site_city = 'CAMPINAS', site_coun = 'BRASIL', site_stat = 'SP', site_zip = '13010000'"
        " WHERE site_code = '001'");
    conn().execute("INSERT INTO Unit_Measure (unme_pkey, unme_only_int) VALUES ('PCI', 1)");
    for (const char* p : {"P1", "P2", "P3"})
      conn().execute(
          "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
          " prod_fisc_clas, prod_type) VALUES ($1, $2, $3, $4, 'UN', '73181500', '1')",
          {db::Value(p), db::Value(std::string("10") + p), db::Value(std::string("PARAFUSO ") + p),
           db::Value(std::string("PAR-") + p)});
    conn().execute("UPDATE Product SET prod_unit = 'PCI' WHERE prod_pkey = 'P3'");
  }
  void TearDown() override {
    Forms().unload<frmProduct_Request>();
    security::set_pending_dialog_factory(std::move(saved_));
    BuyOrderTest::TearDown();
  }

  frmProduct_Request& open_new() {
    frmProduct_Request& f = Forms().get<frmProduct_Request>();
    f.Load();
    f.VoqNew();
    f.Show();
    return f;
  }
  // Types one item into the entry fields and adds it.
  void type_item(frmProduct_Request& f, const char* code, double qty, double price, double ipi = 0,
                 double discount = 0, double st = 0) {
    f.tabPedido.SetTab(1);
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
    f.txtQty.SetValue(qty);
    f.txtUnit_Pric.SetValue(price);
    f.txtTax2.SetValue(ipi);
    f.txtDisc_Iten.SetValue(discount);
    f.txtST_Valor.SetValue(st);
    f.dtpEntregaItem.SetValue(vb::DateTime::from_parts(2024, 4, 1));
    f.cmdAdd_Item.user_click();
  }
  // Fills the header as a buyer would for a complete order.
  void fill_header(frmProduct_Request& f) {
    f.perFornecedor.SetCode("1");
    f.perFornecedor.RaiseLookup(ui::kLookupCode);
    f.perFluxoCaixa.SetCode("42");
    f.perFluxoCaixa.RaiseLookup(ui::kLookupCode);
    f.cboMoty.SetListIndex(0);
  }
  Strings expect_pending(const std::function<void()>& action) {
    Strings rows;
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.cmdSair.user_click();
    });
    action();
    return rows;
  }
  static std::string cell(frmProduct_Request& f, int row, int col) {
    return f.rptItens.Records().Record(row).Item(col).display_text();
  }
  // Saves with "Salvar e Manter": the saved message is answered.
  void save_and_keep(frmProduct_Request& f) {
    host.answer("Documento salvo.", ui::vbOK);
    f.cmdSave_Manter.user_click();
  }

  PendingDialogFactory saved_;
};

}  // namespace purchasing::test
