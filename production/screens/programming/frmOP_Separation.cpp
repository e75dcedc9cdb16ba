/*
 * Two forms record how much of an order's components has been set apart, one for a single line and
 * one for a grid of lines. Both read the current figures in VoqLoad and, on saving, hand
 * separation::record the new totals, never increments, together with the separated figure each
 * line had when it was read. A false result is answered with the stale message and a fresh load.
 * The figures read at load time must therefore stay untouched until saving.
 */
#include "production/screens/programming/frmOP_Separation.h"

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kNoRight =
    "Seu usuário não possui permissão para alterar ordens de produção: a separação não foi "
    "registrada.";
// Recording a separation changes the production order: the right to edit it is checked here
// as well as on the order form's buttons.
bool may_separate() { return Cls_Security().rights_on_form("frmOP", Session().UserKey).Edicao; }
constexpr const char* kStale =
    "Outra estação registrou uma separação destes itens enquanto esta tela estava aberta. Os "
    "saldos foram lidos novamente: confira e lance outra vez.";

}  // namespace

frmOP_Separation::frmOP_Separation() : ui::Form("frmOP_Separation") {
  SetCaption("Registro de Separação de Materiais");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  txtQtde.Change = [this] { txtQtde_Change(); };
  txtQtde_Somar.Change = [this] { txtQtde_Somar_Change(); };
  ui::Placement(fraProduto)
      .field("Produto", panProdutoSelecionado)
      .row()
      .field("Total Requisitado", panRequisitado)
      .field("Já Separado", panSeparado)
      .field("Pendente", panPendente)
      .done()
      .row()
      .field("Informar Total Separado", txtQtde)
      .field("Acrescentar Saldo", txtQtde_Somar)
      .done()
      .field("Observações", txtMemo);
  ui::Placement(fraHistorico).wide(lvwSeparacoes);
  ui::Placement(*this).wide(fraProduto).wide(fraHistorico).buttons({cmdSalvar, cmdFechar});
  lvwSeparacoes.SetView(ui::lvwReport);
  lvwSeparacoes.AddColumn(-1, "", "Data", 1200);
  lvwSeparacoes.AddColumn(-1, "", "Usuário", 2000);
  lvwSeparacoes.AddColumn(-1, "", "Observações", 3000);
  lvwSeparacoes.AddColumn(-1, "", "Total Separado", 1400, ui::lvwColumnRight);
}

void frmOP_Separation::Form_Load() {
  Voq_Proc::CenterForm(*this);
  success_ = false;
}

void frmOP_Separation::VoqLoad(const std::string& poit_pkey) {
  if (!loaded()) Load();
  line_ = poit_pkey;
  if (const std::optional<separation::LineFigures> f =
          separation::line_figures(conn(), poit_pkey)) {
    // Kept exactly as read for cmdSalvar_Click to send back; the panel's caption is cut to four
    // decimals and could not serve for that.
    read_separated_ = f->separated;
    panProdutoSelecionado.SetCaption(f->product_caption);
    panRequisitado.SetCaption(vb::Format(vb::Variant(f->required), "#0.0000"));
    panSeparado.SetCaption(vb::Format(vb::Variant(f->separated), "#0.0000"));
    // With 10 required and 4 separated this shows 6; it goes below zero when more was separated
    // than required.
    panPendente.SetCaption(
        vb::Format(vb::Variant(taken2(f->required) - taken2(f->separated)), "#0.0000"));
  }
  lvwSeparacoes.ClearItems();
  for (const separation::LogEntry& e : separation::line_log(conn(), poit_pkey)) {
    ui::ListItem& item = lvwSeparacoes.AddItem(-1, "", vb::Format(e.when, "dd/mm/yyyy"));
    item.SetSubItems(1, e.user);
    item.SetSubItems(2, e.memo);
    item.SetSubItems(3, vb::Format(vb::Variant(e.separated), "#0.00###"));
  }
}

// Reads the separated figure back from its panel. A decimal comma is turned into a point, so
// 1234,5000 becomes 1234.5000. This works only while the panel's format has no thousands
// separator: 1,234.5000 would become 1.234.5000.
double frmOP_Separation::separated_shown() const {
  return taken2(vb::CDbl(vb::Variant(vb::Replace(panSeparado.Caption(), ",", "."))));
}

// Keeps the two entry boxes in step: with 4 already separated, typing a total of 10 puts 6 in the
// box to add, and a total of 3 puts -1. echo_ is set while the other box is written, so that its
// Change handler returns at once instead of writing back here.
void frmOP_Separation::txtQtde_Change() {
  if (echo_) return;
  echo_ = true;
  txtQtde_Somar.SetValue(taken2(txtQtde.Value()) - separated_shown());
  echo_ = false;
}

