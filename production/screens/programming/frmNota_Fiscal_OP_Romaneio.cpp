/*
 * Links an invoice to a pending shipping list of a production order and moves the stock for it.
 * The caller gives the invoice through Fiou_Pkey; the user then looks up an order, which fills the
 * combo with its pending lists, picks one and saves. cmdSalvar_Click settles the moment of the
 * movement and hands over to Movimentar_Estoque, which calls the store and turns its outcome into
 * a message. Each search replaces the previous order's data, so the chosen list belongs to the
 * order last found.
 */
#include "production/screens/programming/frmNota_Fiscal_OP_Romaneio.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmNota_Fiscal_OP_Romaneio::frmNota_Fiscal_OP_Romaneio() : ui::Form("frmNota_Fiscal_OP_Romaneio") {
  SetCaption("Nota Fiscal x OP por Romaneio de Embarque");
  txtOP.LostFocus = [this] { txtOP_LostFocus(); };
  cmdBuscar_OP.Click = [this] { cmdBuscar_OP_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  txtOP.SetMaxLength(10);
  ui::Placement(*this)
      .row()
      .field("N° de Ordem Produção:", txtOP)
      .field(cmdBuscar_OP)
      .done()
      .field("Produto:", panOP_Produto)
      .row()
      .field("Emissão:", panOP_Emissao)
      .field("Qtde:", panOP_Qtde)
      .done()
      .field("Romaneio:", cboRomaneio)
      .field(lblLabel_Data_Saida, dtpData_Saida_Real)
      .buttons({cmdSalvar, cmdFechar});
}

void frmNota_Fiscal_OP_Romaneio::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // With this setting at "1" the user cannot choose the date: the field is hidden, the label says
  // so, and saving uses the server's time.
  current_moment_ = Marn_Generic::GetSetting("STOCK_LOCK_RETR") == "1";
  if (current_moment_) {
    dtpData_Saida_Real.SetVisible(false);
    lblLabel_Data_Saida.SetCaption(lblLabel_Data_Saida.Caption() + " DATA/HORA ATUAL");
  }
}

void frmNota_Fiscal_OP_Romaneio::Fiou_Pkey(const std::string& key) {
  // Loads the form first, so that Form_Load has run before the date is filled in.
  if (!loaded()) Load();
  fiou_pkey_ = key;
  // Proposes the invoice's own date, or the server's when the store finds none.
  dtpData_Saida_Real.SetValue(
      shipping_link::document_date(conn(), key).value_or(Marn_Generic::GetServerDate()));
}

void frmNota_Fiscal_OP_Romaneio::txtOP_LostFocus() {
  // Brings the typed number to the ten digits of the search: "123" becomes "0000000123".
  txtOP.SetText(Voq_Proc::ZeroFill(vb::Trim(txtOP.Text()), 10));
}

void show_order(const std::optional<shipping_link::OrderFound>& order, ui::Panel& product,
                ui::Panel& issued, ui::Panel& quantity, ui::ComboBox& lists) {
  product.SetCaption(order ? order->product_caption : "");
  // A zero date counts as not filled in and is shown as blank.
  issued.SetCaption(
      !order || order->issued.micros() == 0 ? "" : vb::Format(order->issued, "dd/mm/yyyy"));
  quantity.SetCaption(order ? vb::Format(vb::Variant(order->quantity), "#,###,##0.00####") : "");
  // The combo is cleared before the test for an order, so a failed search leaves no list to
  // choose.
  lists.Clear();
  if (!order) return;
  // Shows the sequence to the user and keeps the list's key behind it, which cmdSalvar_Click reads
  // back with selected_key.
  for (const shipping_link::PendingList& l : order->lists) ui::add_keyed(lists, l.sequence, l.key);
}

