// The grids' tool buttons (collapse, expand, group subtotals, CSV export, print preview, column
// chooser, full screen) and the direct editing of titles in the title grid.
#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/title_console/frmAccount_Maintenance_Legend.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace tc = finance::title_console;
namespace col = finance::title_console::col;

namespace {

constexpr const char* kInvalid = "Conteúdo Inválido";
// The one-character text that an audited title holds in its kOK cell; a title not audited holds
// empty text there.
const std::string kCode1(1, '\x01');

// Reaches the title's key from whichever cell of the row is at hand, by going up to its record and
// across to the key column. The result is trimmed, and the store calls and the cheque lookup all
// use this form.
std::string key_of(const ui::ReportRecordItem& item) {
  return vb::Trim(item.Record().Item(col::kKey).Value().text_or_empty());
}

}  // namespace

// Connects the buttons and the title grid's events to the methods below. The handlers capture
// this, so they are valid only as long as the form lives. The consecutive-titles grid gets export,
// preview and column choice, but no editing events.
void frmAccount_Maintenance_New::install_grid_tools() {
  cmdCollapse.Click = [this] { Cls_CodeJock().Report_CollapseGroups(rptTitulo.Rows()); };
  cmdExpand.Click = [this] { Cls_CodeJock().Report_ExpandGroups(rptTitulo); };
  cmdGroup_SubTotal.Click = [this] {
    Cls_CodeJock tools;
    // The five money columns are registered on one tools object, and DoGroupSubtotal must be
    // called on that same object after them.
    for (int c : {col::kValorEmissao, col::kValorLiquido, col::kValorQuitado, col::kAcrescimos,
                  col::kDescontos})
      tools.AddGroupSubTotal(rptTitulo, static_cast<short>(c), "Currency", 1);
    tools.DoGroupSubtotal(rptTitulo);
  };
  cmdExportar.Click = [this] { export_csv(rptTitulo); };
  cmdExportar_TitCons.Click = [this] { export_csv(rptTitConsecutivos); };
  cmdPreview.Click = [this] { preview_grid(rptTitulo); };
  cmdPreview_TitCons.Click = [this] { preview_grid(rptTitConsecutivos); };
  cmdColunas.Click = [this] { choose_columns(rptTitulo); };
  cmdColunas_TitCons.Click = [this] { choose_columns(rptTitConsecutivos); };
  cmdGridEdit.Click = [this] { cmdGridEdit_Click(); };
  cmdTelaCheia.Click = [this] { cmdTelaCheia_Click(); };
  cmdField_Calc.Click = [this] { cmdField_Calc_Click(); };
  cmdLegenda.Click = [] {
    // Unloading first gives a fresh legend even if an instance was left loaded; the second unload
    // runs once the modal window closes.
    Forms().unload<frmAccount_Maintenance_Legend>();
    Forms().get<frmAccount_Maintenance_Legend>().ShowModal();
    Forms().unload<frmAccount_Maintenance_Legend>();
  };
  // For one edited cell the grid's events divide the work: RequestEdit decides whether editing may
  // start, ValueChanging checks and normalises the new value, ValueChanged stores it. The first
  // two refuse through the cancel reference.
  rptTitulo.RequestEdit = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                 bool& cancel) { rptTitulo_RequestEdit(c, i, cancel); };
  rptTitulo.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                   vb::Variant& v,
                                   bool& cancel) { rptTitulo_ValueChanging(c, i, v, cancel); };
  rptTitulo.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem& i) {
    rptTitulo_ValueChanged(c, i);
  };
  rptTitulo.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
    if (!item || row.GroupRow()) return;
    const ui::ReportColumn* column = rptTitulo.Columns().Find(item->Index());
    // In an editable cell the double click is left to the cell editor; elsewhere it runs command
    // 30, provided that command exists and is enabled.
    if (column && column->Editable() && rptTitulo.AllowEdit()) return;
    if (ui::CommandBarControl* details = command_of_id(30))
      if (details->Enabled()) CommandBars_Execute(*details);
  };
}

void frmAccount_Maintenance_New::export_csv(ui::ReportControl& grid) {
  cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  cdlDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // The name is cleared so that one left from an earlier export does not pass the empty test below
  // when the dialog is cancelled.
  cdlDialog.SetFileName("");
  cdlDialog.ShowSave();
  std::string path = cdlDialog.FileName();
  if (cdlDialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  if (Cls_CodeJock().ExportCSV(grid, path))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmAccount_Maintenance_New::preview_grid(ui::ReportControl& grid) {
  const int nature = Natureza();
  const std::string title = nature == 1   ? "Manutenção de Títulos a Pagar"
                            : nature == 2 ? "Manutenção de Títulos a Receber"
                                          : Caption();
  // The mark boxes are not printed.
  ui::ReportColumn* marks = grid.Columns().Find(0);
  // The earlier visibility is remembered, so a mark column that was already hidden stays hidden
  // after printing. A grid without column 0 is printed as it stands.
  const bool shown = marks && marks->Visible();
  if (marks) marks->SetVisible(false);
  grid_print::print_grid(grid, title);
  if (marks) marks->SetVisible(shown);
}

// The chooser is not modal and keeps working on the grid it was given. Unloading it first ensures
// that a chooser opened for one grid is not reused for the other.
void frmAccount_Maintenance_New::choose_columns(ui::ReportControl& grid) {
  Forms().unload<frmFieldChooser>();
  frmFieldChooser& chooser = Forms().get<frmFieldChooser>();
  chooser.FormParent(this);
  chooser.ReportControl(&grid);
  chooser.Show();
}

// Works as a toggle without a flag of its own: the visibility of grpNatureza stands for the whole
// panel. The controls in the list must therefore be shown and hidden together, or the next click
// would bring them out of step.
void frmAccount_Maintenance_New::cmdTelaCheia_Click() {
  // The filter panel gives its height to the grids, and takes it back.
  const bool full = grpNatureza.Visible();
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &grpNatureza, &fraTexto, &fraPeriodo, &grpSacado_Cedente, &fraPosicao, &fraFaixa,
           &cmdRefreshGrid, &cmdLimpar, &cmdMaisFiltros})
    c->SetVisible(!full);
}

