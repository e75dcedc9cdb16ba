/*
 * Works out which components a set of production orders needs, shows them in a grid and turns the
 * quantities entered in Requisitar into a purchase requisition. VoqLoad is the centre: it explodes
 * the orders, direct or recursive, reads the need rows and refills the grid; the two reprocess
 * buttons call it again with the stored orders and the current options. The fill buttons and the
 * user's typing change only the Requisitar column, which cmdRequisitar_Click then reads. Columns
 * are addressed by position throughout, so the order of the column table and the order in which
 * VoqLoad adds items must agree.
 */
#include "production/screens/routings/frmOP_Capacidade_Necessidade.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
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
#include "platform/vb/strings.h"
#include "purchasing/screens/requisitions/frmRequisition_Add.h"

namespace production {

namespace {

constexpr const char* kQty = "#,##0.00##";
// Text for a quantity, with at least two and at most four decimals: 2.5 shows two, 1.23456 shows
// four. It is used for captions, while the item's value keeps the full number.
std::string qty(double v) { return vb::Format(vb::Variant(v), kQty); }
// All three colour parts are equal, so the order of red and blue in the number makes no
// difference.
constexpr int kEditable = 0xE0E0E0;  // RGB(224, 224, 224)

}  // namespace

frmOP_Capacidade_Necessidade::frmOP_Capacidade_Necessidade()
    : ui::Form("frmOP_Capacidade_Necessidade") {
  SetCaption("Resumo de Componentes");
  // Passes the form's own orders_ back in; VoqLoad leaves them alone when they are already set, so
  // only the mode and the options change.
  cmdReprocessar_Direto.Click = [this] { VoqLoad(orders_, false); };
  cmdReprocessar_Recursivo.Click = [this] { VoqLoad(orders_, true); };
  cmdPreencher_Requisitar.Click = [this] { cmdPreencher_Requisitar_Click(); };
  cmdPreencher_Requisitar_Requerido.Click = [this] { cmdPreencher_Requisitar_Requerido_Click(); };
  cmdLimpar_Requisitar.Click = [this] { cmdLimpar_Requisitar_Click(); };
  cmdRequisitar.Click = [this] { cmdRequisitar_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  ui::Placement(fraReprocessar).buttons({cmdReprocessar_Direto, cmdReprocessar_Recursivo});
  ui::Placement(fraOpcoes).field("Ficha Técnica:", cboEstrutura).field(chkDesmembrarServico);
  ui::Placement(fraColuna).buttons(
      {cmdPreencher_Requisitar, cmdPreencher_Requisitar_Requerido, cmdLimpar_Requisitar});
  ui::Placement(*this)
      .row()
      .field(fraReprocessar)
      .field(fraOpcoes)
      .done()
      .wide(rptConsulta)
      .row()
      .field(fraColuna)
      .done()
      .buttons({cmdRequisitar, cmdRptPreview, cmdExportCSV, cmdField, cmdFechar});
  struct Col {
    const char* caption;
    int width, alignment;
  };
  // The position here is the item index of the column. Código is 0, Requisitar 10 and Família N3
  // 19, and VoqLoad adds its items in the same sequence. A column put in the middle needs the same
  // change there and in the kCol constants.
  const Col cols[kCols] = {{"Código", 80, ui::vbLeftJustify},
                           {"Descrição", 250, ui::vbLeftJustify},
                           {"UN", 50, ui::vbCenter},
                           {"Total Requerido", 100, ui::vbRightJustify},
                           {"Físico - Programado", 120, ui::vbRightJustify},
                           {"Disponível Ajustado", 120, ui::vbRightJustify},
                           {"Encomendado", 100, ui::vbRightJustify},
                           {"Em Produção", 90, ui::vbRightJustify},
                           {"Requisitado", 90, ui::vbRightJustify},
                           {"Falta", 70, ui::vbRightJustify},
                           {"Requisitar", 80, ui::vbRightJustify},
                           {"Disponível", 100, ui::vbRightJustify},
                           {"Empenhado", 100, ui::vbRightJustify},
                           {"Físico", 100, ui::vbRightJustify},
                           {"rftc_prod_fkey", 0, ui::vbLeftJustify},
                           {"Observações", 150, ui::vbLeftJustify},
                           {"prod_service", 0, ui::vbLeftJustify},
                           {"Família N1", 120, ui::vbLeftJustify},
                           {"Família N2", 120, ui::vbLeftJustify},
                           {"Família N3", 120, ui::vbLeftJustify}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptConsulta.Columns().Add(c, cols[c].caption, cols[c].width);
    col.SetAlignment(cols[c].alignment);
    col.SetHeaderAlignment(cols[c].alignment);
    // The families start hidden and are the only columns the chooser offers.
    const bool family = c == kColFamilia1 || c == kColFamilia2 || c == kColFamilia3;
    // Width 0 marks columns kept for the code alone, such as the product key: they are neither
    // shown nor offered in the chooser.
    col.SetVisible(cols[c].width > 0 && !family);
    col.SetShowInFieldChooser(family);
    col.SetEditable(c == kColRequisitar);
  }
  rptConsulta.SetAllowEdit(true);
  // Checks each edit before it is accepted. Only Requisitar is editable, and the test on the
  // column keeps the rule tied to it.
  rptConsulta.ValueChanging = [](ui::ReportRow&, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() != kColRequisitar) return;
    const std::string typed = value.text_or_empty();
    // The numeric test comes first, so text that is no number is refused without being converted.
    // Negative numbers are refused as well; zero passes and means that the line is not
    // requisitioned.
    if (!vb::IsNumeric(vb::Variant(typed)) || Marn_Generic::SqlNumberValue(value, 2) < 0) {
      ui::MsgBox("O valor informado é inválido. Entre com um número maior ou igual a zero.",
                 ui::vbExclamation, core::kAppTitle);
      cancel = true;
      return;
    }
    const double v = Marn_Generic::SqlNumberValue(value, 2);
    // The typed text is replaced by a number, so later reads get the same kind of value that
    // VoqLoad stores, and the caption is renewed to match it.
    value = vb::Variant(v);
    item.SetCaption(qty(v));
  };
}

void frmOP_Capacidade_Necessidade::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboEstrutura.Clear();
  cboEstrutura.AddItem("<TODOS>");
  cboEstrutura.AddItem("Apenas SEM Ficha Técnica");
  cboEstrutura.AddItem("Apenas COM Ficha Técnica");
  // The three entries sit at 0, 1 and 2, and VoqLoad passes that index on as the structure filter;
  // their order therefore has a meaning outside this form.
  cboEstrutura.SetListIndex(0);
}

