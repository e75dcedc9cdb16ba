// The viewer's forced stock posting, its unlinking from the sales orders and its receivables
// commands, through the headless Host on saved documents.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/session/session_context.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Vencto_New.h"
#include "invoicing/tests/viewer_items_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;

constexpr const char* kConfirmPosting =
    "Confirma a movimentação de estoque dessa nota fiscal?\r\n\r\nATENÇÃO! Os itens serão "
    "movimentados utilizando o custo médio da data da movimentação.";
constexpr const char* kPosted =
    "Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos itens.";

// Fixture for stock posting: warehouse W1 holds 10 of P1 at 4.00, SV is a service, and D1 is an
// exit document dated after that entry. The unlinking tests build on it too.
class ViewerStockTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    // The types differ in what posting looks at: IN enters and OUT leaves stock, NOOUT is an exit
    // whose moty_movi_esto is 0, and ODD has a kind that is neither 'E' nor 'S', which makes its
    // posting fail.
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('IN', 'Compra', 'E', 1, 0), ('OUT', 'Venda', 'S', 1, 1),"
        " ('NOOUT', 'Remessa', 'S', 0, 1), ('ODD', 'Outro', 'X', 1, 1)");
    product("P1");
    product("SV", /*service=*/true);
    // 10 of P1 entered at 4.00 before the document's day.
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 1, 2, 9, 0, 0);
    m.sMovimentType = "IN";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = 10;
    m.dCusto = vb::Currency::from_units(4);
    m.sAlmx_Pkey = "W1";
    // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
    // without the opening stock.
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    // The entry above is the only one before this date, so the average cost of P1 on the
    // document's day is exactly 4.00.
    saved_document("D1", {{"fiou_moty_fkey", "OUT"},
                          {"fiou_date", "2024-03-10 09:00"},
                          {"fiou_docu_numb", "000123"}});
  }
  // Picks the warehouse in the warehouse dialog, or closes it.
  void pick(const std::string& warehouse) {
    // The warehouse is captured by value because the handler runs during a later click, when
    // pick() has already returned and its argument may be gone.
    host.on_modal<frmGeneric_Combo>([warehouse](frmGeneric_Combo& d) {
      EXPECT_EQ(d.Caption(), "Almoxarifado para Movimentação");
      if (warehouse.empty()) return d.cmdFechar.Click();
      // Keys are trimmed before comparing, so padding does not matter. If none matches, the
      // selection stays as the dialog set it and OK is still clicked.
      for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
        if (vb::Trim(ui::key_of(d.cboGeneric, i)) == warehouse) d.cboGeneric.SetListIndex(i);
      d.cmdOk.Click();
    });
  }
  // Lists the postings tied to D1 in posting order, as product, type, quantity and cost. The
  // opening entry of the fixture names no document and so does not appear.
  std::vector<std::string> kardex() {
    return column(
        "SELECT kard_prod_fkey || ' ' || kard_moty_fkey || ' ' || kard_qtde::numeric(19,2) || ' ' "
        "||"
        " kard_custo::numeric(19,2) FROM Kardex WHERE kard_fiou_fkey = 'D1' ORDER BY kard_orde");
  }
};