// The opposite direction: with 4 separated, adding 3 makes the total 7, and that total is what
// gets saved.
void frmOP_Separation::txtQtde_Somar_Change() {
  if (echo_) return;
  echo_ = true;
  txtQtde.SetValue(separated_shown() + taken2(txtQtde_Somar.Value()));
  echo_ = false;
}

// Saves the total box. Zero is accepted, and so is a total below the figure already separated,
// which lets an entry be corrected downwards; the required quantity sets no upper limit here. A
// refusal or an exception leaves the form open.
void frmOP_Separation::cmdSalvar_Click() {
  const double total = taken2(txtQtde.Value());
  if (total < 0) {
    ui::MsgBox("Saldo separado inválido!", ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!may_separate()) {
    ui::MsgBox(kNoRight, ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma lançamento?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  bool recorded = false;
  try {
    recorded =
        separation::record(conn(), {{line_, total, read_separated_, vb::Trim(txtMemo.Text())}},
                           Session().UserKey, "frmOP_Separation.cmdSalvar_Click()");
  } catch (const std::exception& e) {
    ui::MsgBox(
        std::string("Não foi possível registrar a separação; nada foi gravado.\r\n") + e.what(),
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The reload renews the panels, the log and read_separated_, so the next attempt starts from the
  // current figure. What the user typed stays in the boxes.
  if (!recorded) {
    ui::MsgBox(kStale, ui::vbExclamation, core::kAppTitle);
    VoqLoad(line_);
    return;
  }
  // Set only after the entry was recorded and before hiding, so that Sucess gives the outcome once
  // the form is off the screen.
  success_ = true;
  Hide();
}

void frmOP_Separation::cmdFechar_Click() {
  success_ = false;
  Hide();
}

frmOP_Separacao_Lote::frmOP_Separacao_Lote() : ui::Form("frmOP_Separacao_Lote") {
  SetCaption("Separação em Grupo");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Unlike the single-line form, this one has no result to be read afterwards, so it is unloaded
  // rather than hidden.
  cmdFechar.Click = [this] { Unload(); };
  // Only the quantity column is checked here. The caption is written after the check because the
  // check may have replaced value.
  rptSep.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                vb::Variant& value, bool& cancel) {
    if (item.Index() != kColSeparate) return;
    rptSep_ValueChanging(item.Record().Item(kColLine).Value().text_or_empty(), value, cancel);
    if (!cancel) item.SetCaption(vb::Format(value, "STANDARD"));
  };
  ui::Placement(*this).wide(rptSep).buttons({cmdSalvar, cmdFechar});
  struct Column {
    const char* caption;
    int width;
  };
  // Follows the order of the column enum, as the AddItem calls of VoqLoad must. The zero width
  // hides the line key, which ties a grid row to its entry in lines_.
  const Column columns[kCols] = {{"S", 3},          {"Código", 17},  {"Componente", 55}, {"UN", 5},
                                 {"Requerido", 10}, {"Separar", 10}, {"poit_pkey", 0}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptSep.Columns().Add(c, columns[c].caption, columns[c].width);
    col.SetVisible(columns[c].width > 0);
    col.SetEditable(c == kColMark || c == kColSeparate);
    if (c == kColMark || c == kColUnit) {
      col.SetAlignment(ui::vbCenter);
      col.SetHeaderAlignment(ui::vbCenter);
    } else if (c == kColRequired || c == kColSeparate) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptSep.SetAllowEdit(true);
}

void frmOP_Separacao_Lote::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Without a main window or its picture the grid simply has no watermark.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) rptSep.SetWatermark(logo->Picture(), 20);
  }
}

// lines_ stays beside the grid as the record of what was read: the quantity check takes the
// required figure from it, and saving takes the separated one.
void frmOP_Separacao_Lote::VoqLoad(const std::string& pror_pkey) {
  if (!loaded()) Load();
  pror_pkey_ = pror_pkey;
  lines_ = separation::order_lines(conn(), pror_pkey);
  rptSep.Records().DeleteAll();
  for (const separation::GroupLine& l : lines_) {
    ui::ReportRecord& r = rptSep.Records().Add();
    ui::ReportRecordItem& mark = r.AddItem(vb::Variant(""));
    mark.SetHasCheckbox(true);
    // A line already separated in full is left out unless the user ticks it: the group
    // sets totals, and would otherwise write over what was recorded for it.
    mark.SetChecked(!(l.required > 0 && l.separated >= l.required));
    r.AddItem(vb::Variant(l.code));
    r.AddItem(vb::Variant(l.desc));
    r.AddItem(vb::Variant(l.unit));
    // The required quantity fills both the fixed and the editable column, so a line starts with
    // its full requirement as the new total: 10 required with 4 separated offers 10, not 6.
    for (int i = 0; i < 2; ++i)
      r.AddItem(vb::Variant(l.required))
          .SetCaption(vb::Format(vb::Variant(l.required), "#,###,##0.00##"));
    r.AddItem(vb::Variant(l.line));
  }
  Formata_Itens();
}

// Populates the grid as its last step, which VoqLoad relies on to show the records it added.
void frmOP_Separacao_Lote::Formata_Itens() {
  for (int i = 0; i < rptSep.Records().Count(); ++i)
    rptSep.Records().Record(i).Item(kColSeparate).SetBackColor(ui::RGB(224, 224, 224));
  rptSep.Populate();
}

int frmOP_Separacao_Lote::task(const std::string& instruction, const std::string& text, int buttons,
                               int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// Accepts a quantity above zero and up to the line's requirement: with 10 required, 10 passes
// while 0 and 10.5 are refused. Text that is not numeric counts as 0 and is refused with them.
// Only typed quantities come through here, not the starting ones set by VoqLoad.
void frmOP_Separacao_Lote::rptSep_ValueChanging(const std::string& line, vb::Variant& value,
                                                bool& cancel) {
  const auto found = std::find_if(lines_.begin(), lines_.end(),
                                  [&](const separation::GroupLine& l) { return l.line == line; });
  if (found == lines_.end()) return;
  const std::string text = value.text_or_empty();
  const bool numeric = vb::IsNumeric(vb::Variant(text));
  const double n = numeric ? taken2(vb::CDbl(vb::Variant(text))) : 0;
  if (!numeric || !(n > 0) || n > found->required) {
    task("Conteúdo Inválido",
         "A quantidade informada é inválida. Entre com um número maior que zero e menor ou igual "
         "ao Saldo Requerido.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    cancel = true;
    return;
  }
  value = vb::Variant(n);
}

// Collects the ticked rows, then checks the right, the selection and the user's confirmation, in
// that order, before anything is written.
void frmOP_Separacao_Lote::cmdSalvar_Click() {
  std::vector<separation::Entry> entries;
  for (const ui::ReportRow* row : rptSep.Rows()) {
    const ui::ReportRecord* r = row->Record();
    if (r == nullptr || !r->Item(kColMark).Checked()) continue;
    const std::string line = r->Item(kColLine).Value().text_or_empty();
    const auto found = std::find_if(lines_.begin(), lines_.end(),
                                    [&](const separation::GroupLine& l) { return l.line == line; });
    // A line read with 4 separated and showing 10 in the grid is sent as a total of 10 with 4 as
    // the figure read. Group entries carry no observation.
    entries.push_back({line, r->Item(kColSeparate).Value().to_double(),
                       found == lines_.end() ? 0 : found->separated, ""});
  }
  if (!may_separate()) {
    task("Separação em Grupo", kNoRight, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (entries.empty()) {
    task("Seleção Inválida", "Selecione ao menos um produto para separação.", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
    return;
  }
  if (task("Separação em Grupo", "Confirma o registro de separação informado acima?",
           Voq_Proc::kTaskYesNo, 5) != Voq_Proc::kTaskYes)
    return;
  bool recorded = false;
  try {
    // Its scope ends with the try block, so the busy pointer is gone before a result dialog opens,
    // the error one included.
    ui::BusyPointer busy;
    // All lines go in one call with one answer, so the messages below speak for the whole group.
    recorded = separation::record(conn(), entries, Session().UserKey,
                                  "frmOP_Separacao_Lote.cmdSalvar_Click()");
  } catch (const std::exception& e) {
    task("Separação em Grupo",
         std::string("Não foi possível registrar a separação; nada foi gravado.\r\n") + e.what(),
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
    return;
  }
  if (!recorded) {
    task("Separação em Grupo", kStale, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    // The reload rebuilds the grid, so ticks and typed quantities return to their starting state
    // and have to be entered again.
    VoqLoad(pror_pkey_);
    return;
  }
  task("Separação", "Separação em grupo realizada com sucesso.", Voq_Proc::kTaskOk,
       Voq_Proc::kTaskIconInformation);
  Unload();
}

}  // namespace production
