// The stand-alone window's save and cell edit against bare libpq in the same run: a save of 100
// items within 2x of the same statements prepared through libpq in one transaction plus bare
// stock calls; a cell edit on 200 rows with its totals within 1.5x of a bare CalculateBuffer of
// those rows, p95 under 300 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "platform/ui_test/test_host.h"
#include "stock/posting/Cls_Stock.h"

namespace {

using invoicing::frmManual_Document_MDIFree;

// The fixture registers products for kEdited only, so kSaved must not exceed it: the save uses P1
// to P100 out of the P1 to P200 that have stock.
constexpr int kSaved = 100;
constexpr int kEdited = 200;
constexpr const char* kWarehouse = "W1";

// The columns the save writes, for the bare statements.
const std::vector<const char*> kHeaderColumns = {"fiou_pkey",
                                                 "fiou_ente",
                                                 "fiou_site",
                                                 "fiou_year",
                                                 "fiou_seri",
                                                 "fiou_sequ",
                                                 "fiou_docu_numb",
                                                 "fiou_sell_fkey",
                                                 "fiou_sell_fkey_efet",
                                                 "fiou_cust_fkey",
                                                 "fiou_clas_fkey",
                                                 "fiou_moty_fkey",
                                                 "fiou_date",
                                                 "fiou_out__date",
                                                 "fiou_prin_date",
                                                 "fiou_tax1_basi",
                                                 "fiou_tax3_basi",
                                                 "fiou_tax1_basi_valo",
                                                 "fiou_tax4_basi",
                                                 "fiou_base_icms_subst_trib",
                                                 "fiou_tax1_valu",
                                                 "fiou_tax2_valu",
                                                 "fiou_ipi_valor_bc",
                                                 "fiou_tax3_valu",
                                                 "fiou_tax4_valu",
                                                 "fiou_valor_icms_subst_trib",
                                                 "fiou_prod_valu",
                                                 "fiou_serv_valu",
                                                 "fiou_valu",
                                                 "fiou_tax2_basi",
                                                 "fiou_insu_valu",
                                                 "fiou_tran_valu",
                                                 "fiou_disc_valu",
                                                 "fiou_desp_acce",
                                                 "fiou_stat",
                                                 "fiou_cust_desc",
                                                 "fiou_cust_docu_01",
                                                 "fiou_cust_docu_02",
                                                 "fiou_cust_docu_03",
                                                 "fiou_cust_suframa",
                                                 "fiou_cust_phon",
                                                 "fiou_deli_adrr",
                                                 "fiou_deli_numb",
                                                 "fiou_deli_comp",
                                                 "fiou_deli_zip",
                                                 "fiou_deli_neib",
                                                 "fiou_deli_city",
                                                 "fiou_deli_coun",
                                                 "fiou_deli_stat",
                                                 "fiou_bill_adrr",
                                                 "fiou_bill_numb",
                                                 "fiou_bill_comp",
                                                 "fiou_bill_zip",
                                                 "fiou_bill_neib",
                                                 "fiou_bill_city",
                                                 "fiou_bill_coun",
                                                 "fiou_bill_stat",
                                                 "fiou_memo",
                                                 "fiou_memo2",
                                                 "fiou_memo_interno",
                                                 "fiou_dist_fkey",
                                                 "fiou_clas_desc",
                                                 "fiou_carr_fkey",
                                                 "fiou_carr_adrr",
                                                 "fiou_carr_numb",
                                                 "fiou_carr_comp",
                                                 "fiou_carr_zip",
                                                 "fiou_carr_neib",
                                                 "fiou_carr_city",
                                                 "fiou_carr_stat",
                                                 "fiou_carr_docu_01",
                                                 "fiou_carr_docu_02",
                                                 "fiou_carr_paid",
                                                 "fiou_carr_placa",
                                                 "fiou_carr_placa_uf",
                                                 "fiou_carr_qty",
                                                 "fiou_carr_espe",
                                                 "fiou_carr_marc",
                                                 "fiou_carr_nume",
                                                 "fiou_carr_peso_brut",
                                                 "fiou_carr_peso_liqu",
                                                 "fiou_cuse_fkey",
                                                 "fiou_pedido_cliente",
                                                 "fiou_pedido_nosso",
                                                 "fiou_tall_fkey",
                                                 "fiou_tall_memo",
                                                 "fiou_nsu",
                                                 "fiou_nsu_date",
                                                 "fiou_pis_valor",
                                                 "fiou_pis_valor_bc",
                                                 "fiou_cofins_valor",
                                                 "fiou_cofins_valor_bc",
                                                 "fiou_city_ibge_code",
                                                 "fiou_cobranca_city_ibge_code",
                                                 "fiou_entrega_city_ibge_code",
                                                 "fiou_coun_bacen_code",
                                                 "fiou_nfe_tipo_emissao",
                                                 "fiou_nfe_ambiente",
                                                 "fiou_iss_valor_retido_fonte",
                                                 "fiou_pis_valor_retido_fonte",
                                                 "fiou_cofins_valor_retido_fonte",
                                                 "fiou_csll_valor_retido_fonte",
                                                 "fiou_nfe_finalidade",
                                                 "fiou_operacao"};
// The order matters for the first two entries: the bare save fills them by position, the item's
// own key at index 0 and its document's key at index 1. The remaining columns can move freely,
// since they are bound as null.
const std::vector<const char*> kItemColumns = {"fiot_pkey",
                                               "fiot_fiou_fkey",
                                               "fiot_prod_fkey",
                                               "fiot_qty",
                                               "fiot_unit_pric",
                                               "fiot_disc_perc",
                                               "fiot_sell_fkey",
                                               "fiot_sell_fkey_efet",
                                               "fiot_tax1_rate",
                                               "fiot_tax1_redu",
                                               "fiot_tax2_rate",
                                               "fiot_ipi_valor",
                                               "fiot_ipi_valor_bc",
                                               "fiot_tax2_redu",
                                               "fiot_tax3_rate",
                                               "fiot_iss_valor",
                                               "fiot_tax3_redu",
                                               "fiot_tax4_rate",
                                               "fiot_tax4_redu",
                                               "fiot_sequ",
                                               "fiot_prod_desc",
                                               "fiot_prod_desc_mascara",
                                               "fiot_prod_alia",
                                               "fiot_prod_unit",
                                               "fiot_prod_bar__code",
                                               "fiot_prod_fact_fkey",
                                               "fiot_prod_trib_situ_a",
                                               "fiot_prod_trib_situ",
                                               "fiot_cson_fkey",
                                               "fiot_cest",
                                               "fiot_buac_qty",
                                               "fiot_prod_buy__pric",
                                               "fiot_custo_medio",
                                               "fiot_prod_desc_tecn",
                                               "fiot_prod_ncm",
                                               "fiot_perc_iva",
                                               "fiot_clas_fkey",
                                               "fiot_icms_valor_base",
                                               "fiot_icms_valor",
                                               "fiot_icms_valor_base_subst_trib",
                                               "fiot_icms_valor_subst_trib",
                                               "fiot_pis_valor_bc",
                                               "fiot_pis_aliq",
                                               "fiot_pis_valor",
                                               "fiot_cofins_valor_bc",
                                               "fiot_cofins_aliq",
                                               "fiot_cofins_valor",
                                               "fiot_cstp_fkey",
                                               "fiot_cstc_fkey",
                                               "fiot_csti_fkey",
                                               "fiot_spcei_id",
                                               "fiot_iss_valor_retido_fonte",
                                               "fiot_pis_valor_retido_fonte",
                                               "fiot_pis_aliq_retido_fonte",
                                               "fiot_cofins_valor_retido_fonte",
                                               "fiot_cofins_aliq_retido_fonte",
                                               "fiot_csll_valor_retido_fonte",
                                               "fiot_csll_aliq_retido_fonte",
                                               "fiot_ii_valor_base_calculo",
                                               "fiot_ii_valor_desp_aduaneiras",
                                               "fiot_ii_valor_iof",
                                               "fiot_ii_base",
                                               "fiot_ii_desp_aduaneiras",
                                               "fiot_ii_iof",
                                               "fiot_ii_valor",
                                               "fiot_ii_valor_aduaneiro",
                                               "fiot_desoneracao_icms",
                                               "fiot_cust_invo",
                                               "fiot_num_item_pc",
                                               "fiot_kard_fkey",
                                               "fiot_osit_fkey",
                                               "fiot_retorno_remessa_fiot_fkey",
                                               "fiot_entra_total_nf",
                                               "fiot_oser_fkey",
                                               "fiot_motDesICMS",
                                               "fiot_total"};

// Builds the column list and the placeholders in one pass, so they cannot differ in number. The
// index counts from 0 and the placeholders from 1: columns a and b of table T give INSERT INTO T
// (a, b) VALUES ($1, $2). The list must hold at least one column, as empty parentheses are not
// valid here.
std::string insert_of(const char* table, const std::vector<const char*>& columns) {
  std::string names, params;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    names += fmt::format("{}{}", i ? ", " : "", columns[i]);
    params += fmt::format("{}${}", i ? ", " : "", i + 1);
  }
  return fmt::format("INSERT INTO {} ({}) VALUES ({})", table, names, params);
}