// Four items cover the cases of a forced posting: the document's own type, a type that normally
// moves no stock, an item already posted, and a service. Only the first two may reach the Kardex.
TEST_F(ViewerStockTest, PostsTheUnlinkedItemsInTheChosenWarehouseLeavingTheTypesAlone) {
  grant_function("PODE FORÇAR MOVIMENTAÇÃO DE ESTOQUE");
  saved_item("D1", "A", "P1", "3.456", "9", "1");                             // the document's type
  saved_item("D1", "B", "P1", "1", "9", "2", {{"fiot_moty_fkey", "NOOUT"}});  // moves no stock
  saved_item("D1", "C", "P1", "1", "9", "3", {{"fiot_kard_fkey", "55"}});     // posted before
  saved_item("D1", "S", "SV", "1", "9", "4");                                 // a service
  Form& f = open("D1");
  host.answer(kConfirmPosting, ui::vbYes);
  pick("W1");
  host.answer(kPosted, ui::vbOK);
  f.cmdForcarEstoque.Click();

  // Costed at the average cost of the day, the quantity cut to two decimals.
  EXPECT_EQ(kardex(), (std::vector<std::string>{"P1 OUT 3.45 4.00", "P1 NOOUT 1.00 4.00"}));
  // The items cost 9 on the document but were posted at 4.00. Each posted item now holds the key
  // of its posting, which keeps a second run from posting it again.
  EXPECT_NE(item_column("A", "fiot_kard_fkey"), "NULL");
  EXPECT_NE(item_column("B", "fiot_kard_fkey"), "NULL");
  // The old key 55 must survive. Replacing it would mean that C had left the stock twice.
  EXPECT_EQ(item_column("C", "fiot_kard_fkey"), "55");
  EXPECT_EQ(item_column("S", "fiot_kard_fkey"), "NULL");
  // B was posted although its type has the flag at 0. The flag must still be 0 afterwards, since
  // the type is shared by other documents.
  EXPECT_EQ(value("SELECT moty_movi_esto::text FROM Moviment_Type WHERE moty_pkey = 'NOOUT'"), "0");
  // 10 − 3.45 − 1.00 = 5.55. Neither C nor the service takes anything off.
  EXPECT_EQ(value("SELECT stoc_actu_qty::numeric(19,2)::text FROM Stock WHERE stoc_prod_fkey ="
                  " 'P1' AND stoc_almx_fkey = 'W1'"),
            "5.55");
  // Only the start and the closing bracket of the memo are compared, because what follows " às "
  // changes with each run.
  const std::string memo = "[Movimento efetuado manualmente via opção nos Detalhes da Nota por " +
                           Session().UserLogin + " às ";
  EXPECT_EQ(value("SELECT bool_and(starts_with(kard_memo, $1) AND right(kard_memo, 1) = ']')::text"
                  " FROM Kardex WHERE kard_fiou_fkey = 'D1'",
                  {db::Value(memo)}),
            "true");
}

// Posting is all or nothing: A could be posted alone, but B fails, so A must not stay posted
// either.
TEST_F(ViewerStockTest, AFailingItemPostsNothingAndIsReportedInsteadOfASuccess) {
  grant_function("PODE FORÇAR MOVIMENTAÇÃO DE ESTOQUE");
  saved_item("D1", "A", "P1", "2", "9", "1");
  // ODD makes this item fail. The bar code is set because the error text names an item by bar code
  // and product name.
  saved_item("D1", "B", "P1", "1", "9", "2",
             {{"fiot_moty_fkey", "ODD"}, {"fiot_prod_bar__code", "7891"}});
  Form& f = open("D1");
  host.answer(kConfirmPosting, ui::vbYes);
  pick("W1");
  // Only the failing item is listed, though A was not moved either.
  host.answer(
      "Ocorreu um erro durante tentativa de movimentar os itens abaixo; nenhum item foi "
      "movimentado:\r\n\r\n[7891]-[Produto P1]",
      ui::vbOK);
  f.cmdForcarEstoque.Click();
  EXPECT_TRUE(kardex().empty());
  // A key left on A would point to no posting, and the next run would skip the item as already
  // posted.
  EXPECT_EQ(item_column("A", "fiot_kard_fkey"), "NULL");
}

// Three checks stand before a posting, in this order: the right, the confirmation and the
// warehouse. Each click gets one step further, and none of them may post.
TEST_F(ViewerStockTest, PostingNeedsItsRightAndAWarehouse) {
  saved_item("D1", "A", "P1", "2", "9", "1");
  Form& f = open("D1");
  host.answer("Você não possui permissão para forçar a movimentação de estoque desta nota fiscal.",
              ui::vbOK);
  f.cmdForcarEstoque.Click();
  // The right is granted while the form is open, so it has to be looked up at the click and not at
  // loading.
  grant_function("PODE FORÇAR MOVIMENTAÇÃO DE ESTOQUE");
  // Answering No ends the command without another message, unlike closing the warehouse dialog
  // below.
  host.answer(kConfirmPosting, ui::vbNo);
  f.cmdForcarEstoque.Click();
  host.answer(kConfirmPosting, ui::vbYes);
  pick("");
  host.answer("Movimentação cancelada.", ui::vbOK);
  f.cmdForcarEstoque.Click();
  EXPECT_TRUE(kardex().empty());
}

