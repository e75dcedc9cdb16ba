/*
 * Shows one inbound fiscal document for audit, works out and validates its tax credits, and saves
 * the user's corrections. Form_Load must come before VoqLoad, because it builds the grid columns
 * and combo entries that loading fills. From then on the cells of rptImpostos are the working
 * data: edits, recalculation, validation, totals and the save read and write them directly.
 * Warnings are kept apart, in messages_ by row position and in colAvisos_Nota for the document, so
 * the order of the rows must not change between a validation and the display of its results.
 */
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"

#include <tuple>
#include <unordered_map>

#include "core/data/marn_generic_error.h"
#include "core/forms/brazilian_states.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "purchasing/inbound/audit/audit_validation.h"
#include "purchasing/screens/inbound/audit/audit_cells.h"
#include "purchasing/screens/inbound/audit/audit_recalculation.h"
#include "security/rights/record_rights.h"

namespace purchasing::audit {

namespace {

// A column's heading, width and alignment. The width is in relative units, multiplied by
// kWidthUnit when the grid is built: 5 becomes 45 pixels.
struct ColumnDef {
  const char* caption;
  int width;
  int align;
};
constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

// Columns 0 to 27, shown (the tax groups one tab at a time); 28 to 33 carry data only.
constexpr ColumnDef kShown[] = {
    {"S", 2, C},
    {"Validação", 5, L},
    {"Movimento", 13, L},
    {"CFOP", 4, C},
    {"Código", 8, L},
    {"Descrição", 15, L},
    {"NCM", 5, C},
    {"UN", 3, C},
    {"Qtde", 5, R},
    {"Unitário", 5, R},
    {"Total", 7, R},
    {"Orig", 3, C},
    {"CST", 4, C},
    {"Base de Cálculo ICMS", 9, R},
    {"Alíquota ICMS", 5, R},
    {"Crédito ICMS", 7, R},
    {"CST", 4, C},
    {"Base de Cálculo IPI", 9, R},
    {"Alíquota IPI", 5, R},
    {"Crédito IPI", 10, R},
    {"CST", 4, C},
    {"Base de Cálculo PIS", 9, R},
    {"Alíquota PIS", 5, R},
    {"Crédito PIS", 10, R},
    {"CST", 4, C},
    {"Base de Cálculo COFINS", 9, R},
    {"Alíquota COFINS", 5, R},
    {"Crédito COFINS", 10, R},
};
// build_grid reads kShown by column number up to kFiitPkey. A column added to one side only would
// shift the headings or read past the table, so it stops the build here.
static_assert(std::size(kShown) == kFiitPkey);

constexpr ui::Color kEditableShade = ui::RGB(224, 224, 224);

// Pixels per unit of the relative widths.
constexpr int kWidthUnit = 9;

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

}  // namespace

frm_Fiscal_Document_In_SPED::frm_Fiscal_Document_In_SPED()
    : ui::Form("frm_Fiscal_Document_In_SPED") {
  SetCaption("SPED - Livro Fiscal de Entrada - Auditoria Fiscal");
  int tab = 0;
  for (const char* caption : {"Tributos", "Outras Informações da Nota", "Dados do Emitente",
                              "Informações Complementares"})
    tabControl_Nota.SetTabCaption(tab++, caption);
  tab = 0;
  // The order of these captions fixes the tab numbers: 0 ICMS, 1 IPI, 2 PIS, 3 COFINS.
  // cmdRecalcular_Click picks the tax by them and Exibe_Colunas_Imposto compares them with
  // tax_tab_of.
  for (const char* caption :
       {"Crédito de ICMS ", "Crédito de IPI ", "Crédito de PIS ", "Crédito de COFINS"})
    tabImpostos.SetTabCaption(tab++, caption);
  // The event's own argument is ignored; the tab now in front is read from the control.
  tabImpostos.TabClick = [this](int) { Exibe_Colunas_Imposto(tabImpostos.Tab()); };
  txtSerie.SetMaxLength(5);
  txtAliquota_Simples.SetMaxLength(8);
  txtNFE_Chave_Acesso.SetMaxLength(44);
  txtNFE_Protocolo.SetMaxLength(20);
  txtMemo.SetMultiLine(true);
  // The emitter's address and documents are for reading only: show_emitter fills them, and
  // cmdSalvar_Click does not put them in the save.
  for (ui::TextBox* t : {&txtEndereco, &txtNumero, &txtComplemento, &txtBairro, &txtCidade, &txtCEP,
                         &txtPais, &txtDocu_01, &txtDocu_02, &txtDocu_03, &txtSuframa})
    t->SetLocked(true);
  txtEndereco.SetMaxLength(60);
  txtCidade.SetMaxLength(40);
  txtComplemento.SetMaxLength(40);
  txtBairro.SetMaxLength(40);
  txtNumero.SetMaxLength(10);
  txtCEP.SetMaxLength(10);
  txtPais.SetMaxLength(30);
  for (ui::TextBox* t : {&txtDocu_01, &txtDocu_02, &txtDocu_03, &txtSuframa}) t->SetMaxLength(20);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdRecalcular.Click = [this] { cmdRecalcular_Click(); };
  cmdAplicarSimples.Click = [this] { cmdAplicarSimples_Click(); };
  cboOptanteSimples.Click = [this] { cboOptanteSimples_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  // value and cancel are references, so the handler can replace what was typed or refuse it. The
  // column is passed by its item index, which is the number the column constants use, not by its
  // place on screen.
  rptImpostos.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                     ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptImpostos_ValueChanging(item, column.ItemIndex(), value, cancel);
  };

  ui::Placement form(*this);
  form.row()
      .field("Tipo Emitente", panTipoEmitente)
      .field("Emitente", panEmitente)
      .field(cmdDetalhes)
      .field(cmdAlterarEmitente)
      .row()
      .field("Nº:", panNumero)
      .field("Série:", txtSerie)
      .field("Espécie/Modelo do Documento:", cboModelo);
  form.wide(tabControl_Nota);
  ui::Placement taxes(tabControl_Nota, 0);
  taxes.buttons({cmdRecalcular, cmdAlterar, cmdDet_Produto});
  taxes.wide(tabImpostos);
  ui::Placement(tabImpostos, 0)
      .row()
      .field("Emitente Optante do Simples Nacional:", cboOptanteSimples)
      .field("Alíquota do Crédito  de ICMS Transferido pelo Simples:", txtAliquota_Simples)
      .field(lblPercent)
      .field(cmdAplicarSimples);
  taxes.wide(rptImpostos);
  ui::Placement(tabControl_Nota, 1).wide(fraReferenciada).wide(fraNFE);
  ui::Placement(fraReferenciada)
      .wide(rptNota_Referenciada)
      .buttons({cmdRef_Procurar, cmdRef_Limpar});
  cmdRef_Procurar.Click = [this] { cmdRef_Procurar_Click(); };
  cmdRef_Limpar.Click = [this] { cmdRef_Limpar_Click(); };
  ui::Placement(fraNFE)
      .field("Chave de Acesso:", txtNFE_Chave_Acesso)
      .field("Protocolo:", txtNFE_Protocolo)
      .field("Arquivo XML:", panNFE_XML_File)
      .buttons({cmdNFE_ImportXML});
  ui::Placement emitter(tabControl_Nota, 2);
  emitter.wide(fraEndereco);
  ui::Placement(fraEndereco)
      .row()
      .field("Endereço:", txtEndereco)
      .field("Nº:", txtNumero)
      .row()
      .field("Complemento:", txtComplemento)
      .field("Bairro:", txtBairro)
      .row()
      .field("Cidade:", txtCidade)
      .field("UF:", cboUF)
      .row()
      .field("CEP:", txtCEP)
      .field("País:", txtPais);
  emitter.row().field(fraDocumentos).field(fraPessoa);
  ui::Placement(fraDocumentos)
      .row()
      .field("CNPJ / CPF:", txtDocu_01)
      .field("IE / RG:", txtDocu_02)
      .row()
      .field("IM:", txtDocu_03)
      .field("SUFRAMA:", txtSuframa);
  ui::Placement(fraPessoa).field(optPessoa_Fisica).field(optPessoa_Juridica);
  emitter.buttons({cmdDetalhesEmitente});
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdAlterarEmitente.Click = [this] { cmdAlterarEmitente_Click(); };
  cmdDet_Produto.Click = [this] { cmdDet_Produto_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdDetalhesEmitente.Click = [this] { cmdDetalhes_Click(); };
  cmdNFE_ImportXML.Click = [this] { cmdNFE_ImportXML_Click(); };
  ui::Placement info(tabControl_Nota, 3);
  info.wide(fraMemo).wide(fraC110);
  ui::Placement(fraMemo).wide(txtMemo);
  ui::Placement(fraC110)
      .wide(rptC110)
      .field("Código do Registro 0450:", per0450)
      .field("Descrição Complementar do Código de Referência:", txtC110_Complemento)
      .buttons({cmdAdicionar_C110, cmdRemover_C110});
  per0450.Search = [this](std::string& key, bool& found, int mode) {
    per0450_Search(key, found, mode);
  };
  cmdAdicionar_C110.Click = [this] { cmdAdicionar_C110_Click(); };
  cmdRemover_C110.Click = [this] { cmdRemover_C110_Click(); };
  txtC110_Complemento.SetMaxLength(255);
  txtC110_Complemento.KeyPress = [this](int& key) {
    if (key == 13) {
      // Enter adds the code as the button does; clearing the key keeps the text box from handling
      // it as well.
      key = 0;
      cmdAdicionar_C110_Click();
    }
  };
  form.wide(fraValidacao);
  ui::Placement(fraValidacao).wide(rptValidacao);
  form.row().field(cmdValidar).field(chkValidada);
  form.buttons({cmdSalvar, cmdCancelar});
  cmdValidar.Click = [this] { cmdValidar_Click(); };
  chkValidada.Click = [this] { chkValidada_Click(); };
  rptImpostos.SelectionChanged = [this] {
    // Loading and totalling can move the selection while messages_ does not yet match the rows, so
    // the warnings are not redrawn during either.
    if (!bCarregando && !bTotalizando) Exibe_Validacao();
  };
}

void frm_Fiscal_Document_In_SPED::Form_Load() {
  Voq_Proc::CenterForm(*this);
  bTotalizando = false;
  colAvisos_Nota.clear();
  cboUF.Clear();
  // The blank entry must stay at index 0: show_emitter selects it when the emitter's state is
  // empty or not in the list, and starts its search at 1.
  cboUF.AddItem("");
  for (const std::string& e : core::BrazilianStateEntries(core::Abroad::Offered)) cboUF.AddItem(e);
  cboUF.SetListIndex(-1);
  cboModelo.Clear();
  for (const ModelEntry& m : read_models())
    ui::add_keyed(cboModelo, m.key + " - " + m.desc + " [" + m.sigla + "]", m.key);
  cboModelo.SetListIndex(-1);
  cboOptanteSimples.Clear();
  // "SIM" has to be index 0 and "NÃO" index 1, since show_head selects them by number while the
  // other methods compare the text.
  cboOptanteSimples.AddItem("SIM");
  cboOptanteSimples.AddItem("NÃO");
  cboOptanteSimples.SetListIndex(-1);
  core::set_main_watermark(rptImpostos);
  // messages_ is matched to the rows by position, so sorting by a column would put warnings on the
  // wrong items.
  rptImpostos.SetAllowColumnSort(false);
  // The columns must exist before Exibe_Colunas_Imposto can hide those of the other taxes.
  build_grid();
  Exibe_Colunas_Imposto(tabImpostos.Tab());
  Monta_Grid_C110();
  Monta_Grid_Validacao();
}

void frm_Fiscal_Document_In_SPED::build_grid() {
  rptImpostos.Records().DeleteAll();
  rptImpostos.Columns().DeleteAll();
  // The column's number is also the index of its cell in a record, so columns are added for the
  // data-only cells as well, with no width and hidden.
  for (int c = 0; c < kAuditColumns; ++c) {
    if (c < kFiitPkey) {
      const ColumnDef& d = kShown[c];
      ui::ReportColumn& column = rptImpostos.Columns().Add(c, d.caption, d.width * kWidthUnit);
      column.SetAlignment(d.align);
      column.SetHeaderAlignment(d.align);
      column.SetEditable(is_editable_column(c));
    } else {
      ui::ReportColumn& column =
          rptImpostos.Columns().Add(c, c == kFiitPkey ? "Fiit_Pkey" : "", 0, false);
      column.SetVisible(false);
      column.SetEditable(false);
    }
  }
  rptImpostos.SetAllowEdit(true);
  rptImpostos.SetShowFooterRows(true);
}

// Adds one item as a grid row. VoqLoad calls it while the items are still arriving, so the row
// stands in order of arrival until show_head reorders the records. The text cache is shared by the
// rows of one load.
void frm_Fiscal_Document_In_SPED::add_item_row(const AuditItem& item, vb::FormatCache& texts) {
  ui::ReportRecord& record = rptImpostos.Records().Add();
  append_item(record, item, texts);
  record.Item(kMark).SetHasCheckbox(true);
  record.Item(kMark).SetChecked(false);
  // Starts at 1 to leave out the tick box column. The shade marks the cells the user may type in,
  // by the same test build_grid uses to make a column editable.
  for (int c = 1; c < kAuditColumns; ++c) {
    if (is_editable_column(c)) record.Item(c).SetBackColor(kEditableShade);
  }
}

void frm_Fiscal_Document_In_SPED::VoqLoad(const std::string& fiin_pkey) {
  ui::BusyPointer busy;
  bCarregando = true;
  sFiin_Pkey = fiin_pkey;
  // Both belong to the document shown before. Left in place, its NCM changes would be sent with
  // the save of this one.
  ncm_changes_.clear();
  fingerprint_.clear();
  // The document, its items, the validation's tables, its C110 codes and its references in
  // one round trip; the old rows go while the server starts. Each row is filled rounded and
  // formatted as it arrives, while the server reads the next ones; the rows are then put in
  // the order of their keys.
  const db::Value key(fiin_pkey);
  ValidationFacts facts;
  std::vector<LinkedInfo> linked;
  std::vector<ReferenceRow> references;
  // These readers fill facts, linked and references through references while read_head_and_items
  // runs, so the three must be declared before it and outlive it.
  const db::Connection::Rows more[] = {validation_tables_rows(facts), linked_info_rows(key, linked),
                                       references_rows(key, references)};
  vb::FormatCache texts;
  std::optional<AuditDocument> document;
  try {
    document = read_head_and_items(
        fiin_pkey, [&](const AuditItem& item) { add_item_row(item, texts); }, more,
        [this] {
          rptImpostos.Records().DeleteAll();
          messages_.clear();
          colAvisos_Nota.clear();
        });
  } catch (...) {
    // A read that failed part way shows no rows rather than some of them.
    rptImpostos.Records().DeleteAll();
    throw;
  }
  // The key matched no document: the grid stays empty, and the steps below run on zero rows.
  if (!document) rptImpostos.Records().DeleteAll();
  const AuditHeader* header = document ? &document->header : nullptr;
  // A document not yet validated opens with its credits worked out from the movement types;
  // a validated one keeps the credits its audit stored.
  const bool validated = header && header->validado;
  std::vector<RowInput> rows;
  // show_head comes first because it puts the records in their final order. The rows of a
  // validated document can be collected right after it, since their credits will not change; those
  // of an unvalidated one must wait for the recalculation below.
  const auto show = [&] {
    if (document) show_head(*document);
    Exibe_Colunas_Imposto(tabImpostos.Tab());
    if (validated) {
      Calcula_Totais();
      rows = row_inputs();
    }
  };
  // The items' registered CFOPs are looked up while the screen shows what it read.
  if (document)
    add_loaded_facts(facts, *document, show);
  else
    show();
  // Works out the four taxes. It needs the emitter's state and the Simples choice that show_head
  // has put in place, so it cannot move above the display step.
  if (!validated) Recalcular_Tributos(true, true, true, true);
  chkValidada.SetValue(validated ? ui::vbChecked : ui::vbUnchecked);
  // Called before validate, while both warning lists are still empty from the read. A document
  // stored as validated therefore gets its green mark without the question about untreated
  // warnings.
  chkValidada_Click();
  if (!validated) {
    Calcula_Totais();
    rows = row_inputs();
  }
  // Passing the loaded document lets validate use the emitter data already read instead of asking
  // for it again.
  validate(document ? &*document : nullptr, facts, rows);
  Carrega_C110(linked);
  show_references(references);
  bCarregando = false;
}

// Fills the fields from the document read, then puts the grid rows in order. It has to run while
// bCarregando is set, since selecting combo entries here can set off their Click handlers.
void frm_Fiscal_Document_In_SPED::show_head(const AuditDocument& document) {
  const AuditHeader& h = document.header;
  sCust_Pkey = h.cust_pkey;
  sDist_Pkey = h.dist_pkey;
  // A customer key decides the kind of emitter; without one the document is shown as coming from a
  // supplier.
  if (!sCust_Pkey.empty()) {
    panTipoEmitente.SetCaption("Cliente");
    panEmitente.SetCaption(h.cust_desc);
  } else {
    panTipoEmitente.SetCaption("Fornecedor");
    panEmitente.SetCaption(h.dist_desc);
  }
  show_emitter(document.emitter);
  panNumero.SetCaption(h.numero);
  txtSerie.SetText(h.serie);
  if (const int model = ui::find_key(cboModelo, h.fimo_fkey); model >= 0)
    cboModelo.SetListIndex(model);
  dValor_Nota = cut_to_cents(db::Value(h.valu));
  if (h.simples_nacional) {
    cboOptanteSimples.SetListIndex(0);
    txtAliquota_Simples.SetText(format_rate(document.first_icms_rate));
  } else {
    // bCarregando keeps the Click of this choice from applying a zero rate to the rows just
    // loaded.
    cboOptanteSimples.SetListIndex(1);
    txtAliquota_Simples.SetText(format_rate(0));
  }
  txtMemo.SetText(h.memo);
  txtNFE_Chave_Acesso.SetText(h.chave_acesso);
  txtNFE_Protocolo.SetText(h.protocolo);
  panNFE_XML_File.SetCaption(h.xml_filename);
  // The access key can be typed only when the document has no XML file.
  txtNFE_Chave_Acesso.SetLocked(!h.xml_filename.empty());
  // The rows were added as they arrived. Whatever is collected by position, such as row_inputs,
  // must be taken after this.
  rptImpostos.Records().Reorder(document.order);
  // Kept for cmdSalvar_Click, which returns it with the save; save_audit can answer Changed.
  fingerprint_ = h.fingerprint;
}

void frm_Fiscal_Document_In_SPED::Monta_Grid_Validacao() {
  // Rows and columns are built anew on each call, because Exibe_Validacao uses this to empty the
  // list before filling it.
  rptValidacao.Records().DeleteAll();
  rptValidacao.Columns().DeleteAll();
  rptValidacao.SetAllowEdit(false);
  ui::ReportColumn& where = rptValidacao.Columns().Add(0, "Onde?", 10 * kWidthUnit);
  where.SetAlignment(ui::vbCenter);
  where.SetHeaderAlignment(ui::vbCenter);
  rptValidacao.Columns().Add(1, "Validação", 90 * kWidthUnit);
  rptValidacao.Populate();
}

void frm_Fiscal_Document_In_SPED::Validar_Nota() {
  // Outside loading, the facts are read again and the emitter's document is looked up by its keys,
  // so the check uses what is stored now together with what is on screen.
  validate(nullptr, read_validation_facts(sFiin_Pkey), row_inputs());
}

// Takes the validation's input from the cells, one entry for each record in grid order. validate
// relies on entry r belonging to record r.
std::vector<RowInput> frm_Fiscal_Document_In_SPED::row_inputs() {
  ui::ReportRecords& records = rptImpostos.Records();
  std::vector<RowInput> rows;
  rows.reserve(static_cast<std::size_t>(records.Count()));
  for (int r = 0; r < records.Count(); ++r) rows.push_back(row_input(records.Record(r)));
  return rows;
}

void frm_Fiscal_Document_In_SPED::validate(const AuditDocument* loaded,
                                           const ValidationFacts& facts,
                                           const std::vector<RowInput>& rows) {
  // The trimmed key is written back to the field, so the text that is validated is also the text
  // that the save sends.
  txtNFE_Chave_Acesso.SetText(vb::Trim(txtNFE_Chave_Acesso.Text()));
  HeaderInput header;
  header.serie = txtSerie.Text();
  header.model = ui::selected_key(cboModelo);
  header.access_key = txtNFE_Chave_Acesso.Text();
  header.number = panNumero.Caption();
  header.emitter_doc =
      loaded != nullptr ? loaded->emitter_doc : emitter_document(sCust_Pkey, sDist_Pkey);
  // Only a pointer is kept, so the loaded document must live until this method ends. Without one,
  // header.place stays as HeaderInput sets it.
  if (loaded != nullptr) header.place = &loaded->place;
  header.country = txtPais.Text();
  header.city = txtCidade.Text();
  header.state = cboUF.Text();
  header.document = txtDocu_01.Text();
  header.person = optPessoa_Fisica.Value();
  header.company = optPessoa_Juridica.Value();
  ui::ReportRecords& records = rptImpostos.Records();
  // Decided once over the whole set of rows and then passed to the check of each one, so it cannot
  // be worked out inside the loop.
  const bool services = all_services(rows, facts);
  // Made as long as rows before the loop fills it; messages_[r] then holds the warnings of record
  // r.
  messages_.assign(rows.size(), RowMessages{});
  for (size_t r = 0; r < rows.size(); ++r) {
    messages_[r] = validate_row(rows[r], header, facts, services);
    ui::ReportRecordItem& status = records.Record(static_cast<int>(r)).Item(kValidacao);
    // An item without a single message counts as validated; any message turns its status to the
    // red "Avisos!!".
    const bool ok = messages_[r].empty();
    status.SetValue(vb::Variant(ok ? "Validado" : "Avisos!!"));
    status.SetCaption(ok ? "Validado" : "Avisos!!");
    status.SetBold(true);
    status.SetForeColor(ok ? ui::RGB(0, 128, 0) : ui::RGB(255, 0, 0));
  }
  rptImpostos.Populate();
  // The document's own warnings replace the earlier ones before Exibe_Validacao draws both kinds.
  colAvisos_Nota = validate_header(header);
  Exibe_Validacao();
}

// Redraws the warnings list: the document's messages come first and appear even with no row
// selected, followed by those of the first selected item under the name of its tax.
void frm_Fiscal_Document_In_SPED::Exibe_Validacao() {
  Monta_Grid_Validacao();
  const auto add = [this](const char* where, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      ui::ReportRecord& record = rptValidacao.Records().Add();
      record.AddItem(vb::Variant(std::string(where)));
      record.AddItem(vb::Variant(vb::Trim(text)));
    }
  };
  add("NOTA GERAL", colAvisos_Nota);
  if (rptImpostos.SelectedRows().Count() > 0) {
    const ui::ReportRecord* record = rptImpostos.SelectedRows().Row(0).Record();
    // The selection can point at a record that has no messages yet or is no longer in the grid.
    // The index must lie within messages_, and the record found at that index must be this very
    // one; otherwise only the document's warnings are shown.
    if (record != nullptr && record->Index() >= 0 &&
        record->Index() < static_cast<int>(messages_.size()) &&
        &rptImpostos.Records().Record(record->Index()) == record) {
      const RowMessages& m = messages_[static_cast<size_t>(record->Index())];
      add("ITEM GERAL", m.item);
      add("ICMS", m.icms);
      add("IPI", m.ipi);
      add("PIS", m.pis);
      add("COFINS", m.cofins);
    }
  }
  rptValidacao.Populate();
}

void frm_Fiscal_Document_In_SPED::cmdValidar_Click() {
  Validar_Nota();
  ui::MsgBox(
      "Validação realizada. Verifique na primeira coluna o status da validação. Clicando sobre o "
      "item da nota, é possível visualizar na parte inferior da tela quais foram os avisos que "
      "precisam ser tratados.",
      ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

// Colours the mark and, when it is set, makes the user confirm it if warnings remain. It judges by
// the last validation held in messages_ and colAvisos_Nota and does not validate again.
void frm_Fiscal_Document_In_SPED::chkValidada_Click() {
  if (chkValidada.Value() != ui::vbChecked) {
    chkValidada.SetForeColor(ui::RGB(192, 0, 0));
    return;
  }
  bool warnings = !colAvisos_Nota.empty();
  for (const RowMessages& m : messages_) warnings = warnings || !m.empty();
  if (warnings &&
      ui::MsgBox("ATENÇÃO! Você MARCOU esta nota como VALIDADA, porém existem mensagens de alerta "
                 "que ainda não foram tratadas. Deseja assim mesmo salvar as alterações?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbNo) {
    // Declined: the document is not marked validated, so the save cannot store it so.
    chkValidada.SetValue(ui::vbUnchecked);
    chkValidada.SetForeColor(ui::RGB(192, 0, 0));
    return;
  }
  chkValidada.SetForeColor(ui::RGB(0, 128, 0));
}

void frm_Fiscal_Document_In_SPED::Monta_Grid_C110() {
  rptC110.Records().DeleteAll();
  rptC110.Columns().DeleteAll();
  rptC110.SetMultipleSelection(false);
  rptC110.SetAllowEdit(false);
  const std::tuple<const char*, int, int> columns[] = {{"Código", 15, ui::vbCenter},
                                                       {"Histórico", 55, ui::vbLeftJustify},
                                                       {"Complemento", 30, ui::vbLeftJustify}};
  int c = 0;
  for (const auto& [caption, width, align] : columns) {
    ui::ReportColumn& column = rptC110.Columns().Add(c++, caption, width * kWidthUnit);
    column.SetAlignment(align);
    column.SetHeaderAlignment(align);
    column.SetEditable(false);
  }
  // The fourth column, index 3, is hidden and carries the id of the code, which the save reads
  // back.
  ui::ReportColumn& key = rptC110.Columns().Add(c, "", 0, false);
  key.SetVisible(false);
  rptC110.Populate();
}

void frm_Fiscal_Document_In_SPED::add_c110_row(const LinkedInfo& info) {
  ui::ReportRecord& record = rptC110.Records().Add();
  // The cells follow the order code, description, complement and then the id. cmdSalvar_Click
  // reads them by these positions, so both places must change together.
  for (const std::string& text :
       {vb::Trim(info.code.codigo), vb::Trim(info.code.descricao), vb::Trim(info.complemento)}) {
    record.AddItem(vb::Variant(text)).SetCaption(text);
  }
  record.AddItem(vb::Variant(info.code.id));
}

void frm_Fiscal_Document_In_SPED::Carrega_C110(const std::vector<LinkedInfo>& linked) {
  rptC110.Records().DeleteAll();
  for (const LinkedInfo& info : linked) add_c110_row(info);
  rptC110.Populate();
}

// Resolves a 0450 code in two ways: from what was typed in the field, or from an id chosen in the
// search window. When a code is found, the field gets its text and description, and key gets the
// id.
void frm_Fiscal_Document_In_SPED::per0450_Search(std::string& key, bool& found, int mode) {
  std::optional<InfoCode> code;
  if (mode != ui::kLookupSearch) {
    code = find_info_code(per0450.Code());
    if (!code) {
      // The old description must go with the unknown code: a filled description is what marks the
      // field as found, here and in cmdAdicionar_C110_Click.
      per0450.SetDescription("");
      key.clear();
    }
  } else {
    Cls_Search_Generic search;
    search.Table = "Informacao_Complementar_Documento_Fiscal";
    search.SearchField = "infdf_descricao";
    search.ReturnField = "infdf_id";
    if (search.ShowSearch("", false) && !search.GenericPkey().empty())
      code = find_info_code(static_cast<long>(vb::Val(search.GenericPkey())));
  }
  if (code) {
    per0450.SetCode(code->codigo);
    per0450.SetDescription(code->descricao);
    key = std::to_string(code->id);
  }
  // A search closed without a choice changes nothing above, so a code selected earlier still
  // counts as found.
  found = !per0450.Description().empty();
  if (found) Voq_Proc::SafeSetFocus(&txtC110_Complemento);
}

void frm_Fiscal_Document_In_SPED::cmdAdicionar_C110_Click() {
  if (per0450.Description().empty()) return warn("Selecione o código 0450 vinculado primeiro.");
  const std::string codigo = vb::Trim(per0450.Code());
  ui::ReportRecords& records = rptC110.Records();
  for (int r = 0; r < records.Count(); ++r) {
    // Compared after trimming, as add_c110_row stores the code trimmed. A code can be listed once,
    // even with a different complement.
    if (records.Record(r).Item(0).Value().text_or_empty() == codigo)
      return warn("Este código já foi relacionado.");
  }
  // The code is read again because the row needs its id and description, and the text in the field
  // may have been changed since the lookup that filled the description.
  const std::optional<InfoCode> code = find_info_code(codigo);
  if (!code) return warn("Selecione o código 0450 vinculado primeiro.");
  add_c110_row({*code, txtC110_Complemento.Text()});
  rptC110.Populate();
  per0450.ClearField();
  txtC110_Complemento.SetText("");
  Voq_Proc::SafeSetFocus(&per0450);
}

void frm_Fiscal_Document_In_SPED::cmdRemover_C110_Click() {
  if (rptC110.SelectedRows().Count() == 0) return;
  ui::ReportRecord* record = rptC110.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  rptC110.Records().RemoveAt(record->Index());
  rptC110.Populate();
}

void frm_Fiscal_Document_In_SPED::Carrega_Endereco_Emitente(const std::string& cust_pkey,
                                                            const std::string& dist_pkey) {
  show_emitter(read_emitter(cust_pkey, dist_pkey));
}

void frm_Fiscal_Document_In_SPED::show_emitter(const std::optional<EmitterAddress>& a) {
  // With no address read, the fields keep what they show.
  if (!a) return;
  txtEndereco.SetText(a->endereco);
  txtNumero.SetText(a->numero);
  txtComplemento.SetText(a->complemento);
  txtCEP.SetText(a->cep);
  txtBairro.SetText(a->bairro);
  txtCidade.SetText(a->cidade);
  // Recalcular_Tributos takes the emitter's state from here, not from the combo, so a state
  // missing from the list still reaches the calculation.
  sUF_Emitente = a->uf;
  cboUF.SetListIndex(0);
  const std::string uf = vb::UCase(vb::Trim(a->uf));
  for (int i = 1; i < cboUF.ListCount() && !uf.empty(); ++i) {
    // An entry is matched by its first two letters, regardless of case: " sp" becomes "SP" and
    // selects the entry that begins with SP. With no match the blank entry chosen above remains.
    if (vb::UCase(vb::Left(cboUF.List(i), 2)) == uf) {
      cboUF.SetListIndex(i);
      break;
    }
  }
  txtPais.SetText(a->pais);
  txtDocu_01.SetText(a->cnpj_cpf);
  txtDocu_02.SetText(a->ie_rg);
  txtDocu_03.SetText(a->im);
  txtSuframa.SetText(a->suframa);
  // 0 marks a natural person and 1 a company; another value leaves both options as they were.
  if (a->ente == 0) optPessoa_Fisica.SetValue(true);
  if (a->ente == 1) optPessoa_Juridica.SetValue(true);
}

bool frm_Fiscal_Document_In_SPED::Existe_Item_Marcado() {
  ui::ReportRecords& records = rptImpostos.Records();
  for (int r = 0; r < records.Count(); ++r) {
    if (records.Record(r).Item(kMark).Checked()) return true;
  }
  return false;
}

void frm_Fiscal_Document_In_SPED::Exibe_Colunas_Imposto(int tab) {
  // Only the tax columns are switched. Those before kOrig stay visible on each tab, and the
  // data-only ones from kFiitPkey on stay hidden.
  for (int c = kOrig; c < kFiitPkey; ++c) {
    if (ui::ReportColumn* column = rptImpostos.Columns().Find(c))
      column->SetVisible(tax_tab_of(c) == tab);
  }
}

void frm_Fiscal_Document_In_SPED::Arredonda_Linha(int row) {
  round_credit_cells(rptImpostos.Records().Record(row));
}

void frm_Fiscal_Document_In_SPED::Formata_Linha(int row, vb::FormatCache* texts) {
  ui::ReportRecord& record = rptImpostos.Records().Record(row);
  // Rounding must come before the captions are written, so the text shown is that of the value
  // kept.
  round_credit_cells(record);
  show_credit_cells(record, texts);
}

// Recalculates the taxes whose flags are set, from facts read for the document's items. It changes
// cells only: redrawing, totals and validation are left to the callers, which must do them
// afterwards.
void frm_Fiscal_Document_In_SPED::Recalcular_Tributos(bool icms, bool ipi, bool pis, bool cofins) {
  RecalcOptions options;
  options.icms = icms;
  options.ipi = ipi;
  options.pis = pis;
  options.cofins = cofins;
  options.branch_state = Session().BranchState;
  options.emitter_state = sUF_Emitente;
  options.simples = cboOptanteSimples.Text() == "SIM";
  // A rate that is blank or unreadable counts as 0.
  options.simples_rate = typed_amount(vb::Variant(txtAliquota_Simples.Text())).value_or(0);
  // Each row is worked out as its item's facts arrive, while the server reads the next ones;
  // the first facts of a key are the ones that count. Every row is then rounded and shown.
  ui::ReportRecords& records = rptImpostos.Records();
  // Rows are grouped by item key, so facts that arrive in any order find their rows, and rows
  // sharing a key are worked out together. The pointers hold only while no record is added or
  // removed during the read.
  std::unordered_map<std::string, std::vector<ui::ReportRecord*>> by_key;
  for (int r = 0; r < records.Count(); ++r) {
    ui::ReportRecord& record = records.Record(r);
    by_key[record.Item(kFiitPkey).Value().text_or_empty()].push_back(&record);
  }
  vb::FormatCache texts;
  read_recalc_facts(sFiin_Pkey, [&](const std::string& key, const RecalcFacts& facts) {
    const auto it = by_key.find(key);
    if (it == by_key.end()) return;
    for (ui::ReportRecord* record : it->second) {
      recalculate_row(*record, facts, options);
      round_credit_cells(*record);
      show_credit_cells(*record, &texts);
    }
    // Removing the key makes later facts for it fall into the early return above, and leaves in
    // the map just the rows that got none.
    by_key.erase(it);
  });
  // The rows left in by_key had no facts: they are only rounded and shown.
  for (auto& [key, rows] : by_key) {
    for (ui::ReportRecord* record : rows) {
      round_credit_cells(*record);
      show_credit_cells(*record, &texts);
    }
  }
}

namespace {

// The ICMS situations (the last two digits of the code shown) under which the operation charges
// no ICMS for the buyer to credit: exempt, not taxed, suspended, charged before by ST.
bool not_taxed_icms_cst(const std::string& shown) {
  // The code shown may carry the origin digit in front: "060" is judged by its "60".
  const std::string code = vb::Right(vb::Trim(shown), 2);
  return code == "40" || code == "41" || code == "50" || code == "60";
}

}  // namespace

// Rewrites the ICMS base, rate and credit of the whole grid, ticked or not, from the rate in the
// field. A rate of 0 clears the three cells, which is how choosing "NÃO" removes the credit.
void frm_Fiscal_Document_In_SPED::Aplicar_Aliquota_Simples() {
  const double rate = typed_amount(vb::Variant(txtAliquota_Simples.Text())).value_or(0);
  ui::ReportRecords& records = rptImpostos.Records();
  vb::FormatCache texts;
  for (int r = 0; r < records.Count(); ++r) {
    ui::ReportRecord& record = records.Record(r);
    // A line whose situation says the ICMS is not charged takes no credit.
    const bool taxed = !not_taxed_icms_cst(record.Item(kIcmsCst).Value().text_or_empty());
    const double total = rate > 0 && taxed ? record.Item(kTotal).Value().to_double() : 0;
    // The base column is followed by the rate and then the credit. For a taxed line with a total
    // of 200 and a rate of 2.5, the base becomes 200, the rate 2.5 and the credit 2.5 * 200 / 100
    // = 5; for a line not taxed the three are 0.
    record.Item(kIcmsBase + 1).SetValue(vb::Variant(rate > 0 && taxed ? rate : 0.0));
    record.Item(kIcmsBase).SetValue(vb::Variant(total));
    record.Item(kIcmsBase + 2).SetValue(vb::Variant(rate > 0 && taxed ? rate * total / 100 : 0.0));
    Formata_Linha(r, &texts);
  }
  rptImpostos.Populate();
  Calcula_Totais();
  Validar_Nota();
}

void frm_Fiscal_Document_In_SPED::cmdRecalcular_Click() {
  if (ui::MsgBox("Confirma recálculo do tributo atual baseado no tipo de movimento do item?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const int tab = tabImpostos.Tab();
  // Just the tax of the tab in front is recalculated; credits typed under the other tabs are kept.
  if (tab >= 0 && tab <= 3) Recalcular_Tributos(tab == 0, tab == 1, tab == 2, tab == 3);
  rptImpostos.Populate();
  // The totals and the validation read the cells, so both have to follow the recalculation.
  Calcula_Totais();
  Validar_Nota();
}

void frm_Fiscal_Document_In_SPED::cmdAplicarSimples_Click() {
  if (ui::MsgBox("Confirma aplicação da alíquota informada para todos os itens?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbNo)
    return;
  Aplicar_Aliquota_Simples();
}

void frm_Fiscal_Document_In_SPED::cboOptanteSimples_Click() {
  const bool simples = cboOptanteSimples.Text() == "SIM";
  txtAliquota_Simples.SetEnabled(simples);
  cmdAplicarSimples.SetEnabled(simples);
  if (simples) {
    Voq_Proc::SafeSetFocus(&txtAliquota_Simples);
    return;
  }
  txtAliquota_Simples.SetText(format_rate(0));
  // Applied only to a real choice by the user: clearing the combo gives index -1, and during a
  // load the stored credits must not be wiped.
  if (cboOptanteSimples.ListIndex() >= 0 && !bCarregando) Aplicar_Aliquota_Simples();
}

void frm_Fiscal_Document_In_SPED::Calcula_Totais() {
  // Writing the footer can set off SelectionChanged; the flag keeps that handler from redrawing
  // the warnings meanwhile.
  bTotalizando = true;
  write_footer(rptImpostos);
  bTotalizando = false;
}

int frm_Fiscal_Document_In_SPED::row_of(const ui::ReportRecord& record) const {
  return record.Index();
}

// Checks a typed cell before the grid accepts it. NCM and tax amounts can be refused, situation
// codes are only trimmed, and other columns, the origin included, pass unchanged.
void frm_Fiscal_Document_In_SPED::rptImpostos_ValueChanging(ui::ReportRecordItem& item, int column,
                                                            vb::Variant& value, bool& cancel) {
  ui::ReportRecord& record = item.Record();
  if (column == kNcm) {
    cancel = !check_ncm(record, value);
  } else if (column == kIcmsCst || column == kIpiCst || column == kPisCst || column == kCofinsCst) {
    value = vb::Variant(vb::Trim(value.text_or_empty()));
    // The cell and its caption are set here as well as value, so that code reading the row right
    // away sees the new code.
    item.SetValue(value);
    item.SetCaption(value.text_or_empty());
  } else if (tax_tab_of(column) >= 0 && column != kOrig) {
    cancel = !check_amount(record, column, value);
  }
  // The checks above have already written the accepted amount into its cell, so the footer
  // includes it although the grid has not finished the edit.
  Calcula_Totais();
}

bool frm_Fiscal_Document_In_SPED::check_ncm(ui::ReportRecord& record, vb::Variant& value) {
  const std::string typed = vb::Trim(value.text_or_empty());
  if (!is_valid_ncm(typed)) {
    warn("NCM Inválido.");
    return false;
  }
  // The NCM belongs to the product, so changing it takes the right to edit products. It is asked
  // here, at typing, and save_audit can still answer NoNcmRight.
  if (!security::holds_record_right(kProductForm, security::RecordChange::Edit)) {
    warn(kNoNcmRightText);
    return false;
  }
  value = vb::Variant(typed);
  record.Item(kNcm).SetValue(value);
  record.Item(kNcm).SetCaption(typed);
  // Keyed by item, so typing the NCM of an item again replaces its earlier change; the save gets
  // one entry for each item.
  ncm_changes_[record.Item(kFiitPkey).Value().text_or_empty()] = typed;
  return true;
}

bool frm_Fiscal_Document_In_SPED::check_amount(ui::ReportRecord& record, int column,
                                               vb::Variant& value) {
  const std::optional<double> typed = typed_amount(value);
  if (!typed) {
    warn("Valor inválido.");
    return false;
  }
  record.Item(column).SetValue(vb::Variant(*typed));
  // A new base or rate brings a new credit, while a credit typed directly is kept as the user's
  // own figure.
  if (!is_credit_column(column)) recompute_credit(record, credit_base_of(column));
  Formata_Linha(row_of(record));
  // The grid is given the rounded value from the cell; otherwise it would put the unrounded typed
  // one back.
  value = record.Item(column).Value();
  return true;
}

void frm_Fiscal_Document_In_SPED::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma gravação das alterações?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (chkValidada.Value() != ui::vbChecked &&
      ui::MsgBox("ATENÇÃO! Você NÃO marcou esta nota como VALIDADA. Deseja assim mesmo salvar as "
                 "alterações?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  AuditSave save;
  save.fiin_pkey = sFiin_Pkey;
  save.fingerprint = fingerprint_;
  save.serie = txtSerie.Text();
  save.fimo_fkey = ui::selected_key(cboModelo);
  // With neither answer selected, simples_nacional is left at the default of AuditSave instead of
  // being taken as "NÃO".
  if (cboOptanteSimples.Text() == "SIM") save.simples_nacional = true;
  if (cboOptanteSimples.Text() == "NÃO") save.simples_nacional = false;
  save.memo = txtMemo.Text();
  save.chave_acesso = txtNFE_Chave_Acesso.Text();
  save.validado = chkValidada.Value() == ui::vbChecked;
  ui::ReportRecords& records = rptImpostos.Records();
  // The items are sent whole, changed or not, as the cells now hold them.
  for (int r = 0; r < records.Count(); ++r) save.items.push_back(read_item(records.Record(r)));
  save.ncm_changes.assign(ncm_changes_.begin(), ncm_changes_.end());
  ui::ReportRecords& info = rptC110.Records();
  for (int r = 0; r < info.Count(); ++r) {
    const ui::ReportRecord& record = info.Record(r);
    // Rebuilt from the cells in the order id, code, description and complement, which are columns
    // 3, 0, 1 and 2 of add_c110_row.
    save.info.push_back(
        {{static_cast<long>(record.Item(3).Value().to_double()),
          record.Item(0).Value().text_or_empty(), record.Item(1).Value().text_or_empty()},
         record.Item(2).Value().text_or_empty()});
  }
  SaveResult result = SaveResult::Missing;
  try {
    result = save_audit(save);
  } catch (...) {
    // Logged and told in Portuguese; the transaction was rolled back and the screen stays open.
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_SPED.cmdSalvar_Click()");
    return;
  }
  // Only a completed save closes the screen. The other results show their text and leave it open
  // with the user's edits still in the cells.
  switch (result) {
    case SaveResult::Saved:
      Unload();
      return;
    case SaveResult::NoRight:
      return warn(kNoAuditRightText);
    case SaveResult::NoNcmRight:
      return warn(kNoNcmRightText);
    case SaveResult::Changed:
      return warn(kChangedText);
    case SaveResult::Missing:
      return warn(kMissingText);
  }
}

void frm_Fiscal_Document_In_SPED::cmdCancelar_Click() { Unload(); }

}  // namespace purchasing::audit
