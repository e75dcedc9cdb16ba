// Saved inventory listings on the real database: the creation at a base date with its filters,
// cost origins and retroactive quantity, all or nothing and numbered apart on two workstations;
// the listings screen with its list, items, filters and deletions, reached from its menu command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_registry.h"
#include "stock/inventory/saved_listing_store.h"
#include "stock/inventory_lists/inventory_text_export.h"
#include "stock/posting/stock_store.h"
#include "stock/screens/inventory_lists/frmInventario_Salvo_Maint.h"
#include "stock/screens/inventory_lists/frmInventario_Salvo_Novo.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using namespace stock::inventory::saved;
using stock::inventory_lists::frmInventario_Salvo_Maint;
using stock::inventory_lists::frmInventario_Salvo_Novo;

// The base date of the listings: the 10th of March in the afternoon.
vb::DateTime base_date() { return vb::DateTime::from_parts(2026, 3, 10, 14, 30); }

class SavedListingsTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    grant_form_rights({.menu = "MNU_ESTOQUE_LIST_INV",
                       .form = "frmInventario_Salvo_Maint",
                       .user = "0000000007"});
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E'), ('OUT', 'S');"
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('00001', 'Revenda');");
    for (const char* p : {"P1", "P2", "P3", "P4"}) product(p);
    conn().execute_script(
        "UPDATE Product SET prod_type = '2', prod_unit = 'UN', prod_sc_produto = 0,"
        " prod_buy__pric = 9;"
        "UPDATE Product SET prod_tipr_fkey = '00001', prod_unit = 'KG' WHERE prod_pkey = 'P2';"
        "UPDATE Product SET prod_type = '1' WHERE prod_pkey = 'P4';");
    // P1: 5 at 4 on the 1st, 8 at 6 (average 5) at the end of the 10th, 20 on the 11th.
    kardex("P1", "2026-03-01 10:00", 5, 4, 4);
    kardex("P1", "2026-03-10 23:59:59", 8, 6, 5);
    kardex("P1", "2026-03-11 00:00:00", 20, 7, 7);
    kardex("P2", "2026-03-02 08:00", 3, 2, 2);
    kardex("P3", "2026-03-02 08:00", 0, 1, 1);
    kardex("P4", "2026-03-02 08:00", 6, 1, 1);
  }
  void TearDown() override {
    Forms().unload<frmInventario_Salvo_Maint>();
    StockAreaTest::TearDown();
  }
  // A kardex row leaving the running balance `balance` at `cost` (average `average`).
  void kardex(const std::string& prod, const std::string& at, double balance, double cost,
              double average, const std::string& type = "IN", double qty = 1,
              const std::string& document = "", const std::string& warehouse = kMain) {
    conn().execute(
        "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_data, kard_actu_qtde,"
        " kard_lock_qtde, kard_custo, kard_custo_medio, kard_tipo, kard_qtde, kard_moty_fkey,"
        " kard_fiin_fkey) VALUES ($1, $2, $3::timestamp, $4::numeric, 0, $5::numeric,"
        " $6::numeric, 'E', $7::numeric, $8, NULLIF($9, ''))",
        {db::Value(prod), db::Value(warehouse), db::Value(at), db::Value(balance), db::Value(cost),
         db::Value(average), db::Value(qty), db::Value(type), db::Value(document)});
  }
  ListingRequest request() {
    ListingRequest r;
    r.warehouse = kMain;
    r.base = base_date();
    r.name = "Fechamento";
    r.user = "0000000007";
    return r;
  }
  // "product=qty@cost" of the listing's rows, by product.
  std::string rows(const std::string& key) {
    return scalar(
        "SELECT string_agg(ivt1_prod_fkey || '=' || trim_scale(ivt1_coun_qty) || '@' ||"
        " trim_scale(ivt1_custo) || CASE WHEN ivt1_saldo_empenhado <> 0 THEN '/' ||"
        " trim_scale(ivt1_saldo_empenhado) ELSE '' END, ' ' ORDER BY ivt1_prod_fkey) FROM"
        " Inventory_Count_1 WHERE ivt1_inve_fkey = $1",
        {db::Value(key)});
  }

  ui_test::TestHost host;
};

