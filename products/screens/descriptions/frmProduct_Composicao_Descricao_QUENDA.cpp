/*
 * Composes a product's description from its type, name, dimensions, finish and additional
 * information, and can start from a stored product through VoqLoad. The supplier lookup comes
 * first: it sets usa_guia_, which decides whether names and designers are taken from the
 * supplier's guide, and refills the type list. Choosing a type then refills the lists that depend
 * on it. Changes to the fields lead to Montar_Descricao, which rewrites both result texts.
 * Confirming requires ValuesValidation to pass; confirming and cancelling both set sucess_ and
 * hide the form.
 */
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_QUENDA.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/strings.h"
#include "products/descriptions/quenda_composition.h"
#include "products/descriptions/quenda_store.h"
#include "security/rights/Cls_Security.h"

namespace products::descriptions {
namespace {

// Used for padding and for recognising the all-zero code, so both follow one length: 42 becomes
// 000042.
constexpr int kCodeLength = 6;
// Colours are written blue, green, red from the highest byte down, the reverse of the usual web
// notation.
constexpr ui::Color kYellow = 0xC0FFFF;      // red 255, green 255, blue 192
constexpr ui::Color kBackground = 0xFFDBBF;  // red 191, green 219, blue 255

// Replaces the list; a single entry is chosen at once, while none or several leave the choice
// open.
void fill(ui::ComboBox& combo, const std::vector<std::string>& texts) {
  combo.Clear();
  for (const std::string& t : texts) combo.AddItem(t);
  if (combo.ListCount() == 1) combo.SetListIndex(0);
}

}  // namespace

frmProduct_Composicao_Descricao_QUENDA::frmProduct_Composicao_Descricao_QUENDA()
    : ui::Form("frmProduct_Composicao_Descricao_QUENDA") {
  SetCaption("Composição de Descrição");
  SetBackColor(kBackground);
  perFornecedor.SetCodeWidth(kCodeLength);
  perFornecedor.SetZeroFill(true);
  txtReferencia_Fornecedor.SetMaxLength(20);
  cboNome_Produto.SetMaxLength(120);
  // The casts give the braced list one element type, which the loop needs because the controls are
  // of different classes.
  for (ui::Control* c :
       {static_cast<ui::Control*>(&perFornecedor),
        static_cast<ui::Control*>(&txtReferencia_Fornecedor),
        static_cast<ui::Control*>(&cboTipo_Produto), static_cast<ui::Control*>(&cboNome_Produto)})
    c->SetBackColor(kYellow);
  for (ui::TextBox* t : {&txtAcabamento, &txtDimensoes, &txtInfo_Adiconal, &txtDesc_Prod})
    t->SetMaxLength(120);
  txtDescricaoTecnica.SetMaxLength(4000);
  txtDescricaoTecnica.SetMultiLine(true);
  // Locked against typing; these texts are filled by code.
  for (ui::TextBox* t : {&txtDimensoes, &txtDesc_Prod, &txtDescricaoTecnica}) t->SetLocked(true);
  perFornecedor.Search = [this](std::string& k, bool& f, int m) { perFornecedor_Search(k, f, m); };
  cboTipo_Produto.Click = [this] { cboTipo_Produto_Click(); };
  cboNome_Produto.Click = [this] { Montar_Descricao(); };
  cboNome_Produto.Change = [this] { Montar_Descricao(); };
  // With the guide the name comes only from its list.
  cboNome_Produto.KeyPress = [this](int& key) {
    if (usa_guia_) key = 0;
  };
  for (ui::TextBox* t : {&txtAcabamento, &txtDimensoes, &txtInfo_Adiconal})
    t->Change = [this] { Montar_Descricao(); };
  // The index is captured by value because the handler runs long after the loop variable is gone.
  for (int i = 0; i < 3; ++i)
    txtCubagem[static_cast<std::size_t>(i)].Change = [this, i] { txtCubagem_Change(i); };
  // A change of the description is copied over the technical text, so a technical text of its own
  // has to be set after the description.
  txtDesc_Prod.Change = [this] { txtDescricaoTecnica.SetText(txtDesc_Prod.Text()); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement form(*this);
  form.field("Fornecedor:", perFornecedor)
      .field("Ref. do Fornecedor:", txtReferencia_Fornecedor)
      .field("Tipo de Produto:", cboTipo_Produto)
      .field("Nome do Produto:", cboNome_Produto)
      .field("Acabamentos:", txtAcabamento);
  form.row()
      .field("Dimensões: L:", txtCubagem[0])
      .field("x P:", txtCubagem[1])
      .field("x H:", txtCubagem[2])
      .field(txtDimensoes);
  form.field("Designer:", cboDesigner)
      .field("Informações Adicionais:", txtInfo_Adiconal)
      .field("Descrição do Produto:", txtDesc_Prod)
      .field("Descrição Técnica:", txtDescricaoTecnica)
      .buttons({cmdClose, cmdCancelar});
}

void frmProduct_Composicao_Descricao_QUENDA::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill(cboDesigner, product_designers());
  // Undoes the automatic choice that fill makes for a single designer.
  cboDesigner.SetListIndex(-1);
}

void frmProduct_Composicao_Descricao_QUENDA::Form_Activate() {
  if (show_factory_) Voq_Proc::SafeSetFocus(&cboTipo_Produto);
}

// List entries read "code - description". For "0012 - MESA" the first five characters are "0012 ",
// trimmed to "0012".
std::string frmProduct_Composicao_Descricao_QUENDA::type_key() const {
  return cboTipo_Produto.ListIndex() < 0 ? std::string()
                                         : vb::Trim(ui::utf8::substr(cboTipo_Produto.Text(), 0, 5));
}

// Mid counts from 1, so for "0012 - MESA" the eighth character starts "MESA".
std::string frmProduct_Composicao_Descricao_QUENDA::type_name() const {
  return cboTipo_Produto.ListIndex() < 0 ? std::string() : vb::Mid(cboTipo_Produto.Text(), 8);
}

// The order matters: the supplier lookup rebuilds the type list, and choosing a type clears the
// name and the designer, so those two are filled in afterwards.
void frmProduct_Composicao_Descricao_QUENDA::VoqLoad(const std::string& product_key) {
  if (const std::optional<QuendaProduct> p = quenda_product(product_key)) {
    current_key_ = product_key;
    if (const auto link = first_supplier(product_key); link && !link->first.empty()) {
      // Supplier keys start with the company code, as perFornecedor_Search builds them, while the
      // control holds the code alone. Starting at character 3 turns "01000042" into "000042".
      perFornecedor.SetCode(vb::Mid(link->first, 3));
      // Runs the code lookup as if the code had been entered; the loop below needs the types it
      // loads.
      perFornecedor.RaiseLookup(ui::kLookupCode);
      for (int i = 0; i < cboTipo_Produto.ListCount(); ++i) {
        // Compares the code part alone, so a description worded differently still matches.
        if (ui::utf8::substr(cboTipo_Produto.List(i), 0, 5) == ui::utf8::substr(p->type, 0, 5)) {
          cboTipo_Produto.SetListIndex(i);
          break;
        }
      }
      txtReferencia_Fornecedor.SetText(link->second);
    }
    txtDesc_Prod.SetText(p->desc);
    txtDescricaoTecnica.SetText(p->technical);
    txtDesc_Prod.SetText(p->alias);
    txtDimensoes.SetText(p->dimensions);
    txtAcabamento.SetText(p->finish);
    cboDesigner.SetText(p->designer);
    txtCubagem[2].SetValue(p->height);
    txtCubagem[0].SetValue(p->width);
    txtCubagem[1].SetValue(p->depth);
  }
  if (const auto ext = extension_texts(current_key_)) {
    cboNome_Produto.SetText(ext->first);
    txtInfo_Adiconal.SetText(ext->second);
  }
}

// Handles a search window and a typed code; key and found carry the result back to the control.
// Other modes return before the type list is touched.
void frmProduct_Composicao_Descricao_QUENDA::perFornecedor_Search(std::string& key, bool& found,
                                                                  int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    search.ShowSearch();
    const std::string chosen = vb::Trim(search.DistributorKey());
    // Leaving the search without a choice keeps key and found as they came in.
    if (!chosen.empty()) {
      const auto s = supplier(chosen);
      perFornecedor.SetCode(s ? s->first : "");
      perFornecedor.SetDescription(s ? s->second : "");
      key = chosen;
      found = !perFornecedor.Description().empty();
    }
  } else if (mode == ui::kLookupCode) {
    // Pad before building the key, since the key is made from the padded code.
    perFornecedor.SetCode(Voq_Proc::ZeroFill(perFornecedor.Code(), kCodeLength));
    key = company + perFornecedor.Code();
    const auto s = supplier(key);
    perFornecedor.SetDescription(s ? s->second : "");
    // A supplier counts as found when it has a description, so a record with a blank one does not.
    found = !perFornecedor.Description().empty();
  } else {
    return;
  }
  cboTipo_Produto.Clear();
  if (perFornecedor.Code() == std::string(kCodeLength, '0') && found) {
    // The company's own supplier record offers no guide and no types.
    perFornecedor.SetCode("");
    usa_guia_ = false;
    return;
  }
  // Set before the types are loaded: a single type is chosen at once, and the click handler for
  // that choice reads usa_guia_.
  usa_guia_ = guide_rows(key) > 0;
  Carregar_Tipos_Produto(usa_guia_ ? key : std::string());
}

