// The firm's item grid: which cells open for editing, its checks of the delivery term, the
// customer's order and item number, and a stored line kept through every edit, so that the
// save updates it and what hangs on it stays, also while another workstation bills it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmMemo.h"
#include "core/session/session_context.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "custom/tests/quenda_entry_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace custom {
namespace {

using namespace sales::order_entry::cells;
using sales::item_col;

class QuendaGridEditTest : public test::QuendaEntryTest {
 protected:
  void SetUp() override {
    QuendaEntryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('010072', '0072', 'CONSIGNADO', 'S', 1,"
        " 1, 1, 0);"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
        " ('SOP0000001', '001', 'PRONTA ENTREGA', 0), ('SOP0000002', '002', 'ENCOMENDA', 1);"
        "UPDATE Product SET prod_fal3_fkey = '01020202' WHERE prod_pkey = 'P2';");
  }
  // A new document without lines, shown on its items page.
  std::unique_ptr<frmPedVenda_Quenda> blank(long type, const std::string& movement = "VEND") {
    auto f = with_header(type, movement);
    f->Show();
    f->tabPedido_Orcamento.SetTab(1);
    return f;
  }
  // A new document with one line of 2 × P2, at 50 (or at the price the entry proposes).
  std::unique_ptr<frmPedVenda_Quenda> with_line(long type, const std::string& movement = "VEND",
                                                bool typed_price = true) {
    auto f = blank(type, movement);
    if (typed_price) {
      add_line(*f, "P2", 2, 50);
    } else {
      f->perProduto.SetCode("P2");
      f->perProduto.RaiseLookup(ui::kLookupCode);
      f->txtQty.SetText("2");
      f->cmdAdicionar_Click();
    }
    return f;
  }
  // The document saved, and opened again in a form of its own.
  std::unique_ptr<frmPedVenda_Quenda> saved_and_reopened(frmPedVenda_Quenda& f) {
    f.cmdSave_Click();
    EXPECT_FALSE(f.CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
    auto again = std::make_unique<frmPedVenda_Quenda>();
    again->SetTipoDocumento(f.TipoDocumento());
    again->VoqLoad(f.CurrentKey());
    again->Show();
    again->tabPedido_Orcamento.SetTab(1);
    return again;
  }
  static ui::ReportRecord& line(frmPedVenda_Quenda& f) { return f.rptItens.Records().Record(0); }
  static bool edit(frmPedVenda_Quenda& f, int col, const std::string& typed) {
    return f.rptItens.user_edit(f.rptItens.Rows().Row(0), *f.rptItens.Columns().Find(col),
                                vb::Variant(typed));
  }
  static bool editable(frmPedVenda_Quenda& f, int col) {
    return f.rptItens.Columns().Find(col)->Editable();
  }
  void edit_notes(frmPedVenda_Quenda& f, int col, const std::string& typed) {
    host.on_modal<frmMemo>([typed](frmMemo& memo) {
      memo.txtMemo.SetText(typed);
      memo.cmdSave.user_click();
    });
    EXPECT_FALSE(edit(f, col, ""));  // the dialog, never the cell editor
  }
};

// Only the firm's cells open, whatever the settings of the standard grid say; the description
// only in an order, and no unit price in a consignment.
TEST_F(QuendaGridEditTest, TheFirmsCellsOpenForEditing) {
  for (const char* what : {"PRECO_LISTA", "DESCONTO", "UNITARIO"})
    setting(std::string("ERP_VIVI_GRID_EDITAR_") + what, "0");
  setting("ERP_SEBU_GRID_EDITAR_PRECO_LISTA", "1");
  setting("SEBU_EDIT_PROD_DESC", "1");
  const int open[] = {item_col::Desconto,   item_col::Unitario, item_col::Entrega,
                      item_col::PedCliente, item_col::ItemPC,   item_col::Memo,
                      item_col::DescTecnica};
  const int closed[] = {item_col::Qtde,    item_col::PrecoLista, item_col::MemoEmbalagem,
                        item_col::Projeto, item_col::SubTotal,   item_col::Joke01};
  for (long type : {1L, 2L}) {
    auto f = with_line(type);
    for (int col : open) EXPECT_TRUE(editable(*f, col)) << type << " " << col;
    for (int col : closed) EXPECT_FALSE(editable(*f, col)) << type << " " << col;
    EXPECT_EQ(editable(*f, item_col::Produto), type == 2);
    EXPECT_FALSE(f->rptItens.Columns().Find(item_col::MemoEmbalagem)->Visible());
    EXPECT_EQ(f->rptItens.Columns().Find(item_col::Desconto)->Caption(), "% Desconto");
    const ui::ReportColumns& columns = f->rptItens.Columns();
    EXPECT_EQ(columns.Column(12).Caption() + "|" + columns.Column(13).Caption() + "|" +
                  columns.Column(14).Caption() + "|" + columns.Column(15).Caption(),
              "Linha|Vendedor 2|%Part V2|%ICMS");
    EXPECT_EQ(columns.Column(13).Visible(), type == 1);
  }
  auto consignment = with_line(2, "0072");
  const double unit = number(line(*consignment), item_col::Unitario);
  host.clear_dialogs();
  EXPECT_FALSE(edit(*consignment, item_col::Unitario, "10"));
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(number(line(*consignment), item_col::Unitario), unit);
}

struct Typed {
  long type;
  int column;
  const char* typed;
  const char* refusal;  // the message, or nullptr when accepted
  const char* stored;   // the cell's text afterwards
};

// The firm's checks: whole days up to 32000 in a budget, a date in an order, the customer's
// order number cut to 20 characters, the item number's whole part up to 999.
TEST_F(QuendaGridEditTest, TypedValuesAreCheckedAndStoredByTheFirmsRules) {
  const std::string order_number(30, 'A');
  const Typed cases[] = {
      {1, item_col::Entrega, "32000", nullptr, "32000"},
      {1, item_col::Entrega, "5,9", nullptr, "5"},
      {1, item_col::Entrega, "32001", "Número de dias inválido.", "5"},
      {1, item_col::Entrega, "cedo", "Número de dias inválido.", "5"},
      {1, item_col::Entrega, "-3", "Número de dias inválido.", "5"},
      {2, item_col::Entrega, "31/02/2025", "Data inválida", nullptr},
      {2, item_col::Entrega, "1/2/2025", nullptr, "01/02/2025"},
      {1, item_col::PedCliente, "  PC 123  ", nullptr, "PC 123"},
      {2, item_col::PedCliente, order_number.c_str(), nullptr, "AAAAAAAAAAAAAAAAAAAA"},
      {2, item_col::ItemPC, "12,7", nullptr, "12"},
      {2, item_col::ItemPC, "sem número", nullptr, "0"},
      {2, item_col::ItemPC, "999", nullptr, "999"},
      {2, item_col::ItemPC, "1000", "N° Item PC inválido.", "999"},
  };
  auto budget = with_line(1);
  auto order = with_line(2);
  for (const Typed& c : cases) {
    frmPedVenda_Quenda& f = c.type == 1 ? *budget : *order;
    const std::string before = line(f).Item(c.column).Caption();
    host.clear_dialogs();
    if (c.refusal != nullptr) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(edit(f, c.column, c.typed), c.refusal == nullptr) << c.typed;
    EXPECT_EQ(host.dialogs().size(), c.refusal == nullptr ? 0u : 1u) << c.typed;
    EXPECT_EQ(line(f).Item(c.column).Caption(), c.stored == nullptr ? before : c.stored) << c.typed;
  }
}

// Every edit of a stored order line keeps the line: the save updates it (texts, delivery,
// customer order and description typed, though the firm's database otherwise keeps the
// register's description), and what hangs on it stays.
TEST_F(QuendaGridEditTest, EditsOfAStoredOrderLineUpdateItInPlace) {
  auto first = with_line(2);
  auto f = saved_and_reopened(*first);
  const std::string key = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  conn().execute("INSERT INTO Sell_Order_Label (solb_seli_fkey) VALUES ($1)", {db::Value(key)});
  edit_notes(*f, item_col::Memo, "entregar pela manhã");
  edit_notes(*f, item_col::DescTecnica, "aço inox 304");
  EXPECT_TRUE(edit(*f, item_col::PedCliente, "PC-77"));
  EXPECT_TRUE(edit(*f, item_col::ItemPC, "3"));
  EXPECT_TRUE(edit(*f, item_col::Entrega, "15/03/2027"));
  // Not a made-to-order product: its editing is refused, the typed description stays.
  setting("QUENDA_NOVO_F6", "1");
  host.answer("Somente produtos de encomenda podem ser editados.", ui::vbOK);
  EXPECT_TRUE(edit(*f, item_col::Produto, "Produto P2 sob medida"));
  EXPECT_EQ(text(line(*f), item_col::ItemKey), key);
  f->cmdSave_Click();
  EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Sell_Order_Iten) || ' ' || seli_pkey || ' | '"
                   " || seli_memo || ' | ' || seli_prod_desc_tecn || ' | ' || seli_cust_invo ||"
                   " ' | ' || seli_num_item_pc || ' | ' || to_char(seli_deli_date, 'DD/MM/YYYY')"
                   " || ' | ' || seli_prod_desc FROM Sell_Order_Iten"),
            "1 " + key +
                " | entregar pela manhã | aço inox 304 | PC-77 | 3 | 15/03/2027 | Produto P2 sob"
                " medida");
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Sell_Order_Label WHERE solb_seli_fkey = $1", {db::Value(key)}),
      "1");
}

