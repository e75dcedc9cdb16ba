/*
 * Fills a grid with pending items and settles one answer, kept in autorizado_ and
 * validate_user_pkey_, which can still be read after the dialog hides. The factory loads the form
 * first, because loading resets the grid; rows then come in through add_item, each carrying its
 * directive in a hidden column. The authorise button, the exit button or Esc, and the timer can
 * settle the answer. The authorise path reads the hidden column back through
 * missing_directives_of, so the rows in the grid decide which directives the user needs.
 */
#include "security/screens/pending/frmSecurity_Pendencias.h"

#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/security_events.h"
#include "security/users/user_store.h"

namespace {

constexpr const char* kHelpText =
    "Analise cada uma das inconsistências apresentadas abaixo e as corrija para prosseguir com "
    "a operação. Caso todas as inconsistências sejam do tipo \"Aguardando Autorização\", "
    "solicite ao administrador que as libere através do botão \"Autorizar\".";

constexpr const char* kRefusedTail = "A liberação não foi autorizada pelo sistema.";

}  // namespace

frmSecurity_Pendencias::frmSecurity_Pendencias() : ui::Form("frmSecurity_Pendencias") {
  SetCaption("Inconsistências ou Pendências");
  SetKeyPreview(true);
  lblAjuda.SetCaption(kHelpText);
  imgList.Add(-1, "Liberado", "Liberado");
  imgList.Add(-1, "Critico", "Critico");
  imgList.Add(-1, "Autorizar", "Autorizar");
  rptPendencias.SetIcons(&imgList);
  panMemo.SetAlignment(ui::vbLeftJustify);
  panDesc.SetAlignment(ui::vbLeftJustify);

  ui::Placement(*this)
      .wide(lblTitulo)
      .wide(lblAjuda)
      .wide(panMemo)
      .wide(rptPendencias)
      .wide(panDesc)
      .buttons({cmdAutorizar, cmdPrint, cmdSair});

  cmdAutorizar.Click = [this] { cmdAutorizar_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  tmrPendencia.Tick = [this] { tmrPendencia_Timer(); };
  rptPendencias.SelectionChanged = [this] { rptPendencias_SelectionChanged(); };
}

// Records and columns are dropped before the columns are added, so a second call starts from an
// empty grid instead of doubling the columns. The two hidden columns have no width or caption;
// kColFuncao carries data for missing_directives_of.
void frmSecurity_Pendencias::Setup_Grid_Columns() {
  rptPendencias.Records().DeleteAll();
  rptPendencias.Columns().DeleteAll();
  rptPendencias.Columns().Add(kColDescricao, "Descrição", 75, true);
  rptPendencias.Columns().Add(kColPosicao, "Posição", 25, true);
  rptPendencias.Columns().Add(kColHidden, "", 0, false).SetVisible(false);
  rptPendencias.Columns().Add(kColFuncao, "", 0, false).SetVisible(false);
  rptPendencias.Populate();
}

void frmSecurity_Pendencias::Form_Load() {
  Setup_Grid_Columns();
  // Both the main window and its logo may be absent; the grid then simply has no watermark.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptPendencias.SetWatermark(logo->Picture(), 20);
  }
}

// Puts the focus on the first row so that panDesc has a text from the start. An empty grid returns
// early, as there is no row 0 to focus.
void frmSecurity_Pendencias::Form_Activate() {
  if (rptPendencias.Rows().Count() == 0) return;
  rptPendencias.SetFocusedRow(&rptPendencias.Rows().Row(0));
  show_selected_description();
}

void frmSecurity_Pendencias::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == ui::vbKeyEscape && Shift == 0) {
    // Zeroing the key code marks Esc as handled; leaving by Esc counts as a refusal, exactly like
    // the exit button.
    KeyCode = 0;
    cmdSair_Click();
  }
}

void frmSecurity_Pendencias::block_authorisation() { cmdAutorizar.SetEnabled(false); }

void frmSecurity_Pendencias::add_item(const Pendencia& item) {
  Cls_CodeJock_Report row;
  row.AddItem(kColDescricao, item.Descricao);
  row.AddItem(kColPosicao, std::string(item.status_text()));
  row.AddItem(kColHidden, std::string());
  row.AddItem(kColFuncao, vb::Trim(item.Funcao_Liberacao));
  if (ui::ReportRecord* record = row.UpdateItem(rptPendencias)) {
    // IndexOf less one is the icon number the grid expects: an index of 2 gives icon 1.
    record->Item(kColDescricao).SetIcon(imgList.IndexOf(item.image_key()) - 1);
    rptPendencias.Populate();
  }
}

