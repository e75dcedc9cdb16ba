/*
 * Asks the user for the inspection, drawing, RQT and remark details of an item to be manufactured,
 * and hands them back as one options object. The function installed in the production forms table
 * builds the dialog, sets the item caption, shows it modally and then reads the result. Confirming
 * validates the choices, sets the success flag and only hides the form, so the controls still hold
 * the answers when they are collected. Nothing is written to the database here.
 */
#include "production/screens/orders/frmOP_Add_Detail.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/orders/order_form_store.h"
#include "production/production_services.h"

namespace production {

frmOP_Add_Detail::frmOP_Add_Detail() : ui::Form("frmOP_Add_Detail") {
  SetCaption("Detalhamento de Ordem de Produção");
  txtDesenho.SetMaxLength(100);
  txtMemo.SetMultiLine(true);
  txtMemo.SetFontName("Courier New");
  // Choosing "no" clears the drawing number and the approval tick as well as disabling them,
  // because answers() reads both controls whichever option is chosen. Going back to "yes" enables
  // them again but does not bring the old text back.
  optDesenho_NAO.Click = [this] {
    if (!optDesenho_NAO.Value()) return;
    txtDesenho.SetText("");
    txtDesenho.SetEnabled(false);
    chkAprovacao.SetValue(0);
    chkAprovacao.SetEnabled(false);
  };
  optDesenho_SIM.Click = [this] {
    if (!optDesenho_SIM.Value()) return;
    txtDesenho.SetEnabled(true);
    chkAprovacao.SetEnabled(true);
  };
  // List index -1 means no type is selected, which answers() turns into an empty type.
  optInspecao_NAO.Click = [this] {
    if (!optInspecao_NAO.Value()) return;
    cboTipoInspecao.SetListIndex(-1);
    cboTipoInspecao.SetEnabled(false);
    txtInspecaoMemo.SetText("");
    txtInspecaoMemo.SetEnabled(false);
  };
  optInspecao_SIM.Click = [this] {
    if (!optInspecao_SIM.Value()) return;
    cboTipoInspecao.SetEnabled(true);
    txtInspecaoMemo.SetEnabled(true);
  };
  cmdSalvar0.Click = [this] { cmdSalvar_Click(0); };
  cmdSalvar1.Click = [this] { cmdSalvar_Click(1); };
  ui::Placement(fraInspecao)
      .row()
      .field(optInspecao_SIM)
      .field(optInspecao_NAO)
      .done()
      .field("Tipo de Inspeção:", cboTipoInspecao)
      .field("Observações de Inspeção:", txtInspecaoMemo);
  ui::Placement(fraDesenho)
      .row()
      .field(optDesenho_SIM)
      .field(optDesenho_NAO)
      .done()
      .row()
      .field("N° do Desenho:", txtDesenho)
      .field(chkAprovacao);
  ui::Placement(fraRQT).row().field(optRQT_SIM).field(optRQT_Nao);
  ui::Placement(*this)
      .wide(lblInfo)
      .field("Item a ser Fabricado:", panProd_Desc)
      .wide(fraInspecao)
      .wide(fraDesenho)
      .wide(fraRQT)
      .field("Observações:", txtMemo)
      .wide(lblAviso)
      .buttons({cmdSalvar0, cmdSalvar1});
}

void frmOP_Add_Detail::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTipoInspecao.Clear();
  for (const std::string& t : order_form::inspection_types(Session().Connection()))
    cboTipoInspecao.AddItem(t);
}

void frmOP_Add_Detail::Form_Activate() { Voq_Proc::SafeSetFocus(&cmdSalvar0); }

// The three yes/no questions have no assumed answer: the first one left open stops the
// confirmation, with the form still showing and the success flag untouched.
void frmOP_Add_Detail::cmdSalvar_Click(int index) {
  const auto refuse = [](const char* text) {
    ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
  };
  if (!optInspecao_SIM.Value() && !optInspecao_NAO.Value())
    return refuse("Informe sobre a existência ou não de INSPEÇÃO.");
  if (!optDesenho_SIM.Value() && !optDesenho_NAO.Value())
    return refuse("Informe sobre a existência ou não de DESENHO.");
  if (!optRQT_SIM.Value() && !optRQT_Nao.Value())
    return refuse("Informe sobre a existência ou não de RQT.");
  // A type is demanded only if the list has entries; with an empty list the user could never
  // satisfy the check, so inspection is then accepted without a type.
  if (optInspecao_SIM.Value() && cboTipoInspecao.ListIndex() < 0 &&
      cboTipoInspecao.ListCount() > 0) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Tipo de Inspeção",
                             "Especifique o tipo de inspeção antes de confirmar.", "",
                             core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  // Button 1 gives true and button 0 gives false; answers() passes this on as Aplicar_Para_Todos.
  Salvar_para_Todas = index == 1;
  success_ = true;
  Hide();
}

clsOP_Opcoes frmOP_Add_Detail::answers() const {
  clsOP_Opcoes o;
  o.Aplicar_Para_Todos = Salvar_para_Todas;
  o.Observacoes = vb::Trim(txtMemo.Text());
  o.Inspecao = optInspecao_SIM.Value();
  o.Inspecao_Observacoes = vb::Trim(txtInspecaoMemo.Text());
  o.Inspecao_Tipo = cboTipoInspecao.ListIndex() >= 0 ? cboTipoInspecao.Text() : "";
  o.Desenho = vb::Trim(txtDesenho.Text());
  o.Desenho_Aprovacao_Cliente = chkAprovacao.Value() == 1;
  o.RQT = optRQT_SIM.Value();
  return o;
}

void install_order_detail_dialog() {
  // The dialog is local to the call, so its answers are copied into options before it is
  // destroyed. Whatever the caller had in options is replaced in both outcomes.
  production_forms().order_detail_dialog = [](const std::string& caption, clsOP_Opcoes& options) {
    frmOP_Add_Detail dialog;
    dialog.Load();
    dialog.panProd_Desc.SetCaption(caption);
    dialog.ShowModal();
    // A dialog closed without confirming answers nothing.
    options = dialog.Success() ? dialog.answers() : clsOP_Opcoes{};
  };
}

}  // namespace production
