// The parties benchmarks: carriers, sellers and employees. The carrier card of one carrier with
// 20 contacts, 20 regions and 20 charges; the seller card of one seller with 30 lines of
// business; a region of 200 weight bands; the commission base of 10,000 order lines. Each is
// measured through its store and against the same statements prepared through libpq with every
// value read or bound. Goals: the cards within 1.5x of the bare statements and p95 under 50 ms;
// the region within 2x of a DELETE and one multi-row INSERT; the commission base within 2x of
// the bare computation in one query. The employee cases are in parties_employee_cases.cpp.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/carrier/carrier_store.h"
#include "registers/seller/Cls_Comission.h"
#include "registers/seller/seller_store.h"

namespace {

constexpr const char* kCarrier = "010001";
constexpr const char* kSeller = "010010000001";
constexpr int kLines = 10000;
constexpr int kBands = 200;

struct Fixture {
  ui_test::TestHost host;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  std::vector<std::string> prepared;
  registers::CarrierRecord carrier;
  registers::SellerRecord seller;
  std::vector<std::string> seller_lines;
  registers::CarrierRegion region;
  std::vector<double> discounts;

  Fixture() {
    const db::ConnectionParams params = bench_support::new_database();
    bench_support::use_database(params);
    Session().CompanyCode = "01";
    Session().SiteCode = "001";
    Session().UserKey = "0000000001";
    Session().Connection().execute_script(
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_alia, carr_docu_01)"
        " SELECT '01' || lpad(n::text, 4, '0'), lpad(n::text, 4, '0'), 'Transportadora ' || n,"
        " 'T' || n, lpad(n::text, 14, '0') FROM generate_series(1, 2000) n;"
        "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_sequ, cont_desc,"
        " cont_fone, cont_emai) SELECT 'C' || n, 'C' || n, 'Carrier', '01' || lpad((n % 2000 + "
        "1)::text, 4, '0'),"
        " lpad(n::text, 6, '0'), 'Contato ' || n, '11 5555', 'c@x.com' FROM generate_series(1, "
        "40000) n;"
        "INSERT INTO Carrier_Region (care_pkey, care_carr_fkey, care_region_name,"
        " care_valor_peso_excedente) SELECT 'R' || n, '01' || lpad((n % 2000 + 1)::text, 4, '0'),"
        " 'Região ' || n, n / 100.0 FROM generate_series(1, 40000) n;"
        "INSERT INTO Carrier_Taxes (catx_pkey, catx_carr_fkey, catx_name, catx_valor_minimo)"
        " SELECT 'T' || n, '01' || lpad((n % 2000 + 1)::text, 4, '0'), 'Taxa ' || n, 5"
        " FROM generate_series(1, 40000) n;"
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) SELECT 'R' || n, 'Ramo ' || n"
        " FROM generate_series(1, 100) n;"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_type) SELECT '01001' || lpad(n::text, 7,"
        " '0'), 'V' || n, '2' FROM generate_series(1, 2000) n;"
        "INSERT INTO Seller_Ramo (sera_sell_fkey, sera_ramo_fkey) SELECT '01001' || lpad(s::text,"
        " 7, '0'), 'R' || r FROM generate_series(1, 2000) s, generate_series(1, 30) r;"
        "INSERT INTO Comission_Table_Discount (ctds_discount_perc, ctds_comission_base_perc)"
        " SELECT n, 100 - n * 2 FROM generate_series(0, 40, 2) n;"
        "ANALYZE;");
    registers::CarrierStore store;
    carrier = *store.load(kCarrier);
    seller = *registers::SellerStore().load(kSeller);
    for (int r = 1; r <= 30; ++r) seller_lines.push_back("R" + std::to_string(r));
    region.name = "SUL";
    for (int i = 0; i < kBands; ++i) {
      region.bands.push_back({vb::Currency::from_units(i * 10),
                              vb::Currency::from_units(i * 10 + 10),
                              vb::Currency::from_double(1.5 + i)});
    }
    region.key = store.save_region(kCarrier, "", region);
    for (int i = 0; i < kLines; ++i) discounts.push_back((i % 4500) / 100.0);
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
  }
  void prepare(const std::string& name, const std::string& sql) {
    if (std::find(prepared.begin(), prepared.end(), name) != prepared.end()) return;
    PGresult* r = PQprepare(raw, name.c_str(), sql.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    PQclear(r);
    prepared.push_back(name);
  }
  void run(const std::string& name, const std::vector<std::string>& values) {
    std::vector<const char*> p;
    for (const std::string& v : values) p.push_back(v.c_str());
    PGresult* r = PQexecPrepared(raw, name.c_str(), static_cast<int>(p.size()), p.data(), nullptr,
                                 nullptr, 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    for (int row = 0; row < PQntuples(r); ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        benchmark::DoNotOptimize(PQgetvalue(r, row, col));
    PQclear(r);
  }
  void exec(const char* sql) { PQclear(PQexec(raw, sql)); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

using bench_support::Percentile;

// ---- Carrier card: the row and its three lists; saving the row after its document check.

void BM_CarrierLoad(benchmark::State& state) {
  fixture();
  registers::CarrierStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    auto r = store.load(kCarrier);
    auto contacts = store.contacts(kCarrier);
    auto regions = store.regions(kCarrier);
    auto taxes = store.taxes(kCarrier);
    p95.stop();
    if (!r || contacts.size() != 20 || regions.size() != 21 || taxes.size() != 20) {
      state.SkipWithError("carrier not loaded whole");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierLoad)->Unit(benchmark::kMillisecond);

void BM_CarrierLoad_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("carr_row", "SELECT * FROM Carrier WHERE carr_pkey = $1");
  f.prepare("carr_contacts",
            "SELECT cont_id, cont_desc, cont_fone, cont_emai FROM Contact WHERE cont_tabl ="
            " 'Carrier' AND cont_fkey = $1 ORDER BY cont_sequ, cont_pkey");
  f.prepare("carr_regions",
            "SELECT care_pkey, care_region_name, care_valor_peso_excedente, care_valor_minimo,"
            " care_percentual_adv, care_valor_fixo FROM Carrier_Region WHERE care_carr_fkey = $1"
            " ORDER BY care_region_name, care_pkey");
  f.prepare("carr_taxes",
            "SELECT catx_pkey, catx_name, catx_valor_base_peso, catx_peso_base,"
            " catx_percentual_total_nota, catx_valor_minimo FROM Carrier_Taxes WHERE"
            " catx_carr_fkey = $1 ORDER BY catx_name, catx_pkey");
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    for (const char* s : {"carr_row", "carr_contacts", "carr_regions", "carr_taxes"}) {
      f.run(s, {kCarrier});
    }
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierLoad_StatementsLibpq)->Unit(benchmark::kMillisecond);

void BM_CarrierSave(benchmark::State& state) {
  Fixture& f = fixture();
  registers::CarrierStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    const auto result = store.save(kCarrier, f.carrier, f.carrier.docu_01);
    p95.stop();
    if (!result.saved()) {
      state.SkipWithError("carrier not saved");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierSave)->Unit(benchmark::kMillisecond);

void BM_CarrierSave_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("carr_docu",
            "SELECT carr_desc FROM Carrier WHERE carr_docu_01 = $1 AND carr_pkey <> $2 ORDER BY"
            " carr_pkey LIMIT 1");
  f.prepare("carr_update",
            "UPDATE Carrier SET carr_pkey = $25, carr_code = $1, carr_desc = $2, carr_alia = $3,"
            " carr_is___ente = $4, carr_docu_01 = $5, carr_docu_02 = $6, carr_docu_03 = $7,"
            " carr_docu_04 = $8, carr_adrr = $9, carr_numb = $10, carr_comp = $11, carr_zip = $12,"
            " carr_neib = $13, carr_city = $14, carr_stat = $15, carr_coun = $16, carr_phon = $17,"
            " carr_fax = $18, carr_inet_addr = $19, carr_inet_mail = $20, carr_nfe_mail = $21,"
            " carr_expo_date = NULL, carr_memo = $22, carr_buyo_frete_perc = $23, carr_placa ="
            " $24 WHERE carr_pkey = $26");
  const registers::CarrierRecord& c = f.carrier;
  const std::vector<std::string> values{
      "0001", c.desc, c.alia, "1", c.docu_01, "", "", "", "", "",  "", "",       "",
      "",     "",     "",     "",  "",        "", "", "", "", "0", "", kCarrier, kCarrier};
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.run("carr_docu", {c.docu_01, kCarrier});
    f.run("carr_update", values);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierSave_StatementsLibpq)->Unit(benchmark::kMillisecond);

// ---- A region of 200 bands saved again: its row, the bands deleted and inserted.

void BM_CarrierRegionSave(benchmark::State& state) {
  Fixture& f = fixture();
  registers::CarrierStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    store.save_region(kCarrier, f.region.key, f.region);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierRegionSave)->Unit(benchmark::kMillisecond);

void BM_CarrierRegionSave_DeleteAndMultiRowInsertLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("care_update",
            "UPDATE Carrier_Region SET care_region_name = $1, care_valor_peso_excedente = $2,"
            " care_valor_minimo = $3, care_percentual_adv = $4, care_valor_fixo = $5 WHERE"
            " care_pkey = $6");
  f.prepare("creb_delete", "DELETE FROM Carrier_Region_Band WHERE creb_care_fkey = $1");
  std::string sql =
      "INSERT INTO Carrier_Region_Band (creb_pkey, creb_care_fkey, creb_peso_inicial,"
      " creb_peso_final, creb_valor) VALUES ";
  std::vector<std::string> values{f.region.key};
  for (int i = 0; i < kBands; ++i) {
    const registers::CarrierBand& b = f.region.bands[i];
    sql += std::string(i ? ", " : "") + "(NEWID(), $1";
    for (const vb::Currency& v : {b.peso_inicial, b.peso_final, b.valor}) {
      values.push_back(v.to_string());
      sql += ", $" + std::to_string(values.size());
    }
    sql += ")";
  }
  f.prepare("creb_insert", sql);
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.exec("BEGIN");
    f.run("care_update", {"SUL", "0", "0", "0", "0", f.region.key});
    f.run("creb_delete", {f.region.key});
    f.run("creb_insert", values);
    f.exec("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierRegionSave_DeleteAndMultiRowInsertLibpq)->Unit(benchmark::kMillisecond);

// The store's own statements for the same region, prepared through libpq.
void BM_CarrierRegionSave_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("care_update",
            "UPDATE Carrier_Region SET care_region_name = $1, care_valor_peso_excedente = $2,"
            " care_valor_minimo = $3, care_percentual_adv = $4, care_valor_fixo = $5 WHERE"
            " care_pkey = $6");
  f.prepare("creb_delete", "DELETE FROM Carrier_Region_Band WHERE creb_care_fkey = $1");
  f.prepare("creb_unnest",
            "INSERT INTO Carrier_Region_Band (creb_pkey, creb_care_fkey, creb_peso_inicial,"
            " creb_peso_final, creb_valor) SELECT NEWID(), $1, b.f, b.t, b.v FROM"
            " unnest($2::numeric[], $3::numeric[], $4::numeric[]) WITH ORDINALITY AS b(f, t, v, n)"
            " ORDER BY b.n");
  std::string from = "{", to = "{", value = "{";
  for (int i = 0; i < kBands; ++i) {
    const registers::CarrierBand& b = f.region.bands[i];
    const char* sep = i ? "," : "";
    from += sep + b.peso_inicial.to_string();
    to += sep + b.peso_final.to_string();
    value += sep + b.valor.to_string();
  }
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.exec("BEGIN");
    f.run("care_update", {"SUL", "0", "0", "0", "0", f.region.key});
    f.run("creb_delete", {f.region.key});
    f.run("creb_unnest", {f.region.key, from + "}", to + "}", value + "}"});
    f.exec("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CarrierRegionSave_StatementsLibpq)->Unit(benchmark::kMillisecond);

// ---- Seller card: the row and its lines; saving the row and its 30 lines in one transaction.

void BM_SellerLoad(benchmark::State& state) {
  fixture();
  registers::SellerStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    auto r = store.load(kSeller);
    auto lines = store.lines_of(kSeller);
    p95.stop();
    if (!r || lines.size() != 30) {
      state.SkipWithError("seller not loaded whole");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_SellerLoad)->Unit(benchmark::kMillisecond);

void BM_SellerLoad_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("sell_row", "SELECT * FROM Seller WHERE sell_pkey = $1");
  f.prepare("sell_lines",
            "SELECT ramo_desc, ramo_pkey FROM Seller_Ramo INNER JOIN Ramos ON sera_ramo_fkey ="
            " ramo_pkey WHERE sera_sell_fkey = $1 ORDER BY ramo_desc, ramo_pkey");
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.run("sell_row", {kSeller});
    f.run("sell_lines", {kSeller});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_SellerLoad_StatementsLibpq)->Unit(benchmark::kMillisecond);

void BM_SellerSave(benchmark::State& state) {
  Fixture& f = fixture();
  registers::SellerStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    const bool saved = store.save(kSeller, kSeller, f.seller, f.seller_lines);
    p95.stop();
    if (!saved) {
      state.SkipWithError("seller not saved");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_SellerSave)->Unit(benchmark::kMillisecond);

void BM_SellerSave_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("sell_exists", "SELECT 1 FROM Seller WHERE sell_pkey = $1");
  std::string sets = "sell_expo_date = NULL";
  const char* columns[] = {"sell_alia",
                           "sell_rate",
                           "sell_type",
                           "sell_max__disc_rate",
                           "sell_comi_rece",
                           "sell_inativo",
                           "sell_free_metas",
                           "sell_free_orc",
                           "sell_free_pv",
                           "sell_free_balcao",
                           "sell_balcao_venda_livre",
                           "sell_free_clientes_visita",
                           "sell_free_fat",
                           "sell_meta_1",
                           "sell_meta_2",
                           "sell_meta_3",
                           "sell_meta_mes_1",
                           "sell_meta_mes_2",
                           "sell_meta_mes_3",
                           "sell_meta_mes_4",
                           "sell_meta_mes_5",
                           "sell_meta_mes_6",
                           "sell_meta_mes_7",
                           "sell_meta_mes_8",
                           "sell_meta_mes_9",
                           "sell_meta_mes_10",
                           "sell_meta_mes_11",
                           "sell_meta_mes_12",
                           "sell_meta_markup",
                           "sell_grupo",
                           "sell_pronto_fone",
                           "sell_filtro_dias_orc",
                           "sell_filtro_dias_pv",
                           "sell_restricao_fluxo_tsql"};
  std::vector<std::string> values{kSeller};
  int n = 1;
  for (const char* c : columns) {
    sets += std::string(", ") + c + " = $" + std::to_string(++n);
    values.push_back(std::string(c) == "sell_alia" || std::string(c) == "sell_grupo" ||
                             std::string(c) == "sell_pronto_fone" ||
                             std::string(c) == "sell_restricao_fluxo_tsql"
                         ? "V1"
                         : (std::string(c) == "sell_type" ? "2" : "0"));
  }
  f.prepare("sell_update", "UPDATE Seller SET " + sets + " WHERE sell_pkey = $1");
  f.prepare("sera_delete", "DELETE FROM Seller_Ramo WHERE sera_sell_fkey = $1");
  f.prepare("sera_insert",
            "INSERT INTO Seller_Ramo (sera_pkey, sera_sell_fkey, sera_ramo_fkey) SELECT NEWID(),"
            " $1, r.k FROM unnest($2::text[]) WITH ORDINALITY AS r(k, n) ORDER BY r.n");
  std::string keys = "{";
  for (std::size_t i = 0; i < f.seller_lines.size(); ++i) {
    keys += (i ? ",\"" : "\"") + f.seller_lines[i] + "\"";
  }
  keys += "}";
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.exec("BEGIN");
    f.run("sell_exists", {kSeller});
    f.run("sell_update", values);
    f.run("sera_delete", {kSeller});
    f.run("sera_insert", {kSeller, keys});
    f.exec("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_SellerSave_StatementsLibpq)->Unit(benchmark::kMillisecond);

// ---- The commission base of 10,000 order lines.

void BM_CommissionBase10000(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    auto bases = Cls_Comission().bases_for(f.discounts);
    benchmark::DoNotOptimize(bases.data());
  }
}
BENCHMARK(BM_CommissionBase10000)->Unit(benchmark::kMillisecond);

void BM_CommissionBase10000_OneQueryLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  f.prepare("ctds_bases",
            "SELECT coalesce((SELECT ctds_comission_base_perc FROM Comission_Table_Discount WHERE"
            " ctds_discount_perc <= round(d, 2) ORDER BY ctds_discount_perc DESC LIMIT 1), 100)"
            " FROM unnest($1::numeric[]) d");
  std::string array = "{";
  for (std::size_t i = 0; i < f.discounts.size(); ++i) {
    array += (i ? "," : "") + std::to_string(f.discounts[i]);
  }
  array += "}";
  for (auto _ : state) f.run("ctds_bases", {array});
}
BENCHMARK(BM_CommissionBase10000_OneQueryLibpq)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