// The base date's running balance (the whole day counts, the next day's first instant not) and
// the cost of each origin; products without a positive balance only under "all items".
TEST_F(SavedListingsTest, TheListingTakesTheBalanceAndCostAtTheBaseDate) {
  struct Case {
    CostSource cost;
    bool positive_only;
    const char* expected;
  };
  for (const Case& c : {Case{CostSource::Average, true, "P1=8@5 P2=3@2"},
                        Case{CostSource::LastMovement, true, "P1=8@6 P2=3@2"},
                        Case{CostSource::Replacement, true, "P1=8@9 P2=3@9"},
                        Case{CostSource::LastPurchase, true, "P1=8@0 P2=3@0"},
                        Case{CostSource::Average, false, "P1=8@5 P2=3@2 P3=0@1"}}) {
    ListingRequest r = request();
    r.cost = c.cost;
    r.positive_only = c.positive_only;
    const Created made = create_listing(conn(), r);
    EXPECT_EQ(rows(made.key), c.expected);
  }
  EXPECT_EQ(scalar("SELECT string_agg(inve_pkey || ':' || inve_seri_date || ':' ||"
                   " inve_contagem_real || ':' || inve_sugerir_custo, ' ' ORDER BY inve_pkey)"
                   " FROM Inventory"),
            "##00000000001:10032026:0:M ##00000000002:10032026:0:M ##00000000003:10032026:0:M"
            " ##00000000004:10032026:0:M ##00000000005:10032026:0:M");
}

// Reservations are recorded only for a listing of today; the inactive product only with all.
TEST_F(SavedListingsTest, TodaysListingRecordsReservationsAndInactiveProductsWhenAsked) {
  stock_row("P1", kMain, "8");
  conn().execute("UPDATE Stock SET stoc_lock_qty = 2 WHERE stoc_prod_fkey = 'P1'");
  ListingRequest r = request();
  r.base_is_today = true;
  r.active_only = false;
  EXPECT_EQ(rows(create_listing(conn(), r).key), "P1=8@5/2 P2=3@2 P4=6@1");
}

// The product filters: types chosen in or out (with "no type"), units, partial text with "%".
TEST_F(SavedListingsTest, TheFiltersChooseTheProducts) {
  conn().execute("UPDATE Product SET prod_desc = 'Chapa de aço' WHERE prod_pkey = 'P2'");
  struct Case {
    const char* name;
    std::function<void(ListingRequest&)> set;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"type in", [](ListingRequest& r) { r.kinds = {"00001"}; }, "P2=3@2"},
      {"no type in", [](ListingRequest& r) { r.without_kind = true; }, "P1=8@5"},
      {"no type out",
       [](ListingRequest& r) {
         r.without_kind = true;
         r.kinds_excluded = true;
       },
       "P2=3@2"},
      {"type out",
       [](ListingRequest& r) {
         r.kinds = {"00001"};
         r.kinds_excluded = true;
       },
       "P1=8@5"},
      {"unit", [](ListingRequest& r) { r.units = {"KG"}; }, "P2=3@2"},
      {"description", [](ListingRequest& r) { r.partial = "%aço"; }, "P2=3@2"},
      {"code",
       [](ListingRequest& r) {
         r.partial = "P1";
         r.partial_by_code = true;
       },
       "P1=8@5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListingRequest r = request();
    c.set(r);
    EXPECT_EQ(rows(create_listing(conn(), r).key), c.expected);
  }
}

