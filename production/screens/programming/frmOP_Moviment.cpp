/*
 * Programs a quantity of a production order, with the materials it needs, and stores it through
 * programming::insert_programming. A caller sets the order with Pror_Pkey and the limit with
 * Qtde_Maxima; leaving the quantity field then fills the sequence and the material list.
 * cmdSalvar_Click checks the fields and calls VoqSave, which builds the list afresh before
 * writing. The form hides itself instead of unloading, so that the caller can still read Sucess
 * and Prom_Pkey from it.
 */
#include "production/screens/programming/frmOP_Moviment.h"

#include <cstdlib>
#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/lines/Cls_OP_Moviment.h"
#include "production/orders/Cls_OP.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kQty = "#,###,##0.000#####";

double cut2(double v) { return taken2(v); }

// Selects the entry when there is no choice to make. With none or several the combo stays
// unselected, and for the transfer types cmdSalvar_Click then refuses to save.
void select_single(ui::ComboBox& combo) {
  if (combo.ListCount() == 1) combo.SetListIndex(0);
}

}  // namespace

frmOP_Moviment::frmOP_Moviment() : ui::Form("frmOP_Moviment") {
  SetCaption("Programação de Produção");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  txtQtde.LostFocus = [this] { txtQtde_LostFocus(); };
  txtMemo.SetMultiLine(true);
  lblSaldo.SetCaption(
      "Saldo (Físico-Alocado): Diz respeito ao Saldo Físico existente no Almoxarifado WIP "
      "subtraindo-se o saldo já alocado para outras programações que consomem no mesmo "
      "Almoxarifado WIP. A subtração evita a alocação do mesmo recurso para mais de uma "
      "programação.");
  lblInsuficiencia.SetCaption(
      "Saldo de Insuficiência: É a Insuficiência de Saldo no Almoxarifado WIP para atender à "
      "demanda desta programação. Caso os Almoxarifados de MP e WIP sejam separados "
      "(diferentes), a insuficiência será coberta mediante transferência de saldo do "
      "Almoxarifado de MP para o Almoxarifado WIP.");
  ui::Placement(fraProgramacao)
      .row()
      .field("Emissão:", panEmissao)
      .field("Usuário:", panUsuario)
      .field("Início:", dtpInicio)
      .field("Conclusão:", dtpPrevisao)
      .done()
      .field("Obs. Tipo:", cboTipo)
      .row()
      .field("Quantidade Programada para Produção:", txtQtde)
      .field("Sequência:", txtSequencia)
      .done()
      .field("N° de Lote, Corrida ou Série PREVISTO para o Produto Acabado:", cboLote);
  ui::Placement(fraMateriais).wide(rptMateriais).row().field(lblSaldo).field(lblInsuficiencia);
  ui::Placement(fraTransferencia).field("Entrada:", cboEntrada).field("Saída:", cboSaida);
  ui::Placement(fraObs).row().field(txtMemo).field(cmdCopiar);
  ui::Placement(*this)
      .wide(fraProgramacao)
      .wide(fraMateriais)
      .row()
      .field(fraTransferencia)
      .field(fraObs)
      .done()
      .buttons({cmdSalvar, cmdFechar});
  struct Column {
    const char* caption;
    int width;
  };
  // The entries follow the order of the kCol constants, which Create_MP_List also follows when it
  // adds cells. Width 0 hides the column: those four carry keys and figures of the line.
  const Column columns[kCols] = {
      {"Código", 15},           {"Descrição", 30},        {"UN", 5},
      {"Saldo Necessário", 15}, {"(Físico-Alocado)", 15}, {"Insuficiência", 10},
      {"Atende", 10},           {"poit_prod_fkey", 0},    {"poit_qty_estrutura", 0},
      {"poit_pkey", 0},         {"prod_service", 0}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& column = rptMateriais.Columns().Add(c, columns[c].caption, columns[c].width);
    column.SetVisible(columns[c].width > 0);
    if (c == kColUnit) {
      column.SetAlignment(ui::vbCenter);
      column.SetHeaderAlignment(ui::vbCenter);
    } else if (c >= kColRequired && c <= kColCoverage) {
      column.SetAlignment(ui::vbRightJustify);
      column.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
}

void frmOP_Moviment::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Loading clears the flag, so NoMessages(true) has to come after the form is loaded, for example
  // after Pror_Pkey, which loads it if needed.
  no_messages_ = false;
  txtQtde.SetFormat("#0.000#####");
  const vb::DateTime now = Marn_Generic::GetServerDate();
  panEmissao.SetCaption(vb::Format(now, "dd/mm/yyyy hh:nn"));
  panUsuario.SetCaption(vb::UCase(Session().UserLogin));
  dtpInicio.SetValue(now);
  dtpPrevisao.SetValue(now);
  // The keys are the numeric kinds: VoqSave converts the selected one to an integer, and
  // VoqLoad_OLD looks the entry up by it.
  ui::add_keyed(cboTipo, "DESTINADO A PRODUÇÃO", "1");
  ui::add_keyed(cboTipo, "DESTINADO A RETRABALHO", "2");
  const bool picking = Marn_Generic::GetSetting("ERP_WIP_PICKING") == "1";
  for (const programming::TransferType& t : programming::transfer_types(conn(), picking)) {
    // Kind E feeds the entry combo and S the exit combo; a type of another kind appears in
    // neither.
    if (t.kind == "E") ui::add_keyed(cboEntrada, t.text, t.key);
    if (t.kind == "S") ui::add_keyed(cboSaida, t.text, t.key);
  }
  select_single(cboEntrada);
  select_single(cboSaida);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptMateriais.SetWatermark(logo->Picture(), 20);
  }
}

