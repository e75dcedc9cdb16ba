/*
 * Edits the date on which the supplier acknowledged an order, with a remark that depends on it.
 * The caller loads the form and then calls VoqLoad, since Form_Load resets the date. Each change
 * of date passes through apply_date_rule, and the save applies the same rule again to what it
 * sends.
 */
#include "purchasing/screens/buy_orders/frmProduct_Request_Confirm.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "purchasing/buy_orders/buy_order_confirmation.h"
#include "purchasing/buy_orders/buy_order_rights.h"

namespace bo = purchasing::buy_orders;

namespace {
// The high bit marks a Windows system colour and the low part is its index, 5 for window and 15
// for button face, so the field follows the user's colour scheme.
constexpr ui::Color kWindowBackground = 0x80000005;
constexpr ui::Color kButtonFace = 0x8000000F;
}  // namespace

frmProduct_Request_Confirm::frmProduct_Request_Confirm() : ui::Form("frmProduct_Request_Confirm") {
  SetCaption("Confirmação de Envio de Pedido ao Fornecedor");
  dtpDate.SetCheckBox(true);
  txtMemo.SetMaxLength(1000);
  txtMemo.SetMultiLine(true);
  ui::Placement(*this).wide(fraDate).wide(fraMemo).buttons({cmdSave, cmdClose});
  ui::Placement(fraDate).field(dtpDate);
  ui::Placement(fraMemo).wide(txtMemo);
  dtpDate.Change = [this] { apply_date_rule(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmProduct_Request_Confirm::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpDate.SetValue(vb::Date());
  // This second assignment is the one that counts: the dialog opens undated, with the remark
  // locked.
  dtpDate.SetValue(std::nullopt);
  apply_date_rule();
}

// Clearing the date discards the remark for good; picking a date again unlocks an empty field.
void frmProduct_Request_Confirm::apply_date_rule() {
  const bool dated = dtpDate.Value().has_value();
  if (!dated) txtMemo.SetText("");
  txtMemo.SetEnabled(dated);
  txtMemo.SetBackColor(dated ? kWindowBackground : kButtonFace);
}

void frmProduct_Request_Confirm::VoqLoad(const std::string& order_key) {
  order_key_ = order_key;
  const auto c = bo::read_confirmation(Session().Connection(), order_key);
  if (!c) return;
  dtpDate.SetValue(c->date ? std::optional<vb::DateTime>(c->date->date_part()) : std::nullopt);
  if (c->date) txtMemo.SetText(c->memo);
  // Runs after both fields are filled, because the rule empties or unlocks the remark according to
  // the date now shown.
  apply_date_rule();
}

// The right is tested here, before anything is written, so a user without it can still open and
// read the dialog. An undated save sends no date and an empty remark.
void frmProduct_Request_Confirm::cmdSave_Click() {
  if (!bo::may_change_orders(bo::OrderRight::Confirm)) {
    ui::MsgBox(bo::kNoConfirmRightText, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  const auto date = dtpDate.Value();
  bo::save_confirmation(Session().Connection(), order_key_,
                        {date ? std::optional<vb::DateTime>(date->date_part()) : std::nullopt,
                         date ? txtMemo.Text() : std::string()},
                        Session().DatabaseUpper(), Session().SessionId);
  Unload();
}
