#include "stock/frmClear_Lost_Locks.h"

#include <string>
#include <vector>

#include "core/app_title.h"
#include "core/marn_generic_transaction.h"
#include "core/marn_generic_work.h"
#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "core/voq_proc_forms.h"
#include "core/voq_proc_text.h"
#include "forms/search/Cls_Search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/Cls_Stock.h"
#include "stock/lot_movements.h"
#include "stock/reservation_audit.h"

namespace {

constexpr int kOk = 1;
constexpr int kYes = 2;
constexpr int kYesNo = 6;
constexpr int kQuestionIcon = 5;
constexpr int kInformationIcon = 3;

std::vector<std::string> keys(db::Recordset rs) {
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::text_of(rs, 0));
  return out;
}

std::string of_count(std::size_t position, std::size_t count) {
  return std::to_string(position) + " de " + std::to_string(count);
}

}  // namespace

frmClear_Lost_Locks::frmClear_Lost_Locks() : ui::Form("frmClear_Lost_Locks") {
  SetCaption("Auditoria de Empenhos");
  Label1.SetCaption(
      "Este processamento tem como objetivo rastrear todos os empenhos ativos do sistema e "
      "auditar a sua validade. Eventuais empenhos vencidos, que por alguma razão permacem "
      "ativos, serão eliminados do sistema.");
  ui::Placement(*this).wide(Label1).wide(lblStatus).wide(pgbStatus).buttons(
      {cmdProcessar, cmdAuditar_Lotes, cmdAlmx_Cliente, cmdAlmx_Fornecedor, cmdRecalcularMedio});
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdAuditar_Lotes.Click = [this] { cmdAuditar_Lotes_Click(); };
  cmdAlmx_Cliente.Click = [this] { cmdAlmx_Cliente_Click(); };
  cmdAlmx_Fornecedor.Click = [this] { cmdAlmx_Fornecedor_Click(); };
  cmdRecalcularMedio.Click = [this] { cmdRecalcularMedio_Click(); };
  choose_customer = [] {
    Cls_Search search;
    return search.Customer.ShowSearch(false) ? vb::Trim(search.Customer.CustomerKey())
                                             : std::string();
  };
  choose_supplier = [] {
    Cls_Search search;
    return search.Distributor.ShowSearch() ? vb::Trim(search.Distributor.DistributorKey())
                                           : std::string();
  };
}

void frmClear_Lost_Locks::Form_Load() { Voq_Proc::CenterForm(*this); }

int frmClear_Lost_Locks::task(const std::string& instruction, const std::string& content,
                              int buttons) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, 0, 0);
}

void frmClear_Lost_Locks::cmdProcessar_Click() {
  if (task("Auditoria de Empenhos",
           "Confirma início da analise? O tempo de processamento irá depender do número de "
           "empenhos ativos.",
           kYesNo) != kYes)
    return;
  lblStatus.SetCaption("Localizando empenhos...");
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    const std::vector<std::string> rows =
        keys(Session().Connection().open("SELECT stol_pkey FROM Stock_Lock ORDER BY stol_pkey"));
    if (!rows.empty()) {
      pgbStatus.SetMax(static_cast<double>(rows.size() + 1));
      for (std::size_t i = 0; i < rows.size(); ++i) {
        ui::DoEvents();
        pgbStatus.SetValue(static_cast<double>(i + 1));
        cmdProcessar.SetCaption("Auditando empenho " + of_count(i + 1, rows.size()));
        ui::DoEvents();
        stock::Clear_Lost_Lock(rows[i]);
      }
    }
    Marn_Generic::EndWork();
  }
  task("Auditoria de Empenhos", "Análise concluída com sucesso!", kOk);
  Unload();
}

void frmClear_Lost_Locks::cmdAuditar_Lotes_Click() {
  if (task("Auditoria de Lotes",
           "Confirma início da analise? O tempo de processamento irá depender do número de "
           "lotes existentes (ativos ou não).",
           kYesNo) != kYes)
    return;
  lblStatus.SetCaption("Localizando lotes...");
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    struct Lot {
      std::string product, number;
    };
    std::vector<Lot> lots;
    {
      db::Recordset rs = Session().Connection().open(
          "SELECT lote_prod_fkey, lote_numero FROM Lote ORDER BY lote_prod_fkey, lote_numero");
      for (; !rs.EOF_(); rs.MoveNext())
        lots.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
    }
    if (!lots.empty()) {
      pgbStatus.SetMax(static_cast<double>(lots.size() + 1));
      stock::Stock_Lots engine;
      for (std::size_t i = 0; i < lots.size(); ++i) {
        pgbStatus.SetValue(static_cast<double>(i + 1));
        lblStatus.SetCaption("Auditando lote " + of_count(i + 1, lots.size()));
        ui::DoEvents();
        engine.Atualiza_Saldo_Lote(lots[i].product, lots[i].number, true);
      }
    }
    Marn_Generic::EndWork();
  }
  task("Auditoria de Lotes", "Análise concluída com sucesso!", kOk);
  Unload();
}

void frmClear_Lost_Locks::cmdAlmx_Cliente_Click() {
  const std::string key = choose_customer();
  if (key.empty()) return;
  open_holder_warehouse(Holder::Customer, key);
}

void frmClear_Lost_Locks::cmdAlmx_Fornecedor_Click() {
  const std::string key = choose_supplier();
  if (key.empty()) return;
  open_holder_warehouse(Holder::Supplier, key);
}