void frmProduct_Composicao_Descricao_QUENDA::Carregar_Tipos_Produto(const std::string& key) {
  cboTipo_Produto.Clear();
  for (const ProductType& t : product_types(key)) cboTipo_Produto.AddItem(t.code + " - " + t.desc);
  if (cboTipo_Produto.ListCount() == 1) cboTipo_Produto.SetListIndex(0);
}

// Names and designers depend on supplier and type, so the old ones are dropped before new ones are
// loaded. Without a guide the name list stays empty and the user types the name.
void frmProduct_Composicao_Descricao_QUENDA::cboTipo_Produto_Click() {
  if (cboTipo_Produto.ListIndex() >= 0) {
    const std::string supplier_key = Session().CompanyCode + perFornecedor.Code();
    cboNome_Produto.Clear();
    cboNome_Produto.SetText("");
    if (usa_guia_) fill(cboNome_Produto, guide_names(supplier_key, type_key()));
    cboDesigner.SetText("");
    fill(cboDesigner, usa_guia_ ? guide_designers(supplier_key, type_key()) : product_designers());
  }
  // Outside the condition, so the texts are also recomposed when no type is chosen.
  Montar_Descricao();
}

// Recomposes both texts from the current fields. The description goes first, because its Change
// handler copies it over the technical text.
void frmProduct_Composicao_Descricao_QUENDA::Montar_Descricao() {
  const QuendaTexts texts = quenda_compose(type_name(), cboNome_Produto.Text(), txtDimensoes.Text(),
                                           txtAcabamento.Text(), txtInfo_Adiconal.Text());
  txtDesc_Prod.SetText(texts.description);
  txtDescricaoTecnica.SetText(texts.technical);
}

