#include "sales/screens/vouchers/frmBuyer_Account.h"

#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account_Cancel.h"
#include "sales/screens/vouchers/frmBuyer_Account_Close_Type.h"
#include "sales/screens/vouchers/frmBuyer_Account_Detail.h"
#include "sales/vouchers/voucher_billing_store.h"
#include "sales/vouchers/voucher_store.h"
#include "security/rights/Cls_Security.h"

namespace sales::vouchers {
namespace {

void box(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// The invoice console lists the documents billed from the vouchers of that code, whatever
// their dates; the voucher reports have their own selection form.
void show_issued_documents(const std::string& code) {
  if (!voucher_services().issued_documents)
    return box("A consulta de notas fiscais não está disponível.", ui::vbExclamation);
  voucher_services().issued_documents(code);
}

void show_voucher_reports() {
  if (!voucher_services().reports)
    return box("Os relatórios de vales não estão disponíveis.", ui::vbExclamation);
  voucher_services().reports();
}

bool may_cancel() {
  Cls_Security security;
  return security.HasFunctionAcess(kCancelRight, "frmBuyer_Account", "mnuFaturamentoBuac");
}

}  // namespace

frmBuyer_Account::frmBuyer_Account() : ui::Form("frmBuyer_Account") {
  SetCaption("Manutenção de Vales");
  set_mdi_child(true);
  txtNumeroPedido.SetMaxLength(10);
  txtVale.SetMaxLength(10);
  perCustomer.SetCodeWidth(6);
  rptVales.SetCheckboxes(true);
  rptVales.SetFullRowSelect(true);
  rptVales.AddColumn(-1, "codigo", "Código", 1200);
  rptVales.AddColumn(-1, "emissao", "Emissão", 1100);
  rptVales.AddColumn(-1, "cliente", "Cliente", 2200);
  rptVales.AddColumn(-1, "retirou", "Quem Retirou", 1500);
  rptVales.AddColumn(-1, "vendedor", "Vendedor", 1100);
  rptVales.AddColumn(-1, "total", "Total", 1200, ui::lvwColumnRight);
  rptVales.AddColumn(-1, "pendente", "Pendente", 1100, ui::lvwColumnRight);
  rptVales.AddColumn(-1, "situacao", "Situação", 1100);
  rptVales.AddColumn(-1, "pedido", "Pedido Venda", 1100);
  ui::Placement(grpCliente).field(perCustomer);
  ui::Placement(fraVendedor).field(cboVendedor);
  ui::Placement(fraPedido).field(txtNumeroPedido);
  ui::Placement(fraVale).field(txtVale);
  ui::Placement(grpProduto).field(perProdutos);
  ui::Placement(fraEmissao).field(dtrPeriodo);
  ui::Placement(fraSituacao)
      .row()
      .field(chkTotalEntregue)
      .field(chkTotalPendente)
      .field(chkParcial);
  ui::Placement(*this)
      .buttons({lblLabel_Filial, cboFilial})
      .row()
      .field(grpCliente)
      .field(grpProduto)
      .done()
      .row()
      .field(fraVendedor)
      .field(fraPedido)
      .field(fraVale)
      .field(fraEmissao)
      .done()
      .row()
      .field(fraSituacao)
      .done()
      .buttons({cmdRefreshGrid, cmdLimpar})
      .wide(rptVales)
      .buttons({cmdDetalhar, cmdCancelar, cmdImprimir, cmdImprimir_Zerado})
      .buttons({cmdFaturar, cmdNotas, cmdRelatorios, cmdSair});
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  perProdutos.Search = [this](std::string& k, bool& f, int m) { perProdutos_Search(k, f, m); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  for (ui::TextBox* box : {&txtNumeroPedido, &txtVale}) {
    box->KeyPress = [this](int& key_ascii) {
      if (key_ascii == 13) cmdRefreshGrid_Click();
    };
  }
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  rptVales.ItemClick = [this](ui::ListItem&) { Atualizar_Comandos(); };
  rptVales.ItemCheck = [this](ui::ListItem&) { Atualizar_Comandos(); };
  cmdDetalhar.Click = [this] { CommandBars_Execute("DETALHES"); };
  rptVales.DblClick = [this] { CommandBars_Execute("DETALHES"); };
  cmdCancelar.Click = [this] { CommandBars_Execute("CANCELAR"); };
  cmdImprimir.Click = [this] { CommandBars_Execute("IMPRIMIR"); };
  cmdImprimir_Zerado.Click = [this] { CommandBars_Execute("IMPRIMIR_ZERADO"); };
  cmdFaturar.Click = [this] { CommandBars_Execute("FATURAR"); };
  cmdNotas.Click = [this] { CommandBars_Execute("NF"); };
  cmdRelatorios.Click = [this] { CommandBars_Execute("RELATORIOS"); };
  cmdSair.Click = [this] { CommandBars_Execute("FECHAR"); };
}

void frmBuyer_Account::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, true);
  fill_sellers();
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtrPeriodo.SetStartDate(today);
  dtrPeriodo.SetEndDate(today);
  Atualizar_Comandos();
  if (!billing_allowed())
    Voq_Proc::ShowTaskDialog(
        nullptr, "Manutenção de Vales",
        "ATENÇÃO: Será possível efetuar a baixa de vales somente quando o caixa estiver aberto.",
        "", core::kAppTitle, "", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
}

bool frmBuyer_Account::billing_allowed() const {
  if (!cash_desk_control(Session().Connection())) return true;
  const VoucherServices& s = voucher_services();
  return s.cash_desk_open && s.cash_desk_open();
}

void frmBuyer_Account::cmdRefreshGrid_Click() {
  Marn_Generic::BusyWork busy("Aguarde...");
  rptVales.ClearItems();
  for (const VoucherListRow& r : list_vouchers(Session().Connection(), Montar_Filtro())) {
    ui::ListItem& item = rptVales.AddItem(-1, r.key, r.code);
    item.SetSubItems(1, vb::Format(vb::Variant(r.issued), "dd/mm/yyyy"));
    item.SetSubItems(2, r.customer);
    item.SetSubItems(3, r.buyer);
    item.SetSubItems(4, r.seller);
    item.SetSubItems(5, vb::Format(r.total, "#,##0.00"));
    item.SetSubItems(6, vb::Format(r.pending, "#,##0.00"));
    item.SetSubItems(7, r.status);
    item.SetSubItems(8, r.order_number);
  }
  Atualizar_Comandos();
}

std::string frmBuyer_Account::selected_key() const {
  ui::ListItem* item = rptVales.SelectedItem();
  return item == nullptr ? std::string() : item->Key();
}

std::vector<std::string> frmBuyer_Account::marked_keys() const {
  std::vector<std::string> out;
  for (int i = 1; i <= rptVales.ItemCount(); ++i) {
    ui::ListItem& item = const_cast<ui::ListView&>(rptVales).Item(i);
    if (item.Checked()) out.push_back(item.Key());
  }
  return out;
}

std::string frmBuyer_Account::selected_code() const {
  ui::ListItem* item = rptVales.SelectedItem();
  return item == nullptr ? std::string() : vb::Trim(item->Text());
}

int frmBuyer_Account::Contar_Marcados() const { return static_cast<int>(marked_keys().size()); }

void frmBuyer_Account::Atualizar_Comandos() {
  const bool selected = !selected_key().empty();
  const bool marked = Contar_Marcados() > 0;
  cmdDetalhar.SetEnabled(selected && !marked);
  cmdCancelar.SetEnabled(selected && !marked && may_cancel());
  cmdImprimir.SetEnabled(selected && !marked);
  cmdImprimir_Zerado.SetEnabled(selected && !marked);
  // Billing needs a voucher row selected as well and, under cash-desk control, this
  // workstation's cash desk open.
  cmdFaturar.SetEnabled(selected && marked && billing_allowed());
  cmdNotas.SetEnabled(selected && !marked);
  cmdRelatorios.SetEnabled(true);
}

void frmBuyer_Account::CommandBars_Execute(const std::string& command) {
  const std::string key = selected_key();
  const std::string c = vb::UCase(command);
  try {
    if (c == "DETALHES") {
      if (!key.empty()) {
        Forms().unload<frmBuyer_Account_Detail>();
        auto& detail = Forms().get<frmBuyer_Account_Detail>();
        detail.CurrentKey(key);
        detail.ShowModal();
        Forms().unload<frmBuyer_Account_Detail>();
      }
    } else if (c == "CANCELAR") {
      if (!key.empty() && Cancelar(key)) cmdRefreshGrid_Click();
    } else if (c == "IMPRIMIR" || c == "IMPRIMIR_ZERADO") {
      if (!key.empty()) Cls_Buyer_Account().Print_Buyer(key, c == "IMPRIMIR_ZERADO");
    } else if (c == "FATURAR") {
      Faturar_Vales();
    } else if (c == "NF") {
      if (!key.empty()) show_issued_documents(selected_code());
    } else if (c == "RELATORIOS") {
      show_voucher_reports();
    } else if (c == "FECHAR") {
      Unload();
    }
  } catch (const vb::RuntimeError& e) {
    // A refusal of the voucher class (a quantity out of range, a missing voucher): nothing
    // of the command was kept.
    Marn_Generic::EndWork();
    box(e.description(), ui::vbExclamation);
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::ReportFailedWork("frmBuyer_Account.CommandBars_Execute()");
  }
}

bool frmBuyer_Account::Cancelar(const std::string& voucher) {
  // The right is checked here too, not only by the button's state.
  if (!may_cancel()) {
    box("Você não possui permissão para cancelar vales (PERMITIR CANCELAMENTO).",
        ui::vbExclamation);
    return false;
  }
  db::Connection& conn = Session().Connection();
  if (pending_item_count(conn, voucher) == 0) {
    box("O vale não possui nenhum produto pendente. O cancelamento não será efetuado.",
        ui::vbExclamation);
    return false;
  }
  if (billed_item_count(conn, voucher) > 0 &&
      ui::MsgBox("ATENÇÃO! Este vale já foi total ou parcialmente faturado. Apenas o saldo "
                 "PENDENTE será cancelado. Confirma o cancelamento?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return false;
  Forms().unload<frmBuyer_Account_Cancel>();
  auto& dialog = Forms().get<frmBuyer_Account_Cancel>();
  dialog.Load();
  dialog.VoqLoad(voucher);
  dialog.ShowModal();
  const bool confirmed = dialog.Sucess();
  const std::vector<CancelLine> lines = dialog.Lines();
  Forms().unload<frmBuyer_Account_Cancel>();
  if (!confirmed) return false;
  bool done = true;
  {
    Marn_Generic::BusyWork busy("Cancelando vale...");
    Marn_Generic::TransactionScope tx("frmBuyer_Account.Cancelar()");
    for (const CancelLine& l : lines) {
      if (!Cls_Buyer_Account().Document_Cancel(voucher, false, l.item, l.qty)) {
        done = false;
        break;
      }
    }
    if (done) tx.commit();
  }
  if (!done) {
    box("Não foi possível cancelar o vale!", ui::vbExclamation);
    return false;
  }
  box("Cancelamento efetuado com sucesso!", ui::vbInformation);
  return true;
}

void frmBuyer_Account::Faturar_Vales() {
  const std::vector<std::string> keys = marked_keys();
  if (keys.empty()) {
    box("Nenhum vale foi marcado para faturamento.", ui::vbInformation);
    return;
  }
  Forms().unload<frmBuyer_Account_Close_Type>();
  auto& choice = Forms().get<frmBuyer_Account_Close_Type>();
  choice.Load();
  choice.ShowModal();
  const bool confirmed = choice.Sucesso();
  const bool join = choice.Juntar_Produto();
  Forms().unload<frmBuyer_Account_Close_Type>();
  if (!confirmed) return;
  if (!Cls_Buyer_Account().Verify_Buac_ToClose(keys, join)) return;
  if (!Cls_Buyer_Account().Close_Buyer(keys, join)) return;
  cmdRefreshGrid_Click();
  Marn_Generic::EndWork();
  box("Vales faturados com sucesso.", ui::vbInformation);
}

}  // namespace sales::vouchers
