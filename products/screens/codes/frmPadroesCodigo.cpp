/*
 * Maintains code patterns, each of which cuts a mask out of an example code by a start position
 * and a length. The master form base drives the record cycle through the Voq overrides, with
 * sCurrentKey naming the record and an empty key meaning a new one. Changing the example empties
 * start, length and mask; leaving the length field builds the mask again, and validation repeats
 * that step before a save. The shown_ flag tells the Esc handling whether a record is on screen.
 */
#include "products/screens/codes/frmPadroesCodigo.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/codes/code_pattern_store.h"

namespace products::codes {
namespace {

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

bool numeric(const std::string& text) { return vb::IsNumeric(vb::Trim(text)); }
// Text without a leading number gives 0, so callers that must tell a bad entry from a real zero
// ask numeric first.
int value_of(const std::string& text) { return static_cast<int>(vb::Val(vb::Trim(text))); }

}  // namespace

frmPadroesCodigo_Report::frmPadroesCodigo_Report()
    : PartyListReportForm(
          "frmPadroesCodigo_Report", "Padrões de Código",
          {"Product_Code_Schema",
           {{"paco_code", "Código", 70}, {"paco_desc", "Nome", 250}, {"paco_mask", "Máscara", 150}},
           "paco_pkey"}) {}

frmPadroesCodigo::frmPadroesCodigo() : forms::MasterForm("frmPadroesCodigo") {
  SetCaption("Padrões de Código");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(60);
  for (ui::TextBox* t : {&txtCodigo, &txtInicio, &txtTamanho, &txtDescricao_Sug, &txtApelido_Sug})
    t->SetTag("LMR");
  txtCodigo.SetMaxLength(20);
  txtInicio.SetMaxLength(2);
  txtTamanho.SetMaxLength(2);
  txtDescricao_Sug.SetMaxLength(120);
  txtApelido_Sug.SetMaxLength(60);
  txtCodigo.Change = [this] { txtCodigo_Change(); };
  txtCodigo.LostFocus = [this] { txtCodigo_LostFocus(); };
  txtInicio.LostFocus = [this] { txtInicio_LostFocus(); };
  txtTamanho.LostFocus = [this] { txtTamanho_LostFocus(); };
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar).field("&Código:", txtCode).field("&Nome:", txtDesc);
  form.wide(fraExemplo).wide(fraPedaco).wide(fraMascara);
  ui::Placement(fraExemplo).field("1 -", txtCodigo);
  ui::Placement(fraPedaco)
      .row()
      .field("2 - Posição Inicial:", txtInicio)
      .field("Tamanho:", txtTamanho);
  ui::Placement(fraMascara).field("3 -", panMask);
  form.field(chkPadraoDescartavel)
      .field("Descrição Sugerida:", txtDescricao_Sug)
      .field("Apelido Sugerido:", txtApelido_Sug)
      .buttons({cmdClose});
}

// The table, the report form and the empty key are set before StartMasterForm, so the base starts
// with them in place. The default Esc handling is off because HandleEsc has its own steps.
void frmPadroesCodigo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Product_Code_Schema";
  ReportForm = &Forms().get<frmPadroesCodigo_Report>();
  sCurrentKey.clear();
  bIsEditing = false;
  bDefaultEscHandler = false;
  StartMasterForm();
  bDefaultF3Search = true;
}

// Start, length and mask describe a piece of the old example, so they lose their meaning as soon
// as the example changes.
void frmPadroesCodigo::txtCodigo_Change() {
  txtInicio.SetText("");
  txtTamanho.SetText("");
  panMask.SetCaption("");
}

void frmPadroesCodigo::txtCodigo_LostFocus() {
  const std::string trimmed = vb::Trim(txtCodigo.Text());
  // The text is written back only if trimming altered it, since a write can run txtCodigo_Change
  // and empty start, length and mask.
  if (trimmed != txtCodigo.Text()) txtCodigo.SetText(trimmed);
}

// A blank start becomes 1, and text that is not a number sends the focus back without a message.
// Otherwise the start must lie within the example: with 5 characters, 5 is accepted and 6 is
// refused. The mask is not built here but in txtTamanho_LostFocus.
void frmPadroesCodigo::txtInicio_LostFocus() {
  const std::string text = vb::Trim(txtInicio.Text());
  if (text.empty()) {
    txtInicio.SetText("1");
    return;
  }
  if (!numeric(text)) {
    Voq_Proc::SafeSetFocus(&txtInicio);
    return;
  }
  const int start = value_of(text);
  if (start <= 0) {
    warn("A posição inicial precisa ser superior a 0!");
    Voq_Proc::SafeSetFocus(&txtInicio);
  } else if (start > ui::utf8::length(txtCodigo.Text())) {
    warn("A posição de início não pode ser superior ao tamanho do código informado!");
    Voq_Proc::SafeSetFocus(&txtInicio);
  }
}

