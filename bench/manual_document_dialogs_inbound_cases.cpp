// The outgoing document referencing 100 items marked in the inbound documents browse (50
// products, two items each): released in the referenced-note dialog and prepared in the manual
// document form within 1.5x (counter ratio) of the bare loop of the invoice model over the same
// rows, the customer's, movement type's and products' look-ups made once.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/manual_dialogs/referenced/frmNF_Referenciada.h"
#include "invoicing/screens/manual_dialogs/referenced/inbound_referenced_note.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace {

using invoicing::frmNF_Referenciada;
namespace bs = purchasing::inbound::browse;
constexpr int kItems = 100;

struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(1, 50, "W1");
    Session().Connection().execute_script(fmt::format(
        "UPDATE Customer SET cust_code = substr(cust_pkey, 3), cust_alia = cust_desc;"
        "UPDATE Moviment_Type SET moty_gera_nota = 1, moty_inclusao_manual = 1, moty_stat = 0,"
        " moty_cfop_code = '5102', moty_cfop_oust = '6102' WHERE moty_pkey = '01VEND';"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_type, fiin_code)"
        " VALUES ('F1', '1', '0000000001');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_prod_bar__code, fiit_prod_desc, fiit_prod_unit, fiit_qty, fiit_unit_pric) SELECT"
        " 'FI' || n, 'F1', 'P' || (1 + n % 50), 'P' || (1 + n % 50), 'Produto', 'UN', 10, 2.5"
        " FROM generate_series(1, {0}) n;"
        "ANALYZE;",
        kItems));
    security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    for (int n = 1; n <= kItems; ++n)
      items.push_back(
          {"FI" + std::to_string(n), "P" + std::to_string(1 + n % 50), "Produto", "UN"});
  }

  ui_test::TestHost host;
  db::ConnectionParams params;
  std::vector<bs::MarkedInboundItem> items;
  std::vector<std::string> pending;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ReferencingHundredInboundItems(benchmark::State& state) {
  Fixture& f = fixture();
  const auto generate = [&f] {
    f.host.on_modal<frmNF_Referenciada>([](frmNF_Referenciada& d) {
      d.perCliente.SetCode("1");
      d.perCliente.RaiseLookup(ui::kLookupCode);
      d.cboTipoMovimento.user_select(1);
      d.cboSerie.SetListIndex(0);
      d.optUnitario_Origem.SetValue(true);
      d.cmdOk_Click();
    });
    invoicing::referenced::generate_inbound_referenced_note(f.items);
  };
  // The invoice model alone over the same rows: one document of one item a released row.
  const auto bare = [] {
    const auto t0 = std::chrono::steady_clock::now();
    for (int n = 1; n <= kItems; ++n) {
      fiscal::Cls_NotaFiscal doc;
      doc.Moty_Pkey("01VEND");
      doc.Estado_Destino("RJ");
      doc.Pais_Destino("BRASIL");
      auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
      item->Prod_Pkey("P" + std::to_string(1 + n % 50));
      item->Quantidade(vb::Currency::from_double(10));
      item->Unitario(2.5);
      doc.Add_Item(item);
      doc.CalculateBuffer(true, false, "01000001", vb::Currency(), true, "001");
      benchmark::DoNotOptimize(item->ICMS_Valor());
    }
    return bench_support::ms_since(t0);
  };
  bench_support::measure_against_bare(state, generate, bare);
  if (!f.pending.empty()) state.SkipWithError(f.pending.front().c_str());
  auto* document = Forms().find<invoicing::frmManual_Document>();
  state.counters["rows"] = document ? document->rptItens.Records().Count() : 0;
  Forms().unload<invoicing::frmManual_Document>();
}
BENCHMARK(BM_ReferencingHundredInboundItems)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
