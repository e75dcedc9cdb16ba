/*
 * Fills a grid with traced units from a filter built out of the screen's controls, then opens
 * detail screens from the selected row. A refresh copies each recordset field into a report item
 * by position, so the query's field order, the column indexes and the width and caption tables
 * must agree. Display texts are set as captions over the raw values. The order and unit keys
 * travel in hidden trailing columns, and the three detail handlers start by reading them through
 * selected().
 */
#include "services/screens/inspection/frmExtin_Rastreabilidade.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/inspection/trace_store.h"
#include "services/screens/inspection/frmOS_Identificacao.h"
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"
#include "services/screens/inspection/frmOS_Identificacao_Mang.h"
#include "services/screens/inspection/identification_frame.h"
#include "services/screens/orders/frmOrdemServico.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The bytes run blue, green, red: FF is 255 blue, DB 219 green and BF 191 red. A constant written
// in RGB order would swap red and blue.
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB 191, 219, 255

// Caption-less columns by relative width and alignment; the keys last, never offered.
struct Shape {
  int width;
  int alignment;
  // False only hides the column at the start; the field chooser can still offer it, unless it is
  // one of the key columns.
  bool shown;
};
// The position here is the column index, so a row must move together with its caption in the
// constructor. Index 2, the customer, is hidden because the grid groups by it. A missing row would
// still compile and give a hidden column of width 0.
constexpr Shape kShapes[kTraceColumns] = {
    {8, ui::vbCenter, true},        {8, ui::vbCenter, true},       {14, ui::vbLeftJustify, false},
    {14, ui::vbLeftJustify, true},  {8, ui::vbLeftJustify, true},  {10, ui::vbRightJustify, true},
    {10, ui::vbRightJustify, true}, {6, ui::vbCenter, true},       {7, ui::vbCenter, true},
    {9, ui::vbLeftJustify, true},   {10, ui::vbLeftJustify, true}, {10, ui::vbLeftJustify, true},
    {10, ui::vbCenter, false},      {10, ui::vbCenter, false},     {10, ui::vbCenter, false},
    {10, ui::vbLeftJustify, false}, {0, ui::vbLeftJustify, false}, {0, ui::vbLeftJustify, false}};

// Null, empty and 1 January 1900 all count as "no date": 01/01/1900 shows as "N/A", while
// 02/01/1900 is shown as a date. The null and empty tests come first so that the conversion runs
// on a real value.
bool is_empty_date(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return true;
  const vb::DateTime d = v.as_date();
  return d.year() == 1900 && d.month() == 1 && d.day() == 1;
}

// Sets captions and leaves the values as the query gave them. It reaches the items by column
// index, so the record must already hold all its fields.
void show_texts(ui::ReportRecord& r) {
  ui::ReportRecordItem& opened = r.Item(ktEmissao);
  // A missing opening date is left blank, unlike the next maintenance date below, where a missing
  // date reads "N/A".
  opened.SetCaption(opened.Value().is_null() ? std::string()
                                             : vb::Format(opened.Value(), "dd/mm/yyyy"));
  ui::ReportRecordItem& next = r.Item(ktProxManutencao);
  next.SetCaption(is_empty_date(next.Value()) ? "N/A" : vb::Format(next.Value(), "dd/mm/yyyy"));
  // A unit never judged has no result: neither approved nor failed.
  ui::ReportRecordItem& approved = r.Item(ktAprovado);
  // Three states are kept apart: null gives "N/A", 0 gives "Não" and any other number, 1 or -1
  // alike, gives "Sim". Null has to be tested before the conversion to a number.
  approved.SetCaption(approved.Value().is_null()          ? "N/A"
                      : approved.Value().to_double() == 0 ? "Não"
                                                          : "Sim");
  ui::ReportRecordItem& replaced = r.Item(ktTrocaAgente);
  replaced.SetCaption(replaced.Value().to_double() == 0 ? "Não" : "Sim");
}

}  // namespace

