// The item dialog's goals, each a ratio against bare libpq in the same run: opening an item
// (the dialog made, its code lists filled and the item read) within 1.5x of the same SELECTs
// prepared once, p95 under 300 ms; and an item save at 1,000,000 stored items (a new item
// keyed by the numbering, and a correction of a saved one, each with its IBS/CBS row in one
// transaction) within 2x of the same statements prepared once, p95 under 150 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/subforms/item_store.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

using invoicing::frm_ConsultaNotaFiscal_Item;
namespace item = invoicing::subforms::item;

// Document D of customer C, product P, item I with its IBS/CBS row, and `count` further
// items keyed "##" and 32 digits spread over documents of 20 items.
void seed(int count) {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C', 'Cliente');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_cust_fkey, fiou_sell_fkey)"
      " VALUES ('D', '1', 'C', 'V');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas)"
      " VALUES ('P', '789', 'Notebook', 'UN', '84713012');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
      " fiot_prod_fkey, fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty,"
      " fiot_unit_pric, fiot_prod_trib_situ_a, fiot_prod_trib_situ, fiot_cstp_fkey,"
      " fiot_cstc_fkey, fiot_tax1_rate) VALUES ('I', 'D', '001', 'P', '789', 'Notebook', 'UN',"
      " 2, 10, '0', '00', '01', '01', 18);"
      "INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id, fiotic_cst, fiotic_cClassTrib)"
      " SELECT fiot_id, '200', '200001' FROM Fiscal_Document_Out_Item WHERE fiot_pkey = 'I';"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
      " fiot_prod_fkey, fiot_qty, fiot_unit_pric)"
      " SELECT '##' || lpad(n::text, 32, '0'), 'B' || (n / 20), '001', 'P', 1, 1"
      " FROM generate_series(1, {}) n;"
      "ANALYZE;",
      count));
}

// The statements the dialog's opening sends, prepared once.
void prepare_open(bench_support::BareConnection& bare) {
  const char* lists[][2] = {
      {"l1", "SELECT stra_pkey, stra_desc FROM Situacao_Tributaria_A ORDER BY stra_pkey"},
      {"l2", "SELECT sitr_code, sitr_desc FROM Situacao_Tributaria ORDER BY sitr_code"},
      {"l3", "SELECT cson_pkey, cson_desc FROM Simples_Nacional_CSON ORDER BY cson_desc"},
      {"l4", "SELECT csti_pkey, csti_descricao FROM Situacao_Tributaria_IPI ORDER BY csti_pkey"},
      {"l5", "SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey"},
      {"l6", "SELECT cstc_pkey, cstc_descricao FROM Situacao_Tributaria_COFINS ORDER BY cstc_pkey"},
      {"l7", "SELECT cstic_id, cstic_descricao FROM SPED_NFe_CST_IBS_CBS ORDER BY cstic_id"}};
  for (const auto& [name, sql] : lists) bare.prepare(name, sql);
  bare.prepare("item",
               "SELECT i.*, c.*, p.prod_fisc_clas FROM Fiscal_Document_Out_Item i"
               " LEFT JOIN Fiscal_Document_Out_Item_IBSCBS c ON i.fiot_id = c.fiotic_fiot_id"
               " INNER JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey WHERE i.fiot_pkey = $1");
  bare.prepare("classes",
               "SELECT DISTINCT cltrib_cClassTrib, cltrib_nome FROM SPED_NFe_cClassTrib_IBS_CBS"
               " WHERE cltrib_cstic_id = $1 AND cltrib_dFimVig IS NULL ORDER BY cltrib_cClassTrib");
  bare.prepare("reduction", "SELECT cstic_ind_gRed FROM SPED_NFe_CST_IBS_CBS WHERE cstic_id = $1");
  bare.prepare("regular",
               "SELECT cltrib_ind_gTribRegular FROM SPED_NFe_cClassTrib_IBS_CBS"
               " WHERE cltrib_cClassTrib = $1 ORDER BY cltrib_id LIMIT 1");
}

double bare_open(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const char* name : {"l1", "l2", "l3", "l4", "l5", "l6", "l7"}) bare.exec_and_read(name, {});
  bare.exec_and_read("item", {"I"});
  bare.exec_and_read("classes", {"200"});
  bare.exec_and_read("reduction", {"200"});
  bare.exec_and_read("regular", {"200001"});
  return bench_support::ms_since(t0);
}

void BM_ItemDialogOpen(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed(0);
  ui_test::TestHost host;
  bench_support::BareConnection bare(params);
  prepare_open(bare);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    Forms().unload<frm_ConsultaNotaFiscal_Item>();
    frm_ConsultaNotaFiscal_Item& f = Forms().get<frm_ConsultaNotaFiscal_Item>();
    f.VoqLoad("I");
    ours += bench_support::ms_since(t0);
    p95.stop();
    if (f.ItemKey() != "I") state.SkipWithError("item not loaded");
    base += bare_open(bare);
  }
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_ItemDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(50);

// The save's statements with the same columns, as text for libpq: values as the store binds
// them (nulls as null pointers).
struct BareSave {
  std::vector<std::string> texts;
  std::vector<bool> nulls;
  void add(const db::Value& v) {
    nulls.push_back(v.is_null());
    texts.push_back(v.is_null() ? std::string() : v.to_text());
  }
  std::vector<const char*> values() const {
    std::vector<const char*> out;
    for (size_t i = 0; i < texts.size(); ++i) out.push_back(nulls[i] ? nullptr : texts[i].c_str());
    return out;
  }
};

