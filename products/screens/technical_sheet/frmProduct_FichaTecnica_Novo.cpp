/*
 * Registers a new assembled product, or changes an existing one once VoqLoad has been given its
 * key; edited_ is empty in the first case and steers the checks, the question and the save.
 * Form_Load fills the combos and the defaults, the four lookup fields share code_search, and
 * cmdSave_Click checks, asks, gathers the fields and passes them to np::save. For a change,
 * Form_Load must run before VoqLoad, because select_key can pick only entries already in the
 * combos and the defaults would overwrite loaded values.
 */
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Novo.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/technical_sheet/new_product_store.h"
#include "security/rights/Cls_Security.h"

namespace products::technical_sheet {

namespace np = new_product;

namespace {

constexpr const char* kNoFreeCode =
    "Não foi possível encontrar um código válido para este produto! Tente novamente e, se não "
    "obtiver sucesso, contacte o suporte técnico.";

void fill(ui::ComboBox& combo, const std::vector<np::Entry>& entries) {
  for (const np::Entry& e : entries) {
    combo.AddItem(e.text);
    // The key goes to the index the combo reports for the entry just added, so text and key stay
    // paired wherever the entry landed.
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

// The first entry whose key begins with the value; the selection stays when none does.
void select_key(ui::ComboBox& combo, const std::string& value) {
  // Without this an empty value would match the first entry, since zero characters of its key
  // equal an empty string.
  if (value.empty()) return;
  // Compares as many leading characters as the value has, ignoring case: "ab" selects a key "AB12"
  // but not a key "A".
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::UCase(vb::Left(combo.ItemKey(i), value.size())) == vb::UCase(value))
      return combo.SetListIndex(i);
}

// Gives an empty key when nothing is selected, so callers need no index check of their own.
std::string key_of(const ui::ComboBox& c) {
  return c.ListIndex() < 0 ? std::string() : c.ItemKey(c.ListIndex());
}

// The manufacturer's or family's code: its key after the company code.
std::string after_company(const std::string& key) {
  // Counts on a company code of two characters: "010005" gives "0005", while a key of two
  // characters or fewer gives an empty code.
  return key.size() > 2 ? key.substr(2) : std::string();
}

}  // namespace

frmProduct_FichaTecnica_Novo::frmProduct_FichaTecnica_Novo()
    : ui::Form("frmProduct_FichaTecnica_Novo") {
  SetCaption("Novo Produto Montado - Ficha Técnica");
  txtDesc.SetMaxLength(120);
  txtDesc_Tecn.SetMaxLength(4000);
  perFamilia.SetCodeWidth(6);
  perFactory.SetCodeWidth(4);
  perFactory.SetZeroFill(true);
  perClassFiscal.SetCodeWidth(10);
  perUnidadeMedida.SetCodeWidth(2);
  chkUseChild.SetCaption(
      "PRODUTO FANTASMA: Caso este item venha a ser um componente (participante da ficha "
      "técnica de um outro produto), basear o empenho e a baixa nos seus filhos.");
  ui::Placement(fraDados)
      .field("Padrão de Código", cboPadrao)
      .field(panLabel_BarCode, panProd_Bar__Code)
      .field("Tipo de Produto", cboTipoProduto)
      .field("Descrição para NF", txtDesc)
      .field("Descrição Técnica", txtDesc_Tecn)
      .field("Família do Produto", perFamilia)
      .field("Fabricante", perFactory)
      .field("Classificação Fiscal", perClassFiscal)
      .field("Unidade de Medida", perUnidadeMedida)
      .field("Situação Tributária A", cboTab_A)
      .field("Situação Tributária B", cboTab_B)
      .row()
      .field("% Alíquota do ICMS", txtICMS)
      .field("% Base do ICMS", txtBaseICMS)
      .field("% Alíquota do IPI", txtIPI)
      .done()
      .wide(chkUseChild);
  ui::Placement(*this).wide(fraDados).buttons({cmdSave, cmdFechar});
  cboPadrao.Click = [this] { cboPadrao_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // The number passed here and in the three handlers below chooses the table, the key form and the
  // register inside code_search, so it must stay in step with the arrays there.
  perFactory.Search = [this](std::string& k, bool& f, int m) {
    code_search(perFactory, 0, k, f, m);
  };
  perClassFiscal.Search = [this](std::string& k, bool& f, int m) {
    code_search(perClassFiscal, 1, k, f, m);
  };
  perUnidadeMedida.Search = [this](std::string& k, bool& f, int m) {
    code_search(perUnidadeMedida, 2, k, f, m);
  };
  perFamilia.Search = [this](std::string& k, bool& f, int m) {
    code_search(perFamilia, 3, k, f, m);
  };
}

void frmProduct_FichaTecnica_Novo::Form_Load() {
  ui::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  fill(cboPadrao, np::code_patterns(conn));
  // Takes index 0 and gets no key; cmdSave_Click relies on that position to store an empty type,
  // so it must be added before the real types.
  cboTipoProduto.AddItem("<NÃO CLASSIFICADO>");
  fill(cboTipoProduto, np::product_types(conn));
  cboTipoProduto.SetListIndex(0);
  fill(cboTab_B, np::tax_situations(conn));
  if (cboTab_B.ListCount() > 0) cboTab_B.SetListIndex(0);
  fill(cboTab_A, np::tax_origins(conn));
  if (cboTab_A.ListCount() > 0) cboTab_A.SetListIndex(0);
  perUnidadeMedida.SetCode("PC");
  // Setting a code does not bring its description, so the lookup is raised by hand, here and after
  // each SetCode in VoqLoad.
  perUnidadeMedida.RaiseLookup(ui::kLookupCode);
  // The setting holds a full key, so the company part is dropped before it goes into the field.
  perFactory.SetCode(after_company(Marn_Generic::GetSetting("PRODUCT_MOUNT_FACTORY")));
  perFactory.RaiseLookup(ui::kLookupCode);
}

// Serves the lookup fields in two ways: in search mode a search window supplies the code,
// otherwise the code already in the field is used. Both ways then meet to write the code back,
// build the key and fetch the description. A cancelled search returns early and leaves the field,
// key and found untouched.
void frmProduct_FichaTecnica_Novo::code_search(ui::CodeDescription& field, int which,
                                               std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  const std::string company = Session().CompanyCode;
  static constexpr const char* kTables[] = {"Factory", "Classificacao_Fiscal", "Unit_Measure"};
  static constexpr const char* kDesc[] = {"fact_desc", "clfi_desc", "unme_desc"};
  static constexpr const char* kKey[] = {"fact_pkey", "clfi_clas", "unme_pkey"};
  std::string code = vb::Trim(field.Code());
  if (mode == ui::kLookupSearch) {
    // The family has its own search window, which also keeps index 3 away from the three-entry
    // tables above.
    if (which == 3) {
      Cls_Search_Family family;
      if (!family.ShowSearch(3)) return;
      code = after_company(family.FamilyKey());
    } else {
      Cls_Search_Generic search;
      search.Table = kTables[which];
      search.SearchField = kDesc[which];
      search.ReturnField = kKey[which];
      if (!search.ShowSearch("", false)) return;
      code = which == 0 ? after_company(search.GenericPkey()) : search.GenericPkey();
    }
  } else if (which == 0 && !code.empty()) {
    // A typed manufacturer code is padded to match the four-digit stored form: "5" becomes "0005".
    // An empty code stays empty instead of turning into "0000".
    code = Voq_Proc::ZeroFill(code, 4);
  }
  field.SetCode(code);
  // Manufacturers and families are keyed per company, the other two by the bare code. For company
  // "01", manufacturer "0005" is looked up as "010005", while unit "PC" stays "PC".
  key = which == 0 || which == 3 ? company + code : code;
  // The cast needs np::Register to number its values in the same order as which.
  const auto what = static_cast<np::Register>(which);
  field.SetDescription(np::describe(conn, what, key).value_or(""));
  // Judged by the description, so a record whose description is blank counts as not found.
  found = !vb::Trim(field.Description()).empty();
}

// Switches the form to changing an existing product: a filled edited_ lifts the need for a code
// pattern in checks_pass and is the key handed to np::save.
void frmProduct_FichaTecnica_Novo::VoqLoad(const std::string& product_key) {
  edited_ = product_key;
  const std::optional<np::Loaded> l = np::load(Session().Connection(), product_key);
  if (!l) return;
  const np::Fields& f = l->fields;
  panProd_Bar__Code.SetCaption(l->code);
  panLabel_BarCode.SetCaption("Código");
  // A product without a type leaves the combo on the entry Form_Load selected, the unclassified
  // one.
  select_key(cboTipoProduto, f.type);
  txtDesc.SetText(f.description);
  txtDesc_Tecn.SetText(f.technical);
  perFamilia.SetCode(after_company(f.family));
  perFamilia.RaiseLookup(ui::kLookupCode);
  perClassFiscal.SetCode(f.fiscal_class);
  perClassFiscal.RaiseLookup(ui::kLookupCode);
  perUnidadeMedida.SetCode(f.unit);
  perUnidadeMedida.RaiseLookup(ui::kLookupCode);
  // Just the leading character of the origin and the first two of the situation are matched, as
  // prefixes of the combo keys.
  select_key(cboTab_A, vb::Left(f.origin, 1));
  select_key(cboTab_B, vb::Left(f.situation, 2));
  perFactory.SetCode(after_company(f.factory));
  perFactory.RaiseLookup(ui::kLookupCode);
  txtBaseICMS.SetValue(f.icms_base);
  txtICMS.SetValue(f.icms);
  txtIPI.SetValue(f.ipi);
  // The flag is optional; when the product has none, the box keeps its current state.
  if (l->phantom) chkUseChild.SetValue(*l->phantom ? ui::vbChecked : ui::vbUnchecked);
  // The manufacturer, family and code pattern cannot be changed on an existing product. The first
  // two are still read and sent on saving.
  perFactory.SetEnabled(false);
  perFamilia.SetEnabled(false);
  cboPadrao.SetEnabled(false);
}

// Shows a preview and nothing more: the code displayed is not passed to np::save, which returns
// the code that finally counts.
void frmProduct_FichaTecnica_Novo::cboPadrao_Click() {
  if (cboPadrao.ListIndex() < 0) return;
  np::CodePreview p;
  try {
    p = np::preview_code(Session().Connection(), key_of(cboPadrao));
  } catch (const std::exception&) {
    // A pattern that gives no code shows none.
  }
  panProd_Bar__Code.SetCaption(p.code);
  if (!p.free) ui::MsgBox(kNoFreeCode, ui::vbExclamation, core::kAppTitle);
}

// Gathers every refusal before reporting, so the user sees all the gaps together and not one per
// attempt.
bool frmProduct_FichaTecnica_Novo::checks_pass() {
  Cls_Security security;
  const auto refuse = [&](const char* text) { security.AddPendencia(text, 2); };
  if (edited_.empty() && cboPadrao.ListIndex() < 0)
    refuse("O campo Padrão de Código não está preenchido.");
  if (vb::Trim(txtDesc.Text()).empty()) refuse("O campo Descrição para NF não está preenchido.");
  // Tests the description, not the code, so a manufacturer code that the lookup could not resolve
  // is refused too; the family below is treated alike.
  if (vb::Trim(perFactory.Description()).empty()) refuse("O campo Fabricante não está preenchido.");
  if (vb::Trim(perFamilia.Description()).empty()) refuse("O campo Família não está preenchido.");
  if (vb::Trim(perClassFiscal.Code()).empty())
    refuse("O campo Classificação Fiscal não está preenchido.");
  if (vb::Trim(perUnidadeMedida.Code()).empty())
    refuse("O campo Unidade de Medida não está preenchido.");
  if (security.CountPendencias() == 0) return true;
  std::string event;
  security.VerifyPendencias("", "", "", event);
  return false;
}

void frmProduct_FichaTecnica_Novo::cmdSave_Click() {
  if (!checks_pass()) return;
  const char* question =
      edited_.empty()
          ? "Confirma a montagem do produto especificado? ATENÇÃO: Somente a estrutura do item PAI "
            "será criada. Para adicionar componentes utilize as funções diponíveis na tela de "
            "Ficha Técnica."
          : "Confirma alteração do produto atual?";
  if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
  np::Fields f;
  f.pattern = key_of(cboPadrao);
  // Index 0 is the unclassified entry and -1 means no selection; both are saved as an empty type.
  f.type = cboTipoProduto.ListIndex() > 0 ? key_of(cboTipoProduto) : std::string();
  f.description = txtDesc.Text();
  f.technical = txtDesc_Tecn.Text();
  // Restores the full key that after_company had shortened for display, the same form code_search
  // uses.
  f.family = Session().CompanyCode + vb::Trim(perFamilia.Code());
  f.factory = Session().CompanyCode + vb::Trim(perFactory.Code());
  f.fiscal_class = perClassFiscal.Code();
  f.unit = perUnidadeMedida.Code();
  f.origin = key_of(cboTab_A);
  f.situation = key_of(cboTab_B);
  f.icms = txtICMS.Value();
  f.icms_base = txtBaseICMS.Value();
  f.ipi = txtIPI.Value();
  f.phantom = chkUseChild.Value() == ui::vbChecked;
  np::SaveResult r;
  {
    // The inner block ends the busy pointer before any message below appears.
    ui::BusyPointer busy;
    r = np::save(Session().Connection(), edited_, f);
  }
  // Told after the transaction is undone, never while it is open.
  if (r.outcome == np::SaveOutcome::NoFreeCode)
    return (void)ui::MsgBox(kNoFreeCode, ui::vbExclamation, core::kAppTitle);
  // Any other outcome leaves the form open with the entries intact and sucess_ unset, so the user
  // can try again.
  if (r.outcome != np::SaveOutcome::Saved) return;
  // Taken from the save result, not from the label, since the previewed code may differ from the
  // one assigned.
  prod_bar__code_ = r.code;
  sucess_ = true;
  Hide();
}

}  // namespace products::technical_sheet