// One stock movement of `quantity` of each product P1..P`count` in the warehouse.
std::vector<stock::StockMovement> movements(const char* type, int count, double quantity,
                                            vb::DateTime when) {
  std::vector<stock::StockMovement> out;
  for (int n = 1; n <= count; ++n) {
    // The reference is good for this pass only, because the next emplace_back may reallocate the
    // vector and move its elements.
    stock::StockMovement& m = out.emplace_back();
    m.dData_Movimento = when;
    m.sMovimentType = type;
    m.sProd_Pkey = "P" + std::to_string(n);
    // The quantity is positive for entries and exits alike (1e7 and 1 in the two calls below);
    // what tells them apart is the movement type code.
    m.dQtdeRef = quantity;
    m.dCusto = vb::Currency::from_units(5);
    m.sAlmx_Pkey = kWarehouse;
  }
  return out;
}

// One database with stock for every product and the window, shared by the cases of this file.
struct Fixture {
  // The steps depend on each other: the session needs the database, the script needs the registers
  // it updates, the stock entries need the movement type the script inserts, and the window loads
  // last so that it finds all of it. The branch state is SP, which the edit case's bare document
  // sets against a destination in RJ.
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    Session().BranchState = "SP";
    bench_support::order_entry_registers(1, kEdited, kWarehouse);
    // Turns 01VEND into a type that can be issued by hand and moves stock, with one CFOP starting
    // with 5 and one with 6. 01ENTR is inserted for the opening entries just below. The
    // classification may already be among the registers, so a duplicate is passed over instead of
    // stopping the script.
    Session().Connection().execute_script(
        "UPDATE Moviment_Type SET moty_gera_nota = 1, moty_inclusao_manual = 1, moty_movi_esto"
        " = 1, moty_stock_negative = 0, moty_cfop_code = '5102', moty_cfop_oust = '6102'"
        " WHERE moty_pkey = '01VEND';"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
        " ('01ENTR', 'ENTRADA', 'E', 1);"
        "INSERT INTO Fiscal_Classification (clas_pkey, clas_desc, clas_faturamento) VALUES"
        " ('5102', 'VENDA', 1) ON CONFLICT DO NOTHING;");
    // Gives each product ten million units, dated before the bare exits of March 2024. A save
    // takes one unit per product, so twenty passes of the window and of the bare side use about 40
    // of them and stock does not run short during the measurement.
    std::vector<stock::StockMovement> entries =
        movements("01ENTR", kEdited, 1e7, vb::DateTime::from_parts(2024, 1, 2, 9, 0, 0));
    {
      // The braces end the transaction's scope right after the commit, so ANALYZE and the window's
      // loading below run outside it.
      Marn_Generic::TransactionScope tx("bench");
      stock::Cls_Stock().Make_Moviments_New(entries);
      tx.commit();
    }
    // Run after the stock posting, so the planner's statistics also cover the rows that posting
    // wrote.
    Session().Connection().execute("ANALYZE");
    form = std::make_unique<frmManual_Document_MDIFree>();
    form->Load();
    form->cboTipoMovimento.SetListIndex(1);
    // Setting the code and raising the lookup are two steps, in this order: the lookup is raised
    // explicitly so that the window handles the customer as it would one entered by hand.
    form->perCliente.SetCode("000001");
    form->perCliente.RaiseLookup(ui::kLookupCode);
    form->cboAlmoxarifado.SetListIndex(0);
  }
  // `rows` rows of products P1.. that move stock.
  void fill(int rows) {
    // Both cases call this on the shared window, with different row counts. The columns are
    // created before the first row goes in, and the grid is populated once after the last one
    // instead of once per row. A count above kEdited would name products that the fixture did not
    // register.
    form->Criar_Colunas_Itens();
    for (int n = 1; n <= rows; ++n) {
      const std::string key = "P" + std::to_string(n);
      // The price rises with the row, from 11 for P1 to 210 for P200, the same 10 + n that the
      // bare calculation uses. List and unit price are equal, so the rows carry no difference
      // between them. Designated initializers must keep the order in which ItemLine declares its
      // members.
      form->add_item_row(invoicing::manual::item_row({.product = key,
                                                      .code = key,
                                                      .description = "Produto " + key,
                                                      .unit = "UN",
                                                      .ncm = "",
                                                      .cfop = "5102",
                                                      .quantity = 1,
                                                      .unit_price = 10.0 + n,
                                                      .list_price = 10.0 + n,
                                                      .moves_stock = true,
                                                      .remittance_item = "",
                                                      .pending = 0}));
    }
    form->rptItens.Populate();
  }

  // Members are built in this order and destroyed in reverse, so the host exists before the window
  // and outlives it. The parameters are kept because the save case opens its own connection from
  // them.
  ui_test::TestHost host;
  db::ConnectionParams params;
  std::unique_ptr<frmManual_Document_MDIFree> form;
};