// Serves both as the event handler and as a step of ValuesValidation, which needs the result:
// false means the length was refused and the mask caption was left as it was.
bool frmPadroesCodigo::txtTamanho_LostFocus() {
  std::string text = vb::Trim(txtTamanho.Text());
  if (text.empty()) {
    txtTamanho.SetText("1");
    text = "1";
  } else if (!numeric(text)) {
    Voq_Proc::SafeSetFocus(&txtTamanho);
    return false;
  }
  const int length = value_of(text);
  if (length <= 0) {
    warn("O tamanho precisa ser superior a 0!");
    Voq_Proc::SafeSetFocus(&txtInicio);
    return false;
  }
  const int start = value_of(txtInicio.Text());
  const std::string example = txtCodigo.Text();
  // The last position used is start - 1 + length. With a 6-character example and start 3, length 4
  // ends at 6 and fits, while length 5 ends at 7 and is refused.
  if (start - 1 + length > ui::utf8::length(example)) {
    warn("O tamanho não pode exceder os limites do código digitado!");
    Voq_Proc::SafeSetFocus(&txtTamanho);
    return false;
  }
  // If build_mask yields nothing the caption becomes empty and the result is still true;
  // ValuesValidation catches that case by its check for an empty mask.
  panMask.SetCaption(build_mask(example, start, length).value_or(""));
  return true;
}

// Gathers all the problems into one message instead of stopping at the first; an empty result
// means the record may be saved.
std::string frmPadroesCodigo::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  const std::string start = vb::Trim(txtInicio.Text());
  if (start.empty()) {
    invalid.push_back("Nenhum Início foi especificado");
  } else if (!numeric(start) || value_of(start) < 1) {
    invalid.push_back("Início (deve ser >0)");
  }
  // The length is read before txtTamanho_LostFocus runs again below, because that call fills a
  // blank field with 1 and the omission would go unreported.
  const std::string length = vb::Trim(txtTamanho.Text());
  if (length.empty()) {
    invalid.push_back("Nenhum Tamanho foi especificado");
  } else if (!numeric(length)) {
    invalid.push_back("Tamanho (deve ser numérico)");
  } else if (value_of(length) <= 0) {
    invalid.push_back("Tamanho (deve ser >0)");
  }
  // A refused length keeps a mask built for other values from being saved with them.
  if (!txtTamanho_LostFocus()) panMask.SetCaption("");
  if (vb::Trim(panMask.Caption()).empty()) invalid.push_back("Nenhuma máscara foi montada");
  if (invalid.empty()) return {};
  // The wording follows the count: one problem gives "Informação inválida no campo" and "1 erro
  // foi detectado!", two give "Informações inválidas nos campos" and "2 erros  foram detectados!".
  const bool many = invalid.size() > 1;
  std::string list;
  for (const std::string& i : invalid) list += (list.empty() ? "" : ", ") + i;
  return std::string("Informaç") + (many ? "ões" : "ão") + " inválida" + (many ? "s" : "") + " no" +
         (many ? "s" : "") + " campo" + (many ? "s" : "") + "\r" + list + "\r\n" +
         std::to_string(invalid.size()) + " erro" + (many ? "s" : "") + "  fo" +
         (many ? "ram" : "i") + " detectado" + (many ? "s" : "") + "!";
}

