// The service order header's object of the service (a registered product, found by its code or,
// in serial-number stock mode, by its batch or serial number; or an item not registered, whose
// description the composer may build), the order number's zero-filling, the price list of the
// cost item, the vehicle details, and the form's Enter, Esc and F6 keys.
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_Novo.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "services/orders/os_sql.h"
#include "services/screens/extinguishers/frmExtin_Produto_Grade.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/orders/os_grid_cells.h"
#include "services/screens/setup/frmCustomer_Veiculo.h"
#include "services/screens/setup/frmOS_Detalhe_Veiculo.h"

namespace services {

namespace ds = document_store;
using os_sql::conn;

namespace {

constexpr ui::Color kLightBlue = 0xFFDBBF;
constexpr ui::Color kWindowColor = ui::kDefaultColor;

}  // namespace

void frmOrdemServico::perProduto_Search(std::string& key, bool& found, int mode) {
  db::Connection& c = conn();
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    if (!search.ShowSearch(false, false, false, false)) return;
    const ds::ProductInfo p = ds::product_by_key(c, search.ProductKey());
    if (!p.found) return;
    perProduto.SetCode(p.code);
    perProduto.SetDescription(p.description);
    key = p.key;
    found = true;
  } else if (!Session().SerialNumberStockMode || loading_) {
    const ds::ProductInfo p = ds::product_by_code(c, vb::Trim(perProduto.Code()));
    perProduto.SetDescription(p.found ? p.description : std::string());
    key = p.found ? p.key : std::string();
    found = !perProduto.Description().empty();
  } else {
    // A typed code is a batch or serial number of the branch's default warehouse.
    const ds::SerialProduct p = ds::product_by_serial(c, vb::Trim(perProduto.Code()), branch());
    if (!p.found) {
      ui::MsgBox("Lote ou Número de Série não encontrado neste almoxarifado.",
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      perProduto.SetCode("");
      perProduto.SetDescription("");
      txtProduto_Serie.SetText("");
      key.clear();
      return;
    }
    perProduto.SetCode(p.code);
    perProduto.SetDescription(p.description);
    key = p.key;
    found = true;
    txtProduto_Serie.SetText(p.number);
  }
  if (!found) {
    key.clear();
    return;
  }
  txtProd_Desc.SetText("");
  txtProd_Desc.SetVisible(false);
  const std::string reference = ds::supplier_reference(c, key);
  txtReferencia_Fornecedor.SetText(reference);
  if (Session().DatabaseUpper() == "QIX_SOVRENA" && optItem_Proprio.Value() && reference.empty() &&
      !loading_)
    ui::MsgBox("ATENÇÃO! O item inserido não possui nenhuma referência informada em seu cadastro.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void frmOrdemServico::perProduto_Reset() {
  if (Session().SerialNumberStockMode) txtProduto_Serie.SetText("");
  txtReferencia_Fornecedor.SetText("");
}

void frmOrdemServico::optItem_Click() {
  const bool own = optItem_Proprio.Value();
  const bool serial_mode = Session().SerialNumberStockMode;
  if (own) {
    perProduto.SetEnabled(true);
    perProduto.SetBackColor(ui::vbWhite);
    txtProd_Desc.SetText("");
    txtProd_Desc.SetVisible(false);
    cmdConfigurar.SetEnabled(false);
    txtProduto_Serie.SetEnabled(!serial_mode);
    txtProduto_Serie.SetBackColor(serial_mode ? kLightBlue : ui::vbWhite);
    txtReferencia_Fornecedor.SetLocked(true);
    txtReferencia_Fornecedor.SetBackColor(kLightBlue);
  } else {
    perProduto.SetCode("");
    perProduto.SetDescription("");
    perProduto.SetKey("");
    perProduto.SetEnabled(false);
    perProduto.SetBackColor(kLightBlue);
    txtProd_Desc.SetVisible(true);
    // That installation composes the description instead of typing it.
    txtProd_Desc.SetLocked(Session().DatabaseUpper() == "QIX_SOVRENA");
    cmdConfigurar.SetEnabled(true);
    txtProduto_Serie.SetEnabled(true);
    txtProduto_Serie.SetBackColor(ui::vbWhite);
    txtReferencia_Fornecedor.SetLocked(false);
    txtReferencia_Fornecedor.SetBackColor(kWindowColor);
  }
  perProduto.SetVisible(true);
}

void frmOrdemServico::cmdConfigurar_Click() {
  using products::descriptions::frmProduct_Composicao_Descricao_Novo;
  Forms().unload<frmProduct_Composicao_Descricao_Novo>();
  frmProduct_Composicao_Descricao_Novo& composer =
      Forms().get<frmProduct_Composicao_Descricao_Novo>();
  composer.Origem(2);
  composer.ShowModal();
  if (frmProduct_Composicao_Descricao_Novo* shown =
          Forms().find<frmProduct_Composicao_Descricao_Novo>();
      shown != nullptr && shown->Success()) {
    perProduto.SetCode("");
    txtProd_Desc.SetVisible(true);
    txtProd_Desc.SetText(shown->txtDescricao.Text());
  }
  Forms().unload<frmProduct_Composicao_Descricao_Novo>();
}

void frmOrdemServico::txtCodigo_LostFocus() {
  const std::string number = txtCodigo.Text();
  const bool numeric =
      !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
  if (numeric && number.size() < 10)
    txtCodigo.SetText(std::string(10 - number.size(), '0') + number);
}

void frmOrdemServico::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != ui::vbKeyF6 || ActiveControl() != &perProduto) return;
  // A direct-sale product created on the spot becomes the object of the service.
  sales::direct_sale::Cls_Product_DirectSell creation;
  std::string none;
  creation.Create(true, none, "", "", "", "", false);
  if (!creation.Sucess()) return;
  perProduto.SetCode(ds::product_by_key(conn(), creation.CurrentKey()).code);
  perProduto.RaiseLookup(ui::kLookupCode);
}

