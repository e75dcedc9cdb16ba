#include "services/screens/internal/frmOS_Interna_Report.h"

#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/chart_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/chart.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/internal/osi_store.h"
#include "services/screens/internal/equipment_search.h"

namespace services::internal {

namespace {

struct Kind {
  const char* caption;
  const char* file;
  bool operators;
  // A chart kind: the field naming each bar and the field its bar sums.
  const char* bar_label = nullptr;
  const char* bar_value = nullptr;
};
constexpr Kind kKinds[] = {
    {"GRÁFICO: Horas Aplicadas por Tipo de OS", "Production_Graph_OS_Tipo_Hours", false,
     "{Tipo_de_OS_Interna.tosi_desc}", "{OS_Interna_Apontamentos.osap_tempo}"},
    {"GRÁFICO: Resumo de Horas por Operador", "Production_Graph_OS_Operador_Synt", true,
     "{Techinical_Production.tcpr_alia}", "{OS_Interna_Apontamentos.osap_tempo}"},
    {"GRÁFICO: Tempo de Parada por Equipamento", "Production_Graph_OS_Equipment_Stop", true,
     "{Our_Equipments.ouqu_desc}", "{OS_Interna.osin_tempo_total_parada}"},
    {"Ordem de Serviço Interna por Tipo de OS", "Production_OS_Tipo_OS", false},
    {"Ordem de Serviço Interna por Tipo de OS e Setor", "Production_OS_Tipo_OS_Setor", false},
    {"Ordem de Serviço Interna por Setor", "Production_OS_Setor", false},
    {"Ordem de Serviço Interna por Setor e Tipo de OS", "Production_OS_Setor_Tipo_OS", false},
    {"Ordem de Serviço Interna por Operador Analítica", "Production_OS_Operador_Anal", true},
    {"Ordem de Serviço Interna por Operador e Setor Analítico", "Production_OS_Operador_Setor_Anal",
     true},
    {"Ordem de Serviço Interna por Operador e Tipo de OS Analitico",
     "Production_OS_Operador_Tipo_OS_Anal", true},
    {"Ordem de Serviço Interna por Equipamento", "Production_OS_Equipamento", true},
};

constexpr const char* kAll = "<TODOS>";
constexpr const char* kUndefined = "<NÃO DEFINIDO>";

std::string in_quotes(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

void fill_filter(ui::ComboBox& combo, const std::vector<Choice>& rows) {
  combo.Clear();
  ui::add_keyed(combo, kAll, "");
  ui::add_keyed(combo, kUndefined, "");
  for (const Choice& c : rows) ui::add_keyed(combo, c.text, c.key);
  combo.SetListIndex(0);
}

// "(field = 'k1' OR field = 'k2' ) AND " and "[CAPTION: t1; t2] ".
void any_of(const ui::PersistCombo& picker, const std::string& field, const std::string& caption,
            std::string& formula, std::string& description) {
  if (picker.ListCount() == 0) return;
  std::string terms, texts;
  for (const ui::PersistEntry& e : picker.entries()) {
    terms += field + " = " + in_quotes(e.key) + " OR ";
    texts += (texts.empty() ? "" : "; ") + e.description;
  }
  formula += "(" + terms.substr(0, terms.size() - 3) + ") AND ";
  description += "[" + caption + ": " + texts + "] ";
}

void one_of(const ui::ComboBox& combo, const std::string& field, const std::string& caption,
            std::string& formula, std::string& description) {
  if (combo.ListIndex() <= 0) return;
  if (combo.ListIndex() == 1) {
    formula += "ISNULL(" + field + ") AND ";
    description += "[" + caption + ": " + kUndefined + "] ";
    return;
  }
  formula += field + " = " + in_quotes(ui::selected_key(combo)) + " AND ";
  description += "[" + caption + ": " + vb::Trim(combo.Text()) + "] ";
}

std::string formula_date(const vb::DateTime& d) {
  return fmt::format("{:04},{:02},{:02}", d.year(), d.month(), d.day());
}
std::string shown_date(const vb::DateTime& d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

}  // namespace

frmOS_Interna_Report::frmOS_Interna_Report() : ui::Form("frmOS_Interna_Report") {
  SetCaption("Relatórios de Ordens de Serviço Internas");
  dtpInicio.SetCheckBox(true);
  perOperador.SetCodeWidth(7);
  perEquipments.SetCodeWidth(4);
  optOrder_ASC.SetToolTipText("Ordenação Ascendente");
  optOrder_DESC.SetToolTipText("Ordenação Descendente");
  ui::Placement(fraType)
      .field(cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraOperador).field(perOperador);
  ui::Placement(fraEquipments).field(perEquipments);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optAbertura)
      .field(optEncerramento)
      .done()
      .row()
      .field(dtpInicio)
      .field("a", dtpFinal);
  ui::Placement(fraNatureza)
      .row()
      .field(optNatureza_Corretiva)
      .field(optNatureza_Preventiva)
      .field(optNatureza_Outras)
      .field(optNatureza_Todas);
  ui::Placement(*this)
      .wide(fraType)
      .wide(fraOperador)
      .wide(fraEquipments)
      .row()
      .field("Tipo de OS", cboTipo)
      .field("Setor", cboSetor)
      .done()
      .wide(fraPeriodo)
      .wide(fraNatureza)
      .field(chkGraficos)
      .buttons({cmdPrinter, cmdClear, cmdClose});
  optOrder_ASC.SetValue(true);
  optEmissao.SetValue(true);
  optNatureza_Todas.SetValue(true);
  dtpInicio.Change = [this] { dtpFinal.SetEnabled(dtpInicio.Value().has_value()); };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  perOperador.Search = [this](std::string& k, bool& f, int m) { perOperador_Search(k, f, m); };
  perEquipments.Search = [this](std::string& k, bool& f, int m) { perEquipments_Search(k, f, m); };
}

void frmOS_Interna_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpFinal.SetValue(today);
  dtpInicio.SetValue(today);
  fill_filter(cboSetor, sectors());
  fill_filter(cboTipo, order_types());
  cboType.Clear();
  for (const Kind& k : kKinds) ui::add_keyed(cboType, k.caption, k.file);
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  chkGraficos.SetEnabled(false);
}

std::string frmOS_Interna_Report::selected_template() const { return ui::selected_key(cboType); }

void frmOS_Interna_Report::cboType_Click() {
  const int kind = cboType.ListIndex();
  if (kind < 0) return;
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Habilitar_Filtros(kKinds[kind].operators, true, true, true, true);
  const bool chart = vb::Left(kKinds[kind].caption, 7) == "GRÁFICO";
  if (!chart) chkGraficos.SetValue(ui::vbUnchecked);
  chkGraficos.SetEnabled(chart);
}

void frmOS_Interna_Report::Habilitar_Filtros(bool operators, bool equipment, bool type, bool sector,
                                             bool period) {
  if (!operators) perOperador.RemoveAll();
  if (!equipment) perEquipments.RemoveAll();
  if (!type) cboTipo.SetListIndex(0);
  if (!sector) cboSetor.SetListIndex(0);
  if (!period) dtpInicio.SetValue(std::nullopt);
  fraOperador.SetEnabled(operators);
  perOperador.SetEnabled(operators);
  fraEquipments.SetEnabled(equipment);
  perEquipments.SetEnabled(equipment);
  cboTipo.SetEnabled(type);
  cboSetor.SetEnabled(sector);
  dtpInicio.SetEnabled(period);
  dtpFinal.SetEnabled(period && dtpInicio.Value().has_value());
  if (cboType.Visible()) cboType.SetFocus();
}

std::string frmOS_Interna_Report::Montar_Formula(std::string& description) const {
  std::string formula;
  description.clear();
  any_of(perOperador, "{OS_Interna_Apontamentos.osap_tcpr_fkey}", "OPERADOR", formula, description);
  any_of(perEquipments, "{OS_Interna.osin_ouqu_fkey}", "EQUIPAMENTO", formula, description);
  one_of(cboTipo, "{OS_Interna.osin_tosi_fkey}", "TIPO DE OS", formula, description);
  one_of(cboSetor, "{OS_Interna.osin_sres_fkey}", "SETOR", formula, description);
  if (dtpInicio.Value()) {
    const std::string field = optAbertura.Value()       ? "{OS_Interna.osin_data_hora_abertura}"
                              : optEncerramento.Value() ? "{OS_Interna.osin_data_hora_fechamento}"
                                                        : "{OS_Interna.osin_regi_date}";
    formula += field + " >= DATE('" + formula_date(*dtpInicio.Value()) + "') AND " + field +
               " <= DATE('" + formula_date(vb::DateAdd("d", 1, dtpFinal.Date())) + "') AND ";
  }
  const std::pair<const ui::OptionButton*, const char*> natures[] = {
      {&optNatureza_Preventiva, "P"}, {&optNatureza_Corretiva, "C"}, {&optNatureza_Outras, "O"}};
  for (const auto& [option, letter] : natures)
    if (option->Value()) {
      formula += "{OS_Interna.osin_natureza}='" + std::string(letter) + "' AND ";
      description += "[NATUREZA: " + option->Caption() + "] ";
    }
  if (!formula.empty()) formula = formula.substr(0, formula.size() - 4);
  description = vb::Trim(description);
  return formula;
}

void frmOS_Interna_Report::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string description;
  const std::string formula = Montar_Formula(description);
  Cls_Crystal report;
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(selected_template() + ".rpt");
  report.WindowState(2);
  report.WindowTitle(Caption() + " - PREVIEW");
  report.SelectionFormula(formula);
  if (dtpInicio.Value()) {
    const std::string what = optAbertura.Value()  ? "'Abertos em: "
                             : optEmissao.Value() ? "'Emitidos em: "
                                                  : "'Encerrados em: ";
    report.AddFormula("f_periodo", what + shown_date(*dtpInicio.Value()) + " a " +
                                       shown_date(dtpFinal.Date()) + "'");
  }
  if (!description.empty()) report.AddFormula("f_filtro", in_quotes(description));
  if (chkGraficos.Value() == ui::vbChecked) report.AddFormula("f_branco_preto", "1");
  const Kind& kind = kKinds[cboType.ListIndex()];
  if (!kind.bar_label) {
    report.ShowReport(false, false, false);
    return;
  }
  // A chart kind: the template's records, as the filters select them, drawn as one bar per
  // group by the chart printing.
  const std::shared_ptr<reports::Report> prepared = report.ShowReport(false, true, false);
  if (!prepared) return;
  print_bars(*prepared, kind.bar_label, kind.bar_value, description);
}

