// frm_Fiscal_Document_In_XML_Cad_Prod: "Cadastro Automático de Produtos", which registers as
// products, in one run, every item of the import form that is not linked yet: the user chooses
// once a code pattern (or the XML's own item code), a family of level 3 and a manufacturer, and
// whether the company's defaults for new products apply. Each item is registered in its own
// transaction (product, the issuer's reference, stock rows); the items passed over, and why,
// are told at the end. Success is true when at least one product was registered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/progress_bar.h"
#include "purchasing/inbound/xml_import/xml_import_store.h"

namespace purchasing::xml_import {

class frm_Fiscal_Document_In_XML_Cad_Prod : public ui::Form {
 public:
  frm_Fiscal_Document_In_XML_Cad_Prod();

  // One row of the import form's grid.
  struct Item {
    std::int64_t prod_id = 0;
    std::string code;     // `Codigo Forn`
    bool linked = false;  // `prod_pkey` set
  };
  void set_Dist_Pkey(std::string key) { dist_pkey_ = std::move(key); }
  void set_Cust_Pkey(std::string key) { cust_pkey_ = std::move(key); }
  void set_Items(std::vector<Item> items, bool strip_zeros) {
    items_ = std::move(items);
    strip_zeros_ = strip_zeros;
  }
  bool Success() const { return success_; }

  void cmdImportar_Click();
  void cmdFechar_Click();
  void chkPadrao_Click();
  void perFamily_Search(std::string& key, bool& found, int mode);
  void perFabricante_Search(std::string& key, bool& found, int mode);

  ui::CodeDescription perFamily{this, "perFamily"};
  ui::CodeDescription perFabricante{this, "perFabricante"};
  ui::ComboBox cboPadrao{this, "cboPadrao", ui::vbComboDropdownList};
  ui::CheckBox chkPadrao{
      this, "chkPadrao",
      "Utilizar as informações padronizadas para os novos produtos, caso existam configuradas"};
  ui::ProgressBar pgbProgresso{this, "pgbProgresso"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Importar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::string dist_pkey_, cust_pkey_;
  std::vector<Item> items_;
  std::vector<std::string> pattern_keys_;  // per entry of cboPadrao after the first
  bool strip_zeros_ = false;
  bool success_ = false;
};

}  // namespace purchasing::xml_import
