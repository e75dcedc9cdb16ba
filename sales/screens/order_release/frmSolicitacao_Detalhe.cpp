/*
 * Shows one release request in a form whose fields are all locked. The constructor lays out the
 * controls and wires the buttons, Form_Load sets the colours, and VoqLoad then brings in the data.
 * VoqLoad reads the request first because the request holds the key of its order, and that key
 * leads to the order's header and to the second grid. The request id and order key stay in the
 * form, where the grid loaders and the two order buttons read them, so VoqLoad must run before
 * either button is of use.
 */
#include "sales/screens/order_release/frmSolicitacao_Detalhe.h"

#include <initializer_list>

#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_release/release_request_store.h"
#include "sales/screens/order_release/order_release_entries.h"

namespace sales {
namespace {

// Two decimals at least and four at most: 1234.5 shows as 1,234.50 and 0.125 as 0.125, with the
// separators of the regional settings.
constexpr const char* kQuantity = "#,###,##0.00##";
constexpr int L = ui::vbLeftJustify, C = ui::vbCenter, R = ui::vbRightJustify;

// `share` is the column's part of the grid width; each of the two lists below adds up to 100, so a
// column made wider has to take its share from another.
struct Column {
  const char* caption;
  int alignment;
  int share;
};

// Starts the grid afresh, rows before columns, so that a second load does not add to the first.
// Columns are numbered from 0 in list order, and the loaders must add the cells of a row in that
// same order.
void columns(ui::ReportControl& grid, std::initializer_list<Column> list) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int i = 0;
  for (const Column& c : list) {
    ui::ReportColumn& col = grid.Columns().Add(i++, c.caption, c.share, true);
    col.SetAlignment(c.alignment);
  }
}

// The cell keeps the number as its value and only the caption is formatted, so the value is not
// tied to the rounded text.
void quantity(ui::ReportRecord& r, double value) {
  r.AddItem(vb::Variant(value)).SetCaption(vb::Format(value, kQuantity));
}

}  // namespace