// The retroactive quantity: the start day's balance (never below zero) moved by the document
// movements of every warehouse between the two days; adjustments do not count, nor the start
// day's own late movements twice.
TEST_F(SavedListingsTest, TheRetroactiveQuantityMovesTheStartBalanceByDocuments) {
  warehouse(kOther, "Outro");
  kardex("P2", "2026-03-05 09:00", 4, 2, 2, "IN", 2, "NF1", kOther);
  kardex("P2", "2026-03-06 09:00", 1, 2, 2, "OUT", 1, "NF2");
  kardex("P2", "2026-03-07 09:00", 9, 2, 2, "IN", 6);            // an adjustment
  kardex("P2", "2026-03-02 23:59:30", 3, 2, 2, "IN", 5, "NF3");  // within the start day
  ListingRequest r = request();
  r.retroactive_start = vb::DateTime::from_parts(2026, 3, 2, 9);
  r.kinds = {"00001"};
  EXPECT_EQ(rows(create_listing(conn(), r).key), "P2=4@2");
  r.base = vb::DateTime::from_parts(2026, 3, 2, 9);
  r.retroactive_start = base_date();
  r.positive_only = false;
  // From the 10th's balance (9) back: less what came in (2) and plus what left (1).
  EXPECT_EQ(rows(create_listing(conn(), r).key), "P2=8@2");
}

// A choice that meets no product writes no listing and takes no number.
TEST_F(SavedListingsTest, NoProductWritesNothing) {
  ListingRequest r = request();
  r.units = {"CX"};
  EXPECT_EQ(create_listing(conn(), r).key, "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory"), "0");
  EXPECT_EQ(create_listing(conn(), request()).key, "##00000000001");
}

// Two workstations creating at once get two numbers and two whole listings.
TEST_F(SavedListingsTest, TwoWorkstationsCreatingAtOnceGetTheirOwnNumbers) {
  const ListingRequest r = request();
  run_on_workstations(2, [&](int, db::Connection& c) { create_listing(c, r); });
  EXPECT_EQ(scalar("SELECT string_agg(inve_pkey || '=' || (SELECT count(*) FROM"
                   " Inventory_Count_1 WHERE ivt1_inve_fkey = inve_pkey), ' ' ORDER BY"
                   " inve_pkey) FROM Inventory"),
            "##00000000001=2 ##00000000002=2");
}

class SavedListingsScreenTest : public SavedListingsTest {
 protected:
  frmInventario_Salvo_Maint& open() {
    shell::CommandRegistry commands;
    stock::inventory_lists::add_inventory_list_commands(commands);
    (*commands.find("CALL_Estoque_List_Inv"))();
    frmInventario_Salvo_Maint& f = Forms().get<frmInventario_Salvo_Maint>();
    f.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    f.dtpFim.SetValue(vb::DateTime::from_parts(2026, 3, 31));
    f.cmdAtualizar_Inventarios.user_click();
    return f;
  }
  static std::string cells(ui::ReportControl& grid, std::initializer_list<int> columns) {
    std::string out;
    for (int r = 0; r < grid.Records().Count(); ++r) {
      for (int c : columns) out += grid.Records().Record(r).Item(c).display_text() + "|";
      out += "\n";
    }
    return out;
  }
  static void select(ui::ReportControl& grid, int row) {
    grid.user_select(*grid.row_of(grid.Records().Record(row)));
  }
};

