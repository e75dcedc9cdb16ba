/*
 * Runs a variant of the one-off product form in which the supplier drives the entry.
 * perFornecedor_Search decides whether that supplier has a product guide, sets guide_ and loads
 * the product types; in guide mode the name cannot be typed freely. Changes to the name,
 * finishing, dimensions text and additional information call ComposeDescription. Moty_Pkey and
 * Sopo_Pkey choose which of sale price and cost is visible, and both checking and saving go by
 * that visibility. VoqLoad fills the form from a stored product, and VoqSave passes the entries to
 * quenda::save_quenda.
 */
#include "sales/screens/direct_sale/frm_DirectSell_QUENDA.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/mod_api.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/store/product_tab_store.h"
#include "sales/direct_sale/quenda_save.h"
#include "sales/direct_sale/quenda_store.h"
#include "sales/screens/direct_sale/direct_sale_fields.h"
#include "sales/screens/direct_sale/frm_DirectSell_Foto.h"
#include "security/rights/Cls_Security.h"

namespace sales::direct_sale {
namespace {

constexpr int kNotPermitted = 2;
const ui::Color kYellow = ui::RGB(255, 255, 192);
const ui::Color kBlue = ui::RGB(191, 219, 255);

db::Connection& conn() { return Session().Connection(); }

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frm_DirectSell_QUENDA::frm_DirectSell_QUENDA() : ui::Form("frm_DirectSell_QUENDA") {
  SetCaption("Geração de Produto Descartável");
  SetBackColor(kBlue);
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  cboTipo_Produto.SetStyle(ui::vbComboDropdownList);
  cboLinhaProduto.SetStyle(ui::vbComboDropdownList);
  cboUnidade.SetStyle(ui::vbComboDropdownList);
  cboNome_Produto.SetStyle(ui::vbComboDropdown);
  cboNome_Produto.SetMaxLength(120);
  cboDesigner.SetStyle(ui::vbComboDropdown);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cboTipo_Produto, &cboNome_Produto,
                                                            &txtReferencia_Fornecedor, &cboUnidade,
                                                            &cboLinhaProduto})
    c->SetBackColor(kYellow);
  txtAcabamento.SetMaxLength(120);
  txtDimensoes.SetMaxLength(120);
  txtReferencia_Fornecedor.SetMaxLength(20);
  txtDesc_Prod.SetMaxLength(120);
  txtDescricaoTecnica.SetMaxLength(4000);
  txtDescricaoTecnica.SetMultiLine(true);
  txtSell_Pric.SetAllowNegative(false);
  txtCusto.SetAllowNegative(false);
  lblPreco.SetForeColor(ui::RGB(128, 0, 0));
  lblCusto.SetForeColor(ui::RGB(128, 0, 0));
  // The cost stays hidden until Moty_Pkey or Sopo_Pkey shows it. Its visibility is more than
  // looks: ValuesValidation demands a cost, and VoqSave reports it as asked for, only while the
  // field is visible.
  lblCusto.SetVisible(false);
  txtCusto.SetVisible(false);
  txtTax3_Rate.SetEnabled(false);
  txtBase_ICMS.SetValue(100);
  tabDescartavel.SetTabCaption(0, "Foto do Produto");
  tabDescartavel.SetTabCaption(1, "Parâmetros Fiscais");
  ui::Placement(*this)
      .row()
      .field("Fornecedor:", perFornecedor)
      .field("Ref. do Fornecedor:", txtReferencia_Fornecedor)
      .done()
      .row()
      .field("Tipo de Produto:", cboTipo_Produto)
      .field("Linha de Produto:", cboLinhaProduto)
      .done()
      .field("Nome do Produto:", cboNome_Produto)
      .field("Acabamentos:", txtAcabamento)
      .row()
      .field("Dimensões (cm): L:", txtCubagem[0])
      .field("x P:", txtCubagem[1])
      .field("x H:", txtCubagem[2])
      .done()
      .field(txtDimensoes)
      .row()
      .field("Designer:", cboDesigner)
      .field("Unidade Medida:", cboUnidade)
      .done()
      .field("Info Adicionais:", txtInfo_Adiconal)
      .row()
      .field(lblPreco, txtSell_Pric)
      .field(lblCusto, txtCusto)
      .done()
      .field("Descrição do Produto:", txtDesc_Prod)
      .field("Descrição Técnica:", txtDescricaoTecnica)
      .wide(tabDescartavel)
      .buttons({cmdClose, cmdCancelar});
  ui::Placement(tabDescartavel, 0).row().field(panImage[0]).field(panImage[1]);
  for (int i = 0; i < 2; ++i) {
    ui::Placement(panImage[i])
        .wide(chkFoto_Redimensionar[i])
        .wide(imgFoto[i])
        .row()
        .field(cmdFoto_Abrir[i])
        .field(cmdFoto_Novo[i])
        .field(lblFoto_Dimensao[i])
        .done();
    cmdFoto_Abrir[i].Click = [this, i] { cmdFoto_Abrir_Click(i); };
    cmdFoto_Novo[i].Click = [this, i] { cmdFoto_Novo_Click(i); };
    chkFoto_Redimensionar[i].Click = [this, i] { chkFoto_Redimensionar_Click(i); };
  }
  place_fiscal_tab(*this, 1);
  cmdCancelar.SetCancel(true);

  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    perFornecedor_Search(key, found, mode);
  };
  // A change of the supplier empties the guide's lists; the change that ends a look-up keeps
  // the types that look-up has just loaded.
  perFornecedor.Change = [this] {
    // The flag works once: it is used up here, so the next change of the supplier clears the lists
    // again.
    if (searched_) {
      searched_ = false;
      return;
    }
    cboTipo_Produto.Clear();
    cboNome_Produto.Clear();
    cboNome_Produto.SetText("");
    cboLinhaProduto.Clear();
  };
  cboTipo_Produto.Click = [this] { cboTipo_Produto_Click(); };
  cboNome_Produto.Click = [this] { cboNome_Produto_Click(); };
  cboNome_Produto.Change = [this] { ComposeDescription(); };
  // In guide mode the name comes only from the guide, and so does a designer it lists.
  cboNome_Produto.KeyPress = [this](int& key) {
    // Setting the key to zero discards the typed character.
    if (guide_) key = 0;
  };
  cboDesigner.KeyPress = [this](int& key) {
    // With an empty designer list there is nothing to choose from, so typing stays possible even
    // in guide mode.
    if (guide_ && cboDesigner.ListCount() > 0) key = 0;
  };
  for (ui::TextBox* t : {&txtDimensoes, &txtAcabamento, &txtInfo_Adiconal})
    t->Change = [this] { ComposeDescription(); };
  for (int i = 0; i < 3; ++i) txtCubagem[i].Change = [this, i] { txtCubagem_Change(i); };
  txtDesc_Prod.Change = [this] { txtDescricaoTecnica.SetText(txtDesc_Prod.Text()); };
  txtDesc_Prod.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyEscape) Unload();
  };
  cboHistorico.Click = [this] { history_chosen(*this); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

// The error_code overload keeps a missing or locked file from throwing out of the destructor.
frm_DirectSell_QUENDA::~frm_DirectSell_QUENDA() {
  for (const std::string& path : temp_files_) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

void frm_DirectSell_QUENDA::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Voq_Proc::SetMaskText(mskClass_Fiscal, "00000000");
  txtDimensoes.SetLocked(true);
  txtDimensoes.SetBackColor(kBlue);
  // Only the presence of the setting is tested; this form has no manufacturer field in which to
  // look it up.
  if (Marn_Generic::GetSetting("FACTORY_DEFAULT").empty()) {
    cmdClose.SetEnabled(false);
    warn(
        "Atenção! Não existe nenhum fabricante padrão configurado para os Produtos Especiais. "
        "Contacte o suporte técnico.");
  } else {
    cmdClose.SetEnabled(true);
  }
  fill_fiscal_lists(*this);
  cboHistorico_Usar.SetListIndex(-1);
  SetDefaultValues();
  txtDesc_Prod.SetBackColor(BackColor());
  txtDescricaoTecnica.SetBackColor(BackColor());
}

void frm_DirectSell_QUENDA::SetDefaultValues() { set_fiscal_defaults(*this); }

void frm_DirectSell_QUENDA::Form_Activate() {
  if (show_factory_) Voq_Proc::SafeSetFocus(&cboTipo_Produto);
}

// Keeps the key, and for this one value fixes the supplier and swaps the sale price for the cost.
// The look-up runs before the field is closed, so the supplier's product types are loaded although
// the user can no longer change the supplier. From then on ValuesValidation asks for the cost and
// no longer for the sale price.
void frm_DirectSell_QUENDA::Moty_Pkey(const std::string& key) {
  moty_ = key;
  if (key != "0072") return;
  perFornecedor.SetCode("9367");
  perFornecedor.RaiseLookup(ui::kLookupCode);
  perFornecedor.SetEnabled(false);
  lblCusto.SetVisible(true);
  txtCusto.SetVisible(true);
  lblPreco.SetVisible(false);
  txtSell_Pric.SetVisible(false);
}

// Shows both amounts for this one key. The order of the two calls matters: after Moty_Pkey("0072")
// this brings the sale price back, whereas a later Moty_Pkey("0072") hides it again.
void frm_DirectSell_QUENDA::Sopo_Pkey(const std::string& key) {
  sopo_ = key;
  if (key != "003") return;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&lblCusto, &txtCusto, &lblPreco, &txtSell_Pric})
    c->SetVisible(true);
}

