/*
 * Loads one prescription by psPkeyReceita, lets the user complete it with codes that are looked
 * up, then saves and prints it. The pattern, season and agronomist boxes each keep two values: the
 * typed text and, in the Tag, the code confirmed by a lookup. Editing the text clears the Tag
 * through the Change handlers, and for these codes VerificaCampos and SalvaDados read only the
 * Tags, so an unconfirmed code is not saved. The key must be set before Form_Load runs. Printing
 * takes customer, city and quantity from the boxes on screen.
 */
#include "invoicing/screens/prescriptions/frmReceita.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "invoicing/prescriptions/Receitas.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace ps = prescriptions;
namespace {

void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
// Quotes text for a report formula and doubles inner quotes: D'Oeste becomes 'D''Oeste'. Without
// the doubling the literal would end at the apostrophe.
std::string literal(const std::string& text) { return "'" + vb::Replace(text, "'", "''") + "'"; }

}  // namespace

frmReceita::frmReceita() : ui::Form("frmReceita") {
  SetCaption("Receituário");
  SetKeyPreview(true);
  lay_out();
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdSair.Click = [this] { Unload(); };
  // Changing a code drops what was looked up for the old one, description and Tag alike. Setting
  // the text from code can fire these handlers too, so the other methods write the text first and
  // the Tag and captions afterwards.
  txtPadr_Code.Change = [this] { LimpaCampoPadrao(); };
  txtEpoca_Code.Change = [this] {
    panEpoca_Desc.SetCaption("");
    txtEpoca_Code.SetTag("");
  };
  txtResp_Code.Change = [this] {
    panResp_Desc.SetCaption("");
    txtResp_Code.SetTag("");
  };
  txtQuantidade.LostFocus = [this] { txtQuantidade_LostFocus(); };
}

void frmReceita::lay_out() {
  txtResp_Code.SetMaxLength(3);
  txtPadr_Code.SetMaxLength(5);
  txtEpoca_Code.SetMaxLength(5);
  txtArea.SetMaxLength(30);
  txtAplicacao.SetMaxLength(12);
  txtQuantidade.SetMaxLength(14);
  txtCliente.SetMaxLength(60);
  txtMunicipio.SetMaxLength(40);
  txtObs.SetMultiLine(true);
  dtpDate.SetEnabled(false);
  ui::Placement form(*this);
  form.wide(fraCabecalho)
      .wide(fraProduto)
      .wide(fraAplicacao)
      .buttons({cmdPrint, cmdSalvar, cmdSair});
  ui::Placement head(fraCabecalho);
  head.row().field("Data", dtpDate).field("Nota Fiscal", panNF_Desc);
  head.row().field("Responsável", txtResp_Code).field(panResp_Desc).field(Label1);
  head.row().field("Nº ART", panART).field("Sequência", panSeq).field("Receita", panReceita);
  head.field("Produtor", txtCliente).field("Município", txtMunicipio);
  ui::Placement product(fraProduto);
  product.row().field("Padrão", txtPadr_Code).field("Produto", panProd_Desc);
  product.row().field("Cultura", panCult).field("Diagnóstico", panDiag);
  product.row().field("Intervalo  Aplic.", panIntervalo).field("Concentração", panConcentracao);
  product.row().field("Grupo Químico", panGrupoQuimico).field("Taxologia", panTaxologia);
  product.field("Formulação", panFormulacao);
  ui::Placement use(fraAplicacao);
  use.row().field("Dosagem", panDosagem).field("Area", txtArea).field("Aplicação", txtAplicacao);
  use.row().field("Época Aplicação", txtEpoca_Code).field(panEpoca_Desc);
  use.row()
      .field("Quantidade", txtQuantidade)
      .field("Unidade", panUnidade)
      .field("Modo Aplicação", panModoAplicacao);
  use.row()
      .field("Avental", panAvental)
      .field("Bota", panBota)
      .field("Chapéu", panChapeu)
      .field("Luva", panLuva);
  use.row().field("Macacão", panMacacao).field("Máscara", panMascara).field("Óculos", panOculos);
  use.field("Observação", txtObs);
}

// CarregaInformacoes fills the screen; the second read of the same record only decides on the
// print button, which stays off until an agronomist is stored.
void frmReceita::Form_Load() {
  Voq_Proc::CenterForm(*this);
  CarregaInformacoes(psPkeyReceita);
  const std::optional<ps::Prescription> p = ps::load(psPkeyReceita);
  cmdPrint.SetEnabled(p && !p->agronomist.empty());
}

