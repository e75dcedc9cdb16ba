// The DANFE's data: what the print of one NF-e reads before the template is laid out (the
// document with its series and seller, its fourteen instalment titles, the branch's folder and
// body-switch settings, the customer's first contact, and the template's own query over the
// document and its 30 items), within 1.5x (counter ratio) of the same SELECTs prepared once in
// libpq, p95 under 500 ms, among 20,000 documents of 3 titles and 5 items each.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "invoicing/printing/printing_store.h"
#include "platform/db/connection.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"

namespace {

constexpr const char* kBodySettings[] = {"NFE_UNINFE_PATH", "NFE_NOSSO_PEDIDO_CORPO",
                                         "NFE_PEDIDO_CLIENTE_CORPO", "NFE_VENDEDOR_CORPO",
                                         "NFE_CONTATO_CLIENTE_CORPO"};

void seed_documents() {
  Session().Connection().execute_script(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55');"
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('V1', 'Vendedor');"
      "INSERT INTO Customer (cust_pkey) SELECT 'C' || n FROM generate_series(1, 500) n;"
      "INSERT INTO Contact (cont_pkey, cont_tabl, cont_fkey, cont_desc) SELECT 'K' || n,"
      " 'Customer', 'C' || (n % 500 + 1), 'Contato ' || n FROM generate_series(1, 1500) n;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_site, fiou_date,"
      " fiou_docu_numb, fiou_nfe_chave_acesso, fiou_cust_fkey, fiou_sell_fkey, fiou_bill_adrr,"
      " fiou_bill_numb, fiou_bill_city, fiou_bill_stat) SELECT 'D' || n, '1', '001',"
      " '2026-01-01'::timestamp + (n % 28) * interval '1 day', lpad(n::text, 10, '0'),"
      " lpad(n::text, 44, '3'), 'C' || (n % 500 + 1), 'V1', 'Rua ' || n, '10', 'Campinas', 'SP'"
      " FROM generate_series(1, 20000) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_orig_due__date, tore_valu)"
      " SELECT 'T' || n || '-' || t, 'D' || n, '2026-02-01'::timestamp + t * interval '30 days',"
      " 100 + t FROM generate_series(1, 20000) n, generate_series(1, 3) t;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_orig_due__date, tore_valu)"
      " SELECT 'TX' || t, 'D777', '2026-06-01'::timestamp + t * interval '30 days', 50"
      " FROM generate_series(1, 11) t;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_prod_desc,"
      " fiot_qty, fiot_unit_pric) SELECT 'I' || n || '-' || i, 'D' || n, lpad(i::text, 3, '0'),"
      " 'Produto ' || i, i, 10 FROM generate_series(1, 20000) n, generate_series(1, 5) i;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ, fiot_prod_desc,"
      " fiot_qty, fiot_unit_pric) SELECT 'IX' || i, 'D777', lpad((5 + i)::text, 3, '0'),"
      " 'Produto ' || i, i, 10 FROM generate_series(1, 25) i;"
      "CREATE INDEX IF NOT EXISTS bench_tore_fiou ON Account_ToReceive (tore_fiou_fkey);"
      "CREATE INDEX IF NOT EXISTS bench_fiot_fiou ON Fiscal_Document_Out_Item (fiot_fiou_fkey);"
      "ANALYZE;");
  for (const char* key : kBodySettings) Marn_Generic::SaveSetting(key, "S", "1", "", "", "", "001");
}

// Everything the print reads, through the printing store, the settings and the report runtime.
size_t danfe_data(reports::Report& report, const std::string& key) {
  db::Connection& conn = Session().Connection();
  size_t values = 0;
  const auto doc = invoicing::printing::danfe_document(conn, key);
  values += doc ? 1 : 0;
  values += invoicing::printing::danfe_instalments(conn, key).size();
  values += Marn_Generic::GetSetting("Report_Directory").size();
  for (const char* setting : kBodySettings)
    values += Marn_Generic::GetSetting(setting, nullptr, "001").size();
  values += invoicing::printing::first_contact(conn, doc->customer).size();
  report.SetRecordSelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " +
                                   fiscal::formula_text(key));
  const reports::ReportQuery q = report.BuildQuery();
  db::Recordset rs = conn.open(q.sql, q.params);
  for (; !rs.EOF_(); rs.MoveNext())
    for (int f = 0; f < rs.field_count(); ++f) values += rs.Fields(f).Value().is_null() ? 0 : 1;
  return values;
}

