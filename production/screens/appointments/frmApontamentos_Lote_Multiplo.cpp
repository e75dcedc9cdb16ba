/*
 * Records the same work on several orders at once: operator, equipment, date, times and state are
 * entered once, and the grid takes a quantity for each order programming. Form_Load has to fill
 * the activities before VoqLoad receives the orders, because VoqLoad then selects the first
 * activity, and that selection loads the grid. The rows_ vector and the grid records are rebuilt
 * together in the same order, so a record's index finds its pending quantity. Saving copies the
 * common data into one line for each row with a quantity.
 */
#include "production/screens/appointments/frmApontamentos_Lote_Multiplo.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/screens/appointments/frmApontamentos_Lote.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
double cut2(double v) { return Marn_Generic::SqlNumberValue(db::Value(v), 2); }
// Shows at least two decimals and up to six: 2.5 appears as 2.50 and 1.23456 in full.
std::string quantity(double v) { return vb::Format(vb::Variant(v), "#,###,##0.00####"); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmApontamentos_Lote_Multiplo::frmApontamentos_Lote_Multiplo()
    : ui::Form("frmApontamentos_Lote_Multiplo") {
  SetCaption("Apontamentos Múltiplos");
  perTecnico.SetCodeWidth(7);
  perTecnico.Search = [this](std::string& k, bool& f, int m) {
    look_up_operator(perTecnico, k, f, m);
  };
  cboAtividade.Click = [this] { Carregar_Ordens(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  // Edits outside the quantity column, or on rows without a record, pass unchecked. A refused
  // entry is cancelled; an accepted one is replaced by the number rptOrdens_ValueChanging has
  // stored, so the raw text does not overwrite it.
  rptOrdens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                   ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() != kColApontar || !row.Record()) return;
    if (!rptOrdens_ValueChanging(*row.Record(), value.text_or_empty()))
      cancel = true;
    else
      value = row.Record()->Item(kColApontar).Value();
  };
  struct Col {
    const char* caption;
    int share, alignment;
  };
  // Positions here are the record item positions used in Carregar_Ordens, counted from 0. A share
  // of 0 hides the column; the last two carry the keys needed by the save.
  const Col cols[kCols] = {
      {"Emissão", 10, ui::vbRightJustify},     {"Nº OP", 10, ui::vbCenter},
      {"Código", 10, ui::vbLeftJustify},       {"Descrição", 25, ui::vbLeftJustify},
      {"UN", 5, ui::vbRightJustify},           {"Quantidade", 10, ui::vbRightJustify},
      {"Sequência", 10, ui::vbCenter},         {"Pendente", 10, ui::vbRightJustify},
      {"Apontar", 10, ui::vbRightJustify},     {"Prom_Pkey", 0, ui::vbLeftJustify},
      {"pror_prod_fkey", 0, ui::vbLeftJustify}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptOrdens.Columns().Add(c, cols[c].caption, cols[c].share * 8);
    col.SetAlignment(cols[c].alignment);
    col.SetHeaderAlignment(cols[c].alignment);
    col.SetVisible(cols[c].share > 0);
    col.SetEditable(c == kColApontar);
  }
  ui::Placement(*this)
      .row()
      .field("Atividade", cboAtividade)
      .field("Equipamento", cboEquipamento)
      .done()
      .row()
      .field("Data do Apontamento", dtpData)
      .field("Técnico/Operador", perTecnico)
      .done()
      .row()
      .field("Tempo de Produção", txtTempo_Producao)
      .field("Tempo de Setup", txtTempo_Setup)
      .done()
      .row()
      .field(optApontamento_Concluido_SIM)
      .field(optApontamento_Concluido_NAO)
      .done()
      .wide(rptOrdens)
      .buttons({cmdSalvar, cmdSair});
}

// Fills the lists without selecting anything, so the grid stays empty until an activity is chosen.
void frmApontamentos_Lote_Multiplo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboEquipamento.Clear();
  for (const appointments::Entry& e : appointments::equipment(conn()))
    ui::add_keyed(cboEquipamento, e.text, e.key);
  cboAtividade.Clear();
  for (const appointments::Entry& e : appointments::operations(conn()))
    ui::add_keyed(cboAtividade, e.text, e.key);
  dtpData.SetValue(Marn_Generic::GetServerDate());
}

void frmApontamentos_Lote_Multiplo::VoqLoad(std::vector<std::string> orders) {
  // Stored before the selection below, because the Click it fires reads orders_.
  orders_ = std::move(orders);
  if (cboAtividade.ListCount() > 0) cboAtividade.SetListIndex(0);  // fills the grid
}

// Runs on each change of activity, since the programmings are queried for the selected operation.
// Quantities already typed are lost, as every row starts again at zero.
void frmApontamentos_Lote_Multiplo::Carregar_Ordens() {
  if (cboAtividade.ListIndex() < 0) return;
  rows_ = appointments::order_programmings(conn(), orders_, ui::selected_key(cboAtividade));
  rptOrdens.Records().DeleteAll();
  for (const appointments::OrderProgramming& p : rows_) {
    // Items are positional: each AddItem must follow the order of the column table, and the ninth
    // one is the editable quantity. The value stays numeric for later calculation, while the
    // caption holds the formatted text.
    ui::ReportRecord& r = rptOrdens.Records().Add();
    r.AddItem(vb::Variant(vb::Format(vb::Variant(p.issued), "dd/mm/yyyy")));
    r.AddItem(vb::Variant(p.number));
    r.AddItem(vb::Variant(p.code));
    r.AddItem(vb::Variant(p.desc));
    r.AddItem(vb::Variant(p.unit));
    r.AddItem(vb::Variant(p.quantity)).SetCaption(quantity(p.quantity));
    r.AddItem(vb::Variant(p.sequence));
    r.AddItem(vb::Variant(p.pending)).SetCaption(quantity(p.pending));
    r.AddItem(vb::Variant(0.0)).SetCaption(quantity(0));
    // The background colour marks the cell as the one that can be edited.
    r.Item(kColApontar).SetBackColor(static_cast<ui::Color>(core::Cor_Editavel()));
    r.AddItem(vb::Variant(p.prom));
    r.AddItem(vb::Variant(p.product));
  }
  rptOrdens.Populate();
}

