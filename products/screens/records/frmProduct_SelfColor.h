// frmProduct_SelfColor, "Suvinil SelfColor - Cores Personalizadas": composes a custom paint
// colour from a base and colorants dosed in pulses, and saves it as a new product with its
// technical sheet (products/store/self_color_store.h). The counter sale opens it and puts the
// colour it created into the sale; it never changes an existing product.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace products {

class frmProduct_SelfColor : public ui::Form {
 public:
  frmProduct_SelfColor();

  // Adds the colorants of the technical sheet to the composition and takes its base.
  void VoqLoad(const std::string& sheet_key);
  const std::string& Prod_Pkey() const { return prod_pkey_; }
  bool Success() const { return success_; }

  ui::Label lblLabel{this, "lblLabel", "Descrição da Cor:"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::Frame grpBase{this, "grpLabel", "Base Utilizada:"};
  ui::CodeDescription perBase{this, "perBase"};
  ui::Frame grpColorante{this, "grpLabel1", "Colorante Utilizado"};
  ui::ComboBox cboColorante{this, "cboColorante"};
  ui::Frame grpPulsos{this, "grpLabel2", "Qtde Pulsos:"};
  ui::NumericEdit txtPulsos{this, "txtPulsos", 0};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ReportControl rptComposicao{this, "rptComposicao"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Desistir"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void perBase_Search(std::string& key, bool& found, int mode);
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdSave_Click();
  void cmdClose_Click();

 protected:
  void Form_Load() override;

 private:
  void FormataGrid_Composicao();
  void add_row(const std::string& code, const std::string& description, double pulses,
               const std::string& key);
  int message(const std::string& instruction, const std::string& content, int buttons, int icon);

  bool base_only_ = false;
  std::string prod_pkey_;
  bool success_ = false;
};

}  // namespace products
