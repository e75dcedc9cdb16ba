#include "stock/screens/repair/frmClear_Lost_Locks.h"

#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/repair/stock_repair_store.h"
#include "stock/screens/reservation/reservation_audit_screen.h"

namespace {

constexpr int kOk = 1;
constexpr int kYes = 2;
constexpr int kYesNo = 6;
constexpr int kQuestionIcon = 5;
constexpr int kInformationIcon = 3;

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
    const std::vector<std::string> rows = stock::reservation_keys();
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
    stock::SellOrder_Lock_Audit(&lblStatus, &pgbStatus);
    stock::OP_Lock_Audit(&lblStatus, &pgbStatus);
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
    const std::vector<stock::LotKey> lots = stock::lot_keys();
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
  const bool customer = holder == Holder::Customer;
  if (!stock::holder_warehouse_exists(customer, key)) {
    const std::string question = std::string("Não existe almoxarifado aberto para o ") +
                                 (customer ? "cliente" : "fornecedor") +
                                 " selecionado.\n\nConfirma abertura?";
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
    Marn_Generic::BusyWork busy("Abrindo almoxarifado, aguarde...");
    const std::string warehouse = stock::new_warehouse_key();
    const std::string name = vb::UCase(stock::holder_alias(customer, key));
    const std::string desc =
        "TERCEIROS | " + (key.size() > 2 ? key.substr(2) : std::string()) + " - " + name;
    const long session = vb::IsNumeric(db::Value(Session().SessionId))
                             ? db::Value(Session().SessionId).to_long()
                             : 0;
    {
      Marn_Generic::TransactionScope tx("frmClear_Lost_Locks.Abrir_Almoxarifado()");
      // Another workstation opening the same holder's warehouse meanwhile wins; this one then
      // writes nothing.
      if (stock::insert_holder_warehouse({warehouse, Session().BranchCode,
                                          Voq_Proc::ZeroFill(key, 10), desc, key, customer,
                                          session}))
        stock::seed_warehouse_balances(warehouse);
      tx.commit();
    }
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

  for (const stock::WarehouseRow& w : stock::warehouses_by_desc()) {
    if (ui::MsgBox("Deseja recalcular o custo médio no almoxarifado: " + w.desc + "?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      continue;
    const std::vector<std::string> products = stock::costed_product_keys();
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
