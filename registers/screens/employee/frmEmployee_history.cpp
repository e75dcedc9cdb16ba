// The employee card's five history grids: their columns, the rows drawn from the working copy,
// and the add and remove buttons that change only the working copy until the card is saved.
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/employee/frmEmployee.h"

namespace registers {
namespace {

struct Column {
  const char* caption;
  int width;
  int alignment;
};

void columns(ui::ReportControl& grid, std::initializer_list<Column> cols) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int index = 0;
  for (const Column& c : cols) {
    ui::ReportColumn& column = grid.Columns().Add(index++, c.caption, c.width, true);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
  grid.Populate();
}

// A date cell: the date as "dd/mm/yyyy", value and caption alike.
void date_cell(ui::ReportRecord& row, const OptionalDate& d) {
  const std::string text = d ? vb::Format(*d, "dd/mm/yyyy") : "";
  row.AddItem(text).SetCaption(text);
}
void money_cell(ui::ReportRecord& row, vb::Currency value) {
  row.AddItem(value).SetCaption(vb::Format(value, "Currency"));
}
void text_cell(ui::ReportRecord& row, const std::string& text) {
  row.AddItem(text).SetCaption(text);
}

// An amount typed, with its decimals cut to two, never rounded (12,349 keeps 12,34).
vb::Currency cut_money(double value) {
  const std::int64_t raw = vb::Currency::from_double(value).raw();
  return vb::Currency::from_raw(raw - raw % 100);
}

template <class Entry>
void remove_at(std::vector<Entry>& entries, int index) {
  if (index >= 0 && index < static_cast<int>(entries.size()))
    entries.erase(entries.begin() + index);
}

}  // namespace

void frmEmployee::set_up_grids() {
  const int l = ui::vbLeftJustify, r = ui::vbRightJustify, c = ui::vbCenter;
  columns(rptSalarios, {{"Data", 20, c}, {"Valor", 20, r}, {"Período", 60, l}});
  columns(rptBenef,
          {{"Nome do Beneficiário", 60, l}, {"Nascimento", 20, c}, {"Parentesco", 20, l}});
  columns(rptAfast, {{"Saída", 20, c}, {"Retorno", 20, c}, {"Motivo", 60, l}});
  columns(rptSind, {{"N. Guia", 20, l}, {"Data", 20, c}, {"Valor", 20, r}, {"Sindicato", 40, l}});
  columns(rptFerias, {{"De", 25, c}, {"Até", 25, c}, {"Referente A", 25, c}, {"Até", 25, c}});
}

void frmEmployee::lay_out_history_pages() {
  ui::Placement remuneracao(tabEmpl, 4);
  remuneracao.field("Salário Inicial.....................:", txtBase_Sala)
      .row()
      .field("Centro de Custo:", panCentroCusto)
      .field(cmdBrowse)
      .field(cmdLimpar)
      .done()
      .wide(fraSalarios);
  ui::Placement salarios(fraSalarios);
  salarios.row()
      .field("Data:", dtpSalario_Data)
      .field("Valor:", txtSalario_Valor)
      .field("Período (Ex: Ao mês, etc.)", txtSalario_Periodo)
      .done()
      .buttons({cmdSalario_Adicionar, cmdSalario_Remover})
      .wide(rptSalarios);

  ui::Placement beneficiarios(tabEmpl, 5);
  beneficiarios.field("Número de Dependentes..........:", txtDepe_Qty).wide(fraBenef);
  ui::Placement benef(fraBenef);
  benef.row()
      .field("Nome:", txtBenef_Nome)
      .field("Nascimento:", dtpBenef_Nascimento)
      .field("Parentesco:", txtBenef_Parentesco)
      .done()
      .buttons({cmdBenef_Adicionar, cmdBenef_Remover})
      .wide(rptBenef);

  ui::Placement afastamentos(tabEmpl, 6);
  afastamentos.wide(fraAfast);
  ui::Placement afast(fraAfast);
  afast.row()
      .field("Saída:", dtpAfast_Saida)
      .field("Retorno:", dtpAfast_Retorno)
      .field("Motivo:", txtAfast_Motivo)
      .done()
      .buttons({cmdAfast_Adicionar, cmdAfast_Remover})
      .wide(rptAfast);

  ui::Placement sindicais(tabEmpl, 7);
  sindicais.wide(fraSind);
  ui::Placement sind(fraSind);
  sind.row()
      .field("Número da Guia:", txtSind_Guia)
      .field("Data:", dtpSind)
      .field("Valor:", txtSind_Valor)
      .done()
      .field("Nome do Sindicato:", txtSind_Nome)
      .buttons({cmdSind_Adicionar, cmdSind_Remover})
      .wide(rptSind);

  ui::Placement ferias(tabEmpl, 8);
  ferias.wide(fraFerias);
  ui::Placement fer(fraFerias);
  fer.row()
      .field("De", dtpFerias_Inicio)
      .field("Até", dtpFerias_Fim)
      .done()
      .row()
      .field("referente ao período de", dtpFerias_Ref_Inicio)
      .field("Até", dtpFerias_Ref_Fim)
      .done()
      .buttons({cmdFerias_Adicionar, cmdFerias_Remover})
      .wide(rptFerias);
}

void frmEmployee::show_histories() {
  for (ui::ReportControl* g : {&rptSalarios, &rptBenef, &rptAfast, &rptSind, &rptFerias})
    g->Records().DeleteAll();
  for (const SalaryEntry& e : histories_.salarios) {
    ui::ReportRecord& row = rptSalarios.Records().Add();
    date_cell(row, e.data);
    money_cell(row, e.valor);
    text_cell(row, e.periodo);
  }
  for (const BeneficiaryEntry& e : histories_.beneficiarios) {
    ui::ReportRecord& row = rptBenef.Records().Add();
    text_cell(row, e.nome);
    date_cell(row, e.nascimento);
    text_cell(row, e.parentesco);
  }
  for (const LeaveEntry& e : histories_.afastamentos) {
    ui::ReportRecord& row = rptAfast.Records().Add();
    date_cell(row, e.saida);
    date_cell(row, e.retorno);
    text_cell(row, e.motivo);
  }
  for (const UnionFeeEntry& e : histories_.sindicato) {
    ui::ReportRecord& row = rptSind.Records().Add();
    text_cell(row, e.num_guia);
    date_cell(row, e.data);
    money_cell(row, e.valor);
    text_cell(row, e.nome_sindicato);
  }
  for (const HolidayEntry& e : histories_.ferias) {
    ui::ReportRecord& row = rptFerias.Records().Add();
    date_cell(row, e.inicio);
    date_cell(row, e.fim);
    date_cell(row, e.referente_inicio);
    date_cell(row, e.referente_fim);
  }
  for (ui::ReportControl* g : {&rptSalarios, &rptBenef, &rptAfast, &rptSind, &rptFerias})
    g->Populate();
}

void frmEmployee::reset_history_inputs() {
  for (ui::DatePicker* d :
       {&dtpSalario_Data, &dtpBenef_Nascimento, &dtpAfast_Saida, &dtpAfast_Retorno, &dtpSind,
        &dtpFerias_Inicio, &dtpFerias_Fim, &dtpFerias_Ref_Inicio, &dtpFerias_Ref_Fim}) {
    d->SetValue(vb::Date());
  }
}

void frmEmployee::cmdSalario_Adicionar_Click() {
  histories_.salarios.push_back({dtpSalario_Data.Date().date_part(),
                                 cut_money(txtSalario_Valor.Value()),
                                 vb::Trim(txtSalario_Periodo.Text())});
  show_histories();
  dtpSalario_Data.SetValue(vb::Date());
  txtSalario_Valor.SetValue(0);
  txtSalario_Periodo.SetText("");
}

void frmEmployee::cmdFerias_Adicionar_Click() {
  histories_.ferias.push_back(
      {dtpFerias_Inicio.Date().date_part(), dtpFerias_Fim.Date().date_part(),
       dtpFerias_Ref_Inicio.Date().date_part(), dtpFerias_Ref_Fim.Date().date_part()});
  show_histories();
  for (ui::DatePicker* d :
       {&dtpFerias_Inicio, &dtpFerias_Fim, &dtpFerias_Ref_Inicio, &dtpFerias_Ref_Fim}) {
    d->SetValue(vb::Date());
  }
}

void frmEmployee::cmdSind_Adicionar_Click() {
  histories_.sindicato.push_back({vb::Trim(txtSind_Guia.Text()), dtpSind.Date().date_part(),
                                  cut_money(txtSind_Valor.Value()), vb::Trim(txtSind_Nome.Text())});
  show_histories();
  txtSind_Guia.SetText("");
  dtpSind.SetValue(vb::Date());
  txtSind_Valor.SetValue(0);
  txtSind_Nome.SetText("");
}

void frmEmployee::cmdAfast_Adicionar_Click() {
  histories_.afastamentos.push_back({dtpAfast_Saida.Date().date_part(),
                                     dtpAfast_Retorno.Date().date_part(),
                                     vb::Trim(txtAfast_Motivo.Text())});
  show_histories();
  dtpAfast_Saida.SetValue(vb::Date());
  dtpAfast_Retorno.SetValue(vb::Date());
  txtAfast_Motivo.SetText("");
}

void frmEmployee::cmdBenef_Adicionar_Click() {
  histories_.beneficiarios.push_back({vb::Trim(txtBenef_Nome.Text()),
                                      dtpBenef_Nascimento.Date().date_part(),
                                      vb::Trim(txtBenef_Parentesco.Text())});
  show_histories();
  txtBenef_Nome.SetText("");
  dtpBenef_Nascimento.SetValue(vb::Date());
  txtBenef_Parentesco.SetText("");
}

void frmEmployee::remove_selected(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  int index = -1;
  for (int i = 0; i < grid.Records().Count(); ++i) {
    if (&grid.Records().Record(i) == record) index = i;
  }
  if (&grid == &rptSalarios) remove_at(histories_.salarios, index);
  if (&grid == &rptFerias) remove_at(histories_.ferias, index);
  if (&grid == &rptSind) remove_at(histories_.sindicato, index);
  if (&grid == &rptAfast) remove_at(histories_.afastamentos, index);
  if (&grid == &rptBenef) remove_at(histories_.beneficiarios, index);
  show_histories();
}

}  // namespace registers