// A budget line edited keeps what was already turned into orders.
TEST_F(QuendaGridEditTest, EditsOfAStoredBudgetLineKeepItsConvertedQuantity) {
  auto first = with_line(1);
  first->cmdSave_Click();
  ASSERT_FALSE(first->CurrentKey().empty());
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted = 1");
  auto f = std::make_unique<frmPedVenda_Quenda>();
  f->SetTipoDocumento(1);
  f->VoqLoad(first->CurrentKey());
  f->Show();
  f->tabPedido_Orcamento.SetTab(1);
  const std::string key = text(line(*f), item_col::ItemKey);
  EXPECT_TRUE(edit(*f, item_col::Entrega, "20"));
  edit_notes(*f, item_col::Memo, "cor azul");
  f->cmdSave_Click();
  EXPECT_EQ(scalar("SELECT sebi_pkey || ' ' || sebi_deli_days || ' ' || sebi_memo || ' ' ||"
                   " sebi_qty_converted::float8 FROM Sell_Order_Budget_Iten"),
            key + " 20 cor azul 1");
}

// One workstation edits a line's notes and saves while another bills part of it and labels it:
// whichever commits first, the line keeps its key, its billed quantity and its label.
TEST_F(QuendaGridEditTest, TwoWorkstationsEditingAndBillingALineKeepBoth) {
  auto first = with_line(2);
  first->cmdSave_Click();
  const std::string order = first->CurrentKey();
  ASSERT_FALSE(order.empty());
  const std::string key = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        if (i == 1) {
          together();
          Session().Connection().execute(
              "UPDATE Sell_Order_Iten SET seli_qty_faturado = 1 WHERE seli_pkey = $1",
              {db::Value(key)});
          Session().Connection().execute(
              "INSERT INTO Sell_Order_Label (solb_seli_fkey) VALUES ($1)", {db::Value(key)});
          return 0;
        }
        frmPedVenda_Quenda f;
        f.SetTipoDocumento(2);
        f.VoqLoad(order);
        f.Show();
        f.tabPedido_Orcamento.SetTab(1);
        host.on_modal<frmMemo>([](frmMemo& memo) {
          memo.txtMemo.SetText("embalar em caixa");
          memo.cmdSave.user_click();
        });
        f.rptItens.user_edit(f.rptItens.Rows().Row(0), *f.rptItens.Columns().Find(item_col::Memo),
                             vb::Variant(std::string()));
        together();
        f.cmdSave_Click();
        return f.ClosedBySave() ? 0 : 1;
      });
  EXPECT_EQ(outcomes, std::vector<int>(2, 0));
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || min(seli_pkey) || ' ' || min(seli_memo) || ' ' ||"
                   " min(seli_qty_faturado)::float8 FROM Sell_Order_Iten"),
            "1 " + key + " embalar em caixa 1");
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Sell_Order_Label WHERE solb_seli_fkey = $1", {db::Value(key)}),
      "1");
}

