// Report pages against plain text on the same work: 10,000 rows in 50 groups, with group
// footers and page headers, rendered to a PDF file by the page renderer, and the same rows
// fetched and written as lines of text.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/vb/format.h"

namespace {

// The position and width of each column are repeated in the page header, the details and the group
// footer (68 14 for the value), so a column has to be moved in all of them. The table and field
// names must match bench_mov as the fixture creates it. TotalPageCount in the header is known only
// once the whole report has been laid out.
constexpr const char* kTemplate = R"(
[report]
title = Movimento por Cliente
[data]
tables = bench_mov
[groups]
{bench_mov.mov_cust}
[page_header]
cell 0 60 bold size 12 = 'Movimento por Cliente'
cell 80 30 right = 'Página ' + ToText(PageNumber) + ' de ' + ToText(TotalPageCount)
rule
cell 0 10 bold = 'Código'
cell 12 40 bold = 'Descrição'
cell 54 12 bold = 'Data'
cell 68 14 right bold = 'Valor'
rule
[group_header 1]
cell 0 60 bold = 'Cliente ' + {bench_mov.mov_cust}
[details]
cell 0 10 = {bench_mov.mov_code}
cell 12 40 = {bench_mov.mov_desc}
cell 54 12 = {bench_mov.mov_date}
cell 68 14 right = {bench_mov.mov_value}
[group_footer 1]
cell 40 28 bold = 'Total do cliente'
cell 68 14 right bold = ToText(Sum({bench_mov.mov_value}), '#,##0.00')
)";

struct Fixture {
  std::unique_ptr<db::Connection> conn;
  std::filesystem::path folder;

  Fixture() {
    auto& cluster = voq::test::TestCluster::current();
    conn = std::make_unique<db::Connection>(cluster.params(cluster.create_database()));
    // The INSERT names no columns, so the SELECT must follow the order of the table. g % 50
    // spreads the rows over C000 to C049, 200 each; C000 takes g = 50, 100 up to 10000 and totals
    // 1,005,000 * 1.37 = 1,376,850.00.
    conn->execute_script(
        "CREATE TABLE bench_mov (mov_code citext PRIMARY KEY, mov_cust citext, "
        "mov_desc citext, mov_date timestamp, mov_value numeric(19,4));"
        "INSERT INTO bench_mov SELECT lpad(g::text, 6, '0'), 'C' || lpad((g % 50)::text, 3, '0'),"
        " 'Movimento de conta número ' || g, timestamp '2024-01-01' + g * interval '1 hour',"
        " g * 1.37 FROM generate_series(1, 10000) g; ANALYZE;");
    folder = std::filesystem::temp_directory_path() / "voq_report_bench";
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the template is complete on
    // disk before a report opens it.
    std::ofstream(folder / "Movimento.rpt") << kTemplate;
    // Done here so that the page output is registered before the first Export.
    ui_qt::register_page_output();
  }
  // Runs at program exit, as the fixture is a static, and removes the template together with the
  // PDF and text files written by the cases.
  ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Report_ToPdf(benchmark::State& state) {
  auto& f = fixture();
  // Each pass opens the template anew, so reading it, the query, the layout and the drawing all
  // count. The PDF goes to the same path each time.
  for (auto _ : state) {
    auto report = reports::Report::open(f.folder / "Movimento.rpt");
    report->LogOn(f.conn.get());
    report->Export(reports::kExportPdf, f.folder / "movimento.pdf");
  }
  // One more layout after the timed loop, just to count the pages.
  auto report = reports::Report::open(f.folder / "Movimento.rpt");
  report->LogOn(f.conn.get());
  state.counters["pages"] = static_cast<double>(report->Render().pages.size());
}

// The layout alone: the query and the pages, nothing drawn.
void BM_Report_Layout(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto report = reports::Report::open(f.folder / "Movimento.rpt");
    report->LogOn(f.conn.get());
    // Set against BM_Report_ToPdf, which differs only in exporting, this tells how much of its
    // time goes into drawing and writing the PDF.
    benchmark::DoNotOptimize(report->Render());
  }
}

// The floor: the same rows in the same order, formatted and written as text lines, with the
// group lines and totals.
void BM_Rows_ToText(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    // Sorting by customer first keeps each group's rows together, which the group change below
    // relies on.
    db::Recordset rs = f.conn->open(
        "SELECT mov_code, mov_cust, mov_desc, mov_date, mov_value FROM bench_mov "
        "ORDER BY mov_cust, mov_code");
    std::ofstream out(f.folder / "movimento.txt", std::ios::trunc);
    std::string group;
    double total = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string cust = rs.Fields(1).Value().to_text();
      // A new customer closes the group before it and opens its own: the first row of C001 writes
      // the total of C000, 1376850.00, and resets the sum. The empty group name marks the start,
      // where there is nothing to close.
      if (cust != group) {
        if (!group.empty()) out << "Total do cliente " << fmt::format("{:.2f}", total) << '\n';
        out << "Cliente " << cust << '\n';
        group = cust;
        total = 0;
      }
      total += rs.Fields(4).Value().to_double();
      out << rs.Fields(0).Value().to_text() << ' ' << rs.Fields(2).Value().to_text() << ' '
          << vb::Format(rs.Fields(3).Value(), "dd/mm/yyyy hh:nn:ss") << ' '
          << vb::Format(rs.Fields(4).Value(), "#,##0.00") << '\n';
    }
    // The last group has no following row to close it, so its total is written here.
    out << "Total do cliente " << fmt::format("{:.2f}", total) << '\n';
  }
}

}  // namespace

BENCHMARK(BM_Report_ToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Report_Layout)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Rows_ToText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
