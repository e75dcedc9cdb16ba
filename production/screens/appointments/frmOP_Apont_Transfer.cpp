/*
 * Lets the user copy, inspect and delete appointments between two programmings. VoqLoad must run
 * first: it fills the origin grid and keeps the origin's order key, against which a typed
 * destination order is compared. A typed order number goes through perOrdemProducao_Search, which
 * fills cboProgramacao; that combo's handler then loads the destination's routing sheet and
 * appointments. Both appointment grids share fill, selected_key, detail_selected and
 * remove_selected through an origin flag, because the destination grid has no check column and its
 * item indexes are therefore one lower.
 */
#include "production/screens/appointments/frmOP_Apont_Transfer.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/appointments/appointment_store.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/appointments/appointment_dialogs.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
// Shows two decimals at least and six at most: 2.5 reads 2.50, while 0.125 keeps its third
// decimal.
constexpr const char* kQty = "#,###,##0.00####";
constexpr int kEditable = 0xE0E0E0;  // RGB(224, 224, 224)
// The destination grid's headers, by the origin grid's column.
constexpr const char* kDestinationCaptions[] = {"",          "Data", "Operador", "Produto",
                                                "Atividade", "Op",   "Equipto",  "Produção",
                                                "Setup",     "Qtde", "prmd_pkey"};
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }

}  // namespace

frmOP_Apont_Transfer::frmOP_Apont_Transfer() : ui::Form("frmOP_Apont_Transfer") {
  SetCaption("Transferência e Cópia de Apontamentos");
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  // Checks the loaded records themselves and redraws once after the loop; cmdCopiar_Click later
  // reads the same check state.
  cmdMarcar.Click = [this] {
    for (int i = 0; i < rptApontamento_Origem.Records().Count(); ++i)
      rptApontamento_Origem.Records().Record(i).Item(kColMarca).SetChecked(true);
    rptApontamento_Origem.Redraw();
  };
  cmdDesmarcar.Click = [this] {
    for (int i = 0; i < rptApontamento_Origem.Records().Count(); ++i)
      rptApontamento_Origem.Records().Record(i).Item(kColMarca).SetChecked(false);
    rptApontamento_Origem.Redraw();
  };
  cmdExcluir_Apon_Origem.Click = [this] { cmdExcluir_Apon_Origem_Click(); };
  cmdDetalhes_Apon_Origem.Click = [this] { detail_selected(rptApontamento_Origem, true); };
  cmdDetalhes_Apon_Destino.Click = [this] { detail_selected(rptApontamento_Destino, false); };
  cmdExcluir_Apon_Destino.Click = [this] { cmdExcluir_Apon_Destino_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  perOrdemProducao.SetCodeWidth(10);
  perOrdemProducao.Search = [this](std::string& k, bool& f, int m) {
    perOrdemProducao_Search(k, f, m);
  };
  // Clearing the combo leaves no selected key, so calling the handler afterwards empties the
  // routing sheet and the destination appointments too.
  perOrdemProducao.Reset = [this] {
    cboProgramacao.Clear();
    cboProgramacao_Click();
  };
  cboProgramacao.Click = [this] { cboProgramacao_Click(); };
  ui::Placement(fraOrigem)
      .wide(rptApontamento_Origem)
      .buttons(
          {cmdCopiar, cmdMarcar, cmdDesmarcar, cmdDetalhes_Apon_Origem, cmdExcluir_Apon_Origem});
  ui::Placement(fraDestino)
      .field("Ordem de Produção:", perOrdemProducao)
      .field("Programação:", cboProgramacao)
      .field("Ficha Circulante do Destino:", rptFicha)
      .field("Apontamentos do Destino:", rptApontamento_Destino)
      .buttons({cmdDetalhes_Apon_Destino, cmdExcluir_Apon_Destino});
  ui::Placement(*this).wide(fraOrigem).wide(fraDestino).buttons({cmdFechar});
  struct Col {
    const char* caption;
    int width, alignment;
  };
  // The entries must stay in the order of the kCol enum, since the loop below uses the enum value
  // as index into this table and into kDestinationCaptions.
  const Col cols[kCols] = {{"", 3, ui::vbCenter},
                           {"Data Apontamento", 13, ui::vbCenter},
                           {"Operador", 10, ui::vbLeftJustify},
                           {"Produto", 18, ui::vbLeftJustify},
                           {"Atividade", 13, ui::vbLeftJustify},
                           {"Oper", 5, ui::vbCenter},
                           {"Equipamento", 11, ui::vbLeftJustify},
                           {"Tempo Produção", 11, ui::vbRightJustify},
                           {"Tempo Setup", 9, ui::vbRightJustify},
                           {"Qtde", 7, ui::vbRightJustify},
                           {"prmd_pkey", 0, ui::vbLeftJustify}};
  for (ui::ReportControl* grid : {&rptApontamento_Origem, &rptApontamento_Destino}) {
    const bool origin = grid == &rptApontamento_Origem;
    // The destination starts at the date and shifts each column left by one, so the quantity
    // (kColQtde, 9) sits at index 8 there and the key (kColKey, 10) at index 9.
    for (int c = origin ? 0 : 1; c < kCols; ++c) {
      ui::ReportColumn& col = grid->Columns().Add(
          origin ? c : c - 1, origin ? cols[c].caption : kDestinationCaptions[c], cols[c].width);
      col.SetAlignment(cols[c].alignment);
      col.SetHeaderAlignment(cols[c].alignment);
      // The key column has width 0 and stays hidden, yet its item must exist: deleting, detailing,
      // copying and quantity changes all read the appointment key from it.
      col.SetVisible(cols[c].width > 0);
      col.SetEditable(!origin && c == kColQtde);
    }
  }
  rptApontamento_Destino.SetAllowEdit(true);
  // Judges a typed quantity before the grid accepts it. Setting cancel refuses the entry, either
  // for a bad number or for a missing right; an accepted number goes on to ValueChanged, which
  // stores it.
  rptApontamento_Destino.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                                ui::ReportRecordItem& item, vb::Variant& value,
                                                bool& cancel) {
    if (column.ItemIndex() != kColQtde - 1) return;
    // Text that is not a number counts as 0, so it meets the same refusal as zero or a negative
    // quantity.
    const double v = vb::IsNumeric(value) ? Marn_Generic::SqlNumberValue(value, 2) : 0;
    if (v <= 0) {
      notice("Valor Inválido", "Informe uma quantidade válida para o apontamento");
      cancel = true;
      return;
    }
    if (!may_change()) {
      cancel = true;
      return;
    }
    // Replaces the typed text by the checked number, so that ValueChanged stores the figure that
    // was tested. The caption was set explicitly by fill and has to be renewed along with the
    // value.
    value = vb::Variant(v);
    item.SetCaption(vb::Format(vb::Variant(v), kQty));
  };
  // Writes the corrected quantity to the database at once; there is no later save step. Rows
  // without a record have no key to write to and are skipped.
  rptApontamento_Destino.ValueChanged = [](ui::ReportRow& row, ui::ReportColumn& column,
                                           ui::ReportRecordItem& item) {
    if (column.ItemIndex() != kColQtde - 1 || !row.Record()) return;
    appointments::set_quantity(conn(), row.Record()->Item(kColKey - 1).Value().text_or_empty(),
                               item.Value().to_double());
  };
  const Col sheet[] = {{"Produto", 250, ui::vbLeftJustify},
                       {"Seq", 50, ui::vbCenter},
                       {"Atividade", 200, ui::vbLeftJustify},
                       {"Equipamento", 200, ui::vbLeftJustify}};
  int c = 0;
  // Column indexes run from 0 in table order, which must match the order of the AddItem calls in
  // Load_Ficha_Destino.
  for (const Col& s : sheet) {
    ui::ReportColumn& col = rptFicha.Columns().Add(c++, s.caption, s.width);
    col.SetAlignment(s.alignment);
    col.SetHeaderAlignment(s.alignment);
  }
}

