/*
 * Edits one pre-expense through a form whose key_ tells a new record from a stored one. VoqLoad
 * fills the fields and sets key_, and cmdSave_Click checks them, builds a record with that key_
 * and hands it to the store. Supplier and employee appear as short codes but are stored as longer
 * keys, so loading cuts the prefix and saving builds the key again. A caller that wants the form
 * read-only calls SetUpdatable after loading.
 */
#include "finance/screens/titles/pre_expenses/frmPre_Account_ToPay.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/screens/titles/pre_expenses/party_lookups.h"
#include "finance/titles/pre_expenses/pre_expense_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace pe = finance::pre_expenses;

frmPre_Account_ToPay::frmPre_Account_ToPay() : ui::Form("frmPre_Account_ToPay") {
  SetCaption("Pré-Despesa");
  // Lets the form see Return and Escape in Form_KeyDown before the focused control does.
  SetKeyPreview(true);
  perCedente.SetCodeWidth(6);
  perEmployee.SetCodeWidth(7);
  perEmployee.SetZeroFill(true);
  txtDocumento.SetMaxLength(30);
  txtDescricao.SetMaxLength(60);
  cboCategoria.SetMaxLength(40);
  txtMemo.SetMaxLength(250);
  ui::Placement form(*this);
  form.field("Cedente", perCedente)
      .field("Funcionário", perEmployee)
      .row()
      .field("Emissão", dtpEmissao)
      .field("Documento", txtDocumento)
      .done()
      .field("Assunto", txtDescricao)
      .row()
      .field("Categoria", cboCategoria)
      .field("Valor", txtValor)
      .done()
      .field("Descrição", txtMemo)
      .buttons({cmdSave, cmdCancelar});
  perCedente.Search = [this](std::string& key, bool& found, int mode) {
    pe::supplier_lookup(perCedente, key, found, mode);
  };
  perEmployee.Search = [this](std::string& key, bool& found, int mode) {
    pe::employee_lookup(perEmployee, key, found, mode);
  };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmPre_Account_ToPay::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpEmissao.SetValue(vb::Date());
  for (const std::string& c : pe::categories()) cboCategoria.AddItem(c);
}

// An unknown key leaves the fields and key_ as they were.
void frmPre_Account_ToPay::VoqLoad(const std::string& key) {
  // Loading comes first because Form_Load puts today's date in the issue field, which would
  // otherwise replace the stored date.
  Load();
  const auto p = pe::load(key);
  if (!p) return;
  key_ = p->key;
  // Mid counts from 1, so 3 drops the first two characters of the supplier key: an eight-character
  // key leaves six, the width of the field. The lookup is then raised by code to bring in the
  // description, which cmdSave_Click requires.
  perCedente.SetCode(vb::Mid(p->supplier, 3));
  perCedente.RaiseLookup(ui::kLookupCode);
  if (!p->employee.empty()) {
    // Here the first five characters are dropped. The employee is optional, so an empty key skips
    // the lookup.
    perEmployee.SetCode(vb::Mid(p->employee, 6));
    perEmployee.RaiseLookup(ui::kLookupCode);
  }
  dtpEmissao.SetValue(p->issued);
  txtDocumento.SetText(p->document);
  txtDescricao.SetText(p->subject);
  txtMemo.SetText(p->memo);
  cboCategoria.SetText(p->category);
  txtValor.SetValue(p->value.to_double());
}

// cmdCancelar is left out of the list so that a read-only form can still be closed by its button.
void frmPre_Account_ToPay::SetUpdatable(bool updatable) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perCedente, &perEmployee, &dtpEmissao, &txtDocumento, &txtDescricao, &cboCategoria,
           &txtValor, &txtMemo, &cmdSave})
    c->SetEnabled(updatable);
}

// Return and Escape move the focus in opposite directions instead of confirming or cancelling.
// KeyCode is set to zero so the key has no further effect in the control.
void frmPre_Account_ToPay::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyReturn && KeyCode != ui::vbKeyEscape) return;
  const int direction = KeyCode == ui::vbKeyReturn ? 2 : 1;
  KeyCode = 0;
  Marn_Generic::MoveFocus(*this, ActiveControl(), direction);
}

// Stops at the first field that fails, with one message, and leaves the form open with what was
// typed.
void frmPre_Account_ToPay::cmdSave_Click() {
  const auto refuse = [](const char* message) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  if (perCedente.Description().empty()) return refuse("O campo Cedente é obrigatório.");
  if (vb::Trim(txtDocumento.Text()).empty()) return refuse("O campo Documento é obrigatório.");
  if (vb::Trim(txtDescricao.Text()).empty()) return refuse("O campo Assunto é obrigatório.");
  if (vb::Trim(txtMemo.Text()).empty()) return refuse("O campo Descrição é obrigatório.");
  if (vb::Trim(cboCategoria.Text()).empty()) return refuse("O campo Categoria é obrigatório.");
  // The amount is converted before the test, so the value checked is the one stored. Zero and
  // negative amounts are refused.
  const vb::Currency value = vb::Currency::from_double(txtValor.Value());
  if (value <= vb::Currency()) return refuse("O campo Valor é obrigatório.");
  pe::PreExpense p;
  p.key = key_;
  p.supplier = pe::supplier_key(perCedente.Code());
  // Without a description the employee stays empty in the record, and the save goes on.
  if (!perEmployee.Description().empty()) p.employee = pe::employee_key(perEmployee.Code());
  p.issued = dtpEmissao.Date();
  p.document = vb::Trim(txtDocumento.Text());
  p.subject = vb::Trim(txtDescricao.Text());
  p.category = vb::Trim(cboCategoria.Text());
  p.value = value;
  p.memo = vb::Trim(txtMemo.Text());
  // key_ is empty for a new record, and the store returns the key it saved under. CurrentKey can
  // give it to the caller after the form unloads.
  key_ = pe::save(p);
  Unload();
}
