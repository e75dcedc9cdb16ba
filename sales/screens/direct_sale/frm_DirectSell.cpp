/*
 * Runs the form that creates a one-off product or changes a stored one. The constructor lays out
 * the controls and wires their events, Form_Load fills the lists and sets defaults, and VoqLoad
 * then puts a stored product over them, so it has to come after Form_Load. Saving starts in
 * cmdClose_Click, which hands ValuesValidation and VoqSave to confirm_and_save; VoqSave gathers
 * the controls into a DirectSaleInput for save_direct_sale. current_key_ ties these steps
 * together: while it is empty the product is new, and a load or a successful save fills it.
 * Closing only hides the form, so the caller can still read the key and the outcome.
 */
#include "sales/screens/direct_sale/frm_DirectSell.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/forms/brazilian_states.h"
#include "core/interop/mod_api.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/store/product_tab_store.h"
#include "sales/direct_sale/direct_sale_save.h"
#include "sales/screens/direct_sale/direct_sale_fields.h"
#include "sales/screens/direct_sale/frm_DirectSell_Foto.h"
#include "security/rights/Cls_Security.h"

namespace sales::direct_sale {
namespace {

constexpr int kNotPermitted = 2;

db::Connection& conn() { return Session().Connection(); }

}  // namespace

frm_DirectSell::frm_DirectSell() : ui::Form("frm_DirectSell") {
  SetCaption("Geração de Produto Descartável");
  Label1.SetCaption(
      "Esta tela permite definir um produto especial no sistema utilizado para operações de "
      "compra ou venda com mercadorias que não fazem parte do cadastro formal do sistema. Um "
      "produto descartável será gerado apenas para viabilizar a operação e não sofrerá controles "
      "de estoque, a menos que posteriormente se transforme em um produto formal.");
  perFabricante.SetCodeWidth(4);
  perFabricante.SetZeroFill(true);
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  txtCodigo.SetMaxLength(22);
  txtDesc_Prod.SetMaxLength(120);
  txtDesc_Prod.SetBackColor(ui::RGB(255, 255, 192));
  txtDescricaoTecnica.SetMaxLength(4000);
  txtDescricaoTecnica.SetMultiLine(true);
  txtReferencia_Fornecedor.SetMaxLength(20);
  txtDimensoes.SetMaxLength(120);
  txtAcabamento.SetMaxLength(120);
  for (ui::NumericEdit* n :
       {&txtSell_Pric, &txtBuy_Price, &txtAliquota_ICMS, &txtBase_ICMS, &txtAliquota_IPI,
        &txtAliquota_PIS, &txtAliquota_COFINS, &txtTax3_Rate})
    n->SetAllowNegative(false);
  // The code field starts closed to match the automatic option chosen below; optCode_Manual_Click
  // opens it.
  txtCodigo.SetEnabled(false);
  // This rate belongs to services, so it stays closed until optTipo_Servico_Click opens it.
  txtTax3_Rate.SetEnabled(false);
  txtBase_ICMS.SetValue(100);
  tabDescartavel.SetTabCaption(0, "Parâmetros Fiscais");
  tabDescartavel.SetTabCaption(1, "Outros");
  ui::Placement(*this)
      .wide(Label1)
      .row()
      .field("Fabricante:", perFabricante)
      .field(optCode_Automatico, cboPadrao)
      .done()
      .row()
      .field("Código:", txtCodigo)
      .field(optCode_Manual)
      .done()
      .field("Descrição:", txtDesc_Prod)
      .row()
      .field("Fornecedor Preferencial:", perFornecedor)
      .field("Ref. do Fornecedor:", txtReferencia_Fornecedor)
      .done()
      .row()
      .field(fraTipo)
      .field("Unidade de Medida:", cboUnidade)
      .done()
      .row()
      .field("Preço de Venda:", txtSell_Pric)
      .field("Preço/Custo Compra:", txtBuy_Price)
      .field("Tipo do Item (SPED Fiscal):", cboSPED_Tipo)
      .done()
      .wide(tabDescartavel)
      .buttons({cmdFoto, cmdClose, cmdCancelar});
  // The holders are not for display on this form: they carry the picture and its pending change
  // between load_pictures, the picture dialog and VoqSave.
  for (ui::Image& holder : imgFoto) holder.SetVisible(false);
  cmdFoto.Click = [this] { cmdFoto_Click(); };
  ui::Placement(fraTipo).row().field(optTipo_ProdutoAcabado).field(optTipo_Servico);
  place_fiscal_tab(*this, 0);
  // The technical description sits with the other data, so that the window keeps within the
  // screen.
  ui::Placement(tabDescartavel, 1)
      .field("Descrição Técnica:", txtDescricaoTecnica)
      .field("Dimensões:", txtDimensoes)
      .field("Acabamento:", txtAcabamento)
      .field("Designer:", cboDesigner);
  cmdCancelar.SetCancel(true);
  // Set once the type options sit in their frame, apart from the code options.
  optCode_Automatico.SetValue(true);
  // The Click handlers are attached further down, so choosing the two defaults here runs none of
  // them; the enabled states set above already fit these choices.
  optTipo_ProdutoAcabado.SetValue(true);

  perFabricante.Search = [this](std::string& key, bool& found, int mode) {
    perFabricante_Search(key, found, mode);
  };
  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    perFornecedor_Search(key, found, mode);
  };
  // Every change of the description is copied into the technical description.
  txtDesc_Prod.Change = [this] { txtDescricaoTecnica.SetText(txtDesc_Prod.Text()); };
  txtBuy_Price.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) cmdClose_Click();
  };
  // Escape in the description unloads the form directly, without going through cmdCancelar_Click.
  txtDesc_Prod.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyEscape) Unload();
  };
  optTipo_ProdutoAcabado.Click = [this] { optTipo_ProdutoAcabado_Click(); };
  optTipo_Servico.Click = [this] { optTipo_Servico_Click(); };
  optCode_Automatico.Click = [this] { optCode_Automatico_Click(); };
  optCode_Manual.Click = [this] { optCode_Manual_Click(); };
  cboHistorico.Click = [this] { cboHistorico_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frm_DirectSell::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Voq_Proc::SetMaskText(mskClass_Fiscal, "00000000");
  // The setting is cut down to the code part because perFabricante_Search puts the company code in
  // front again when it builds the key.
  perFabricante.SetCode(code_of_key(Marn_Generic::GetSetting("FACTORY_DEFAULT")));
  perFabricante.RaiseLookup(ui::kLookupCode);
  // The look-up fills the description only when the manufacturer exists, so a blank one covers
  // both a missing setting and a code that leads nowhere. Saving is blocked then, since the
  // product would have no manufacturer.
  if (vb::Trim(perFabricante.Description()).empty()) {
    cmdClose.SetEnabled(false);
    ui::MsgBox(
        "Atenção! Não existe nenhum fabricante padrão configurado para os Produtos Especiais. "
        "Contacte o suporte técnico.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  } else {
    cmdClose.SetEnabled(true);
  }
  fill(cboPadrao, code_patterns(conn()));
  // The first pattern becomes the default. With no patterns the index stays below zero, and
  // ValuesValidation reports that for an automatic code.
  if (cboPadrao.ListCount() > 0) cboPadrao.SetListIndex(0);
  fill_fiscal_lists(*this);
  fill(cboSPED_Tipo, sped_types(conn()), 18);
  cboDesigner.Clear();
  for (const std::string& d : designers(conn())) cboDesigner.AddItem(d);
  // The defaults come last because they select entries in the lists filled just above.
  SetDefaultValues();
}

void frm_DirectSell::SetDefaultValues() {
  set_fiscal_defaults(*this);
  select_by_key(cboSPED_Tipo, Marn_Generic::GetSetting("CAD_PROD_DEFA_SPED"), 2);
  // Thirteen is the length of the compared name, so a longer database name that begins with it
  // matches as well. Tab 1 is "Outros", shown first there instead of the tax data.
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI") tabDescartavel.SetTab(1);
}

// Puts the form into editing. The code options, purchase price and history are switched off before
// the product is read, so they stay off even when load_product finds nothing; current_key_ is then
// left as it was.
void frm_DirectSell::VoqLoad(const std::string& key) {
  cboPadrao.SetEnabled(false);
  optCode_Automatico.SetEnabled(false);
  optCode_Manual.SetEnabled(false);
  txtBuy_Price.SetVisible(false);
  cboHistorico.SetEnabled(false);
  cboHistorico_Usar.SetEnabled(false);
  const std::optional<LoadedProduct> l = load_product(conn(), key);
  if (!l) return;
  current_key_ = l->fields.key;
  // Emptied first because the reference is written again only for a product that has a preferred
  // supplier.
  txtReferencia_Fornecedor.SetText("");
  if (!l->preferred_supplier.empty()) {
    perFornecedor.SetCode(code_of_key(l->preferred_supplier));
    perFornecedor.RaiseLookup(ui::kLookupCode);
    txtReferencia_Fornecedor.SetText(l->supplier_reference);
  }
  const ProductFields& p = l->fields;
  txtSell_Pric.SetValue(p.sell_price);
  perFabricante.SetCode(code_of_key(p.factory));
  perFabricante.RaiseLookup(ui::kLookupCode);
  txtDesc_Prod.SetText(p.description);
  txtDescricaoTecnica.SetText(p.technical);
  txtDesc_Prod.SetText(l->alias);
  // The handler runs only when the type really changes, and before show_fiscal, because it resets
  // the tax controls. For a stored service on a form still set to finished product, true differs
  // from false: the options swap, optTipo_Servico_Click zeroes the ICMS base, ICMS and IPI, and
  // only then are the stored tax values shown. In the opposite order the reset would wipe them.
  if (p.service != optTipo_Servico.Value()) {
    optTipo_Servico.SetValue(p.service);
    optTipo_ProdutoAcabado.SetValue(!p.service);
    if (p.service)
      optTipo_Servico_Click();
    else
      optTipo_ProdutoAcabado_Click();
  }
  show_fiscal(*this, p);
  // Drops the default chosen by SetDefaultValues, so that it cannot pass for the stored type when
  // no entry matches.
  cboSPED_Tipo.SetListIndex(-1);
  select_by_key(cboSPED_Tipo, p.sped_type, 2);
  txtDimensoes.SetText(p.dimensions);
  txtAcabamento.SetText(p.finishing);
  cboDesigner.SetText(p.designer);
  load_pictures(current_key_);
}

// Hiding the form keeps the picture copies, because the holders may still point to them; they are
// deleted when the object goes.
frm_DirectSell::~frm_DirectSell() { remove_temp_files(); }

// Deletes through the error_code overload, so a file that is gone or locked does not throw; this
// matters because the destructor calls it. The list is emptied whether or not each deletion
// worked, so a failed one is not tried again.
void frm_DirectSell::remove_temp_files() {
  for (const std::string& path : temp_files_) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  temp_files_.clear();
}

// The copies of the previous product are deleted first, while temp_files_ still names them; the
// list is then handed over for the new ones.
void frm_DirectSell::load_pictures(const std::string& key) {
  remove_temp_files();
  show_stored_pictures(key, imgFoto, temp_files_);
}

void frm_DirectSell::cmdFoto_Click() { edit_pictures(imgFoto); }

// Opens or closes the manufacturer field for input; the field stays visible either way.
void frm_DirectSell::ShowFactory(bool show) {
  show_factory_ = show;
  perFabricante.SetEnabled(show);
}

// Reopens the tax controls that optTipo_Servico_Click closes. That handler leaves both situation
// lists without a selection, so the first entry is chosen again, provided the list has one. The
// service rate is closed and zeroed, so that no earlier entry stays behind in a disabled field.
void frm_DirectSell::optTipo_ProdutoAcabado_Click() {
  for (ui::Control* c :
       {static_cast<ui::Control*>(&txtBase_ICMS), static_cast<ui::Control*>(&txtAliquota_IPI),
        static_cast<ui::Control*>(&txtAliquota_ICMS), static_cast<ui::Control*>(&mskClass_Fiscal),
        static_cast<ui::Control*>(&cboSituacao_Trib_A),
        static_cast<ui::Control*>(&cboSituacao_Trib_B)})
    c->SetEnabled(true);
  if (cboSituacao_Trib_A.ListCount() > 0) cboSituacao_Trib_A.SetListIndex(0);
  if (cboSituacao_Trib_B.ListCount() > 0) cboSituacao_Trib_B.SetListIndex(0);
  txtTax3_Rate.SetEnabled(false);
  txtTax3_Rate.SetValue(0);
}

// Closes the goods taxes and also empties them, since a value typed before the switch would
// otherwise remain in a disabled control. VoqSave puts fixed origin, situation and NCM values in
// place of the emptied ones.
void frm_DirectSell::optTipo_Servico_Click() {
  for (ui::NumericEdit* n : {&txtBase_ICMS, &txtAliquota_IPI, &txtAliquota_ICMS}) {
    n->SetEnabled(false);
    n->SetValue(0);
  }
  mskClass_Fiscal.SetEnabled(false);
  Voq_Proc::SetMaskText(mskClass_Fiscal);
  for (ui::ComboBox* c : {&cboSituacao_Trib_A, &cboSituacao_Trib_B}) {
    c->SetEnabled(false);
    c->SetListIndex(-1);
  }
  txtTax3_Rate.SetEnabled(true);
}

void frm_DirectSell::optCode_Automatico_Click() {
  txtCodigo.SetEnabled(false);
  txtCodigo.SetBackColor(ui::RGB(191, 219, 255));
}

// The field is enabled before it gets the focus, as a disabled control cannot take it.
void frm_DirectSell::optCode_Manual_Click() {
  txtCodigo.SetEnabled(true);
  txtCodigo.SetBackColor(ui::RGB(255, 255, 255));
  Voq_Proc::SafeSetFocus(&txtCodigo);
}

void frm_DirectSell::cboHistorico_Click() { history_chosen(*this); }

// Resolves the manufacturer in two ways that meet in one query. Search mode takes the full key
// from the dialog; other modes pad the typed code to the field's width, so "12" becomes "0012" at
// width 4, and put the company code in front. A cancelled search leaves with found false and key
// and field untouched, while a key without a match empties both key and description.
void frm_DirectSell::perFabricante_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Factory";
    search.SearchField = "fact_desc";
    search.ReturnField = "fact_pkey";
    found = false;
    if (!search.ShowSearch("Fabricantes", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
  } else {
    perFabricante.SetCode(Voq_Proc::ZeroFill(perFabricante.Code(), perFabricante.CodeWidth()));
    key = Session().CompanyCode + perFabricante.Code();
  }
  const std::optional<Party> f = factory(conn(), key);
  perFabricante.SetDescription(f ? f->description : std::string());
  // Only a search needs this, as in the other modes the field already holds the padded code.
  if (f && mode == ui::kLookupSearch) perFabricante.SetCode(f->code);
  key = f ? f->key : std::string();
  // The description decides, so a manufacturer stored without one counts as not found although key
  // is filled.
  found = !perFabricante.Description().empty();
}

void frm_DirectSell::perFornecedor_Search(std::string& key, bool& found, int mode) {
  search_supplier(perFornecedor, key, found, mode);
}

std::string frm_DirectSell::supplier_key() const { return supplier_key_of(perFornecedor); }

// Collects the failed checks as pendencies instead of stopping at the first, and lets
// VerifyPendencias decide when there are some. The one early exit is the refused question about
// the generic SPED type.
bool frm_DirectSell::ValuesValidation() {
  Cls_Security security;
  auto pend = [&](const char* text) { security.AddPendencia(text, kNotPermitted, ""); };
  if (optCode_Manual.Value()) {
    if (vb::Trim(txtCodigo.Text()).empty()) pend("Código do Produto ou Serviço");
  } else if (cboPadrao.ListIndex() < 0) {
    pend("Nenhum Padrão de Código foi especificado.");
  }
  if (vb::Trim(txtDesc_Prod.Text()).empty()) pend("Descrição do Produto ou Serviço");
  if (vb::Trim(perFabricante.Description()).empty()) pend("Fabricante ou Marca do Produto");
  if (cboUnidade.ListIndex() < 0) pend("Unidade de Medida do Produto ou Serviço");
  check_fiscal(*this, optTipo_ProdutoAcabado.Value(), pend);
  // Comparing with zero is enough because the constructor disallows negative prices.
  if (txtSell_Pric.Value() == 0 && Marn_Generic::GetSetting("DS_FORCAR_PRECO") == "1")
    pend("O campo \"Preço de Venda\" é de preenchimento obrigatório (forçado via parâmetro)");
  // The supplier is demanded only of a new product: once current_key_ is set, a stored product
  // without a supplier can be saved again. A blank description means that no supplier was found,
  // even if a code was typed.
  if (current_key_.empty() && vb::Trim(perFornecedor.Description()).empty() &&
      Marn_Generic::GetSetting("DS_FORCAR_FORNECEDOR") == "1")
    pend(
        "O campo \"Fornecedor Preferencial\" é de preenchimento obrigatório (forçado via "
        "parâmetro)");
  if (cboSPED_Tipo.ListIndex() < 0) {
    pend("O campo \"Tipo do Item (SPED Fiscal)\" é de preenchimento obrigatório.");
  } else if (vb::Left(key_of(cboSPED_Tipo), 2) == "99" &&
             ui::MsgBox("ATENÇÃO! o TIPO SPED selecionado (99-Outras) é genérico e só deve ser "
                        "usado em casos especiais. Verifique se não existe uma classificação mais "
                        "adequada para o item.\r\n\r\nConfirma lançamento assim mesmo?",
                        ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return false;
  }
  if (security.CountPendencias() == 0) return true;
  std::string event;
  return security.VerifyPendencias("", "", "", event, false, "");
}

// Copies the controls into the input and saves it. A duplicate manual code returns false with
// current_key_ and the picture tags unchanged, so the user can type another code and try again.
bool frm_DirectSell::VoqSave() {
  DirectSaleInput in;
  ProductFields& p = in.fields;
  p.key = current_key_;
  const bool service = optTipo_Servico.Value();
  in.manual_code = optCode_Manual.Value();
  p.bar_code = vb::Trim(txtCodigo.Text());
  in.pattern = vb::Trim(key_of(cboPadrao));
  p.description = vb::Trim(txtDesc_Prod.Text());
  p.technical = vb::Trim(txtDescricaoTecnica.Text());
  p.factory = Session().CompanyCode + perFabricante.Code();
  p.sell_price = txtSell_Pric.Value();
  p.buy_price = txtBuy_Price.Value();
  read_fiscal(*this, p);
  p.service = service;
  // Must follow read_fiscal, which would otherwise overwrite these values with what the emptied
  // controls of a service contain.
  if (service) {
    p.origin = "0";
    p.icms_situation = "41";
    p.ncm = "00000000";
  }
  // The first two characters of the list key are the type, the same two that ValuesValidation
  // compares with "99".
  p.sped_type = vb::Left(key_of(cboSPED_Tipo), 2);
  p.dimensions = txtDimensoes.Text();
  p.finishing = txtAcabamento.Text();
  p.designer = cboDesigner.Text();
  for (int i = 0; i < 2; ++i) in.pictures[i] = imgFoto[i].Tag();
  in.supplier = supplier_key();
  in.supplier_reference = txtReferencia_Fornecedor.Text();
  // The history controls are disabled for a loaded product, so they are read only when a new one
  // is created.
  if (current_key_.empty()) read_history(*this, in.history, in.history_use);
  if (save_direct_sale(in) == SaveOutcome::DuplicateCode) {
    ui::MsgBox(
        "Já existe um produto com o mesmo código manual especificado. Substitua por outro e "
        "tente novamente.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  // Keeping the key makes a later save from this same form change the product instead of creating
  // a second one.
  current_key_ = in.fields.key;
  // The picture changes are done; leaving the tags would repeat the storing or removal at the next
  // save.
  for (ui::Image& holder : imgFoto) holder.SetTag("");
  return true;
}

// When the checks, the question or the save end without success, the form stays open with its
// entries. success_ is set only after the save, and Hide keeps the object alive for the caller to
// read it.
void frm_DirectSell::cmdClose_Click() {
  if (!confirm_and_save(
          cmdClose, [this] { return ValuesValidation(); }, [this] { return VoqSave(); },
          "frm_DirectSell.VoqSave()"))
    return;
  success_ = true;
  Hide();
}

void frm_DirectSell::cmdCancelar_Click() {
  if (!confirm_give_up()) return;
  success_ = false;
  Hide();
}

}  // namespace sales::direct_sale