void frmClear_Lost_Locks::open_holder_warehouse(Holder holder, const std::string& key) {
  db::Connection& conn = Session().Connection();
  const bool customer = holder == Holder::Customer;
  const std::string holder_column = customer ? "almx_cust_fkey" : "almx_dist_fkey";
  const bool exists =
      !conn.open("SELECT almx_pkey FROM Almoxarifados WHERE " + holder_column + " = $1",
                 {db::Value(key)})
           .EOF_();
  if (!exists) {
    const std::string question = std::string("Não existe almoxarifado aberto para o ") +
                                 (customer ? "cliente" : "fornecedor") +
                                 " selecionado.\n\nConfirma abertura?";
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
    Marn_Generic::BeginWork("Abrindo almoxarifado, aguarde...");
    const std::string warehouse = core::text_of(conn.open("SELECT NEWID() AS Id"), 0);
    db::Recordset alias =
        customer
            ? conn.open("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(key)})
            : conn.open("SELECT dist_alia FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
    const std::string name = alias.EOF_() ? std::string() : vb::UCase(core::trimmed(alias, 0));
    const std::string desc =
        "TERCEIROS | " + (key.size() > 2 ? key.substr(2) : std::string()) + " - " + name;
    const long session = vb::IsNumeric(db::Value(Session().SessionId))
                             ? db::Value(Session().SessionId).to_long()
                             : 0;
    {
      Marn_Generic::TransactionScope tx("frmClear_Lost_Locks.Abrir_Almoxarifado()");
      // Another workstation opening the same holder's warehouse meanwhile wins; this one then
      // writes nothing.
      db::Recordset made = conn.open(
          "INSERT INTO Almoxarifados (almx_pkey, almx_site, almx_docu_numb, almx_desc,"
          " almx_pror_fkey, almx_recebimento, almx_wip, almx_venda, almx_terceiros,"
          " almx_quarentena, almx_exige_quarentena, almx_consumo, " +
              holder_column +
              ", almx_criacao_sessa_id) VALUES ($1, $2, $3, $4, NULL, $5, true, false, $6, false,"
              " false, false, $7, $8) ON CONFLICT DO NOTHING RETURNING almx_pkey",
          {db::Value(warehouse), db::Value(Session().BranchCode),
           db::Value(Voq_Proc::ZeroFill(key, 10)), db::Value(desc), db::Value(customer),
           db::Value(!customer), db::Value(key), session ? db::Value(session) : db::Value::null()});
      if (!made.EOF_()) {
        conn.execute(
            "INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey, stoc_seri_numb,"
            " stoc_in___date, stoc_vali_date, stoc_actu_qty, stoc_lock_qty, stoc_almx_fkey)"
            " SELECT NEWID(), '01', '001', prod_pkey, '0', GETDATE(), NULL, 0, 0, $1"
            " FROM Product WHERE prod_type = '2' AND COALESCE(prod_fal3_fkey, '') <> $2"
            " AND COALESCE(prod_service, 0) = 0 ON CONFLICT DO NOTHING",
            {db::Value(warehouse), db::Value(stock::kDirectSaleFamily)});
      }
      tx.commit();
    }
    Marn_Generic::EndWork();
  }
  ui::MsgBox("Almoxarigado aberto.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

void frmClear_Lost_Locks::cmdRecalcularMedio_Click() {
  db::Connection& conn = Session().Connection();
  std::string answer;
  do {
    answer = ui::InputBox("Entre com a Data de Referência:", core::kAppTitle,
                          vb::Format(conn.server_now(), "yyyy-mm-dd"));
  } while (answer.empty() || !vb::IsDate(db::Value(answer)));
  const vb::DateTime reference =
      vb::CDate(db::Value(vb::Format(vb::CDate(db::Value(answer)), "yyyy-mm-dd")));

  struct Warehouse {
    std::string key, desc;
  };
  std::vector<Warehouse> warehouses;
  {
    db::Recordset rs =
        conn.open("SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
    for (; !rs.EOF_(); rs.MoveNext())
      warehouses.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  }
  for (const Warehouse& w : warehouses) {
    if (ui::MsgBox("Deseja recalcular o custo médio no almoxarifado: " + w.desc + "?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      continue;
    const std::vector<std::string> products =
        keys(conn.open("SELECT prod_pkey FROM Product WHERE COALESCE(prod_fal3_fkey, '') <> $1"
                       " AND COALESCE(prod_service, 0) = 0 ORDER BY prod_pkey",
                       {db::Value(stock::kDirectSaleFamily)}));
    if (products.empty()) continue;
    pgbStatus.SetValue(0);
    pgbStatus.SetMax(static_cast<double>(products.size() + 1));
    for (std::size_t i = 0; i < products.size(); ++i) {
      pgbStatus.SetValue(static_cast<double>(i + 1));
      lblStatus.SetCaption("Item " + of_count(i + 1, products.size()));
      ui::DoEvents();
      // One transaction per product: those recalculated before a failure stay recalculated.
      Marn_Generic::TransactionScope tx("frmClear_Lost_Locks.cmdRecalcularMedio_Click()");
      stock::Cls_Stock().Recalculate_Kardex(products[i], reference, w.key);
      tx.commit();
    }
  }
  ui::MsgBox("Recálculos efetuados.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}
