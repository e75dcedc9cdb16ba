/*
 * Collects and checks the user's choices for the rows of a kit explosion. Form_Load fills the
 * lists, after which the handlers keep dependent fields in step: a movement type proposes a CFOP,
 * the unit-price source opens or shuts the inbound-note fields, and another supplier drops the
 * note located before. That note's key is kept in the tag of panNF_Entrada, where Choices picks it
 * up. Confirming and cancelling both just set sucess_ and hide the form, so its controls can still
 * be read until the caller unloads it.
 */
#include "invoicing/screens/manual_dialogs/kit/frmManual_Document_Boom.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "invoicing/manual_dialogs/kit/kit_store.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// First entry of the three CST lists; situation recognises it by its index 0, not by this text.
constexpr const char* kUseRegister = "<UTILIZAR O DEFINIDO NO CADASTRO DE PRODUTOS>";
constexpr const char* kMissing = "Campo não Preenchido!";
// Used for the field and for the padding in perFornecedor_Search, so both agree: 42 becomes 000042
// before the company code is put in front.
constexpr int kSupplierCodeWidth = 6;

// The order and the texts both matter: show_kit_dialog selects SIM by index 0 and NÃO by index 1,
// while yes_no_choice and Choices compare the texts.
void yes_no(ui::ComboBox& combo) {
  combo.AddItem("SIM");
  combo.AddItem("NÃO");
}

void fill_situations(ui::ComboBox& combo, const std::string& tax) {
  combo.Clear();
  combo.AddItem(kUseRegister);
  // The longest situation names are cut so that the dialog keeps within the screen; only the
  // code at the start of an entry is read back.
  constexpr int kLongestEntry = 56;
  for (const kit::KitEntry& e : kit::tax_situations(tax)) {
    // An entry of 60 characters keeps its first 53 and gets three dots, 56 in all; one of exactly
    // 56 is left whole. The key is stored uncut.
    const bool cut = vb::Len(e.text) > kLongestEntry;
    ui::add_keyed(combo, cut ? vb::Left(e.text, kLongestEntry - 3) + "..." : e.text, e.key);
  }
  combo.SetListIndex(0);
}

// The situation code of a CST list: empty on its first entry (the register's) or none.
std::string situation(const ui::ComboBox& combo) {
  // Without the index test the register entry would give its own first two characters, "<U", as a
  // code.
  return combo.ListIndex() > 0 ? vb::Left(combo.Text(), 2) : std::string();
}

// Three results: with nothing selected the text matches neither answer, and nullopt tells the
// caller that the user made no choice.
std::optional<bool> yes_no_choice(const ui::ComboBox& combo) {
  if (combo.Text() == "SIM") return true;
  if (combo.Text() == "NÃO") return false;
  return std::nullopt;
}

}  // namespace

