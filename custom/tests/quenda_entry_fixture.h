// The firm's entry form under test: the firm's database, its form installed as the entry form,
// and the test customer with the CRM profile the firm's checks ask for.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "sales/tests/order_entry_fixture.h"

namespace custom::test {

// The next generic search: `text` searched and the first row found chosen (none found: the
// search is closed without a choice); `found`, when given, gets how many rows it listed.
inline void choose_in_search(ui_test::TestHost& host, const std::string& text,
                             int* found = nullptr) {
  host.on_modal("frmSearch", [text, found](ui::Form& form) {
    auto& search = dynamic_cast<frmSearch&>(form);
    search.txtSearch.user_type(text);
    search.cmdLP_RefreshGrid.user_click();
    if (found != nullptr) *found = search.rptSearch.Rows().Count();
    if (search.rptSearch.Rows().Count() > 0)
      search.rptSearch.user_select(search.rptSearch.Rows().Row(0));
    search.cmdClose.user_click();
  });
}

// The sellers of `site` may be the second seller of the product line `line`; `seller` belongs
// to that branch through a user of its own.
inline void share_line(db::Connection& conn, long line, const std::string& site,
                       const std::string& seller) {
  conn.execute(
      "INSERT INTO QUENDA_Linha_Produto_Filial_Vendedor (alpfv_lnprd_id, alpfv_site) VALUES ($1,"
      " $2) ON CONFLICT DO NOTHING",
      {db::Value(line), db::Value(site)});
  conn.execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_empl_fkey, cuse_filial_default)"
      " VALUES ('U' || $1::text, $1::text, $1::text, $1::text, $2)",
      {db::Value(seller), db::Value(site)});
}

class QuendaEntryTest : public sales::test::OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().Database = "QUENDA_CAMBUI";
    install_quenda_order_entry();
    conn().execute(
        "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id,"
        " ccrmd_valor) VALUES (1, '01000001', 1, 'S')");
  }

  // A new document of `type` (a budget in its first position), not yet filled.
  static std::unique_ptr<frmPedVenda_Quenda> open_quenda(long type) {
    auto f = std::make_unique<frmPedVenda_Quenda>();
    f->SetTipoDocumento(type);
    if (type == 1) f->SetStatusOrcamento(1);
    return f;
  }
  // The movement type whose entry starts with `code` (its code or the start of its name).
  static void choose_movement(frmPedVenda_Quenda& f, const std::string& code) {
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i)
      if (vb::Left(f.cboTipoMovimento.List(i), 4) == code) f.cboTipoMovimento.SetListIndex(i);
  }
  // A new document with its header filled and movement `movement` chosen.
  std::unique_ptr<frmPedVenda_Quenda> with_header(long type, const std::string& movement) {
    auto f = open_quenda(type);
    fill_header(*f);
    choose_movement(*f, movement);
    return f;
  }
};

}  // namespace custom::test