TEST_F(ViewerStockTest, ReversingAnEntryListUndoesItsPostingsWithTheirLots) {
  // The list to be reversed is an entry, so the document gets an entry type in place of the
  // fixture's OUT.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'IN' WHERE fiou_pkey = 'D1'");
  stock::StockMovement m;
  m.dData_Movimento = vb::DateTime::from_parts(2024, 3, 10, 10, 0, 0);
  m.sMovimentType = "IN";
  m.sProd_Pkey = "P1";
  m.dQtdeRef = 4;
  m.dCusto = vb::Currency::from_units(4);
  m.sAlmx_Pkey = "W1";
  // The posting brings the stock from 10 to 14 and fills m.sKardPkey, which the rows below need
  // for their links.
  ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
  conn().execute(
      "INSERT INTO Romaneio_Entrada (rment_id, rment_fiou_fkey, rment_documento) VALUES"
      " (7, 'D1', '000123/1')");
  // This row links list 7 to its posting. The movement was made without naming D1, so the reversal
  // has to go through here to find what to undo.
  conn().execute(
      "INSERT INTO Romaneio_Entrada_Itens (rmeit_rment_id, rmeit_kard_fkey) VALUES (7, $1::bigint)",
      {db::Value(m.sKardPkey)});
  conn().execute(
      "INSERT INTO Kardex_Lote (klot_pkey, klot_kard_fkey, klot_prod_fkey, klot_lote_numero_fkey,"
      " klot_qtde, klot_tipo) VALUES ('K1', $1::bigint, 'P1', 'L1', 4, 'E')",
      {db::Value(m.sKardPkey)});
  Form& f = open("D1");
  // The test stops here if the list is empty, since Item(1) below, counted from 1, needs a row.
  ASSERT_EQ(f.lvwRomaneios.ItemCount(), 1);
  f.lvwRomaneios.SetSelectedItem(&f.lvwRomaneios.Item(1));
  host.answer("Você não possui permissão para estornar romaneios.", ui::vbOK);
  f.cmdOP_Romaneio_Estornar.Click();
  // Without the right the list stays and no confirmation is asked.
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Romaneio_Entrada"), "1");

  grant_function("PODE ESTORNAR ROMANEIO");
  host.answer(
      "Confirma estorno da entrada por romaneio?\r\n\r\nA operação será desfeita e não irá "
      "gerar registro de estorno na ficha kardex.",
      ui::vbYes);
  host.answer("Romaneio estornado com sucesso.", ui::vbOK);
  f.cmdOP_Romaneio_Estornar.Click();
  // The list, its items, the lots and the posting all go together. Any of them left behind would
  // refer to a row that no longer exists.
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Romaneio_Entrada"), "0");
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Romaneio_Entrada_Itens"), "0");
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Kardex_Lote"), "0");
  // The posting is deleted and not balanced by a counter-entry, as the confirmation text
  // announces.
  EXPECT_EQ(
      value("SELECT COUNT(*)::text FROM Kardex WHERE kard_pkey = $1", {db::Value(m.sKardPkey)}),
      "0");
  // The 4 that came in are taken off again: 14 − 4 = 10.00.
  EXPECT_EQ(value("SELECT stoc_actu_qty::numeric(19,2)::text FROM Stock WHERE stoc_prod_fkey ="
                  " 'P1' AND stoc_almx_fkey = 'W1'"),
            "10.00");
  EXPECT_EQ(f.lvwRomaneios.ItemCount(), 0);
}