// Fills the form from a stored product, with loading_ set meanwhile because these assignments can
// set off the Change handlers. ComposeDescription is then called once at the end, also when no
// product was found. With bAlteracao_Descricao true the family check is skipped.
void frm_DirectSell_QUENDA::VoqLoad(const std::string& key, bool bAlteracao_Descricao) {
  cboHistorico.SetEnabled(false);
  cboHistorico_Usar.SetEnabled(false);
  const std::optional<LoadedProduct> l = load_product(conn(), key);
  if (l) {
    loading_ = true;
    current_key_ = l->fields.key;
    txtReferencia_Fornecedor.SetText("");
    // The supplier comes first because its look-up clears and reloads the product types, among
    // which the stored type is selected further down.
    if (!l->preferred_supplier.empty()) {
      perFornecedor.SetCode(code_of_key(l->preferred_supplier));
      perFornecedor.RaiseLookup(ui::kLookupCode);
      txtReferencia_Fornecedor.SetText(l->supplier_reference);
    }
    const ProductFields& p = l->fields;
    txtSell_Pric.SetValue(p.sell_price);
    txtCusto.SetValue(p.buy_price);
    txtDesc_Prod.SetText(p.description);
    txtDescricaoTecnica.SetText(p.technical);
    txtDesc_Prod.SetText(l->alias);
    show_fiscal(*this, p);
    const std::optional<quenda::QuendaFields> q = quenda::load_quenda_fields(conn(), key);
    // Without this an entry left selected earlier could be taken for the stored type when the
    // product has none.
    cboTipo_Produto.SetListIndex(-1);
    if (q && !q->type.empty()) select_by_key(cboTipo_Produto, q->type, 30);
    if (q && q->has_extension) {
      cboNome_Produto.SetText(q->name);
      // Writing the text is not a click, so the handler is called by hand. The stored line,
      // dimensions, finishing and designer are written after it and so have the last word.
      cboNome_Produto_Click();
      txtInfo_Adiconal.SetText(q->extra);
    }
    cboLinhaProduto.SetListIndex(-1);
    if (q && !q->line.empty()) select_by_key(cboLinhaProduto, q->line, 10);
    txtDimensoes.SetText(p.dimensions);
    txtAcabamento.SetText(p.finishing);
    cboDesigner.SetText(p.designer);
    if (q) {
      txtCubagem[2].SetValue(q->height);
      txtCubagem[0].SetValue(q->width);
      txtCubagem[1].SetValue(q->depth);
    }
    load_pictures(current_key_);
    loading_ = false;
  }
  ComposeDescription();
  if (bAlteracao_Descricao) return;
  // Only a product of the custom-made family is changed here.
  const std::string family = quenda::product_family(conn(), current_key_);
  // A product of another family stays on view, but the save button is disabled.
  if (family != quenda::custom_made_family()) {
    cmdClose.SetEnabled(false);
    warn("Este item não é um item de encomenda e portanto não pode ser alterado por essa tela.");
  }
}