frmSolicitacao_Detalhe::frmSolicitacao_Detalhe() : ui::Form("frmSolicitacao_Detalhe") {
  SetCaption("Detalhes da Solicitação");
  TabControl1.SetTabCaption(0, "Itens da Solicitação");
  TabControl1.SetTabCaption(1, "Itens do Pedido");
  TabControl1.SetTabCaption(2, "Dados da Solicitação");
  for (ui::TextBox* memo : {&txtMemo_NF, &txtMemo_NF_Interna, &txtMemo_Solicitacao})
    memo->SetMultiLine(true);
  // Locked rather than disabled: the user can still select and copy the text.
  for (ui::TextBox* box :
       {&txtSolicitacao, &txtPV, &txtMemo_NF, &txtMemo_NF_Interna, &txtMemo_Solicitacao,
        &txtPeso_Bruto, &txtPeso_Liquido, &txtQuantidade, &txtEspecie, &txtNumeros})
    box->SetLocked(true);
  ui::Placement form(*this);
  form.row().field(fraSolicitacao).field(fraPedido).done().field("Cliente:", panCliente);
  form.wide(TabControl1).buttons({cmdClose});
  ui::Placement(fraSolicitacao).field(txtSolicitacao);
  ui::Placement(fraPedido).row().field(txtPV).field(cmdDetalhes).field(cmdPV_Info);
  ui::Placement(TabControl1, 0).wide(rptItens_Solicitacao);
  ui::Placement(TabControl1, 1).wide(rptItens_PV);
  ui::Placement(TabControl1, 2)
      .field("Observações de Nota Fiscal:", txtMemo_NF)
      .field("Observações Internas de Nota Fiscal:", txtMemo_NF_Interna)
      .field("Observações da Solicitação:", txtMemo_Solicitacao)
      .wide(fraTransporte);
  ui::Placement(fraTransporte)
      .row()
      .field("Peso Bruto:", txtPeso_Bruto)
      .field("Peso Líquido:", txtPeso_Liquido)
      .field("Quantidade:", txtQuantidade)
      .done()
      .row()
      .field("Espécie:", txtEspecie)
      .field("Números:", txtNumeros);
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdPV_Info.Click = [this] { cmdPV_Info_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

// The remarks and transport boxes take the form's own colour, so they read as plain text and not
// as fields to fill in.
void frmSolicitacao_Detalhe::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (ui::TextBox* box : {&txtMemo_NF, &txtMemo_NF_Interna, &txtMemo_Solicitacao, &txtPeso_Bruto,
                           &txtPeso_Liquido, &txtQuantidade, &txtEspecie, &txtNumeros})
    box->SetBackColor(BackColor());
}

void frmSolicitacao_Detalhe::VoqLoad(long request_id) {
  request_id_ = request_id;
  // Cleared before the lookup, so a request that is not found leaves an empty key and not that of
  // the request shown before.
  order_key_.clear();
  if (const auto r = order_release::release_request(request_id)) {
    order_key_ = r->order_key;
    txtMemo_NF.SetText(r->memo_invoice);
    txtMemo_NF_Interna.SetText(r->memo_internal);
    txtMemo_Solicitacao.SetText(r->memo);
    txtPeso_Bruto.SetText(r->gross_weight);
    txtPeso_Liquido.SetText(r->net_weight);
    txtQuantidade.SetText(r->volumes);
    txtEspecie.SetText(r->kind);
    txtNumeros.SetText(r->numbers);
  }
  if (const auto o = order_release::request_order(order_key_)) {
    txtSolicitacao.SetText(std::to_string(request_id));
    txtPV.SetText(o->number);
    panCliente.SetCaption(o->customer_code + " - " + o->customer_alias);
  }
  // Both loaders take their key from the members set above and so must come after the lookups.
  LoadRequestItems();
  LoadOrderItems();
}

void frmSolicitacao_Detalhe::LoadRequestItems() {
  columns(rptItens_Solicitacao, {{"Código", L, 17},
                                 {"Descrição", L, 48},
                                 {"UN", C, 7},
                                 {"Quantidade", R, 14},
                                 {"Almoxarifado", L, 14}});
  for (const auto& l : order_release::request_items(request_id_)) {
    ui::ReportRecord& r = rptItens_Solicitacao.Records().Add();
    r.AddItem(l.code);
    r.AddItem(l.description);
    r.AddItem(l.unit);
    quantity(r, l.quantity);
    r.AddItem(l.warehouse);
  }
  // Comes once after the loop, when all the rows are in.
  rptItens_Solicitacao.Populate();
}

void frmSolicitacao_Detalhe::LoadOrderItems() {
  columns(rptItens_PV, {{"Código", L, 12},
                        {"Descrição", L, 30},
                        {"UN", C, 4},
                        {"Quantidade", R, 10},
                        {"Faturado", R, 10},
                        {"Cancelado", R, 10},
                        {"Pendente", R, 10},
                        {"Almoxarifado", L, 14}});
  for (const auto& l : order_release::request_order_items(order_key_)) {
    ui::ReportRecord& r = rptItens_PV.Records().Add();
    r.AddItem(l.code);
    r.AddItem(l.description);
    r.AddItem(l.unit);
    // The order of this list is the order of the captions: Quantidade, Faturado, Cancelado,
    // Pendente.
    for (double q : {l.quantity, l.invoiced, l.cancelled, l.pending}) quantity(r, q);
    r.AddItem(l.warehouse);
  }
  rptItens_PV.Populate();
}

void frmSolicitacao_Detalhe::cmdDetalhes_Click() {
  order_release::show_order_read_only(order_key_);
}

void frmSolicitacao_Detalhe::cmdPV_Info_Click() {
  Cls_Interop interop;
  std::string message_id, error;
  // The user is told only when the call fails and also gives a reason; a failure whose error text
  // is empty or blank passes without a message.
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "PV_CENTRAL_INFO", message_id, "",
                            order_key_, error, "", true) &&
      !vb::Trim(error).empty()) {
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

void frmSolicitacao_Detalhe::cmdClose_Click() { Unload(); }

}  // namespace sales
