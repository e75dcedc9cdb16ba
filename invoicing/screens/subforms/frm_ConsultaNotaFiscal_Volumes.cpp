/*
 * Manages the volumes a document is packed in: the upper grid lists them and the lower one shows
 * the contents of the selected one. VoqLoad must run first, as it keeps the document key that the
 * other actions use. Grid rows are matched by index to volumes_ and lines_, so the vectors and the
 * grids are always rebuilt together. Creating, editing, deleting, duplicating and replacing
 * volumes go through the store and then VoqLoad, which reads the list afresh. Contents are edited
 * in a separate dialog, except for a line's memo, which is written straight from the grid.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes.h"

#include <cmath>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes_Det.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms;

namespace {

constexpr const char* kWait = "Aguarde...";
// Zero-based position of "Obs" in rptDetail, the one column there set up for editing. It must move
// if the columns are reordered.
constexpr int kObsColumn = 5;

// A typed count, rounded to the nearest whole number with halves to the even one.
int typed_count(double value) {
  // So 2.5 gives 2 and 3.5 gives 4, under the default rounding mode.
  const double n = std::nearbyint(value);
  // The cap is applied while the number is still a double, because casting one beyond the range of
  // int is undefined; 40000 becomes 32767.
  return n > 32767 ? 32767 : static_cast<int>(n);
}

}  // namespace

frm_ConsultaNotaFiscal_Volumes::frm_ConsultaNotaFiscal_Volumes()
    : ui::Form("frm_ConsultaNotaFiscal_Volumes") {
  SetCaption("Detalhamento de Volumes");
  ui::Placement(grpLabel).wide(rptVolumes);
  ui::Placement detail(GroupBox1);
  detail.field("Descrição:", panDescricao).field("Observações:", panMemo);
  detail.wide(rptDetail);
  ui::Placement form(*this);
  form.wide(grpLabel).wide(GroupBox1);
  // Rows of buttons of equal width: the long captions get rows of their own.
  form.buttons({cmdDuplicar, cmdEmbalagem});
  form.buttons({cmdAuto});
  form.buttons({cmdNovo, cmdDetalhes, cmdExcluir, cmdEtiquetas, cmdFechar});
  set_columns(rptVolumes, {{"Volume", 100, ui::vbLeftJustify}});
  rptVolumes.SetAllowEdit(false);
  set_columns(rptDetail, {{"Código", 22, ui::vbLeftJustify},
                          {"Produto", 32, ui::vbLeftJustify},
                          {"UN", 6, ui::vbLeftJustify},
                          {"Lote", 13, ui::vbCenter},
                          {"Qtde", 13, ui::vbRightJustify},
                          {"Obs", 14, ui::vbLeftJustify, true}});
  // The contents follow the selection; show_selected reads the lines from the store again each
  // time.
  rptVolumes.SelectionChanged = [this] { show_selected(); };
  rptDetail.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item) {
    // The memo is saved as soon as its cell changes, with no separate save step. The record index
    // leads to the line's key in lines_, so that vector must match the rows shown.
    if (column.ItemIndex() != kObsColumn || row.Record() == nullptr) return;
    const size_t i = static_cast<size_t>(row.Record()->Index());
    if (i < lines_.size()) set_line_memo(lines_[i].key, item.Value().text_or_empty());
  };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdDuplicar.Click = [this] { cmdDuplicar_Click(); };
  cmdEmbalagem.Click = [this] { cmdEmbalagem_Click(); };
  cmdAuto.Click = [this] { cmdAuto_Click(); };
  cmdEtiquetas.Click = [this] { cmdEtiquetas_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Volumes::Form_Load() {
  Voq_Proc::CenterForm(*this);
  set_watermark(rptDetail);
}

// Rebuilds the list from the store and is called again after each change to the volumes. Records
// are added in the order of volumes_, which is what lets selected() turn a record index into a
// volume.
void frm_ConsultaNotaFiscal_Volumes::VoqLoad(const std::string& fiou_pkey) {
  fiou_pkey_ = fiou_pkey;
  volumes_ = volumes_of(fiou_pkey);
  rptVolumes.Records().DeleteAll();
  for (const Volume& v : volumes_) rptVolumes.Records().Add().AddItem(v.desc);
  rptVolumes.Populate();
  // Called even when the list is empty, so that the contents of a volume no longer listed are
  // cleared away.
  show_selected();
}

// Gives a pointer into volumes_, or null without a usable selection. VoqLoad replaces that vector,
// so the pointer must not be used after a reload.
const Volume* frm_ConsultaNotaFiscal_Volumes::selected() const {
  auto& rows = const_cast<ui::ReportControl&>(rptVolumes).SelectedRows();
  if (rows.Count() == 0 || rows.Row(0).Record() == nullptr) return nullptr;
  const size_t i = static_cast<size_t>(rows.Row(0).Record()->Index());
  return i < volumes_.size() ? &volumes_[i] : nullptr;
}

void frm_ConsultaNotaFiscal_Volumes::show_selected() {
  rptDetail.Records().DeleteAll();
  // Emptied along with the rows, so with nothing selected no stale key can be reached from an
  // edit.
  lines_.clear();
  const Volume* v = selected();
  panDescricao.SetCaption(v ? v->desc : "");
  panMemo.SetCaption(v ? v->memo : "");
  if (v) {
    lines_ = lines_of(v->key);
    for (const VolumeLine& l : lines_) {
      ui::ReportRecord& rec = rptDetail.Records().Add();
      rec.AddItem(vb::Trim(l.code));
      rec.AddItem(l.product);
      rec.AddItem(l.unit);
      rec.AddItem(l.batch);
      // The quantity stays a number in the cell and only its caption is formatted.
      rec.AddItem(l.qty).SetCaption(qty_text(l.qty));
      rec.AddItem(l.memo);
    }
  }
  rptDetail.Populate();
}

// Opens the contents dialog for a volume, or for a new one when fiov_pkey is empty, and reloads
// the list afterwards whatever the user did there.
void frm_ConsultaNotaFiscal_Volumes::open_contents(const std::string& desc,
                                                   const std::string& fiov_pkey) {
  // An instance left from an earlier use is dropped first, so none of its state carries over into
  // this one.
  Forms().unload<frm_ConsultaNotaFiscal_Volumes_Det>();
  frm_ConsultaNotaFiscal_Volumes_Det& dialog = Forms().get<frm_ConsultaNotaFiscal_Volumes_Det>();
  dialog.txtDesc.SetText(desc);
  dialog.VoqLoad(fiou_pkey_, fiov_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Volumes_Det>();
  VoqLoad(fiou_pkey_);
}

void frm_ConsultaNotaFiscal_Volumes::cmdNovo_Click() {
  // Suggests the name after the current count: with three volumes listed, the name for number 4.
  open_contents(box_name(static_cast<int>(volumes_.size()) + 1), "");
}

void frm_ConsultaNotaFiscal_Volumes::cmdDetalhes_Click() {
  const Volume* v = selected();
  if (v == nullptr) return;
  // A copy, because open_contents reloads volumes_ and the strings passed by reference would
  // otherwise belong to an element that is gone.
  const Volume chosen = *v;
  open_contents(chosen.desc, chosen.key);
}

void frm_ConsultaNotaFiscal_Volumes::cmdExcluir_Click() {
  const Volume* v = selected();
  if (v == nullptr || !confirm("Confirma exclusão do volume atual?")) return;
  // The pointer is still valid here, as the reload comes only afterwards.
  delete_volume(v->key);
  VoqLoad(fiou_pkey_);
}

void frm_ConsultaNotaFiscal_Volumes::cmdDuplicar_Click() {
  const Volume* v = selected();
  if (v == nullptr) return;
  // Kept as a copy so that nothing later depends on the pointer into volumes_ while dialogs are
  // open.
  const std::string key = v->key;
  Forms().unload<frmGeneric_Numeric>();
  frmGeneric_Numeric& dialog = Forms().get<frmGeneric_Numeric>();
  dialog.SetCaption("Duplicar Volume");
  dialog.panMessage.SetCaption("Informe quantos volumes deseja criar com base no selecionado");
  dialog.ShowModal();
  // The answer is read before the dialog is unloaded. Cancelling counts as 0 and so ends the
  // action below, as does a typed count under 1.
  const bool typed = dialog.Sucess();
  const int count = typed ? typed_count(dialog.txtValor.Value()) : 0;
  Forms().unload<frmGeneric_Numeric>();
  if (count < 1) return;
  if (!confirm("Confirma a criação de " + std::to_string(count) +
               " volumes com base no selecionado?"))
    return;
  Marn_Generic::BusyWork busy(kWait);
  std::vector<std::string> descs;
  // New names continue after the current count: three volumes and a count of 2 give the names for
  // 4 and 5, one for each copy.
  const int first = static_cast<int>(volumes_.size()) + 1;
  for (int n = first; n < first + count; ++n) descs.push_back(box_name(n));
  duplicate_volume(fiou_pkey_, key, descs);
  VoqLoad(fiou_pkey_);
}

// The packaging an item is packed in: its only one, or the one the user picks among several;
// nullopt when the item has none or the choice is cancelled.
std::optional<vb::Currency> frm_ConsultaNotaFiscal_Volumes::choose_packaging(
    const ItemPackagings& item) {
  if (item.packagings.empty()) return std::nullopt;
  if (item.packagings.size() == 1) return item.packagings.front().factor;
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption("Seleção de Embalagem");
  dialog.panMessage.SetCaption(
      "Selecione a embalagem comercializada dentre as opções disponíveis para item " + item.code +
      "-" + vb::UCase(item.product));
  dialog.Permitir_Vazio(false);
  for (const ItemPackagings::Packaging& p : item.packagings)
    dialog.cboGeneric.AddItem("Unidade: " + p.unit +
                              " | Qtde por Embalagem: " + qty_text(p.factor));
  dialog.ShowModal();
  std::optional<vb::Currency> factor;
  // Entries were added in the order of item.packagings, so the list index is also the index of the
  // packaging. The range check covers a list with nothing chosen.
  const int chosen = dialog.cboGeneric.ListIndex();
  if (dialog.Sucess() && chosen >= 0 && chosen < static_cast<int>(item.packagings.size()))
    factor = item.packagings[static_cast<size_t>(chosen)].factor;
  Forms().unload<frmGeneric_Combo>();
  return factor;
}

void frm_ConsultaNotaFiscal_Volumes::cmdEmbalagem_Click() {
  if (!confirm("Confirma geração de volumes com base nas embalagens cadastradas? ATENÇÃO, a "
               "definição atual de volumes será excluída."))
    return;
  // Every packaging is chosen first, so no question waits while the packing is replaced.
  const std::vector<ItemPackagings> items = items_with_packagings(fiou_pkey_);
  // Runs parallel to items: an item without a packaging, or whose choice was cancelled, still adds
  // an empty entry, otherwise the factors after it would belong to the wrong items. Cancelling one
  // choice does not stop the replacement.
  std::vector<std::optional<vb::Currency>> factors;
  for (const ItemPackagings& item : items) factors.push_back(choose_packaging(item));
  {
    Marn_Generic::BusyWork busy(kWait);
    replace_packing(fiou_pkey_, plan_from_packagings(items, factors));
    VoqLoad(fiou_pkey_);
  }
  inform("Embalagens criadas.");
}

void frm_ConsultaNotaFiscal_Volumes::cmdAuto_Click() {
  if (!confirm("Confirma geração de volumes vazios (sem discriminação de itens) com base em uma "
               "quantidade de volumes informada manualmente? ATENÇÃO, a definição atual de "
               "volumes será excluída."))
    return;
  Forms().unload<frmGeneric_Numeric>();
  frmGeneric_Numeric& dialog = Forms().get<frmGeneric_Numeric>();
  dialog.SetCaption("Quantidade de Volumes");
  dialog.panMessage.SetCaption("Informe quantos volumes deseja criar.");
  dialog.txtValor.SetFormat("####0");
  dialog.ShowModal();
  const bool typed = dialog.Sucess();
  const int count = typed ? typed_count(dialog.txtValor.Value()) : 0;
  Forms().unload<frmGeneric_Numeric>();
  // Only cancelling stops here; unlike in cmdDuplicar_Click, a confirmed zero goes on with an
  // empty list.
  if (!typed) return;
  {
    Marn_Generic::BusyWork busy(kWait);
    std::vector<PlannedVolume> boxes;
    // Names start at 1 because the present packing is replaced, not extended, and each box is
    // planned without contents.
    for (int n = 1; n <= count; ++n) boxes.push_back({box_name(n), std::nullopt});
    replace_packing(fiou_pkey_, boxes);
    VoqLoad(fiou_pkey_);
  }
  inform("Volumes criados.");
}

void frm_ConsultaNotaFiscal_Volumes::cmdEtiquetas_Click() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle("Etiquetas de Volume - PREVIEW");
  report.WindowState(ui::vbMaximized);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Etiqueta_Volumes.rpt");
  // Selects by document, not by the volume chosen in the grid. The key is compared without its
  // braces, so {ABC} is looked up as ABC.
  report.SelectionFormula("{Fiscal_Document_Out.fiou_pkey} = '" +
                          vb::Replace(vb::Replace(fiou_pkey_, "{", ""), "}", "") + "'");
  report.ShowReport(false, false, false);
}

void frm_ConsultaNotaFiscal_Volumes::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
