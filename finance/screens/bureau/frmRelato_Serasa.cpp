/*
 * Fills a grid with the titles that candidates() finds between the two picked dates and drives
 * most of the other commands from that grid. A hidden column keeps each title's key, which the
 * toolbar passes to the detail view or, for ticked rows, to the file dialog. The branch and the
 * start date come from settings and are read again at each use. Conciliation does not need the
 * grid: it streams a chosen file through Conciliar and changes nothing but the date field of its
 * "01" records.
 */
#include "finance/screens/bureau/frmRelato_Serasa.h"

#include <filesystem>
#include <stdexcept>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/records_found.h"
#include "core/text/strict_reader.h"
#include "finance/bureau/relato_store.h"
#include "finance/screens/bureau/frmRelato_Serasa_File.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace finance::bureau {
namespace {

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

// A blank or unset setting falls back to "001", so the queries below get a branch code in every
// case.
std::string branch() {
  const std::string b = vb::Trim(Marn_Generic::GetSetting("RELATO_SERASA_FILIAL"));
  return b.empty() ? "001" : b;
}

// Reads the setting by position as yyyy-mm-dd and ignores the separators: "2020-03-15" gives 15
// March 2020. Text of any other length, the empty text included, gives 1 November 2016. The length
// is the one check made here, and std::stoi throws where a part does not begin with a number.
vb::DateTime since() {
  const std::string d = vb::Trim(Marn_Generic::GetSetting("RELATO_SERASA_DATA_INICIO"));
  if (d.size() == 10)
    return vb::DateTime::from_parts(std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)),
                                    std::stoi(d.substr(8, 2)));
  return vb::DateTime::from_parts(2016, 11, 1);
}

// The payment date of a title record: the document number after "#D" (its 32 characters). A
// record whose title the system does not know keeps the date it was sent with: no payment is
// reported for it.
std::string conciliated(std::string record) {
  const size_t mark = record.find("#D");
  // The date field starts at offset 57, so a record needs at least 58 characters to hold any of
  // it. Shorter records and those without "#D" pass through unchanged.
  if (record.size() < 58 || mark == std::string::npos) return record;
  const ConciliationDate found = conciliation_date(vb::Trim(record.substr(mark + 2, 32)), branch());
  if (!found.found) return record;
  // A title that is known but unpaid gets eight blanks, which wipe the date the record came with;
  // the unknown title has already left with its date intact.
  const std::string date =
      found.paid_on ? vb::Format(db::Value(*found.paid_on), "yyyymmdd") : std::string(8, ' ');
  // Overwrites offsets 57 to 64 without changing the record's length, since the fields behind them
  // are found by position. Both counts are cut to what is left after offset 57: a record of 60
  // characters has 3 left, so "20240315" puts in only "202".
  record.replace(57, std::min<size_t>(8, record.size() - 57), date.substr(0, record.size() - 57));
  return record;
}

}  // namespace

std::string Conciliar(const std::string& input, const std::string& folder) {
  const std::string name = std::filesystem::path(input).filename().string();
  // The input's own extension stays in the name: "abc.txt" becomes "CONCILIADO_abc.txt.TXT".
  const std::filesystem::path out = std::filesystem::path(folder) / ("CONCILIADO_" + name + ".TXT");
  // Read and written a line at a time; a file that cannot be read leaves no half-written output.
  vb::TextFileWriter writer(out, "CP1252");
  try {
    core::each_import_line(input, "CP1252", [&](std::string& line, std::size_t) {
      // Taking substr(0, 2) of an empty line gives an empty kind and does not throw. Lines of a
      // kind other than "00", "01" and "99" are not copied to the output.
      const std::string kind = line.substr(0, 2);
      if (kind == "00" || kind == "99")
        writer.write(line + "\r\n");
      else if (kind == "01")
        writer.write(conciliated(line) + "\r\n");
    });
    // Closed inside the try, so that an error raised while closing also removes the output.
    writer.close();
  } catch (...) {
    // The output is closed before it is removed, as some systems refuse to delete an open file.
    // Errors of this second close are swallowed and remove() reports through ec, so that the error
    // rethrown below is the one that stopped the copy.
    try {
      if (writer.is_open()) writer.close();
    } catch (...) {
    }
    std::error_code ec;
    std::filesystem::remove(out, ec);
    throw;
  }
  return out.string();
}

