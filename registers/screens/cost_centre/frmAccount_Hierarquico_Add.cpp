/*
 * Fills, checks and hands over the fields of one cost centre without writing a row. A key fills
 * them from the stored row; a parent classification instead has the store work out the next
 * classification below it. Both closing buttons only hide the form, so its fields can still be
 * read afterwards, and the result flag tells a save from a close.
 */
#include "registers/screens/cost_centre/frmAccount_Hierarquico_Add.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/cost_centre/cost_centre_store.h"

namespace cc = registers::cost_centres;

frmAccount_Hierarquico_Add::frmAccount_Hierarquico_Add() : ui::Form("frmAccount_Hierarquico_Add") {
  SetCaption("Adicionar Centro de Custo");
  txtNome.SetMaxLength(40);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this)
      .field("Classificação:", panClassification)
      .field("Nome:", txtNome)
      .field("Código Resumido:", txtCodigo_Resumido)
      .field(chkInativo)
      .buttons({cmdSalvar, cmdFechar});
}

void frmAccount_Hierarquico_Add::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmAccount_Hierarquico_Add::SetAcco_Pkey(const std::string& key) {
  acco_pkey_ = key;
  const auto node = cc::load_node(key);
  if (!node) {
    acco_pkey_.clear();
    return;
  }
  panClassification.SetCaption(node->classification);
  txtNome.SetText(node->desc);
  chkInativo.SetValue(node->inactive ? 1 : 0);
  txtCodigo_Resumido.SetText(node->short_code);
}

void frmAccount_Hierarquico_Add::SetClassification(const std::string& parent) {
  // Assigned before the caption, because GetNewClassification() works from parent_.
  parent_ = vb::Trim(parent);
  panClassification.SetCaption(GetNewClassification());
}

std::string frmAccount_Hierarquico_Add::GetNewClassification() const {
  return cc::next_classification(parent_);
}

void frmAccount_Hierarquico_Add::cmdSalvar_Click() {
  // A name of blanks counts as missing; the dialog then stays open with the flag unchanged.
  if (vb::Trim(txtNome.Text()).empty()) {
    ui::MsgBox("Especifique o nome do Centro de Custo primeiro.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Set before Hide(), so that the outcome is decided when the caller resumes.
  sucess_ = true;
  Hide();
}

void frmAccount_Hierarquico_Add::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}