struct SellerCell {
  int row, column;
  const char* typed;
  const char* refusal;  // nullptr: accepted; "": refused without a message
  const char* share_caption;
};

// The second-seller grid's cells: shares above 0 and below 100 and not below the line's least,
// the own row writing through to the participations, sellers only cleared (own row) in the
// cell; a share edited on a line row is the one the save gives that line's items.
TEST_F(QuendaGridEditTest, SecondSellerCellsAreEditedInTheGrid) {
  conn().execute_script(
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('01001002', 'VENDEDOR"
      " DOIS', 0);"
      "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome, lnprd_numeric_01) VALUES"
      " (1, 'MÓVEIS', 50), (7, 'TECIDOS', 30);"
      "INSERT INTO Linha_Produto_Filial (lnprf_lnprd_id, lnprf_site) VALUES (7, '002'),"
      " (1, '001');"
      "UPDATE Site SET site_default_lnprd_id = 1 WHERE site_code = '001';"
      "UPDATE Product SET prod_lnprd_id = 1 WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_lnprd_id = 7 WHERE prod_pkey = 'P2';");
  auto f = with_line(1);
  add_line(*f, "P1", 1, 100);
  f->perSeller_2.SetCode("002");
  f->perSeller_2.RaiseLookup(ui::kLookupCode);
  f->Fill_Seller2_Grid();
  f->tabPedido_Orcamento.SetTab(0);
  ui::ReportControl& grid = f->rptVendedor_2;
  ASSERT_EQ(grid.Records().Count(), 2);
  test::share_line(conn(), 7, "001", "01001002");
  test::choose_in_search(host, "VENDEDOR DOIS");
  grid.user_click_button(grid.Rows().Row(1), *grid.Columns().Find(1));
  EXPECT_TRUE(
      grid.user_edit(grid.Rows().Row(1), *grid.Columns().Find(2), vb::Variant(std::string("40"))));
  // The items show their line and, for the line of another branch, its seller and share.
  const auto item_line = [&](int row) {
    const ui::ReportRecord& r = f->rptItens.Records().Record(row);
    return r.Item(item_col::Count).Caption() + "|" + r.Item(item_col::Count + 1).Caption() + "|" +
           r.Item(item_col::Count + 2).Caption();
  };
  EXPECT_EQ(item_line(0), "TECIDOS|VENDEDOR DOIS|40,00");
  EXPECT_EQ(item_line(1), "MÓVEIS||0,00");
  const SellerCell cases[] = {
      {1, 2, "muito", "Percnetual inválido.", "40,00"},
      {1, 2, "0", "Percentual inválido.", "40,00"},
      {1, 2, "100", "Percentual inválido.", "40,00"},
      {1, 2, "29,99", "O percentual mínimo de compartilhamento para esta linha é de 30,00%.",
       "40,00"},
      {1, 2, "35", nullptr, "35,00"},
      {0, 2, "0,01", nullptr, "0,01"},
      {0, 2, "99,99", nullptr, "99,99"},
      {1, 1, "", "", "35,00"},
      {0, 1, "003", "", "99,99"},
  };
  for (const SellerCell& c : cases) {
    host.clear_dialogs();
    if (c.refusal != nullptr && *c.refusal != '\0') host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(grid.user_edit(grid.Rows().Row(c.row), *grid.Columns().Find(c.column),
                             vb::Variant(std::string(c.typed))),
              c.refusal == nullptr)
        << c.row << " " << c.typed;
    EXPECT_EQ(host.dialogs().size(), c.refusal != nullptr && *c.refusal != '\0' ? 1u : 0u)
        << c.typed;
    EXPECT_EQ(grid.Records().Record(c.row).Item(2).Caption(), c.share_caption) << c.typed;
  }
  EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), "99,99");
  EXPECT_EQ(f->txtParticipacao_V1_Perc.Text(), "0,01");
  f->Fill_Seller2_Grid();  // a rebuild keeps the share edited
  EXPECT_EQ(grid.Records().Record(1).Item(2).Caption(), "35,00");

  EXPECT_TRUE(
      grid.user_edit(grid.Rows().Row(0), *grid.Columns().Find(1), vb::Variant(std::string(" "))));
  EXPECT_EQ(f->perSeller_2.Code(), "");
  EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), "0,00");
  EXPECT_EQ(f->txtParticipacao_V1_Perc.Text(), "100,00");
  EXPECT_EQ(grid.Records().Record(0).Item(2).Caption(), "0,00");

  f->cmdSave_Click();
  ASSERT_FALSE(f->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
  EXPECT_EQ(scalar("SELECT sebi_sell2_fkey || ' ' || sebi_sell_2_participacao_perc::float8 FROM"
                   " Sell_Order_Budget_Iten WHERE sebi_prod_fkey = 'P2'"),
            "01001002 35");
}