void frmOP_Apont_Transfer::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmOP_Apont_Transfer::notice(const std::string& instruction, const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

// Tests the edit right registered under frmApontamentos_Lote, not under this form's own name, and
// looks it up anew on each call. It shows the refusal itself, so callers just stop when it returns
// false.
bool frmOP_Apont_Transfer::may_change() {
  // Copying, deleting and correcting appointments are changes of appointments.
  if (Cls_Security().rights_on_form("frmApontamentos_Lote", Session().UserKey).Edicao) return true;
  notice("Acesso Negado",
         "Seu usuário não possui permissão para alterar apontamentos de produção.");
  return false;
}

// Also serves as the reload after a detail or a deletion, when it receives prom_pkey_ itself;
// std::string allows that self-assignment. Refilling the origin grid discards its check marks.
void frmOP_Apont_Transfer::VoqLoad(const std::string& prom_pkey) {
  prom_pkey_ = prom_pkey;
  pror_pkey_ = appointments::programming_order(conn(), prom_pkey);
  fill(rptApontamento_Origem, prom_pkey_, true);
}

void frmOP_Apont_Transfer::Load_Apontamentos_Destino(const std::string& prom_pkey) {
  fill(rptApontamento_Destino, prom_pkey, false);
}

// Rebuilds a grid from the appointments of one programming. Items are added in enum order, because
// other methods find them by position; adding or moving one means changing the enum, the column
// table and the captions together.
void frmOP_Apont_Transfer::fill(ui::ReportControl& grid, const std::string& prom, bool origin) {
  grid.Records().DeleteAll();
  for (const appointments::Recorded& a : appointments::recorded(conn(), prom)) {
    ui::ReportRecord& r = grid.Records().Add();
    // Only the origin gets this leading check item, which is what shifts its other items one place
    // to the right of the destination's.
    if (origin) r.AddItem(vb::Variant(std::string())).SetHasCheckbox(true);
    // The origin shows hour and minute, the destination just the day. In VB formats nn stands for
    // minutes, as mm is the month.
    r.AddItem(vb::Variant(a.apon))
        .SetCaption(vb::Format(vb::Variant(a.apon), origin ? "dd/mm/yyyy hh:nn" : "dd/mm/yyyy"));
    r.AddItem(vb::Variant(a.operator_alias));
    r.AddItem(vb::Variant(a.product_desc));
    r.AddItem(vb::Variant(a.operation_desc));
    r.AddItem(vb::Variant(a.code));
    // The memo is added in square brackets only when there is one, which avoids an empty pair
    // after the description.
    r.AddItem(vb::Variant(a.equipment_memo.empty()
                              ? a.equipment_desc
                              : a.equipment_desc + " [" + a.equipment_memo + "]"));
    r.AddItem(vb::Variant(a.production_time)).SetCaption(standard(a.production_time));
    r.AddItem(vb::Variant(a.setup_time)).SetCaption(standard(a.setup_time));
    ui::ReportRecordItem& qty = r.AddItem(vb::Variant(a.quantity));
    qty.SetCaption(vb::Format(vb::Variant(a.quantity), kQty));
    // The shaded background marks the one cell of the destination grid that can be edited.
    if (!origin) qty.SetBackColor(kEditable);
    r.AddItem(vb::Variant(a.key));
  }
  grid.Populate();
}

// Looks up the destination order by its typed number and offers its programmings. In other modes
// it returns at once, leaving key and found as the caller passed them.
void frmOP_Apont_Transfer::perOrdemProducao_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupCode) return;
  ui::BusyPointer busy;
  // The number is padded with zeros to ten characters before the search, so 123 becomes
  // 0000000123, and the field then shows the padded form.
  const std::string number = Voq_Proc::ZeroFill(vb::Trim(perOrdemProducao.Code()), 10);
  perOrdemProducao.SetCode(number);
  auto order = appointments::order_by_number(conn(), number);
  // The origin's own order is dropped after the notice, so it follows the same path as an unknown
  // number: key, description, list and grids are all emptied.
  if (order && order->key == pror_pkey_) {
    notice("Seleção Inválida", "A ordem de produção de destino não pode ser a mesma da origem.");
    order.reset();
  }
  // The old programmings go before the outcome is known, so one of a previous order cannot remain
  // selected as the copy's destination.
  cboProgramacao.SetListIndex(-1);
  cboProgramacao.Clear();
  if (!order) {
    key.clear();
    perOrdemProducao.SetDescription("");
    cboProgramacao_Click();
    found = false;
    return;
  }
  key = order->key;
  perOrdemProducao.SetDescription(order->product_desc);
  for (const appointments::Entry& e : appointments::programmings(conn(), order->key))
    ui::add_keyed(cboProgramacao, e.text, e.key);
  // With entries, selecting the first one is relied on to run the click handler. An order without
  // programmings has nothing to select, so the handler is called directly to empty the grids.
  if (cboProgramacao.ListCount() > 0)
    cboProgramacao.SetListIndex(0);
  else
    cboProgramacao_Click();
  found = true;
}