frmManual_Document_Boom::frmManual_Document_Boom() : ui::Form("frmManual_Document_Boom") {
  SetCaption(" Explosão de Estrutura");
  lblHelp.SetCaption(
      "Esta tela visa definir alguns valores padrões para os itens resultantes da Explosão de "
      "Estrutura.\nCaso algum item precise ser ajustado especificamente, deverá ser feito "
      "posteriormente seleciona-o na listagem final.\nSe a explosão gerar itens repetidos (que já "
      "constem na relação atual), os mesmos substituirão os existentes.");
  // Five characters hold a CFOP with its point, such as 5.102.
  perCFOP.SetCodeWidth(5);
  perFornecedor.SetCodeWidth(kSupplierCodeWidth);
  perFornecedor.SetZeroFill(true);
  txtNumero.SetMaxLength(10);
  ui::Placement form(*this);
  form.wide(lblHelp);
  form.field("Tipo de Movimento da Operação:", cboMoty);
  form.field("CFOP do Item:", perCFOP);
  form.field("Preço Unitário:", cboUnitario);
  form.wide(grpLabel);
  form.row().field("Entra no Total da Nota: ", cboTotaliza).field("Impostos:", cboImpostos);
  form.field("CST IPI:", cboCST_IPI);
  form.field("CST PIS:", cboCST_PIS);
  form.field("CST COFINS:", cboCST_COFINS);
  form.field("Adicionar somente itens cujo Tipo de Produto seja igual a: ", cboTipo_Produto);
  form.row()
      .field("Movimenta Estoque:", cboMovimenta_Estoque)
      .field("Manter o Produto Explodido: ", cboManter);
  form.field(chkForcarFantasma);
  form.wide(fraRepetidos);
  form.buttons({cmdOk, cmdCancelar});
  // The two frames were placed above as single blocks of the form; their own fields are laid out
  // inside them here.
  ui::Placement note(grpLabel);
  note.field("Fornecedor:", perFornecedor);
  note.row().field("Série:", cboSerie).field("N°:", txtNumero).field(cmdLocalizar);
  note.field(panNF_Entrada);
  ui::Placement repeated(fraRepetidos);
  repeated.field(optSomar).field(optRemover);

  cboMoty.Click = [this] { cboMoty_Click(); };
  cboUnitario.Click = [this] { cboUnitario_Click(); };
  perFornecedor.Search = [this](std::string& k, bool& f, int m) { perFornecedor_Search(k, f, m); };
  perFornecedor.Change = [this] { perFornecedor_Change(); };
  perCFOP.Search = [this](std::string& k, bool& f, int m) { perCFOP_Search(k, f, m); };
  txtNumero.LostFocus = [this] { txtNumero_LostFocus(); };
  cmdLocalizar.Click = [this] { cmdLocalizar_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCancel(true);
}

void frmManual_Document_Boom::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_lists();
  // No price source is selected yet, so the fields that identify an inbound note stay shut until
  // cboUnitario_Click finds kPriceNote chosen.
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perFornecedor, &cboSerie, &txtNumero, &cmdLocalizar})
    c->SetEnabled(false);
  optSomar.SetValue(true);
}

// Movement type, price source, product type and stock movement are left unselected on purpose of
// the checks: cmdOk_Click refuses the first three while they are empty, and an empty stock
// movement reaches the caller as nullopt. The other lists start on their first entry.
void frmManual_Document_Boom::fill_lists() {
  cboMoty.Clear();
  for (const kit::KitEntry& e : kit::note_movement_types()) ui::add_keyed(cboMoty, e.text, e.key);
  cboTotaliza.Clear();
  yes_no(cboTotaliza);
  cboTotaliza.SetListIndex(0);
  cboUnitario.Clear();
  for (const char* source :
       {kit::kPriceZero, kit::kPriceRegister, kit::kPriceSheet, kit::kPriceNote})
    cboUnitario.AddItem(source);
  cboSerie.Clear();
  // One digit per series, because cmdLocalizar_Click takes just the last character of the entry as
  // the series.
  for (int n = 0; n <= 9; ++n) cboSerie.AddItem("SÉRIE " + std::to_string(n));
  cboSerie.SetListIndex(0);
  cboImpostos.Clear();
  // The price-source texts serve here as tax choices too; Choices tells them apart by comparing
  // with kPriceZero.
  cboImpostos.AddItem(kit::kPriceZero);
  cboImpostos.AddItem(kit::kPriceRegister);
  cboImpostos.SetListIndex(0);
  cboManter.Clear();
  yes_no(cboManter);
  cboManter.SetListIndex(0);
  fill_situations(cboCST_PIS, "PIS");
  fill_situations(cboCST_COFINS, "COFINS");
  fill_situations(cboCST_IPI, "IPI");
  cboTipo_Produto.Clear();
  cboTipo_Produto.AddItem("<TODOS>");
  for (const kit::KitEntry& e : kit::product_types()) ui::add_keyed(cboTipo_Produto, e.text, e.key);
  cboMovimenta_Estoque.Clear();
  yes_no(cboMovimenta_Estoque);
}

std::string frmManual_Document_Boom::CST_IPI() const { return situation(cboCST_IPI); }
std::string frmManual_Document_Boom::CST_PIS() const { return situation(cboCST_PIS); }
std::string frmManual_Document_Boom::CST_COFINS() const { return situation(cboCST_COFINS); }