// The list of the period with value, flags and possession; the items of the chosen listing with
// the partial and quantity filters; nothing chosen is refused.
TEST_F(SavedListingsScreenTest, TheListAndTheItemsOfTheChosenListing) {
  warehouse(kOther, "Consignado");
  conn().execute("UPDATE Almoxarifados SET almx_dist_fkey = 'D1' WHERE almx_pkey = $1",
                 {db::Value(kOther)});
  create_listing(conn(), request());
  ListingRequest other = request();
  other.warehouse = kOther;
  other.positive_only = false;
  other.units = {"KG"};
  create_listing(conn(), other);
  ListingRequest april = request();
  april.base = vb::DateTime::from_parts(2026, 4, 1);
  create_listing(conn(), april);

  frmInventario_Salvo_Maint& f = open();
  EXPECT_EQ(cells(f.rptInventarios, {1, 2, 3, 4, 5, 7}),
            "Fechamento|10/03/2026|Consignado|R$ 0,00|NÃO|1-PRÓPRIO EM POSSE DE TERCEIROS|\n"
            "Fechamento|10/03/2026|Principal|R$ 46,00|NÃO|0-PRÓPRIO EM SEU PODER|\n");
  host.answer(stock::inventory_lists::kChooseListing, ui::vbOK);
  f.cmdRefreshGrid.user_click();

  select(f.rptInventarios, 1);
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(f.current_listing(), "##00000000001");
  EXPECT_EQ(cells(f.rptListagem, {1, 5, 6, 7}), "P1|8,00|5,00|R$ 40,00|\nP2|3,00|2,00|R$ 6,00|\n");
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "2 itens localizados...");
  f.txtParcial.SetText("P2");
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(cells(f.rptListagem, {1}), "P2|\n");
  f.txtParcial.SetText("");
  f.chkSaldo.SetValue(0);
  f.txtInicial.SetValue(5);
  f.txtFinal.SetValue(10);
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(cells(f.rptListagem, {1}), "P1|\n");
}

// Deleting the ticked items and then the listing, each after its question.
TEST_F(SavedListingsScreenTest, DeletingTickedItemsAndTheListing) {
  const std::string key = create_listing(conn(), request()).key;
  frmInventario_Salvo_Maint& f = open();
  select(f.rptInventarios, 0);
  f.cmdRefreshGrid.user_click();
  ui::ReportControl& items = f.rptListagem;
  items.user_check(*items.row_of(items.Records().Record(0)), items.Columns().Column(0), true);
  host.answer(stock::inventory_lists::kConfirmDeleteItems, ui::vbNo);
  f.cmdExcluir_Marcados.user_click();
  EXPECT_EQ(rows(key), "P1=8@5 P2=3@2");
  items.Records().Record(0).Item(0).SetChecked(true);
  host.answer(stock::inventory_lists::kConfirmDeleteItems, ui::vbYes);
  f.cmdExcluir_Marcados.user_click();
  EXPECT_EQ(rows(key), "P2=3@2");
  EXPECT_EQ(cells(f.rptListagem, {1}), "P2|\n");

  host.answer(stock::inventory_lists::kConfirmDelete, ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Inventory_Count_1") + scalar("SELECT count(*) FROM Inventory"),
      "00");
  EXPECT_EQ(f.rptInventarios.Records().Count(), 0);
}

// "&Nova Listagem" creates through its dialog and lists the new listing; a choice with no
// product says so and writes nothing.
TEST_F(SavedListingsScreenTest, TheCreationDialogFromTheScreen) {
  frmInventario_Salvo_Maint& f = open();
  host.on_modal<frmInventario_Salvo_Novo>([&](frmInventario_Salvo_Novo& d) {
    d.dtpData.SetValue(base_date());
    EXPECT_EQ(d.txtNome.Text(), "Posição de Estoque em: 10/03/2026");
    d.cboAlmoxarifados.SetListIndex(ui::find_key(d.cboAlmoxarifados, kMain));
    d.cboUnidadeMedida.SetListIndex(ui::find_key(d.cboUnidadeMedida, "CX"));
    d.cmdUnidade_Add.user_click();
    host.answer("Deseja processar a apuração?", ui::vbYes);
    host.answer(stock::inventory_lists::kNothingToList, ui::vbOK);
    d.cmdProcessar.user_click();
    d.cboUnidadeMedida_Sel.SetListIndex(0);
    d.cmdUnidade_Remover.user_click();
    host.answer("Deseja processar a apuração?", ui::vbYes);
    host.answer(stock::inventory_lists::kCreated, ui::vbOK);
    d.cmdProcessar.user_click();
  });
  f.cmdNovo.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(inve_pkey || ':' || inve_desc, ' ') FROM Inventory"),
            "##00000000001:Posição de Estoque em: 10/03/2026");
  EXPECT_EQ(f.rptInventarios.Records().Count(), 1);
}