void frmAccount_Maintenance_New::cmdGridEdit_Click() {
  if (!allowed("BLOQUEAR BOTÃO ALTERAR"))
    return void(ui::MsgBox(
        "Acesso Negado. Para utilizar o recurso de edição direta no grid seu usuário precisa "
        "possuir direito para alteração de título.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle));
  // Until the grid has its full set of columns, Find could return null for one of those below, and
  // its result is used unchecked.
  if (rptTitulo.Columns().Count() < col::kCount) return;
  // Two switches are needed: SetEditable opens the columns to the grid's editor, and this flag
  // lets rptTitulo_RequestEdit accept the request.
  direct_edit_ = true;
  for (int c : {col::kOK, col::kEmissao, col::kVencimento, col::kDocumento, col::kDescricao,
                col::kValorEmissao})
    rptTitulo.Columns().Find(c)->SetEditable(true);
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptTitulo, 0, false, true);
}

void frmAccount_Maintenance_New::rptTitulo_RequestEdit(ui::ReportColumn& column,
                                                       ui::ReportRecordItem& item, bool& cancel) {
  const int c = column.ItemIndex();
  // The mark box can be ticked at any time, without the editing mode or the right to change
  // titles.
  if (c == col::kMark) return;
  // Only in the direct editing the button switched on, and only with the right to change.
  if (!direct_edit_ || !allowed("BLOQUEAR BOTÃO ALTERAR") || Natureza() == 0) {
    cancel = true;
    return;
  }
  const std::string key = key_of(item);
  if (c == col::kOK) {
    // This is the new state, the opposite of what the cell holds: a cell with kCode1 gives false
    // and is emptied, an empty one gives true and receives kCode1.
    const bool audited = item.Value().text_or_empty() != kCode1;
    // The store is written before the cell, so an exception here leaves the value, caption and
    // icon showing the old state.
    tc::set_audited(Natureza(), key, audited);
    item.SetValue(audited ? kCode1 : std::string());
    item.SetCaption(audited ? kCode1 : std::string());
    item.SetIcon(imgColumn.IndexOf(audited ? "Auditado_Sim" : "Auditado_Nao"));
    // The click has already done the whole change, so no editor may open on the cell.
    cancel = true;
  } else if (c == col::kValorEmissao && !tc::only_issue_movement(Natureza(), key)) {
    task("Não Permitido",
         "Este título possui outras movimentações além da de emissão. Somente títulos sem "
         "movimentação podem ser alterados via grid. Para os demais títulos efetue a alteração "
         "pelo método clássico, utilizando movimentação financeira de ajuste de valor.",
         Voq_Proc::kTaskIconWarning);
    cancel = true;
  }
}

// Checks the typed value and rewrites it through the value reference, so the normalised form is
// what goes on to be stored. Captions are set here too, because the cell shows its caption
// separately from its value.
void frmAccount_Maintenance_New::rptTitulo_ValueChanging(ui::ReportColumn& column,
                                                         ui::ReportRecordItem& item,
                                                         vb::Variant& value, bool& cancel) {
  const int c = column.ItemIndex();
  auto refuse = [&](const char* message) {
    task(kInvalid, message, Voq_Proc::kTaskIconWarning);
    cancel = true;
  };
  if (c == col::kDocumento || c == col::kDescricao) {
    const std::string text = vb::Trim(value.text_or_empty());
    if (text.empty()) return refuse("Este campo é obrigatório e não pode ficar em branco.");
    // Trimmed text is cut to 20 characters for the document and 120 for the description, so a
    // description of 125 loses its last five without a message.
    value = vb::Left(text, c == col::kDocumento ? 20 : 120);
    item.SetCaption(value.text_or_empty());
  } else if (c == col::kEmissao || c == col::kVencimento) {
    if (!vb::IsDate(value)) return refuse("A data informada é inválida.");
    // The time of day is dropped: 10/03/2024 14:30 is kept as 10/03/2024.
    value = vb::CDate(value).date_part();
    item.SetCaption(vb::Format(value, "dd/mm/yyyy"));
  } else if (c == col::kOK) {
    // The audit state changes only through rptTitulo_RequestEdit, so a value arriving by this path
    // is refused.
    cancel = true;
  } else if (c == col::kValorEmissao) {
    // The text is read with regional decimals and then parsed as currency. Failure at either step
    // leaves amount empty, which the test below refuses together with negative amounts; zero is
    // accepted.
    const std::optional<std::string> number =
        Marn_Generic::sql_number_text(value, 2, Marn_Generic::DecimalsRule::Regional);
    std::optional<vb::Currency> amount =
        number ? vb::Currency::parse(*number) : std::optional<vb::Currency>();
    if (amount) amount = finance::engine::cut(*amount, 2);
    if (!amount || *amount < vb::Currency())
      return refuse("O valor informado é inválido. Entre com um número maior ou igual a zero.");
    value = *amount;
    item.SetCaption(vb::Format(value, "Currency"));
    // The net value follows the issue value. This holds because rptTitulo_RequestEdit admits only
    // titles whose sole movement is the issue, so nothing else separates the two amounts.
    ui::ReportRecordItem& net = item.Record().Item(col::kValorLiquido);
    net.SetValue(*amount);
    net.SetCaption(vb::Format(value, "Currency"));
  }
}

// Translates the column into the store's field and writes that single field. Columns outside the
// switch return without writing; the audit column is among them, having been stored when it was
// clicked.
void frmAccount_Maintenance_New::rptTitulo_ValueChanged(ui::ReportColumn& column,
                                                        ui::ReportRecordItem& item) {
  tc::TitleField field;
  switch (column.ItemIndex()) {
    case col::kDocumento:
      field = tc::TitleField::Document;
      break;
    case col::kDescricao:
      field = tc::TitleField::Description;
      break;
    case col::kEmissao:
      field = tc::TitleField::IssueDate;
      break;
    case col::kVencimento:
      field = tc::TitleField::DueDate;
      break;
    case col::kValorEmissao:
      field = tc::TitleField::IssueValue;
      break;
    default:
      return;
  }
  // The cell already shows the new value when the store answers false, so the grid and the
  // database differ until a refresh, which the message asks for.
  if (!tc::update_title_field(Natureza(), key_of(item), field, item.Value()))
    task("Não Permitido",
         "O título foi alterado ou excluído em outra estação e a alteração não foi gravada. "
         "Atualize o grid.",
         Voq_Proc::kTaskIconWarning);
}

void frmAccount_Maintenance_New::cmdField_Calc_Click() {
  Forms().unload<frmCodeJock_ColCalc>();
  frmCodeJock_ColCalc& f = Forms().get<frmCodeJock_ColCalc>();
  f.FormName(Name());
  f.Add_Column(rptTitulo, col::kPosicaoCheque, "Verifica a posição dos cheques atrelados ao título",
               0);
  if (f.Fill_Report()) {
    f.ShowModal();
    // The selection lives in the dialog, so it must be read before the unload below.
    if (f.Sucess()) Calcular_Colunas_Cheque(f.Get_Columns_Selected());
  }
  Forms().unload<frmCodeJock_ColCalc>();
}

// Fills the cheque position column for the rows now in the grid. Keys are gathered first so that
// the positions come from one store call for all titles instead of one per row.
void frmAccount_Maintenance_New::Calcular_Colunas_Cheque(const std::vector<int>& columns) {
  if (std::find(columns.begin(), columns.end(), col::kPosicaoCheque) == columns.end()) return;
  std::vector<std::string> keys;
  std::vector<ui::ReportRecord*> records;
  const ui::ReportRows& rows = rptTitulo.Rows();
  for (int i = 0; i < rows.Count(); ++i)
    if (ui::ReportRecord* r = rows.Row(i).Record()) {
      // Both vectors grow together, so keys[i] always belongs to records[i]. Group rows have no
      // record and are left out of both.
      records.push_back(r);
      keys.push_back(key_of(r->Item(0)));
    }
  {
    // The block ends the busy notice before the closing message is shown.
    Marn_Generic::BusyWork busy("Calculando colunas, aguarde... (" + std::to_string(keys.size()) +
                                " registros)");
    const std::map<std::string, std::string> positions =
        tc::cheque_positions(Natureza(), keys, Marn_Generic::GetServerDate());
    for (size_t i = 0; i < records.size(); ++i) {
      const auto p = positions.find(keys[i]);
      // A title missing from the result has no cheque: with keys A1 and B2 and a position only for
      // A1, B2 shows "Sem Cheque".
      const std::string value = p == positions.end() ? "Sem Cheque" : p->second;
      records[i]->Item(col::kPosicaoCheque).SetValue(value);
      records[i]->Item(col::kPosicaoCheque).SetCaption(value);
    }
    // The column is revealed only after its cells are filled, and the redraw then shows them all
    // at once.
    if (ui::ReportColumn* c = rptTitulo.Columns().Find(col::kPosicaoCheque)) c->SetVisible(true);
    rptTitulo.Redraw();
  }
  task("Calcular Colunas", "Colunas calculadas com sucesso!", Voq_Proc::kTaskIconInformation);
}