frmManual_Document::KitChoices frmManual_Document_Boom::Choices() const {
  frmManual_Document::KitChoices c;
  if (cboTipo_Produto.ListIndex() >= 1) c.type_filter = ui::selected_key(cboTipo_Produto);
  c.force_phantom = chkForcarFantasma.Value() == 1;
  // An empty list counts as keeping the kit, since only NÃO turns it off; in_total below works the
  // other way and needs an explicit SIM.
  c.keep_kit = cboManter.Text() != "NÃO";
  c.price_source = cboUnitario.Text();
  c.inbound_note = panNF_Entrada.Tag();
  c.cfop = vb::Trim(perCFOP.Code());
  c.register_taxes = !cboImpostos.Text().empty() && cboImpostos.Text() != kit::kPriceZero;
  c.cst_ipi = CST_IPI();
  c.cst_pis = CST_PIS();
  c.cst_cofins = CST_COFINS();
  c.in_total = cboTotaliza.Text() == "SIM";
  c.moves_stock = yes_no_choice(cboMovimenta_Estoque);
  c.sum_repeated = optSomar.Value();
  return c;
}

// Builds the movement type's key from the company code and the first four characters of the entry,
// then replaces whatever CFOP was there with the proposed one. The party keys must be set by then,
// as the proposal depends on them.
void frmManual_Document_Boom::cboMoty_Click() {
  if (cboMoty.ListIndex() < 0) return;
  const std::string moty = Session().CompanyCode + vb::Left(cboMoty.Text(), 4);
  perCFOP.SetCode(kit::proposed_cfop(moty, cust_pkey_, dist_pkey_));
  // Setting the code does not give the description that cmdOk_Click tests; the look-up through
  // perCFOP_Search does.
  perCFOP.RaiseLookup(ui::kLookupCode);
}

void frmManual_Document_Boom::cboUnitario_Click() {
  const bool from_note = cboUnitario.Text() == kit::kPriceNote;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perFornecedor, &cboSerie, &txtNumero, &cmdLocalizar})
    c->SetEnabled(from_note);
  // The loop has just enabled the button with the other fields; it may stay so only if the
  // supplier has already been found.
  if (from_note) cmdLocalizar.SetEnabled(perFornecedor.Found());
}

// Resolves a supplier in two ways: the search window returns the full key, while a typed code is
// padded and prefixed with the company code. An empty key, as when nothing was picked, skips the
// store and ends as not found.
void frmManual_Document_Boom::perFornecedor_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "distributor";
    search.SearchField = "dist_desc";
    search.ReturnField = "dist_pkey";
    search.ShowSearch("", false);
    key = vb::Trim(search.GenericPkey());
  } else {
    perFornecedor.SetCode(Voq_Proc::ZeroFill(vb::Trim(perFornecedor.Code()), kSupplierCodeWidth));
    key = company + perFornecedor.Code();
  }
  const std::optional<kit::KitParty> party = key.empty() ? std::nullopt : kit::supplier(key);
  if (party && mode == ui::kLookupSearch) perFornecedor.SetCode(party->code);
  perFornecedor.SetDescription(party ? party->name : std::string());
  // Success is judged by the description, so a supplier whose name is empty counts as not found.
  found = !perFornecedor.Description().empty();
  // The located note belongs to the earlier supplier; looking up the same key again keeps it.
  if (key != perFornecedor.Key()) forget_located_note();
  // Remembered so that perFornecedor_Change can tell this code from one typed afterwards.
  found_supplier_code_ = found ? perFornecedor.Code() : std::string();
  cmdLocalizar.SetEnabled(found && perFornecedor.Enabled());
}

// A code edited by hand no longer matches the supplier found, so the note is dropped and locating
// waits for a new look-up.
void frmManual_Document_Boom::perFornecedor_Change() {
  // The change the look-up itself makes keeps what it found.
  if (perFornecedor.Found() && perFornecedor.Code() == found_supplier_code_) return;
  cmdLocalizar.SetEnabled(false);
  forget_located_note();
}