// Sets the order to be programmed. The form is loaded first because Form_Load fills the combos and
// resets the flags that later calls rely on.
void frmOP_Moviment::Pror_Pkey(const std::string& key) {
  if (!loaded()) Load();
  pror_pkey_ = key;
  // Remembers how much of the order was programmed at this moment. insert_programming receives it
  // with the maximum and can refuse the save when another station has programmed the order since.
  programmed_at_open_ = programming::programmed_total(conn(), key);
  if (Session().DatabaseUpper() != "RUVO") return;
  cboLote.Clear();
  for (const std::string& lot : programming::planned_lots(conn(), key)) cboLote.AddItem(lot);
}

// The limit and the programmed total belong together, so setting the limit reads the total again
// and both describe the same moment. Without an order there is nothing to read yet, and Pror_Pkey
// reads it later.
void frmOP_Moviment::Qtde_Maxima(double v) {
  maximum_ = v;
  if (!pror_pkey_.empty()) programmed_at_open_ = programming::programmed_total(conn(), pror_pkey_);
}

double frmOP_Moviment::quantity2() const { return cut2(txtQtde.Value()); }

// Replaces lines_ and the grid with the materials for the current quantity; without an order both
// end up empty. If material_list throws, the previous lines and rows remain, because they are
// replaced after it returns.
void frmOP_Moviment::Create_MP_List() {
  ui::BusyPointer busy;
  lines_ = pror_pkey_.empty() ? std::vector<programming::MaterialLine>{}
                              : programming::material_list(conn(), pror_pkey_, quantity2());
  rptMateriais.Records().DeleteAll();
  for (const programming::MaterialLine& l : lines_) {
    ui::ReportRecord& r = rptMateriais.Records().Add();
    r.AddItem(vb::Variant(vb::Trim(l.code)));
    r.AddItem(vb::Variant(l.desc));
    r.AddItem(vb::Variant(l.unit));
    // Adds three cells in the order of kColRequired, kColAvailable and kColShortage.
    for (double v : {l.required, l.available, l.shortage})
      r.AddItem(vb::Variant(v)).SetCaption(vb::Format(vb::Variant(v), kQty));
    // The coverage is already a percentage: 87.5 is shown as 87.50%.
    r.AddItem(vb::Variant(l.coverage))
        .SetCaption(vb::Format(vb::Variant(l.coverage), "STANDARD") + "%");
    r.AddItem(vb::Variant(l.product));
    r.AddItem(vb::Variant(l.per_unit));
    r.AddItem(vb::Variant(l.line));
    r.AddItem(vb::Variant(l.service));
  }
  rptMateriais.Populate();
}

// Recomputes what depends on the quantity: the sequence text and the material list. VoqSave takes
// the sequence as it stands in the field and does not compute it, so code that drives the form
// unseen has to call this after setting the quantity.
void frmOP_Moviment::txtQtde_LostFocus() {
  const double q = quantity2();
  txtSequencia.SetText(pror_pkey_.empty() ? std::string()
                                          : programming::sequence_text(
                                                programming::group_figures(conn(), pror_pkey_), q));
  try {
    // A failure here is reported and the form stays usable, since VoqSave builds the list again
    // before it writes.
    Create_MP_List();
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Não foi possível montar a lista de matérias-primas: ") + e.what(),
               ui::vbExclamation, core::kAppTitle);
  }
}