// Sets up layout, columns and handlers. No query runs here, so the grid has no records until
// cmdRefreshGrid_Click runs.
frmExtin_Rastreabilidade::frmExtin_Rastreabilidade() : ui::Form("frmExtin_Rastreabilidade") {
  set_mdi_child(true);
  SetCaption("Rastreabilidade");
  stdStatus.SetBackColor(kLightBlue);
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  // perCustomer_Search fills typed codes with zeros to this same width, so changing it also
  // changes the customer keys built there.
  perCustomer.SetCodeWidth(6);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  for (ui::TextBox* t : {&txtCilindro, &txtPatrimonio}) t->SetMaxLength(30);

  ui::Placement(*this)
      .row()
      .field(fraEmissao)
      .field(fraCliente)
      .done()
      .wide(fraRastreabilidade)
      .buttons({cmdLimpar, cmdRefreshGrid})
      .wide(fraResultado)
      .buttons({cmdDet_OS, cmdDet_OR, cmdDet_Identificacao, cmdFechar})
      .wide(stdStatus);
  ui::Placement(fraEmissao).wide(drgAbertura);
  ui::Placement(fraCliente).wide(perCustomer);
  ui::Placement(fraRastreabilidade)
      .row()
      .field(optParcial)
      .field(optExato)
      .field("Nº do Cilindro:", txtCilindro)
      .field("Nº do Patrimônio:", txtPatrimonio);
  ui::Placement(fraResultado)
      .buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV})
      .wide(rptDetail);

  // Ordered by column index, like kShapes. Too few captions would compile and leave null pointers
  // at the end, so both tables must grow with kTraceColumns.
  const char* const captions[kTraceColumns] = {"OS",
                                               "Emissão",
                                               "Cliente",
                                               "Produto",
                                               "Fabricante",
                                               "N° Patrimônio",
                                               "N° Cilindro",
                                               "Ult. Teste",
                                               "Fabricação",
                                               "Capacidade",
                                               "Agente Extintor",
                                               "Rastreabilidade Agente",
                                               "Prox. Manutenção",
                                               "Aprovado",
                                               "Troca de Agente",
                                               "Atividade",
                                               "osrs_oser_fkey",
                                               "osrs_pkey"};
  for (int i = 0; i < kTraceColumns; ++i) {
    ui::ReportColumn& c = rptDetail.Columns().Add(i, captions[i], kShapes[i].width, true);
    c.SetVisible(kShapes[i].shown);
    c.SetAlignment(kShapes[i].alignment);
    c.SetHeaderAlignment(kShapes[i].alignment);
    c.SetEditable(false);
    // From the order key onward the columns serve selected(), not the reader, so the user cannot
    // bring them into view from the chooser.
    if (i >= ktOserPkey) c.SetShowInFieldChooser(false);
  }
  // The filter looks at optExato alone; choosing the partial option at the start means a first
  // search is not exact.
  optParcial.SetValue(true);

  // key and found go through by reference, so what the handler writes reaches the control that
  // raised the search.
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    perCustomer_Search(key, found, mode);
  };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdDet_Identificacao.Click = [this] { cmdDet_Identificacao_Click(); };
  cmdDet_OS.Click = [this] { cmdDet_OS_Click(); };
  cmdDet_OR.Click = [this] { cmdDet_OR_Click(); };
  cmdExportCSV.Click = [this] { export_grid_csv(cdlDialog, tskDialog, rptDetail); };
  cmdRptPreview.Click = [this] { preview_grid(rptDetail, "Rastreabilidade", Caption()); };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptDetail, {}, true); };
  cmdCollapse.Click = [this] { collapse_groups(rptDetail); };
  cmdExpand.Click = [this] { expand_groups(rptDetail); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmExtin_Rastreabilidade::Form_Load() { core::RestoreWindowState(*this); }

void frmExtin_Rastreabilidade::Form_Activate() { show_count(); }

void frmExtin_Rastreabilidade::Form_Unload(int& /*Cancel*/) { core::SaveWindowState(*this); }

// Counts the grid's rows, not its records, so after a reload it must run once Populate() has built
// them. Panel 1 is the spring panel added in the constructor.
void frmExtin_Rastreabilidade::show_count() {
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(rptDetail.Rows().Count(), {"item", "itens"}));
}

void frmExtin_Rastreabilidade::cmdRefreshGrid_Click() {
  TraceFilter filter;
  // Without a period both ends keep the values TraceFilter starts with.
  if (drgAbertura.has_period()) {
    filter.from = drgAbertura.StartDate();
    filter.to = drgAbertura.EndDate();
  }
  // Several customers can be filtered at once; with no entry chosen the list stays empty.
  for (const ui::PersistEntry& e : perCustomer.entries()) filter.customers.push_back(e.key);
  filter.cylinder = txtCilindro.Text();
  filter.asset = txtPatrimonio.Text();
  filter.exact = optExato.Value();
  {
    // The inner block limits the busy pointer's life to the query and the grid work; it is gone
    // before the count is shown.
    ui::BusyPointer busy;
    // Without this a second refresh would append its units to those of the first.
    rptDetail.Records().DeleteAll();
    for (db::Recordset rs = traced_units(conn(), filter); !rs.EOF_(); rs.MoveNext()) {
      ui::ReportRecord& r = rptDetail.Records().Add();
      // Adding every field in query order is what makes an item's index equal its column index;
      // show_texts() and selected() depend on it.
      for (int i = 0; i < rs.field_count(); ++i) r.AddItem(rs.Fields(i).Value());
      show_texts(r);
    }
    // Cleared first so that repeated refreshes do not add the customer group again.
    rptDetail.GroupsOrder().DeleteAll();
    rptDetail.GroupsOrder().Add(*rptDetail.Columns().Find(ktCliente));
    rptDetail.Populate();
    // Comes last in the block, when the grid already has its records and its default grouping.
    Cls_CodeJock().Load_Layout(*this, rptDetail, "");
  }
  show_count();
}

