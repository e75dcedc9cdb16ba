// The routing sequence form's three dialogs: a new branch of the sequence, the materials of an
// operation and the choice of sequences to print.

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "production/routings/critical_route_store.h"
#include "production/routings/routing_ruvo.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/orders/frmOP_Detalhes.h"
#include "production/screens/routings/frmCritical_Process_Flow_Add_Custom.h"
#include "production/screens/routings/frmOP_FlowProcess_Sequ.h"
#include "production/screens/routings/report_filters.h"
#include "production/screens/routings/routing_sheet_ui.h"
#include "production/screens/routings/sequence_form_parts.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace rs = routing_sequence;
using namespace sequence_form;

// ---- the new branch ----

frmOP_FlowProcess_Sequ_Novo::frmOP_FlowProcess_Sequ_Novo()
    : ui::Form("frmOP_FlowProcess_Sequ_Novo") {
  SetCaption(" Nova Sequência");
  cboOperacoes_Convergentes.SetFontName("Courier New");
  ui::Placement(*this)
      .field("Operação Divergente:", panOperacao_Divergente)
      .field("Operação Convergente:", cboOperacoes_Convergentes)
      .buttons({cmdLimpar, cmdSalvar, cmdFechar});
  // The combo's index looks up keys_, which VoqLoad fills in step with it; with nothing chosen the
  // index is -1 and the dialog stays open. On success the form is only hidden, so its owner can
  // still read Success() and Flcr_Pkey_Convergente().
  cmdSalvar.Click = [this] {
    const int i = cboOperacoes_Convergentes.ListIndex();
    if (i < 0 || i >= static_cast<int>(keys_.size())) {
      warn("selecione a operação convergente primeiro.");
      return;
    }
    convergente_ = keys_[i];
    success_ = true;
    Hide();
  };
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
  cmdLimpar.Click = [] { confirm("Confirma sequência sem divergir de nenhuma operação?"); };
}

// Prepares the dialog for one divergent operation. An empty key means the branch starts without
// diverging: the panel then shows kNone and the limit handed to main_operations is 1 instead of
// the operation's position.
void frmOP_FlowProcess_Sequ_Novo::VoqLoad(const std::string& divergent, const rs::Scope& scope) {
  Voq_Proc::CenterForm(*this);
  panOperacao_Divergente.SetCaption(divergent.empty() ? kNone : rs::caption(conn(), divergent));
  const int limit = divergent.empty() ? 1 : rs::position_of(conn(), divergent);
  cboOperacoes_Convergentes.Clear();
  keys_.clear();
  // Captions and keys must grow together, since the save handler takes keys_[i] for combo item i.
  // Both are emptied above so that a second load does not shift the pairs.
  for (const rs::Link& l : rs::main_operations(conn(), scope, limit)) {
    cboOperacoes_Convergentes.AddItem(l.caption);
    keys_.push_back(l.key);
  }
}

// ---- materials of an operation ----

frmOP_FlowProcess_Sequ_Prod::frmOP_FlowProcess_Sequ_Prod()
    : ui::Form("frmOP_FlowProcess_Sequ_Prod") {
  SetCaption("Materiais Alocados na Operação");
  ui::Placement(*this).wide(rptMateriais).buttons({cmdSalvar, cmdFechar});
  struct Col {
    const char* caption;
    int share, alignment;
  };
  // The order of this list fixes the item indexes: "Atribuir" is the seventh entry, so it gets
  // index 6, kColAtribuir, and the last one is kColProduct. A share of 0 hides the column, which
  // only carries the product key; the others are 8 units wide per share, so 15 gives 120.
  for (const Col c :
       {Col{"Código", 15, ui::vbLeftJustify}, Col{"Descrição", 30, ui::vbLeftJustify},
        Col{"UN", 4, ui::vbCenter}, Col{"Qtde Total", 12, ui::vbRightJustify},
        Col{"Qtde Alocada", 12, ui::vbRightJustify}, Col{"Qtde Pendente", 12, ui::vbRightJustify},
        Col{"Atribuir", 15, ui::vbRightJustify}, Col{"", 0, ui::vbLeftJustify}}) {
    ui::ReportColumn& col =
        rptMateriais.Columns().Add(rptMateriais.Columns().Count(), c.caption, c.share * 8);
    col.SetAlignment(c.alignment);
    col.SetHeaderAlignment(c.alignment);
    col.SetVisible(c.share > 0);
    // Count already includes the column just added, so its index is Count - 1; for "Atribuir" that
    // is 7 - 1 = 6, and it is the one column left editable.
    col.SetEditable(rptMateriais.Columns().Count() - 1 == kColAtribuir);
  }
  rptMateriais.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                          ui::ReportRecordItem&) {
    if (row.Record()) rptMateriais_ButtonClick(*row.Record());
  };
  // An accepted entry has already been converted and stored in the record, so it is copied back
  // into value; otherwise the grid would go on with the text as typed. A refused one sets cancel.
  rptMateriais.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() != kColAtribuir || !row.Record()) return;
    if (!rptMateriais_ValueChanging(*row.Record(), value.text_or_empty()))
      cancel = true;
    else
      value = row.Record()->Item(kColAtribuir).Value();
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
}

