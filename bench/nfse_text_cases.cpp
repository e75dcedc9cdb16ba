// The text prints: a 1,000-line document printed to a port (a file here) by the page printer,
// within 2x (counter ratio) of one buffered write of the same bytes; and a port slip of a
// 200-item sales order composed from the database and sent to a recording port, within 2x of
// the same two queries through libpq with the same lines padded into a string buffer.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "invoicing/text_print/Cls_PrintNF.h"
#include "platform/reports/port_device.h"

namespace {

constexpr int kLines = 1000;
constexpr int kItems = 200;

void fill_document(Cls_PrintNF& doc) {
  doc.NewDoc(80, 60, true, true, 2, false, 1);
  doc.Header().AddField(true, 1, "RELATÓRIO DE TESTE", 70, 2, 0, false, true);
  doc.Header().AddField(false, 71, "@PG1", 80, 3, 0, false, true);
  for (int i = 0; i < kLines; ++i) {
    doc.Detail().AddField(true, 1, fmt::format("{:06d}", i), 8, 1, 0, false, true);
    doc.Detail().AddField(false, 10, "Produto de teste número " + std::to_string(i), 60, 1, 0,
                          false, true);
    doc.Detail().AddField(false, 62, fmt::format("{},{:02d}", i * 3, i % 100), 80, 3, 0, false,
                          true);
  }
  doc.Footer().AddField(true, 1, "Página @PG1", 80, 3, 0, false, true);
}

// Runs `ours` and `bare` (which times itself) once a pass and reports their ratio and ours' p95;
// false when any pass of ours answered false.
template <class Ours, class Bare>
bool measure(benchmark::State& state, Ours&& ours, Bare&& bare) {
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  bool all = true;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    all = ours() && all;
    ours_ms += bench_support::ms_since(t0);
    p95.stop();
    bare_ms += bare();
  }
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
  return all;
}

double write_once(const std::string& path, const std::string& bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return bench_support::ms_since(t0);
}

void BM_TextPrintOfAThousandLines(benchmark::State& state) {
  Cls_PrintNF doc;
  fill_document(doc);
  const std::string bytes = doc.document_bytes();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("voq_text_print_" + std::to_string(getpid())))
          .string();
  const bool printed = measure(
      state,
      [&] {
        std::string port = path;
        return doc.EndDoc(port);
      },
      [&] { return write_once(path + ".base", bytes); });
  if (!printed) state.SkipWithError("the document did not reach the file");
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".base");
}
BENCHMARK(BM_TextPrintOfAThousandLines)->Unit(benchmark::kMillisecond)->Iterations(200);

// The branch, the customer and a sales order of 200 items.
void seed_order() {
  Session().Connection().execute_script(fmt::format(
      "UPDATE Site SET site_desc = 'Loja Matriz', site_addr = 'Rua das Flores', site_numb = '12',"
      " site_city = 'Campinas', site_phon = '1933334444', site_docu_01 = '12345678000190',"
      " site_inet_addr = 'www.loja.com.br' WHERE site_code = '001';"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_adrr, cust_numb, cust_city,"
      " cust_stat, cust_deli_adrr, cust_deli_numb) VALUES ('01000042', '000042', 'Maria Souza',"
      " 'Av. Brasil', '100', 'Campinas', 'SP', 'Estrada Velha', '5');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_site, vivi_cust_fkey, vivi_docu_numb,"
      " vivi_sell_efet_fkey) VALUES ('PV1', '001', '01000042', '0000001234', '0000000123');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_desc,"
      " seli_prod_unit, seli_qty, seli_unit_pric) SELECT 'I' || n, 'PV1', n,"
      " 'PRODUTO DE TESTE COM DESCRIÇÃO LONGA ' || n, 'UN', n % 7 + 1, 1.5 * n FROM"
      " generate_series(1, {}) n;"
      "ANALYZE;",
      kItems));
}

std::string padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return right ? text.substr(text.size() - width) : text.substr(0, width);
  return right ? std::string(width - text.size(), ' ') + text
               : text + std::string(width - text.size(), ' ');
}

// The same slip by hand: the two queries, then each line's fields padded into one buffer.
double bare_slip(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string out;
  PGresult* header = bare.exec("header", {"PV1"}, PGRES_TUPLES_OK);
  for (int col = 0; col < PQnfields(header); ++col)
    out += "    " + padded(PQgetvalue(header, 0, col), 48, false) + "\r\n";
  PQclear(header);
  PGresult* items = bare.exec("items", {"PV1"}, PGRES_TUPLES_OK);
  for (int i = 0; i < PQntuples(items); ++i) {
    const std::string description = PQgetvalue(items, i, 0);
    out += "    " + padded(description.substr(0, 23), 24, false) +
           padded(PQgetvalue(items, i, 2), 6, true) + " " +
           padded(PQgetvalue(items, i, 1), 2, false) + padded(PQgetvalue(items, i, 4), 15, true) +
           "\r\n";
    for (std::size_t at = 23; at < description.size(); at += 23)
      out += "    " + padded(description.substr(at, 23), 48, false) + "\r\n";
  }
  PQclear(items);
  for (int i = 0; i < 23; ++i) out += std::string(52, ' ') + "\r\n";
  benchmark::DoNotOptimize(out);
  return bench_support::ms_since(t0);
}

void BM_PortSlipOfTwoHundredItems(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_order();
  auto port = std::make_shared<reports::RecordingPortDevice>();
  const std::shared_ptr<reports::PortDevice> previous = reports::set_port_device(port);
  bench_support::BareConnection bare(params);
  bare.prepare("header",
               "SELECT site_desc, site_addr || ', ' || site_numb, site_city || '     ' ||"
               " site_stat, 'FONE ' || site_phon, site_docu_01, vivi_docu_numb,"
               " vivi_sell_efet_fkey, cust_code || ' ' || cust_desc, cust_adrr, cust_city,"
               " cust_deli_adrr, site_inet_addr FROM Sell_Order JOIN Site ON site_code ="
               " vivi_site JOIN Customer ON cust_pkey = vivi_cust_fkey LEFT JOIN LATERAL"
               " (SELECT cont_fone, cont_desc FROM Contact WHERE cont_fkey = cust_pkey ORDER BY"
               " cont_pkey LIMIT 1) c ON true WHERE vivi_pkey = $1 ORDER BY site_pkey LIMIT 1");
  bare.prepare("items",
               "SELECT seli_prod_desc, seli_prod_unit, seli_qty, seli_unit_pric, seli_qty *"
               " seli_unit_pric FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 ORDER BY"
               " seli_orde, seli_pkey");
  const bool printed = measure(
      state,
      [&] {
        const bool sent = Mod_NotaFiscalOCX::Print_Pedido_Porta_Layout1(1, "PV1", "LPT1");
        port->jobs.clear();
        return sent;
      },
      [&] { return bare_slip(bare); });
  reports::set_port_device(previous);
  if (!printed) state.SkipWithError("the slip did not reach the port");
}
BENCHMARK(BM_PortSlipOfTwoHundredItems)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