void frmOP_Moviment::task(const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Programação de Produção", text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

void frmOP_Moviment::cmdSalvar_Click() {
  if (cboTipo.ListIndex() < 0) return task("Preencha o campo TIPO corretamente primeiro.");
  // maximum_ starts at 0, so until Qtde_Maxima is called any positive quantity is refused. A
  // quantity equal to the limit passes.
  if (quantity2() > maximum_)
    return task(
        "A quantidade programada não pode superar o saldo pendente de programação desta OP "
        "(Saldo Atual Pendente de Programação: " +
        vb::Trim(vb::CStr(vb::Variant(maximum_))) + ").");
  if (cboEntrada.ListIndex() < 0 || cboSaida.ListIndex() < 0)
    return task(
        "Selecione os tipos movimentos utilizados nas transferências entre almoxarifados "
        "primeiro.");
  // no_messages_ skips this confirmation alone; the refusals above and the errors below still show
  // their dialogs.
  if (!no_messages_ &&
      Voq_Proc::ShowTaskDialog(&tskDialog, "Programação de Produção", "Confirma lançamento?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  std::string key;
  bool saved = false;
  try {
    saved = VoqSave(key);
  } catch (const std::exception& e) {
    task(std::string("Não foi possível gravar a programação; nada foi gravado.\r\n") + e.what());
    return;
  }
  // False means the balance was refused, and VoqSave has already told the user; the form stays
  // open for a correction.
  if (!saved) return;
  // The key and the success flag are set before hiding, because a caller may read them as soon as
  // the form is gone.
  prom_pkey_ = key;
  success_ = true;
  Hide();
}

// Stores the programming and returns its key in new_key, which is left untouched when the balance
// is refused. Failures of the list or of the insert are not caught here: cmdSalvar_Click reports
// them, and a direct caller has to handle them itself.
bool frmOP_Moviment::VoqSave(std::string& new_key) {
  if (pror_pkey_.empty())
    throw vb::RuntimeError(-1, "Chave da OP não especificada", "frmOP_Moviment.VoqSave()");
  // The lines saved have to match the quantity in the field, which may have changed without the
  // field losing focus.
  Create_MP_List();
  programming::NewProgramming p;
  p.order = pror_pkey_;
  p.kind = std::atoi(ui::selected_key(cboTipo).c_str());
  // Both forms of the quantity go along: the one typed, and the reduced one that was compared with
  // the limit and used for the material list.
  p.quantity = txtQtde.Value();
  p.checked_quantity = quantity2();
  p.sequence = txtSequencia.Text();
  p.memo = txtMemo.Text();
  p.lot = cboLote.Text();
  p.entry_type = ui::selected_key(cboEntrada);
  p.exit_type = ui::selected_key(cboSaida);
  p.user = Session().UserKey;
  p.start = dtpInicio.Date();
  p.forecast = dtpPrevisao.Date();
  p.maximum = maximum_;
  p.programmed_at_open = programmed_at_open_;
  p.link_process_flow = Session().DatabaseUpper() == "RUVO";
  const programming::SaveResult r = programming::insert_programming(conn(), p, lines_);
  // refused_balance holds a value just when the insert was refused, and it is the balance found at
  // that time.
  if (r.refused_balance) {
    task(
        "Outra estação programou esta OP enquanto esta tela estava aberta. A quantidade "
        "programada não pode superar o saldo pendente de programação desta OP (Saldo Atual "
        "Pendente de Programação: " +
        vb::Trim(vb::CStr(vb::Variant(*r.refused_balance))) + ").");
    return false;
  }
  new_key = r.key;
  return true;
}

// Appends another order's observation to this one under a heading. With 123 typed and the
// observation "Cut", an empty memo becomes "OBS OP 123: Cut"; otherwise the same text goes on a
// new line below what is there.
void frmOP_Moviment::cmdCopiar_Click() {
  const std::string answer =
      ui::InputBox("Informe o número da OP cuja observação será copiada:", "Copiar Observação");
  if (vb::Trim(answer).empty()) return;
  const std::optional<std::string> memo =
      programming::order_memo(conn(), Voq_Proc::ZeroFill(vb::Trim(answer), 10));
  // No value means the order does not exist, whereas an empty text means it exists without an
  // observation, so each gets its own message.
  if (!memo) {
    ui::MsgBox("Ordem de Produção não encontrada.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (vb::Trim(*memo).empty()) {
    ui::MsgBox("A Ordem de Produção informada não possui observação disponível.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  const std::string head =
      vb::Trim(txtMemo.Text()).empty() ? "OBS OP " : txtMemo.Text() + "\r\nOBS OP ";
  txtMemo.SetText(head + answer + ": " + vb::Trim(*memo));
}

void frmOP_Moviment::cmdFechar_Click() {
  // prom_pkey_ is not cleared, so a caller has to look at Sucess before using Prom_Pkey.
  success_ = false;
  Hide();
}

// Fills the fields from a stored programming and returns false, with the fields unchanged, when it
// cannot be loaded. The form has to be loaded beforehand, as cboTipo gets its entries in
// Form_Load. The order itself is not set, so VoqSave still needs Pror_Pkey.
bool frmOP_Moviment::VoqLoad_OLD(const std::string& prom_pkey) {
  Cls_OP_Moviment m;
  if (!m.VoqLoad(prom_pkey)) return false;
  loaded_key_ = prom_pkey;
  panEmissao.SetCaption(vb::Format(m.Emissao, "dd/mm/yyyy hh:nn"));
  panUsuario.SetCaption(programming::user_name(conn(), m.User_Owner()));
  dtpPrevisao.SetValue(m.Previsao);
  txtQtde.SetValue(m.SaldoProgramado.to_double());
  cboTipo.SetListIndex(ui::find_key(cboTipo, std::to_string(m.Tipo)));
  cboTipo.SetEnabled(false);
  txtMemo.SetText(m.Memo);
  cboLote.SetText(m.Lote_Previsto());
  return true;
}

}  // namespace production