// Checks a typed quantity and, if it is accepted, stores it in the record in numeric form. A false
// result makes the caller cancel the edit.
bool frmApontamentos_Lote_Multiplo::rptOrdens_ValueChanging(ui::ReportRecord& record,
                                                            const std::string& text) {
  const int i = record.Index();
  // Without a matching entry in rows_ there is no pending quantity to compare with, so the edit is
  // refused.
  if (i < 0 || i >= static_cast<int>(rows_.size())) return false;
  // An emptied cell is refused as well; to leave an order out, the user types 0.
  if (vb::Trim(text).empty() || !vb::IsNumeric(vb::Variant(text))) {
    warn("Valor Inválido");
    return false;
  }
  const double typed = Marn_Generic::SqlNumberValue(db::Value(text), 2);
  // Both sides are compared at two decimals: with 10.50 pending, 10.50 is accepted and 10.51 is
  // refused. There is no lower limit here, because the save skips rows that are not above zero.
  if (typed > cut2(rows_[i].pending)) {
    warn("A quantidade apontada não pode ser superior à quantidade pendente");
    return false;
  }
  record.Item(kColApontar).SetValue(vb::Variant(typed));
  record.Item(kColApontar).SetCaption(vb::Format(vb::Variant(typed), "Standard"));
  return true;
}

// Builds the lines first and validates afterwards, since one of the checks is whether any row has
// a quantity. Nothing is written until the checks, the user's right and the confirmation have all
// passed.
void frmApontamentos_Lote_Multiplo::cmdSalvar_Click() {
  std::vector<appointments::Line> lines;
  // The part common to all lines, built once and copied. The times are not divided among the
  // orders: 1.50 with three orders gives three lines of 1.50. The standard time, code and id keep
  // the defaults of Line.
  const auto base = [&] {
    appointments::Line l;
    l.day = dtpData.Date();
    l.tcpr = Session().CompanyCode + Session().BranchCode + perTecnico.Code();
    l.production_time = cut2(txtTempo_Producao.Value());
    l.setup_time = cut2(txtTempo_Setup.Value());
    l.operation = ui::selected_key(cboAtividade);
    l.equipment = ui::selected_key(cboEquipamento);
    // False both for the negative option and for no option at all; the check on the two buttons
    // below tells them apart.
    l.concluded = optApontamento_Concluido_SIM.Value();
    return l;
  }();
  for (int i = 0; i < rptOrdens.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptOrdens.Records().Record(i);
    const double q = cut2(r.Item(kColApontar).Value().to_double());
    // Rows left at zero are not part of the batch.
    if (q <= 0) continue;
    appointments::Line l = base;
    l.prom = r.Item(kColProm).Value().text_or_empty();
    l.product = r.Item(kColProd).Value().text_or_empty();
    l.quantity = q;
    lines.push_back(std::move(l));
  }
  // Failures are gathered and presented together, so the user can complete the form in one pass.
  Cls_Security security;
  const auto check = [&](bool failed, const char* message) {
    if (failed) security.AddPendencia(message, 2);
  };
  check(cboAtividade.ListIndex() < 0, "Atividade não selecionada.");
  check(cboEquipamento.ListIndex() < 0, "Equipamento não selecionado.");
  check(vb::Trim(perTecnico.Description()).empty(), "Técnico/Operador não selecionado.");
  check(base.production_time == 0 && base.setup_time == 0,
        "Ao menos um Tempo de Produção ou Setup deve estar preenchido.");
  check(!optApontamento_Concluido_SIM.Value() && !optApontamento_Concluido_NAO.Value(),
        "Informe se o apontamento está concluído ou não.");
  check(lines.empty(), "Ao menos uma Ordem de Produção precisa ter quantidade apontada.");
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("Apontamentos de Ficha Circulante em Lote", "", "", event);
    return;
  }
  // Uses the right granted on frmApontamentos_Lote, so one permission governs both ways of
  // recording.
  if (!Cls_Security().rights_on_form("frmApontamentos_Lote", Session().UserKey).Inclusao) {
    warn("Seu usuário não possui permissão para registrar apontamentos de produção.");
    return;
  }
  if (ui::MsgBox("Confirma apontamento múltiplo nas quantidades indicadas?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  // Stays empty when record succeeds; a returned refusal and an exception are reported in the same
  // way.
  std::string failure;
  {
    ui::BusyPointer busy;
    try {
      failure = appointments::record(lines);
    } catch (const std::exception& e) {
      failure = std::string("Os apontamentos não foram registrados: ") + e.what();
    }
  }
  // The form remains open with the typed quantities, so the user can adjust them and try again.
  if (!failure.empty()) {
    warn(failure);
    return;
  }
  ui::MsgBox("Apontamentos registrados!", ui::vbInformation, core::kAppTitle);
  // Closes only after a successful recording, so the pending quantities shown, now outdated,
  // cannot be used for a second save.
  Unload();
}

}  // namespace production