void frmReceita::CarregaInformacoes(const std::string& sPkeyReceita) {
  const std::optional<ps::Prescription> p = ps::load(sPkeyReceita);
  if (!p) return;
  // An ART number marks a prescription already completed, so the inputs a save would write are
  // disabled along with the save button. Customer, city and quantity are not in this list; they
  // are locked one by one below when the record supplies them.
  if (!p->art.empty()) {
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&txtResp_Code, &txtPadr_Code, &txtArea, &txtAplicacao,
                                             &txtEpoca_Code, &txtObs, &cmdSalvar})
      c->SetEnabled(false);
  }
  if (p->registered) dtpDate.SetValue(p->registered);
  panNF_Desc.SetCaption(p->invoice_number);
  txtResp_Code.SetText(p->agronomist);
  txtResp_Code.SetTag(p->agronomist);
  panResp_Desc.SetCaption(p->agronomist_name);
  panSeq.SetCaption(p->agronomist_sequence);
  panART.SetCaption(p->art);
  panReceita.SetCaption(p->sequence);
  panProd_Desc.SetCaption(p->product_desc);
  panProd_Desc.SetTag(p->product);
  txtCliente.SetText(p->customer_desc);
  txtCliente.SetLocked(!p->customer_desc.empty());
  txtMunicipio.SetText(p->billing_city);
  txtMunicipio.SetLocked(!p->billing_city.empty());
  // The text goes in before the Tag, as the Change handler would clear a Tag set earlier.
  // CarregaDadosPadrao comes last because the same handler also blanks the four captions it fills.
  if (!p->pattern.empty()) {
    txtPadr_Code.SetText(p->pattern);
    txtPadr_Code.SetTag(p->pattern);
    CarregaDadosPadrao(p->pattern, p->product);
  }
  txtArea.SetText(p->area);
  txtAplicacao.SetText(p->application);
  if (!p->season.empty()) {
    txtEpoca_Code.SetText(p->season);
    txtEpoca_Code.SetTag(p->season);
    panEpoca_Desc.SetCaption(p->season_desc);
  }
  // The lock tests whether a quantity exists, not its size: a stored 0 is shown and locked, while
  // a missing one leaves the box empty and open for typing.
  txtQuantidade.SetText(p->item_quantity ? vb::Format(*p->item_quantity, "Standard") : "");
  txtQuantidade.SetLocked(p->item_quantity.has_value());
  txtObs.SetText(p->memo);
  CarregaDadosProduto(p->product);
}

// Looks the pattern up by pattern and product together; when there is no match it returns false
// and leaves the captions untouched. Setting the Tag is left to the caller.
bool frmReceita::CarregaDadosPadrao(const std::string& sPkeyPadr, const std::string& sPkeyProd) {
  const std::optional<ps::Pattern> pattern = ps::pattern_of(sPkeyPadr, sPkeyProd);
  if (!pattern) return false;
  panCult.SetCaption(pattern->crop);
  panDiag.SetCaption(pattern->diagnosis);
  panIntervalo.SetCaption(pattern->interval);
  panDosagem.SetCaption(pattern->dosage);
  return true;
}

void frmReceita::LimpaCampoPadrao() {
  for (ui::Panel* p : {&panCult, &panDiag, &panIntervalo, &panDosagem}) p->SetCaption("");
  txtPadr_Code.SetTag("");
}

void frmReceita::CarregaDadosProduto(const std::string& sPkeyProd) {
  const std::optional<ps::ProductData> d = ps::product_data(sPkeyProd);
  if (!d) return;
  panConcentracao.SetCaption(d->concentration);
  panTaxologia.SetCaption(d->toxic_class);
  panFormulacao.SetCaption(d->formulation);
  panGrupoQuimico.SetCaption(d->chemical_group);
  panModoAplicacao.SetCaption(d->application_mode);
  panUnidade.SetCaption(d->unit);
  // The order must match the seven flags of the product data, since only the index ties a flag to
  // its panel: equipment[1] set shows "SIM" for Bota.
  ui::Panel* equipment[7] = {&panAvental, &panBota,    &panChapeu, &panLuva,
                             &panMacacao, &panMascara, &panOculos};
  for (int i = 0; i < 7; ++i) equipment[i]->SetCaption(d->equipment[i] ? "SIM" : "NÃO");
}

// Shows the numbers that art_preview returns and stores nothing itself. Without an ART number the
// prescription sequence is left blank, while the agronomist's own sequence is still shown.
void frmReceita::CarregaDadosART(const std::string& code) {
  const ps::ArtPreview preview = ps::art_preview(code);
  panART.SetCaption(preview.art);
  panReceita.SetCaption(preview.art.empty() ? "" : std::to_string(preview.sequence));
  panSeq.SetCaption(std::to_string(preview.agronomist_sequence));
}