bool frmPadroesCodigo::VoqLoad() {
  bool found = false;
  try {
    if (const std::optional<CodePattern> p = load_code_pattern(sCurrentKey)) {
      txtCode.SetText(p->code);
      txtDesc.SetText(p->desc);
      // The example has to be set before start, length and mask, because its change handler
      // empties those three.
      txtCodigo.SetText(p->example);
      txtInicio.SetText(std::to_string(p->start));
      txtTamanho.SetText(std::to_string(p->length));
      panMask.SetCaption(p->mask);
      chkPadraoDescartavel.SetValue(p->disposable ? 1 : 0);
      txtDescricao_Sug.SetText(p->suggested_desc);
      txtApelido_Sug.SetText(p->suggested_alias);
      found = true;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmPadroesCodigo.VoqLoad()");
  }
  // Set on failure too, so HandleEsc does not take a record that was not loaded for one on screen.
  shown_ = found;
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return found;
}

bool frmPadroesCodigo::VoqSave() {
  CodePattern p;
  p.code = txtCode.Text();
  p.desc = txtDesc.Text();
  p.example = txtCodigo.Text();
  // Start and length are converted without a check, so unreadable text would be stored as 0;
  // ValuesValidation is what refuses it.
  p.start = value_of(txtInicio.Text());
  p.length = value_of(txtTamanho.Text());
  p.mask = panMask.Caption();
  p.disposable = chkPadraoDescartavel.Value() == 1;
  p.suggested_desc = txtDescricao_Sug.Text();
  p.suggested_alias = txtApelido_Sug.Text();
  try {
    // Zero means nothing was written. With an empty key the code was already taken by another
    // record; with a key the record no longer exists.
    if (save_code_pattern(sCurrentKey, p) == 0) {
      warn(sCurrentKey.empty()
               ? "Já existe um padrão de código com este código: foi gravado por outra estação "
                 "de trabalho."
               : "O padrão de código foi excluído por outra estação de trabalho.");
      return false;
    }
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmPadroesCodigo.VoqSave()");
    return false;
  }
}

bool frmPadroesCodigo::VoqDelete() {
  try {
    // A record that is already gone counts as not deleted, so the result is false without a
    // message from here.
    return delete_code_pattern(sCurrentKey) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmPadroesCodigo.VoqDelete()");
    return false;
  }
}

bool frmPadroesCodigo::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") chkPadraoDescartavel.SetValue(0);
  return true;
}

// This and the next two overrides describe the search from txtCode: it looks through the names in
// paco_desc and returns the key in paco_pkey, not the code. Other controls get an empty string.
std::string frmPadroesCodigo::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Product_Code_Schema" : "";
}
std::string frmPadroesCodigo::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "paco_desc" : "";
}
std::string frmPadroesCodigo::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "paco_pkey" : "";
}

std::string frmPadroesCodigo::NewByCodeKey() { return code_pattern_key(txtCode.Text()); }

// The key is set first because VoqLoad reads it. The typed code is padded to three digits, so 7
// shows as 007; a record that is found then replaces it with its stored code, otherwise the padded
// text stays.
bool frmPadroesCodigo::Search(const std::string& sCode) {
  sCurrentKey = code_pattern_key(sCode);
  txtCode.SetText(Voq_Proc::ZeroFill(vb::Trim(sCode), 3));
  return VoqLoad();
}

// A report form of another type is left untouched. The field name follows the padded caption
// inside the entry text, and the third list is cleared and stays empty.
void frmPadroesCodigo::ReportSortFields() {
  auto* report = dynamic_cast<registers::PartyListReportForm*>(ReportForm);
  if (!report) return;
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2, &report->cboOrd3}) list->Clear();
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2}) {
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "paco_code");
    list->AddItem(Voq_Proc::PadText("Nome", 50, 1) + "paco_desc");
  }
}

// Esc goes back one step at a time: it undoes an edit, else clears the record on screen, else
// closes the form.
void frmPadroesCodigo::HandleEsc() {
  if (bIsEditing) {
    // Buttons count from 1, and the undo button is found by its tag, so its position in the
    // toolbar may change. Going through ToolbarButtonClick makes Esc act like a click on it.
    for (int i = 1; i <= tlbToolBar.ButtonCount(); ++i) {
      ui::ToolbarButton& b = tlbToolBar.Button(i);
      if (vb::UCase(b.Tag()) == "BUNDO") {
        mod_Cadastro::ToolbarButtonClick(*this, b);
        break;
      }
    }
    // Pending events are handled before the focus moves, so they do not run after it and take the
    // focus elsewhere.
    ui::DoEvents();
    Voq_Proc::SafeSetFocus(&txtCode);
  } else if (shown_) {
    Voq_Proc::ClearFields(*this);
    // With the key left in place, VoqSave would treat the next entry as a change to the record
    // just cleared.
    sCurrentKey.clear();
    shown_ = false;
  } else {
    Unload();
  }
}

void show_code_patterns() {
  frmPadroesCodigo& f = Forms().get<frmPadroesCodigo>();
  // Loading runs only once per open form, since Form_Load clears the current key and the editing
  // flag and would drop work in progress.
  if (!f.loaded()) f.Load();
  f.Show();
}

}  // namespace products::codes
