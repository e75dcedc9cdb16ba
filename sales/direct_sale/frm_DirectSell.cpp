#include "sales/direct_sale/frm_DirectSell.h"

#include <cctype>
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/forms/brazilian_states.h"
#include "core/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/search/Cls_Search_Distributor.h"
#include "forms/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/direct_sale/direct_sale_save.h"
#include "security/rights/Cls_Security.h"

namespace sales::direct_sale {
namespace {

constexpr int kNotPermitted = 2;

db::Connection& conn() { return Session().Connection(); }

// Entries show at most 40 characters, so that the lists keep the form's width; the key is
// kept with each entry.
void fill(ui::ComboBox& combo, const std::vector<ListEntry>& entries, int longest = 40) {
  combo.Clear();
  for (const ListEntry& e : entries) {
    combo.AddItem(vb::Len(e.text) > longest ? vb::Left(e.text, longest - 1) + "…" : e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

// The first entry whose key begins with `value` over `length` characters; false when none
// (the selection is then left as it was).
bool select_by_key(ui::ComboBox& combo, const std::string& value, std::size_t length) {
  if (value.empty()) return false;
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::Left(combo.ItemKey(i), static_cast<int>(length)) ==
        vb::Left(value, static_cast<int>(length))) {
      combo.SetListIndex(i);
      return true;
    }
  }
  return false;
}

std::string key_of(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.ItemKey(combo.ListIndex());
}

std::string digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

double setting_number(const char* key) {
  const std::string v = Marn_Generic::GetSetting(key);
  try {
    return v.empty() ? 0 : std::stod(vb::Replace(v, ",", "."));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string code_of_key(const std::string& key) { return key.size() > 2 ? key.substr(2) : ""; }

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
  txtCodigo.SetEnabled(false);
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
      .buttons({cmdClose, cmdCancelar});
  ui::Placement(fraTipo).row().field(optTipo_ProdutoAcabado).field(optTipo_Servico);
  ui::Placement(tabDescartavel, 0)
      .row()
      .field("ICMS Alíquota Interna:", txtAliquota_ICMS)
      .field("Origem:", cboSituacao_Trib_A)
      .done()
      .row()
      .field("ICMS Base de Cálculo:", txtBase_ICMS)
      .field("CST:", cboSituacao_Trib_B)
      .done()
      .row()
      .field("IPI Alíquota:", txtAliquota_IPI)
      .field("CST:", cboCST_IPI)
      .done()
      .row()
      .field("PIS Alíquota:", txtAliquota_PIS)
      .field("CST:", cboCST_PIS)
      .done()
      .row()
      .field("COFINS Alíquota:", txtAliquota_COFINS)
      .field("CST:", cboCST_COFINS)
      .done()
      .row()
      .field("ISSQN Alíquota:", txtTax3_Rate)
      .field("NCM:", mskClass_Fiscal)
      .done()
      .row()
      .field("Histórico ou Exceção Fiscal:", cboHistorico)
      .field("Aplicar:", cboHistorico_Usar);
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
  perFabricante.SetCode(code_of_key(Marn_Generic::GetSetting("FACTORY_DEFAULT")));
  perFabricante.RaiseLookup(ui::kLookupCode);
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
  if (cboPadrao.ListCount() > 0) cboPadrao.SetListIndex(0);
  fill(cboUnidade, units(conn()));
  fill(cboSituacao_Trib_A, origins(conn()));
  fill(cboSituacao_Trib_B, icms_situations(conn()));
  fill(cboCST_PIS, pis_situations(conn()));
  fill(cboCST_COFINS, cofins_situations(conn()));
  std::vector<ListEntry> ipi{{kNoIpi, ""}};
  for (ListEntry& e : ipi_situations(conn())) ipi.push_back(std::move(e));
  fill(cboCST_IPI, ipi);
  cboCST_IPI.SetListIndex(0);
  std::vector<ListEntry> histories{{kNoHistory, ""}};
  for (ListEntry& e : fiscal_histories(conn())) histories.push_back(std::move(e));
  fill(cboHistorico, histories);
  cboHistorico_Usar.Clear();
  for (const char* e : {"SEMPRE", "DENTRO DO ESTADO", "FORA DO ESTADO"})
    cboHistorico_Usar.AddItem(e);
  for (const std::string& e : core::BrazilianStateEntries(core::Abroad::Offered))
    cboHistorico_Usar.AddItem(e);
  cboHistorico.SetListIndex(0);
  fill(cboSPED_Tipo, sped_types(conn()), 18);
  cboDesigner.Clear();
  for (const std::string& d : designers(conn())) cboDesigner.AddItem(d);
  SetDefaultValues();
}

void frm_DirectSell::SetDefaultValues() {
  select_by_key(cboSituacao_Trib_A, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_ICMS_A"), 1);
  select_by_key(cboSituacao_Trib_B, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_ICMS_B"), 2);
  const std::string ipi = Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_IPI");
  if (ipi.empty())
    cboCST_IPI.SetListIndex(0);
  else
    select_by_key(cboCST_IPI, ipi, 2);
  select_by_key(cboCST_PIS, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_PIS"), 2);
  select_by_key(cboCST_COFINS, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_COFINS"), 2);
  const std::string unit = vb::Trim(vb::Left(Marn_Generic::GetSetting("CAD_PROD_DEFA_UN"), 3));
  select_by_key(cboUnidade, unit, std::max<std::size_t>(unit.size(), 1));
  select_by_key(cboSPED_Tipo, Marn_Generic::GetSetting("CAD_PROD_DEFA_SPED"), 2);
  txtAliquota_ICMS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_ICMS"));
  txtBase_ICMS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_BASE_ICMS"));
  txtAliquota_IPI.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_IPI"));
  txtAliquota_PIS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_PIS"));
  txtAliquota_COFINS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_COFINS"));
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI") tabDescartavel.SetTab(1);
}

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
  cboUnidade.SetListIndex(-1);
  select_by_key(cboUnidade, p.unit, 2);
  txtAliquota_ICMS.SetValue(p.icms);
  txtAliquota_IPI.SetValue(p.ipi);
  txtTax3_Rate.SetValue(p.iss);
  txtBase_ICMS.SetValue(p.icms_base);
  if (p.service != optTipo_Servico.Value()) {
    optTipo_Servico.SetValue(p.service);
    optTipo_ProdutoAcabado.SetValue(!p.service);
    if (p.service)
      optTipo_Servico_Click();
    else
      optTipo_ProdutoAcabado_Click();
  }
  cboSituacao_Trib_A.SetListIndex(-1);
  select_by_key(cboSituacao_Trib_A, p.origin, 1);
  cboSituacao_Trib_B.SetListIndex(-1);
  select_by_key(cboSituacao_Trib_B, p.icms_situation, 2);
  Voq_Proc::SetMaskText(mskClass_Fiscal, digits(p.ncm));
  txtAliquota_PIS.SetValue(p.pis);
  txtAliquota_COFINS.SetValue(p.cofins);
  if (p.pis_cst.empty()) cboCST_PIS.SetListIndex(-1);
  select_by_key(cboCST_PIS, p.pis_cst, 2);
  if (p.cofins_cst.empty()) cboCST_COFINS.SetListIndex(-1);
  select_by_key(cboCST_COFINS, p.cofins_cst, 2);
  if (p.ipi_cst.empty())
    cboCST_IPI.SetListIndex(0);
  else
    select_by_key(cboCST_IPI, p.ipi_cst, 2);
  cboSPED_Tipo.SetListIndex(-1);
  select_by_key(cboSPED_Tipo, p.sped_type, 2);
  txtDimensoes.SetText(p.dimensions);
  txtAcabamento.SetText(p.finishing);
  cboDesigner.SetText(p.designer);
}

void frm_DirectSell::ShowFactory(bool show) {
  show_factory_ = show;
  perFabricante.SetEnabled(show);
}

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

void frm_DirectSell::optCode_Manual_Click() {
  txtCodigo.SetEnabled(true);
  txtCodigo.SetBackColor(ui::RGB(255, 255, 255));
  Voq_Proc::SafeSetFocus(&txtCodigo);
}

void frm_DirectSell::cboHistorico_Click() {
  if (cboHistorico.ListIndex() <= 0) {
    cboHistorico_Usar.SetEnabled(false);
    cboHistorico_Usar.SetListIndex(-1);
  } else {
    cboHistorico_Usar.SetEnabled(true);
    cboHistorico_Usar.SetListIndex(0);
  }
}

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
  if (f && mode == ui::kLookupSearch) perFabricante.SetCode(f->code);
  key = f ? f->key : std::string();
  found = !perFabricante.Description().empty();
}

void frm_DirectSell::perFornecedor_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    if (!search.ShowSearch() || search.DistributorKey().empty()) return;
    key = search.DistributorKey();
    const std::optional<Party> s = supplier(conn(), key);
    perFornecedor.SetCode(s ? s->code : std::string());
    perFornecedor.SetDescription(s ? s->description : std::string());
  } else {
    perFornecedor.SetCode(Voq_Proc::ZeroFill(perFornecedor.Code(), perFornecedor.CodeWidth()));
    key = Session().CompanyCode + perFornecedor.Code();
    const std::optional<Party> s = supplier(conn(), key);
    perFornecedor.SetDescription(s ? s->description : std::string());
  }
  found = !perFornecedor.Description().empty();
  if (found && perFornecedor.Code() == std::string(perFornecedor.CodeWidth(), '0'))
    perFornecedor.SetCode("");
}

std::string frm_DirectSell::supplier_key() const {
  if (vb::Trim(perFornecedor.Description()).empty()) return {};
  return perFornecedor.Key().empty() ? Session().CompanyCode + perFornecedor.Code()
                                     : perFornecedor.Key();
}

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
  if (optTipo_ProdutoAcabado.Value()) {
    if (cboSituacao_Trib_A.ListIndex() < 0) pend("CST ICMS - Origem");
    if (cboSituacao_Trib_B.ListIndex() < 0) pend("CST ICMS");
    if (cboCST_PIS.ListIndex() < 0) pend("CST PIS");
    if (cboCST_COFINS.ListIndex() < 0) pend("CST COFINS");
    if (cboCST_IPI.ListIndex() < 0) pend("CST IPI");
    if (digits(mskClass_Fiscal.Text()).size() != 8)
      pend("Classificação Fiscal do Produto (Código NCM) deve ter 8 dígitos.");
  }
  if (txtAliquota_ICMS.Value() > 99) pend("Alíquota do ICMS");
  if (txtBase_ICMS.Value() > 100) pend("Base de Cálculo do ICMS");
  if (txtAliquota_IPI.Value() > 99) pend("Alíquota do IPI");
  if (txtTax3_Rate.Value() > 99) pend("Alíquota do ISS");
  if (txtSell_Pric.Value() == 0 && Marn_Generic::GetSetting("DS_FORCAR_PRECO") == "1")
    pend("O campo \"Preço de Venda\" é de preenchimento obrigatório (forçado via parâmetro)");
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
  p.unit = vb::Left(key_of(cboUnidade), 2);
  p.sell_price = txtSell_Pric.Value();
  p.buy_price = txtBuy_Price.Value();
  p.icms = txtAliquota_ICMS.Value();
  p.ipi = txtAliquota_IPI.Value();
  p.iss = txtTax3_Rate.Value();
  p.icms_base = txtBase_ICMS.Value();
  p.pis = txtAliquota_PIS.Value();
  p.cofins = txtAliquota_COFINS.Value();
  p.service = service;
  p.origin = service ? "0" : vb::Left(key_of(cboSituacao_Trib_A), 1);
  p.icms_situation = service ? "41" : vb::Left(key_of(cboSituacao_Trib_B), 2);
  p.ncm = service ? "00000000" : mskClass_Fiscal.Text();
  p.pis_cst = vb::Left(key_of(cboCST_PIS), 2);
  p.cofins_cst = vb::Left(key_of(cboCST_COFINS), 2);
  p.ipi_cst = cboCST_IPI.ListIndex() <= 0 ? std::string() : vb::Left(key_of(cboCST_IPI), 2);
  p.sped_type = vb::Left(key_of(cboSPED_Tipo), 2);
  p.dimensions = txtDimensoes.Text();
  p.finishing = txtAcabamento.Text();
  p.designer = cboDesigner.Text();
  in.supplier = supplier_key();
  in.supplier_reference = txtReferencia_Fornecedor.Text();
  if (current_key_.empty() && cboHistorico.ListIndex() > 0) {
    in.history = std::stoi(key_of(cboHistorico));
    const int use = cboHistorico_Usar.ListIndex();
    in.history_use = use <= 0   ? "S"
                     : use == 1 ? "D"
                     : use == 2 ? "F"
                                : vb::Left(cboHistorico_Usar.List(use), 2);
  }
  if (save_direct_sale(in) == SaveOutcome::DuplicateCode) {
    ui::MsgBox(
        "Já existe um produto com o mesmo código manual especificado. Substitua por outro e "
        "tente novamente.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  current_key_ = in.fields.key;
  return true;
}

void frm_DirectSell::cmdClose_Click() {
  if (!ValuesValidation()) return;
  cmdClose.SetEnabled(false);
  const int answer = ui::MsgBox("Confirma a gravação dos dados?",
                                ui::vbYesNoCancel | ui::vbQuestion, core::kAppTitle);
  if (answer == ui::vbYes) {
    bool saved = false;
    try {
      saved = VoqSave();
    } catch (const std::exception&) {
      Marn_Generic::ReportFailedWork("frm_DirectSell.VoqSave()");
    }
    if (saved) {
      success_ = true;
      Hide();
      return;
    }
    ui::MsgBox("Registro não atualizado!", ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
  }
  cmdClose.SetEnabled(true);
}

void frm_DirectSell::cmdCancelar_Click() {
  if (ui::MsgBox("Confirma desistência?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  success_ = false;
  Hide();
}

}  // namespace sales::direct_sale
