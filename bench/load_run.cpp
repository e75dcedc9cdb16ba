// The load run: a company group's workstations saving at once on one server. Each simulated
// workstation is a process of its own with its own connection and session, as on the desktops,
// and saves budgets, sales orders, counter sales, inbound documents and title settlements in a
// mix, through the program's own routines, with a pause between saves as a clerk's work has.
// Each save is timed alone (the counter's items are typed before its timed save).
// It runs directly on the server and through a PgBouncer in transaction pooling started on a
// port of its own, for each count of workstations asked for, and reports per routine the saves
// per second, p50/p95/p99, the failures that reached the user (a deadlock among them), the
// repeated attempts and the server's deadlock count. Every saved operation is then replayed,
// one after the other on one connection, on a fresh database of the same start: the totals of
// documents, lines, stock, titles and bank movements, and the numbers without a gap or a
// double, must come out the same; any difference is a row lost or doubled.
//
// Optionally (--analysis) a workstation runs the product value pivot over a year of invoices
// without a pause beside the savers, once with it and once without, to show what the analyses
// cost the savers.
//
//   load_run [--stations 50,200] [--seconds 180] [--think-ms 2000] [--routes direct,pooled]
//            (a route "unnamed" goes straight to the server as a pooled connection works)
//            [--pool-size 40] [--analysis] [--no-replay]
//
// --short stands for --seconds 20. The run's folder (results and the pooler's files) is made
// under /tmp and removed at the end. Figures of a machine shared with other work vary with it.
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analytics/screens/pivots/Cls_Qry.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/unit_of_work.h"
#include "platform/testing/pooler.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "purchasing/inbound/inbound_document.h"
#include "purchasing/screens/inbound/save/inbound_save.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kProducts = 200;
constexpr int kTitles = 2000;
constexpr int kAccounts = 24;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

enum Routine { Budget, Order, Counter, Inbound, Settlement, kRoutines };
const char* const kNames[kRoutines] = {"orcamento", "pedido", "balcao", "entrada", "baixa"};
// The mix of a working day: orders and counter sales most, then budgets, settlements and the
// receiving of goods.
const int kWeights[kRoutines] = {20, 30, 25, 10, 15};

struct Options {
  std::vector<int> stations{50, 200};
  int seconds = 180;
  int think_ms = 2000;  // the mean pause between a workstation's saves (drawn 0.5x to 1.5x)
  std::vector<std::string> routes{"direct", "pooled"};
  int pool_size = 40;
  bool analysis = false;
  bool replay = true;
};

// One saving operation: what it saves follows from the workstation, its sequence and the seed,
// so that the replay saves the very same.
struct Op {
  Routine routine = Budget;
  int station = 0;
  int seq = 0;
  unsigned seed = 0;
};

// The save's own time, when the operation does more around it (the counter's items).
std::optional<double> g_save_ms;

struct Result {
  Op op;
  double ms = 0;
  bool ok = false;
  std::string message;
};

// --- the registers every workstation works from --------------------------------------------