void frmNota_Fiscal_OP_Romaneio::cmdBuscar_OP_Click() {
  const std::optional<shipping_link::OrderFound> o =
      shipping_link::find_order(conn(), vb::Trim(txtOP.Text()));
  // A number not found forgets the previous order: its list can no longer be linked by mistake.
  show_order(o, panOP_Produto, panOP_Emissao, panOP_Qtde, cboRomaneio);
  if (!o) {
    warn("Ordem de Produção não encontrada.");
    txtOP.SetText("");
  }
}

void frmNota_Fiscal_OP_Romaneio::cmdSalvar_Click() {
  // This one test also covers a missing order, because the combo is only filled when an order is
  // found.
  if (cboRomaneio.ListIndex() < 0) {
    warn("Selecione a Ordem de Produção e o Romaneio pendente de baixa.");
    return;
  }
  const std::string when = current_moment_
                               ? "DATA/HORA CORRENTE"
                               : vb::Format(dtpData_Saida_Real.Date(), "dd/mm/yyyy hh:nn:ss");
  if (ui::MsgBox("Confirma vinculação entre esta Nota Fiscal e o Romaneio de Embarque "
                 "selecionado?\r\n\r\nA movimentação de estoque ocorrerá em: " +
                     when,
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The server's time is read after the confirmation, so time spent on the question does not make
  // the movement's moment older.
  const vb::DateTime moment =
      current_moment_ ? Marn_Generic::GetServerDate() : dtpData_Saida_Real.Date();
  Movimentar_Estoque(ui::selected_key(cboRomaneio), moment);
  Unload();
}

bool frmNota_Fiscal_OP_Romaneio::Movimentar_Estoque(const std::string& prom_pkey,
                                                    vb::DateTime moment) {
  // The fields are filled by position: shipping list, invoice, moment and user. Their order must
  // follow that of LinkRequest.
  shipping_link::LinkRequest r{prom_pkey, fiou_pkey_, moment, Session().UserLogin};
  shipping_link::LinkResult result;
  // The busy pointer belongs to the try block, so it is gone before a warning or result message
  // appears.
  try {
    ui::BusyPointer busy;
    result = shipping_link::link(conn(), r);
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível vincular o romaneio; nada foi movimentado.\r\n") + e.what());
    return false;
  }
  switch (result.outcome) {
    case shipping_link::LinkOutcome::Linked:
      // Reservations are adjusted only after a successful link, for the order that the store
      // returns rather than the number typed in the form.
      Cls_OP().Ajustar_Empenho(result.order, "");
      // Called before the message box, so that it does not wait for the user to close the message.
      Marn_Generic::EndWork();
      ui::MsgBox(
          "Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos "
          "itens.",
          ui::vbInformation, core::kAppTitle);
      return true;
    case shipping_link::LinkOutcome::NotPending:
      warn(
          "Este romaneio não está mais pendente: ele foi faturado ou cancelado em outra "
          "estação.");
      return false;
    case shipping_link::LinkOutcome::Empty:
      warn("O romaneio selecionado não possui itens carregados; nada foi vinculado.");
      return false;
    case shipping_link::LinkOutcome::Short: {
      // Shown after the rollback: nothing is held while the user reads it.
      Cls_Security sec;
      // Each short item becomes an entry of its own: two items without balance give two lines in
      // the same dialog.
      for (const std::string& item : result.shortages)
        sec.AddPendencia("O item " + item + " não possui SALDO FÍSICO suficiente para baixa.", 2,
                         "");
      Marn_Generic::EndWork();
      std::string event;
      // Here the dialog only informs: its answer is not used, and the method returns false
      // whatever the user does.
      sec.VerifyPendencias(
          "Tipo de Movimento configurado para impedir baixa sem saldo físico suficiente.",
          txtOP.Text(), "", event, false);
      return false;
    }
    case shipping_link::LinkOutcome::Refused:
      warn("Ocorreu um erro durante tentativa de movimentar o item " + result.refused_item +
           "; nada foi movimentado.");
      return false;
  }
  // Reached only by a value outside the listed outcomes, since each case returns by itself; it
  // counts as not linked.
  return false;
}

}  // namespace production