// The fiscal-book flags: Yes releases the chosen listing, No takes it back, the others stay;
// without a chosen listing nothing changes.
TEST_F(SavedListingsScreenTest, TheFiscalBookFlagsOfTheChosenListing) {
  const std::string a = create_listing(conn(), request()).key;
  const std::string b = create_listing(conn(), request()).key;
  conn().execute("UPDATE Inventory SET inve_bloco_k = 1 WHERE inve_pkey = $1", {db::Value(b)});
  frmInventario_Salvo_Maint& f = open();
  host.answer(stock::inventory_lists::kChooseListing, ui::vbOK);
  f.cmdSped.user_click();
  select(f.rptInventarios, 0);
  host.answer("Confirma disponibilização do inventário para Bloco H do SPED ICMS/IPI ?.",
              ui::vbYes);
  f.cmdSped.user_click();
  select(f.rptInventarios, 0);
  host.answer("Confirma disponibilização do inventário para Bloco K do SPED ICMS/IPI ?.", ui::vbNo);
  f.cmdBloco_K.user_click();
  const auto flags = [&](const std::string& key) {
    return scalar(
        "SELECT inve_visivel_sped || '/' || inve_bloco_k FROM Inventory WHERE inve_pkey = $1",
        {db::Value(key)});
  };
  EXPECT_EQ(flags(a), "1/0");
  EXPECT_EQ(flags(b), "0/1");
  EXPECT_EQ(cells(f.rptInventarios, {5, 6}), "SIM|NÃO|\nNÃO|SIM|\n");
}

// The origin column: the document of each product's last entry through one, in any warehouse
// and at any date; the report of the chosen listing previews from its template.
TEST_F(SavedListingsScreenTest, TheOriginColumnAndTheListingReport) {
  conn().execute_script(
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_dist_fkey, proq_preferencial) VALUES"
      " ('P1', 'D1', true);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('F1', '000777');"
      "INSERT INTO Production_Order_Type (poty_pkey, poty_desc) VALUES ('002', 'Fabricação');"
      "INSERT INTO Production_Order (pror_pkey, pror_poty_fkey) VALUES ('O1', '002'), ('O2', "
      "NULL);");
  warehouse(kOther, "Outro");
  kardex("P1", "2026-04-01 10:00", 9, 1, 1, "IN", 1, "F1", kOther);
  conn().execute_script(
      "UPDATE Kardex SET kard_pror_fkey = 'O1' WHERE kard_prod_fkey = 'P2';"
      "UPDATE Kardex SET kard_pror_fkey = 'O2' WHERE kard_prod_fkey = 'P3';");
  ListingRequest r = request();
  r.positive_only = false;
  create_listing(conn(), r);
  frmInventario_Salvo_Maint& f = open();
  select(f.rptInventarios, 0);
  f.cmdRefreshGrid.user_click();
  host.on_modal<frmCodeJock_ColCalc>([&](frmCodeJock_ColCalc& d) {
    d.rptColunas.user_check(*d.rptColunas.row_of(d.rptColunas.Records().Record(0)),
                            d.rptColunas.Columns().Column(0), true);
    d.cmdAplicar.user_click();
  });
  host.answer("Colunas calculadas com sucesso!", 1);
  f.cmdField_Calc.user_click();
  EXPECT_EQ(cells(f.rptListagem, {1, 16}),
            "P1|Nota Fiscal 3° (000777)|\nP2|OP (Fabricação)|\nP3|OP|\n");

  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("stock/reports") + "/")});
  f.cmdImprimir_Relatorio.user_click();
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_GE(preview->page_count(), 1);
  preview->Unload();
}

