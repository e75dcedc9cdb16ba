// Recalcular of a saved document of 300 items (40 products, a movement type that calculates
// ICMS, IPI, ISS, PIS and COFINS, the IBS/CBS group on) against its write statements alone
// (1 UPDATE + 1 DELETE + 1 INSERT per item and one setting read) batched in one transaction and
// one round trip (goal: within 2x). BM_InvoiceModel_RecalcWriteBack times the write-back part
// of Recalcular by itself, the same statements sent as Recalcular sends them. Every iteration
// runs in a transaction rolled back afterwards, so each sees the same rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "fiscal/saved_document/nota_fiscal_writeback.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui_test/test_host.h"

namespace {

constexpr int kRecalcItems = 300;

struct RecalcFixture {
  ui_test::TestHost host;  // the desktop the busy pointer is shown on
  db::ConnectionParams params;
  std::string statements;  // every write statement of one recalculation, in its order

  RecalcFixture() {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    use();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_fisc_clas,"
        " prod_aliquota_pis, prod_aliquota_cofins, prod_defa_tax1, prod_fabricado, prod_perc_iva)"
        " SELECT 'P' || n, 'P' || n, 'Produto ' || n, CASE WHEN n % 8 = 0 THEN 1 ELSE 0 END,"
        " '847130' || lpad((n % 20)::text, 2, '0'), 1.65, 7.6, 18, n % 2, 30"
        " FROM generate_series(1, 40) n;"
        "INSERT INTO Aliquota_Interestadual (alqit_uf_origem, alqit_uf_destino, alqit_ncm,"
        " alqit_aliquota, alqit_aliquota_fecp)"
        " SELECT o, d, '', CASE WHEN o = d THEN 18 ELSE 12 END, 0"
        " FROM unnest(ARRAY['SP','MG','RJ']) o, unnest(ARRAY['SP','MG','RJ']) d;"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('01000001', 'Cliente',"
        " 'MG');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda, moty_calc_icms, moty_calc_ipi,"
        " moty_calc_iss, moty_calc_pis, moty_calc_cofins, moty_cfop_code, moty_cfop_oust,"
        " moty_cfop_desc) VALUES ('01VEND', 1, 1, 1, 1, 1, 1, '5102', '6102', 'Venda');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ('ERP_NFE_XML_RT', '1',"
        " '001');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_moty_fkey, fiou_cust_fkey,"
        " fiou_deli_stat, fiou_deli_coun, fiou_tran_valu, fiou_valu) VALUES ('D1', '001',"
        " '01VEND', '01000001', 'MG', 'BRASIL', 150, 30000);"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_sequ, fiot_prod_desc, fiot_prod_trib_situ_a)"
        " SELECT 'I' || n, 'D1', 'P' || (n % 40 + 1), 1 + n % 3, 100, lpad(n::text, 4, '0'),"
        " 'Produto ' || n, '0' FROM generate_series(1, 300) n;"
        "ANALYZE;");
    // The statements of one recalculation, as Recalcular builds them from its model.
    const auto saved = fiscal::nf::read_saved_document("D1");
    fiscal::nf::LoadedDocument loaded =
        fiscal::nf::load_saved_document(*saved, fiscal::nf::MissingProduct::Fail);
    fiscal::nf::calculate_loaded_document(loaded, *saved, true);
    for (long i = 1; i <= loaded.model->Count(); ++i) {
      fiscal::Cls_NotaFiscal_Item& item = *loaded.model->Item(i);
      statements += fiscal::nf::item_update_sql(item) + ";\n" +
                    fiscal::nf::ibscbs_delete_sql(item.Fiot_ID) + ";\n" +
                    fiscal::nf::ibscbs_insert_sql(item) + ";\n";
    }
  }
  void use() {
    if (Session().has_connection() && Session().Connection().params().database == params.database)
      return;
    Session().set_connection(std::make_unique<db::Connection>(params));
  }
};

RecalcFixture& recalc_fixture() {
  static std::unique_ptr<RecalcFixture> f;
  if (!f) f = std::make_unique<RecalcFixture>();
  f->use();
  return *f;
}

void BM_InvoiceModel_RecalcStatementsBatched(benchmark::State& state) {
  RecalcFixture& f = recalc_fixture();
  db::Connection& conn = Session().Connection();
  for (auto _ : state) {
    conn.begin_transaction();
    benchmark::DoNotOptimize(Marn_Generic::GetSetting("ERP_NFE_XML_RT", nullptr, "001"));
    conn.execute(f.statements);
    conn.rollback();
  }
  state.counters["statements"] = 3 * kRecalcItems + 1;
}
BENCHMARK(BM_InvoiceModel_RecalcStatementsBatched)->Unit(benchmark::kMillisecond);

void BM_InvoiceModel_Recalcular(benchmark::State& state) {
  recalc_fixture();
  for (auto _ : state) {
    Marn_Generic::TransactionScope tx("bench");
    fiscal::Cls_NotaFiscal nf;
    benchmark::DoNotOptimize(nf.Recalcular("D1", false, false, nullptr, true, false));
    tx.rollback();
  }
}
BENCHMARK(BM_InvoiceModel_Recalcular)->Unit(benchmark::kMillisecond);

void BM_InvoiceModel_RecalcWriteBack(benchmark::State& state) {
  recalc_fixture();
  const auto saved = fiscal::nf::read_saved_document("D1");
  for (auto _ : state) {
    state.PauseTiming();
    fiscal::nf::LoadedDocument loaded =
        fiscal::nf::load_saved_document(*saved, fiscal::nf::MissingProduct::Fail);
    fiscal::nf::calculate_loaded_document(loaded, *saved, true);
    Marn_Generic::TransactionScope tx("bench");
    state.ResumeTiming();
    const bool ibscbs = fiscal::nf::site_writes_ibscbs("001");
    fiscal::nf::write_items(*loaded.model, ibscbs);
    state.PauseTiming();
    tx.rollback();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InvoiceModel_RecalcWriteBack)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The part of Recalcular before its first write: the saved rows loaded and calculated.
void BM_InvoiceModel_RecalcLoadAndCalculate(benchmark::State& state) {
  recalc_fixture();
  const auto saved = fiscal::nf::read_saved_document("D1");
  for (auto _ : state) {
    fiscal::nf::LoadedDocument loaded =
        fiscal::nf::load_saved_document(*saved, fiscal::nf::MissingProduct::Fail);
    fiscal::nf::calculate_loaded_document(loaded, *saved, true);
    benchmark::DoNotOptimize(loaded.model->Total_Nota());
  }
}
BENCHMARK(BM_InvoiceModel_RecalcLoadAndCalculate)->Unit(benchmark::kMillisecond);

}  // namespace