frmRelato_Serasa::frmRelato_Serasa() : ui::Form("frmRelato_Serasa") {
  SetCaption(
      "Relato Serasa - Relatório de Comportamento em Negócios - Layout Simplificado de "
      "Novembro/2009");
  lblHelp.SetCaption(
      "ATENÇÃO! O sistema exibe apenas os títulos que estão em aberto OU possuem movimento de "
      "quitação (baixa). Títulos com valor líquido zerado e sem nenhum movimento de baixa serão "
      "ignorados (Ex: Títulos renegociados ou títulos divididos via recebimento no caixa). "
      "Também serão ignorados títulos emitidos a sacados pessoa FÍSICA. Somente sacados pessoa "
      "JURÍDICA serão afetados. Mantenha seu cadastro de clientes atualizado.");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  tbrAccount.AddButton(-1, "Detalhes", "Detalhes");
  tbrAccount.AddButton(-1, "Arquivo", "&Gerar Arquivo");
  tbrAccount.AddButton(-1, "Conciliacao", "Conciliação");
  struct Column {
    const char* caption;
    int width, alignment;
  };
  const Column columns[] = {{"S", 3, ui::vbCenter},
                            {"Documento", 10, ui::vbCenter},
                            {"Cliente", 28, ui::vbLeftJustify},
                            {"Emissão", 10, ui::vbCenter},
                            {"Vencimento", 10, ui::vbCenter},
                            {"Valor Emissão", 10, ui::vbRightJustify},
                            {"Valor Liquido", 10, ui::vbRightJustify},
                            {"Valor Quitado", 10, ui::vbRightJustify},
                            {"Ultimo Movto", 10, ui::vbCenter}};
  int index = 0;
  // The table takes indexes 0 to 8, so the key column added after the loop lands on 9, which is
  // kKey. A column inserted here shifts kKey, the order of AddItem calls in Atualizar_Grid and the
  // subtotal columns 5, 6 and 7.
  for (const Column& c : columns) {
    ui::ReportColumn& column = rptTitulos.Columns().Add(index++, c.caption, c.width * 10);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
  rptTitulos.Columns().Add(kKey, "Tore_Pkey", 0, false).SetVisible(false);
  ui::Placement form(*this);
  form.row().field(fraPeriodo).field(cmdRefreshGrid).done();
  form.wide(tbrAccount).wide(rptTitulos).wide(lblHelp);
  form.buttons({cmdRptPreview, cmdExportCSV, cmdMarcar, cmdDesmarcar});
  ui::Placement(fraPeriodo).row().field(dtpInicio).field("a", dtpFim);
  cmdRefreshGrid.Click = [this] { Atualizar_Grid(); };
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptTitulos, kS); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptTitulos, kS); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  tbrAccount.ButtonClick = [this](ui::ToolbarButton& b) { tbrAccount_ButtonClick(b.Key()); };
}

// Sets both ends of the period to today and runs no query; the rows come with Atualizar_Grid.
void frmRelato_Serasa::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpInicio.SetValue(vb::Now());
  dtpFim.SetValue(vb::Now());
}

// Rebuilds all records, so ticks set before a refresh are lost. Items have no column number of
// their own: they must be added in the order of the columns, from the tick box at kS to the key at
// kKey.
void frmRelato_Serasa::Atualizar_Grid() {
  Marn_Generic::BusyWork busy("Atualizando...");
  rptTitulos.Records().DeleteAll();
  // Formats the caption and leaves the item's value typed as it was. A null date is skipped, so a
  // title without one gets no formatted text.
  const auto shown = [](ui::ReportRecordItem& item, const char* format) {
    if (!item.Value().is_null() && !item.Value().is_empty())
      item.SetCaption(vb::Format(item.Value(), format));
  };
  const auto when = [](const std::optional<vb::DateTime>& d) {
    return d ? vb::Variant(*d) : vb::Variant::null();
  };
  const std::vector<CandidateRow> rows =
      candidates(dtpInicio.Date(), dtpFim.Date(), branch(), since());
  for (const CandidateRow& c : rows) {
    ui::ReportRecord& r = rptTitulos.Records().Add();
    r.AddItem("").SetHasCheckbox(true);
    r.AddItem(c.number);
    r.AddItem(c.customer);
    shown(r.AddItem(when(c.issued)), "dd/mm/yyyy");
    shown(r.AddItem(when(c.due)), "dd/mm/yyyy");
    shown(r.AddItem(vb::Variant(c.value)), "Currency");
    shown(r.AddItem(vb::Variant(c.open)), "Currency");
    shown(r.AddItem(vb::Variant(c.settled)), "Currency");
    shown(r.AddItem(when(c.last_movement)), "dd/mm/yyyy");
    r.AddItem(c.key);
  }
  Cls_CodeJock grid;
  // Columns 5, 6 and 7 are the issued, net and settled values; the customer column carries the
  // count of titles found. The subtotals are registered on this one helper object first, because
  // DoSubtotal works from what it holds.
  for (short col : {5, 6, 7}) grid.AddSubtotal(col, "Currency");
  grid.AddSubtotal(2, "",
                   Voq_Proc::FoundText(static_cast<long>(rows.size()), {"Título", "Títulos"}));
  grid.DoSubtotal(rptTitulos);
  rptTitulos.Populate();
}

