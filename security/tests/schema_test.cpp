// What a new database holds, and the refusals its keys give.
#include <gtest/gtest.h>

#include <string>

#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

class SecuritySchemaTest : public SecurityTest {};

TEST_F(SecuritySchemaTest, ANewDatabaseHasTheInternalUserWithoutAPasswordAndTheDirectives) {
  EXPECT_EQ(text("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = '0000000000'"), "SISTEMA");
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_pass IS NOT NULL"
                  " OR cuse_pass_qix IS NOT NULL OR cuse_alia IS NOT NULL"),
            0);
  // The product card adds three directives of its own, the service-order status change one, the
  // payable form's SISPAG bank data one, the fiscal series register one, the sales flow
  // screen's eight command locks (one was listed), the outgoing document viewer's three (NF-e
  // events, number change, items of a read-only document) and its item side's five (authorised
  // NF-e recalculation, unlinking, forced posting, settled receivable, loading-list reversal),
  // the sales orders' three (deleting an invoiced shipping list, changing balances, changing
  // the reservation warehouse), the inter-branch order screen's one, the service order
  // document's two (changing a stored completion date, deleting a photo), the kardex screen's
  // one (editing its rows, under the name of a directive every form shares), the title
  // console's movement lock, the technical sheet's three (changing a sheet, locking and
  // unlocking it) and the stock counts' and quarantine's five (posting, closing, zeroing,
  // releasing, reversing), the fiscal book's correction of an item and the sales centre's
  // print of the orders of a product, the Relato file's sending lock, the purchase order
  // console's seven button locks (names other forms share), the change of the NCMs left out of
  // the NCM summary, the purchase information centre's four tabs and the change of the
  // permitted posting period.
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Function_Security"), 116);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT fuse_function_name) FROM VOQ_Function_Security"), 103);
  for (const char* name :
       {"ALTERAR A LISTA DE PREÇO NA COTAÇÃO/PEDIDO DE VENDA",
        "IMPRIMIR GRAFICO DE FATURAMENTO GERAL", "IMPRIMIR GRÁFICO FATURAMENTO POR CLIENTE",
        "PERMITIR EDIÇÃO DIRETA NO GRID - SINTÉTICO", "REIMPRIMIR NOTA FISCAL"})
    EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Function_Security WHERE fuse_function_name = $1",
                    {db::Value(name)}),
              1)
        << name;
  // The keys come from the names, so every database gives a directive the same key.
  EXPECT_EQ(text("SELECT fuse_pkey FROM VOQ_Function_Security"
                 " WHERE fuse_function_name = 'GERAR REMESSA'"),
            text("SELECT upper(md5('VOQ_Function_Security:GERAR REMESSA')::uuid::text)"));
}

TEST_F(SecuritySchemaTest, KeysRefuseDuplicateLoginsStrayOwnersAndDeletesOfReferencedUsers) {
  add_user({.key = "#000000001", .alia = "ANA"});
  EXPECT_THROW(add_user({.key = "#000000002", .alia = "ana"}), db::Error);
  const std::string group = add_group("VENDAS");
  const std::string item = add_menu_item("frmCustomer");
  EXPECT_THROW(add_right("#000000001", false, item, "frmCustomer", "H");
               conn().execute("UPDATE VOQ_Rights SET voqr_cgrp_fkey = $1", {db::Value(group)}),
               db::Error);
  add_member(group, "#000000001");
  EXPECT_THROW(add_member(group, "#000000001"), db::Error);
  EXPECT_THROW(conn().execute("DELETE FROM VOQ_User WHERE cuse_pkey = '#000000001'"), db::Error);
  EXPECT_THROW(conn().execute("DELETE FROM VOQ_Groups"), db::Error);
}

}  // namespace