// Adds sales order items to the stock fixture, to test what happens to them when the document is
// unlinked from its orders.
class ViewerUnlinkTest : public ViewerStockTest {
 protected:
  void SetUp() override {
    ViewerStockTest::SetUp();
    // Order items of this product get their invoiced quantity back but no stock reservation, as I5
    // shows below.
    product("01999999");
  }
  // An order item of `total`, `invoiced` of it on the document, linked with `linked`.
  void order_item(const std::string& key, const std::string& product, const char* length,
                  const char* width, const char* linked) {
    // All 10 are invoiced and none cancelled, so nothing is open at first. Whatever is open
    // afterwards comes from the unlinking.
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_almx_fkey,"
        " seli_comprimento, seli_largura, seli_qty_total, seli_qty_faturado, seli_qty_cancelado)"
        " VALUES ($1, 'PV1', $2, 'W1', $3::numeric, $4::numeric, 10, 10, 0)",
        {db::Value(key), db::Value(product), db::Value(length), db::Value(width)});
    // fise_qty is the measured quantity and seli_qty_faturado counts pieces. Going from one to the
    // other takes a division by length and width.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey,"
        " fise_seli_fkey, fise_qty) VALUES ('D1', 'PV1', $1, $2::numeric)",
        {db::Value(key), db::Value(linked)});
  }
  // Selecting one row is enough: the command releases the links of the whole document, not just
  // that of the selected row.
  void unlink(Form& f) {
    ui::ListItem& row = f.lvwDocumentos.Item(1);
    f.lvwDocumentos.SetSelectedItem(&row);
    f.tbrDoc.user_click("Desatrelar");
  }
  static constexpr const char* kConfirm =
      "Confirma operação para Desatrelar esta Nota Fiscal de seus Pedidos de Origem e reabri-los?";
};

TEST_F(ViewerUnlinkTest, GivesTheInvoicedQuantitiesBackAndReservesWhatIsOpenAgain) {
  conn().execute("INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('PV1', '555')");
  // A dimension of 0 is left out of the divisor, which also avoids a division by zero. The result
  // keeps two decimals.
  order_item("I1", "P1", "2.5", "1.2", "6");  // 6 ÷ (2.5 × 1.2) = 2
  order_item("I2", "P1", "2.5", "0", "6");    // 6 ÷ 2.5 = 2.4
  order_item("I3", "P1", "0", "0", "6");      // 6
  order_item("I4", "P1", "3", "0", "10");     // 10 ÷ 3 = 3.33
  order_item("I5", "01999999", "0", "0", "4");
  Form& f = open("D1");
  // Unlinking needs a release. Without it the command is refused, as the next test shows.
  grant = true;
  host.answer(kConfirm, ui::vbYes);
  host.answer("Nota Fiscal desatrelada e Pedido reaberto.", ui::vbOK);
  unlink(f);
  // Each item had 10 invoiced and loses its converted quantity: I1 has 10 − 2 = 8.00 and I4 has 10
  // − 3.33 = 6.67.
  EXPECT_EQ(column("SELECT seli_pkey || ' ' || seli_qty_faturado::numeric(19,2) FROM"
                   " Sell_Order_Iten ORDER BY seli_pkey"),
            (std::vector<std::string>{"I1 8.00", "I2 7.60", "I3 4.00", "I4 6.67", "I5 6.00"}));
  // The reservation equals the quantity given back, in pieces. I5 is missing because of its
  // product, although its 4 were given back above.
  EXPECT_EQ(column("SELECT stol_seli_fkey || ' ' || stol_qty::numeric(19,2) FROM Stock_Lock"
                   " ORDER BY stol_seli_fkey"),
            (std::vector<std::string>{"I1 2.00", "I2 2.40", "I3 6.00", "I4 3.33"}));
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Sell_Order"), "0");
  EXPECT_EQ(f.lvwDocumentos.ItemCount(), 0);
  EXPECT_EQ(pending.size(), 1u);
}

// Two ways to end without a reservation: the release is refused and nothing changes, or the type
// moves no stock and only the order is reopened.
TEST_F(ViewerUnlinkTest, ARefusalOrATypeThatMovesNoStockReservesNothing) {
  conn().execute("INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('PV1', '555')");
  order_item("I1", "P1", "0", "0", "6");
  Form& f = open("D1");
  host.answer(security::kReleaseRefusedText, ui::vbOK);
  unlink(f);
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Sell_Order"), "1");

  // The form is not opened again, so the command must read the movement type when it runs.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'NOOUT'");
  grant = true;
  host.answer(kConfirm, ui::vbYes);
  host.answer("Nota Fiscal desatrelada e Pedido reaberto.", ui::vbOK);
  unlink(f);
  // With both dimensions 0 the linked 6 counts as it is: 10 − 6 = 4.00. The order gets it back
  // whatever the type.
  EXPECT_EQ(value("SELECT seli_qty_faturado::numeric(19,2)::text FROM Sell_Order_Iten"), "4.00");
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Stock_Lock"), "0");
}