// Caption and tag go together: the caption is what the user sees, the tag is the key Choices
// returns as inbound_note.
void frmManual_Document_Boom::forget_located_note() {
  panNF_Entrada.SetCaption("");
  panNF_Entrada.SetTag("");
}

// Works on the typed code or on the key picked in the search window. An unknown CFOP clears the
// description, which is what makes cmdOk_Click refuse it.
void frmManual_Document_Boom::perCFOP_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "fiscal_classification";
    search.ReturnField = "clas_pkey";
    search.SearchField = "clas_desc";
    search.SearchField_Custom = "clas_pkey || ' - ' || clas_desc AS clas_desc";
    search.ShowSearch("", false);
    key = vb::Trim(search.GenericPkey());
  } else {
    key = vb::Trim(perCFOP.Code());
  }
  const std::optional<kit::KitParty> cfop = key.empty() ? std::nullopt : kit::cfop(key);
  // The rows take the CFOP as the document shows it ("5.102"), whichever form was typed.
  if (cfop && !cfop->code.empty()) perCFOP.SetCode(cfop->code);
  perCFOP.SetDescription(cfop ? cfop->name : std::string());
  found = !perCFOP.Description().empty();
}

void frmManual_Document_Boom::txtNumero_LostFocus() {
  txtNumero.SetText(Voq_Proc::ZeroFill(vb::Trim(txtNumero.Text()), 10));
}

void frmManual_Document_Boom::message(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

void frmManual_Document_Boom::cmdLocalizar_Click() {
  // Pads the number here as well, so that the search gets ten digits even if the field has not
  // lost focus: 42 is sought as 0000000042.
  txtNumero_LostFocus();
  const std::optional<kit::InboundNote> note =
      kit::inbound_note(Session().CompanyCode + vb::Trim(perFornecedor.Code()),
                        vb::Right(cboSerie.Text(), 1), txtNumero.Text());
  if (!note) {
    // A note not found leaves none located: the caption of an earlier one would mislead.
    forget_located_note();
    message("Nota Não Localizada",
            "A nota fiscal de entrada informada não foi localizada. Verifique os campos de busca e "
            "tente novamente.");
    return;
  }
  panNF_Entrada.SetCaption(vb::Format(vb::Variant(note->date), "dd/MM/yyyy") + " - " +
                           vb::Format(vb::Variant(note->value), "Currency"));
  panNF_Entrada.SetTag(note->key);
}

// All conditions are evaluated first, then the first failed one in table order is reported, so the
// user sees one message at a time. Disabled fields among those tested with Enabled are not
// required.
void frmManual_Document_Boom::cmdOk_Click() {
  const struct {
    bool failed;
    const char* instruction;
    const char* content;
  } checks[] = {
      {cboMoty.ListIndex() < 0, "Campo não Preenchido",
       "O campo de Tipo de Movimento não foi preenchido corretamente."},
      {perCFOP.Enabled() && perCFOP.Description().empty(), kMissing,
       "O campo de CFOP não foi preenchido corretamente."},
      {cboUnitario.ListIndex() < 0, kMissing,
       "A definição sobre a origem do preço unitário não foi preenchida corretamente."},
      {cboTotaliza.Enabled() && cboTotaliza.ListIndex() < 0, kMissing,
       "A especificação de totalização na nota não foi preenchida corretamente."},
      {cboImpostos.Enabled() && cboImpostos.ListIndex() < 0, kMissing,
       "A especificação sobre o preenchimento dos campos de impostos na nota não foi preenchida "
       "corretamente."},
      {cboTipo_Produto.ListIndex() < 0, kMissing,
       "O Tipo de Produto a ser considerado pelo Boom List não foi selecionado."},
  };
  for (const auto& check : checks) {
    // Leaves before sucess_ is set and without hiding, so the dialog stays open for correction.
    if (check.failed) return message(check.instruction, check.content);
  }
  // Set before Hide, since hiding ends the modal call and the caller reads Sucess straight after
  // it.
  sucess_ = true;
  Hide();
}

void frmManual_Document_Boom::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace invoicing