void registers(db::Connection& c) {
  c.execute_script(fmt::format(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000001', 'ANA',"
      " 'Ana') ON CONFLICT DO NOTHING;"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
      "INSERT INTO Site (site_pkey, site_site, site_code, site_alia, site_stat, site_city,"
      " site_almx_padrao) VALUES ('001', '001', '001', 'MATRIZ', 'SP', 'Campinas', '{0}');"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)"
      " VALUES ('1', 'SERIE UM', 0, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
      " moty_pv, moty_orc_pv, moty_movi_esto, moty_stock_negative, moty_balcao) VALUES"
      " ('VENDA', 'VENDA', 'VENDA', 'S', 1, 1, 1, 1, 0, 0),"
      " ('01VEND', 'VEND', 'VENDA BALCAO', 'S', 1, 1, 1, 1, 0, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
      " VALUES ('COMPRA', 'Compra', 'E', 1);"
      "INSERT INTO Budget_Position (bupo_pkey, bupo_desc, bupo_sebu_aberto, bupo_sebu_fechado,"
      " bupo_sebu_parcial, bupo_proxima_acao_dias) VALUES ('01001', 'ABERTO', 1, 0, 0, 5),"
      " ('01002', 'FECHADO', 0, 1, 0, 0), ('01003', 'PARCIAL', 0, 0, 1, 0);"
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
      " cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat, cust_deli_coun)"
      " VALUES ('01000000', 'CONSUMIDOR', '2', 'SP', 'BRASIL', 'Rua A', '1', 'Campinas', 'SP',"
      " 'BRASIL'), ('C1', 'Cliente', '2', 'SP', 'BRASIL', 'Rua B', '2', 'Campinas', 'SP',"
      " 'BRASIL');"
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'VENDEDOR UM');"
      "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'FABRICANTE');"
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('ERP_FL_PREFIXO_DOC_PV', 'PVB'),"
      " ('ERP_FL_SERIE_DEFAULT', '1');"
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000001', '000001',"
      " 'FORNECEDOR');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
      " prod_service, prod_sell_price, prod_buy__pric, prod_fact_fkey, prod_fal3_fkey,"
      " prod_type, prod_defa_tax1, prod_defa_tax1_base, prod_trib_situ, prod_sc_produto)"
      " SELECT 'P' || n, 'P' || n, 'PRODUTO ' || n, 'PROD ' || n, 'UN', 0, 10 + n, 2, 'F1',"
      " '01010101', '1', 18, 100, '10', 0 FROM generate_series(1, {1}) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) SELECT 'P' || n, '{0}', '0', 1000000000, 0 FROM generate_series(1, {1})"
      " n;"
      // The settlements' titles and accounts.
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
      " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_emissao,"
      " mofi_credito, mofi_renegociacao) VALUES"
      " ('010001', '0001', 'EMISSAO', 1, 1, 0, 0, false, 1, 0, 0),"
      " ('010002', '0002', 'QUITACAO', 0, -1, 0, 0, true, 0, 0, 0);"
      "INSERT INTO Historicos_Financeiros (hifn_pkey, hifn_code, hifn_desc) VALUES ('01001',"
      " '001', 'BAIXA');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_bank_fkey) SELECT 'ACC' ||"
      " lpad(n::text, 2, '0'), n::text, '01' || lpad(n::text, 3, '0') FROM generate_series(1,"
      " {3}) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_valu,"
      " tore_valu_liqu, tore_paid_valu, tore_othe_tax__valu, tore_disc_valu, tore_stat) SELECT"
      " 'T' || n, 'C1', 'D' || n, 1000000, 1000000, 0, 0, 0, '2' FROM generate_series(1, {2})"
      " n;"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
      " remo_mofi_fkey, remo_valu) SELECT 'T' || n || '001', 'T' || n, '001', '010001', 1000000"
      " FROM generate_series(1, {2}) n;",
      kWarehouse, kProducts, kTitles, kAccounts));
}

// A year of invoices for the pivot beside the savers: 25,000 documents, 200,000 items.
void invoices(db::Connection& c) {
  c.execute_script(
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) SELECT '01F' || n, 'F' || n,"
      " 'FABRICANTE ' || n FROM generate_series(1, 10) n;"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_unit)"
      " SELECT 'Q' || n, lpad(n::text, 7, '0'), 'ITEM ' || n, '01F' || (n % 10 + 1), 'UN'"
      " FROM generate_series(1, 3000) n;"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) SELECT 'K' || n, lpad(n::text,"
      " 6, '0'), 'CLIENTE ' || n FROM generate_series(1, 5000) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda)"
      " VALUES ('VEND', 'VEND', 'VENDA', 1, 1);"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey, fiou_date,"
      " fiou_moty_fkey, fiou_stat, fiou_valu) SELECT 'NF' || n, lpad(n::text, 8, '0'), 'K' ||"
      " (n % 5000 + 1), timestamp '2025-01-01' + (n % 365) * interval '1 day', 'VEND', '4', 100"
      " FROM generate_series(1, 25000) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric) SELECT 'NI' || n, 'NF' || (n % 25000 + 1), 'Q' || (n % 3000 + 1), 2,"
      " 10.5 FROM generate_series(1, 200000) n;");
}

// The template's copy with the registers, analysed: every run and its replay start alike.
std::string prepared_database(bool with_invoices) {
  auto& cluster = voq::test::TestCluster::current();
  const std::string name = cluster.create_database();
  db::Connection c(cluster.params(name));
  registers(c);
  if (with_invoices) invoices(c);
  c.execute("ANALYZE");
  return name;
}

// --- the saves ---------------------------------------------------------------------------

// `count` distinct products of P1..P200, in the order a clerk types them.
std::vector<int> products_of(std::mt19937& rng, int count) {
  std::vector<int> all(kProducts);
  for (int n = 0; n < kProducts; ++n) all[n] = n + 1;
  std::shuffle(all.begin(), all.end(), rng);
  all.resize(static_cast<std::size_t>(count));
  return all;
}

