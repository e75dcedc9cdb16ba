// frmProduct_Extensao: the 48 extension fields of one product (16 texts, 16 numbers, 16 dates)
// under the names the installation gave them; a field the installation did not name is shown
// disabled with its stored value, which the save keeps. Opened by the product browser for its
// selected product: load, VoqLoad, show modally.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "products/store/product_extension_store.h"

namespace products {

class frmProduct_Extensao : public ui::Form {
 public:
  frmProduct_Extensao();

  void VoqLoad(const std::string& product_key);
  // Whether the last save wrote the fields.
  bool Saved() const { return saved_; }

  ui::Label panCodigo{this, "panCodigo"};
  ui::Label panDescricao{this, "panDescricao"};
  ui::TabControl tabDicionario{this, "tabDicionario", 3};
  std::vector<ui::Label*> lblTexto, lblNumero, lblData;
  std::vector<ui::TextBox*> txtTexto;
  std::vector<ui::NumericEdit*> txtNumero;
  std::vector<ui::DatePicker*> dtpData;
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sai&r"};

  void cmdSalvar_Click();
  void cmdSair_Click() { Unload(); }

 protected:
  void Form_Load() override;

 private:
  void Carregar_Dicionario(const std::map<std::string, std::string>& names);
  extension::Values values() const;

  std::string product_;
  std::optional<extension::Values> read_;
  bool saved_ = false;
};

}  // namespace products