// The comparison: the earliest listing is the base whatever the list's order, quantities are
// cut to two decimals, a product missing from a listing counts 0 there; with two listings only
// the products that differ may be kept; with three no question is asked.
TEST_F(SavedListingsScreenTest, ComparingListings) {
  warehouse(kOther, "Almoxarifado A");  // listed before "Principal"
  const std::string early = create_listing(conn(), request()).key;
  ListingRequest later = request();
  later.warehouse = kOther;
  later.base = vb::DateTime::from_parts(2026, 3, 20, 9);
  later.positive_only = false;
  const std::string late = create_listing(conn(), later).key;
  conn().execute_script(
      "UPDATE Inventory_Count_1 SET ivt1_coun_qty = 8.009 WHERE ivt1_prod_fkey = 'P1' AND"
      " ivt1_inve_fkey = '##00000000002';"
      "DELETE FROM Inventory_Count_1 WHERE ivt1_prod_fkey = 'P2' AND ivt1_inve_fkey ="
      " '##00000000002';");
  frmInventario_Salvo_Maint& f = open();
  ASSERT_EQ(f.rptInventarios.Records().Record(0).Item(9).Value().text_or_empty(), late);
  EXPECT_FALSE(f.cmdComparar_Qtde.Enabled());
  for (int i = 0; i < 2; ++i)
    f.rptInventarios.user_check(*f.rptInventarios.row_of(f.rptInventarios.Records().Record(i)),
                                f.rptInventarios.Columns().Column(0), true);
  EXPECT_TRUE(f.cmdComparar_Qtde.Enabled());
  host.answer("Deseja exibir somente itens com diferença de saldo?", ui::vbNo);
  f.cmdComparar_Qtde.user_click();
  ui::ReportControl& g = f.rptListagem;
  EXPECT_EQ(g.Columns().Column(5).Caption(), "Qtde: 10/03/2026");
  EXPECT_EQ(g.Columns().Column(6).Caption(), "Qtde: 20/03/2026");
  EXPECT_EQ(g.Columns().Column(7).Caption(), "Diferença");
  EXPECT_EQ(cells(g, {0, 5, 6, 7}),
            "P1|8,00|8,00|0,00|\nP2|3,00|0,00|-3,00|\nP3|0,00|0,00|0,00|\n");
  host.answer("Deseja exibir somente itens com diferença de saldo?", ui::vbYes);
  f.cmdComparar_Qtde.user_click();
  EXPECT_EQ(cells(g, {0, 7}), "P2|-3,00|\n");
  (void)early;

  create_listing(conn(), request());
  f.cmdAtualizar_Inventarios.user_click();
  for (int i = 0; i < 3; ++i)
    f.rptInventarios.user_check(*f.rptInventarios.row_of(f.rptInventarios.Records().Record(i)),
                                f.rptInventarios.Columns().Column(0), true);
  f.cmdComparar_Qtde.user_click();
  EXPECT_EQ(g.Columns().Count(), 10);
}

// The text line of the accounting package: field widths, NCM digits, the group filled with
// zeros, values in hundredths, the ICMS per unit rounded to the cent.
TEST(InventoryTextLine, FieldsAtTheirWidths) {
  using stock::inventory_lists::export_line;
  using stock::inventory_lists::ExportItem;
  const ExportItem item{"ABC", "Parafuso sextavado", "8471.30-12 A", "UN", 1234.5, 2.35, 18};
  const std::string line = *export_line(item, "7");
  EXPECT_EQ(line.size(), 111u);
  EXPECT_EQ(line.substr(0, 18), "ABC               ");
  EXPECT_EQ(line.substr(58, 8), "84713012");
  EXPECT_EQ(line.substr(66, 4), "0007");
  EXPECT_EQ(line.substr(70, 13), "0000000000000");
  EXPECT_EQ(line.substr(83, 8), "  123450");
  EXPECT_EQ(line.substr(91, 2), "UN");
  EXPECT_EQ(line.substr(93, 8), "     235");
  EXPECT_EQ(line.substr(101, 2), "18");
  EXPECT_EQ(line.substr(103, 8), "     042");
  ExportItem small = item;
  small.quantity = 0.019;
  small.icms_rate = 7;
  small.code = std::string(20, 'X');
  const std::string l2 = *export_line(small, "");
  EXPECT_EQ(l2.substr(0, 18), std::string(18, 'X'));
  EXPECT_EQ(l2.substr(66, 4), "0000");
  EXPECT_EQ(l2.substr(83, 8), "     001");
  EXPECT_EQ(l2.substr(101, 2), " 7");
  small.cost = 1000000;
  EXPECT_FALSE(export_line(small, "1"));
}