double bare_danfe_data(bench_support::BareConnection& bare, const char* key) {
  const auto t0 = std::chrono::steady_clock::now();
  PGresult* doc = bare.exec("doc", {key}, PGRES_TUPLES_OK);
  const std::string customer = PQgetvalue(doc, 0, 5);
  PQclear(doc);
  bare.exec_and_read("titles", {key});
  bare.exec_and_read("setting", {"REPORT_DIRECTORY"});
  for (const char* setting : kBodySettings) bare.exec_and_read("branch_setting", {setting, "001"});
  bare.exec_and_read("contact", {customer.c_str()});
  bare.exec_and_read("report", {key});
  return bench_support::ms_since(t0);
}

void BM_DanfeData(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_documents();
  auto report =
      reports::Report::open(voq::test::source_path("invoicing/reports") + "/DANFE_R10.rpt");
  report->LogOn(&Session().Connection());
  report->SetRecordSelectionFormula("{Fiscal_Document_Out.fiou_pkey} = 'D777'");
  const reports::ReportQuery query = report->BuildQuery();

  bench_support::BareConnection bare(params);
  bare.prepare("doc",
               "SELECT d.fiou_site, s.seri_modelo, d.fiou_nfe_chave_acesso, d.fiou_tall_memo,"
               " d.fiou_nfe_protocolo, d.fiou_cust_fkey, v.sell_alia, d.fiou_bill_adrr,"
               " d.fiou_bill_numb, d.fiou_bill_comp, d.fiou_bill_neib, d.fiou_bill_zip,"
               " d.fiou_bill_city, d.fiou_bill_stat, d.fiou_date FROM Fiscal_Document_Out d"
               " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri LEFT JOIN Seller v ON"
               " v.sell_pkey = d.fiou_sell_fkey WHERE d.fiou_pkey = $1");
  bare.prepare("titles",
               "SELECT t.tore_pkey, t.tore_orig_due__date, t.tore_valu, t.tore_acpa_fkey IS NOT"
               " NULL, COALESCE(p.acpa_cobr_bancaria, 0) = 1 FROM Account_ToReceive t LEFT JOIN"
               " Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey WHERE t.tore_fiou_fkey"
               " = $1 AND NOT EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation r WHERE"
               " r.rere_new__tore_fkey = t.tore_pkey) ORDER BY t.tore_orig_due__date NULLS LAST,"
               " t.tore_pkey");
  // The settings' look-ups as the settings routine writes them.
  bare.prepare("setting",
               "SELECT sett_valu FROM VOQ_Setting WHERE (upper(sett_pkey::text) = $1::text OR"
               " sett_parametro = $1::citext) AND RTRIM(LTRIM(ISNULL(sett_site, ''))) = '' ORDER"
               " BY sett_id LIMIT 1");
  bare.prepare("branch_setting",
               "SELECT sett_valu FROM VOQ_Setting WHERE (upper(sett_pkey::text) = $1::text OR"
               " sett_parametro = $1::citext) AND RTRIM(LTRIM(sett_site)) = $2 ORDER BY sett_id"
               " LIMIT 1");
  bare.prepare("contact",
               "SELECT cont_desc FROM Contact WHERE cont_tabl = 'Customer' AND cont_fkey = $1"
               " ORDER BY cont_pkey LIMIT 1");
  // The template's query as the runtime builds it, with the document key as its parameter.
  if (query.params.size() != 1) state.SkipWithError("the DANFE's query takes one parameter");
  bare.prepare("report", query.sql);

  bench_support::Percentile p95;
  double ours = 0, base = 0;
  size_t values = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    values += danfe_data(*report, "D777");
    ours += bench_support::ms_since(t0);
    p95.stop();
    base += bare_danfe_data(bare, "D777");
  }
  if (values == 0) state.SkipWithError("the DANFE read nothing");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_DanfeData)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