bool frmReceita::VerificaCampos() {
  std::string missing;
  const std::string application = vb::Trim(txtAplicacao.Text());
  // The application is optional but must be numeric when given: empty passes, "abc" is reported.
  if (!application.empty() && !Voq_Proc::IsNumber(db::Value(application)))
    missing += "- Aplicação\r\n";
  if (vb::Trim(txtArea.Text()).empty()) missing += "- Área de Aplicação\r\n";
  // The Tags are tested, not the texts. A code typed but never confirmed with Enter has an empty
  // Tag and is reported, although its box looks filled.
  if (vb::Trim(txtResp_Code.Tag()).empty()) missing += "- Responsável\r\n";
  if (vb::Trim(txtPadr_Code.Tag()).empty()) missing += "- Padrão\r\n";
  if (vb::Trim(txtEpoca_Code.Tag()).empty()) missing += "- Época\r\n";
  if (missing.empty()) return true;
  ui::MsgBox("Preencha corretamente os campos: \r" + missing, ui::vbInformation, "Receituário");
  return false;
}

// Relies on VerificaCampos having run: the codes and the application text are passed on here
// without another check.
bool frmReceita::SalvaDados(const std::string& key) {
  ps::Completion c;
  c.pattern = txtPadr_Code.Tag();
  c.agronomist = txtResp_Code.Tag();
  c.area = txtArea.Text();
  const std::string application = vb::Trim(txtAplicacao.Text());
  c.application = application.empty() ? "" : Marn_Generic::SqlNumber(db::Value(application), 4);
  c.season = txtEpoca_Code.Tag();
  c.memo = txtObs.Text();
  return ps::Receitas::Salvar(key, c, Name() + ".SalvaDados()");
}

// The short-circuit matters: SalvaDados runs only after the fields pass, and printing is enabled
// only after the save reports success.
void frmReceita::cmdSalvar_Click() {
  if (!VerificaCampos() || !SalvaDados(psPkeyReceita)) return;
  cmdPrint.SetEnabled(true);
  ui::MsgBox("Receita salva com sucesso!", ui::vbInformation, "Receituário");
}

// Customer, city and quantity are required here and not on saving, because they go from the screen
// to the report and are not part of the Completion that is stored.
void frmReceita::cmdPrint_Click() {
  const char* kNoInvoice = "A Receita não possui Nota Fiscal atrelada, portanto é necessário ";
  if (vb::Trim(txtCliente.Text()).empty()) {
    exclaim(std::string(kNoInvoice) +
            "digitar o nome do Cliente para o qual a receita será emitida.");
    return;
  }
  if (vb::Trim(txtMunicipio.Text()).empty()) {
    exclaim(std::string(kNoInvoice) +
            "digitar o Município do Cliente para o qual a receita será emitida.");
    return;
  }
  if (vb::Trim(txtQuantidade.Text()).empty()) {
    exclaim(std::string(kNoInvoice) +
            "digitar uma Quantidade do Produto para o qual a receita será emitida.");
    return;
  }
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  try {
    Cls_Crystal report;
    report.WindowTitle(Caption() + " - PREVIEW");
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.Report_Filename("Receitas.rpt");
    report.SelectionFormula("{Receitas.rece_pkey}=" + literal(psPkeyReceita));
    report.AddFormula("fiou_cust_desc", literal(vb::Trim(txtCliente.Text())));
    report.AddFormula("fiou_cust_city", literal(vb::Trim(txtMunicipio.Text())));
    report.AddFormula("fiot_qty",
                      Marn_Generic::SqlNumber(db::Value(vb::Trim(txtQuantidade.Text())), 2));
    report.ShowReport(false, false, false);
    // Marking comes after ShowReport, so a report that throws leaves the prescription unmarked.
    // The catch ends the busy state before the error is handled.
    ps::mark_printed(psPkeyReceita);
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, true, Name() + ".cmdPrint_Click()");
    return;
  }
  Marn_Generic::EndWork();
}

// Empty text is accepted while moving between fields; cmdPrint_Click is where it is refused. Text
// that is not a number brings the focus back.
void frmReceita::txtQuantidade_LostFocus() {
  const std::string q = vb::Trim(txtQuantidade.Text());
  if (q.empty() || Voq_Proc::IsNumber(db::Value(q))) return;
  exclaim("A quantidade digitada não é válida!");
  Voq_Proc::SafeSetFocus(&txtQuantidade);
}

// Pads the typed code, so 12 becomes 00012, and confirms it against the product key kept in the
// Tag of panProd_Desc. When there is no match the old pattern data and the Tag are cleared and the
// focus stays on the box.
void frmReceita::enter_pattern() {
  if (vb::Trim(txtPadr_Code.Text()).empty()) return;
  const std::string code = Voq_Proc::ZeroFill(vb::Trim(txtPadr_Code.Text()), 5);
  txtPadr_Code.SetText(code);
  if (CarregaDadosPadrao(code, panProd_Desc.Tag())) {
    txtPadr_Code.SetTag(code);
  } else {
    LimpaCampoPadrao();
    Voq_Proc::SafeSetFocus(&txtPadr_Code);
  }
}