void frmRelato_Serasa::tbrAccount_ButtonClick(const std::string& key) {
  if (key == "Detalhes") {
    ui::ReportSelectedRows& selected = rptTitulos.SelectedRows();
    // One null test covers both an empty selection and a selected row that has no record behind
    // it. With several rows selected, the first is used.
    const ui::ReportRecord* r = selected.Count() > 0 ? selected.Row(0).Record() : nullptr;
    if (!r) return warn("Selecione um título primeiro.");
    titles::show_receivable(r->Item(kKey).Value().text_or_empty());
  } else if (key == "Arquivo") {
    // The dialog's key list only grows, so an instance left from an earlier run would send its old
    // titles again. Unloading first makes get() start with an empty list.
    Forms().unload<frmRelato_Serasa_File>();
    frmRelato_Serasa_File& dialog = Forms().get<frmRelato_Serasa_File>();
    dialog.Load();
    for (int i = 0; i < rptTitulos.Records().Count(); ++i) {
      const ui::ReportRecord& r = rptTitulos.Records().Record(i);
      if (r.Item(kS).Checked()) dialog.Adicionar(r.Item(kKey).Value().text_or_empty());
    }
    if (dialog.Quantidade() == 0) {
      Forms().unload<frmRelato_Serasa_File>();
      return warn("Nenhum título no período foi marcado para envio.");
    }
    // The period is taken from the pickers as they stand now, not from the dates the grid was last
    // filled with.
    dialog.Data_Inicial(dtpInicio.Date());
    dialog.Data_Final(dtpFim.Date());
    dialog.ShowModal();
    Forms().unload<frmRelato_Serasa_File>();
  } else if (key == "Conciliacao") {
    Gerar_Conciliacao();
  }
}

void frmRelato_Serasa::Gerar_Conciliacao() {
  CommonDialog.SetDialogTitle("Selecione o Arquivo de Conciliação");
  CommonDialog.SetFileName("");
  // Cancelling this dialog or the folder dialog ends the command with no message and no file.
  if (!CommonDialog.ShowOpen() || vb::Trim(CommonDialog.FileName()).empty()) return;
  const std::string input = vb::Trim(CommonDialog.FileName());
  Cls_Dialog folder;
  if (!folder.ShowPath() || folder.Path().empty()) return;
  std::string written;
  // The busy object lives inside the try, so it is destroyed before either message box opens, on
  // success and on failure.
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    written = Conciliar(input, folder.Path());
  } catch (const std::runtime_error& e) {
    // A file above the limit of imported files, or one that cannot be read.
    ui::MsgBox(e.what(), ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  ui::MsgBox("Arquivo conciliado gerado.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

void frmRelato_Serasa::cmdExportCSV_Click() {
  CommonDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  CommonDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  CommonDialog.SetFileName("");
  if (!CommonDialog.ShowSave()) return;
  std::string path = CommonDialog.FileName();
  if (path.empty()) return;
  ui::BusyPointer busy;
  if (Cls_CodeJock().ExportCSV(rptTitulos, path)) warn("O arquivo CSV foi gerado com sucesso!");
}

void frmRelato_Serasa::cmdRptPreview_Click() {
  // Column 0 is kS. The tick boxes are left out of the printout and must be shown again
  // afterwards, or no title could be ticked.
  rptTitulos.Columns().Column(0).SetVisible(false);
  grid_print::print_grid(rptTitulos, "Relato Serasa");
  rptTitulos.Columns().Column(0).SetVisible(true);
}

}  // namespace finance::bureau