int between(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

std::string save_budget(std::mt19937& rng) {
  Cls_Sell_Order_Budget b;
  b.Cust_Fkey = "C1";
  b.Moty_Fkey = "VENDA";
  b.Seri = "1";
  b.Regi_Date = vb::DateTime::from_parts(2026, 3, 5);
  b.Valu = 1000;
  int n = 0;
  for (int p : products_of(rng, between(rng, 5, 15))) {
    Cls_Sell_Order_Budget_Item i;
    i.Prod_Fkey = "P" + std::to_string(p);
    i.Prod_Bar__Code = i.Prod_Fkey;
    i.Prod_Desc = "Produto";
    i.Orde = ++n;
    i.Qty = between(rng, 1, 5);
    i.Unit_Pric = 10;
    i.Almx_Pkey = kWarehouse;
    b.AddItem(i);
  }
  Cls_Sell_Account a;
  a.Sequ = 1;
  a.Perc = 100;
  a.Days = 30;
  a.ToDate = vb::DateTime::from_parts(2026, 4, 5);
  b.AddAccount(a);
  return b.Save() ? "" : "orçamento recusado";
}

std::string save_order(std::mt19937& rng) {
  Cls_Sell_Order o;
  o.Cust_Fkey = "C1";
  o.Moty_Fkey = "VENDA";
  o.Regi_Date = vb::DateTime::from_parts(2026, 3, 5);
  o.Valu = vb::Currency::from_units(1000);
  int n = 0;
  for (int p : products_of(rng, between(rng, 5, 15))) {
    auto i = std::make_shared<Cls_Sell_Order_Item>();
    i->Prod_Fkey = "P" + std::to_string(p);
    i->Prod_Bar__Code = i->Prod_Fkey;
    i->Prod_Desc = "Produto";
    i->Orde = ++n;
    i->Qty = i->Qty_Total = between(rng, 1, 5);
    i->Unit_Pric = 10;
    i->Almx_Pkey = kWarehouse;
    o.AddItem(i);
  }
  return o.Save() ? "" : "pedido recusado";
}

std::string save_counter(std::mt19937& rng) {
  using Form = sales::counter_sale::frmPedVenda_Balcao;
  Form& f = Forms().renew<Form>();
  f.Show();
  f.Novo_Documento(1);
  for (int p : products_of(rng, between(rng, 3, 8))) {
    f.perDET_Produto.SetCode("P" + std::to_string(p));
    f.perDET_Produto.RaiseLookup(ui::kLookupCode);
    f.txtDET_Qtde.SetText(std::to_string(between(rng, 1, 3)));
    f.cmdDET_Adicionar_Click();
  }
  // The items typed are the clerk's work, not the save's: only the save is timed.
  const auto t0 = Clock::now();
  const bool saved = f.VoqSave(false, "");
  g_save_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  f.Unload();
  return saved ? "" : "venda de balcão recusada";
}

std::string save_inbound(std::mt19937& rng, const Op& op) {
  purchasing::inbound::InboundDocument d;
  d.values.emitente_fornecedor = true;
  d.values.emitente_codigo = "000001";
  d.values.filial = "001";
  d.serie = "1";
  d.numero = std::to_string(100000 * (op.station + 1) + op.seq);
  d.data_emissao = vb::DateTime::from_parts(2026, 3, 14);
  d.data_entrada = vb::DateTime::from_parts(2026, 3, 15);
  d.almoxarifado = kWarehouse;
  d.modelo = "55";
  for (int p : products_of(rng, between(rng, 5, 15))) {
    purchasing::inbound::InboundItemValues it;
    it.produto = "P" + std::to_string(p);
    it.qtde = 3;
    it.unitario = 3.5;
    it.total = *vb::Currency::parse("10.5");
    it.custo_unit = 3.5;
    it.cfop = "1.102";
    it.cst_a = "0";
    it.cst_b = "00";
    it.icms_rate = 18;
    it.moviment_type = "COMPRA";
    it.ncm = "7318.15.00";
    it.cst_pis = "50";
    it.cst_cofins = "50";
    d.values.items.push_back(std::move(it));
  }
  d.values.total_produtos = vb::Currency::from_units(1000);
  d.values.total_documento = vb::Currency::from_units(1000);
  purchasing::inbound::save::SaveOptions options;
  options.receive = false;
  options.apportion = false;
  const auto r = purchasing::inbound::save::VoqSave(d, options);
  return r.status == purchasing::inbound::save::SaveStatus::Saved ? "" : r.message;
}

// A receipt of 10 on a title through a bank account, as the settlement desk posts it.
std::string save_settlement(std::mt19937& rng) {
  db::Connection& c = Session().Connection();
  const std::string title = "T" + std::to_string(between(rng, 1, kTitles));
  const std::string account = fmt::format("ACC{:02}", between(rng, 1, kAccounts));
  finance::Cls_FinanceMoviment fm(c);
  bool ok = true;
  db::run_unit_of_work(c, [&] {
    Marn_Generic::TransactionScope tx(c, "load_run.baixa");
    finance::BankMovement b;
    b.bConciliado = true;
    b.sBacc_Fkey = account;
    b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
    b.cValor = vb::Currency::from_units(10);
    finance::TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = "010002";
    m.AccountPkey = title;
    m.Value = vb::Currency::from_units(10);
    m.DateOperation = vb::DateTime::from_parts(2026, 3, 10);
    ok = fm.Add_Bank_Moviment(b, m.BankMovimentPkey) && fm.Add_Account_Moviment(m, false);
    if (ok) {
      tx.commit();
    } else {
      tx.rollback();
    }
  });
  return ok ? "" : "baixa recusada";
}

// Runs one operation on the session; the failure's text, empty when it was saved.
std::string run(const Op& op, ui_test::TestHost& host) {
  std::mt19937 rng(op.seed);
  host.clear_dialogs();
  std::string failure;
  try {
    switch (op.routine) {
      case Budget:
        failure = save_budget(rng);
        break;
      case Order:
        failure = save_order(rng);
        break;
      case Counter:
        failure = save_counter(rng);
        break;
      case Inbound:
        failure = save_inbound(rng, op);
        break;
      case Settlement:
        failure = save_settlement(rng);
        break;
      default:
        break;
    }
  } catch (const db::Error& e) {
    failure = fmt::format("[{}] {}", e.sqlstate(), e.what());
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // A message the save showed is what the user saw: the failure's own words.
  for (const std::string& text : host.dialog_texts())
    failure += (failure.empty() ? "" : " | ") + text;
  return failure;
}

void sign_in(int station) {
  Session().CompanyCode = "01";
  Session().UserKey = "0000000001";
  Session().Computer = fmt::format("WS{:03}", station);
  Session().BranchCode = "001";
  Session().EmployeeKey = "01001001";
  Session().Database = "EMPRESA";
}

std::string one_line(std::string s) {
  for (char& ch : s)
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  return s;
}

// --- a run -----------------------------------------------------------------------------------

struct RunFigures {
  std::vector<Result> results;
  double seconds = 0;
  long deadlocks = 0;        // the server's count over the run
  long retries = 0;          // attempts the unit of work repeated, all workstations
  long server_sessions = 0;  // the most server sessions seen at once
  long analyses = 0;         // pivots run beside the savers
  double backends_mb = 0;    // the server sessions' private memory, sampled mid-run
  double pooler_mb = 0;      // the pooler's resident memory then
  double analysis_p50_ms = 0;
  std::string pooler_memory;  // the pooler's SHOW MEM, when pooled
  // What the server sessions were doing, summed over the samples: running a statement,
  // waiting for a lock, or idle inside a transaction (waiting for their workstation).
  long active = 0, lock_waits = 0, idle_in_transaction = 0, samples = 0;
  std::map<std::string, long> waits;  // the lock waits seen, by kind and statement
};

// The workstation's process: saves until the deadline, then writes its results to `file`.
[[noreturn]] void station(int w, const db::ConnectionParams& params, Clock::time_point deadline,
                          int think_ms, const fs::path& file) {
  (void)Session().release_connection().release();  // the parent's: its socket is not ours
  // What the headless desktop prints of a message nobody answered is in the results already.
  if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
  std::ofstream out(file);
  try {
    Session().set_connection(std::make_unique<db::Connection>(params));
  } catch (const std::exception& e) {
    out << "connect\t" << one_line(e.what()) << "\n";
    _exit(1);
  }
  sign_in(w);
  ui_test::TestHost host;
  std::mt19937 rng(static_cast<unsigned>(7919 * (w + 1)));
  std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
  std::uniform_int_distribution<int> pause(think_ms / 2, think_ms * 3 / 2);
  // The workstations start spread over one pause, as a day's work does not begin in step.
  std::this_thread::sleep_for(
      std::chrono::milliseconds(std::uniform_int_distribution<int>(0, think_ms)(rng)));
  for (int seq = 0; Clock::now() < deadline; ++seq) {
    Op op{static_cast<Routine>(pick(rng)), w, seq, static_cast<unsigned>(rng())};
    g_save_ms.reset();
    const auto t0 = Clock::now();
    const std::string failure = run(op, host);
    const double ms =
        g_save_ms.value_or(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    out << "op\t" << op.routine << '\t' << op.station << '\t' << op.seq << '\t' << op.seed << '\t'
        << ms << '\t' << (failure.empty() ? 1 : 0) << '\t' << one_line(failure) << '\n';
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
  }
  out << "retries\t" << db::unit_of_work_retries() << "\n";
  out.close();
  // The forms and the session go with the process; nothing of them is worth tearing down.
  _exit(0);
}

// The pivot's workstation: the product value pivot again and again until the deadline.
[[noreturn]] void analyst(const db::ConnectionParams& params, Clock::time_point deadline,
                          const fs::path& file) {
  (void)Session().release_connection().release();
  Session().set_connection(std::make_unique<db::Connection>(params));
  sign_in(999);
  std::ofstream out(file);
  ui_test::TestHost host;
  ui::Form owner{"owner"};
  ui::ReportControl grid{&owner, "rptNF_Cons"};
  const analytics::pivots::Filter year{
      "fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4' AND moty_venda = 1",
      {db::Value(vb::DateSerial(2025, 1, 1)), db::Value(vb::DateSerial(2026, 1, 1))}};
  while (Clock::now() < deadline) {
    const auto t0 = Clock::now();
    try {
      analytics::Cls_Qry q;
      q.Qry_Media_Faturamento_Total(grid, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31),
                                    year);
    } catch (const std::exception&) {
    }
    out << "pivot\t" << std::chrono::duration<double, std::milli>(Clock::now() - t0).count()
        << "\n";
  }
  out.close();
  _exit(0);
}

long server_deadlocks(db::Connection& admin, const std::string& database) {
  return static_cast<long>(
      admin.open("SELECT deadlocks FROM pg_stat_database WHERE datname = $1", {db::Value(database)})
          .Fields(0)
          .Value()
          .as_integer());
}

// A process's private memory (what is its own, not the server's shared buffers), in MB.
double private_mb(long pid) {
  std::ifstream in(fmt::format("/proc/{}/smaps_rollup", pid));
  std::string line;
  double total = 0;
  while (std::getline(in, line))
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)
      total += std::stod(line.substr(line.find(':') + 1));
  return total / 1024;
}

double resident_mb(long pid) {
  std::ifstream in(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

RunFigures run_stations(const Options& o, int stations, const db::ConnectionParams& direct,
                        const db::ConnectionParams& route, bool with_analysis,
                        const fs::path& folder, long pooler_pid) {
  RunFigures fig;
  db::Connection admin(direct);
  const long deadlocks_before = server_deadlocks(admin, direct.database);
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(o.seconds);
  std::vector<pid_t> children;
  std::fflush(stdout);  // what is buffered is printed once, not by every workstation too
  for (int w = 0; w < stations; ++w) {
    const pid_t pid = fork();
    if (pid == 0) station(w, route, deadline, o.think_ms, folder / fmt::format("ws{}.txt", w));
    children.push_back(pid);
  }
  if (with_analysis) {
    const pid_t pid = fork();
    if (pid == 0) analyst(route, deadline, folder / "analyst.txt");
    children.push_back(pid);
  }
  // The server sessions of the database, sampled while the workstations work; their memory
  // once, halfway.
  bool memory_read = false;
  while (Clock::now() < deadline) {
    if (!memory_read && Clock::now() > start + (deadline - start) / 2) {
      memory_read = true;
      db::Recordset pids = admin.open("SELECT pid FROM pg_stat_activity WHERE datname = $1",
                                      {db::Value(direct.database)});
      for (; !pids.EOF_(); pids.MoveNext())
        fig.backends_mb += private_mb(static_cast<long>(pids.Fields(0).Value().as_integer()));
      if (pooler_pid > 0) fig.pooler_mb = resident_mb(pooler_pid);
    }
    const long sessions =
        static_cast<long>(admin
                              .open("SELECT count(*) FROM pg_stat_activity WHERE datname = $1",
                                    {db::Value(direct.database)})
                              .Fields(0)
                              .Value()
                              .as_integer());
    fig.server_sessions = std::max(fig.server_sessions, sessions);
    db::Recordset states = admin.open(
        "SELECT count(*) FILTER (WHERE state = 'active' AND wait_event_type IS DISTINCT FROM"
        " 'Lock'), count(*) FILTER (WHERE wait_event_type = 'Lock'), count(*) FILTER (WHERE"
        " state = 'idle in transaction') FROM pg_stat_activity WHERE datname = $1 AND pid <>"
        " pg_backend_pid()",
        {db::Value(direct.database)});
    fig.active += static_cast<long>(states.Fields(0).Value().as_integer());
    fig.lock_waits += static_cast<long>(states.Fields(1).Value().as_integer());
    fig.idle_in_transaction += static_cast<long>(states.Fields(2).Value().as_integer());
    ++fig.samples;
    // What the sessions waiting for a lock wait on (a row's transaction, an advisory lock),
    // and the statement of one of them.
    db::Recordset waits = admin.open(
        "SELECT wait_event, left(regexp_replace(query, '\\s+', ' ', 'g'), 90) FROM"
        " pg_stat_activity WHERE datname = $1 AND wait_event_type = 'Lock'",
        {db::Value(direct.database)});
    for (; !waits.EOF_(); waits.MoveNext())
      ++fig.waits[waits.Fields(0).Value().text_or_empty() + ": " +
                  waits.Fields(1).Value().text_or_empty()];
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  fig.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The server counts a deadlock once its statistics are sent: after the sessions ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  fig.deadlocks = server_deadlocks(admin, direct.database) - deadlocks_before;
  for (int w = 0; w < stations; ++w) {
    std::ifstream in(folder / fmt::format("ws{}.txt", w));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream f(line);
      std::string kind;
      std::getline(f, kind, '\t');
      if (kind == "op") {
        Result r;
        int routine = 0, ok = 0;
        f >> routine >> r.op.station >> r.op.seq >> r.op.seed >> r.ms >> ok;
        r.op.routine = static_cast<Routine>(routine);
        r.ok = ok == 1;
        f.get();
        std::getline(f, r.message);
        fig.results.push_back(std::move(r));
      } else if (kind == "retries") {
        long n = 0;
        f >> n;
        fig.retries += n;
      } else if (kind == "connect") {
        std::string why;
        std::getline(f, why);
        std::fprintf(stderr, "estação %d não conectou: %s\n", w, why.c_str());
      }
    }
  }
  if (with_analysis) {
    std::ifstream in(folder / "analyst.txt");
    std::string kind;
    double ms = 0;
    std::vector<double> times;
    while (in >> kind >> ms) times.push_back(ms);
    fig.analyses = static_cast<long>(times.size());
    if (!times.empty()) {
      std::sort(times.begin(), times.end());
      fig.analysis_p50_ms = times[times.size() / 2];
    }
  }
  return fig;
}

// --- the check -------------------------------------------------------------------------------

// What the saves leave behind, compared between the run and its serial replay.
struct Totals {
  std::map<std::string, std::string> values;
};

Totals totals(db::Connection& c) {
  // Each figure one statement; the numbers of each series are counted, told apart and their
  // span measured, so that a gap or a double shows.
  const std::pair<const char*, const char*> figures[] = {
      {"orcamentos", "SELECT count(*) FROM Sell_Order_Budget"},
      {"itens de orcamento",
       "SELECT count(*) || ' / ' || coalesce(sum(sebi_qty), 0) FROM Sell_Order_Budget_Iten"},
      {"numeros de orcamento (total/distintos/amplitude)",
       "SELECT count(*) || ' / ' || count(DISTINCT sebu_docu_numb) || ' / ' ||"
       " coalesce(max(voq_digit_number(sebu_docu_numb)) - min(voq_digit_number(sebu_docu_numb))"
       " + 1, 0) FROM Sell_Order_Budget"},
      {"pedidos", "SELECT count(*) FROM Sell_Order"},
      {"itens de pedido",
       "SELECT count(*) || ' / ' || coalesce(sum(seli_qty), 0) FROM Sell_Order_Iten"},
      {"numeros de pedido por serie (total/distintos/amplitude)",
       "SELECT coalesce(string_agg(s, ', ' ORDER BY s), '') FROM (SELECT coalesce(vivi_site,"
       " '-') || ' ' || coalesce(left(vivi_docu_numb, 3), '-') || ':' || count(*) || '/' ||"
       " count(DISTINCT vivi_docu_numb) || '/' || coalesce(max(n) - min(n) + 1, 0) AS s FROM"
       " (SELECT vivi_site, vivi_docu_numb, nullif(regexp_replace(vivi_docu_numb, '[^0-9]', '',"
       " 'g'), '')::numeric AS n FROM Sell_Order) o GROUP BY vivi_site, left(vivi_docu_numb, 3))"
       " x"},
      {"reservas de estoque",
       "SELECT count(*) || ' / ' || coalesce(sum(stol_qty), 0) FROM Stock_Lock"},
      {"estoque (atual / reservado)",
       "SELECT sum(stoc_actu_qty) || ' / ' || sum(stoc_lock_qty) FROM Stock"},
      {"documentos de entrada", "SELECT count(*) FROM Fiscal_Document_In"},
      {"itens de entrada",
       "SELECT count(*) || ' / ' || coalesce(sum(fiit_qty), 0) FROM Fiscal_Document_In_Item"},
      {"movimentos de titulos",
       "SELECT count(*) || ' / ' || sum(remo_valu) FROM Account_ToReceive_Moviment"},
      {"titulos (valor pago)", "SELECT sum(tore_paid_valu) FROM Account_ToReceive"},
      {"movimentos bancarios",
       "SELECT count(*) || ' / ' || coalesce(sum(bamo_valu), 0) FROM Bank_Account_Moviment"},
      {"sequencias bancarias duplicadas",
       "SELECT count(*) FROM (SELECT bamo_bacc_fkey, bamo_data_seri, bamo_sequ FROM"
       " Bank_Account_Moviment GROUP BY 1, 2, 3 HAVING count(*) > 1) d"},
  };
  Totals t;
  for (const auto& [name, sql] : figures) {
    try {
      t.values[name] = c.open(sql).Fields(0).Value().text_or_empty();
    } catch (const db::Error& e) {
      t.values[name] = std::string("erro: ") + e.what();
    }
  }
  return t;
}

// Replays the saved operations one after the other on a fresh database of the same start.
Totals replay(const std::vector<Result>& results, long& failures) {
  auto& cluster = voq::test::TestCluster::current();
  const std::string name = prepared_database(false);
  Session().set_connection(std::make_unique<db::Connection>(cluster.params(name)));
  ui_test::TestHost host;
  failures = 0;
  for (const Result& r : results) {
    if (!r.ok) continue;
    sign_in(r.op.station);
    if (!run(r.op, host).empty()) ++failures;
  }
  Totals t = totals(Session().Connection());
  Session().set_connection(nullptr);
  cluster.drop_database(name);
  return t;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The savers' p95 over every routine, for the comparison with and without the pivot.
double savers_p95(const RunFigures& f) {
  std::vector<double> all;
  for (const Result& r : f.results)
    if (r.ok) all.push_back(r.ms);
  return percentile(all, 0.95);
}

void report(const std::string& title, const RunFigures& f) {
  std::printf("\n== %s: %.1f s, %zu saves, %.1f saves/s; server sessions at most %ld\n",
              title.c_str(), f.seconds, f.results.size(),
              static_cast<double>(f.results.size()) / f.seconds, f.server_sessions);
  if (f.samples > 0)
    std::printf(
        "sessões do servidor em média: %.1f executando, %.1f esperando um lock, %.1f"
        " paradas dentro de uma transação\n",
        static_cast<double>(f.active) / f.samples, static_cast<double>(f.lock_waits) / f.samples,
        static_cast<double>(f.idle_in_transaction) / f.samples);
  std::vector<std::pair<long, std::string>> waits;
  for (const auto& [what, n] : f.waits) waits.push_back({n, what});
  std::sort(waits.rbegin(), waits.rend());
  for (std::size_t i = 0; i < waits.size() && i < 4; ++i)
    std::printf("  espera por lock x%ld: %s\n", waits[i].first, waits[i].second.c_str());
  std::printf("memória própria das sessões do servidor %.0f MB%s\n", f.backends_mb,
              f.pooler_mb > 0 ? fmt::format(", do PgBouncer {:.1f} MB", f.pooler_mb).c_str() : "");
  std::printf("%-11s %7s %8s %8s %8s %8s %7s\n", "rotina", "saves", "por s", "p50 ms", "p95 ms",
              "p99 ms", "falhas");
  std::map<std::string, int> failures;
  for (int k = 0; k < kRoutines; ++k) {
    std::vector<double> ms;
    int failed = 0;
    for (const Result& r : f.results) {
      if (r.op.routine != k) continue;
      if (r.ok) {
        ms.push_back(r.ms);
      } else {
        ++failed;
        ++failures[r.message.substr(0, 160)];
      }
    }
    std::printf("%-11s %7zu %8.2f %8.1f %8.1f %8.1f %7d\n", kNames[k], ms.size(),
                static_cast<double>(ms.size()) / f.seconds, percentile(ms, 0.50),
                percentile(ms, 0.95), percentile(ms, 0.99), failed);
  }
  long user_deadlocks = 0;
  for (const Result& r : f.results)
    if (!r.ok && (r.message.find("40P01") != std::string::npos ||
                  r.message.find("40001") != std::string::npos))
      ++user_deadlocks;
  std::printf("deadlocks no servidor %ld; repetições %ld; deadlocks que chegaram ao usuário %ld\n",
              f.deadlocks, f.retries, user_deadlocks);
  for (const auto& [text, n] : failures) std::printf("  falha x%d: %s\n", n, text.c_str());
  if (f.analyses > 0)
    std::printf("pivô ao lado: %ld execuções, mediana %.0f ms\n", f.analyses, f.analysis_p50_ms);
  if (!f.pooler_memory.empty()) std::printf("pooler (SHOW MEM):\n%s", f.pooler_memory.c_str());
}

// Lost or doubled rows: the run's totals against the replay's.
bool check(const RunFigures& f, const Totals& run, long replay_failures, const Totals& replayed) {
  bool same = true;
  std::printf("conferência com a repetição em série (%ld falhas na repetição):\n", replay_failures);
  for (const auto& [name, value] : run.values) {
    const std::string& other = replayed.values.at(name);
    const bool equal = value == other;
    same = same && equal;
    std::printf("  %-55s %-24s %s\n", name.c_str(), value.c_str(),
                equal ? "igual" : ("DIFERENTE da repetição: " + other).c_str());
  }
  (void)f;
  return same;
}

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s pede um valor\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--stations") {
      o.stations.clear();
      for (const std::string& s : split(next())) o.stations.push_back(std::stoi(s));
    } else if (a == "--seconds") {
      o.seconds = std::stoi(next());
    } else if (a == "--short") {
      o.seconds = 20;
    } else if (a == "--think-ms") {
      o.think_ms = std::max(2, std::stoi(next()));
    } else if (a == "--routes") {
      o.routes = split(next());
    } else if (a == "--pool-size") {
      o.pool_size = std::stoi(next());
    } else if (a == "--analysis") {
      o.analysis = true;
    } else if (a == "--no-replay") {
      o.replay = false;
    } else {
      std::fprintf(stderr, "opção desconhecida: %s\n", a.c_str());
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  auto& cluster = voq::test::TestCluster::current();
  const fs::path folder = fs::temp_directory_path() / fmt::format("voq-load-run-{}", getpid());
  fs::create_directories(folder);
  std::unique_ptr<voq::test::Pooler> pooler;
  bool all_same = true;
  long user_deadlocks = 0;
  for (const std::string& route : o.routes) {
    if (route == "pooled" && !pooler) {
      pooler = std::make_unique<voq::test::Pooler>(
          cluster.params("postgres").server, folder / "pgbouncer",
          voq::test::PoolerSettings{.pool_size = o.pool_size});
      std::printf("PgBouncer em modo transação na porta %d, %d sessões no servidor\n",
                  pooler->port(), o.pool_size);
    }
    for (int stations : o.stations) {
      for (int pass = 0; pass < (o.analysis ? 2 : 1); ++pass) {
        const bool with_analysis = pass == 1;
        const std::string name = prepared_database(with_analysis);
        const db::ConnectionParams direct = cluster.params(name);
        // "unnamed": straight to the server, but as a pooled connection works (no named
        // statements), to tell the pooler's hop from the statements' planning.
        db::ConnectionParams via = route == "pooled" ? pooler->params(name) : direct;
        if (route == "unnamed") via.pooled = true;
        RunFigures f = run_stations(o, stations, direct, via, with_analysis, folder,
                                    route == "pooled" ? pooler->pid() : 0);
        if (pooler && route == "pooled") f.pooler_memory = pooler->show("MEM");
        const std::string title =
            fmt::format("{} estações, {}{}", stations,
                        route == "pooled"    ? "pelo PgBouncer"
                        : route == "unnamed" ? "direto, sem comandos preparados com nome"
                                             : "direto",
                        with_analysis ? ", com o pivô ao lado" : "");
        report(title, f);
        for (const Result& r : f.results)
          if (!r.ok && r.message.find("40P01") != std::string::npos) ++user_deadlocks;
        if (!o.analysis || with_analysis)
          std::printf("p95 dos saves: %.1f ms\n", savers_p95(f));
        else
          std::printf("p95 dos saves sem o pivô: %.1f ms\n", savers_p95(f));
        if (o.replay && !with_analysis) {
          db::Connection c(direct);
          const Totals run_totals = totals(c);
          long replay_failures = 0;
          const Totals replayed = replay(f.results, replay_failures);
          all_same = check(f, run_totals, replay_failures, replayed) && all_same;
        }
        cluster.drop_database(name);
        std::fflush(stdout);
      }
    }
  }
  pooler.reset();
  fs::remove_all(folder);
  std::printf("\n%s\n", all_same && user_deadlocks == 0
                            ? "nenhuma linha perdida ou dobrada; nenhum deadlock chegou ao usuário"
                            : "HÁ DIFERENÇAS OU DEADLOCKS QUE CHEGARAM AO USUÁRIO (veja acima)");
  return all_same && user_deadlocks == 0 ? 0 : 1;
}