void frmOS_Interna_Report::print_bars(reports::Report& prepared, const char* label,
                                      const char* value, const std::string& description) {
  // The chart is drawn on the page only: it belongs to a form of its own that is never shown.
  ui::Form holder("frmOS_Interna_Report_Grafico");
  ui::Chart chart(&holder, "chartOS_Interna");
  chart.SetChartType(ui::chartBar);
  chart.SetShowLegend(false);
  chart.SetValueAxisFormat("Standard");
  ui::ChartSeries& series = chart.AddSeries("Total");
  series.label_format = "Standard";
  // Black and white: the bars in a dark grey that prints the same on any printer.
  if (chkGraficos.Value() == ui::vbChecked) series.color = 0x404040;
  series.points = chart_print::group_totals(prepared, label, value, kUndefined);
  chart_print::ChartPage page;
  page.title = vb::Trim(vb::Mid(prepared.title(), 10));  // after "GRÁFICO: "
  page.landscape = true;
  page.left_footer = core::kAppTitle;
  page.right_footer =
      "Emitido em " + vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn");
  if (dtpInicio.Value()) {
    const std::string what = optAbertura.Value()  ? "Abertos em: "
                             : optEmissao.Value() ? "Emitidos em: "
                                                  : "Encerrados em: ";
    page.subtitles.push_back(what + shown_date(*dtpInicio.Value()) + " a " +
                             shown_date(dtpFinal.Date()));
  }
  page.subtitles.push_back(description);
  chart_print::print_chart(chart, page, Caption() + " - PREVIEW");
}