void frmOrdemServico::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn && KeyAscii != ui::vbKeyEscape) return;
  ui::Control* active = ActiveControl();
  // Buttons take Enter as their click, grids as their editing key.
  if (active == nullptr || dynamic_cast<ui::CommandButton*>(active) != nullptr ||
      dynamic_cast<ui::ReportControl*>(active) != nullptr)
    return;
  // Enter starts a new line inside the long texts.
  if (KeyAscii == ui::vbKeyReturn && (active == &txtSintoma || active == &txtSolucao ||
                                      active == &txtMemo || active == &txtMemo_Retirada))
    return;
  Marn_Generic::MoveFocus(
      *this, active,
      KeyAscii == ui::vbKeyReturn ? Marn_Generic::kFocusNext : Marn_Generic::kFocusPrevious);
  KeyAscii = 0;
}

// The lines of an extinguisher grade as planned quantities and prices: a product the grid holds
// already takes the grade's quantity on its planned one, keeping its real values and its row.
// One order type prices the grade's services at zero.
void frmOrdemServico::cmdGrade_Extin_Click() {
  const std::vector<GradeLine> lines = choose_extinguisher_grade(
      perCustomer.Description().empty() ? std::string()
                                        : Session().CompanyCode + vb::Trim(perCustomer.Code()));
  if (lines.empty()) return;
  const std::string type = ui::selected_key(cboOS_Tipo);
  for (const GradeLine& line : lines) {
    const bool free_service =
        type == "003" && vb::InStr(vb::UCase(vb::Trim(line.code)), "-SRV-") > 0;
    const vb::Currency price = free_service ? vb::Currency{} : line.price;
    ui::ReportRecord* existing = nullptr;
    for (int r = 0; r < rptProdutos.Records().Count() && existing == nullptr; ++r)
      if (grid_cells::text(rptProdutos.Records().Record(r), kcProduto) == line.product)
        existing = &rptProdutos.Records().Record(r);
    if (existing != nullptr) {
      const vb::Currency qty = grid_cells::money(*existing, kcQtdePrev) + line.qty;
      grid_cells::set_money(existing->Item(kcQtdePrev), qty, false);
      grid_cells::set_money(existing->Item(kcUnitPrev), price, true);
      grid_cells::set_money(existing->Item(kcSubPrev), vb::truncate_to(qty * price, 2), true);
      continue;
    }
    document::CostItemRow row;
    row.product = line.product;
    row.qty_prev = line.qty;
    row.price_prev = price;
    row.printed = true;
    add_cost_row(row, vb::Trim(line.code), vb::Trim(line.description), {}, {});
  }
  rptProdutos.Populate();
  Formata_Itens(rptProdutos);
  Totalizar_Custos();
}

// A new vehicle of the order's customer, offered in the customer's vehicles once saved.
void frmOrdemServico::cmdNovo_Veiculo_Click() {
  if (perCustomer.Description().empty()) {
    ui::MsgBox("Selecione o cliente primeiro.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  const std::string customer = Session().CompanyCode + vb::Trim(perCustomer.Code());
  if (edit_customer_vehicle(customer)) Carregar_Veiculos(customer);
}

namespace {

// The texts the order holds and the vehicle details dialog edits, side by side.
std::vector<std::pair<std::string*, std::string*>> vehicle_texts(OrderExtras& x,
                                                                 VehicleDetails& d) {
  std::vector<std::pair<std::string*, std::string*>> out = {
      {&x.tacografo_marca, &d.marca},
      {&x.tacografo_modelo, &d.modelo},
      {&x.tacografo_k, &d.k},
      {&x.tacografo_numero, &d.tacografo},
      {&x.veitr_pneu, &d.pneu},
      {&x.numero_gru, &d.gru},
      {&x.numero_gru_selagem, &d.gru_selagem},
      {&x.nome_proprietario, &d.nome_proprietario}};
  for (int i = 0; i < 4; ++i) out.emplace_back(&x.plastico[i], &d.plastico[i]);
  for (int i = 0; i < 6; ++i) out.emplace_back(&x.adesivo[i], &d.adesivo[i]);
  return out;
}

}  // namespace

// The vehicle's tachograph and seal details of the order, edited in their dialog.
void frmOrdemServico::cmdVeiculo_Mais_Click() {
  VehicleDetails d;
  const auto texts = vehicle_texts(extras_, d);
  for (const auto& [held, shown] : texts) *shown = *held;
  d.km = extras_.tacografo_km;
  d.relacracao_cambio = extras_.relacracao_cambio;
  if (!edit_vehicle_details(d)) return;
  for (const auto& [held, shown] : texts) *held = *shown;
  extras_.tacografo_km = d.km;
  extras_.relacracao_cambio = d.relacracao_cambio;
}

}  // namespace services