// Keeps both destination grids in step with the selected programming; without a key they are
// emptied rather than left showing the previous one.
void frmOP_Apont_Transfer::cboProgramacao_Click() {
  const std::string prom = ui::selected_key(cboProgramacao);
  if (prom.empty()) {
    rptFicha.Records().DeleteAll();
    rptFicha.Populate();
    rptApontamento_Destino.Records().DeleteAll();
    rptApontamento_Destino.Populate();
    return;
  }
  Load_Ficha_Destino(prom);
  Load_Apontamentos_Destino(prom);
}

void frmOP_Apont_Transfer::Load_Ficha_Destino(const std::string& prom_pkey) {
  rptFicha.Records().DeleteAll();
  for (const routing_sheet::SheetRow& s : routing_sheet::sheet(conn(), prom_pkey, "")) {
    ui::ReportRecord& r = rptFicha.Records().Add();
    r.AddItem(vb::Variant(s.product_desc));
    r.AddItem(vb::Variant(s.code));
    r.AddItem(vb::Variant(s.operation_desc));
    r.AddItem(vb::Variant(vb::Trim(s.equipment_desc + " - " + s.equipment_memo)));
    // Blocked operations appear in bold red (255 is pure red in VB's colour order) across all four
    // items. This is display only; the copy does not consult it here.
    if (s.blocked) {
      for (int c = 0; c < 4; ++c) {
        r.Item(c).SetForeColor(255);
        r.Item(c).SetBold(true);
      }
    }
  }
  rptFicha.Populate();
}