void frmOS_Interna_Report::cmdClear_Click() {
  // Each step on its own: one that fails does not keep the next from running.
  const auto step = [](const auto& fn) {
    try {
      fn();
    } catch (const std::exception&) {
    }
  };
  step([this] {
    const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
    dtpFinal.SetValue(today);
    dtpInicio.SetValue(today);
  });
  step([this] { perOperador.RemoveAll(); });
  step([this] { perEquipments.RemoveAll(); });
  step([this] { cboTipo.SetListIndex(0); });
  step([this] { cboSetor.SetListIndex(0); });
  step([this] { optNatureza_Todas.SetValue(true); });
}

void frmOS_Interna_Report::perOperador_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "techinical_production";
    search.SearchField = "tcpr_alia";
    search.ReturnField = "tcpr_pkey";
    if (search.ShowSearch("", false) && !vb::Trim(search.GenericPkey()).empty()) {
      key = vb::Trim(search.GenericPkey());
      perOperador.SetCode(vb::Mid(key, 6));
    }
  } else {
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perOperador.Code()), perOperador.CodeWidth());
    perOperador.SetCode(code);
    key = Session().CompanyCode + Session().SiteCode + code;
  }
  perOperador.SetDescription(key.empty() ? std::string() : operator_name(key));
  found = !perOperador.Description().empty();
}

void frmOS_Interna_Report::perEquipments_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    key = search_equipment();
    if (!key.empty()) perEquipments.SetCode(vb::Mid(key, 3));
  } else {
    key = Session().CompanyCode + vb::Trim(perEquipments.Code());
  }
  const std::optional<Equipment> e = key.empty() ? std::nullopt : equipment(key);
  perEquipments.SetDescription(e ? e->description : std::string());
  found = !perEquipments.Description().empty();
}

}  // namespace services::internal
