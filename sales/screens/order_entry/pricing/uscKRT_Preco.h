// uscKRT_Preco: the KRT installation's price page of the product search. For the product the
// search selected it shows the unit price the KRT formation gives from its latest quotation
// (with the purchase IPI), the installation's default rates, the margin of the chosen list and
// the DIFAL of a sale from the chosen branch to the chosen state, with or without it by the
// buyer's status; "Detalhar Preço" opens the formation dialog for the product to show how the
// price is made. It writes nothing.
#pragma once

#include <array>
#include <string>

#include "forms/screens/search/product_price_page.h"

namespace ui {
class ComboBox;
class CommandButton;
class Form;
class Frame;
class OptionButton;
class Panel;
class TabControl;
}  // namespace ui

namespace sales {

class uscKRT_Preco : public forms::search::ProductPricePage {
 public:
  // Builds the controls into `host` on page `page` of `tabs`.
  uscKRT_Preco(ui::Form& host, ui::TabControl& tabs, int page);

  void Inicializar() override;
  void VoqLoadd(const std::string& product_key) override;
  // The price shown, recomputed for the choices made.
  void Atualizar_Preco();
  // The price of the list for the product, to two decimals; 0 without a product.
  double Calcular_Preco(int list, const std::string& product_key);
  void cmdCalcular_Click();

  ui::Panel& panProduto;
  ui::Frame& fraFilial;
  ui::ComboBox& cboFilial;
  ui::Frame& fraTipoMovimento;
  ui::ComboBox& cboTipoMovimento;
  ui::Frame& fraUF;
  ui::ComboBox& cboUF;
  ui::Frame& fraPreco;
  ui::ComboBox& cboPreco;
  ui::Frame& fraCliente;
  ui::OptionButton& optContribuinte;
  ui::OptionButton& RadioButton1;
  ui::Frame& fraProd_Price;
  ui::Panel& panProd_Price;
  ui::CommandButton& cmdCalcular;

 private:
  void cboFilial_Click();
  void fill_price_lists();
  std::string branch() const;
  std::string state() const;
  std::string movement_key() const;
  int list_number() const;

  std::string product_key_, product_code_, product_description_;
  bool initialised_ = false, loading_ = false;
  std::array<double, 17> inputs_{};  // the last computation's, by extension number
};

// Installs the page into the product search (the program does it once at start).
void install_krt_price_page();

}  // namespace sales