void frm_DirectSell_QUENDA::load_pictures(const std::string& key) {
  show_stored_pictures(key, imgFoto, temp_files_);
}

std::string frm_DirectSell_QUENDA::supplier_key() const { return supplier_key_of(perFornecedor); }

// Looks up the supplier and prepares the guide for it. Modes other than search and code return at
// once, with key, found and the lists untouched. The types are cleared in every handled case,
// since they belong to the previous supplier.
void frm_DirectSell_QUENDA::perFornecedor_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch && mode != ui::kLookupCode) return;
  search_supplier(perFornecedor, key, found, mode);
  cboTipo_Produto.Clear();
  // A code of zeros was cleared: no supplier, no guide.
  if (found && perFornecedor.Code().empty()) {
    guide_ = false;
    return;
  }
  // One guide row is enough to switch guide mode on; without any, LoadProductTypes gets an empty
  // key instead of the supplier's.
  guide_ = quenda::guide_rows(conn(), key) > 0;
  LoadProductTypes(guide_ ? key : std::string());
  // Foresees whether the field is about to change. If key or found differs from what it holds, a
  // Change follows and must spare the types just loaded. Looking up the same supplier again gives
  // two equal comparisons and false; a flag left set there would swallow the next real change and
  // keep the old supplier's lists.
  searched_ = key != perFornecedor.Key() || found != perFornecedor.Found();
}