std::string names_of(const item::Columns& columns, size_t first, std::string* placeholders) {
  std::string names;
  size_t n = first;
  for (const auto& [name, value] : columns) {
    names += ", " + name;
    *placeholders += fmt::format(", ${}", n++);
  }
  return names;
}

void prepare_save(bench_support::BareConnection& bare, const item::ItemSave& s) {
  std::string update;
  size_t n = 2;
  for (const auto& [name, value] : s.columns) {
    if (!update.empty()) update += ", ";
    update += fmt::format("{} = ${}", name, n++);
  }
  bare.prepare("update", "UPDATE Fiscal_Document_Out_Item SET " + update +
                             " WHERE fiot_pkey = $1 RETURNING fiot_id");
  std::string values;
  const std::string names = names_of(s.columns, 6, &values);
  bare.prepare("lock",
               "SELECT pg_advisory_xact_lock(5656401, hashtext('fiscal_document_out_item'))");
  bare.prepare("highest",
               "SELECT floor(voq_digit_number(substr(fiot_pkey::text, 3)))::bigint"
               " FROM Fiscal_Document_Out_Item WHERE lower(left(fiot_pkey::text, 2)) = '##'"
               " AND voq_digit_number(substr(fiot_pkey::text, 3)) IS NOT NULL"
               " ORDER BY voq_digit_number(substr(fiot_pkey::text, 3)) DESC LIMIT 1");
  bare.prepare("insert",
               "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
               " fiot_qty, fiot_unit_pric, fiot_tax2_redu, fiot_tax3_redu, fiot_tax4_rate,"
               " fiot_tax4_redu, fiot_prod_desc, fiot_prod_alia, fiot_prod_bar__code,"
               " fiot_prod_fact_fkey, fiot_prod_buy__pric, fiot_sell_fkey, fiot_sell_fkey_efet,"
               " fiot_sequ, fiot_buac_qty" +
                   names +
                   ") SELECT $1, $2, $3, $4, $5, 0, 0, 0, 0, COALESCE(btrim(p.prod_desc), ''),"
                   " COALESCE(btrim(p.prod_alia), ''), COALESCE(btrim(p.prod_bar__code), ''),"
                   " COALESCE(btrim(p.prod_fact_fkey), ''), COALESCE(p.prod_buy__pric, 0),"
                   " COALESCE(d.fiou_sell_fkey, ''), COALESCE(d.fiou_sell_fkey, ''), '001', 0" +
                   values +
                   " FROM (SELECT 1) AS one LEFT JOIN Product p ON p.prod_pkey = $3"
                   " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = $2 RETURNING fiot_id");
  std::string ibs_values, set;
  const std::string ibs_names = names_of(*s.ibscbs, 2, &ibs_values);
  for (const auto& [name, value] : *s.ibscbs) {
    if (!set.empty()) set += ", ";
    set += fmt::format("{0} = EXCLUDED.{0}", name);
  }
  bare.prepare("ibscbs", "INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id" + ibs_names +
                             ") VALUES ($1" + ibs_values +
                             ") ON CONFLICT (fiotic_fiot_id) DO UPDATE SET " + set);
}

double bare_save(bench_support::BareConnection& bare, const item::ItemSave& s, bool is_new,
                 long long number) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  BareSave row;
  PGresult* id = nullptr;
  if (is_new) {
    PQclear(bare.exec("lock", {}, PGRES_TUPLES_OK));
    PQclear(bare.exec("highest", {}, PGRES_TUPLES_OK));
    row.add(db::Value(fmt::format("#!{:032d}", number)));  // outside the "##" keys
    row.add(db::Value(s.fiou_pkey));
    row.add(db::Value(s.prod_pkey));
    row.add(s.qty);
    row.add(s.unit_price);
    for (const auto& [name, value] : s.columns) row.add(value);
    id = bare.exec("insert", row.values(), PGRES_TUPLES_OK);
  } else {
    row.add(db::Value(s.fiot_pkey));
    for (const auto& [name, value] : s.columns) row.add(value);
    id = bare.exec("update", row.values(), PGRES_TUPLES_OK);
  }
  BareSave ibs;
  ibs.add(db::Value(std::string(PQgetvalue(id, 0, 0))));
  PQclear(id);
  for (const auto& [name, value] : *s.ibscbs) ibs.add(value);
  PQclear(bare.exec("ibscbs", ibs.values(), PGRES_COMMAND_OK));
  bare.command("COMMIT");
  return bench_support::ms_since(t0);
}

void BM_ItemSave(benchmark::State& state) {
  const bool is_new = state.range(0) == 1;
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed(1'000'000);
  ui_test::TestHost host;
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  frm_ConsultaNotaFiscal_Item& f = Forms().get<frm_ConsultaNotaFiscal_Item>();
  f.VoqLoad("I");
  item::ItemSave save = f.ItemToSave();
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  if (!save.ibscbs) state.SkipWithError("no IBS/CBS row to write");
  if (is_new) {
    save.fiot_pkey.clear();
    save.fiou_pkey = "D";
    save.prod_pkey = "P";
    save.qty = db::Value(vb::Currency::from_units(2));
    save.unit_price = db::Value(vb::Currency::from_units(10));
  }
  bench_support::BareConnection bare(params);
  prepare_save(bare, save);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  long long n = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    const std::string key = item::save_item(save);
    ours += bench_support::ms_since(t0);
    p95.stop();
    if (key.empty()) state.SkipWithError("not saved");
    base += bare_save(bare, save, is_new, ++n);
  }
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_ItemSave)
    ->ArgName("new")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
