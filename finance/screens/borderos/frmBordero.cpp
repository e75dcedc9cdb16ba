/*
 * Shows borderôs in one grid and the titles of the selected one in another, tied together by
 * hidden key columns. A reload refills the first grid and then follows its selection, so the title
 * grid is refreshed or emptied with it. The actions take their keys from the grids, check the
 * user's right, and leave the final word on a record's state to the store, because the rows may be
 * out of date by then. After an action has gone through, the list is read again instead of being
 * patched.
 */
#include "finance/screens/borderos/frmBordero.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/borderos/bordero_store.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Batch.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_row.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "security/rights/Cls_Security.h"

namespace finance::borderos {
namespace {

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

bool ask(const char* text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

struct Column {
  int index;
  const char* caption;
  int width, alignment;
};

// Widths are given in tens: 15 becomes 150. Header and cells share one alignment.
void columns(ui::ReportControl& grid, std::initializer_list<Column> list) {
  for (const Column& c : list) {
    ui::ReportColumn& column = grid.Columns().Add(c.index, c.caption, c.width * 10);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
}

std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : std::string();
}

}  // namespace

frmBordero::frmBordero() : ui::Form("frmBordero") {
  SetCaption("Baixa de Borderô");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  lay_out();
  // Choosing a situation only switches the buttons; the grid keeps its rows until the refresh
  // button runs VoqLoad.
  optAguardando.Click = [this] { situation_changed(); };
  optValidados.Click = [this] { situation_changed(); };
  optTodos.Click = [this] { situation_changed(); };
  cmdRefreshGrid.Click = [this] { VoqLoad(); };
  rptBordero.SelectionChanged = [this] { follow_selection(); };
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptBordero_Item, kS); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptBordero_Item, kS); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdExcluir_Bordero.Click = [this] { cmdExcluir_Bordero_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmBordero::lay_out() {
  ui::Placement form(*this);
  form.row().field(fraPeriodo).field(fraSituacao).field(cmdRefreshGrid).done();
  form.wide(rptBordero).wide(rptBordero_Item);
  form.buttons({cmdMarcar, cmdDesmarcar, cmdRemover, cmdExcluir_Bordero, cmdOk, cmdFechar});
  ui::Placement(fraPeriodo).field(dtrPeriodo);
  ui::Placement(fraSituacao).row().field(optAguardando).field(optValidados).field(optTodos);
  columns(rptBordero, {{kNumero, "N° Borderô", 15, ui::vbCenter},
                       {kEmissao, "Emissão", 15, ui::vbCenter},
                       {kValidado, "Validado Em", 15, ui::vbCenter},
                       {kAutorizado, "Autorizado Por", 25, ui::vbLeftJustify},
                       {kObs, "Observações", 30, ui::vbLeftJustify}});
  rptBordero.Columns().Add(kBordId, "bord_id", 0, false).SetVisible(false);
  columns(rptBordero_Item, {{kS, "S", 4, ui::vbCenter},
                            {kVencimento, "Vencimento", 10, ui::vbCenter},
                            {kDocumento, "Documento", 10, ui::vbCenter},
                            {kFluxo, "Fluxo de Caixa", 18, ui::vbLeftJustify},
                            {kValor, "Valor a Liquidar", 13, ui::vbRightJustify},
                            {kAprovacao, "Aprovação", 15, ui::vbCenter},
                            {kObsTitulo, "Observações", 30, ui::vbLeftJustify}});
  // The title's own id and its payable's key travel in hidden columns, from which the removal and
  // the settlement read them.
  rptBordero_Item.Columns().Add(kBrtiId, "brti_id", 0, false).SetVisible(false);
  rptBordero_Item.Columns().Add(kTopa, "brti_topa_fkey", 0, false).SetVisible(false);
}

// Starts with yesterday to today and the validated borderôs. The grid is not filled here: the
// opener calls VoqLoad after Load, when these defaults are in place.
void frmBordero::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtrPeriodo.SetStartDate(vb::DateAdd("d", -1, vb::Date()));
  dtrPeriodo.SetEndDate(vb::Date());
  optValidados.SetValue(true);
  situation_changed();
}

void frmBordero::situation_changed() {
  cmdRemover.SetEnabled(!optValidados.Value());
  cmdOk.SetEnabled(!optAguardando.Value());
}

void frmBordero::VoqLoad() {
  const Situation situation = optAguardando.Value()  ? Situation::Waiting
                              : optValidados.Value() ? Situation::Validated
                                                     : Situation::All;
  rptBordero.Records().DeleteAll();
  // A period without an end date runs up to today.
  for (const BorderoRow& b :
       borderos(dtrPeriodo.StartDate(), dtrPeriodo.EndDate().value_or(vb::Date()), situation)) {
    // Items are added in the order of the column constants, because cells are later read by those
    // indexes. A new column must be inserted at the same place here, in lay_out and in the
    // constants.
    ui::ReportRecord& r = rptBordero.Records().Add();
    r.AddItem(b.number);
    // The cell keeps the date itself as its value, and the caption holds just the formatted text.
    r.AddItem(vb::Variant(b.issued)).SetCaption(day(b.issued));
    r.AddItem(b.validated ? vb::Variant(*b.validated) : vb::Variant())
        .SetCaption(b.validated ? day(b.validated) : "N/A");
    r.AddItem(b.validator);
    r.AddItem(b.memo);
    r.AddItem(vb::Variant(static_cast<std::int64_t>(b.id)));
  }
  rptBordero.Populate();
  follow_selection();
}

// Returns 0 when no row is selected or the row is too short to hold the hidden id; callers treat 0
// as "no borderô".
long frmBordero::selected_bordero() const {
  ui::ReportSelectedRows& selected = const_cast<ui::ReportControl&>(rptBordero).SelectedRows();
  if (selected.Count() == 0) return 0;
  const ui::ReportRecord* record = selected.Row(0).Record();
  if (!record || record->ItemCount() <= kBordId) return 0;
  return static_cast<long>(record->Item(kBordId).Value().to_long());
}

// Empties the title grid when nothing is selected, so that titles of an earlier borderô do not
// stay on screen under another list.
void frmBordero::follow_selection() {
  const long id = selected_bordero();
  if (id == 0) {
    rptBordero_Item.Records().DeleteAll();
    rptBordero_Item.Populate();
    return;
  }
  Carregar_Titulos(id);
}

void frmBordero::Carregar_Titulos(long id) {
  rptBordero_Item.Records().DeleteAll();
  for (const BorderoTitle& t : bordero_titles(id)) {
    ui::ReportRecord& r = rptBordero_Item.Records().Add();
    // The first cell is an empty item with a checkbox; its tick is what the settlement later
    // tests.
    r.AddItem("").SetHasCheckbox(true);
    r.AddItem(t.due ? vb::Variant(*t.due) : vb::Variant()).SetCaption(day(t.due));
    r.AddItem(t.document);
    r.AddItem(t.cash_flow);
    r.AddItem(vb::Variant(t.authorised))
        .SetCaption(vb::Format(db::Value(t.authorised), "Currency"));
    r.AddItem(t.approval);
    r.AddItem(t.memo);
    r.AddItem(vb::Variant(static_cast<std::int64_t>(t.brti_id)));
    r.AddItem(t.payable);
  }
  // The subtotal works on the amount column and has to run after the records are added and before
  // the grid is populated.
  Cls_CodeJock grid;
  grid.AddSubtotal(kValor, "Currency");
  grid.DoSubtotal(rptBordero_Item);
  rptBordero_Item.Populate();
}

// The right tested here is a blocking one, so lacking it means the user may go on.
bool frmBordero::may_move() const {
  Cls_Security security;
  if (!security.HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR")) return true;
  warn("Acesso Negado. Seu usuário não possui permissão para movimentar títulos.");
  return false;
}

void frmBordero::cmdExcluir_Bordero_Click() {
  const long id = selected_bordero();
  if (id == 0) return warn("Clique sobre o Borderô desejado primeiro.");
  if (!may_move()) return;
  if (!ask("Confirma exclusão do borderô?")) return;
  // The validation is checked again under the borderô's lock as it is deleted.
  if (delete_bordero(id) == DeleteOutcome::Validated)
    return warn("Este borderô já foi validado e não poderá mais ser excluído.");
  VoqLoad();
}

// The grid's approval text gives a quick refusal, but it may be stale, so remove_title decides
// again and its outcome is checked. The list is reloaded even after that second refusal, to show
// the state that caused it.
void frmBordero::cmdRemover_Click() {
  ui::ReportSelectedRows& selected = rptBordero_Item.SelectedRows();
  const ui::ReportRecord* record = selected.Count() > 0 ? selected.Row(0).Record() : nullptr;
  // A row without the hidden payable key counts as no selection. The length test must come first,
  // as it guards the reading of that cell.
  if (!record || record->ItemCount() <= kTopa ||
      record->Item(kTopa).Value().text_or_empty().empty())
    return warn("Nenhum título foi selecionado para remmoção.");
  if (record->Item(kAprovacao).Value().text_or_empty() != "<AGUARDANDO>")
    return warn("Somente títulos aguardando aprovação podem ser removidos.");
  if (!may_move()) return;
  if (remove_title(static_cast<long>(record->Item(kBrtiId).Value().to_long())) !=
      RemoveOutcome::Removed)
    warn("Somente títulos aguardando aprovação podem ser removidos.");
  VoqLoad();
}

void frmBordero::cmdOk_Click() {
  const long id = selected_bordero();
  if (id == 0) return warn("Clique sobre o Borderô desejado primeiro.");
  if (!may_move()) return;
  if (!ask("Confirma baixa do borderô? ATENÇÃO: Somente títulos pendentes e aprovados serão "
           "processados."))
    return;
  Forms().unload<frmFinanceMoviment_Batch>();
  frmFinanceMoviment_Batch& batch = Forms().get<frmFinanceMoviment_Batch>();
  batch.Load();
  batch.Natureza(1);
  int handed = 0;
  for (int i = 0; i < rptBordero_Item.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptBordero_Item.Records().Record(i);
    // A title has to be ticked, approved and above zero: a ticked, approved title with 0.00 to
    // settle is passed over.
    if (!r.Item(kS).Checked() || r.Item(kAprovacao).Value().text_or_empty() != "APROVADO" ||
        r.Item(kValor).Value().to_currency() <= vb::Currency())
      continue;
    const long brti = static_cast<long>(r.Item(kBrtiId).Value().to_long());
    // The title is read again from the store, and the amounts handed on come from that reading,
    // not from the grid. A title the store no longer returns is skipped without a message.
    const std::optional<SettlementTitle> t = settlement_title(brti);
    if (!t) continue;
    // The title's id goes along as text beside the payable and its amounts, to tie the entry to
    // its place in the borderô.
    batch.AddAccount(t->payable, t->authorised, t->nominal, std::to_string(brti));
    ++handed;
  }
  // The batch form was loaded before the titles were sifted, so it must be unloaded on this path
  // too. The count tells an empty batch from one worth showing.
  if (handed == 0) {
    Forms().unload<frmFinanceMoviment_Batch>();
    return warn("O borderô selecionado não possui títulos pendentes e aprovados para liquidação.");
  }
  batch.ShowModal();
  Forms().unload<frmFinanceMoviment_Batch>();
  // The list shows what the settlement paid; nothing is taken as paid when it was left.
  VoqLoad();
}

}  // namespace finance::borderos
