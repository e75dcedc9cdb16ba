// The tax assessment and the Nota Fiscal Paulista list, each against the same work through
// statements prepared once in libpq, in the same run (counter "ratio"; "p95_ms"):
// - the run over 20,000 items (5,000 documents of four items): the item query and one insert
//   per item in one transaction (goal 2x, p95 under 5 s);
// - the ICMS summary, its two grouped queries (goal 1.5x, p95 under 300 ms);
// - the IPI and federal-tax summaries over the 20,000 rows (goal 1.5x, p95 under 300 ms);
// - the native invoice file of the 5,000 documents against a totals query per document and an
//   items query per total, prepared (goal 2x, p95 under 5 s);
// - the list of 5,000 documents of the Nota Fiscal Paulista screen, rebuilt and read, and its
//   marks written as one statement, against the same statements (goal 1.5x, p95 under 1 s).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "exports/assessment/assessment_run.h"
#include "exports/assessment/assessment_store.h"
#include "exports/invoices/Cls_ExpoNF_Voq.h"
#include "exports/nfp/nfp_store.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"

namespace {

using bench_support::ms_since;
namespace ea = exports::assessment;

constexpr int kDocuments = 5000;

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_gera_nota, moty_venda,"
        " moty_compra, moty_icms_aproveita_credito) VALUES ('01B001', 'VENDA', 'S', 1, 1, 0, 0),"
        " ('01B002', 'COMPRA', 'E', 1, 0, 1, 1);"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01B00001', 'Cliente');"
        "INSERT INTO Product (prod_pkey, prod_desc, prod_fisc_clas) SELECT 'BP' || n, 'Produto',"
        " CASE WHEN n % 5 = 0 THEN '1006.30.21' ELSE '8471.30.12' END FROM generate_series(1, 50) "
        "n;"
        "INSERT INTO Tax (taxd_pkey, taxd_name, taxd_fonte_perc) VALUES ('B1', 'PIS', 0.65),"
        " ('B2', 'COFINS', 3), ('B3', 'CSLL', 1.08), ('B4', 'IR', 1.2);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_stat, fiou_seri,"
        " fiou_date, fiou_disc_valu, fiou_valu, fiou_moty_fkey, fiou_clas_fkey, fiou_cust_fkey,"
        " fiou_cust_desc, fiou_prod_valu, fiou_serv_valu, fiou_tran_valu)"
        " SELECT 'BF' || n, lpad(n::text, 9, '0'), '4', '1', timestamp '2025-03-01' + (n % 28) *"
        " interval '1 day', 2, 398, CASE WHEN n % 10 = 0 THEN '01B002' ELSE '01B001' END,"
        " '5.102', '01B00001', 'Cliente', 400, 0, 10 FROM generate_series(1, {0}) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_qty, fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu,"
        " fiot_tax2_rate, fiot_tax3_rate) SELECT 'BI' || n || '-' || i, 'BF' || n, i,"
        " 'BP' || ((n + i) % 50 + 1), 2, 50, CASE WHEN i % 2 = 0 THEN 18 ELSE 12 END, 0,"
        " CASE WHEN i = 1 THEN 10 ELSE 0 END, 0 FROM generate_series(1, {0}) n,"
        " generate_series(1, 4) i;"
        "ANALYZE;",
        kDocuments));
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

ea::AssessmentFilter march() {
  ea::AssessmentFilter f;
  f.first = vb::DateTime::from_parts(2025, 3, 1);
  f.last = vb::DateTime::from_parts(2025, 3, 31);
  f.movement_types = {"01B001", "01B002"};
  return f;
}

// The run's rows of the station, so the summaries have their 20,000 rows.
void assessed() {
  static bool done = false;
  if (done) return;
  ea::run_assessment(Session().Connection(), march(), "BENCH");
  done = true;
}

struct Bare {
  bench_support::BareConnection conn{g_params};
};

std::vector<std::vector<std::string>> read(bench_support::BareConnection& c, const char* name,
                                           const std::vector<const char*>& values) {
  PGresult* r = c.exec(name, values, PGRES_TUPLES_OK);
  std::vector<std::vector<std::string>> rows(PQntuples(r));
  for (int i = 0; i < PQntuples(r); ++i)
    for (int j = 0; j < PQnfields(r); ++j) rows[i].emplace_back(PQgetvalue(r, i, j));
  PQclear(r);
  return rows;
}

