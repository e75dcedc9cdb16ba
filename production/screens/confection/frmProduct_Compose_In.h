// frmProduct_Compose_In: "Entrada por Confecção", which makes a quantity of a confected product
// in stock: its base product and inputs are issued and the product entered in the main
// warehouse, with the movement types of the settings, all or nothing. It takes products of the
// older composition model and those whose confection sheet has a base line.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"
#include "production/confection/confection_entry_store.h"
#include "production/screens/confection/entry_form_parts.h"

namespace production::confection {

class frmProduct_Compose_In : public ui::Form {
 public:
  frmProduct_Compose_In();

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Label panProd_Desc{this, "panProd_Desc"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::Frame fraTipos{this, "fraTipos", "Tipos de Movimento para Entrada e Saída"};
  ui::Label panSaida_Code{this, "panSaida_Code"};
  ui::Label panSaida_Desc{this, "panSaida_Desc"};
  ui::Label panEntrada_Code{this, "panEntrada_Code"};
  ui::Label panEntrada_Desc{this, "panEntrada_Desc"};
  ui::TextBox txtDocu_Number{this, "txtDocu_Number"};
  ui::Frame fraBase{this, "fraBase", "Produto Base"};
  ui::Label panProd_Code_Base{this, "panProd_Code_Base"};
  ui::Label panProd_Desc_Base{this, "panProd_Desc_Base"};
  ui::Label panQtde{this, "panQtde"};
  ui::Label lblComprimento{this, "lblComprimento", "Comprimento"};
  ui::Label panComprimento{this, "panComprimento"};
  ui::Label panNAComprimento{this, "panNAComprimento", "N/A"};
  ui::Label lblLargura{this, "lblLargura", "Largura"};
  ui::Label panLargura{this, "panLargura"};
  ui::Label panNALargura{this, "panNALargura", "N/A"};
  ui::Label panQtde_Total_Base{this, "panQtde_Total_Base"};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::CommandButton cmdForw{this, "cmdForw", "&Movimentar"};
  ui::CommandButton cmdBack{this, "cmdBack", "&Cancelar"};

  void txtProd_Code_Change();
  void txtQtde_LostFocus();
  void cmdForw_Click();
  // Enter (search false) or F3 (true) in the product code.
  void look_up(bool search);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  EntryTypeCaptions type_captions() {
    return {panEntrada_Code, panEntrada_Desc, panSaida_Code, panSaida_Desc};
  }
  void Carregar_Confeccao(const std::string& product);
  void show_composition();

  std::optional<EntryComposition> composition_;
  std::string product_;
};

// The main window's command: the shared instance, modally.
void show_confection_entry();

}  // namespace production::confection