// A consignment's item is priced at its product's purchase cost, which the user may not change,
// and held as a negative line; a change shows its quantity without the sign and adds it again
// as a negative line; the order is saved with its negative lines.
TEST_F(QuendaGridEditTest, AConsignmentsLinesAreNegativeAtThePurchaseCost) {
  pending.authorise = true;
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_gain_perc_1) VALUES ('01009367', 100);"
      "UPDATE Product SET prod_buy__pric = 30 WHERE prod_pkey = 'P2';");
  auto f = with_line(2, "0072", false);
  const auto cells = [&] {
    return text(line(*f), item_col::Qtde) + " " + line(*f).Item(item_col::Unitario).Caption() +
           " " + line(*f).Item(item_col::SubTotal).Caption();
  };
  EXPECT_EQ(cells(), "-2 30,00 -60,00");
  f->perProduto.SetCode("P2");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->panProd_Price.Caption(), "30,00");
  EXPECT_TRUE(f->txtProd_SellPrice.Locked());

  f->rptItens.SetFocusedRow(&f->rptItens.Rows().Row(0));
  f->cmdAlterar_Click();
  EXPECT_EQ(f->txtQty.Text(), "2");
  f->txtQty.SetText("3");
  host.answer("Adicionar Item", ui::vbYes);
  host.answer("Confirma remoção do item selecionado?", ui::vbYes);
  f->cmdAdicionar_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(cells(), "-3 30,00 -90,00");
  EXPECT_EQ(f->panTotal_Produtos.Caption(), "-90,00");

  f->cmdSave_Click();
  ASSERT_FALSE(f->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
  EXPECT_EQ(scalar("SELECT seli_qty::float8 || ' ' || seli_unit_pric::float8 FROM Sell_Order_Iten"),
            "-3 30");

  // Another movement type prices from the list again, and the price may be typed; there the
  // reversal item is the one line saved below zero.
  auto sale = with_line(2);
  EXPECT_EQ(text(line(*sale), item_col::Qtde), "2");
  EXPECT_FALSE(sale->txtProd_SellPrice.Locked());
  product("ESTORNO", 10);
  add_line(*sale, "ESTORNO", -1, 10);
  ASSERT_EQ(sale->rptItens.Records().Count(), 2);
  sale->cmdSave_Click();
  ASSERT_FALSE(sale->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
  EXPECT_EQ(scalar("SELECT string_agg(seli_prod_fkey || ':' || seli_qty::float8, ' ' ORDER BY"
                   " seli_prod_fkey) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                   {db::Value(sale->CurrentKey())}),
            "ESTORNO:-1 P2:2");
}

struct DaysCase {
  const char* product;
  double position_days, product_days;
  const char* setting;
  const char* expected;
};

// The days a product picked proposes: its order position's, else the installation's default,
// then the product's own unless the position keeps its own (01001); halves go to the even day.
TEST_F(QuendaGridEditTest, APickedProductProposesTheFirmsDeliveryDays) {
  // P1 (made to order) takes position 002, P2 (ready stock) position 001, key 01001.
  conn().execute("UPDATE Sell_Order_Position SET sopo_pkey = '01001' WHERE sopo_code = '001'");
  auto f = blank(2);
  const DaysCase cases[] = {
      {"P1", 7, 0, "", "7"},     {"P1", 7, 12.7, "", "13"}, {"P1", 7, 12.5, "", "12"},
      {"P1", 7, 13.5, "", "14"}, {"P1", 0, 0, "2,5", "2"},  {"P1", 0, 0, "3,5", "4"},
      {"P1", 0, 0, "", "keep"},  {"P2", 0, 20, "5", "5"},   {"P2", 9, 20, "", "9"},
  };
  for (const DaysCase& c : cases) {
    conn().execute("UPDATE Sell_Order_Position SET sopo_entrega_padrao = $1",
                   {db::Value(static_cast<long>(c.position_days))});
    conn().execute("DELETE FROM Product_Extensao");
    conn().execute(
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_numeric_01) VALUES ($1, $2)",
        {db::Value(c.product), db::Value(c.product_days)});
    setting("SEBU_DIAS_ENTREGA_PADRAO", c.setting);
    f->txtDeli_Days.SetText("keep");
    f->perProduto.SetCode(c.product);
    f->perProduto.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f->txtDeli_Days.Text(), c.expected)
        << c.product << " " << c.position_days << " " << c.product_days << " " << c.setting;
  }
}