void BM_AssessmentRun(benchmark::State& state) {
  fixture();
  Bare bare;
  bare.conn.prepare(
      "items",
      "SELECT fiot_pkey, fiou_pkey, fiou_docu_numb, fiou_date, fiot_qty * fiot_unit_pric,"
      " fiot_tax1_rate, fiot_tax2_rate, SUM(fiot_qty * fiot_unit_pric) OVER"
      " (PARTITION BY fiou_pkey) FROM Fiscal_Document_Out_Item INNER JOIN"
      " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey INNER JOIN Product ON"
      " fiot_prod_fkey = prod_pkey INNER JOIN Moviment_Type ON fiou_moty_fkey ="
      " moty_pkey WHERE fiou_date >= '2025-03-01' AND fiou_date < '2025-04-01'"
      " ORDER BY fiou_pkey");
  bare.conn.prepare("del", "DELETE FROM Tax_Apuration WHERE taap_comp_name = 'BARE'");
  bare.conn.prepare("ins",
                    "INSERT INTO Tax_Apuration (taap_pkey, taap_nota, taap_data, taap_natureza,"
                    " taap_comp_name, taap_fiou_fkey, taap_aliquota_icms, taap_base_icms,"
                    " taap_valor_icms, taap_aliquota_ipi, taap_valor_ipi, taap_total_produto,"
                    " taap_valu_rateado) VALUES (NEWID(), $1, $2, 'D', 'BARE', $3, $4, $5, $6, $7,"
                    " $8, $5, $5)");
  bench_support::measure_against_bare(
      state, [&] { ea::run_assessment(Session().Connection(), march(), "BENCH"); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.conn.command("BEGIN");
        const auto rows = read(bare.conn, "items", {});
        PQclear(bare.conn.exec("del", {}, PGRES_COMMAND_OK));
        for (const auto& r : rows)
          PQclear(bare.conn.exec("ins",
                                 {r[2].c_str(), r[3].c_str(), r[1].c_str(), r[5].c_str(),
                                  r[4].c_str(), r[4].c_str(), r[6].c_str(), r[6].c_str()},
                                 PGRES_COMMAND_OK));
        bare.conn.command("COMMIT");
        return ms_since(t0);
      });
}
BENCHMARK(BM_AssessmentRun)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bare side of a summary: the same grouped statement for each side, prepared once.
void BM_Summary(benchmark::State& state, const char* column, bool taxes) {
  fixture();
  assessed();
  Bare bare;
  const std::string grouped = fmt::format(
      "SELECT {0}, SUM(CASE WHEN taap_moty_venda = 1 THEN taap_valor_icms ELSE 0 END),"
      " SUM(taap_valor_icms), SUM(taap_valor_ipi), SUM(taap_total_produto),"
      " SUM(taap_valu_rateado), SUM(taap_base_icms) FROM Tax_Apuration WHERE taap_comp_name = $1"
      " AND taap_natureza = $2 GROUP BY {0} ORDER BY {0}",
      column);
  bare.conn.prepare("sum", taxes ? "SELECT SUM(taap_valu), SUM(taap_base_pis), SUM(taap_valor_pis),"
                                   " SUM(taap_valor_cofins), MAX(taap_aliquota_pis) FROM"
                                   " Tax_Apuration WHERE taap_comp_name = $1 AND taap_natureza = $2"
                                   " GROUP BY taap_fiou_fkey"
                                 : grouped);
  db::Connection& conn = Session().Connection();
  bench_support::measure_against_bare(
      state,
      [&] {
        if (taxes) {
          ea::taxes_summary(conn, "BENCH", "C");
          ea::taxes_summary(conn, "BENCH", "D");
        } else if (std::string(column) == "taap_aliquota_icms") {
          ea::icms_summary(conn, "BENCH", "C");
          ea::icms_summary(conn, "BENCH", "D");
        } else {
          ea::ipi_summary(conn, "BENCH", "C");
          ea::ipi_summary(conn, "BENCH", "D");
        }
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.conn.exec_and_read("sum", {"BENCH", "C"});
        bare.conn.exec_and_read("sum", {"BENCH", "D"});
        return ms_since(t0);
      });
}
BENCHMARK_CAPTURE(BM_Summary, icms, "taap_aliquota_icms", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_Summary, ipi, "taap_aliquota_ipi", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_Summary, federal_taxes, "", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_NfpList(benchmark::State& state) {
  fixture();
  Bare bare;
  bare.conn.prepare("drop", "DELETE FROM NFP_Selection WHERE nfps_sele = 'BARE'");
  bare.conn.prepare("fill",
                    "INSERT INTO NFP_Selection (nfps_sele, Pkey, Nota, Emissao, CFOP,"
                    " Cust_Dist_Desc, State, Situacao, Total_NF, Funcao) SELECT 'BARE', fiou_pkey,"
                    " fiou_docu_numb, fiou_date, fiou_clas_fkey, fiou_cust_desc, fiou_deli_stat,"
                    " btrim(fiou_stat::text), fiou_valu, 'I' FROM Fiscal_Document_Out INNER JOIN"
                    " Moviment_Type ON fiou_moty_fkey = moty_pkey INNER JOIN Fiscal_Classification"
                    " ON fiou_clas_fkey = clas_pkey WHERE (moty_venda = 1 OR moty_devo = 1) AND"
                    " fiou_date >= '2025-03-01' AND fiou_date < '2025-04-01' AND fiou_stat = '4'"
                    " AND COALESCE(fiou_docu_numb, '') <> '' AND fiou_seri = '1'");
  bare.conn.prepare("list",
                    "SELECT * FROM NFP_Selection WHERE nfps_sele = 'BARE' ORDER BY Emissao, Nota");
  bare.conn.prepare("marks", "UPDATE NFP_Selection SET Funcao = 'R' WHERE nfps_sele = 'BARE'");
  db::Connection& conn = Session().Connection();
  std::string key;
  exports::nfp::SelectionFilter filter{vb::DateTime::from_parts(2025, 3, 1),
                                       vb::DateTime::from_parts(2025, 3, 31), "1", true};
  bench_support::measure_against_bare(
      state,
      [&] {
        key = exports::nfp::build_selection(conn, key, filter);
        std::vector<std::pair<std::string, std::string>> marks;
        for (db::Recordset rs = exports::nfp::selection_rows(conn, key); !rs.EOF_(); rs.MoveNext())
          marks.emplace_back(rs.Fields("Pkey").Value().text_or_empty(), "R");
        exports::nfp::set_functions(conn, key, marks);
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        PQclear(bare.conn.exec("drop", {}, PGRES_COMMAND_OK));
        PQclear(bare.conn.exec("fill", {}, PGRES_COMMAND_OK));
        bare.conn.exec_and_read("list", {});
        PQclear(bare.conn.exec("marks", {}, PGRES_COMMAND_OK));
        return ms_since(t0);
      });
}
BENCHMARK(BM_NfpList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_NativeInvoiceFile(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;  // the export lets window events run between documents
  Bare bare;
  bare.conn.prepare("docs",
                    "SELECT fiou_pkey, fiou_docu_numb, fiou_date, fiou_valu, fiou_cust_desc FROM"
                    " Fiscal_Document_Out INNER JOIN Fiscal_Series ON fiou_seri = seri_pkey INNER"
                    " JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE moty_tipo = 'S' AND"
                    " fiou_date >= '2025-03-01' AND fiou_date < '2025-04-01' AND fiou_stat = '4'"
                    " AND fiou_seri = '1' ORDER BY fiou_docu_numb");
  bare.conn.prepare("totals",
                    "SELECT fiot_clas_fkey, fiot_tax1_rate, SUM(fiot_qty * fiot_unit_pric) FROM"
                    " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1 GROUP BY fiot_clas_fkey,"
                    " fiot_tax1_rate");
  bare.conn.prepare("items",
                    "SELECT * FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1 AND"
                    " fiot_tax1_rate = $2::numeric ORDER BY fiot_sequ");
  const std::string folder = std::filesystem::temp_directory_path() / "voq-native-bench";
  std::filesystem::create_directories(folder);
  Session().Connection().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo) VALUES ('1', 'SERIE 1', 0)"
      " ON CONFLICT DO NOTHING");
  bench_support::measure_against_bare(
      state,
      [&] {
        exports::invoices::Cls_ExpoNF_Voq file;
        file.Path(folder);
        file.Data_Inicial(vb::DateTime::from_parts(2025, 3, 1));
        file.Data_Final(vb::DateTime::from_parts(2025, 3, 31));
        file.Serie_Interna("1");
        file.Tipo(2);
        std::filesystem::remove(file.Make_File());
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.conn.command("BEGIN");
        for (const auto& d : read(bare.conn, "docs", {}))
          for (const auto& t : read(bare.conn, "totals", {d[0].c_str()}))
            bare.conn.exec_and_read("items", {d[0].c_str(), t[1].c_str()});
        bare.conn.command("COMMIT");
        return ms_since(t0);
      });
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NativeInvoiceFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