// Passes the changed value first, then width, depth and height as labelled L, P and H. Without a
// result the current dimension text stays.
void frmProduct_Composicao_Descricao_QUENDA::txtCubagem_Change(int index) {
  if (const std::optional<std::string> text = quenda_dimension_text(
          txtCubagem[static_cast<std::size_t>(index)].Value(), txtCubagem[0].Value(),
          txtCubagem[1].Value(), txtCubagem[2].Value()))
    txtDimensoes.SetText(*text);
}

// Gathers the missing fields before reporting, so the user sees them together. With none missing
// it returns true at once; otherwise VerifyPendencias decides.
bool frmProduct_Composicao_Descricao_QUENDA::ValuesValidation() {
  Cls_Security security;
  constexpr int kBlocking = 2;
  // Tests the description and not the code, so a code that matched no supplier counts as missing.
  if (perFornecedor.Description().empty()) security.AddPendencia("Fornecedor", kBlocking);
  if (vb::Trim(txtReferencia_Fornecedor.Text()).empty())
    security.AddPendencia("Referência do Fornecedor", kBlocking);
  if (vb::Trim(txtDesc_Prod.Text()).empty())
    security.AddPendencia("Descrição do Produto ou Serviço", kBlocking);
  if (cboTipo_Produto.ListIndex() < 0)
    security.AddPendencia("O campo \"Tipo de Produto\" é de preenchimento obrigatório.", kBlocking);
  if (security.CountPendencias() == 0) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event);
}

void frmProduct_Composicao_Descricao_QUENDA::cmdClose_Click() {
  if (!ValuesValidation()) return;
  // No and Cancel have the same effect: the form stays open with its contents.
  if (ui::MsgBox("Confirma a composição acima?", ui::vbYesNoCancel | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  sucess_ = true;
  Hide();
}

// Leaves at once, without asking; sucess_ tells the caller to disregard the fields.
void frmProduct_Composicao_Descricao_QUENDA::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace products::descriptions