// Reads the scope's pending materials afresh and rebuilds the grid, dropping quantities entered
// but not saved. Records are added in the order of rows_, because the button and edit handlers use
// a record's index to find its row there.
void frmOP_FlowProcess_Sequ_Prod::VoqLoad(const rs::Scope& scope, const std::string& flcr_pkey) {
  ui::BusyPointer busy;
  Voq_Proc::CenterForm(*this);
  scope_ = scope;
  flcr_pkey_ = flcr_pkey;
  rows_ = rs::pending(conn(), scope);
  rptMateriais.Records().DeleteAll();
  for (const rs::Pending& p : rows_) {
    ui::ReportRecord& r = rptMateriais.Records().Add();
    r.AddItem(vb::Variant(p.code));
    r.AddItem(vb::Variant(p.desc));
    r.AddItem(vb::Variant(p.unit));
    // The items must follow the column order: these three become 3, 4 and 5, and the assignable
    // quantity, starting at zero, becomes 6. The value stays a number for calculation while the
    // caption holds the formatted text.
    for (double v : {p.total, p.assigned, p.pending})
      r.AddItem(vb::Variant(v)).SetCaption(quantity(v));
    r.AddItem(vb::Variant(0.0)).SetCaption(quantity(0));
    r.Item(kColAtribuir).SetButtonCaption("LANÇAR");
    r.AddItem(vb::Variant(p.product));
  }
  Paint();
}

// Colours a whole row light green when its quantity to assign is above zero and white otherwise.
// It runs after each change, and Populate makes the grid show the new values.
void frmOP_FlowProcess_Sequ_Prod::Paint() {
  for (int i = 0; i < rptMateriais.Records().Count(); ++i) {
    ui::ReportRecord& r = rptMateriais.Records().Record(i);
    const bool given = r.Item(kColAtribuir).Value().to_double() > 0;
    for (int c = 0; c <= kColProduct; ++c) r.Item(c).SetBackColor(given ? 12648384u : 16777215u);
  }
  rptMateriais.Populate();
}

// Works as a toggle: a row at zero takes the full pending quantity, and a row with another value
// goes back to zero. With 12 pending, the first click gives 12 and the next 0; a typed 5 is also
// cleared to 0.
void frmOP_FlowProcess_Sequ_Prod::rptMateriais_ButtonClick(ui::ReportRecord& record) {
  const int i = record.Index();
  if (i < 0 || i >= static_cast<int>(rows_.size())) return;
  const double now = record.Item(kColAtribuir).Value().to_double();
  const double next = now == 0 ? rows_[i].pending : 0;
  record.Item(kColAtribuir).SetValue(vb::Variant(next));
  record.Item(kColAtribuir).SetCaption(quantity(next));
  Paint();
}