// Built on the first call, by whichever case runs first, and kept until the program ends. Both
// cases thus share one window and one database, and a filter may run either alone, so each has to
// set its own recalculation option and rows before measuring and not count on what the other left
// behind.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// Compares the window's own save with hand-run statements that write a header, an extension and
// 100 items, followed by the stock calls. The rows are filled once and saved again in each pass,
// so each pass saves the same content.
void BM_SaveOfAHundredItems(benchmark::State& state) {
  Fixture& f = fixture();
  f.form->optRecalcular_Itens_NAO.SetValue(true);
  f.fill(kSaved);
  // The totals are worked out once before measuring starts, so this pass over the rows is not part
  // of the save's figure.
  f.form->CalculaTotais(false);
  bench_support::BareConnection bare(f.params);
  // The statements are prepared once, outside the measured part, so the bare side pays only for
  // running them. Their parameters follow the column lists above, one for each column.
  bare.prepare("header", insert_of("Fiscal_Document_Out", kHeaderColumns));
  // The key is $1 and the user's code $2. clock_timestamp() gives the time at which the row is
  // written, whereas now() would stay fixed at the start of the transaction.
  bare.prepare("extension",
               "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_regi_date,"
               " fiex_upda_cuse_fkey) VALUES ($1, clock_timestamp(), $2)");
  bare.prepare("item", insert_of("Fiscal_Document_Out_Item", kItemColumns));
  // Lives outside the lambda because the bare documents are committed and stay in the table: each
  // pass needs a new key, BARE00000001, then BARE00000002 and so on, or the header insert would
  // repeat one.
  int document = 0;
  bool saved = true;
  bench_support::measure_against_bare(
      state,
      [&] {
        std::string key;
        // Once a save has failed, the && skips the later calls and the flag stays false. Those
        // passes then take almost no time, which is why the flag is checked after the measurement.
        // The key starts empty in each pass, so no save is handed the previous document's.
        saved = saved && f.form->VoqSave(key);
      },
      [&] {
        // The bare side keeps its own clock and returns its milliseconds, while the window's
        // lambda returns nothing. Building the keys and the parameter vectors falls inside this
        // time.
        const auto t0 = std::chrono::steady_clock::now();
        const std::string key = fmt::format("BARE{:08d}", ++document);
        bare.command("BEGIN");
        // A null pointer is how libpq passes SQL NULL, so the header row holds only its key, yet
        // one parameter is still bound for each column.
        std::vector<const char*> header(kHeaderColumns.size(), nullptr);
        header[0] = key.c_str();
        bare.exec("header", header, PGRES_COMMAND_OK);
        bare.exec("extension", {key.c_str(), "0000000001"}, PGRES_COMMAND_OK);
        // The keys need storage of their own, since the parameters are raw pointers into these
        // strings. All of them are built before the first pointer is taken, so the vector no
        // longer grows while one is in use. The first document's items run from BARE00000001-0000
        // to BARE00000001-0099.
        std::vector<std::string> item_keys;
        for (int n = 0; n < kSaved; ++n) item_keys.push_back(fmt::format("{}-{:04d}", key, n));
        // Each item is a separate execution of the prepared statement, so the baseline makes a
        // hundred round trips and not one batched insert.
        for (int n = 0; n < kSaved; ++n) {
          std::vector<const char*> item(kItemColumns.size(), nullptr);
          item[0] = item_keys[n].c_str();
          item[1] = key.c_str();
          bare.exec("item", item, PGRES_COMMAND_OK);
        }
        // The commit is inside the measured time, so the bare figure includes making the document
        // durable as well as sending its rows.
        bare.command("COMMIT");
        // The stock calls of the postings, bare, in a transaction of their own.
        std::vector<stock::StockMovement> exits =
            movements("01VEND", kSaved, 1, vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0));
        Marn_Generic::TransactionScope tx("bench");
        stock::Cls_Stock().Make_Moviments_New(exits);
        // Committing before the clock is read puts the cost of the stock transaction in the bare
        // figure too.
        tx.commit();
        return bench_support::ms_since(t0);
      });
  // Reported after the measurement, because one failed save makes the whole ratio meaningless: the
  // passes after it did no work on the window's side.
  if (!saved) state.SkipWithError("a save failed");
}
// The count is fixed because each pass leaves its documents in the database. At one bare save per
// pass, the bare side alone adds 20 headers and 2,000 items, and an open-ended run would measure
// ever larger tables.
BENCHMARK(BM_SaveOfAHundredItems)->Unit(benchmark::kMillisecond)->Iterations(20);