// Cheap checks come first: marks, destination, right, then the store's own check, and only then
// the confirmation. Nothing is written before the user answers yes.
void frmOP_Apont_Transfer::cmdCopiar_Click() {
  std::vector<std::string> marked;
  for (int i = 0; i < rptApontamento_Origem.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptApontamento_Origem.Records().Record(i);
    if (r.Item(kColMarca).Checked()) marked.push_back(r.Item(kColKey).Value().text_or_empty());
  }
  if (marked.empty())
    return notice("Seleção Inválida", "Selecione um ou mais apontamentos para a cópia.");
  const std::string destination = ui::selected_key(cboProgramacao);
  if (destination.empty())
    return notice("Seleção Inválida",
                  "Informe a Ordem de Produção e selecione a Programação de destino que receberá "
                  "a cópia dos apontamentos.");
  if (!may_change()) return;
  // refused returns true when the copy may go on, hence the negation. Checking here spares the
  // user from confirming a copy that would be turned down.
  if (!refused(appointments::check_copy(marked, destination))) return;
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Confirmação",
          "Confirma a cópia dos apontamentos marcados para a programação de destino selecionada?",
          "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  appointments::CopyOutcome outcome;
  {
    // The inner block ends the busy pointer's life before the dialogs that follow.
    ui::BusyPointer busy;
    outcome = appointments::copy(marked, destination);
  }
  // The copy reports an outcome of its own, so a refusal met while copying is still shown, even
  // though the earlier check had passed.
  if (!refused(outcome)) return;
  // Only the destination is reloaded; the origin grid keeps its check marks.
  Load_Apontamentos_Destino(destination);
  notice("Concluído", "A cópia dos apontamentos foi realizada com sucesso.");
}

// Serves both the check before the confirmation and the result of the copy, so the two give the
// same messages.
bool frmOP_Apont_Transfer::refused(const appointments::CopyOutcome& outcome) {
  switch (outcome.kind) {
    case appointments::CopyOutcome::Kind::ProductNotInSheet:
      notice("Seleção Inválida", "Um dos apontamentos está atrelado ao produto " +
                                     outcome.product_desc +
                                     ", mas ele não existe na ficha circulante de destino.");
      return false;
    case appointments::CopyOutcome::Kind::AlreadyCopied:
      notice("Seleção Inválida",
             "Um dos apontamentos marcados já foi copiado para a programação de destino. "
             "Nenhum apontamento foi copiado.");
      return false;
    case appointments::CopyOutcome::Kind::Done:
      break;
  }
  return true;
}

// Considers only the first selected row. No selection, or a row without a record, gives an empty
// key, which callers take as nothing to do.
std::string frmOP_Apont_Transfer::selected_key(ui::ReportControl& grid, bool origin) {
  if (grid.SelectedRows().Count() == 0 || !grid.SelectedRows().Row(0).Record()) return {};
  const ui::ReportRecord& r = *grid.SelectedRows().Row(0).Record();
  return r.Item(origin ? kColKey : kColKey - 1).Value().text_or_empty();
}

// Reloads the grid after the detail dialog whether or not anything was changed in it.
void frmOP_Apont_Transfer::detail_selected(ui::ReportControl& grid, bool origin) {
  const std::string key = selected_key(grid, origin);
  if (key.empty()) return;
  show_appointment_detail(key);
  if (origin)
    VoqLoad(prom_pkey_);
  else
    Load_Apontamentos_Destino(ui::selected_key(cboProgramacao));
}

// Deletes the one selected appointment; check marks play no part. The right is tested before the
// confirmation, and the affected grid is read again afterwards.
void frmOP_Apont_Transfer::remove_selected(ui::ReportControl& grid, bool origin) {
  const std::string key = selected_key(grid, origin);
  if (key.empty() || !may_change()) return;
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Excluir Apontamento", "Confirma exclusão do apontamento selecionado?", "",
          core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  appointments::remove(key);
  if (origin)
    VoqLoad(prom_pkey_);
  else
    Load_Apontamentos_Destino(ui::selected_key(cboProgramacao));
}

void frmOP_Apont_Transfer::cmdExcluir_Apon_Origem_Click() {
  remove_selected(rptApontamento_Origem, true);
}

void frmOP_Apont_Transfer::cmdExcluir_Apon_Destino_Click() {
  remove_selected(rptApontamento_Destino, false);
}

}  // namespace production