// The export from the screen: the folder, the name and the group asked; only positive
// quantities, CP1252 and CR LF; a value too wide stops it with nothing written.
TEST_F(SavedListingsScreenTest, ExportingTheInventoryText) {
  conn().execute(
      "UPDATE Product SET prod_desc = 'Chapa de aço', prod_defa_tax1 = 18 WHERE"
      " prod_pkey = 'P2'");
  ListingRequest r = request();
  r.positive_only = false;
  create_listing(conn(), r);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("voq-inv-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  frmInventario_Salvo_Maint& f = open();
  select(f.rptInventarios, 0);
  f.cmdRefreshGrid.user_click();
  host.answer_file(dir.string());
  host.answer_input("inv.txt");
  host.answer_input("12");
  host.answer("Arquivo gerado com sucesso!", ui::vbOK);
  f.cmdExportar.user_click();
  std::ifstream in(dir / "inv.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string file = bytes.str();
  ASSERT_EQ(file.size(), 2u * 113);
  EXPECT_EQ(file.substr(111, 2), "\r\n");
  EXPECT_EQ(file.substr(18, 12), "Chapa de a\xe7o");
  EXPECT_EQ(file.substr(101, 2), "18");

  conn().execute("UPDATE Inventory_Count_1 SET ivt1_custo = 1000000 WHERE ivt1_prod_fkey = 'P1'");
  f.cmdRefreshGrid.user_click();
  host.answer_file(dir.string());
  host.answer_input("big.txt");
  host.answer_input("");
  host.answer(
      "O produto P1 tem quantidade, custo ou ICMS acima do que o arquivo comporta (999.999,99). "
      "Nenhum arquivo foi gerado.",
      ui::vbOK);
  f.cmdExportar.user_click();
  EXPECT_FALSE(std::filesystem::exists(dir / "big.txt"));
  std::filesystem::remove_all(dir);
}

// Editing a listing: a product added by hand (once), typed quantities and costs checked and
// cut, the NCM kept to its digits, the imported cost composed; all after editing is switched on.
TEST_F(SavedListingsScreenTest, EditingTheItemsOfAListing) {
  stock::install_stock_services();  // the product search lists the warehouses' balances
  grant_form_rights(
      {.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New", .user = "0000000007"});
  const std::string key = create_listing(conn(), request()).key;
  frmInventario_Salvo_Maint& f = open();
  host.answer("Selecione um inventário salvo primeiro.", ui::vbOK);
  f.cmdNovo_Produto.user_click();
  select(f.rptInventarios, 0);
  f.cmdRefreshGrid.user_click();
  for (const char* product : {"P3", "P3"}) {
    host.on_modal<frmSearch_Product>([product](frmSearch_Product& s) {
      s.Prod_Pkey = product;
      s.Hide();
    });
    if (std::string(product) == "P3" && rows(key).find("P3=") != std::string::npos)
      host.answer("Este produto já conta na relação.", ui::vbOK);
    f.cmdNovo_Produto.user_click();
  }
  EXPECT_EQ(rows(key), "P1=8@5 P2=3@2 P3=0@0");
  ui::ReportControl& g = f.rptListagem;
  const auto edit = [&](int row, int column, const char* typed) {
    return g.user_edit(*g.row_of(g.Records().Record(row)), g.Columns().Column(column),
                       vb::Variant(std::string(typed)));
  };
  host.answer("Edição Direta no Grid", 1);
  f.cmdGridEdit.user_click();
  struct Case {
    int column;
    const char* typed;
    bool accepted;
  };
  for (const Case& c : {Case{5, "0", false}, Case{6, "-1", false}, Case{5, "abc", false},
                        Case{5, "1,239", true}, Case{6, "2,5", true}}) {
    SCOPED_TRACE(c.typed);
    if (!c.accepted) host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
    EXPECT_EQ(edit(0, c.column, c.typed), c.accepted);
  }
  EXPECT_EQ(rows(key), "P1=1.23@2.5 P2=3@2 P3=0@0");
  EXPECT_TRUE(edit(0, 4, "8471.30-12 A"));
  EXPECT_EQ(scalar("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P1'"), "84713012");
  EXPECT_TRUE(edit(1, 27, "5"));
  EXPECT_TRUE(edit(1, 28, "2"));
  EXPECT_TRUE(edit(1, 29, "10"));
  EXPECT_EQ(scalar("SELECT trim_scale(ivt1_custo) || '/' || trim_scale(ivt1_cotacao_moeda_exte) ||"
                   " '/' || trim_scale(ivt1_prod_cust_exte) || '/' ||"
                   " trim_scale(ivt1_prod_nacionalizacao) FROM Inventory_Count_1 WHERE"
                   " ivt1_prod_fkey = 'P2'"),
            "11/5/2/10");
}

// The apportionment: in proportion to the rows' values, the last row with a quantity taking the
// rest; zero refused; rows whose values add up to zero refused with nothing changed.
TEST_F(SavedListingsScreenTest, ApportioningACost) {
  ListingRequest r = request();
  r.positive_only = false;
  const std::string key = create_listing(conn(), r).key;
  // P1 300, P2 100, P3 without quantity (last in the grid).
  conn().execute_script(
      "UPDATE Inventory_Count_1 SET ivt1_coun_qty = 30, ivt1_custo = 10 WHERE ivt1_prod_fkey ="
      " 'P1'; UPDATE Inventory_Count_1 SET ivt1_coun_qty = 10, ivt1_custo = 10 WHERE"
      " ivt1_prod_fkey = 'P2';");
  frmInventario_Salvo_Maint& f = open();
  select(f.rptInventarios, 0);
  f.cmdRefreshGrid.user_click();
  host.answer("Edição Direta no Grid", 1);
  f.cmdGridEdit.user_click();
  host.answer_input("0");
  host.answer("Valor Inválido!", ui::vbOK);
  f.cmdRatear_Custo.user_click();
  host.answer_input("100,00");
  host.answer("Rateio concluído.", ui::vbOK);
  f.cmdRatear_Custo.user_click();
  EXPECT_EQ(rows(key), "P1=30@12.5 P2=10@12.5 P3=0@1");
  EXPECT_EQ(f.rptListagem.Records().Record(0).Item(7).display_text(), "R$ 375,00");

  conn().execute("UPDATE Inventory_Count_1 SET ivt1_custo = 0");
  f.cmdRefreshGrid.user_click();
  host.answer_input("50");
  host.answer(
      "Os itens exibidos não têm valor a ratear (quantidade e custo somam zero). Nenhum custo foi "
      "alterado.",
      ui::vbOK);
  f.cmdRatear_Custo.user_click();
  EXPECT_EQ(rows(key), "P1=30@0 P2=10@0 P3=0@0");
}

// Two workstations apportioning at once each add their whole amount.
TEST_F(SavedListingsTest, TwoWorkstationsApportioningAtOnceAddBothAmounts) {
  const std::string key = create_listing(conn(), request()).key;
  std::vector<std::string> keys;
  db::Recordset rs =
      conn().open("SELECT ivt1_pkey::text FROM Inventory_Count_1 ORDER BY ivt1_prod_fkey", {});
  for (; !rs.EOF_(); rs.MoveNext()) keys.push_back(rs.Fields(0).Value().text_or_empty());
  run_on_workstations(2, [&](int, db::Connection& c) { apportion_cost(c, key, keys, 23); });
  EXPECT_EQ(scalar("SELECT trim_scale(round(SUM(ivt1_coun_qty * ivt1_custo), 2)) FROM"
                   " Inventory_Count_1"),
            "92");
}

}  // namespace
}  // namespace stock::test
