/*
 * Builds unsaved sale documents on the firm's entry form and reads back the seller split stored
 * for a budget. Set-up seeds the sellers, customer, movement types and order positions the helpers
 * refer to by code. A test normally takes a form from `ready`, adjusts it with the seller, issuer
 * and installment helpers, and saves it itself. The helpers act through the form's own controls,
 * so its handlers run as they would for a user, whereas `split_rows` bypasses the form and queries
 * the table.
 */
#pragma once

// The Quenda firm's entry form opened on its sellers, movement types and order positions, with
// the helpers that fill a document, its sellers, its issuer and its installments.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/interop/Cls_Interop.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "custom/quenda/quenda_order_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "custom/tests/quenda_entry_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/order_entry_commands.h"
#include "sales/tests/order_entry_fixture.h"
#include "shell/commands/command_registry.h"

namespace custom::test {

namespace qs = quenda::store;

class QuendaOrderEntryTest : public QuendaEntryTest {
 protected:
  void SetUp() override {
    QuendaEntryTest::SetUp();
    // Helpers pass short codes for these keys: "002" finds seller 01001002 and "777" finds
    // customer 01000777. ENCOMENDA is the only position seeded here as default.
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001002', 'VENDEDOR DOIS');"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000777', 'Emissora Ltda');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('010072', '0072', 'CONSIGNADO', 'S', 1,"
        " 1, 1, 0), ('010062', '0062', 'VENDA DIRETA', 'S', 1, 1, 1, 0);"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
        " ('SOP0000001', '001', 'PRONTA ENTREGA', 0), ('SOP0000002', '002', 'ENCOMENDA', 1),"
        " ('SOP0000003', '003', 'SERVIÇOS DE TERCEIROS', 0);");
  }

  // A new document of one line of P1 with the header filled; movement `movement` (its code).
  std::unique_ptr<frmPedVenda_Quenda> ready(long type, const std::string& movement = "VEND") {
    auto f = with_header(type, movement);
    // Two units at 100 give a total of 200, the figure tests rely on when they type installments
    // or expect a balance.
    add_line(*f, "P1", 2, 100);
    return f;
  }
  void seller2(frmPedVenda_Quenda& f, const std::string& code) {
    f.perSeller_2.SetCode(code);
    // Raised after the code is set, so the lookup works on the new code. An empty code takes the
    // same path, leaving seller 2 blank.
    f.perSeller_2.RaiseLookup(ui::kLookupCode);
  }
  // One issuer installment of `percent` of the commission, due in `days`, through the control.
  void add_installment(frmPedVenda_Quenda& f, int days, double percent) {
    // The amount stays zero; the percentage carries the share, so 40 and 60 together cover the
    // whole commission.
    double value = 0;
    f.Pagto_Terceiros().Adicionar_Registro(days, vb::DateTime::from_parts(2026, 1, 1, 0, 0, 0),
                                           value, percent, "");
  }
  void issuer(frmPedVenda_Quenda& f, const std::string& code, const std::string& percent) {
    f.perTerceiro_Emissor_Comissao.SetCode(code);
    f.perTerceiro_Emissor_Comissao.RaiseLookup(ui::kLookupCode);
    // Entered as typed text, so decimals use a comma, as in "12,5".
    f.txtTerceiro_Comissao.SetText(percent);
  }
  std::vector<std::string> split_rows(const std::string& budget) {
    std::vector<std::string> rows;
    // Sorting is on the joined text: by seller, then participation, so "01001001 0.2800 70.00"
    // precedes "01001001 0.6000 100.00". Equal rows are all kept, and a null in any column makes
    // the whole row's text null.
    db::Recordset rs = conn().open(
        "SELECT asobsl_sell_fkey || ' ' || round(asobsl_participacao_perc, 4)::text || ' ' ||"
        " round(asobsl_divisao_perc, 2)::text FROM QUENDA_Sell_Order_Budget_Seller"
        " WHERE asobsl_sebu_fkey = $1 ORDER BY 1",
        {db::Value(budget)});
    for (; !rs.EOF_(); rs.MoveNext()) rows.push_back(rs.Fields(0).Value().text_or_empty());
    return rows;
  }
};

}  // namespace custom::test