void frmOP_Capacidade_Necessidade::VoqLoad(const std::vector<std::string>& orders, bool recursive) {
  // The first non-empty list of orders is kept for the life of the form; a later call with other
  // orders still works on the first.
  if (orders_.empty()) orders_ = orders;
  Marn_Generic::BeginWork("Aguarde...");
  std::vector<capacity_need::NeedRow> rows;
  try {
    // explode has to run before need, which receives only the two options and not the orders. Both
    // finish before the grid is touched, so a failure leaves the former rows and caption in place.
    capacity_need::explode(orders_, recursive);
    rows = capacity_need::need({.structure = std::max(0, cboEstrutura.ListIndex()),
                                .split_services = chkDesmembrarServico.Value() == ui::vbChecked});
  } catch (const std::exception& e) {
    // Each way out of the method closes the work begun above; here that comes before the message,
    // so the wait notice is gone when the user has to answer.
    Marn_Generic::EndWork();
    ui::MsgBox(std::string("Não foi possível calcular a necessidade de componentes: ") + e.what(),
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  SetCaption(std::string(recursive ? "Resumo de Componentes (Recursivo) - OP: "
                                   : "Resumo de Componentes (Diretos) - OP: ") +
             capacity_need::order_numbers(orders_));
  rptConsulta.Records().DeleteAll();
  for (const capacity_need::NeedRow& n : rows) {
    ui::ReportRecord& r = rptConsulta.Records().Add();
    r.AddItem(vb::Variant(n.code));
    r.AddItem(vb::Variant(n.desc));
    r.AddItem(vb::Variant(n.unit));
    // These eleven quantities fill columns 3 to 13, from Total Requerido to Físico, so the order
    // of the list is fixed by the column table. The value stays a number and only the caption is
    // formatted.
    for (double v :
         {n.required, n.physical_less_programmed, n.available_adjusted, n.ordered, n.in_production,
          n.requisitioned, n.shortage, n.to_requisition, n.available, n.reserved, n.physical})
      r.AddItem(vb::Variant(v)).SetCaption(qty(v));
    r.AddItem(vb::Variant(n.product));
    r.AddItem(vb::Variant(n.memo));
    r.AddItem(vb::Variant(n.service ? 1 : 0));
    r.AddItem(vb::Variant(n.family1));
    r.AddItem(vb::Variant(n.family2));
    r.AddItem(vb::Variant(n.family3));
    r.Item(kColRequisitar).SetBackColor(kEditable);
    if (!n.memo.empty()) r.SetPreviewText(n.memo);
  }
  // The report control displays the new records only once it has been populated.
  rptConsulta.Populate();
  Marn_Generic::EndWork();
}

// Copies one column into Requisitar for every record, or writes zero when from_column is negative.
// Whatever the user typed there is overwritten. Value and caption are set together, since the
// caption does not follow the value by itself.
void frmOP_Capacidade_Necessidade::fill_requisitar(int from_column) {
  for (int i = 0; i < rptConsulta.Records().Count(); ++i) {
    ui::ReportRecord& r = rptConsulta.Records().Record(i);
    const double v = from_column < 0 ? 0 : r.Item(from_column).Value().to_double();
    r.Item(kColRequisitar).SetValue(vb::Variant(v));
    r.Item(kColRequisitar).SetCaption(qty(v));
  }
  rptConsulta.Redraw();
}

void frmOP_Capacidade_Necessidade::cmdPreencher_Requisitar_Click() { fill_requisitar(kColFalta); }
void frmOP_Capacidade_Necessidade::cmdPreencher_Requisitar_Requerido_Click() {
  fill_requisitar(kColRequerido);
}
void frmOP_Capacidade_Necessidade::cmdLimpar_Requisitar_Click() { fill_requisitar(-1); }

void frmOP_Capacidade_Necessidade::cmdRequisitar_Click() {
  Marn_Generic::BeginWork("Aguarde...");
  // An instance left from earlier is unloaded first, so the requisition starts empty and does not
  // collect items twice.
  Forms().unload<purchasing::frmRequisition_Add>();
  auto& requisition = Forms().get<purchasing::frmRequisition_Add>();
  requisition.Load();
  // Read once, so that all items of the requisition carry the same date.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  for (int i = 0; i < rptConsulta.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptConsulta.Records().Record(i);
    const double v = r.Item(kColRequisitar).Value().to_double();
    // Lines at zero are left out. If no line has a quantity, the requisition form still opens,
    // without items.
    if (v <= 0) continue;
    // Currency holds four decimals, the same number that qty shows at most.
    requisition.Add_Item(r.Item(kColProd).Value().text_or_empty(), vb::Currency::from_double(v),
                         now, r.Item(kColObservacoes).Value().text_or_empty(), "");
  }
  const auto [project, name] = capacity_need::project_of(orders_);
  // The project is filled in only when project_of finds one for the orders; otherwise the field is
  // left as the form loaded it.
  if (!project.empty()) {
    requisition.set_Projeto(project, " " + vb::Trim(project + " | " + name));
  }
  // Ended before ShowModal, which does not return until the user is done with the requisition. The
  // form is unloaded after that.
  Marn_Generic::EndWork();
  requisition.ShowModal();
  Forms().unload<purchasing::frmRequisition_Add>();
}

void frmOP_Capacidade_Necessidade::cmdField_Click() {
  frmFieldChooser::ShowFor(*this, rptConsulta, {}, true);
}

void frmOP_Capacidade_Necessidade::cmdExportCSV_Click() {
  cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  cdlDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // Cleared before each use: a name left from an earlier export would look like a choice if the
  // dialog were cancelled, and the test below relies on empty names.
  cdlDialog.SetFileName("");
  cdlDialog.ShowSave();
  std::string path = cdlDialog.FileName();
  if (cdlDialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  Cls_CodeJock export_grid;
  // The success message depends on the result of ExportCSV; on false this method shows nothing
  // itself.
  if (export_grid.ExportCSV(rptConsulta, path))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbInformation, core::kAppTitle);
}

void frmOP_Capacidade_Necessidade::cmdRptPreview_Click() {
  grid_print::print_grid(rptConsulta, Caption());
}

}  // namespace production