// An empty description from season_desc counts as not found; the Tag is then not set and the focus
// returns to the box.
void frmReceita::enter_season() {
  if (vb::Trim(txtEpoca_Code.Text()).empty()) return;
  const std::string code = Voq_Proc::ZeroFill(vb::Trim(txtEpoca_Code.Text()), 5);
  txtEpoca_Code.SetText(code);
  panEpoca_Desc.SetCaption(ps::season_desc(code));
  if (!panEpoca_Desc.Caption().empty()) {
    txtEpoca_Code.SetTag(code);
  } else {
    Voq_Proc::SafeSetFocus(&txtEpoca_Code);
  }
}

// These codes have three digits, so 7 becomes 007. An empty name counts as not found, and the Tag
// is then not set.
void frmReceita::enter_agronomist() {
  if (vb::Trim(txtResp_Code.Text()).empty()) return;
  const std::string code = Voq_Proc::ZeroFill(vb::Trim(txtResp_Code.Text()), 3);
  txtResp_Code.SetText(code);
  panResp_Desc.SetCaption(ps::agronomist_name(code));
  CarregaDadosART(code);
  if (!panResp_Desc.Caption().empty()) {
    txtResp_Code.SetTag(code);
  } else {
    Voq_Proc::SafeSetFocus(&txtResp_Code);
  }
}

// A locked box holds the name from the record, so a search may not replace it. Otherwise the city
// follows the chosen customer.
void frmReceita::search_customer() {
  if (txtCliente.Locked()) return;
  Cls_Search search;
  if (!search.Customer.ShowSearch(false) || search.Customer.CustomerKey().empty()) return;
  const std::optional<ps::NamedKey> c = ps::customer_by_key(search.Customer.CustomerKey());
  if (!c) return;
  txtCliente.SetText(c->desc);
  txtMunicipio.SetText(ps::customer_city(c->key));
}

// The search covers the padroes table without a filter on the product, so the chosen key still has
// to be confirmed against the product before it reaches the Tag.
void frmReceita::search_pattern() {
  Cls_Search_Generic search;
  search.Table = "padroes";
  search.SearchField = "padr_apli";
  search.ReturnField = "padr_pkey";
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
  txtPadr_Code.SetText(search.GenericPkey());
  if (CarregaDadosPadrao(search.GenericPkey(), panProd_Desc.Tag())) {
    txtPadr_Code.SetTag(search.GenericPkey());
  } else {
    LimpaCampoPadrao();
    Voq_Proc::SafeSetFocus(&txtPadr_Code);
  }
}

void frmReceita::search_season() {
  Cls_Search_Generic search;
  search.Table = "epocas";
  search.SearchField = "epoc_desc";
  search.ReturnField = "epoc_pkey";
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
  txtEpoca_Code.SetText(search.GenericPkey());
  panEpoca_Desc.SetCaption(ps::season_desc(search.GenericPkey()));
  if (!panEpoca_Desc.Caption().empty()) {
    txtEpoca_Code.SetTag(search.GenericPkey());
  } else {
    Voq_Proc::SafeSetFocus(&txtEpoca_Code);
  }
}

// The join and the WHERE clause offer only agronomists with ART numbers left: out of 50 numbers,
// one who has used 49 is listed and one who has used 50 is not.
void frmReceita::search_agronomist() {
  Cls_Search_Generic search;
  search.Table = "responsaveis INNER JOIN numeracao_art ON nure_resp_fkey = resp_pkey";
  search.SearchField = "resp_desc";
  search.ReturnField = "resp_pkey";
  search.WHEREClause = "nure__qty_use < nure_qty";
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
  txtResp_Code.SetText(search.GenericPkey());
  panResp_Desc.SetCaption(ps::agronomist_name(search.GenericPkey()));
  CarregaDadosART(search.GenericPkey());
  if (!panResp_Desc.Caption().empty()) txtResp_Code.SetTag(search.GenericPkey());
}

void frmReceita::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyReturn) {
    // Zeroing the key code marks the key as handled, so the focused control does not act on it as
    // well.
    KeyCode = 0;
    if (active == &txtPadr_Code) {
      enter_pattern();
    } else if (active == &txtEpoca_Code) {
      enter_season();
    } else if (active == &txtResp_Code) {
      // In the code boxes Enter only runs the lookup, with no move to the next control. The memo
      // is left out of the move below too, so Enter there keeps the focus in it.
      enter_agronomist();
    } else if (active != &txtObs) {
      Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext, true);
    }
  } else if (KeyCode == ui::vbKeyF3) {
    if (active == &txtCliente) search_customer();
    if (active == &txtPadr_Code) search_pattern();
    if (active == &txtEpoca_Code) search_season();
    if (active == &txtResp_Code) search_agronomist();
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusPrevious);
  }
}

}  // namespace invoicing