// Gathers the failed checks and passes without further steps when there are none; otherwise
// VerifyPendencias gives the answer.
bool frm_DirectSell_QUENDA::ValuesValidation() {
  Cls_Security security;
  auto pend = [&](const char* text) { security.AddPendencia(text, kNotPermitted, ""); };
  if (vb::Trim(txtDesc_Prod.Text()).empty()) pend("Descrição do Produto ou Serviço");
  if (cboUnidade.ListIndex() < 0) pend("Unidade de Medida do Produto ou Serviço");
  // This form offers no service type, so the item is checked as a product every time.
  check_fiscal(*this, true, pend);
  // A hidden price is not demanded, because the user would have no way to enter it.
  if (txtSell_Pric.Visible() && txtSell_Pric.Value() <= 0 &&
      Marn_Generic::GetSetting("DS_FORCAR_PRECO") == "1")
    pend("O campo \"Preço de Venda\" é de preenchimento obrigatório (forçado via parâmetro)");
  // Unlike the sale price, a visible cost is required whatever the settings say.
  if (txtCusto.Visible() && txtCusto.Value() <= 0)
    pend("O campo \"Custo do Produto\" é de preenchimento obrigatório");
  // Applies to new products only, and no setting is consulted; a stored product may be saved again
  // without a supplier.
  if (current_key_.empty() && vb::Trim(perFornecedor.Description()).empty())
    pend(
        "O campo \"Fornecedor Preferencial\" é de preenchimento obrigatório (forçado via "
        "parâmetro)");
  if (vb::Trim(txtReferencia_Fornecedor.Text()).empty())
    pend("O campo \"Ref. do Fornecedor\" é de preenchimento obrigatório.");
  if (cboLinhaProduto.ListIndex() < 0)
    pend("O campo \"Linha do Produto\" é de preenchimento obrigatório.");
  if (cboTipo_Produto.ListIndex() < 0)
    pend("O campo \"Tipo de Produto\" é de preenchimento obrigatório.");
  if (security.CountPendencias() == 0) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event, false, "");
}

// Returns false only when no code pattern is configured; current_key_ and the picture tags then
// keep their values, so nothing pending is lost.
bool frm_DirectSell_QUENDA::VoqSave() {
  Marn_Generic::BusyWork busy("Aguarde...");
  quenda::QuendaInput in;
  ProductFields& p = in.fields;
  p.key = current_key_;
  p.description = vb::Trim(txtDesc_Prod.Text());
  p.technical = vb::Trim(txtDescricaoTecnica.Text());
  p.sell_price = txtSell_Pric.Value();
  // The amount is read even when its field is hidden, so this flag tells the save whether the user
  // was really asked for it.
  in.cost_asked = txtCusto.Visible();
  p.buy_price = txtCusto.Value();
  read_fiscal(*this, p);
  p.dimensions = txtDimensoes.Text();
  p.finishing = txtAcabamento.Text();
  p.designer = cboDesigner.Text();
  in.extra.type = type_key();
  in.extra.line = key_of(cboLinhaProduto);
  // The indexes follow the order on screen, L, P and H: 0 is the width, 1 the depth and 2 the
  // height. VoqLoad uses the same assignment, and both must change together.
  in.extra.width = txtCubagem[0].Value();
  in.extra.depth = txtCubagem[1].Value();
  in.extra.height = txtCubagem[2].Value();
  in.extra.name = cboNome_Produto.Text();
  in.extra.extra = txtInfo_Adiconal.Text();
  for (int i = 0; i < 2; ++i) in.pictures[i] = imgFoto[i].Tag();
  in.supplier = supplier_key();
  in.supplier_reference = txtReferencia_Fornecedor.Text();
  // A stored product has its history controls disabled by VoqLoad, so only a new one reads them.
  if (current_key_.empty()) read_history(*this, in.history, in.history_use);
  if (quenda::save_quenda(in) == quenda::QuendaOutcome::NoPattern) {
    // The wait notice is ended before the message, which would otherwise appear while the form
    // still shows itself as busy.
    busy.end();
    warn(
        "Nenhum padrão de código para produtos descartáveis foi configurado. Contacte o suporte "
        "técnico.");
    return false;
  }
  // With the key kept, another save from this form changes the same product; clearing the tags
  // keeps its pictures from being processed twice.
  current_key_ = in.fields.key;
  for (ui::Image& holder : imgFoto) holder.SetTag("");
  return true;
}

// Any outcome short of a completed save leaves the form open with its entries; success_ is set
// just before hiding, for the caller to read.
void frm_DirectSell_QUENDA::cmdClose_Click() {
  if (!confirm_and_save(
          cmdClose, [this] { return ValuesValidation(); }, [this] { return VoqSave(); },
          "frm_DirectSell_QUENDA.VoqSave()"))
    return;
  success_ = true;
  Hide();
}

void frm_DirectSell_QUENDA::cmdCancelar_Click() {
  if (!confirm_give_up()) return;
  success_ = false;
  Hide();
}

}  // namespace sales::direct_sale