// Fixture with two titles of 50 on D1, T1 and T2, so that each test can see that the other title
// is left alone.
class ViewerReceivablesTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    saved_document("D1");
    // The key serves as the document number too. The casts give $1 one type in both places, which
    // PostgreSQL might otherwise not settle.
    for (const char* key : {"T1", "T2"})
      conn().execute(
          "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb, tore_valu)"
          " VALUES ($1::text, 'D1', $1::text, 50)",
          {db::Value(key)});
  }
  // Each call adds another movement under a new key, so calling it twice gives the title two.
  void movement(const std::string& title) {
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu)"
        " VALUES (NEWID(), $1, 50)",
        {db::Value(title)});
  }
  // The tab comes to the front before the row is chosen. Rows count from 0 here: 0 is T1 and 1 is
  // T2.
  void select(Form& f, int row) {
    f.tabNota.SetTab(Form::kTabCobranca);
    f.rptDuplicatas.user_select(f.rptDuplicatas.Rows().Row(row));
  }
  static constexpr const char* kConfirm =
      "Confirma a exclusão da duplicata selecionada?\r\n\r\nATENÇÃO:Operação Irreversível.";
};

TEST_F(ViewerReceivablesTest, DeletesATitleWithEverythingThatHangsOnIt) {
  // A single movement does not call for the special right. The next test has two and is refused.
  movement("T1");
  // T1 appears once as the old title and once as the new one, and both rows must go. The third
  // names only other titles and must stay.
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ('T1', 'T9'), ('T8', 'T1'), ('T2', 'T7')");
  Form& f = open("D1");
  f.cmdDup_Excluir.Click();  // nothing selected: nothing asked
  select(f, 0);
  host.answer(kConfirm, ui::vbYes);
  f.cmdDup_Excluir.Click();
  EXPECT_EQ(column("SELECT tore_pkey FROM Account_ToReceive"), (std::vector<std::string>{"T2"}));
  EXPECT_EQ(column("SELECT rere_old__tore_fkey FROM Account_ToReceive_Renegotiation"),
            (std::vector<std::string>{"T2"}));
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Account_ToReceive_Moviment"), "0");
  EXPECT_EQ(f.rptDuplicatas.Records().Count(), 1);
}

TEST_F(ViewerReceivablesTest, ASettledTitleIsDeletedOnlyWithTheRight) {
  movement("T1");
  // The second movement makes the difference: with one, the title could be deleted without the
  // right.
  movement("T1");
  Form& f = open("D1");
  select(f, 0);
  host.answer(
      "A duplicata selecionada já possui movimentação financeira. Somente um usuário com a "
      "permissão \"PODE EXCLUIR DUPLICATA BAIXADA\" pode excluí-la.",
      ui::vbOK);
  f.cmdDup_Excluir.Click();
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Account_ToReceive"), "2");
  // Granted with the form open and the row still selected, so the same click now gets as far as
  // the confirmation.
  grant_function("PODE EXCLUIR DUPLICATA BAIXADA");
  host.answer(kConfirm, ui::vbYes);
  f.cmdDup_Excluir.Click();
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Account_ToReceive"), "1");
}

TEST_F(ViewerReceivablesTest, TheDueDatesOpenOnTheSelectedTitle) {
  std::vector<std::string> opened;
  // The handler hides the dialog so that the modal call returns and the test can go on.
  host.on_modal<frm_ConsultaNotaFiscal_Vencto_New>([&](frm_ConsultaNotaFiscal_Vencto_New& d) {
    opened.push_back(d.Name());
    d.Hide();
  });
  Form& f = open("D1");
  select(f, 1);
  f.cmdDup_Vencimentos.Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"frm_ConsultaNotaFiscal_Vencto_New"}));
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6'");
  // A cancelled document still lets the details of its titles be seen but no longer lets them be
  // deleted. The buttons are set at loading, hence the second open.
  Form& g = open("D1");
  EXPECT_FALSE(g.cmdDup_Excluir.Enabled());
  EXPECT_TRUE(g.cmdDup_Detalhes.Enabled());
}

}  // namespace
}  // namespace invoicing::viewer::test