void frmSecurity_Pendencias::set_memo(const std::string& memo) { panMemo.SetCaption(memo); }

void frmSecurity_Pendencias::show_selected_description() {
  ui::ReportRow* row = rptPendencias.FocusedRow();
  // Without a focused row the first selected one is described. A row with no record leaves the
  // previous description standing.
  if (!row && rptPendencias.SelectedRows().Count() > 0) row = &rptPendencias.SelectedRows().Row(0);
  if (!row || !row->Record()) return;
  if (ui::ReportRecordItem* item = row->Record()->find_item(kColDescricao))
    panDesc.SetCaption(item->display_text());
}

void frmSecurity_Pendencias::rptPendencias_SelectionChanged() { show_selected_description(); }

// Walks the records rather than the visible rows, and passes the directives of all items in one
// call. An empty result means that the user lacks none of them.
std::string frmSecurity_Pendencias::missing_directives_of(const std::string& user_key) {
  std::vector<std::string> functions;
  for (int i = 0; i < rptPendencias.Records().Count(); ++i) {
    if (ui::ReportRecordItem* item = rptPendencias.Records().Record(i).find_item(kColFuncao))
      functions.push_back(item->Value().text_or_empty());
  }
  std::string list;
  for (const std::string& name :
       security::missing_directives(Session().Connection(), user_key, functions))
    list += name + "\r\n";
  return list;
}

void frmSecurity_Pendencias::cmdAutorizar_Click() {
  // No release from another workstation may close the dialog while the validation is open.
  tmrPendencia.SetEnabled(false);
  Cls_Security security;
  // ValidateUser decides only whether the login is accepted; the directives are checked below and
  // can still turn a true into false.
  autorizado_ = security.ValidateUser(not_check_skill_, {});
  tmrPendencia.SetEnabled(true);
  // Stored after a refused login too, so the key names a releaser only while autorizado_ is true.
  validate_user_pkey_ = security.ValidateUserPkey();

  if (autorizado_) {
    const std::string missing = missing_directives_of(validate_user_pkey_);
    // One missing directive is enough to withdraw the authorisation, however many others the user
    // holds.
    if (!vb::Trim(missing).empty()) {
      autorizado_ = false;
      const std::string name = security::user_name_of(validate_user_pkey_);
      const std::string opening =
          not_check_skill_
              ? "ATENÇÃO! O usuário <" + name +
                    "> não está autorizado a liberar esta ação por não possuir acesso à "
                    "diretiva denominada:"
              : "ATENÇÃO! Embora o usuário <" + name +
                    "> possua atributos de GERENTE, ele não está autorizado a liberar esta ação "
                    "por não possuir acesso à diretiva denominada:";
      ui::MsgBox(opening + "\r\n\r\n" + missing + "\r\n" + kRefusedTail, ui::vbExclamation,
                 security::kMessageTitle);
    }
  }
  // Reached on success and on refusal alike. Hiding instead of unloading keeps the form and its
  // outcome for the caller.
  Hide();
}

void frmSecurity_Pendencias::cmdPrint_Click() { Marn_Generic::PrintGrid(rptPendencias, Caption()); }

void frmSecurity_Pendencias::cmdSair_Click() {
  autorizado_ = false;
  Hide();
}

void frmSecurity_Pendencias::tmrPendencia_Timer() {
  // With no event key there is nothing to poll, so the timer switches itself off at its first
  // tick.
  if (vb::Trim(seev_pkey_).empty()) {
    tmrPendencia.SetEnabled(false);
    return;
  }
  const std::optional<std::string> releaser =
      security::released_by(Session().Connection(), seev_pkey_);
  // No releaser yet: the timer stays on and asks again at the next tick.
  if (!releaser) return;
  autorizado_ = true;
  validate_user_pkey_ = *releaser;
  Hide();
}

namespace security {

void register_pending_dialog() {
  set_pending_dialog_factory([]() -> std::unique_ptr<PendingDialog> {
    auto dialog = std::make_unique<frmSecurity_Pendencias>();
    // Loading comes before the hand-over because Form_Load empties the grid, and rows added
    // earlier would be lost. The caller owns the returned dialog.
    dialog->Load();
    return dialog;
  });
}

}  // namespace security
