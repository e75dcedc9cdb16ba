// frmInventoryCount ("Contagem de Saldo em Estoque - Inventário"): the counters type what they
// found on the shelves for one count (1 to 3) of one inventory process. Lines wait in a list
// until they are registered, each in a transaction of its own; a product registered before is
// shown in an alert, and the new quantity is added to it or replaces it.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace stock {

class frmInventoryCount : public ui::Form {
 public:
  frmInventoryCount();

  static constexpr ui::Color kLightRed = 0xC0C0FF;  // RGB 255, 192, 192
  static constexpr ui::Color kWhite = 0xFFFFFF;

  ui::Label lblHelp{this, "lblHelp"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CheckBox chkCodigoResumido{
      this, "chkCodigoResumido",
      "Busca efetuada com leitura de código de barras (código resumido do produto)"};
  ui::TextBox txtQty{this, "txtQty"};
  ui::TextBox txtCusto{this, "txtCusto"};
  ui::DatePicker dtpCount_Date{this, "dtpCount_Date"};
  ui::Frame fraAlert{this, "fraAlert"};
  ui::Panel panAlert{this, "panAlert"};
  ui::Panel panUsuario{this, "panUsuario"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::Panel panCusto{this, "panCusto"};
  ui::Timer tmrAlert{this, "tmrAlert", 1000, false};
  ui::ReportControl lvwProd{this, "lvwProd"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CheckBox chkLancamentoDireto{
      this, "chkLancamentoDireto",
      "Registrar a contagem diretamente, sem inserir na listagem acima."};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdRegistrar{this, "cmdRegistrar", "&Registrar"};
  ui::CommandButton cndCancelar{this, "cndCancelar", "&Cancelar"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Importar TXT Coletor - V1"};
  ui::CommandButton cmdImportar2{this, "cmdImportar2", "&Importar TXT Coletor - V2"};
  ui::CommandButton cmdImportar_CSV{this, "cmdImportar_CSV", "&Importar CSV"};
  ui::CommandButton cmdZerar{this, "cmdZerar", "&Zerar os Não Contados!"};

  int Inve_Count = 1;
  std::string Inve_Pkey;
  std::string Sugestao_Custo;

  void Add_Item();
  void Show_Count_Alert(const std::string& product);
  void Registrar(bool ask);
  void cmdRemove_Click();
  void perProduto_Search(std::string& key, bool& found, int mode);
  // The imports fill the list from a file (emptied first); the zeroing appends the products
  // the count lacks at zero. Nothing is registered until Registrar.
  void Import_Collector_Text(const std::string& path, int version);
  void Import_CSV_File(const std::string& path);
  void cmdZerar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  enum Column { kCode, kDesc, kQty, kCost, kKey, kType, kAdded };
  void add_row(const std::string& code, const std::string& description, double qty, double cost,
               const std::string& key, const std::string& type, const std::string& added = {});
  bool date_ok();
  void import_file(const std::string& path, int kind);
  void choose_and_import(const std::string& filter, int kind);
  void clear_alert();
};

}  // namespace stock