// Resets the filter controls only. The grid keeps the last result until the next refresh.
void frmExtin_Rastreabilidade::cmdLimpar_Click() {
  optParcial.SetValue(true);
  perCustomer.RemoveAll();
  txtCilindro.SetText("");
  txtPatrimonio.SetText("");
  drgAbertura.SetStartDate(std::nullopt);
  drgAbertura.SetEndDate(std::nullopt);
}

// Serves two modes: the search dialog, and a code typed by hand. In any other mode key and found
// are left untouched.
void frmExtin_Rastreabilidade::perCustomer_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Customer.ShowSearch(true);
    const std::vector<std::string>& chosen = search.Customer.Colecao_CustomerPkey();
    // A single choice becomes the control's own code and description; other counts go into its
    // list of entries instead.
    if (chosen.size() == 1) {
      key = vb::Trim(search.Customer.CustomerKey());
      const CustomerNames names = customer_names(conn(), key);
      perCustomer.SetCode(names.code);
      perCustomer.SetDescription(names.desc);
      found = !names.desc.empty();
      return;
    }
    // Several customers, or none: the list holds exactly those chosen.
    perCustomer.RemoveAll();
    for (const std::string& k : chosen) perCustomer.AddEntry(k, customer_names(conn(), k).alias);
    // True even when nothing was chosen, and key is not written: here the entries carry the
    // result.
    found = true;
    return;
  }
  if (mode != ui::kLookupCode) return;
  // With the width of 6 set in the constructor, a typed "123" becomes "000123".
  const std::string code =
      Voq_Proc::ZeroFill(vb::Trim(perCustomer.Code()), perCustomer.CodeWidth());
  perCustomer.SetCode(code);
  // The customer key is the session's company code followed by the filled code, so the same code
  // gives another key under another company.
  key = Session().CompanyCode + code;
  const std::string name = customer_names(conn(), key).desc;
  perCustomer.SetDescription(name);
  // A key without a description counts as not found, and the description shown has then been
  // emptied too.
  found = !name.empty();
}

// The outputs are written before the order key is tested, so after a false result they may be
// untouched or partly filled. Callers use them only on true.
bool frmExtin_Rastreabilidade::selected(std::string& oser_pkey, std::string& osrs_pkey,
                                        std::string& asset) {
  const ui::ReportRecord* r = selected_unit(rptDetail);
  if (r == nullptr) return false;
  oser_pkey = cell_text(*r, ktOserPkey);
  osrs_pkey = cell_text(*r, ktOsrsPkey);
  asset = cell_text(*r, ktPatrimonio);
  return !oser_pkey.empty();
}

// The product code's prefix decides which screen opens; a code that matches no prefix opens
// nothing. Upper-casing first makes the match ignore case.
void frmExtin_Rastreabilidade::cmdDet_Identificacao_Click() {
  std::string oser, unit, asset;
  if (!selected(oser, unit, asset)) return;
  const std::string code = vb::UCase(unit_product_code(conn(), unit));
  // rfind with position 0 is a "starts with" test: "EX0123" matches, "AEX0123" does not. Only this
  // screen also receives the asset number.
  if (code.rfind("EX0", 0) == 0) return open_extinguisher_identification(oser, asset);
  if (code.rfind("MG0", 0) == 0) return open_hose_identification(oser);
  // Every kind of gas cylinder the separation makes units of.
  for (const char* prefix : {"CILAL0", "CILAP0", "CILDV0"})
    if (code.rfind(prefix, 0) == 0) return open_cylinder_identification(oser);
}

void frmExtin_Rastreabilidade::cmdDet_OS_Click() {
  std::string oser, unit, asset;
  if (selected(oser, unit, asset)) open_service_order(oser, false);
}

void frmExtin_Rastreabilidade::cmdDet_OR_Click() {
  std::string oser, unit, asset;
  // The true flag is the sole difference from cmdDet_OS_Click and asks for the order's withdrawal
  // tab.
  if (selected(oser, unit, asset)) open_service_order(oser, true);
}

}  // namespace services::inspection