bool frmOP_FlowProcess_Sequ_Prod::rptMateriais_ValueChanging(ui::ReportRecord& record,
                                                             const std::string& text) {
  const int i = record.Index();
  if (i < 0 || i >= static_cast<int>(rows_.size())) return false;
  if (vb::Trim(text).empty() || !vb::IsNumeric(vb::Variant(text))) {
    warn("Valor inválido.");
    return false;
  }
  // Both quantities go through the same conversion before they are compared, so they are held to
  // the same precision. Only a larger amount is refused: with 10 pending, 10 is accepted and 10.5
  // is not.
  const double typed = Marn_Generic::SqlNumberValue(db::Value(text), 2);
  if (Marn_Generic::SqlNumberValue(db::Value(rows_[i].pending), 2) < typed) {
    warn("A quantidade informada é superior à quantidade pendente.");
    return false;
  }
  record.Item(kColAtribuir).SetValue(vb::Variant(typed));
  record.Item(kColAtribuir).SetCaption(quantity(typed));
  Paint();
  return true;
}

// Collects the rows with a quantity above zero, paired with the product key from the hidden
// column, and hands them to the store in a single call. The dialog closes only when that call
// succeeds.
void frmOP_FlowProcess_Sequ_Prod::cmdSalvar_Click() {
  std::vector<std::pair<std::string, double>> given;
  for (int i = 0; i < rptMateriais.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptMateriais.Records().Record(i);
    const double q = r.Item(kColAtribuir).Value().to_double();
    if (q > 0) given.emplace_back(record_text(r, kColProduct), q);
  }
  if (given.empty()) {
    warn("Ao menos um item deve ser selecionado.");
    return;
  }
  // The grid was checked against quantities read when the dialog opened, and another station may
  // have used them since. The store reports this as OverPending; the reload then shows what is
  // left, and the planner enters the quantities again.
  if (rs::assign(conn(), scope_, flcr_pkey_, given) == rs::Result::OverPending) {
    warn(
        "Outra estação atribuiu parte destes materiais enquanto a tela estava aberta: a "
        "quantidade informada é superior à quantidade pendente. Nada foi gravado.");
    VoqLoad(scope_, flcr_pkey_);
    return;
  }
  success_ = true;
  Hide();
}

// ---- sequences to print ----

frmOP_FlowProcess_Sequ_Print::frmOP_FlowProcess_Sequ_Print()
    : ui::Form("frmOP_FlowProcess_Sequ_Print") {
  SetCaption("Selecionar Sequencias");
  lstSequencia.SetMultiSelect(1);
  ui::Placement(*this)
      .wide(lstSequencia)
      .buttons({cmdMarcar, cmdDesmarcar})
      .buttons({cmdRemover_Materiais});
  // The handlers outlive this constructor, so they hold copies of the lambda; a reference to the
  // local would dangle.
  const auto mark = [this](bool on) {
    for (int i = 0; i < lstSequencia.ListCount(); ++i) lstSequencia.SetSelected(i, on);
  };
  cmdMarcar.Click = [mark] { mark(true); };
  cmdDesmarcar.Click = [mark] { mark(false); };
  // Confirming only hides the form, as the marks in the list are read afterwards by
  // Sequencias_Crystal.
  cmdRemover_Materiais.Click = [this] { Hide(); };
}

// List item i stands for sequences_[i], which lets the filter use the stored number instead of
// parsing the item's text.
void frmOP_FlowProcess_Sequ_Print::VoqLoad(const rs::Scope& scope) {
  Voq_Proc::CenterForm(*this);
  sequences_ = rs::sequences(conn(), scope);
  lstSequencia.Clear();
  for (int s : sequences_) lstSequencia.AddItem("Sequência " + std::to_string(s));
}

// Builds the report's selection formula from the marked items. With sequences 0, 1 and 3 listed
// and the first and last marked, it tests flcr_sequencia = 0 OR flcr_sequencia = 3, with the field
// name in full and parentheses around the whole, so it can be joined to other conditions. With
// nothing marked it returns an empty string, which means no restriction.
std::string frmOP_FlowProcess_Sequ_Print::Sequencias_Crystal() const {
  std::string out;
  for (int i = 0; i < lstSequencia.ListCount() && i < static_cast<int>(sequences_.size()); ++i) {
    if (!lstSequencia.Selected(i)) continue;
    out += (out.empty() ? "(" : " OR ") + std::string("{Process_Flow_Report.flcr_sequencia} = ") +
           std::to_string(sequences_[i]);
  }
  return out.empty() ? out : out + ")";
}

}  // namespace production