// A quantity typed into one row, and the totals the window recalculates with the invoice model.
void BM_CellEditOn200RowsWithItsTotals(benchmark::State& state) {
  Fixture& f = fixture();
  // Switched on here because the save case chooses the opposite option on the same window. It is
  // set before the rows go in and before the first edit is measured.
  f.form->optRecalcular_Itens_SIM.SetValue(true);
  f.fill(kEdited);
  // Counts the edits across passes and picks both the row and the quantity, so successive passes
  // do not retype one value into one cell.
  int edit = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        // The row comes from the count before it is raised, so the first edit takes record 0 and
        // the modulo wraps back to it after record 199. With the 30 passes set below, one edit in
        // each, the edits stay within records 0 to 29.
        ui::ReportRecord& row = f.form->rptItens.Records().Record(edit % kEdited);
        // The count is raised before the modulo, so the quantities run 2, 3, 1, 2 and so on: edit
        // 1 gives 1 + 1 = 2, edit 2 gives 3 and edit 3 gives 1. The result is never zero, so an
        // edited row always keeps a quantity.
        row.Item(invoicing::manual::kQtde).SetValue(1.0 + (++edit % 3));
        // The totals are recalculated inside the measured lambda, so the figure covers the typed
        // value and its effect on the document together.
        f.form->CalculaTotais(true);
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // A new document is built in each pass, so no amounts carry over from the one before.
        // Creating and adding the 200 items is timed along with the calculation, which makes the
        // baseline the whole cost of the model without the window.
        fiscal::Cls_NotaFiscal doc;
        doc.Moty_Pkey("01VEND");
        doc.Estado_Destino("RJ");
        doc.Pais_Destino("BRASIL");
        for (int n = 1; n <= kEdited; ++n) {
          // Each item is created from the document's Item_Document() and then added to that same
          // document. It is a shared pointer, so the document can go on using it after this loop
          // variable is gone.
          auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
          item->Prod_Pkey("P" + std::to_string(n));
          // The quantity stays 1 on each row, the value the window's rows are filled with, while
          // the edited rows there vary from 1 to 3. The number of rows and the unit prices are the
          // same on both sides.
          item->Quantidade(vb::Currency::from_units(1));
          item->Unitario(10 + n);
          doc.Add_Item(item);
        }
        // Called once, after the last item is in, so that the calculation covers all 200 rows. The
        // last argument repeats the branch code that the fixture gives the session.
        doc.CalculateBuffer(false, false, "01000001", vb::Currency(), false, "001");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CellEditOn200RowsWithItsTotals)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
