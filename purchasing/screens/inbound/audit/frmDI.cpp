/*
 * Shows a shared list of import declarations in a read-only grid and applies each command straight
 * to that list. The grid is only a picture of it: after a change Carregar_DI rebuilds all rows,
 * and a selected row leads back to its declaration through the number in column 0. Adding and
 * changing go through a fresh frmDI_Detail, whose result is taken only when it reports success.
 * edit_import_declarations wraps the whole cycle for callers.
 */
#include "purchasing/screens/inbound/audit/frmDI.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/db/value.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/audit/frmDI_Detail.h"

namespace purchasing::import {

namespace {

std::string date_text(const vb::DateTime& d) {
  // A zero serial stands for no date and is shown as blank text rather than as a day.
  return d.to_serial() == 0 ? "" : vb::Format(db::Value(d), "dd/mm/yyyy");
}

}  // namespace

frmDI::frmDI(std::string name) : ui::Form(std::move(name)) {
  SetCaption("Declaração de Importação");
  ui::Placement(fraDI).wide(rptDI);
  ui::Placement form(*this);
  form.wide(fraDI);
  form.buttons({cmdAdicionar, cmdAlterar, cmdRemover, cmdSalvar});
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  rptDI.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdAlterar_Click(); };
  FormataGrid();
}

void frmDI::Form_Load() {
  Voq_Proc::CenterForm(*this);
  core::set_main_watermark(rptDI);
}

// Safe to repeat because rows and columns are dropped first; otherwise each refresh would add the
// six columns again. The order of the entries fixes the column indexes, which the cells added in
// Carregar_DI must follow.
void format_declaration_columns(ui::ReportControl& grid) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  struct Column {
    const char* caption;
    int width, alignment;
  };
  int index = 0;
  for (const Column& c :
       {Column{"Número", 15, ui::vbCenter}, Column{"Registro", 14, ui::vbCenter},
        Column{"UF Desemb.", 12, ui::vbCenter}, Column{"Local", 25, ui::vbLeftJustify},
        Column{"Data Desemb.", 14, ui::vbLeftJustify},
        Column{"Código Exportador", 20, ui::vbLeftJustify}}) {
    ui::ReportColumn& col = grid.Columns().Add(index++, c.caption, c.width);
    col.SetAlignment(c.alignment);
    col.SetEditable(false);
  }
  grid.SetAllowEdit(false);
}

void frmDI::FormataGrid() { format_declaration_columns(rptDI); }

void frmDI::Carregar_DI() {
  FormataGrid();
  // The list counts from 1, unlike the grid's rows.
  for (int i = 1; i <= list_->Count(); ++i) {
    const Cls_DI_Detail& d = list_->Item(i);
    ui::ReportRecord& rec = rptDI.Records().Add();
    for (const std::string& text :
         {d.Numero, date_text(d.Data_Registro), d.UF_Desembaraco, d.Local_Desembaraco,
          date_text(d.Data_Desembaraco), d.Codigo_Exportador})
      rec.AddItem(text);
  }
  rptDI.Populate();
}

void frmDI::VoqLoad(std::shared_ptr<Cls_DI> declarations) {
  // The pointer is shared, not the contents copied, so edits reach the caller's object. A null
  // argument is replaced by a new list, which keeps list_ usable in every command.
  list_ = declarations ? std::move(declarations) : std::make_shared<Cls_DI>();
  Carregar_DI();
}

// Returns an empty string when no row is selected or the selected row carries no record; callers
// take that as nothing to do.
std::string frmDI::selected_number() {
  ui::ReportSelectedRows& rows = rptDI.SelectedRows();
  if (rows.Count() == 0 || rows.Row(0).Record() == nullptr) return "";
  return vb::Trim(rows.Row(0).Record()->Item(0).Value().text_or_empty());
}

void frmDI::cmdAdicionar_Click() {
  Forms().unload<frmDI_Detail>();
  frmDI_Detail& detail = Forms().get<frmDI_Detail>();
  // Loaded explicitly because a new declaration has no data to pass to VoqLoad, which would do it
  // itself.
  detail.Load();
  detail.ShowModal();
  if (detail.Success() && detail.DI_Detail()) list_->Adicionar_DI(*detail.DI_Detail());
  Forms().unload<frmDI_Detail>();
  Carregar_DI();
}

void frmDI::cmdAlterar_Click() {
  const std::string number = selected_number();
  if (number.empty()) return;
  int position = 0;
  // Get_DI also reports the place of the declaration in position, used after the dialog closes to
  // reach the same entry even if its number was retyped.
  Cls_DI_Detail* d = list_->Get_DI(number, position);
  if (d == nullptr) return;
  Forms().unload<frmDI_Detail>();
  frmDI_Detail& detail = Forms().get<frmDI_Detail>();
  detail.VoqLoad(*d);
  detail.ShowModal();
  if (detail.Success() && detail.DI_Detail()) {
    // The declaration keeps its place and identity in the list; its fields and additions
    // become the typed ones.
    Cls_DI_Detail& target = list_->Item(position);
    // Copied field by field, so a field added to Cls_DI_Detail must be added here too or its edits
    // are lost.
    const Cls_DI_Detail& typed = *detail.DI_Detail();
    target.Numero = typed.Numero;
    target.Data_Registro = typed.Data_Registro;
    target.UF_Desembaraco = typed.UF_Desembaraco;
    target.Local_Desembaraco = typed.Local_Desembaraco;
    target.Data_Desembaraco = typed.Data_Desembaraco;
    target.Codigo_Exportador = typed.Codigo_Exportador;
    target.Via_Transporte = typed.Via_Transporte;
    target.Valor_AFRMM = typed.Valor_AFRMM;
    target.Forma_Importacao = typed.Forma_Importacao;
    target.CNPJ_Adquirente = typed.CNPJ_Adquirente;
    target.UF_Adquirente = typed.UF_Adquirente;
    // The old additions go first; without this the typed ones would be appended to them.
    target.Reset_Adicoes();
    for (const Cls_DI_Detail_Adicoes& a : typed.adicoes) target.Add_Adicoes(a);
    Carregar_DI();
  }
  Forms().unload<frmDI_Detail>();
}

void frmDI::cmdRemover_Click() {
  const std::string number = selected_number();
  if (number.empty()) return;
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Remover DI", "Confirma a remoção?", "", core::kAppTitle,
                               Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  // Removal goes by number, not by grid position.
  list_->Remover_DI(number);
  Carregar_DI();
}

// Hiding ends the modal display but keeps the form alive, so the caller can still read Objeto_DI.
void frmDI::cmdSalvar_Click() { Hide(); }

std::shared_ptr<Cls_DI> edit_import_declarations(std::shared_ptr<Cls_DI> declarations) {
  Forms().unload<frmDI>();
  frmDI& dialog = Forms().get<frmDI>();
  dialog.Load();
  dialog.VoqLoad(std::move(declarations));
  dialog.ShowModal();
  // Takes its own share of the list before the unload, so the list outlives the dialog.
  std::shared_ptr<Cls_DI> edited = dialog.Objeto_DI();
  Forms().unload<frmDI>();
  return edited;
}

}  // namespace purchasing::import