// "Definir" searches the own row's seller among the session branch's active sellers, and a
// line's among the active sellers of the branches sharing it, never the firm's house seller.
TEST_F(QuendaGridEditTest, DefinirSearchesTheSellersTheRowMayTake) {
  conn().execute_script(
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES"
      " ('01001002', 'VENDEDOR DOIS', 0), ('01001003', 'VENDEDOR INATIVO', 1),"
      " ('010010000001', 'VENDEDOR DA CASA', 0), ('01002004', 'VENDEDOR OUTRA FILIAL', 0),"
      " ('01003005', 'VENDEDOR PARCEIRO', 0);"
      "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome) VALUES (1, 'MÓVEIS'), (7, 'TECIDOS');"
      "INSERT INTO Linha_Produto_Filial (lnprf_lnprd_id, lnprf_site) VALUES (7, '002'),"
      " (1, '001');"
      "UPDATE Site SET site_default_lnprd_id = 1 WHERE site_code = '001';"
      "UPDATE Product SET prod_lnprd_id = 7 WHERE prod_pkey = 'P2';");
  for (const char* seller : {"01001002", "01001003", "010010000001"})
    test::share_line(conn(), 7, "003", seller);
  test::share_line(conn(), 7, "003", "01003005");
  auto f = with_line(1);
  f->Fill_Seller2_Grid();
  f->tabPedido_Orcamento.SetTab(0);
  ui::ReportControl& grid = f->rptVendedor_2;
  ASSERT_EQ(grid.Records().Count(), 2);
  int found = -1;
  test::choose_in_search(host, "VENDEDOR", &found);
  grid.user_click_button(grid.Rows().Row(1), *grid.Columns().Find(1));
  EXPECT_EQ(found, 2);  // DOIS and PARCEIRO
  EXPECT_EQ(grid.Records().Record(1).Item(1).Caption(), "VENDEDOR DOIS");

  test::choose_in_search(host, "VENDEDOR", &found);
  grid.user_click_button(grid.Rows().Row(0), *grid.Columns().Find(1));
  EXPECT_EQ(found, 3);  // the branch's active ones: UM, DOIS and the house seller
  EXPECT_FALSE(f->perSeller_2.Description().empty());
}

}  // namespace
}  // namespace custom
